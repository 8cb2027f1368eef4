#pragma once
// Lookup windows of the shared library that the program calls by name.
//  - SELECTQZNOMTIP: the payroll types; GlobalResponse 1 leaves the chosen type in
//    the TIP buffer, 2 means nothing was chosen.
//  - NACIONALIDADES_BRW: the nationalities; in select mode (GlobalRequest 4)
//    "&Seleccionar" leaves the chosen row in the NAC buffer with GlobalResponse 1.
//    Nationalities are added, changed and deleted through UpdateNacionalidades.
namespace qz::zundaril {

void SELECTQZNOMTIP();
void NACIONALIDADES_BRW();
// The one-field form of NACIONALIDADES_BRW (GlobalRequest 1, 2 or 3; the row to
// change or delete in the NAC buffer). GlobalResponse 1 when the row was written.
void UpdateNacionalidades();

// Registers SELECTQZNOMTIP and NACIONALIDADES_BRW with qz::ui::registerProcedure.
void registerLookupProcedures();

} // namespace qz::zundaril
