// sp_qznominsertdicc <code>
//
// On the server: registers the tables of a payroll type's new database in the report
// dictionary, so the report tools can list them: one QZNOMDICC row (TABLA, BASEDATOS)
// per table of the type's database as the data dictionary declares it. Rows already
// there are kept, so calling it again changes nothing. Fails when the type's database
// does not exist.
#include "server/Procedures.h"

#include "data/Database.h"
#include "data/Tables.h"
#include "data/Transaction.h"

namespace qz::server {

using qz::data::Database;

CallResult sp_qznominsertdicc(const QVariantList &args)
{
    if (args.size() != 1)
        return CallResult::failure(QStringLiteral("sp_qznominsertdicc: se esperaba un argumento (tipo de nómina)."));
    const int code = typeCodeArg(args.first());
    if (code < 0)
        return CallResult::failure(QStringLiteral("sp_qznominsertdicc: tipo de nómina no válido: '%1'.")
                                       .arg(args.first().toString().trimmed()));
    const QString typeDb = Database::typeDatabaseName(code);
    QString missing;
    if (Database::sistema() != 0 && !Database::checkTypeDatabase(typeDb, &missing))
        return CallResult::failure(missing);

    QStringList rows;
    QVariantList binds;
    for (const qz::data::TableDef *t : qz::data::allTables()) {
        if (t->scope != qz::data::Scope::PerType)
            continue;
        rows << QStringLiteral("(?, ?)");
        binds << QString::fromLatin1(t->name) << typeDb;
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES %4 ON CONFLICT DO NOTHING")
                            .arg(Database::sqlName(QZNOMDICC::def()), Database::quote(QStringLiteral("TABLA")),
                                 Database::quote(QStringLiteral("BASEDATOS")), rows.join(QStringLiteral(", ")));
    qz::data::Transaction tr;
    if (!tr.started())
        return CallResult::failure(tr.errorText());
    QString error;
    if (!Database::exec(sql, binds, &error))
        return CallResult::failure(error);
    if (!tr.commit())
        return CallResult::failure(tr.errorText());
    return CallResult::success();
}

} // namespace qz::server
