#pragma once
// Spreadsheet exports and their workbook layer.
namespace qz::exports {

// Registers this folder's window procedures by name (ui/Procedures.h).
void registerExportProcedures();

} // namespace qz::exports
