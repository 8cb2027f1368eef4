// sp_qznombuscaficha '<ficha>', '<codtip six digits>'
//
// On the server: counts the employees that carry the given employee number in every
// payroll type's database and answers one row whose first column is that count. A
// new employee number must be free in all of them, not only in the active type
// (the second argument, the active type, is checked but not needed for the count).
// With one database (mode 0) every type's employees share QZNOMPER; otherwise each
// type's own QZNOMPER is counted (the consolidated type 999999 and types whose
// database is not created yet have none). The number is a bound value.
#include "server/Procedures.h"

#include "data/Database.h"
#include "data/Tables.h"

#include <QSqlQuery>

namespace qz::server {

namespace {

using qz::data::Database;

// Rows of the QZNOMPER the calling thread sees now with this number.
bool countFicha(const QString &ficha, qint64 *count, QString *error)
{
    const QString per = Database::sqlName(QZNOMPER::def());
    if (per.isEmpty()) {
        *error = QStringLiteral("No se pudo abrir la base de datos del tipo de nómina / planilla.");
        return false;
    }
    QSqlQuery q;
    if (!Database::exec(q, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(per, Database::quote(QStringLiteral("FICHA"))),
                        {ficha}, error))
        return false;
    if (!q.next()) {
        *error = QStringLiteral("El conteo no devolvió resultado.");
        return false;
    }
    *count += q.value(0).toLongLong();
    q.finish();
    return true;
}

// The payroll types that have a database of their own.
bool typesWithDatabase(QList<int> *codes, QString *error)
{
    QSqlQuery q;
    if (!Database::exec(q,
                        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 0 AND %1 <> 999999 ORDER BY %1")
                            .arg(Database::quote(QStringLiteral("CODTIP")), Database::sqlName(QZNOMTIP::def()),
                                 Database::quote(QStringLiteral("BDGENERADA"))),
                        {}, error))
        return false;
    while (q.next())
        codes->append(q.value(0).toInt());
    q.finish();
    return true;
}

} // namespace

CallResult sp_qznombuscaficha(const QVariantList &args)
{
    if (args.size() != 2)
        return CallResult::failure(QStringLiteral("sp_qznombuscaficha: se esperaban dos argumentos (ficha, tipo de nómina)."));
    const QString ficha = args.at(0).toString();
    if (typeCodeArg(args.at(1)) < 0)
        return CallResult::failure(
            QStringLiteral("sp_qznombuscaficha: tipo de nómina no válido: '%1'.").arg(args.at(1).toString().left(20)));

    qint64 count = 0;
    QString error;
    if (Database::sistema() == 0) {
        if (!countFicha(ficha, &count, &error))
            return CallResult::failure(error);
        return CallResult::success({QString::number(count)});
    }
    QList<int> codes;
    if (!typesWithDatabase(&codes, &error))
        return CallResult::failure(error);
    for (int code : codes) {
        const QString typeDb = Database::typeDatabaseName(code);
        if (!Database::typeDatabaseExists(typeDb, &error)) {
            if (!error.isEmpty())
                return CallResult::failure(error); // never "free" for a type that could not be looked at
            continue;
        }
        bool ok;
        if (Database::currentTypeDatabase() == typeDb) {
            ok = countFicha(ficha, &count, &error);
        } else {
            QString outer;
            ok = Database::withTypeDatabase(typeDb, [&] { return countFicha(ficha, &count, &error); }, &outer);
            if (!ok && error.isEmpty())
                error = outer;
        }
        if (!ok)
            return CallResult::failure(error);
    }
    return CallResult::success({QString::number(count)});
}

} // namespace qz::server
