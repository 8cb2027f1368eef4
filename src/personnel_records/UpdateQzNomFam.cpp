// UpdateQzNomFam: one family member of an employee.
#include "personnel_records/Familiares.h"
#include "personnel_records/RecordsUi.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Decimal.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "ui/DatePicker.h"
#include "ui/Form.h"
#include "ui/Images.h"
#include "ui/Message.h"
#include "ui/Procedures.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qz::personnel_records {

namespace {

const QString kFechaMayor = QStringLiteral("La fecha de nacimiento no puede ser mayor a la fecha actual.");

class FamiliarForm : public ui::Form {
public:
    FamiliarForm() : ui::Form(QStringLiteral("UpdateQzNomFam")), dfa_(DFA), nac_(NAC), pat_(PAT), gua_(GUA), par_(PAR)
    {
        setWindowTitle(QStringLiteral("Familiar"));
        setArrowNavigation(true);
        auto *layout = new QVBoxLayout(this);
        setActionLineFor(request_, QStringLiteral("Incluyendo registro "), QStringLiteral("Modificando registro "),
                         QStringLiteral("Borrando registro"), QStringLiteral("Ver registro"));
        layout->addWidget(actionLine());
        auto *grid = new QGridLayout;
        int row = 0;
        auto prompt = [&](const QString &text, QWidget *buddy) {
            auto *l = new QLabel(text, this);
            l->setBuddy(buddy);
            grid->addWidget(l, row, 0);
            return l;
        };
        auto lookupButton = [&](const QString &tip) {
            auto *b = new QPushButton(QStringLiteral("..."), this);
            b->setAutoDefault(false);
            b->setToolTip(tip);
            b->setAccessibleName(tip);
            return b;
        };

        nacionalidad_ = entry(QZNOMFAM::F_NACIONALIDAD, QStringLiteral("nacionalidad"), QStringLiteral("Nacionalidad"));
        auto *nacButton = lookupButton(QStringLiteral("Nacionalidad"));
        prompt(QStringLiteral("Nacionalidad:"), nacionalidad_);
        grid->addWidget(nacionalidad_, row, 1);
        grid->addWidget(nacButton, row, 2);
        control_ = new QLabel(this);
        control_->setObjectName(QStringLiteral("control"));
        control_->setToolTip(QStringLiteral("Control Interno unico"));
        grid->addWidget(control_, row++, 3);

        cedula_ = entry(QZNOMFAM::F_CED_FAM, QStringLiteral("cedfam"), QStringLiteral("Documento Identidad Familiar"));
        prompt(QStringLiteral("Doc.Identidad:"), cedula_);
        grid->addWidget(cedula_, row++, 1);

        nombre_ = entry(QZNOMFAM::F_NOM_FAM, QStringLiteral("nombre"), QStringLiteral("Nombre del Familiar"));
        prompt(QStringLiteral("&Nombre del Familiar:"), nombre_);
        grid->addWidget(nombre_, row, 1, 1, 3);
        grid->addWidget(ui::requiredMark(this, QStringLiteral("nombreRequerido")), row++, 4);

        parentesco_ = entry(QZNOMFAM::F_COD_PAR, QStringLiteral("codpar"),
                            QStringLiteral("Código Parentesco.[F2] para mostrar registros disponibles."));
        auto *patButton = lookupButton(QStringLiteral("Muestra ventana con datos disponibles."));
        nombreParentesco_ = display(QStringLiteral("parentesco"));
        prompt(QStringLiteral("&Parentesco:"), parentesco_);
        auto *parentescoRow = new QHBoxLayout;
        parentescoRow->addWidget(parentesco_);
        parentescoRow->addWidget(ui::requiredMark(this, QStringLiteral("parentescoRequerido")));
        grid->addLayout(parentescoRow, row, 1);
        grid->addWidget(patButton, row, 2);
        grid->addWidget(nombreParentesco_, row++, 3);

        masculino_ = radio(QStringLiteral("Masculino"), QStringLiteral("Sexo familiar"));
        femenino_ = radio(QStringLiteral("Femenino"), QStringLiteral("Sexo familiar"));
        auto *sexo = new QButtonGroup(this);
        sexo->addButton(masculino_);
        sexo->addButton(femenino_);
        auto *sexoRow = new QHBoxLayout;
        sexoRow->addWidget(masculino_);
        sexoRow->addWidget(femenino_);
        prompt(QStringLiteral("&Sexo:"), masculino_);
        grid->addLayout(sexoRow, row++, 1);
        afiliadoSi_ = radio(QStringLiteral("Si"), QStringLiteral("Afiliado"));
        afiliadoNo_ = radio(QStringLiteral("No"), QStringLiteral("Afiliado"));
        auto *afiliado = new QButtonGroup(this);
        afiliado->addButton(afiliadoSi_);
        afiliado->addButton(afiliadoNo_);
        auto *afiliadoRow = new QHBoxLayout;
        afiliadoRow->addWidget(afiliadoSi_);
        afiliadoRow->addWidget(afiliadoNo_);
        prompt(QStringLiteral("A&filiado:"), afiliadoSi_);
        grid->addLayout(afiliadoRow, row++, 1);

        grado_ = new QComboBox(this);
        grado_->setObjectName(QStringLiteral("grado"));
        grado_->setEditable(true);
        grado_->lineEdit()->setMaxLength(19);
        grado_->addItems({QStringLiteral("1er Grado"), QStringLiteral("2do Grado"), QStringLiteral("3er Grado"),
                          QStringLiteral("4to Grado"), QStringLiteral("5to Grado"), QStringLiteral("6to Grado"),
                          QStringLiteral("7mo Grado"), QStringLiteral("8vo Grado")});
        grado_->setToolTip(QStringLiteral("Grado Escolar que Cursa"));
        prompt(QStringLiteral("Grado Escolar:"), grado_);
        grid->addWidget(grado_, row, 1);
        auto *hint = new QLabel(QStringLiteral("Indique este campo si ud. desea aplicar bonos\n"
                                               "especiales según el grado escolar del familiar, \n"
                                               "de loc contrario deje en blanco."),
                                this);
        grid->addWidget(hint, row++, 2, 1, 2);

        fecnac_ = ui::entryFor<ui::DateEntry>(QZNOMFAM::def(), QZNOMFAM::F_FEC_NAC, QStringLiteral("fecnac"), this);
        fecnac_->setToolTip(QStringLiteral("Indique la fecha de nacimiento."));
        QToolButton *dateButton = fecnac_->calendarButton(QStringLiteral("Seleccione fecha"));
        dateButton->setObjectName(QStringLiteral("fecha"));
        prompt(QStringLiteral("&Fecha Nacimiento:"), fecnac_);
        grid->addWidget(fecnac_, row, 1);
        auto *dateRow = new QHBoxLayout;
        dateRow->addWidget(dateButton);
        dateRow->addWidget(ui::requiredMark(this, QStringLiteral("fecnacRequerido")));
        grid->addLayout(dateRow, row++, 2);
        edad_ = display(QStringLiteral("edad"));
        unidad_ = display(QStringLiteral("unidad"));
        auto *edadRow = new QHBoxLayout;
        edadRow->addWidget(edad_);
        edadRow->addWidget(unidad_, 1);
        prompt(QStringLiteral("&Edad:"), edad_);
        grid->addLayout(edadRow, row++, 1);

        // Codes show with six digits: no longer one can be shown.
        guarderia_ = new ui::WholeEntry(0, 999999, this);
        guarderia_->setObjectName(QStringLiteral("codgua"));
        guarderia_->setToolTip(QStringLiteral("Código de la guarderia asignada.[F2] para mostrar datos disponibles."));
        guaButton_ = lookupButton(QStringLiteral("Muestra ventana con datos disponibles."));
        nombreGuarderia_ = display(QStringLiteral("guarderia"));
        guaPrompt_ = prompt(QStringLiteral("Código &Guardería:"), guarderia_);
        grid->addWidget(guarderia_, row, 1);
        grid->addWidget(guaButton_, row, 2);
        grid->addWidget(nombreGuarderia_, row++, 3);
        costo_ = ui::entryFor<ui::AmountEntry>(QZNOMFAM::def(), QZNOMFAM::F_COSTO, QStringLiteral("costo"), this);
        costo_->setToolTip(QStringLiteral("Indique el costo unitario de guarderia."));
        costoPrompt_ = prompt(QStringLiteral("C&osto Guardería:"), costo_);
        grid->addWidget(costo_, row++, 1);
        layout->addLayout(grid);

        ok_ = addOkCancel(layout);

        // Fields in window order; the control number is the counter's, never repeated.
        ui::Form::Lookup nac;
        nac.button = nacButton;
        nac.find = [this](const QString &v) {
            NAC.NACIONALIDAD = clip(v);
            return nac_.lookup(NACIONALIDADES::KEYNAC01);
        };
        nac.choose = [this] {
            NAC.NACIONALIDAD = clip(nacionalidad_->value());
            return choose(QStringLiteral("NACIONALIDADES_BRW"), nacionalidad_, [] { return NAC.NACIONALIDAD; });
        };
        addLookup(nacionalidad_, nac);
        addField(cedula_);
        addField(nombre_);
        patLookup_.button = patButton;
        patLookup_.required = true;
        patLookup_.find = [this](const QString &v) { return findParentesco(v); };
        patLookup_.choose = [this] {
            PAT.CODORG = clip(parentesco_->value());
            const bool chosen = choose(QStringLiteral("SelectQzNomPat"), parentesco_, [] { return PAT.CODORG; });
            if (chosen)
                nombreParentesco_->setText(PAT.DESCRIP);
            return chosen;
        };
        addLookup(parentesco_, patLookup_);
        for (QWidget *w : {static_cast<QWidget *>(masculino_), static_cast<QWidget *>(femenino_),
                           static_cast<QWidget *>(afiliadoSi_), static_cast<QWidget *>(afiliadoNo_),
                           static_cast<QWidget *>(grado_)})
            addField(w);
        addField(fecnac_, [this](bool inAcceptAll) {
            if (fecnac_->value() > qz::today()) {
                ui::warningMessage(kFechaMayor);
                return false;
            }
            const std::optional<bool> shown = refreshAge();
            if (!inAcceptAll && shown.value_or(false))
                focusControl(guarderia_);
            return true;
        });
        ui::Form::Lookup gua;
        gua.button = guaButton_;
        gua.isEmpty = [this](const QString &) { return guarderia_->value() == 0; };
        gua.find = [this](const QString &) {
            GUA.CODORG = qint32(guarderia_->value());
            showCodigoGuarderia(GUA.CODORG);
            const data::Found found = gua_.lookup(QZNOMGUA::KEYGUA01);
            if (found.yes())
                takeNursery();
            return found;
        };
        gua.choose = [this] {
            GUA.CODORG = qint32(guarderia_->value());
            const bool chosen = choose(QStringLiteral("SelectQzNomGua"), guarderia_,
                                       [] { return formatNumber(qint64(GUA.CODORG), QStringLiteral("n06b")); });
            if (chosen)
                takeNursery();
            return chosen;
        };
        addLookup(guarderia_, gua);
        addField(costo_);

        onFocusIn(parentesco_, [this] {
            if (clip(nombre_->value()).isEmpty()) {
                ui::warningMessage(QStringLiteral("No se a indicado el nombre."));
                focusControl(nombre_);
            }
        });
        // Reaching the sex with no relationship (none typed, or "0") accepts the
        // relationship once more: its list opens; closed without a choice, the focus
        // goes back to the relationship.
        for (QRadioButton *r : {masculino_, femenino_})
            onFocusIn(r, [this] {
                if (parentesco_->value().trimmed().toLongLong() != 0)
                    return;
                if (!lookUp(patLookup_, parentesco_->value()))
                    goTo(parentesco_);
            });
        onFocusIn(guarderia_, [this] {
            if (!ui::entryAccepted(fecnac_))
                return;
            if (fecnac_->value() > qz::today()) {
                ui::warningMessage(kFechaMayor);
                focusControl(fecnac_);
                return;
            }
            markChanged(guarderia_);
        });
        onFocusIn(costo_, [this] {
            if (!ui::entryAccepted(guarderia_))
                return;
            const qint32 code = qint32(guarderia_->value());
            if (code == 0) {
                ui::warningMessage(QStringLiteral("No ha indicado la guarderia."));
                focusControl(guarderia_);
                return;
            }
            GUA.CODORG = code;
            const data::Found found = gua_.lookup(QZNOMGUA::KEYGUA01);
            if (found.failed()) {
                ui::readError(found); // the cost stays as it was
                return;
            }
            if (found.yes()) {
                nombreGuarderia_->setText(GUA.DESCRIP);
                costo_->setValue(GUA.COSTO.rescaled(2));
            }
        });
        // Reaching "&Aceptar" fixes the cost and checks the birth date once more; a
        // refusal keeps the focus on the date, which stops the click.
        onFocusIn(ok_, [this] {
            costLock_ = true;
            if (request_ == ViewRecord || request_ == DeleteRecord)
                return;
            // An unreadable date is named as such, never as a missing one.
            if (!ui::entryAccepted(fecnac_))
                return;
            const qint32 day = fecnac_->value();
            if (day == 0 || day > qz::today()) {
                ui::warningMessage(day == 0 ? QStringLiteral("No ha indicado la fecha de nacimiento.") : kFechaMayor);
                focusControl(fecnac_);
            }
        });
        connect(fecnac_, &ui::DateEntry::picked, this, [this] { refreshAge(); });
    }

    int response() const { return response_; }

protected:
    // In the school grade Esc keeps its own meaning, as Up and Down do: it closes the
    // form unsaved (an open list of grades closes first, by itself).
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && QApplication::focusWidget() == grado_
            && (o == grado_ || o == grado_->lineEdit())) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Escape && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                reject();
                return true;
            }
        }
        return ui::Form::eventFilter(o, e);
    }

    bool init() override
    {
        switch (request_) {
        case InsertRecord: {
            DFA.clear();
            DFA.FICHA = PER.FICHA;
            DFA.NACIONALIDAD = PER.NACIONALIDAD;
            DFA.SEX_FAM = QStringLiteral("Masculino");
            DFA.AFILIADO = QStringLiteral("S");
            // Taken now: a cancelled insert leaves a gap.
            QString error;
            DFA.CONTROL = tomarNumeroFamiliar(&error);
            if (DFA.CONTROL == 0) {
                ui::errorMessage(QStringLiteral("Error tomando el número de control del familiar. Error: ") + error);
                return false;
            }
            break;
        }
        case ChangeRecord:
        case DeleteRecord:
        case ViewRecord:
            if (!dfa_.fetch(QZNOMFAM::KEYDFA00)) {
                ui::errorMessage(QStringLiteral("Error leyendo el familiar. Error: ") + dfa_.errorText());
                return false;
            }
            break;
        default:
            return false;
        }
        record_ = DFA;
        nacionalidad_->setValue(DFA.NACIONALIDAD);
        control_->setText(formatNumber(qint64(DFA.CONTROL), QStringLiteral("n-14")).trimmed());
        cedula_->setValue(DFA.CED_FAM);
        nombre_->setValue(DFA.NOM_FAM);
        parentesco_->setValue(DFA.COD_PAR);
        findParentesco(DFA.COD_PAR);
        (DFA.SEX_FAM == QLatin1String("Femenino") ? femenino_ : masculino_)->setChecked(true);
        (DFA.AFILIADO == QLatin1String("N") ? afiliadoNo_ : afiliadoSi_)->setChecked(true);
        // A grade not offered (or none) stands outside the list, so that Down from it
        // starts at the first grade.
        const int grade = grado_->findText(DFA.GRADOESC);
        grado_->setCurrentIndex(grade);
        if (grade < 0)
            grado_->setEditText(DFA.GRADOESC);
        fecnac_->setValue(DFA.FEC_NAC);
        showCodigoGuarderia(DFA.CODGUA);
        costo_->setValue(DFA.COSTO.rescaled(2));
        if (request_ == ChangeRecord)
            refreshAge(); // with the limit known so far
        // The company's limit, refreshed for the rest of this visit.
        PAR.clear();
        PAR.CODEMP = 1;
        if (par_.fetch(QZNOMPAR::KEYEMP01))
            EdadMaxGuarderia = PAR.EDADMAXGUARDERIA;
        // Shown only: disabled fields take no part in the pass of "&Aceptar", so no
        // lookup opens on the way out.
        if (request_ == DeleteRecord || request_ == ViewRecord)
            for (QWidget *w : std::initializer_list<QWidget *>{nacionalidad_, cedula_, nombre_, parentesco_, masculino_,
                                                               femenino_, afiliadoSi_, afiliadoNo_, grado_, fecnac_,
                                                               guarderia_, costo_})
                w->setEnabled(false);
        return true;
    }

    bool completed() override
    {
        if (request_ == ViewRecord)
            return true;
        if (request_ == DeleteRecord) {
            if (!dfa_.remove()) {
                ui::errorMessage(QStringLiteral("Error borrando el familiar. Error: ") + dfa_.errorText());
                return false;
            }
            response_ = RequestCompleted;
            return true;
        }
        const qint32 day = fecnac_->value();
        if (day == 0 || day > qz::today()) {
            focusControl(fecnac_); // the arrival on "&Aceptar" has said why
            return false;
        }
        if (clip(nombre_->value()).isEmpty()) {
            ui::warningMessage(QStringLiteral("No se a indicado el nombre."));
            focusControl(nombre_);
            return false;
        }
        // The buffer may have served another member meanwhile (a form opened from here).
        const QZNOMFAM before = DFA;
        DFA = record_;
        DFA.NACIONALIDAD = clip(nacionalidad_->value());
        DFA.CED_FAM = clip(cedula_->value());
        DFA.NOM_FAM = clip(nombre_->value());
        DFA.COD_PAR = clip(parentesco_->value());
        DFA.SEX_FAM = femenino_->isChecked() ? QStringLiteral("Femenino") : QStringLiteral("Masculino");
        DFA.AFILIADO = afiliadoNo_->isChecked() ? QStringLiteral("N") : QStringLiteral("S");
        DFA.GRADOESC = clip(grado_->currentText());
        DFA.FEC_NAC = day;
        DFA.CODGUA = qint32(guarderia_->value());
        DFA.COSTO = costo_->value();
        const bool ok = request_ == InsertRecord ? dfa_.add() : dfa_.put();
        if (!ok) {
            ui::errorMessage(QStringLiteral("Error guardando el familiar. Error: ") + dfa_.errorText());
            DFA = before;
            return false;
        }
        saveHistory();
        response_ = RequestCompleted;
        return true;
    }

private:
    ui::TextEntry *entry(int field, const QString &name, const QString &tip)
    {
        auto *e = ui::entryFor<ui::TextEntry>(QZNOMFAM::def(), field, name, this);
        e->setToolTip(tip);
        return e;
    }
    // A nursery code as the form shows it: six digits, blank for none.
    void showCodigoGuarderia(qint32 code)
    {
        guarderia_->setText(formatNumber(qint64(code), QStringLiteral("n06b")));
    }
    QLabel *display(const QString &name)
    {
        auto *l = new QLabel(this);
        l->setObjectName(name);
        return l;
    }
    QRadioButton *radio(const QString &text, const QString &tip)
    {
        auto *r = new QRadioButton(text, this);
        r->setObjectName(text);
        r->setToolTip(tip);
        return r;
    }

    data::Found findParentesco(const QString &code)
    {
        PAT.clear();
        PAT.CODORG = clip(code);
        const data::Found found = PAT.CODORG.isEmpty() ? data::Found::No : pat_.lookup(QZNOMPAT::KEYPAR01);
        if (!found.failed())
            nombreParentesco_->setText(found.yes() ? PAT.DESCRIP : QString());
        return found;
    }

    // A lookup window by name, in select mode, primed with the field's value by the
    // caller; a choice copies `value()` into the field. In view mode none opens.
    bool choose(const QString &procedure, QLineEdit *field, const std::function<QString()> &value)
    {
        if (request_ == ViewRecord)
            return false;
        const int savedRequest = GlobalRequest;
        GlobalRequest = SelectRecord;
        GlobalResponse = NoResponse;
        const bool called = ui::callProcedureOrNotice(procedure);
        GlobalRequest = savedRequest;
        if (!called || GlobalResponse != RequestCompleted)
            return false;
        field->setText(value());
        return true;
    }

    // The nursery in the GUA buffer: its name, and its cost while the cost lock is clear.
    void takeNursery()
    {
        nombreGuarderia_->setText(GUA.DESCRIP);
        if (!costLock_)
            costo_->setValue(GUA.COSTO.rescaled(2));
    }

    // The age of the birth date shown, then the nursery rule; the rule's answer.
    std::optional<bool> refreshAge()
    {
        const EdadFamiliar edad = edadFamiliar(fecnac_->value(), qz::today());
        edad_->setText(edad.numero == 0 ? QString() : QString::number(edad.numero).rightJustified(3));
        unidad_->setText(edad.unidad);
        const std::optional<bool> shown = guarderiaVisible(edad, EdadMaxGuarderia);
        if (shown) {
            // Hidden, the nursery keeps its code and cost; only the shown name goes.
            for (QWidget *w : {static_cast<QWidget *>(guaPrompt_), static_cast<QWidget *>(guarderia_),
                               static_cast<QWidget *>(guaButton_), static_cast<QWidget *>(costoPrompt_),
                               static_cast<QWidget *>(costo_)}) {
                w->setVisible(*shown);
                w->setEnabled(*shown);
            }
            if (!*shown)
                nombreGuarderia_->clear();
        }
        return shown;
    }

    data::Table dfa_, nac_, pat_, gua_, par_;
    ui::TextEntry *nacionalidad_ = nullptr, *cedula_ = nullptr, *nombre_ = nullptr, *parentesco_ = nullptr;
    ui::DateEntry *fecnac_ = nullptr;
    ui::WholeEntry *guarderia_ = nullptr;
    ui::AmountEntry *costo_ = nullptr;
    QLabel *control_ = nullptr, *nombreParentesco_ = nullptr, *edad_ = nullptr, *unidad_ = nullptr,
           *nombreGuarderia_ = nullptr, *guaPrompt_ = nullptr, *costoPrompt_ = nullptr;
    QRadioButton *masculino_ = nullptr, *femenino_ = nullptr, *afiliadoSi_ = nullptr, *afiliadoNo_ = nullptr;
    QComboBox *grado_ = nullptr;
    QPushButton *guaButton_ = nullptr, *ok_ = nullptr;
    ui::Form::Lookup patLookup_;
    QZNOMFAM record_; // the member as this form opened it
    bool costLock_ = false;
    int request_ = GlobalRequest;
    int response_ = RequestCancelled;
};

} // namespace

void UpdateQzNomFam()
{
    FamiliarForm f;
    f.run();
    GlobalResponse = f.response();
}

} // namespace qz::personnel_records
