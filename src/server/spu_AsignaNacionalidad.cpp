// spu_AsignaNacionalidad '<nationality>'
//
// On the server: gives the nationality to every employee that has none (an empty or
// blank PER.NACIONALIDAD), in every payroll type: with a database per type (modes 1
// and 2) in the QZNOMPER of each type of QZNOMTIP whose database has been created
// (BDGENERADA 0 and the database exists); with one database (mode 0) in its one
// QZNOMPER. Employees that have a nationality keep it. The text is a bound value,
// cut to the field's 40 characters.
//
// One transaction covers every type. SQLite can attach only ten files to one
// connection, so there the types go in groups of eight, one transaction each; the
// change only fills empty fields, so running it again completes what a failed group
// left.
#include "server/Procedures.h"

#include "data/Database.h"
#include "data/Tables.h"
#include "data/Transaction.h"

#include <QSqlQuery>

namespace qz::server {

namespace {

using qz::data::Database;

constexpr int kSqliteGroup = 8;

bool fillEmpty(const QVariant &nationality, QString *error)
{
    const QString per = Database::sqlName(QZNOMPER::def());
    if (per.isEmpty()) {
        *error = QStringLiteral("No se pudo abrir la base de datos ") + Database::currentTypeDatabase();
        return false;
    }
    const QString c = Database::quote(QStringLiteral("NACIONALIDAD"));
    return Database::exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE TRIM(%2) = ''").arg(per, c),
                          {nationality}, error);
}

// Whether the current database has an employee without nationality (read only: a
// start with nothing to fill takes no write lock).
bool anyEmpty(bool *any, QString *error)
{
    const QString per = Database::sqlName(QZNOMPER::def());
    if (per.isEmpty()) {
        *error = QStringLiteral("No se pudo abrir la base de datos ") + Database::currentTypeDatabase();
        return false;
    }
    const QString c = Database::quote(QStringLiteral("NACIONALIDAD"));
    QSqlQuery q;
    if (!Database::exec(q, QStringLiteral("SELECT 1 FROM %1 WHERE TRIM(%2) = '' LIMIT 1").arg(per, c), {}, error))
        return false;
    *any = q.next();
    q.finish();
    return true;
}

bool typeDatabases(QStringList *names, QString *error)
{
    const QString tip = Database::sqlName(QZNOMTIP::def());
    QSqlQuery q;
    if (!Database::exec(q, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 0 ORDER BY %1")
                               .arg(Database::quote(QStringLiteral("CODTIP")), tip,
                                    Database::quote(QStringLiteral("BDGENERADA"))),
                        {}, error))
        return false;
    QList<int> codes;
    while (q.next())
        codes << q.value(0).toInt();
    q.finish();
    for (int code : codes) {
        const QString name = Database::typeDatabaseName(code);
        if (name.isEmpty())
            continue;
        if (Database::typeDatabaseExists(name, error))
            *names << name;
        else if (!error->isEmpty())
            return false;
    }
    return true;
}

} // namespace

CallResult spu_AsignaNacionalidad(const QVariantList &args)
{
    if (args.size() != 1)
        return CallResult::failure(QStringLiteral("spu_AsignaNacionalidad: se esperaba un argumento (nacionalidad)."));
    const int field = QZNOMPER::def().fieldIndex(QStringLiteral("NACIONALIDAD"));
    const QVariant nationality = qz::data::toStorage(QZNOMPER::def().fields[field], args.first().toString());
    QString error;

    if (Database::sistema() == 0) {
        bool any = false;
        if (!anyEmpty(&any, &error))
            return CallResult::failure(error);
        if (!any)
            return CallResult::success();
        qz::data::Transaction tr;
        if (!tr.started())
            return CallResult::failure(tr.errorText());
        if (!fillEmpty(nationality, &error))
            return CallResult::failure(error);
        if (!tr.commit())
            return CallResult::failure(tr.errorText());
        return CallResult::success();
    }

    QStringList all;
    if (!typeDatabases(&all, &error))
        return CallResult::failure(error);
    QStringList names;
    for (const QString &name : all) {
        bool any = false;
        QString outer;
        if (!Database::withTypeDatabase(name, [&] { return anyEmpty(&any, &error); }, &outer))
            return CallResult::failure(error.isEmpty() ? outer : error);
        if (any)
            names << name;
    }
    const int group = Database::engine() == qz::data::Engine::SQLite ? kSqliteGroup : int(names.size());
    for (int from = 0; from < names.size(); from += group) {
        qz::data::Transaction tr;
        if (!tr.started())
            return CallResult::failure(tr.errorText());
        for (int i = from; i < names.size() && i < from + group; ++i) {
            QString outer;
            const bool ok = Database::withTypeDatabase(names.at(i), [&] { return fillEmpty(nationality, &error); }, &outer);
            if (!ok)
                return CallResult::failure(error.isEmpty() ? outer : error);
        }
        if (!tr.commit())
            return CallResult::failure(tr.errorText());
    }
    return CallResult::success();
}

} // namespace qz::server
