#include "server/Consolidation.h"

#include "data/Database.h"
#include "data/Tables.h"
#include "server/Sql.h"

#include <QSqlQuery>

namespace qz::server {

using qz::data::Database;

bool consolidationTypes(bool everyWhenNoneMarked, QList<int> *codes, QString *error)
{
    using sql::col;
    const auto read = [&](bool markedOnly) {
        QSqlQuery q;
        if (!Database::exec(q,
                            QStringLiteral("SELECT %1 FROM %2 WHERE %1 <> ? AND %3 = 0%4 ORDER BY %1")
                                .arg(col("CODTIP"), Database::sqlName(QZNOMTIP::def()), col("BDGENERADA"),
                                     markedOnly ? QStringLiteral(" AND %1 = 1").arg(col("MARKAR")) : QString()),
                            {kConsolidatedType}, error))
            return false;
        while (q.next())
            *codes << q.value(0).toInt();
        return true;
    };
    codes->clear();
    return read(true) && (!everyWhenNoneMarked || !codes->isEmpty() || read(false));
}

bool forEachType(const QList<int> &codes, const std::function<bool()> &first,
                 const std::function<bool(int code)> &perType, QString *error)
{
    if (Database::sistema() == 0) {
        *error = QStringLiteral("La consolidación necesita una base de datos por tipo de nómina / planilla.");
        return false;
    }
    const QString consolidated = Database::typeDatabaseName(kConsolidatedType);
    if (!Database::checkTypeDatabase(consolidated, error))
        return false;
    QString inner;
    const bool ok = Database::withTypeDatabase(consolidated, [&] {
        if (!first())
            return false;
        for (int code : codes) {
            const QString name = Database::typeDatabaseName(code);
            QString outer;
            if (!Database::typeDatabaseExists(name, &outer)) {
                if (outer.isEmpty())
                    continue; // a type without its database has nothing to consolidate
                inner = outer;
                return false;
            }
            if (!Database::withTypeDatabase(name, [&] { return perType(code); }, &outer)) {
                if (inner.isEmpty())
                    inner = outer;
                return false;
            }
        }
        return true;
    }, error);
    if (!ok && !inner.isEmpty())
        *error = inner;
    return ok;
}

bool forEachMarkedType(const std::function<bool()> &first, const std::function<bool(int code)> &perType,
                       QString *error)
{
    QList<int> codes;
    return consolidationTypes(false, &codes, error) && forEachType(codes, first, perType, error);
}

} // namespace qz::server
