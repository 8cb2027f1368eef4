#pragma once
// Transfer of an employee to another payroll type and deletion of an employee with
// everything related to it: the checks, confirmations, audit row and messages around
// the server procedures. Used by every list of employees that offers the two actions.
#include <QString>

namespace qz::personnel {

// "Transferir": the employee whose row is in the PER buffer (the caller loaded the
// highlighted row). Shows its own refusals and messages. The two server steps
// (export into the target type, then marking the origin row "Transferido") commit
// together: when the second fails neither stays.
void TransferirIntegrante();

// "&Borrar": the employee whose row is in the PER buffer. Shows its own messages. The
// server's deletion and its audit row (when the user's permissions ask for one) commit
// together: a failure of either, or a colleague's lock still held after the short
// step's wait, leaves the employee and writes no audit row.
void EliminarIntegrante();

// Does the employee have a line in a payroll run of the active type that is still
// open (HMV.STATUS "A")? A read error answers no, as the run check always has.
bool integranteEnNominaAbierta(const QString &ficha);

// The logged-in user's permission string (empty when the row cannot be read).
QString permisosUsuario();

} // namespace qz::personnel
