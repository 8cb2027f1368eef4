#pragma once
// Transfer of an employee to another payroll type and deletion of an employee with
// everything related to it: the checks, confirmations, audit row and messages around
// the server procedures. Used by every list of employees that offers the two actions.
namespace qz::personnel {

// "Transferir": the employee whose row is in the PER buffer (the caller loaded the
// highlighted row). Shows its own refusals and messages.
void TransferirIntegrante();

// "&Borrar": the employee whose row is in the PER buffer. Shows its own messages.
void EliminarIntegrante();

} // namespace qz::personnel
