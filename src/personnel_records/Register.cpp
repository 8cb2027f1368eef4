#include "personnel_records/Register.h"

#include "personnel_records/CamposAdicionales.h"
#include "personnel_records/Familiares.h"
#include "personnel_records/Notas.h"
#include "personnel_records/Situaciones.h"
#include "personnel_records/Windows.h"
#include "ui/Procedures.h"

namespace qz::personnel_records {

void registerPersonnelRecordsProcedures()
{
    ui::registerProcedure(QStringLiteral("Situaciones_Brw"), &Situaciones_Brw);
    ui::registerProcedure(QStringLiteral("UpdateQzNomSit"), &UpdateQzNomSit);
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
