#pragma once
// The window procedures of the spreadsheet exports, each registered by its name.
namespace qz::exports {

// Lookups of the export windows: a payroll run (HMV buffer) and a pay concept (CON
// buffer); GlobalResponse 1 when a row was chosen.
void ExcelSelecNom();
void ExcelSelecCon();

// Personnel inventory of a run: one concept with the other earnings, or ten concepts.
void ExcelNomina1_Win();
void ExcelNomina8C_Win();
// Earnings concepts by payroll type: by quarter, or between two dates.
void ExcelNomina2_Win();
void ExcelNomina5_Win();
// Meal-voucher lists by level-3 unit or by position.
void ExcelNomina3_Win();
void ExcelNomina4_Win();
// Client billing sheets of a run.
void Excel_Tavrel_Quincenal();
void Excel_Tavrel_Semanal();
// Active staff by client and zone.
void Excel_Tavrel_Activo();

} // namespace qz::exports
