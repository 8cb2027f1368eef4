#include "server/EmployeeRows.h"
#include "server/Procedures.h"

#include "data/Database.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "platform/Strings.h"
#include "server/Sql.h"

#include <QSqlQuery>

namespace qz::server {

using qz::data::Database;

bool employeeArgs(const QVariantList &args, int codeCount, const QString &procedure, EmployeeArgs *out,
                  CallResult *failure)
{
    if (args.size() != codeCount + 1) {
        *failure = CallResult::failure(procedure + QStringLiteral(": se esperaban %1 argumentos.").arg(codeCount + 1));
        return false;
    }
    const data::FieldDef &field = QZNOMPER::def().fields[QZNOMPER::F_FICHA];
    const QString ficha = args.first().toString();
    if (clip(ficha).trimmed().isEmpty()) {
        *failure = CallResult::failure(procedure + QStringLiteral(": falta el número de ficha."));
        return false;
    }
    out->ficha = data::toStorage(field, ficha);
    if (Database::sistema() == 0) {
        *failure = CallResult::failure(
            procedure + QStringLiteral(": requiere una base de datos por tipo de nómina / planilla."));
        return false;
    }
    for (int i = 1; i <= codeCount; ++i) {
        const int code = typeCodeArg(args.at(i));
        if (code <= 0) {
            *failure = CallResult::failure(
                procedure + QStringLiteral(": tipo de nómina / planilla no válido: '%1'.").arg(args.at(i).toString()));
            return false;
        }
        const QString db = Database::typeDatabaseName(code);
        QString error;
        if (!Database::checkTypeDatabase(db, &error)) {
            *failure = CallResult::failure(error);
            return false;
        }
        out->codes << code;
        out->dbs << db;
    }
    return true;
}

QString typeTable(const QString &db, const data::TableDef &t)
{
    return Database::quote(db) + QLatin1Char('.') + Database::quote(QLatin1String(t.name));
}

QStringList storedColumns(const data::TableDef &t, const QStringList &except)
{
    QStringList out;
    for (const data::FieldDef &f : t.fields) {
        if (except.contains(QLatin1String(f.name)))
            continue;
        out << Database::quote(data::columnName(f));
        if (f.hasDateCompanion())
            out << Database::quote(data::dateCompanionName(f));
    }
    return out;
}

CallResult inTypeTransaction(const QString &db, const std::function<bool(QString *error)> &work)
{
    CallResult result;
    QString outer;
    const bool ran = data::Database::withTypeDatabase(db, [&] {
        data::Transaction tr(data::Transaction::Kind::ShortStep);
        if (!tr.started()) {
            result = CallResult::failure(tr.errorText());
            return true;
        }
        QString error;
        if (!work(&error)) {
            result = CallResult::failure(error);
            return true;
        }
        result = tr.commit() ? CallResult::success() : CallResult::failure(tr.errorText());
        return true;
    }, &outer);
    if (!ran)
        return CallResult::failure(outer);
    return result;
}

QString missingEmployeeText(const EmployeeArgs &a, int index)
{
    return QStringLiteral("No existe la ficha %1 en la nómina / planilla %2.").arg(a.ficha.toString()).arg(a.codes.at(index));
}

bool employeeState(const QString &db, const QVariant &ficha, QString *estado, QString *error, bool lockRow)
{
    const QString lock = lockRow ? sql::forUpdate() : QString();
    QSqlQuery q;
    if (!Database::exec(q, QStringLiteral("SELECT \"ESTADO\" FROM %1 WHERE \"FICHA\" = ?%2").arg(typeTable(db, QZNOMPER::def()), lock),
                        {ficha}, error))
        return false;
    const bool found = q.next();
    if (found)
        *estado = clip(q.value(0).toString());
    q.finish();
    if (!found && error)
        error->clear();
    return found;
}

const std::vector<const data::TableDef *> &employeeRecordTables()
{
    static const std::vector<const data::TableDef *> tables{
        &QZNOMPER::def(), &QZNOMPCA::def(), &QZNOMFAM::def(), &QZNOMNOT::def(), &QZNOMPPE::def(),
        &QZNOMPLO::def(), &QZNOMPTA::def(), &QZNOMFIP::def(), &QZNOMHVA::def(), &QZNOMHPR::def(),
        &QZNOMDPR::def(), &QZNOMDES::def()};
    return tables;
}

} // namespace qz::server
