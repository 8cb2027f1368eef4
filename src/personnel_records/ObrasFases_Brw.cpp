// "Obras y Fases disponibles": the works, and below them the phases of the highlighted one.
#include "data/Tables.h"
#include "personnel_records/RecordsUi.h"
#include "personnel_records/Windows.h"
#include "ui/Browse.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::personnel_records {

namespace {

class ObrasBrowse : public MaintenanceList {
public:
    ObrasBrowse() : MaintenanceList(QStringLiteral("ObrasFases_Brw"), QZNOMOBR::def(), &OBR), fasesTable_(OBRF)
    {
        setHeading(QStringLiteral("Obras y Fases disponibles"));
        ui::Browse *list = browse();
        list->addColumn({QStringLiteral("Numero"), QZNOMOBR::F_NROOBRA, QStringLiteral("s10"), 10});
        list->addColumn({QStringLiteral("Nombre"), QZNOMOBR::F_NOMOBRA, QStringLiteral("s180"), 60});
        list->addColumn({QStringLiteral("Contrato"), QZNOMOBR::F_NROCONTRATO, QStringLiteral("s20"), 20});
        list->addColumn({QStringLiteral("Empresa"), QZNOMOBR::F_NOMEMPRESA, QStringLiteral("s40"), 40});
        list->addTab({QStringLiteral("Por Nro Obra"), QZNOMOBR::KEYOBR01, {}, QZNOMOBR::F_NROOBRA});
        list->addTab({QStringLiteral("Por Empresa"), QZNOMOBR::KEYOBR02, {}, QZNOMOBR::F_NOMEMPRESA});
        addLocatorPrompt();

        fases_ = new ui::Browse(fasesTable_, this);
        fases_->setObjectName(QStringLiteral("fases"));
        fases_->addColumn({QStringLiteral("Fase"), QZNOMOBRF::F_NROFASE, QStringLiteral("s10"), 10});
        fases_->addColumn({QStringLiteral("Nombre"), QZNOMOBRF::F_NOMFASE, QStringLiteral("s60"), 60});
        fases_->addTab({QString(), QZNOMOBRF::KEYOBRF01, [this](QVariantList &binds) {
                            binds << obra_;
                            return fasesTable_.col(QZNOMOBRF::F_NROOBRA) + QStringLiteral(" = ?");
                        }});
        fases_->tabBar()->hide();
        fases_->locator()->hide();
        static_cast<QVBoxLayout *>(layout())->insertWidget(layout()->indexOf(list) + 1, fases_);

        addMaintenanceButtons(&ObrasFases_Frm);
        auto *mantenimiento = addButton(QStringLiteral("Mantenimiento Fases de obra"));
        connect(mantenimiento, &QPushButton::clicked, this, [this] { mantenerFases(); });
        connect(list, &ui::Browse::currentRowChanged, this, [this] { followWork(); });
    }

protected:
    bool init() override
    {
        MaintenanceList::init();
        followWork();
        return true;
    }

    void afterUpdate() override { followWork(); }

private:
    // The phases follow the highlighted work.
    void followWork()
    {
        const QZNOMOBR saved = OBR;
        obra_ = browse()->loadSelected() ? OBR.NROOBRA : QString();
        OBR = saved;
        fases_->showFor(obra_);
    }

    void mantenerFases()
    {
        if (!browse()->loadSelected()) {
            focusList();
            return;
        }
        BrowseQzNomObrFByOBRF_KeyOBRF01();
        browse()->refresh();
        followWork();
        focusList();
    }

    data::Table fasesTable_;
    ui::Browse *fases_ = nullptr;
    QString obra_;
};

} // namespace

void ObrasFases_Brw() { ui::runListWindow<ObrasBrowse>(); }

} // namespace qz::personnel_records
