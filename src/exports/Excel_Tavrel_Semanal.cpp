// Billing sheet of one payroll run for the client Tavrel (weekly payroll).
#include "exports/Exports.h"
#include "exports/TavrelBilling.h"

namespace qz::exports {

void Excel_Tavrel_Semanal() { runExportWindow<BillingWindow>(QStringLiteral("Excel_Tavrel_Semanal"),
                                                         QStringLiteral("Facturación Tavrel (Semanal)"), semanalDesign()); }

} // namespace qz::exports
