#include "personnel_records/Register.h"

#include "personnel_records/CamposAdicionales.h"
#include "personnel_records/Crews.h"
#include "personnel_records/Curriculo.h"
#include "personnel_records/Familiares.h"
#include "personnel_records/Notas.h"
#include "personnel_records/Situaciones.h"
#include "personnel_records/Vocabularios.h"
#include "personnel_records/Windows.h"
#include "ui/Procedures.h"

namespace qz::personnel_records {

void registerPersonnelRecordsProcedures()
{
    ui::registerProcedure(QStringLiteral("Situaciones_Brw"), &Situaciones_Brw);
    ui::registerProcedure(QStringLiteral("UpdateQzNomSit"), &UpdateQzNomSit);
    ui::registerProcedure(QStringLiteral("Personal_Cuadrilla_Brw"), &Personal_Cuadrilla_Brw);
    ui::registerProcedure(QStringLiteral("Ver_Familiares"), &Ver_Familiares);
    ui::registerProcedure(QStringLiteral("Ver_Suspensiones"), &Ver_Suspensiones);
    for (const Vocabulario &v : vocabularios()) {
        ui::registerProcedure(v.browse, [&v] { Vocabulario_Brw(v); });
        ui::registerProcedure(v.update, [&v] { Vocabulario_Upd(v); });
    }
    ui::registerProcedure(QStringLiteral("BrowseKXElegiblesestudios_PER"), &BrowseKXElegiblesestudios_PER);
    ui::registerProcedure(QStringLiteral("BrowseKXElegibleslenguages_PER"), &BrowseKXElegibleslenguages_PER);
    ui::registerProcedure(QStringLiteral("BrowseKXElegiblesexperiencia_PER"), &BrowseKXElegiblesexperiencia_PER);
    ui::registerProcedure(QStringLiteral("BrowseKXElegiblesotros_PER"), &BrowseKXElegiblesotros_PER);
    ui::registerProcedure(QStringLiteral("BrowseKXElegiblesinteres_PER"), &BrowseKXElegiblesinteres_PER);
    ui::registerProcedure(QStringLiteral("UpdateKXElegiblesest_PER"), &UpdateKXElegiblesest_PER);
    ui::registerProcedure(QStringLiteral("UpdateKXElegibleslen_PER"), &UpdateKXElegibleslen_PER);
    ui::registerProcedure(QStringLiteral("UpdateKXElegiblesexp_PER"), &UpdateKXElegiblesexp_PER);
    ui::registerProcedure(QStringLiteral("UpdateBrowseKXElegiblesotros_PER"), &UpdateBrowseKXElegiblesotros_PER);
    ui::registerProcedure(QStringLiteral("UpdateKXElegiblesint_PER"), &UpdateKXElegiblesint_PER);
    ui::registerProcedure(QStringLiteral("UpdateQzNomPca"), &UpdateQzNomPca);
    ui::registerProcedure(QStringLiteral("SelectQzNomDta"), &SelectQzNomDta);
    ui::registerProcedure(QStringLiteral("UpdateQzNomFam"), &UpdateQzNomFam);
    ui::registerProcedure(QStringLiteral("UpdateNotasPer_Frm"), &UpdateNotasPer_Frm);
    ui::registerProcedure(QStringLiteral("VerNotasPer"), &VerNotasPer);

    const std::pair<const char *, void (*)()> procedures[] = {
        {"Suspensiones_Brw", &Suspensiones_Brw},
        {"UpdateQzNomPpe", &UpdateQzNomPpe},
        {"Aumentos_Br", &Aumentos_Br},
        {"UpdateQzNomPlo", &UpdateQzNomPlo},
        {"SelectQzNomLog", &SelectQzNomLog},
        {"VerContratos", &VerContratos},
        {"EmpresasObras_Brw", &EmpresasObras_Brw},
        {"EmpresasObras_Frm", &EmpresasObras_Frm},
        {"ObrasFases_Brw", &ObrasFases_Brw},
        {"ObrasFases_Frm", &ObrasFases_Frm},
        {"BrowseQzNomObrFByOBRF:KeyOBRF01", &BrowseQzNomObrFByOBRF_KeyOBRF01},
        {"UpdateQzNomObrF", &UpdateQzNomObrF},
        {"SelectQzNomObr", &SelectQzNomObr},
        {"SelectQzNomObrF", &SelectQzNomObrF},
        {"Cuadrillas_Brw", &Cuadrillas_Brw},
        {"Cuadrillas_Frm", &Cuadrillas_Frm},
    };
    for (const auto &[name, fn] : procedures)
        ui::registerProcedure(QString::fromLatin1(name), fn);
}

} // namespace qz::personnel_records
