// "Empresas disponibles": the client companies of the works; also the company lookup
// of the work form (GlobalRequest 4).
#include "data/Tables.h"
#include "personnel_records/RecordsUi.h"
#include "personnel_records/Windows.h"
#include "ui/Browse.h"

namespace qz::personnel_records {

namespace {

class EmpresasBrowse : public MaintenanceList {
public:
    EmpresasBrowse() : MaintenanceList(QStringLiteral("EmpresasObras_Brw"), QZNOMCIA::def(), &CIA)
    {
        setHeading(QStringLiteral("Empresas disponibles"));
        browse()->addColumn({QStringLiteral("Nombre Empresa"), QZNOMCIA::F_NOMEMPRESA, QStringLiteral("s40"), 40});
        browse()->addTab({QStringLiteral("Por Empresa"), QZNOMCIA::KEYCIA01, {}, QZNOMCIA::F_NOMEMPRESA});
        addLocatorPrompt();
        addMaintenanceButtons(&EmpresasObras_Frm);
    }

protected:
    bool init() override
    {
        browse()->setCurrentTab(0);
        browse()->locateFromBuffer(); // a lookup opens at the name the caller holds
        return true;
    }
};

} // namespace

void EmpresasObras_Brw() { ui::runListWindow<EmpresasBrowse>(); }

} // namespace qz::personnel_records
