#pragma once
// The row a curriculum list hands to its form (the form's table object makes it current
// by its id: two rows may share a key). 0 for a new row.
#include <QtGlobal>

namespace qz::personnel_records {
extern thread_local qint64 filaCurriculoId;
}
