#pragma once
// The employees of one crew, and the read-only views of an employee's family members
// and suspensions.
#include <QString>

namespace qz::data {
class Table;
}
namespace qz::ui {
class Browse;
}

namespace qz::personnel_records {

// The list of the crew browse over `per`: its five columns and the seven state tabs,
// each on the employees whose crew number is `*crew` (read at each reading), in
// employee-number order.
void setUpCuadrillaList(ui::Browse &list, const data::Table &per, const QString *crew);

// The employees of the crew in the CUA buffer on the seven state tabs, with the
// employees browse's search, count and colours; add and change through the employee
// form (a new one takes the crew's number), transfer and delete on the highlighted
// employee, the crew chosen again through the crews lookup.
void Personal_Cuadrilla_Brw();

// The family members / suspensions and permissions of the employee in the PER buffer.
void Ver_Familiares();
void Ver_Suspensiones();

} // namespace qz::personnel_records
