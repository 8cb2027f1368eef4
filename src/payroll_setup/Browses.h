#pragma once
// The accumulator browses: one employee's rows of one concept (under the by-concept
// type "CON") or of one accumulator type, for a year (tab "Por año") or between two
// dates (tab "Todos"), signed by their operation, with totals, the converted net,
// stepping to the next or previous employee with rows, the forms, the photo and print.
namespace qz::payroll_setup {

// By concept, from the menu.
void AcumConce_Br();
// The same read-only, for the employee GLO.FICHAUNO of the employees browse.
void Ver_Conceptos();
// By accumulator type, from the menu.
void AcumTipo_Br();
// The same read-only, for the employee in the PER buffer.
void CONSULTARACUMTIPO_BR();

} // namespace qz::payroll_setup
