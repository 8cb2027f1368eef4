// sp_qznomtransferirficha '<ficha>', <origin type>, <target type>
//
// On the server: exports one employee into the target payroll type's database. The
// employee's row (with TIPNOM set to the target type) and the rows of its own records
// (additional fields, family, notes, suspensions, salary and position changes,
// accumulators, personal calendar, vacation history, loans and their instalments,
// amounts by concept) are copied from the origin type's database; the history bound
// to the origin's payroll runs stays there. Notes get new numbers after the target's
// highest. Nothing of the origin changes (sp_qznomcambiaficha marks it afterwards).
//
// Refused: the same type twice, an employee the origin does not have or has as
// "Transferido", and a number the target already uses for an employee of its own.
// A target row in state "Transferido" is the employee's former stay there: its rows
// are replaced by the ones coming back. All in one transaction, which holds the
// origin's row: a second transfer of the employee waits and is then refused.
#include "server/EmployeeRows.h"
#include "server/Procedures.h"

#include "data/Database.h"
#include "data/Tables.h"
#include "data/Transaction.h"

namespace qz::server {

namespace {

using qz::data::Database;

const QString kTransferido = QStringLiteral("Transferido");

bool copyRows(const data::TableDef &t, const QString &from, const QString &to, const EmployeeArgs &a, QString *error)
{
    const QStringList columns = storedColumns(t);
    QStringList select = columns;
    QVariantList binds;
    if (&t == &QZNOMPER::def()) {
        select[columns.indexOf(QStringLiteral("\"TIPNOM\""))] = QStringLiteral("CAST(? AS INTEGER)");
        binds << a.codes.at(1);
    } else if (&t == &QZNOMNOT::def()) {
        select[columns.indexOf(QStringLiteral("\"NRONOTA\""))] =
            QStringLiteral("(SELECT COALESCE(MAX(\"NRONOTA\"), 0) FROM %1) + ROW_NUMBER() OVER (ORDER BY \"NRONOTA\")")
                .arg(typeTable(to, t));
    }
    binds << a.ficha;
    return Database::exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE \"FICHA\" = ?")
                              .arg(typeTable(to, t), columns.join(QStringLiteral(", ")),
                                   select.join(QStringLiteral(", ")), typeTable(from, t)),
                          binds, error);
}

CallResult exportEmployee(const EmployeeArgs &a)
{
    const QString &from = a.dbs.at(0);
    const QString &to = a.dbs.at(1);
    data::Transaction tr(data::Transaction::Kind::ShortStep);
    if (!tr.started())
        return CallResult::failure(tr.errorText());
    QString error, estado;
    // Two clerks transferring one employee at once: the second waits here for the
    // first (export and marking) and then finds it transferred.
    if (!employeeState(from, a.ficha, &estado, &error, true))
        return CallResult::failure(error.isEmpty() ? missingEmployeeText(a) : error);
    if (estado == kTransferido)
        return CallResult::failure(QStringLiteral("El integrante se encuentra transferido."));
    if (employeeState(to, a.ficha, &estado, &error)) {
        if (estado != kTransferido)
            return CallResult::failure(QStringLiteral("La ficha %1 ya existe en la nómina / planilla %2.")
                                           .arg(a.ficha.toString())
                                           .arg(a.codes.at(1)));
        for (const data::TableDef *t : employeeRecordTables())
            if (!Database::exec(QStringLiteral("DELETE FROM %1 WHERE \"FICHA\" = ?").arg(typeTable(to, *t)), {a.ficha}, &error))
                return CallResult::failure(error);
    } else if (!error.isEmpty()) {
        return CallResult::failure(error);
    }
    for (const data::TableDef *t : employeeRecordTables())
        if (!copyRows(*t, from, to, a, &error))
            return CallResult::failure(error);
    if (!tr.commit())
        return CallResult::failure(tr.errorText());
    return CallResult::success();
}

} // namespace

CallResult sp_qznomtransferirficha(const QVariantList &args)
{
    EmployeeArgs a;
    CallResult refused;
    if (!employeeArgs(args, 2, QStringLiteral("sp_qznomtransferirficha"), &a, &refused))
        return refused;
    if (a.codes.at(0) == a.codes.at(1))
        return CallResult::failure(QStringLiteral("No se pueden hacer transferencias en la misma nómina / planilla."));
    CallResult result;
    QString outer;
    // Both databases are reached at once (attached before the transaction on SQLite).
    const bool ran = Database::withTypeDatabase(a.dbs.at(0), [&] {
        return Database::withTypeDatabase(a.dbs.at(1), [&] {
            result = exportEmployee(a);
            return true;
        }, &outer);
    }, &outer);
    if (!ran)
        return CallResult::failure(outer);
    return result;
}

} // namespace qz::server
