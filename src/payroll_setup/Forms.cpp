#include "payroll_setup/Forms.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "payroll_setup/AcumWidgets.h"
#include "payroll_setup/Acumulados.h"
#include "platform/Strings.h"
#include "ui/DatePicker.h"
#include "ui/Entries.h"
#include "ui/Form.h"
#include "ui/Images.h"
#include "ui/Message.h"
#include "ui/PleaseWait.h"
#include "ui/Procedures.h"
#include "zundaril/Zundaril.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace qz::payroll_setup {

thread_local qint64 filaAcumulado = 0;

namespace {

// One form for both: by concept (the cascade) and by type (one row).
class AcumForm : public ui::Form {
public:
    explicit AcumForm(bool porConcepto)
        : ui::Form(porConcepto ? QStringLiteral("UpdateQzNomPtaCon") : QStringLiteral("UpdateQzNomPta")),
          porConcepto_(porConcepto), pta_(PTA), con_(CON), tac_(TAC)
    {
        setWindowTitle(porConcepto ? QStringLiteral("Acumulados por Concepto") : QStringLiteral("Acumulados por Tipo"));
        setArrowNavigation(true);
        installCalculatorKey(this);
        build();
    }

    int response() const { return response_; }

protected:
    bool init() override
    {
        if (request_ != InsertRecord && request_ != ChangeRecord && request_ != DeleteRecord && request_ != ViewRecord)
            return false;
        if (request_ == InsertRecord) {
            // Primed from the employee and the browse's concept or type.
            const qint32 codcon = CON.CODCON;
            const QString codTac = TAC.COD_TAC;
            PTA.clear();
            PTA.CEDULA = PER.CEDULA;
            PTA.FICHA = PER.FICHA;
            PTA.OPERACION = QStringLiteral("S");
            if (porConcepto_)
                PTA.CODCON = codcon;
            else
                PTA.COD_TAC = codTac;
        } else {
            if (porConcepto_ ? PTA.CODCON == 0 : clip(PTA.COD_TAC).isEmpty())
                return false; // nothing to edit: the form closes at once
            // Read here, not at the save: the save then refuses a row another user
            // changed while the form was open.
            if (filaAcumulado != 0 && !pta_.fetchId(filaAcumulado)) {
                ui::errorMessage(QStringLiteral("Error: leyendo acumulados. ") + pta_.errorText());
                return false;
            }
            CON.CODCON = PTA.CODCON;
            if (!con_.fetch(QZNOMCON::KEYCON01))
                CON.clear();
            if (!porConcepto_) {
                TAC.COD_TAC = PTA.COD_TAC;
                if (!tac_.fetch(QZNOMTAC::KEYTAC01))
                    TAC.clear();
            }
        }
        original_ = PTA;
        show(PTA);
        ponerActionLine();
        if (porConcepto_ && request_ == ChangeRecord) {
            for (QWidget *w : {static_cast<QWidget *>(fecha_), static_cast<QWidget *>(fechaButton_),
                               static_cast<QWidget *>(codcon_), static_cast<QWidget *>(conButton_)})
                w->setEnabled(false);
        }
        if (request_ == DeleteRecord || request_ == ViewRecord)
            group_->setEnabled(false);
        return true;
    }

    bool completed() override
    {
        take(PTA);
        if (request_ == ViewRecord)
            return true;
        // A deletion judges nothing of the row it removes: one dated before a corrected
        // date of entry, or with no date, goes like any other.
        if (request_ != DeleteRecord && !fechaValida(true))
            return false;
        // The result amount is required in the by-type form, whose save checks the
        // required fields (the by-concept cascade writes movements of any amount).
        if (!porConcepto_ && request_ != DeleteRecord && PTA.MONTORESUL.isZero()) {
            ui::warningMessage(QStringLiteral("No ha indicado el monto resultado."));
            focusControl(resul_);
            return false;
        }
        return porConcepto_ ? cascada() : guardar();
    }

    // Esc or Shift+Tab in the date field leave the form without saving; in the
    // by-concept change, where the date is disabled, the total amount does it. Seen
    // before the window takes Esc as a step back one field.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && o == QApplication::focusWidget() && dejaElForm(o, static_cast<QKeyEvent *>(e))) {
            reject();
            return true;
        }
        return ui::Form::eventFilter(o, e);
    }

private:
    bool dejaElForm(QObject *o, const QKeyEvent *k) const
    {
        const bool esc = k->key() == Qt::Key_Escape && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (!esc && k->key() != Qt::Key_Backtab)
            return false;
        return o == fecha_ || (o == total_ && porConcepto_ && request_ == ChangeRecord);
    }

    void build()
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(actionLine());
        group_ = new QGroupBox(this);
        auto *g = new QGridLayout(group_);
        int row = 0;

        fecha_ = ui::entryFor<ui::DateEntry>(QZNOMPTA::def(), QZNOMPTA::F_FECHA, QStringLiteral("fecha"), group_);
        fechaButton_ = new QPushButton(QStringLiteral("Fecha"), group_);
        fechaButton_->setObjectName(QStringLiteral("botonFecha"));
        fechaButton_->setToolTip(QStringLiteral("Seleccione fecha"));
        fechaButton_->setAutoDefault(false);
        fechaButton_->setFocusPolicy(Qt::NoFocus);
        addRow(g, row++, QStringLiteral("&Fecha:"), fecha_, fechaButton_, nullptr, true);

        if (!porConcepto_) {
            codTac_ = ui::entryFor<ui::TextEntry>(QZNOMPTA::def(), QZNOMPTA::F_COD_TAC, QStringLiteral("tipo"), group_);
            codTac_->setToolTip(QStringLiteral("Código de Tipo de Acumulados"));
            tacButton_ = iconButton(group_, QStringLiteral("botonTipo"),
                                    QStringLiteral("Muestra ventana con datos disponibles."), QStyle::SP_FileDialogContentsView);
            desTac_ = new QLabel(group_);
            desTac_->setObjectName(QStringLiteral("descripcionTipo"));
            addRow(g, row++, QStringLiteral("&Tipo de Acumulado:"), codTac_, tacButton_, desTac_, true);
        }
        // Concept codes are shown with up to six digits.
        codcon_ = new ui::WholeEntry(0, 999999, group_);
        codcon_->setObjectName(QStringLiteral("concepto"));
        conButton_ = iconButton(group_, QStringLiteral("botonConcepto"),
                                QStringLiteral("Muestra ventana con datos disponibles."), QStyle::SP_FileDialogContentsView);
        desCon_ = new QLabel(group_);
        desCon_->setObjectName(QStringLiteral("descripcionConcepto"));
        addRow(g, row++, porConcepto_ ? QStringLiteral("Código Concepto:") : QStringLiteral("&Código Concepto:"), codcon_,
               conButton_, desCon_, true);
        layout->addWidget(group_);

        auto *amounts = new QGridLayout;
        total_ = amount(QZNOMPTA::F_MONTOTOTAL, QStringLiteral("montoTotal"));
        base_ = amount(QZNOMPTA::F_MONTOBASE, QStringLiteral("montoBase"));
        refer_ = amount(QZNOMPTA::F_REFER, QStringLiteral("referencia"));
        resul_ = amount(QZNOMPTA::F_MONTORESUL, QStringLiteral("montoResultado"));
        otros_ = amount(QZNOMPTA::F_MONTOOTROS, QStringLiteral("montoOtros"));
        unidad_ = new QLabel(this);
        unidad_->setObjectName(QStringLiteral("unidad"));
        int r = 0;
        addRow(amounts, r++, QStringLiteral("&Monto Total:"), total_, nullptr, nullptr, false);
        addRow(amounts, r++, QStringLiteral("&Monto Base:"), base_, nullptr, nullptr, false);
        addRow(amounts, r++, QStringLiteral("&Referencia:"), refer_, nullptr, unidad_, false);
        addRow(amounts, r++, QStringLiteral("&Monto Resultado:"), resul_, nullptr, nullptr, true);
        addRow(amounts, r++, porConcepto_ ? QStringLiteral("&Monto Otros:") : QStringLiteral("Monto Otros:"), otros_,
               nullptr, nullptr, false);
        for (int i = 0; i < 7; ++i) {
            refs_[i] = amount(QZNOMPTA::F_REF1 + i, QStringLiteral("ref%1").arg(i + 1));
            addRow(amounts, r++, QStringLiteral("Ref %1:").arg(i + 1), refs_[i], nullptr, nullptr, false);
        }
        layout->addLayout(amounts);

        auto *op = new QHBoxLayout;
        op->addWidget(new QLabel(QStringLiteral("Operación:"), this));
        suma_ = new QRadioButton(QStringLiteral("Suma"), this);
        suma_->setObjectName(QStringLiteral("suma"));
        resta_ = new QRadioButton(QStringLiteral("Resta"), this);
        resta_->setObjectName(QStringLiteral("resta"));
        op->addWidget(suma_);
        op->addWidget(resta_);
        op->addStretch(1);
        layout->addLayout(op);
        if (porConcepto_) {
            // The operation of every row comes from the concept's relation rows.
            suma_->setEnabled(false);
            resta_->setEnabled(false);
            for (const QString &note :
                 {QStringLiteral("Importante: El sistema asumirá como operación la que este indicada en la relación "
                                 "conceptos tipo de acumulados, en configuración concepto"),
                  QStringLiteral("Importante: Este proceso no debe usarse para agregar acumulados por conceptos con la "
                                 "misma fecha para un concepto:")}) {
                auto *l = new QLabel(note, this);
                l->setWordWrap(true);
                layout->addWidget(l);
            }
        }

        addOkCancel(layout);

        // Fields in order: the accept rules and the lookups.
        addField(fecha_);
        if (!porConcepto_)
            addLookup(codTac_, tipoLookup(), [this](bool) {
                refreshLabels();
                return true;
            });
        addLookup(codcon_, conceptoLookup(), [this](bool) {
            refreshLabels();
            return true;
        });
        for (QWidget *w : {total_, base_, refer_, resul_, otros_})
            addField(w);
        for (ui::AmountEntry *w : refs_)
            addField(w);

        connect(fechaButton_, &QPushButton::clicked, this, [this] {
            // The picker starts from the date typed, when it can be read.
            qint32 day = fecha_->read().ok() ? fecha_->value() : 0;
            ui::SelectCalendarDate(day, y() + fechaButton_->y(), 0);
            PTA.FECHA = day;
            fecha_->setValue(day);
            fecha_->setModified(true);
        });
        connect(conButton_, &QPushButton::clicked, this, [this] { pressLookup(codcon_, conceptoLookup()); });
        onKey(codcon_, [this](QKeyEvent *k) {
            if (k->key() != Qt::Key_F2)
                return false;
            conButton_->click();
            return true;
        });
        if (tacButton_) {
            connect(tacButton_, &QPushButton::clicked, this, [this] { pressLookup(codTac_, tipoLookup()); });
            onKey(codTac_, [this](QKeyEvent *k) {
                if (k->key() != Qt::Key_F2)
                    return false;
                tacButton_->click();
                return true;
            });
        }
        // A deletion edits nothing: no field is checked on the way.
        if (request_ != DeleteRecord)
            addArrivalChecks();
    }

    // Checks when a field gets the focus.
    void addArrivalChecks()
    {
        if (porConcepto_) {
            onFocusIn(codcon_, [this] { fechaValida(false); });
            onFocusIn(total_, [this] {
                if (conceptoVacio())
                    validar(codcon_);
                if (request_ == ChangeRecord)
                    markChanged(total_);
            });
        } else {
            onFocusIn(codTac_, [this] { fechaValida(false); });
            onFocusIn(codcon_, [this] {
                if (clip(codTac_->text()).isEmpty())
                    validar(codTac_);
            });
            // Both looked up: the type first, then (once there is one) the concept.
            onFocusIn(total_, [this] {
                if (clip(codTac_->text()).isEmpty())
                    validar(codTac_);
                if (!clip(codTac_->text()).isEmpty() && conceptoVacio())
                    validar(codcon_);
            });
        }
    }

    void addRow(QGridLayout *g, int row, const QString &label, QWidget *field, QWidget *button, QWidget *after,
                bool required)
    {
        auto *l = new QLabel(label, field->parentWidget());
        l->setBuddy(field);
        g->addWidget(l, row, 0);
        g->addWidget(field, row, 1);
        if (required)
            g->addWidget(ui::requiredMark(field->parentWidget()), row, 2);
        if (button)
            g->addWidget(button, row, 3);
        if (after)
            g->addWidget(after, row, 4);
    }

    void ponerActionLine()
    {
        if (porConcepto_) {
            const QString name = QStringLiteral("  (") + clip(PER.APENOM) + QStringLiteral(")");
            setActionLineFor(request_, QStringLiteral("Incluyendo Acumulado por Concepto"),
                             QStringLiteral("Modificando Acumulado por Concepto") + name,
                             QStringLiteral("Eliminando Acumulado por Concepto") + name, QStringLiteral("Ver registro"));
        } else {
            setActionLineFor(request_, QStringLiteral("Incluyendo Acumulado por tipo"),
                             QStringLiteral("Modificando Acumulado por tipo"), QString(), QStringLiteral("Ver registro"));
        }
    }

    bool conceptoVacio() const { return codcon_->value() == 0; }

    ui::AmountEntry *amount(int field, const QString &name)
    {
        auto *e = ui::entryFor<ui::AmountEntry>(QZNOMPTA::def(), field, name, this);
        e->setBlankWhenZero(true);
        // The references are narrower than the amounts: each entry keeps its field's width.
        ui::fitToField(e);
        return e;
    }

    void showCodcon(qint32 code) { codcon_->setText(code ? QString::number(code) : QString()); }

    // Validates a lookup field as if the user had accepted it (it may open its list).
    void validar(QLineEdit *field)
    {
        const Lookup l = field == codcon_ ? conceptoLookup() : tipoLookup();
        if (!lookUp(l, field->text()))
            focusControl(field);
        refreshLabels();
    }

    void pressLookup(QLineEdit *field, const Lookup &l)
    {
        take(PTA);
        if (l.choose)
            l.choose();
        refreshLabels();
    }

    Lookup conceptoLookup()
    {
        Lookup l;
        l.required = true;
        l.isEmpty = [this](const QString &) { return conceptoVacio(); };
        l.find = [this](const QString &) -> data::Found {
            CON.CODCON = qint32(codcon_->value());
            if (CON.CODCON == 0)
                return data::Found::No;
            return con_.lookup(QZNOMCON::KEYCON01);
        };
        l.choose = [this] {
            if (request_ == ViewRecord)
                return false;
            CON.CODCON = qint32(codcon_->value());
            if (!callLookup(QStringLiteral("SeleccionarConce")))
                return false;
            showCodcon(CON.CODCON);
            return true;
        };
        return l;
    }

    Lookup tipoLookup()
    {
        Lookup l;
        l.required = true;
        l.find = [this](const QString &v) -> data::Found {
            TAC.COD_TAC = clip(v);
            if (TAC.COD_TAC.isEmpty())
                return data::Found::No;
            return tac_.lookup(QZNOMTAC::KEYTAC01);
        };
        l.choose = [this] {
            if (request_ == ViewRecord || !codTac_)
                return false;
            TAC.COD_TAC = clip(codTac_->text());
            if (!callLookup(QStringLiteral("SelectQzNomTacxxx")))
                return false;
            codTac_->setText(clip(TAC.COD_TAC));
            return true;
        };
        return l;
    }

    bool callLookup(const QString &name)
    {
        // The form's arrow and Esc keys stay out of the list's way while it is open.
        setArrowNavigation(false);
        const int saved = GlobalRequest;
        GlobalRequest = SelectRecord;
        GlobalResponse = NoResponse;
        ui::callProcedureOrNotice(name);
        const bool chosen = GlobalResponse == RequestCompleted;
        GlobalRequest = saved;
        setArrowNavigation(true);
        return chosen;
    }

    void refreshLabels()
    {
        desCon_->setText(conceptoVacio() ? QString() : clip(CON.DESCRIP));
        unidad_->setText(conceptoVacio() ? QString() : clip(CON.UNIDAD).left(1));
        if (desTac_)
            desTac_->setText(clip(codTac_->text()).isEmpty() ? QString() : clip(TAC.DES_TAC));
    }

    // The date must be given and not earlier than the employee's date of entry.
    bool fechaValida(bool enAceptar)
    {
        // An unreadable date is told as such, not as a missing one.
        if (fecha_->isEnabled() && !ui::entryAccepted(fecha_))
            return false;
        const qint32 day = fecha_->value();
        QString text;
        if (day == 0)
            text = porConcepto_ && enAceptar ? QStringLiteral("No ha indicado la fecha para el acumulado.")
                                             : QStringLiteral("No a indicado la fecha para el acumulado.");
        else if (day < PER.FECING)
            text = QStringLiteral("La fecha del acumulado no puede ser menor a la fecha de ingreso del personal.");
        if (text.isEmpty())
            return true;
        ui::warningMessage(text);
        if (fecha_->isEnabled())
            focusControl(fecha_);
        return false;
    }

    void show(const QZNOMPTA &r)
    {
        fecha_->setValue(r.FECHA);
        if (codTac_)
            codTac_->setValue(clip(r.COD_TAC));
        showCodcon(r.CODCON);
        total_->setValue(r.MONTOTOTAL);
        base_->setValue(r.MONTOBASE);
        refer_->setValue(r.REFER);
        resul_->setValue(r.MONTORESUL);
        otros_->setValue(r.MONTOOTROS);
        const Decimal *refs[7] = {&r.REF1, &r.REF2, &r.REF3, &r.REF4, &r.REF5, &r.REF6, &r.REF7};
        for (int i = 0; i < 7; ++i)
            refs_[i]->setValue(*refs[i]);
        resta_->setChecked(r.OPERACION == QLatin1String("R"));
        suma_->setChecked(r.OPERACION != QLatin1String("R"));
        refreshLabels();
    }

    void take(QZNOMPTA &r) const
    {
        r.FECHA = fecha_->value();
        if (codTac_)
            r.COD_TAC = clip(codTac_->value());
        r.CODCON = qint32(codcon_->value());
        r.MONTOTOTAL = total_->value();
        r.MONTOBASE = base_->value();
        r.REFER = refer_->value();
        r.MONTORESUL = resul_->value();
        r.MONTOOTROS = otros_->value();
        Decimal *refs[7] = {&r.REF1, &r.REF2, &r.REF3, &r.REF4, &r.REF5, &r.REF6, &r.REF7};
        for (int i = 0; i < 7; ++i)
            *refs[i] = refs_[i]->value();
        if (!porConcepto_)
            r.OPERACION = resta_->isChecked() ? QStringLiteral("R") : QStringLiteral("S");
        derivarFecha(r);
    }

    bool cascada()
    {
        QString error;
        bool ok = true;
        // The lines of an earlier process are not this one's.
        GLO.MENSAJE.clear();
        GLO.MENSAJE2.clear();
        GLO.MENSAJE3.clear();
        ui::openWindowMen();
        if (request_ == InsertRecord) {
            ok = cascadaInsertar(PTA, PER, CON, &error);
        } else {
            // The movement is the one read: its identity, employee and run numbers, and
            // its unit and kind (those of the run line for an incorporated movement),
            // whatever the concept holds now or whether it still exists.
            QZNOMPTA row = PTA;
            row.CEDULA = original_.CEDULA;
            row.FICHA = original_.FICHA;
            row.CODNOM = original_.CODNOM;
            row.UNIDAD = original_.UNIDAD;
            row.TIPCON = original_.TIPCON;
            ok = request_ == ChangeRecord ? cascadaModificar(row, &error) : cascadaEliminar(row, &error);
        }
        ui::closeWindowMen();
        if (!ok)
            ui::errorMessage(error);
        // The cascade is the save: the answer stays "cancelled" and the browse reloads.
        return true;
    }

    bool guardar()
    {
        const QZNOMPTA edited = [this] {
            QZNOMPTA r = original_;
            take(r);
            return r;
        }();
        bool ok = false;
        QString text;
        if (request_ == DeleteRecord) {
            ok = pta_.remove();
        } else {
            PTA = edited;
            // An incorporated row keeps its run line's unit and kind while it keeps its
            // concept.
            const bool linea = PTA.CODNOM != 0 && PTA.CODCON == original_.CODCON;
            CON.CODCON = PTA.CODCON;
            if (!linea && con_.fetch(QZNOMCON::KEYCON01)) {
                PTA.UNIDAD = CON.UNIDAD;
                PTA.TIPCON = CON.TIPCON;
            }
            if (request_ == InsertRecord) {
                // The row and its control number are one step: a colleague holding the
                // counter is waited for, and a row not added leaves no number used.
                ok = zundaril::inShortStep([this](QString *error) {
                    PTA.CONTROL = zundaril::GETNUMCONTROL();
                    if (PTA.CONTROL.isEmpty()) {
                        *error = zundaril::lastError();
                        return false;
                    }
                    if (pta_.add())
                        return true;
                    *error = pta_.errorText();
                    return false;
                }, &text);
                if (!ok)
                    PTA.CONTROL.clear();
            } else {
                ok = pta_.put();
            }
        }
        if (!ok) {
            if (text.isEmpty())
                text = pta_.errorText();
            ui::errorMessage(QStringLiteral("Error: Actualizando Acumulados, Error : ") + text);
            return false;
        }
        response_ = RequestCompleted;
        return true;
    }

    bool porConcepto_;
    int request_ = GlobalRequest;
    int response_ = RequestCancelled;
    data::Table pta_, con_, tac_;
    QZNOMPTA original_;

    QGroupBox *group_ = nullptr;
    ui::DateEntry *fecha_ = nullptr;
    QPushButton *fechaButton_ = nullptr;
    ui::TextEntry *codTac_ = nullptr;
    QPushButton *tacButton_ = nullptr;
    QLabel *desTac_ = nullptr;
    ui::WholeEntry *codcon_ = nullptr;
    QPushButton *conButton_ = nullptr;
    QLabel *desCon_ = nullptr;
    ui::AmountEntry *total_ = nullptr, *base_ = nullptr, *refer_ = nullptr, *resul_ = nullptr, *otros_ = nullptr;
    ui::AmountEntry *refs_[7] = {};
    QLabel *unidad_ = nullptr;
    QRadioButton *suma_ = nullptr, *resta_ = nullptr;
};

void runForm(bool porConcepto)
{
    AcumForm f(porConcepto);
    f.run();
    GlobalResponse = f.response();
}

} // namespace

void UpdateQzNomPtaCon() { runForm(true); }

void UpdateQzNomPta() { runForm(false); }

} // namespace qz::payroll_setup
