#pragma once
// What the employee procedures (transfer, rename, deletion) share: their arguments
// and the SQL names of one payroll type's tables.
#include "data/Dictionary.h"
#include "server/PassThrough.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace qz::server {

struct EmployeeArgs {
    QVariant ficha;       // the employee number as stored (cut to its 10 characters)
    QList<int> codes;     // the payroll type codes that follow it
    QList<QString> dbs;   // their databases ("QZNOMMSSQL" + six digits)
};

// Checks "employee number, then `codeCount` payroll type codes": a non-blank number,
// codes 1..999999 whose databases exist. The per-type databases are required: with
// one database for every type (mode 0) there is no other type to work on.
// On a refusal returns false with the failure naming `procedure`.
bool employeeArgs(const QVariantList &args, int codeCount, const QString &procedure, EmployeeArgs *out,
                  CallResult *failure);

// "QZNOMMSSQL000002"."QZNOMPER": a per-type table of the given type's database.
QString typeTable(const QString &db, const data::TableDef &t);
// Every stored column of the table but the fields named in `except`, quoted, in record
// order (date companions after their date).
QStringList storedColumns(const data::TableDef &t, const QStringList &except = {});

// The employee's situation in the type's database; false when it has no row there.
// `lockRow` holds the row to the end of the transaction (PostgreSQL; SQLite's write
// lock is the whole file's already), so a colleague's step on the same employee waits
// and then reads what this one left.
bool employeeState(const QString &db, const QVariant &ficha, QString *estado, QString *error, bool lockRow = false);

// The refusal for an employee number the `index`-th type of the call does not have.
QString missingEmployeeText(const EmployeeArgs &a, int index = 0);

// Runs `work` in one transaction over the type's database `db`: committed when it
// succeeds, rolled back when it answers false with its error. A transaction that
// cannot start, the error of `work` or a failed commit is the call's failure.
CallResult inTypeTransaction(const QString &db, const std::function<bool(QString *error)> &work);

// The tables that hold an employee's own records (the employee row first), as the
// transfer copies them: history bound to the type's payroll runs stays behind.
const std::vector<const data::TableDef *> &employeeRecordTables();

} // namespace qz::server
