#include "personnel_records/Register.h"

#include "personnel_records/Situaciones.h"
#include "ui/Procedures.h"

namespace qz::personnel_records {

void registerPersonnelRecordsProcedures()
{
    ui::registerProcedure(QStringLiteral("Situaciones_Brw"), &Situaciones_Brw);
    ui::registerProcedure(QStringLiteral("UpdateQzNomSit"), &UpdateQzNomSit);
}

} // namespace qz::personnel_records
