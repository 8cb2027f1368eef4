#include "payroll_setup/Register.h"

#include "payroll_setup/Browses.h"
#include "payroll_setup/Forms.h"
#include "payroll_setup/Housekeeping.h"
#include "payroll_setup/Lookups.h"
#include "ui/Procedures.h"

namespace qz::payroll_setup {

void registerPayrollSetupProcedures()
{
    ui::registerProcedure(QStringLiteral("AcumConce_Br"), &AcumConce_Br);
    ui::registerProcedure(QStringLiteral("Ver_Conceptos"), &Ver_Conceptos);
    ui::registerProcedure(QStringLiteral("AcumTipo_Br"), &AcumTipo_Br);
    ui::registerProcedure(QStringLiteral("CONSULTARACUMTIPO_BR"), &CONSULTARACUMTIPO_BR);
    ui::registerProcedure(QStringLiteral("UpdateQzNomPtaCon"), &UpdateQzNomPtaCon);
    ui::registerProcedure(QStringLiteral("UpdateQzNomPta"), &UpdateQzNomPta);
    ui::registerProcedure(QStringLiteral("SeleccionarConce"), &SeleccionarConce);
    ui::registerProcedure(QStringLiteral("SelectQzNomTacxxx"), &SelectQzNomTacxxx);
    ui::registerProcedure(QStringLiteral("ElimNom_Brw"), &ElimNom_Brw);
}

} // namespace qz::payroll_setup
