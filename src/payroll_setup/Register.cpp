#include "payroll_setup/Register.h"

#include "ui/Procedures.h"

namespace qz::payroll_setup {

void registerPayrollSetupProcedures()
{
}

} // namespace qz::payroll_setup
