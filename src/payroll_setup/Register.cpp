#include "payroll_setup/Register.h"

#include "payroll_setup/Browses.h"
#include "payroll_setup/Calendario.h"
#include "payroll_setup/Cambia_Lotes_Niveles.h"
#include "payroll_setup/Consolidacion.h"
#include "payroll_setup/Factores.h"
#include "payroll_setup/Forms.h"
#include "payroll_setup/Housekeeping.h"
#include "payroll_setup/Incorporacion.h"
#include "payroll_setup/Limpieza.h"
#include "payroll_setup/Lookups.h"
#include "payroll_setup/ProyeccionSueldos.h"
#include "ui/Procedures.h"
#include "zundaril/Formulas.h"

namespace qz::payroll_setup {

void registerPayrollSetupProcedures()
{
    ui::registerProcedure(QStringLiteral("Cambia_Lotes_Niveles"), &Cambia_Lotes_Niveles);
    ui::registerProcedure(QStringLiteral("ProyeccionSueldos_Src"), &ProyeccionSueldos_Src);
    ui::registerProcedure(QStringLiteral("ElimSimula_Win"), &ElimSimula_Win);
    ui::registerProcedure(QStringLiteral("Limpiar_Acumulados"), &Limpiar_Acumulados);
    ui::registerProcedure(QStringLiteral("Limpiar_HojasTiempo"), &Limpiar_HojasTiempo);
    ui::registerProcedure(QStringLiteral("Calendario_Br"), &Calendario_Br);
    ui::registerProcedure(QStringLiteral("GenDiaFerPer"), &GenDiaFerPer);
    ui::registerProcedure(QStringLiteral("CalendarioPersonal"), &CalendarioPersonal);
    ui::registerProcedure(QStringLiteral("Factores_Brw"), &Factores_Brw);
    ui::registerProcedure(QStringLiteral("Update_factores"), &Update_factores);
    zundaril::registerFormulaProcedures();
    ui::registerProcedure(QStringLiteral("AcumConce_Br"), &AcumConce_Br);
    ui::registerProcedure(QStringLiteral("Ver_Conceptos"), &Ver_Conceptos);
    ui::registerProcedure(QStringLiteral("AcumTipo_Br"), &AcumTipo_Br);
    ui::registerProcedure(QStringLiteral("CONSULTARACUMTIPO_BR"), &CONSULTARACUMTIPO_BR);
    ui::registerProcedure(QStringLiteral("UpdateQzNomPtaCon"), &UpdateQzNomPtaCon);
    ui::registerProcedure(QStringLiteral("UpdateQzNomPta"), &UpdateQzNomPta);
    ui::registerProcedure(QStringLiteral("SeleccionarConce"), &SeleccionarConce);
    ui::registerProcedure(QStringLiteral("SelectQzNomTacxxx"), &SelectQzNomTacxxx);
    ui::registerProcedure(QStringLiteral("ElimNom_Brw"), &ElimNom_Brw);
    ui::registerProcedure(QStringLiteral("IncorporarConceptoAcum_brw"), &IncorporarConceptoAcum_brw);
    ui::registerProcedure(QStringLiteral("GeneraConsolidado_Frm"), &GeneraConsolidado_Frm);
    ui::registerProcedure(QStringLiteral("Pideparametros"), &Pideparametros);
}

} // namespace qz::payroll_setup
