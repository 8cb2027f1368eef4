#include "personnel/Register.h"

#include "personnel/UpdateQzNomPer.h"
#include "ui/Procedures.h"

namespace qz::personnel {

void registerPersonnelProcedures()
{
    ui::registerProcedure(QStringLiteral("UpdateQzNomPer"), &UpdateQzNomPer);
}

} // namespace qz::personnel
