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

#include <algorithm>
#include <map>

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

namespace {

// A bound value as the column of `f` takes it: PostgreSQL types a parameter from its
// context, and a SELECT list or a list of values gives it none.
QString typed(const data::FieldDef &f, bool dateCompanion = false)
{
    if (Database::engine() != data::Engine::PostgreSQL)
        return QStringLiteral("?");
    const QString type = dateCompanion ? QStringLiteral("DATE") : data::columnType(f, data::Engine::PostgreSQL);
    return QStringLiteral("CAST(? AS %1)").arg(type);
}

QString typedId()
{
    return Database::engine() == data::Engine::PostgreSQL ? QStringLiteral("CAST(? AS BIGINT)") : QStringLiteral("?");
}

// "(a), (b), ..." : `rows` rows of `row`.
QString valueRows(const QString &row, int rows)
{
    QStringList list;
    list.reserve(rows);
    for (int i = 0; i < rows; ++i)
        list << QLatin1Char('(') + row + QLatin1Char(')');
    return list.join(QStringLiteral(", "));
}

// Employees written per statement: two values each in the UPDATE, well within what
// both engines bind.
constexpr int kProjectionBatch = 500;

} // namespace

struct ProjectionWriter::Impl {
    QString per, plo;
    QString error;          // why nothing can be written (no active type)
    QVariantList runValues; // the date, its companion and the flag
    const data::FieldDef *salary = nullptr;
    bool withChanges = false;
    QString changeColumns, changeSelect; // the change rows' columns and what each takes
    QVariantList changeValues;           // the model's values in changeSelect
    std::vector<std::pair<qint64, QVariant>> queued; // row id, stored salary
    std::map<int, std::pair<QSqlQuery, QSqlQuery>> statements; // by batch size: UPDATE, INSERT
    bool changeFailed = false;

    bool prepare(int rows, std::pair<QSqlQuery, QSqlQuery> *&out, QString *err)
    {
        auto it = statements.find(rows);
        if (it != statements.end()) {
            out = &it->second;
            return true;
        }
        std::pair<QSqlQuery, QSqlQuery> q{QSqlQuery(Database::connection()), QSqlQuery(Database::connection())};
        const QString update = QStringLiteral("UPDATE %1 AS p SET %2 = v.column2, %3 = ?, %4 = ?, %5 = ? FROM (VALUES %6) AS v "
                                              "WHERE p.%7 = v.column1")
                                   .arg(per, col("SUELDOPRO"), col("FECSUELDOPRO"), col("FECSUELDOPRO_D"), col("APLICALOGRO"),
                                        valueRows(typedId() + QStringLiteral(", ") + typed(*salary), rows),
                                        data::rowIdColumn());
        if (!q.first.prepare(update)) {
            *err = Database::errorText(q.first.lastError());
            return false;
        }
        if (withChanges) {
            const QString insert = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 AS p JOIN (VALUES %5) AS v ON p.%6 = "
                                                  "v.column1 ORDER BY p.%7")
                                       .arg(plo, changeColumns, changeSelect, per, valueRows(typedId(), rows),
                                            data::rowIdColumn(), col("FICHA"));
            if (!q.second.prepare(insert)) {
                changeFailed = true;
                *err = Database::errorText(q.second.lastError());
                return false;
            }
        }
        out = &statements.emplace(rows, std::move(q)).first->second;
        return true;
    }

    // Writes the queued employees and their change rows.
    bool flush(QString *err)
    {
        if (queued.empty())
            return true;
        const int rows = int(queued.size());
        std::pair<QSqlQuery, QSqlQuery> *q = nullptr;
        if (!prepare(rows, q, err))
            return false;
        int i = 0;
        for (const QVariant &v : runValues)
            q->first.bindValue(i++, v);
        for (const auto &[id, value] : queued) {
            q->first.bindValue(i++, id);
            q->first.bindValue(i++, value);
        }
        if (!q->first.exec()) {
            *err = Database::errorText(q->first.lastError());
            return false;
        }
        const int written = q->first.numRowsAffected();
        q->first.finish();
        if (written != rows) {
            *err = QStringLiteral("El registro ya no existe.");
            return false;
        }
        if (withChanges) {
            i = 0;
            for (const QVariant &v : changeValues)
                q->second.bindValue(i++, v);
            for (const auto &[id, value] : queued)
                q->second.bindValue(i++, id);
            if (!q->second.exec()) {
                changeFailed = true;
                *err = Database::errorText(q->second.lastError());
                return false;
            }
            q->second.finish();
        }
        queued.clear();
        return true;
    }
};

ProjectionWriter::ProjectionWriter(qint32 date, qint16 flag) : d(new Impl)
{
    d->salary = &QZNOMPER::def().fields[QZNOMPER::F_SUELDOPRO];
    d->runValues = {date, data::dateCompanionValue(date), flag};
    if (tableName(QZNOMPER::def(), &d->per, &d->error))
        tableName(QZNOMPLO::def(), &d->plo, &d->error);
    d->queued.reserve(kProjectionBatch);
}

void ProjectionWriter::changes(const QZNOMPLO &model, const std::vector<std::pair<int, int>> &copied)
{
    const data::TableDef &def = QZNOMPLO::def(), &perDef = QZNOMPER::def();
    QStringList columns, select;
    d->changeValues.clear();
    for (size_t f = 0; f < def.fields.size(); ++f) {
        const data::FieldDef &field = def.fields[f];
        columns << Database::quote(data::columnName(field));
        const auto from = std::find_if(copied.begin(), copied.end(), [f](const auto &c) { return c.first == int(f); });
        if (from != copied.end()) {
            // The same type and size in both tables: the stored value is copied as it is.
            select << QStringLiteral("p.") + Database::quote(data::columnName(perDef.fields[size_t(from->second)]));
            if (field.hasDateCompanion()) {
                columns << Database::quote(data::dateCompanionName(field));
                select << QStringLiteral("p.") + Database::quote(data::dateCompanionName(perDef.fields[size_t(from->second)]));
            }
            continue;
        }
        const QVariant v = data::toStorage(field, def.get(&model, int(f)));
        select << typed(field);
        d->changeValues << v;
        if (field.hasDateCompanion()) {
            columns << Database::quote(data::dateCompanionName(field));
            select << typed(field, true);
            d->changeValues << data::dateCompanionValue(int(v.toLongLong()));
        }
    }
    d->changeColumns = columns.join(QStringLiteral(", "));
    d->changeSelect = select.join(QStringLiteral(", "));
    d->withChanges = true;
}

ProjectionWriter::~ProjectionWriter()
{
    for (auto &[rows, q] : d->statements) {
        q.first.finish();
        q.second.finish();
    }
    delete d;
}

bool ProjectionWriter::write(qint64 rowId, const Decimal &salary, QString *error)
{
    d->changeFailed = false;
    if (!d->error.isEmpty()) {
        *error = d->error;
        return false;
    }
    d->queued.emplace_back(rowId, data::toStorage(*d->salary, QVariant::fromValue(salary)));
    return int(d->queued.size()) < kProjectionBatch || d->flush(error);
}

bool ProjectionWriter::finish(QString *error)
{
    d->changeFailed = false;
    return d->flush(error);
}

bool ProjectionWriter::changeFailed() const { return d->changeFailed; }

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

namespace {

// Reads the rows a deletion is about to take, for a please-wait window that names them.
bool eachRow(const QString &sql, const QVariantList &binds, QString *error,
             const std::function<void(const QSqlQuery &)> &each)
{
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!Database::exec(q, sql, binds, error))
        return false;
    while (q.next())
        each(q);
    if (q.lastError().isValid()) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

} // namespace

bool deleteAccumulatorsOfPeriod(qint32 from, qint32 to, const QString &type, const QString &state, QString *error,
                                const std::function<void(const QString &ficha)> &each)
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
    const QString where = QStringLiteral("%1 AND %2 IN (%3)").arg(rows, col("FICHA"), employees);
    if (each
        && !eachRow(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4").arg(col("FICHA"), pta, where, col("CONTROL")),
                    binds, error, [&each](const QSqlQuery &q) { each(q.value(0).toString()); }))
        return false;
    return Database::exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(pta, where), binds, error);
}

bool deleteTimeSheetsOfPeriod(qint32 from, qint32 to, QString *error,
                              const std::function<void(qint32 sheet, const QString &ficha)> &each)
{
    QString hth, htd;
    if (!tableName(QZNOMHTH::def(), &hth, error) || !tableName(QZNOMHTD::def(), &htd, error))
        return false;
    // With one database for every type, the sheets of the active type are those of its code.
    QVariantList binds{from, to};
    const QString sheets = QStringLiteral("%1 >= ? AND %1 <= ? AND %2 >= 0").arg(col("FECHA"), col("NUMHOJA"))
                           + activeTypeCondition(col("CODTIP"), binds);
    // Each sheet, then its lines by employee number; a sheet without lines once, with no number.
    if (each
        && !eachRow(QStringLiteral("SELECT s.%1, d.%2 FROM (SELECT %1 FROM %3 WHERE %4) s LEFT JOIN %5 d ON d.%1 = s.%1 "
                                   "ORDER BY s.%1, d.%2")
                        .arg(col("NUMHOJA"), col("FICHA"), hth, sheets, htd),
                    binds, error, [&each](const QSqlQuery &q) {
                        each(q.value(0).toInt(), q.value(1).isNull() ? QString() : q.value(1).toString());
                    }))
        return false;
    return Database::exec(QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT %2 FROM %3 WHERE %4)")
                              .arg(htd, col("NUMHOJA"), hth, sheets),
                          binds, error)
        && Database::exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(hth, sheets), binds, error);
}

} // namespace qz::server
