#include "personnel/Register.h"

#include "personnel/CodeLookups.h"
#include "personnel/Personal_Brw.h"
#include "personnel/UpdateQzNomPer.h"
#include "ui/Procedures.h"

namespace qz::personnel {

void registerPersonnelProcedures()
{
    registerCodeLookups();
    ui::registerProcedure(QStringLiteral("Personal_Brw"), &Personal_Brw);
    ui::registerProcedure(QStringLiteral("UpdateQzNomPer"), &UpdateQzNomPer);
}

} // namespace qz::personnel
