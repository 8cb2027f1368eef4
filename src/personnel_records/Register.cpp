#include "personnel_records/Register.h"

#include "ui/Procedures.h"

namespace qz::personnel_records {

void registerPersonnelRecordsProcedures()
{
}

} // namespace qz::personnel_records
