#pragma once
// The employees of one crew, and the read-only views of an employee's family members
// and suspensions.
namespace qz::personnel_records {

// The employees of the crew in the CUA buffer on the seven state tabs, with the
// employees browse's search, count and colours; add and change through the employee
// form (a new one takes the crew's number), transfer and delete on the highlighted
// employee, the crew chosen again through the crews lookup.
void Personal_Cuadrilla_Brw();

// The family members / suspensions and permissions of the employee in the PER buffer.
void Ver_Familiares();
void Ver_Suspensiones();

} // namespace qz::personnel_records
