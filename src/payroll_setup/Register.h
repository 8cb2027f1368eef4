#pragma once
// Payroll set-up: accumulators, calendars, factors, projections, cleaning, consolidation parameters.
namespace qz::payroll_setup {

// Registers this folder's window procedures by name (ui/Procedures.h).
void registerPayrollSetupProcedures();

} // namespace qz::payroll_setup
