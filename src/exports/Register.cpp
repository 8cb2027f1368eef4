#include "exports/Register.h"

#include "ui/Procedures.h"

namespace qz::exports {

void registerExportProcedures()
{
}

} // namespace qz::exports
