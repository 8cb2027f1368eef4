#pragma once
// Situations (employee states): the list Situaciones_Brw and its form UpdateQzNomSit,
// with the rules that protect the built-in names and the employees in a situation.
#include <QString>
#include <QStringList>

namespace qz::personnel_records {

// "Activo", "Inactivo", "Jubilado", "Nuevo", "Suspendido", "Transferido", "Vacaciones".
const QStringList &situacionesDelSistema();
// Exact comparison (upper and lower case distinct), trailing blanks ignored.
bool esSituacionDelSistema(const QString &name);

// Renames the situation in the SIT buffer (already read: it is the table's current
// row) from `previous` to `nuevo`: every employee of the active payroll type in
// `previous` and the situation row, in one transaction. An empty new name is refused
// with a message; a failure (a name another situation has) is shown and undoes it all.
// True when everything was written.
bool renombrarSituacion(const QString &previous, const QString &nuevo);

// Deletes the situation in the SIT buffer unless an employee of the active payroll
// type is in it (the first such employee, by number, is named in a message). True
// when the row was deleted.
bool borrarSituacion();

void Situaciones_Brw();
void UpdateQzNomSit();

} // namespace qz::personnel_records
