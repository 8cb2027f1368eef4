#pragma once
// The audit trail: Auditoria_Brw lists the audit rows of every payroll type in three
// orders with the employee's name; its "Eliminar" opens Auditoria_Borrar_Win, which
// deletes the rows of a date range, of all users or of one.
#include <QString>
#include <QtGlobal>
#include <functional>

namespace qz::security {

// Deletes the audit rows dated from `from` to `to`, both included: every user's when
// `user` is empty, else that user's only (a code longer than the field deletes
// nothing). All or nothing. False with the driver's text on failure; `deleted` gets
// the number of rows deleted. `progress` gets "Procesando registro " and the row's
// control number before each row goes (by control number for every user, by date for
// one user).
bool deleteAuditRows(int from, int to, const QString &user, QString *error, qint64 *deleted = nullptr,
                     const std::function<void(const QString &)> &progress = {});

void Auditoria_Brw();
void Auditoria_Borrar_Win();

void registerAuditProcedures();

} // namespace qz::security
