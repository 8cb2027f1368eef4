#pragma once
// The reading and writing of the one-table update forms (a row added, changed or
// deleted by GlobalRequest, the row to change or delete in the table's buffer).
#include "data/Table.h"

#include <QString>

namespace qz::zundaril {

// Opening: add, change and delete only; for change and delete the buffer's row, found
// by `key`, becomes the current one. False after "Error: Leyendo <what> " and the
// driver's text when it is gone, or for any other request.
bool openRowByRequest(data::Table &t, int request, int key, const QString &what);
// Saving: delete, add or put by request; false after "Error: Borrando <what> ",
// "Error: Agregando <what> " or "Error: Modificando <what> " and the driver's text.
bool saveRowByRequest(data::Table &t, int request, const QString &what);

} // namespace qz::zundaril
