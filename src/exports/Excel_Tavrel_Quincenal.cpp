// Billing sheet of one payroll run for the client Tavrel (fortnightly payroll).
#include "exports/Exports.h"
#include "exports/TavrelBilling.h"

namespace qz::exports {

void Excel_Tavrel_Quincenal() { runExportWindow<BillingWindow>(QStringLiteral("Excel_Tavrel_Quincenal"),
                                                           QStringLiteral("Facturación Tavrel (Quincenal)"), quincenalDesign()); }

} // namespace qz::exports
