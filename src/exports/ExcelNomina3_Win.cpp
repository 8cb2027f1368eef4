// Meal-voucher list ending with the employee's level-3 unit.
#include "exports/Exports.h"
#include "exports/MealVoucher.h"

namespace qz::exports {

void ExcelNomina3_Win()
{
    runExportWindow<MealVoucherWindow>(QStringLiteral("ExcelNomina3_Win"), MealVoucherWindow::By::Unit);
}

} // namespace qz::exports
