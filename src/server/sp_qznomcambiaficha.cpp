// sp_qznomcambiaficha '<ficha>', <origin type>
//
// On the server: marks the employee that sp_qznomtransferirficha exported as moved
// away: its row in the origin payroll type's database gets the situation
// "Transferido". Its records stay in the origin type as history. An employee the
// origin does not have is an error. One transaction.
#include "server/EmployeeRows.h"
#include "server/Procedures.h"

#include "data/Database.h"
#include "data/Tables.h"

#include <QSqlQuery>

namespace qz::server {

using qz::data::Database;

CallResult sp_qznomcambiaficha(const QVariantList &args)
{
    EmployeeArgs a;
    CallResult result;
    if (!employeeArgs(args, 1, QStringLiteral("sp_qznomcambiaficha"), &a, &result))
        return result;
    const QString &db = a.dbs.at(0);
    return inTypeTransaction(db, [&](QString *error) {
        QSqlQuery q;
        if (!Database::exec(q, QStringLiteral("UPDATE %1 SET \"ESTADO\" = ? WHERE \"FICHA\" = ?").arg(typeTable(db, QZNOMPER::def())),
                            {QStringLiteral("Transferido"), a.ficha}, error))
            return false;
        if (q.numRowsAffected() <= 0) {
            *error = missingEmployeeText(a);
            return false;
        }
        return true;
    });
}

} // namespace qz::server
