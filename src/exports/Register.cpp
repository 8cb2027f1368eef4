#include "exports/Register.h"

#include "exports/Exports.h"
#include "ui/Procedures.h"

namespace qz::exports {

void registerExportProcedures()
{
    ui::registerProcedure(QStringLiteral("ExcelSelecNom"), &ExcelSelecNom);
    ui::registerProcedure(QStringLiteral("ExcelSelecCon"), &ExcelSelecCon);
    ui::registerProcedure(QStringLiteral("ExcelNomina1_Win"), &ExcelNomina1_Win);
    ui::registerProcedure(QStringLiteral("ExcelNomina8C_Win"), &ExcelNomina8C_Win);
    ui::registerProcedure(QStringLiteral("ExcelNomina2_Win"), &ExcelNomina2_Win);
    ui::registerProcedure(QStringLiteral("ExcelNomina5_Win"), &ExcelNomina5_Win);
    ui::registerProcedure(QStringLiteral("ExcelNomina3_Win"), &ExcelNomina3_Win);
    ui::registerProcedure(QStringLiteral("ExcelNomina4_Win"), &ExcelNomina4_Win);
    ui::registerProcedure(QStringLiteral("Excel_Tavrel_Quincenal"), &Excel_Tavrel_Quincenal);
    ui::registerProcedure(QStringLiteral("Excel_Tavrel_Semanal"), &Excel_Tavrel_Semanal);
    ui::registerProcedure(QStringLiteral("Excel_Tavrel_Activo"), &Excel_Tavrel_Activo);
}

} // namespace qz::exports
