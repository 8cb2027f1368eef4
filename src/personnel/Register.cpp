#include "personnel/Register.h"

#include "personnel/CodeLookups.h"
#include "personnel/Personal_Brw.h"
#include "personnel/UpdateQzNomPer.h"
#include "personnel/VerPersonal_Brw.h"
#include "ui/Procedures.h"

namespace qz::personnel {

void registerPersonnelProcedures()
{
    registerCodeLookups();
    ui::registerProcedure(QStringLiteral("Personal_Brw"), &Personal_Brw);
    ui::registerProcedure(QStringLiteral("UpdateQzNomPer"), &UpdateQzNomPer);
    ui::registerProcedure(QStringLiteral("VerPersonal_Brw"), &VerPersonal_Brw);
}

} // namespace qz::personnel
