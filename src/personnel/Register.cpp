#include "personnel/Register.h"

#include "ui/Procedures.h"

namespace qz::personnel {

void registerPersonnelProcedures()
{
}

} // namespace qz::personnel
