// Set-based steps of the salary projection and the level relocation: one statement
// each, values bound, identifiers from the dictionary.
#include "server/Batches.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Keyset.h"
#include "data/Tables.h"
#include "server/Sql.h"

#include <QSqlError>
#include <QSqlQuery>

namespace qz::server {

namespace {

using qz::data::Database;

using sql::col;
using sql::activeTypeCondition;

bool tableName(const data::TableDef &def, QString *name, QString *error)
{
    *name = Database::sqlName(def);
    if (name->isEmpty())
        *error = QStringLiteral("No hay un tipo de nómina / planilla activo.");
    return !name->isEmpty();
}


// Salary-change rows whose employee belongs to the active type (every row but in mode 0).
QString activeTypeChanges(const QString &per, QVariantList &binds)
{
    if (Database::sistema() != 0)
        return {};
    binds << GLO.CODTIP;
    return QStringLiteral(" AND %1 IN (SELECT %1 FROM %2 WHERE %3 = ?)").arg(col("FICHA"), per, col("TIPNOM"));
}

} // namespace

bool relocateLevel(int level, qint32 from, qint32 to, QString *error)
{
    static const char *const kColumns[] = {"CODSUC", "CODDIR", "CODVP", "CODGER", "CODDEP"};
    if (level < 1 || level > 5) {
        *error = QStringLiteral("Nivel funcional inválido.");
        return false;
    }
    QString per;
    if (!tableName(QZNOMPER::def(), &per, error))
        return false;
    const QString c = col(kColumns[level - 1]);
    QVariantList binds{to, from};
    const QString type = activeTypeCondition(col("TIPNOM"), binds);
    return Database::exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?%3").arg(per, c, type), binds, error);
}

bool deleteSalaryChangesOfDate(qint32 date, QString *error)
{
    QString plo, per;
    if (!tableName(QZNOMPLO::def(), &plo, error) || !tableName(QZNOMPER::def(), &per, error))
        return false;
    QVariantList binds{date};
    const QString type = activeTypeChanges(per, binds);
    return Database::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?%3").arg(plo, col("FECHA"), type), binds, error);
}

struct ProjectionWriter::Impl {
    QSqlQuery query;
    QSqlQuery insert;
    bool prepared = false;
    bool insertPrepared = false;
    QString error;
    const data::FieldDef *salary = nullptr;
};

ProjectionWriter::ProjectionWriter() : d(new Impl)
{
    const data::TableDef &def = QZNOMPER::def();
    d->salary = &def.fields[QZNOMPER::F_SUELDOPRO];
    QString per;
    if (!tableName(def, &per, &d->error))
        return;
    d->query = QSqlQuery(Database::connection());
    d->prepared = d->query.prepare(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ?, %5 = ? WHERE %6 = ?")
                                       .arg(per, col("SUELDOPRO"), col("FECSUELDOPRO"), col("FECSUELDOPRO_D"),
                                            col("APLICALOGRO"), data::rowIdColumn()));
    if (!d->prepared) {
        d->error = Database::errorText(d->query.lastError());
        return;
    }
    QString plo;
    if (!tableName(QZNOMPLO::def(), &plo, &d->error))
        return;
    QStringList columns, marks;
    for (const data::FieldDef &f : QZNOMPLO::def().fields) {
        columns << Database::quote(data::columnName(f));
        if (f.hasDateCompanion())
            columns << Database::quote(data::dateCompanionName(f));
    }
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    d->insert = QSqlQuery(Database::connection());
    d->insertPrepared = d->insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                              .arg(plo, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    if (!d->insertPrepared)
        d->error = Database::errorText(d->insert.lastError());
}

bool ProjectionWriter::addChange(QString *error)
{
    if (!d->insertPrepared) {
        *error = d->error;
        return false;
    }
    const data::TableDef &def = QZNOMPLO::def();
    int i = 0;
    for (size_t f = 0; f < def.fields.size(); ++f) {
        const data::FieldDef &field = def.fields[f];
        const QVariant v = data::toStorage(field, def.get(&PLO, int(f)));
        d->insert.bindValue(i++, v);
        if (field.hasDateCompanion())
            d->insert.bindValue(i++, data::dateCompanionValue(int(v.toLongLong())));
    }
    if (!d->insert.exec()) {
        *error = Database::errorText(d->insert.lastError());
        return false;
    }
    return true;
}

ProjectionWriter::~ProjectionWriter()
{
    d->query.finish();
    d->insert.finish();
    delete d;
}

bool ProjectionWriter::write(qint64 rowId, const Decimal &salary, qint32 date, qint16 flag, QString *error)
{
    if (!d->prepared) {
        *error = d->error;
        return false;
    }
    d->query.bindValue(0, data::toStorage(*d->salary, QVariant::fromValue(salary)));
    d->query.bindValue(1, date);
    d->query.bindValue(2, data::dateCompanionValue(date));
    d->query.bindValue(3, flag);
    d->query.bindValue(4, rowId);
    if (!d->query.exec()) {
        *error = Database::errorText(d->query.lastError());
        return false;
    }
    if (d->query.numRowsAffected() != 1) {
        *error = QStringLiteral("El registro ya no existe.");
        return false;
    }
    return true;
}

bool missingEmployeeOfControl(const QString &control, QString *ficha, QString *error)
{
    QString plo, per;
    if (!tableName(QZNOMPLO::def(), &plo, error) || !tableName(QZNOMPER::def(), &per, error))
        return false;
    QSqlQuery q;
    if (!Database::exec(q,
                        QStringLiteral("SELECT l.%2 FROM %1 l WHERE l.%3 = ? AND NOT EXISTS "
                                       "(SELECT 1 FROM %4 p WHERE p.%2 = l.%2) ORDER BY l.%2 LIMIT 1")
                            .arg(plo, col("FICHA"), col("NUMCONTROL"), per),
                        {control}, error))
        return false;
    ficha->clear();
    if (q.next())
        *ficha = q.value(0).toString();
    q.finish();
    return true;
}

bool clearProjectionOfControl(const QString &control, QString *error)
{
    QString plo, per;
    if (!tableName(QZNOMPLO::def(), &plo, error) || !tableName(QZNOMPER::def(), &per, error))
        return false;
    return Database::exec(QStringLiteral("UPDATE %1 SET %2 = 0, %3 = 0, %4 = NULL, %5 = 0 WHERE %6 IN "
                                         "(SELECT %6 FROM %7 WHERE %8 = ?)")
                              .arg(per, col("SUELDOPRO"), col("FECSUELDOPRO"), col("FECSUELDOPRO_D"),
                                   col("APLICALOGRO"), col("FICHA"), plo, col("NUMCONTROL")),
                          {control}, error);
}

bool deleteSalaryChangesOfControl(const QString &control, QString *error)
{
    QString plo;
    if (!tableName(QZNOMPLO::def(), &plo, error))
        return false;
    return Database::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(plo, col("NUMCONTROL")), {control}, error);
}

bool deleteAccumulatorsOfPeriod(qint32 from, qint32 to, const QString &type, const QString &state, QString *error)
{
    QString pta, per;
    if (!tableName(QZNOMPTA::def(), &pta, error) || !tableName(QZNOMPER::def(), &per, error))
        return false;
    QVariantList binds{from, to};
    QString rows = QStringLiteral("%1 >= ? AND %1 <= ?").arg(col("FECHA"));
    if (!type.isEmpty()) {
        rows += QStringLiteral(" AND %1 = ?").arg(col("COD_TAC"));
        binds << type;
    }
    QString employees = QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 1").arg(col("FICHA"), per);
    if (!state.isEmpty()) {
        employees += QStringLiteral(" AND %1 = ?").arg(col("ESTADO"));
        binds << state;
    }
    employees += activeTypeCondition(col("TIPNOM"), binds);
    return Database::exec(QStringLiteral("DELETE FROM %1 WHERE %2 AND %3 IN (%4)").arg(pta, rows, col("FICHA"), employees),
                          binds, error);
}

bool deleteTimeSheetsOfPeriod(qint32 from, qint32 to, QString *error)
{
    QString hth, htd;
    if (!tableName(QZNOMHTH::def(), &hth, error) || !tableName(QZNOMHTD::def(), &htd, error))
        return false;
    // With one database for every type, the sheets of the active type are those of its code.
    QVariantList binds{from, to};
    const QString sheets = QStringLiteral("%1 >= ? AND %1 <= ? AND %2 >= 0").arg(col("FECHA"), col("NUMHOJA"))
                           + activeTypeCondition(col("CODTIP"), binds);
    return Database::exec(QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT %2 FROM %3 WHERE %4)")
                              .arg(htd, col("NUMHOJA"), hth, sheets),
                          binds, error)
        && Database::exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(hth, sheets), binds, error);
}

} // namespace qz::server
