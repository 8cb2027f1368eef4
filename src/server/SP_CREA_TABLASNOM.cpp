// SP_CREA_TABLASNOM '<schema>'
//
// On the server (schema mode): creates the payroll tables of a type in its schema
// (made before by SP_CREA_USER): the statements of the engine's table scripts
// (CREATABLAS1..4, generated from the data dictionary) with the schema's name, all in
// one transaction. Tables and keys that already exist are kept.
#include "server/Procedures.h"

#include "data/Database.h"
#include "server/CreationScripts.h"

namespace qz::server {

using qz::data::Database;

CallResult SP_CREA_TABLASNOM(const QVariantList &args)
{
    CallResult refused;
    const QString schema = schemaArg(args, QStringLiteral("SP_CREA_TABLASNOM"), &refused);
    if (schema.isEmpty())
        return refused;
    QString error;
    if (!Database::typeDatabaseExists(schema, &error))
        return CallResult::failure(error.isEmpty() ? QStringLiteral("No existe el esquema ") + schema : error);

    const QStringList scripts = creationScripts(Database::engine());
    QString text;
    for (int i = 1; i < scripts.size(); ++i) // 0 is CREADB: the schema is there already
        text += scripts.at(i) + QLatin1Char('\n');
    text.replace(QStringLiteral("BASEDEDATOS"), schema);

    CallResult result;
    QString outer;
    const bool ok = Database::withTypeDatabase(schema, [&] {
        result = execScript(text);
        return result.ok;
    }, &outer);
    if (!ok)
        return CallResult::failure(result.error.isEmpty() ? outer : result.error);
    return result;
}

} // namespace qz::server
