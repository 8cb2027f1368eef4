#include "personnel_records/Register.h"

#include "personnel_records/CamposAdicionales.h"
#include "personnel_records/Familiares.h"
#include "personnel_records/Notas.h"
#include "personnel_records/Situaciones.h"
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
}

} // namespace qz::personnel_records
