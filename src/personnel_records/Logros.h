#pragma once
// The rules of the salary and position changes: applying a pending change to the
// employee, reverting the employee when a change is deleted, and when the change
// form offers the salary of a new category.
#include "data/Tables.h"

#include <QString>

namespace qz::personnel_records {

// "&Procesar" on the change row with this id: the checks, the question and the
// messages; the employee and the change are written together. True when processed.
bool procesarLogro(qint64 rowId, qint32 hoy);

// "&Borrar" on the change row with this id: the question, then the employee (found by
// the change's employee number) takes the change's former values back and the row
// goes, together. True when the row was deleted.
bool reversarLogro(qint64 rowId);

// The employee's fields after processing `plo` (payroll type, units and position only
// from the change's date on; the pending salary set or cleared whatever the date).
void aplicarLogro(const QZNOMPLO &plo, QZNOMPER &per, qint32 hoy);
// The employee's fields after reverting `plo`.
void revertirLogro(const QZNOMPLO &plo, QZNOMPER &per);

// The salary of the new category is offered only outside the final pass, for a
// category with a salary group that differs from the former one.
bool ofreceSalario(const QString &grupo, const QString &catNueva, const QString &catAnterior, bool pasoFinal);

} // namespace qz::personnel_records
