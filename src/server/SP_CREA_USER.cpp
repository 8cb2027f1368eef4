// SP_CREA_USER '<schema>'
//
// On the server (schema mode): creates the schema of a payroll type, named
// "QZNOMORA" and the code in six digits (on SQLite the type's database file).
// A schema that already exists is left as it is and counts as created, so a type
// whose tables failed last time can be completed at the next login.
#include "server/Procedures.h"

#include "data/Database.h"

namespace qz::server {

using qz::data::Database;

CallResult SP_CREA_USER(const QVariantList &args)
{
    CallResult refused;
    const QString schema = schemaArg(args, QStringLiteral("SP_CREA_USER"), &refused);
    if (schema.isEmpty())
        return refused;
    QString error;
    if (Database::typeDatabaseExists(schema, &error))
        return CallResult::success();
    if (!error.isEmpty())
        return CallResult::failure(error);
    if (!Database::createTypeDatabase(schema, &error))
        return CallResult::failure(error);
    return CallResult::success();
}

} // namespace qz::server
