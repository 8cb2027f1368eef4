// "Cuadrillas": the crews, kept from the menu; with GlobalRequest 4 also the crew lookup.
#include "data/Tables.h"
#include "personnel_records/RecordsUi.h"
#include "personnel_records/Windows.h"
#include "ui/Browse.h"

namespace qz::personnel_records {

namespace {

class CuadrillasBrowse : public MaintenanceList {
public:
    CuadrillasBrowse() : MaintenanceList(QStringLiteral("Cuadrillas_Brw"), QZNOMCUA::def(), &CUA)
    {
        setHeading(QStringLiteral("Cuadrillas"));
        ui::Browse *list = browse();
        list->addColumn({QStringLiteral("Numero"), QZNOMCUA::F_NROCUADRILLA, QStringLiteral("s10"), 10});
        list->addColumn({QStringLiteral("Nombre"), QZNOMCUA::F_NOMCUADRILLA, QStringLiteral("s60"), 60});
        list->addColumn({QStringLiteral("Obra"), QZNOMCUA::F_NROOBRA, QStringLiteral("s10"), 10});
        list->addColumn({QStringLiteral("Fase"), QZNOMCUA::F_NROFASE, QStringLiteral("s10"), 10});
        list->addTab({QStringLiteral("Por Cuadrilla"), QZNOMCUA::KEYCUA01, {}, QZNOMCUA::F_NROCUADRILLA});
        list->addTab({QStringLiteral("Por Obra"), QZNOMCUA::KEYCUA02, {}, QZNOMCUA::F_NROOBRA});
        list->addTab({QStringLiteral("Por Fase"), QZNOMCUA::KEYCUA03, {}, QZNOMCUA::F_NROFASE});
        addLocatorPrompt();
        addMaintenanceButtons(&Cuadrillas_Frm, [] {
            CUA.clear();
            CUA.CUADRILLAACT = 1;
        });
    }

protected:
    bool init() override
    {
        browse()->setCurrentTab(0);
        browse()->locateFromBuffer(); // the lookup opens at the employee's crew
        return true;
    }
};

} // namespace

void Cuadrillas_Brw()
{
    // A lookup closed without a choice leaves the caller's crew in the buffer.
    const QZNOMCUA before = CUA;
    const bool lookup = GlobalRequest == SelectRecord;
    ui::runListWindow<CuadrillasBrowse>();
    if (lookup && GlobalResponse != RequestCompleted)
        CUA = before;
}

} // namespace qz::personnel_records
