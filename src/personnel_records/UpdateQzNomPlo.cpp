// The salary and position change form: the proposed situation beside the one before,
// code lookups, grey marks on what changes, and the new category's salary offered.
#include "data/Tables.h"
#include "personnel/EmployeeRules.h"
#include "personnel_records/Logros.h"
#include "personnel_records/RecordsUi.h"
#include "personnel_records/Windows.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "ui/Entries.h"
#include "ui/Message.h"
#include "ui/ValueLabel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qz::personnel_records {

namespace {

const QString kGrey = QStringLiteral("background-color: #E3E3E3;");

// The change types are kept by another module's window: a new installation has none,
// and an empty list would give the clerk no hint of where they come from.
bool hayTiposLogro()
{
    QZNOMLOG any;
    data::Table log(QZNOMLOG::def(), &any);
    log.setStart(QZNOMLOG::KEYLOG01);
    return log.next() || log.errorCode() != 33; // a failed read is the list's to report
}

const QString kSinTipos = QStringLiteral("No hay tipos de aumentos registrados.|Los tipos de aumentos se registran en "
                                         "Configurador > Tipos > Tipos de aumentos (módulo SEVRANDOLI).");

// A code's description stands in this many characters' room, whatever it reads (a
// change type's "AUMENTO POR MERITO" moves no entry).
constexpr int kDescriptionChars = 20;

// One coded field of the change: its table, key, description and lookup.
struct Code {
    const char *prompt;     // empty: the level's name
    const data::TableDef &def;
    void *record;
    int codeField;
    int key;
    int descField;
    const char *lookup;
    int proposed;           // PLO field, "_N"
    int former;             // PLO field, "_O"
    int level;              // 1..5 for the organisation levels, else 0
};

const QList<Code> &codes()
{
    static const QList<Code> c = {
        {"&Tipo Nomina / Planilla:", QZNOMTIP::def(), &TIP, QZNOMTIP::F_CODTIP, QZNOMTIP::KEYTIP01,
         QZNOMTIP::F_DESCRIP, "SELECTQZNOMTIP", QZNOMPLO::F_TIPNOM_N, QZNOMPLO::F_TIPNOM_O, 0},
        {"", QZNOMSUC::def(), &SUC, QZNOMSUC::F_CODSUC, QZNOMSUC::KEYSUC01, QZNOMSUC::F_DESCRIP, "SELECTQZNOMSUC",
         QZNOMPLO::F_SUC_N, QZNOMPLO::F_SUC_O, 1},
        {"", QZNOMDIR::def(), &DIR, QZNOMDIR::F_CODDIR, QZNOMDIR::KEYDIR01, QZNOMDIR::F_DESCRIP, "SELECTQZNOMDIR",
         QZNOMPLO::F_DIR_N, QZNOMPLO::F_DIR_O, 2},
        {"", QZNOMVIP::def(), &VIP, QZNOMVIP::F_CODVIP, QZNOMVIP::KEYVIP01, QZNOMVIP::F_DESCRIP, "SELECTQZNOMVIP",
         QZNOMPLO::F_VPR_N, QZNOMPLO::F_VPR_O, 3},
        {"", QZNOMGER::def(), &GER, QZNOMGER::F_CODGER, QZNOMGER::KEYGER01, QZNOMGER::F_DESCRIP, "SELECTQZNOMGER",
         QZNOMPLO::F_GER_N, QZNOMPLO::F_GER_O, 4},
        {"", QZNOMDEP::def(), &DEP, QZNOMDEP::F_CODDEP, QZNOMDEP::KEYDEP01, QZNOMDEP::F_DESCRIP, "SELECTQZNOMDEP",
         QZNOMPLO::F_DEP_N, QZNOMPLO::F_DEP_O, 5},
        {"C&argo:", QZNOMCAR::def(), &CAR, QZNOMCAR::F_COD_CAR, QZNOMCAR::KEYCAR01, QZNOMCAR::F_DES_CAR,
         "SelectQzNomCar", QZNOMPLO::F_CAR_N, QZNOMPLO::F_CAR_O, 0},
        {"&Categoría:", QZNOMCAT::def(), &CAT, QZNOMCAT::F_CODORG, QZNOMCAT::KEYCAT01, QZNOMCAT::F_DESCRIP,
         "SelectQzNomCat", QZNOMPLO::F_CODCAT_N, QZNOMPLO::F_CODCAT_O, 0},
    };
    return c;
}

bool isTextCode(const Code &c) { return c.def.fields[size_t(c.codeField)].type == data::FieldType::Text; }

// The code an entry holds, as its table keeps it: a text code clipped, a number as read
// by its whole-number entry.
QVariant codeOf(const Code &c, const QLineEdit *entry)
{
    if (isTextCode(c))
        return clip(entry->text());
    const auto *whole = qobject_cast<const ui::WholeEntry *>(entry);
    return whole ? QVariant(qint32(whole->value())) : QVariant(qint32(0));
}

// The row of `c` with this code (its buffer loaded when found).
data::Found findCode(const Code &c, const QVariant &code)
{
    c.def.clear(c.record);
    c.def.set(c.record, c.codeField, code);
    data::Table t(c.def, c.record);
    return t.lookup(c.key);
}

QString description(const Code &c, const QVariant &code)
{
    return findCode(c, code).yes() ? c.def.get(c.record, c.descField).toString() : QString();
}

QString codeText(const QVariant &v, bool text)
{
    if (text)
        return v.toString();
    return v.toInt() == 0 ? QString() : QString::number(v.toInt());
}

QString levelName(int level)
{
    const QString *names[] = {&DCT.NOMNIV1, &DCT.NOMNIV2, &DCT.NOMNIV3, &DCT.NOMNIV4, &DCT.NOMNIV5};
    return *names[level - 1] + QLatin1Char(':');
}

bool levelUsed(int level)
{
    const quint8 flags[] = {GLO.SUCURSAL, GLO.DIRECCION, GLO.VICEPRESIDENCIA, GLO.GERENCIA, GLO.DEPARTAMENTO};
    return flags[level - 1] != 0;
}

class LogroForm : public RecordForm {
public:
    LogroForm() : RecordForm(QStringLiteral("UpdateQzNomPlo")), plo_(PLO)
    {
        setWindowTitle(QStringLiteral("Cambio Sueldo o Salario (Logros)"));
        setArrowNavigation(true);
        setActionLineFor(request_, QStringLiteral("Incluyendo Aumento o Logro"),
                         QStringLiteral("Modificando  Aumento o Logro"), QString(), QStringLiteral("Ver registro"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(actionLine());
        auto *sides = new QHBoxLayout;
        auto *propuesta = new QGroupBox(QStringLiteral("Situación propuesta"), this);
        auto *actual = new QGroupBox(QStringLiteral("Situación actual"), this);
        auto *pg = new QGridLayout(propuesta);
        auto *ag = new QGridLayout(actual);
        sides->addWidget(propuesta);
        sides->addWidget(actual);
        layout->addLayout(sides);

        fecha_ = ui::entryFor<ui::DateEntry>(QZNOMPLO::def(), QZNOMPLO::F_FECHA, QStringLiteral("FECHA"), propuesta);
        fechaButton_ = fecha_->calendarButton(QStringLiteral("Seleccione fecha"));
        auto *fechaLabel = new QLabel(QStringLiteral("Fecha Aplicación:"), propuesta);
        fechaLabel->setBuddy(fecha_);
        pg->addWidget(fechaLabel, 0, 0);
        pg->addWidget(fecha_, 0, 1);
        pg->addWidget(fechaButton_, 0, 2);

        tipo_ = qobject_cast<ui::WholeEntry *>(codeRow(pg, 1, QStringLiteral("&Tipo:"), QZNOMPLO::F_CODLOGRO, tipoButton_, tipoDesc_));
        int row = 2;
        for (const Code &c : codes()) {
            const QString prompt = c.level ? levelName(c.level) : QString::fromUtf8(c.prompt);
            Entry e;
            e.code = &c;
            e.proposed = codeRow(pg, row, prompt, c.proposed, e.button, e.desc);
            auto *label = new QLabel(prompt, actual);
            e.former = new QLineEdit(actual);
            e.former->setObjectName(QLatin1String(QZNOMPLO::def().fields[size_t(c.former)].name));
            e.former->setReadOnly(true);
            e.formerDesc = new ui::ValueLabel(kDescriptionChars, actual);
            e.formerDesc->setObjectName(QStringLiteral("LOC:DES%1").arg(entries_.size() + 1));
            label->setBuddy(e.former);
            ag->addWidget(label, row, 0);
            ag->addWidget(e.former, row, 1);
            ag->addWidget(e.formerDesc, row, 2);
            e.labels << pg->itemAtPosition(row, 0)->widget() << label;
            entries_.append(e);
            ++row;
        }
        sueldo_ = ui::entryFor<ui::AmountEntry>(QZNOMPLO::def(), QZNOMPLO::F_SUE_N, QStringLiteral("SUE_N"), propuesta);
        sueldo_->setAllowNegative(false);
        auto *sueldoLabel = new QLabel(QStringLiteral("&Sueldo Propuesto:"), propuesta);
        sueldoLabel->setBuddy(sueldo_);
        // Amounts and the remark take the room of the code, its button and its description
        // together: the code column stays as narrow as the codes, so both sides fit a
        // 1024-pixel screen.
        pg->addWidget(sueldoLabel, row, 0);
        pg->addWidget(sueldo_, row, 1, 1, 3, Qt::AlignLeft);
        sueldoO_ = ui::entryFor<ui::AmountEntry>(QZNOMPLO::def(), QZNOMPLO::F_SUE_O, QStringLiteral("SUE_O"), actual);
        sueldoO_->setReadOnly(true);
        auto *sueldoOLabel = new QLabel(QStringLiteral("&Sueldo o Salario:"), actual);
        sueldoOLabel->setBuddy(sueldoO_);
        ag->addWidget(sueldoOLabel, row, 0);
        ag->addWidget(sueldoO_, row, 1, 1, 2, Qt::AlignLeft);
        ++row;
        estado_ = new ui::ValueLabel(kDescriptionChars, propuesta);
        estado_->setObjectName(QStringLiteral("ESTADO"));
        pg->addWidget(new QLabel(QStringLiteral("Situación:"), propuesta), row, 0);
        pg->addWidget(estado_, row++, 1);
        detalle_ = ui::entryFor<ui::TextEntry>(QZNOMPLO::def(), QZNOMPLO::F_DETLOGRO, QStringLiteral("DETLOGRO"), propuesta);
        auto *detalleLabel = new QLabel(QStringLiteral("Concepto:"), propuesta);
        detalleLabel->setBuddy(detalle_);
        pg->addWidget(detalleLabel, row, 0);
        pg->addWidget(detalle_, row++, 1, 1, 3);
        auto *novedades = new QGroupBox(QStringLiteral("Reporte de Novedades"), propuesta);
        reporta_ = new QCheckBox(QStringLiteral("Se reporta?"), novedades);
        reporta_->setObjectName(QStringLiteral("REPORTENOV"));
        (new QVBoxLayout(novedades))->addWidget(reporta_);
        pg->addWidget(novedades, row, 0, 1, 2);
        layout->addLayout(okCancelRow());

        registerFields();
        closeOnBackFrom(fecha_);
        addCalculatorKey();
    }

protected:
    bool init() override
    {
        if (request_ != InsertRecord && request_ != ChangeRecord && request_ != ViewRecord)
            return false;
        data::Table per(PER);
        if (!per.fetch(QZNOMPER::KEYPER03))
            ui::message(per.errorText(), QString(), ui::Icon::None);
        if (request_ == InsertRecord) {
            PLO.clear();
            PLO.CEDULA = PER.CEDULA;
            PLO.FICHA = PER.FICHA;
            PLO.FECHA = today();
            PLO.ESTADO = QStringLiteral("Pendiente");
            personnel::ubicacionActual(PLO, PER);
            PLO.CODCAT_N = PLO.CODCAT_O = PER.CODCAT;
            PLO.SUE_N = PLO.SUE_O = PER.SUESAL;
        } else if (!plo_.fetchId(bufferRow(QZNOMPLO::def()))) {
            ui::errorMessage(QStringLiteral("Error: leyendo archivo de aumentos. Error :") + plo_.errorText());
            return false;
        }
        fromRecord();
        const bool readOnly = request_ == ViewRecord || PLO.ESTADO != QLatin1String("Pendiente");
        if (readOnly) {
            fecha_->setEnabled(false);
            fechaButton_->hide();
            tipo_->setEnabled(false);
            tipoButton_->hide();
            for (Entry &e : entries_) {
                e.proposed->setEnabled(false);
                e.button->hide();
            }
            sueldo_->setEnabled(false);
            detalle_->setEnabled(false);
            reporta_->setEnabled(false);
            if (request_ != ViewRecord) {
                ok_->setEnabled(false);
                ok_->hide();
            }
        }
        if (request_ == ChangeRecord)
            markDifferences();
        // With no change type on file the clerk is told once, here: there is no list to
        // open, leaving "&Tipo:" keeps no one there, and "&Aceptar" refuses the change.
        sinTipos_ = !readOnly && !hayTiposLogro();
        if (sinTipos_) {
            tipoButton_->setEnabled(false);
            ui::warningMessage(kSinTipos);
        }
        for (Entry &e : entries_) {
            if (e.code->level && !levelUsed(e.code->level)) {
                e.proposed->hide();
                e.former->hide();
                e.button->hide();
                for (QWidget *l : e.labels)
                    l->hide();
                e.formerDesc->clear();
                e.desc->clear();
                e.formerDesc->hide(); // the whole row goes
                e.desc->hide();
            }
        }
        return true;
    }

    bool completed() override
    {
        if (request_ == ViewRecord)
            return true;
        if (!checkFecha())
            return false;
        if ((tipo_->value() == 0 || sinTipos_) && !acceptTipo())
            return false;
        if (codeOf(*entries_.front().code, entries_.front().proposed).toInt() == 0) {
            ui::warningMessage(QStringLiteral("Debe indicar el tipo de nómina / planilla propuesto."));
            focusControl(entries_.front().proposed);
            return false;
        }
        toRecord();
        if (!writeRow(plo_, request_, QStringLiteral("Aumento o Logro"))) {
            fromRecord(); // what was typed stays in the form
            return false;
        }
        return savedCompleted();
    }

private:
    struct Entry {
        const Code *code = nullptr;
        QLineEdit *proposed = nullptr;
        QToolButton *button = nullptr;
        QLabel *desc = nullptr;
        QLineEdit *former = nullptr;
        QLabel *formerDesc = nullptr;
        QList<QWidget *> labels;
    };

    // A code entry on the PLO field `field` (a whole number or a text, as the field is),
    // with its lookup button and the description beside.
    QLineEdit *codeRow(QGridLayout *grid, int row, const QString &prompt, int field, QToolButton *&button, QLabel *&desc)
    {
        QWidget *parent = grid->parentWidget();
        const QString name = QLatin1String(QZNOMPLO::def().fields[size_t(field)].name);
        auto *label = new QLabel(prompt, parent);
        ui::TypedEntry *entry = ui::entryFor(QZNOMPLO::def().fields[size_t(field)], name, parent);
        entry->setToolTip(QStringLiteral("[F2] para mostrar registros disponibles."));
        label->setBuddy(entry);
        button = newLookupButton(parent);
        button->setObjectName(name + QStringLiteral("Boton"));
        desc = new ui::ValueLabel(kDescriptionChars, parent);
        desc->setObjectName(name + QStringLiteral("Descripcion"));
        grid->addWidget(label, row, 0);
        grid->addWidget(entry, row, 1);
        grid->addWidget(button, row, 2);
        grid->addWidget(desc, row, 3);
        return entry;
    }

    void registerFields()
    {
        addField(fecha_);
        Lookup tipo;
        tipo.button = tipoButton_;
        tipo.required = true;
        tipo.inAcceptAll = false;
        tipo.find = [this](const QString &) {
            LOG.CODLOGRO = qint32(tipo_->value());
            return LOG.CODLOGRO == 0 ? data::Found::No : data::Table(LOG).lookup(QZNOMLOG::KEYLOG01);
        };
        tipo.choose = [this] { return sinTipos_ || chooseTipo(); }; // none on file: said on opening
        addLookup(tipo_, tipo, [this](bool) {
            refreshDescriptions();
            return true;
        });
        for (int i = 0; i < entries_.size(); ++i) {
            Entry &e = entries_[i];
            const Code &c = *e.code;
            const bool category = c.codeField == QZNOMCAT::F_CODORG && &c.def == &QZNOMCAT::def();
            Lookup lk;
            lk.button = e.button;
            lk.required = i == 0; // the proposed payroll type is never 0
            lk.inAcceptAll = category;
            QLineEdit *entry = e.proposed;
            lk.isEmpty = [&c, entry](const QString &) {
                const QVariant code = codeOf(c, entry);
                return isTextCode(c) ? code.toString().isEmpty() : code.toInt() == 0;
            };
            lk.find = [&c, entry](const QString &) { return findCode(c, codeOf(c, entry)); };
            lk.choose = [this, &c, entry, category] {
                if (category)
                    finalPass_ = false;
                findCode(c, codeOf(c, entry));
                c.def.set(c.record, c.codeField, codeOf(c, entry));
                if (!selectByName(QString::fromLatin1(c.lookup)))
                    return false;
                entry->setText(codeText(c.def.get(c.record, c.codeField), isTextCode(c)));
                return true;
            };
            addLookup(e.proposed, lk, [this, category](bool) {
                refreshDescriptions();
                if (category)
                    offerSalary();
                return true;
            });
            if (i == 0)
                onFocusIn(e.proposed, [this] {
                    if (!sinTipos_ && tipo_->value() == 0 && !acceptTipo())
                        focusControl(tipo_);
                });
            if (category)
                onFocusIn(e.proposed, [this] { finalPass_ = false; });
        }
        addField(sueldo_);
        addField(detalle_);
        addField(reporta_);
        onFocusIn(tipo_, [this] { checkFecha(); });
        onFocusIn(ok_, [this] {
            finalPass_ = true;
            checkFecha();
        });
    }

    bool acceptTipo()
    {
        if (!ui::entryAccepted(tipo_))
            return false;
        LOG.CODLOGRO = qint32(tipo_->value());
        const data::Found found = LOG.CODLOGRO == 0 ? data::Found::No : data::Table(LOG).lookup(QZNOMLOG::KEYLOG01);
        if (found.failed())
            ui::readError(found);
        if (found.failed() || (found.no() && !chooseTipo()))
            return false;
        refreshDescriptions();
        return true;
    }

    // The change-type lookup at the code typed; with no type on file, the clerk is told
    // where they are kept instead.
    bool chooseTipo()
    {
        if (!hayTiposLogro()) {
            ui::warningMessage(kSinTipos);
            focusControl(tipo_);
            return false;
        }
        LOG.CODLOGRO = qint32(tipo_->value());
        if (!selectByName(QStringLiteral("SelectQzNomLog")))
            return false;
        tipo_->setText(QString::number(LOG.CODLOGRO));
        return true;
    }

    bool checkFecha()
    {
        // An unreadable date is named as such, never as a missing one.
        if (!ui::entryAccepted(fecha_))
            return false;
        const qint32 fecha = fecha_->value();
        QString text;
        if (fecha == 0)
            text = QStringLiteral("No ha indicado la fecha.");
        else if (fecha < PER.FECING)
            text = QStringLiteral("La fecha no puede ser menor a la fecha de ingreso en la empresa.");
        if (text.isEmpty())
            return true;
        ui::warningMessage(text);
        focusControl(fecha_);
        return false;
    }

    // The category's salary group, when there is one to offer.
    void offerSalary()
    {
        const QString nueva = codeOf(*entries_.back().code, entries_.back().proposed).toString();
        CAT.CODORG = nueva;
        if (!data::Table(CAT).fetch(QZNOMCAT::KEYCAT01))
            return;
        if (!ofreceSalario(CAT.GR, nueva, PLO.CODCAT_O, finalPass_))
            return;
        data::Table gru(GRU);
        GRU.GR = clip(CAT.GR);
        if (!gru.fetch(QZNOMGRU::KEYGRU01)) {
            ui::errorMessage(QStringLiteral("Error buscando tabulador : ") + CAT.GR + QStringLiteral(" de la categoria: ")
                             + CAT.CODORG + QLatin1Char(' ') + CAT.DESCRIP + QStringLiteral("|Error: ")
                             + gru.errorText());
            return;
        }
        const int answer = ui::message(
            QStringLiteral("¿Desea Ud. asignar el salario de la nueva categoria al salario del trabajador ?"),
            ui::kCaptionConfirmacion + personnel::montoAviso(GRU.SUELDO), ui::Icon::Question,
            ui::BtnYes | ui::BtnNo, ui::BtnNo);
        if (answer == ui::BtnYes)
            sueldo_->setValue(GRU.SUELDO.rescaled(2));
    }

    void refreshDescriptions()
    {
        LOG.CODLOGRO = qint32(tipo_->value());
        tipoDesc_->setText(data::Table(LOG).fetch(QZNOMLOG::KEYLOG01) ? LOG.DESCRIP : QString());
        for (Entry &e : entries_) {
            const bool shown = !e.code->level || levelUsed(e.code->level);
            e.desc->setText(shown ? description(*e.code, codeOf(*e.code, e.proposed)) : QString());
        }
    }

    void fromRecord()
    {
        fecha_->setValue(PLO.FECHA);
        tipo_->setText(PLO.CODLOGRO ? QString::number(PLO.CODLOGRO) : QString());
        for (int i = 0; i < entries_.size(); ++i) {
            Entry &e = entries_[i];
            const bool text = isTextCode(*e.code);
            e.proposed->setText(codeText(QZNOMPLO::def().get(&PLO, e.code->proposed), text));
            e.former->setText(codeText(QZNOMPLO::def().get(&PLO, e.code->former), text));
            const bool shown = !e.code->level || levelUsed(e.code->level);
            e.formerDesc->setText(
                shown ? description(*e.code, QZNOMPLO::def().get(&PLO, e.code->former)).left(60) : QString());
        }
        sueldo_->setValue(PLO.SUE_N);
        sueldoO_->setValue(PLO.SUE_O);
        estado_->setText(PLO.ESTADO);
        detalle_->setValue(PLO.DETLOGRO);
        reporta_->setChecked(PLO.REPORTENOV != 0);
        refreshDescriptions();
    }

    void toRecord()
    {
        PLO.FECHA = fecha_->value();
        PLO.CODLOGRO = qint32(tipo_->value());
        for (Entry &e : entries_)
            QZNOMPLO::def().set(&PLO, e.code->proposed, codeOf(*e.code, e.proposed));
        PLO.SUE_N = sueldo_->value();
        PLO.DETLOGRO = detalle_->value();
        PLO.REPORTENOV = reporta_->isChecked() ? 1 : 0;
    }

    // A change shows in light grey each pair whose proposed value differs from the former.
    void markDifferences()
    {
        for (Entry &e : entries_) {
            if (QZNOMPLO::def().get(&PLO, e.code->proposed) != QZNOMPLO::def().get(&PLO, e.code->former)) {
                e.proposed->setStyleSheet(kGrey);
                e.former->setStyleSheet(kGrey);
            }
        }
        if (!(PLO.SUE_N == PLO.SUE_O)) {
            sueldo_->setStyleSheet(kGrey);
            sueldoO_->setStyleSheet(kGrey);
        }
    }

    data::Table plo_;
    ui::DateEntry *fecha_ = nullptr;
    QToolButton *fechaButton_ = nullptr;
    ui::WholeEntry *tipo_ = nullptr;
    QToolButton *tipoButton_ = nullptr;
    QLabel *tipoDesc_ = nullptr;
    QList<Entry> entries_;
    ui::AmountEntry *sueldo_ = nullptr;
    ui::AmountEntry *sueldoO_ = nullptr;
    QLabel *estado_ = nullptr;
    ui::TextEntry *detalle_ = nullptr;
    QCheckBox *reporta_ = nullptr;
    bool finalPass_ = false; // set by "&Aceptar": the last pass over the fields offers no salary
    bool sinTipos_ = false;  // no change type on file when the form opened
};

} // namespace

void UpdateQzNomPlo() { runForm<LogroForm>(); }

} // namespace qz::personnel_records
