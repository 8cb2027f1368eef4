// sp_qznomeliminaficha '<ficha>', <payroll type>
//
// On the server: deletes the employee and everything related to it in the payroll
// type's database: its row and the rows of every table of that database that carry
// its employee number (side records, accumulators, payroll-run lines, time sheets,
// loans, calendars...). Company-wide tables (the audit trail, the curriculum of the
// person by identity number) are not the type's and stay. An employee the type does
// not have is an error. One transaction.
#include "server/EmployeeRows.h"
#include "server/Procedures.h"

#include "data/Database.h"
#include "data/Tables.h"

namespace qz::server {

using qz::data::Database;

CallResult sp_qznomeliminaficha(const QVariantList &args)
{
    EmployeeArgs a;
    CallResult result;
    if (!employeeArgs(args, 1, QStringLiteral("sp_qznomeliminaficha"), &a, &result))
        return result;
    const QString &db = a.dbs.at(0);
    return inTypeTransaction(db, [&](QString *error) {
        QString estado;
        if (!employeeState(db, a.ficha, &estado, error)) {
            if (error->isEmpty())
                *error = missingEmployeeText(a);
            return false;
        }
        for (const data::TableDef *t : data::allTables()) {
            if (t->scope != data::Scope::PerType || t->fieldIndex(QStringLiteral("FICHA")) < 0)
                continue;
            if (!Database::exec(QStringLiteral("DELETE FROM %1 WHERE \"FICHA\" = ?").arg(typeTable(db, *t)), {a.ficha}, error))
                return false;
        }
        return true;
    });
}

} // namespace qz::server
