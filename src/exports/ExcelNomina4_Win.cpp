// Meal-voucher list ending with the employee's position.
#include "exports/Exports.h"
#include "exports/MealVoucher.h"

namespace qz::exports {

void ExcelNomina4_Win()
{
    runExportWindow<MealVoucherWindow>(QStringLiteral("ExcelNomina4_Win"), MealVoucherWindow::By::Position);
}

} // namespace qz::exports
