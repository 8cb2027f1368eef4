#include "zundaril/Lookups.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Strings.h"
#include "ui/Browse.h"
#include "ui/Form.h"
#include "ui/ListWindow.h"
#include "ui/Message.h"
#include "ui/Procedures.h"
#include "zundaril/RowForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::zundaril {

namespace {

// ---- SELECTQZNOMTIP ----------------------------------------------------------------

class TipLookup : public ui::ListWindow {
public:
    TipLookup() : ui::ListWindow(QStringLiteral("SELECTQZNOMTIP"), QZNOMTIP::def(), &TIP)
    {
        setHeading(QStringLiteral("Nominas / Planillas disponibles"));
        browse()->addColumn({QStringLiteral("Código"), QZNOMTIP::F_CODTIP, QStringLiteral("n06b"), 6});
        browse()->addColumn({QStringLiteral("Descripción"), QZNOMTIP::F_DESCRIP, QStringLiteral("s60"), 60});
        browse()->addTab({QStringLiteral("Por &Código"), QZNOMTIP::KEYTIP01, {}, QZNOMTIP::F_CODTIP});
        browse()->addTab({QStringLiteral("Por &Descripción"), QZNOMTIP::KEYTIP02, {}, QZNOMTIP::F_DESCRIP});
        addLocatorPrompt();
    }
};

// ---- NACIONALIDADES_BRW --------------------------------------------------------------

class NacionalidadesBrowse : public ui::ListWindow {
public:
    NacionalidadesBrowse() : ui::ListWindow(QStringLiteral("NACIONALIDADES_BRW"), NACIONALIDADES::def(), &NAC)
    {
        setHeading(QStringLiteral("Nacionalidades"));
        browse()->addColumn({QStringLiteral("Nacionalidad"), NACIONALIDADES::F_NACIONALIDAD, QStringLiteral("s40"), 40});
        browse()->addTab({QStringLiteral("Por &Nacionalidad"), NACIONALIDADES::KEYNAC01, {},
                          NACIONALIDADES::F_NACIONALIDAD});
        addLocatorPrompt();
        addUpdateButtons(&UpdateNacionalidades);
    }
};

class NacionalidadForm : public ui::Form {
public:
    NacionalidadForm() : ui::Form(QStringLiteral("UpdateNacionalidades")), nac_(NAC)
    {
        setWindowTitle(QStringLiteral("Nacionalidades"));
        auto *layout = new QVBoxLayout(this);
        setActionLineFor(request_, QStringLiteral("Agregando Nacionalidad"), QStringLiteral("Modificando Nacionalidad"));
        layout->addWidget(actionLine());
        auto *grid = new QGridLayout;
        entry_ = new QLineEdit(this);
        entry_->setObjectName(QStringLiteral("nacionalidad"));
        entry_->setMaxLength(40);
        addPromptRow(grid, QStringLiteral("&Nacionalidad:"), entry_);
        layout->addLayout(grid);
        addOkCancel(layout);

        // Required: checked by "&Aceptar", so "&Cancelar" still leaves a blank form.
        addField(entry_, [this](bool inAcceptAll) {
            if (inAcceptAll && request_ != DeleteRecord && clip(entry_->text()).isEmpty()) {
                ui::warningMessage(QStringLiteral("Debe indicar la nacionalidad."));
                return false;
            }
            return true;
        });
    }

    int response() const { return response_; }

protected:
    bool init() override
    {
        if (!openRowByRequest(nac_, request_, NACIONALIDADES::KEYNAC01, QStringLiteral("Nacionalidades")))
            return false;
        original_ = NAC.NACIONALIDAD;
        entry_->setText(NAC.NACIONALIDAD);
        return true;
    }

    bool completed() override
    {
        if (request_ != DeleteRecord)
            NAC.NACIONALIDAD = clip(entry_->text());
        if (!saveRowByRequest(nac_, request_, QStringLiteral("Nacionalidad"))) {
            if (request_ == ChangeRecord)
                NAC.NACIONALIDAD = original_;
            return false;
        }
        saveHistory();
        response_ = RequestCompleted;
        return true;
    }

private:
    data::Table nac_;
    QLineEdit *entry_ = nullptr;
    QString original_;
    int request_ = GlobalRequest;
    int response_ = RequestCancelled;
};

} // namespace

void SELECTQZNOMTIP() { ui::runListWindow<TipLookup>(); }

void NACIONALIDADES_BRW() { ui::runListWindow<NacionalidadesBrowse>(); }

void UpdateNacionalidades()
{
    NacionalidadForm f;
    f.run();
    GlobalResponse = f.response();
}

void registerLookupProcedures()
{
    ui::registerProcedure(QStringLiteral("SELECTQZNOMTIP"), &SELECTQZNOMTIP);
    ui::registerProcedure(QStringLiteral("NACIONALIDADES_BRW"), &NACIONALIDADES_BRW);
    ui::registerProcedure(QStringLiteral("SELECTQZNOMSUC"), &SELECTQZNOMSUC);
    ui::registerProcedure(QStringLiteral("SELECTQZNOMDIR"), &SELECTQZNOMDIR);
    ui::registerProcedure(QStringLiteral("SELECTQZNOMVIP"), &SELECTQZNOMVIP);
    ui::registerProcedure(QStringLiteral("SELECTQZNOMGER"), &SELECTQZNOMGER);
    ui::registerProcedure(QStringLiteral("SELECTQZNOMDEP"), &SELECTQZNOMDEP);
    ui::registerProcedure(QStringLiteral("SELECTQZNOMBAN"), &SELECTQZNOMBAN);
    ui::registerProcedure(QStringLiteral("SELECCIONARPERSONAL"), &SELECCIONARPERSONAL);
    ui::registerProcedure(QStringLiteral("SELECCIONARPERSONALTODOS"), &SELECCIONARPERSONALTODOS);
    ui::registerProcedure(QStringLiteral("MUESTRAFOTO"), &MUESTRAFOTO);
}

} // namespace qz::zundaril
