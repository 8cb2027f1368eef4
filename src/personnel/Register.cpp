#include "personnel/Register.h"

#include "personnel/VerPersonal_Brw.h"
#include "ui/Procedures.h"

namespace qz::personnel {

void registerPersonnelProcedures()
{
    ui::registerProcedure(QStringLiteral("VerPersonal_Brw"), &VerPersonal_Brw);
}

} // namespace qz::personnel
