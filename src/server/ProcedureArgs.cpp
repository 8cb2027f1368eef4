// Checks of the procedures' arguments. The names of databases and schemas are the
// only identifiers built at run time, so they must be a fixed name and six digits.
#include "server/Procedures.h"

#include <QRegularExpression>

namespace qz::server {

namespace {

int codeAfterPrefix(const QString &name, const QString &prefix)
{
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    if (!name.startsWith(prefix))
        return -1;
    const QString digits = name.mid(prefix.size());
    if (!sixDigits.match(digits).hasMatch())
        return -1;
    return digits.toInt();
}

} // namespace

int typeCodeFromDbName(const QString &dbName)
{
    return codeAfterPrefix(dbName, QStringLiteral("QZNOMMSSQL"));
}

int typeCodeFromSchemaName(const QString &schemaName)
{
    return codeAfterPrefix(schemaName, QStringLiteral("QZNOMORA"));
}

int typeCodeArg(const QVariant &arg)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,6}$"));
    const QString text = arg.toString().trimmed();
    if (!digits.match(text).hasMatch())
        return -1;
    return text.toInt();
}

QString schemaArg(const QVariantList &args, const QString &procedure, CallResult *failure)
{
    if (args.size() != 1) {
        *failure = CallResult::failure(procedure + QStringLiteral(": se esperaba un argumento (esquema)."));
        return {};
    }
    const QString schema = args.first().toString().trimmed();
    if (typeCodeFromSchemaName(schema) < 0) {
        *failure = CallResult::failure(procedure + QStringLiteral(": nombre de esquema no válido: '%1'.").arg(schema));
        return {};
    }
    return schema;
}

} // namespace qz::server
