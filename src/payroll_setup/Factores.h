#pragma once
// Factors per level-1 unit and range of amounts: the browse, which also copies a row,
// and the form.
#include <QtGlobal>

namespace qz::payroll_setup {

// Copies the row with this id: same unit, limits and factor, row number = rows in the
// table plus 10. A failed insert is shown with its bare error text. False on failure.
bool copiarFactor(qint64 rowId);

void Factores_Brw();
// Acts by GlobalRequest (1 add, 2 change, 3 delete, 6 view) on the row in the FACT
// buffer (for a change or a deletion, the row the browse highlighted).
void Update_factores();

} // namespace qz::payroll_setup
