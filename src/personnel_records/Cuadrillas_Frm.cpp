// The crew form: its work and phase checked against the works tables, the work's
// inspector proposed for a new crew.
#include "data/Tables.h"
#include "personnel_records/Obras.h"
#include "personnel_records/TableForm.h"
#include "personnel_records/Windows.h"
#include "platform/Strings.h"
#include "ui/Message.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::personnel_records {

namespace {

data::Found readObra(const QString &nro)
{
    OBR.clear();
    OBR.NROOBRA = clip(nro);
    return data::Table(OBR).lookup(QZNOMOBR::KEYOBR01);
}

// Some work has a phase with this number (by the key led by the phase number).
data::Found faseExiste(const QString &nro)
{
    data::Table obrf(OBRF);
    OBRF.clear();
    OBRF.NROFASE = clip(nro);
    obrf.set(QZNOMOBRF::KEYOBRF02);
    const data::Found found = obrf.found(obrf.next());
    return found.yes() && OBRF.NROFASE != clip(nro) ? data::Found(data::Found::No) : found;
}

class CuadrillaForm : public TableForm {
public:
    CuadrillaForm() : TableForm(QStringLiteral("Cuadrillas_Frm"), QZNOMCUA::def(), &CUA)
    {
        setWindowTitle(QStringLiteral("Cuadrillas"));
        setActionLineFor(request_, QStringLiteral("Agregando cuadrilla"), QStringLiteral("Modificando cuadrilla"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(actionLine());
        auto *grid = new QGridLayout;
        layout->addLayout(grid);
        numero_ = bind(grid, 0, QStringLiteral("Numero cuadrilla:"), QZNOMCUA::F_NROCUADRILLA,
                       QStringLiteral("Debe indicar el número de la cuadrilla."));
        bind(grid, 1, QStringLiteral("Nombre:"), QZNOMCUA::F_NOMCUADRILLA,
             QStringLiteral("Debe indicar el nombre de la cuadrilla."));

        Lookup obra;
        obra.required = true; // a crew without a work opens the works list
        obra.find = [](const QString &v) { return readObra(v); };
        obra.choose = [this] {
            OBR.NROOBRA = clip(obra_->text());
            if (!selectByName(QStringLiteral("SelectQzNomObr")))
                return false;
            obra_->setText(OBR.NROOBRA);
            return true;
        };
        nomObra_ = new QLabel(this);
        nomObra_->setObjectName(QStringLiteral("nomobra"));
        obra_ = bindLookup(grid, 2, QStringLiteral("Numero Obra:"), QZNOMCUA::F_NROOBRA, obra, [this](bool) {
            showNames();
            return true;
        }, nomObra_);

        Lookup fase;
        fase.find = [](const QString &v) { return faseExiste(v); };
        fase.choose = [this] {
            readObra(obra_->text()); // the phases of the crew's work
            OBRF.NROFASE = clip(fase_->text());
            if (!selectByName(QStringLiteral("SelectQzNomObrF")))
                return false;
            fase_->setText(OBRF.NROFASE);
            return true;
        };
        nomFase_ = new QLabel(this);
        nomFase_->setObjectName(QStringLiteral("nomfase"));
        fase_ = bindLookup(grid, 3, QStringLiteral("Numero Fase:"), QZNOMCUA::F_NROFASE, fase, [this](bool) {
            showNames();
            return true;
        }, nomFase_);

        supervisor_ = bind(grid, 4, QStringLiteral("Nombre supervisor:"), QZNOMCUA::F_NOMSUP);
        inspector_ = bind(grid, 5, QStringLiteral("Nombre Inspector PI:"), QZNOMCUA::F_NOMINS);
        activa_ = new QCheckBox(QStringLiteral("¿Activa?:"), this);
        activa_->setObjectName(QStringLiteral("cuadrillaact"));
        activa_->setToolTip(QStringLiteral("Cuadrilla activa ( 0 No, 1 Si)"));
        grid->addWidget(activa_, 6, 1);
        addField(activa_);
        layout->addLayout(okCancelRow());
        setUniqueKey(QZNOMCUA::KEYCUA01, numero_, QStringLiteral("Ya existe una cuadrilla con ese número."));

        onFocusIn(supervisor_, [this] {
            if (!okPressed_)
                checkPair(true);
        });
        connect(ok_, &QPushButton::pressed, this, [this] { okPressed_ = true; });
    }

protected:
    void opened() override
    {
        activa_->setChecked(request_ == InsertRecord ? true : CUA.CUADRILLAACT != 0);
        if (request_ != ChangeRecord) {
            OBR.clear();
            OBRF.clear();
        }
        showNames();
    }

    bool deleteRefused() override
    {
        if (!cuadrillaConIntegrantes(CUA.NROCUADRILLA))
            return false;
        ui::warningMessage(kCuadrillaConIntegrantes);
        return true;
    }

    bool save() override
    {
        // The pair of work and phase is checked on "&Aceptar" too: no crew keeps a phase
        // of another work.
        if (request_ != DeleteRecord && !checkPair(false))
            return false;
        CUA.CUADRILLAACT = activa_->isChecked() ? 1 : 0;
        return writeRow(table_, request_, QStringLiteral("Cuadrilla"));
    }

private:
    void showNames()
    {
        nomObra_->setText(readObra(obra_->text()).yes() ? OBR.NOMOBRA : QString());
        const QString fase = clip(fase_->text());
        nomFase_->setText(!fase.isEmpty() && faseDeObra(OBR.NROOBRA, fase) ? OBRF.NOMFASE : QString());
    }

    // The phase must be one of the work's. `proposeInspector`: a new crew takes the
    // work's inspector (only when the cursor reaches the supervisor).
    bool checkPair(bool proposeInspector)
    {
        const QString obra = clip(obra_->text());
        const QString fase = clip(fase_->text());
        if (obra.isEmpty() || fase.isEmpty())
            return true;
        readObra(obra);
        if (proposeInspector && request_ == InsertRecord)
            inspector_->setText(OBR.NOMINS);
        data::Table obrf(OBRF);
        OBRF.clear();
        OBRF.NROOBRA = obra;
        OBRF.NROFASE = fase;
        const data::Found found = obrf.lookup(QZNOMOBRF::KEYOBRF01);
        if (found.yes()) {
            showNames();
            return true;
        }
        if (found.failed()) {
            ui::readError(found);
            focusControl(fase_);
            return false;
        }
        ui::message(QStringLiteral("Error:leyendo fase indicada. Error: ") + obrf.errorText(),
                    QStringLiteral("Mensaje de error"), ui::Icon::Stop);
        fase_->clear();
        CUA.NROFASE.clear();
        OBRF.clear();
        showNames();
        focusControl(fase_);
        return false;
    }

    QLineEdit *numero_ = nullptr;
    QLineEdit *obra_ = nullptr;
    QLineEdit *fase_ = nullptr;
    QLineEdit *supervisor_ = nullptr;
    QLineEdit *inspector_ = nullptr;
    QLabel *nomObra_ = nullptr;
    QLabel *nomFase_ = nullptr;
    QCheckBox *activa_ = nullptr;
    bool okPressed_ = false; // once "&Aceptar" was pressed the supervisor's check no longer runs
};

} // namespace

void Cuadrillas_Frm() { runForm<CuadrillaForm>(); }

} // namespace qz::personnel_records
