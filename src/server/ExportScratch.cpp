#include "server/ExportScratch.h"

#include "data/Database.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Fecha.h"

namespace qz::server {

using qz::data::Database;

namespace {

const QString kStartStep = QStringLiteral("Error iniciando transacción, Error: ");
const QString kDeleteStep = QStringLiteral("Error eliminando tabla temporal, Error: ");
const QString kAddStep = QStringLiteral("Error agregando en tabla temporal, Error: ");

QString q(const char *name) { return Database::quote(QLatin1String(name)); }

ScratchResult failure(const QString &step, const QString &error) { return {false, step, error}; }

// Takes the scratch table for this run and empties it.
ScratchResult takeTable(const data::TableDef &t)
{
    QString error;
    if (Database::transactionDepth() == 0)
        return failure(kStartStep, QStringLiteral("sin transacción"));
    const ScratchStatements sql = scratchStatements(t);
    if (!sql.take.isEmpty() && !Database::exec(sql.take, {}, &error))
        return failure(kStartStep, error);
    // The keys go first: emptying the table would otherwise make each of them again, empty.
    for (const QString &drop : sql.dropKeys)
        if (!Database::exec(drop, {}, &error))
            return failure(kDeleteStep, error);
    if (!Database::exec(sql.empty, {}, &error))
        return failure(kDeleteStep, error);
    return {};
}

// The table's keys made again over the fresh rows, then its statistics.
ScratchResult analyzed(const data::TableDef &t, const QString &step)
{
    QString error;
    const ScratchStatements sql = scratchStatements(t);
    for (const QString &build : sql.buildKeys)
        if (!Database::exec(build, {}, &error))
            return failure(step, error);
    if (!sql.analyze.isEmpty() && !Database::exec(sql.analyze, {}, &error))
        return failure(step, error);
    return {};
}

} // namespace

ScratchStatements scratchStatements(const data::TableDef &t)
{
    const QString table = Database::sqlName(t);
    if (Database::engine() != data::Engine::PostgreSQL)
        return {QString(), QStringLiteral("DELETE FROM ") + table, QString(), {}, {}};
    // PostgreSQL waits for the table at most the transaction's lock timeout, then
    // truncates it: a DELETE would leave the last run's rows dead in the table and its
    // key, for the fill to grow past and the read-back to step over. It plans the
    // read-back's pages from the table's statistics, which describe what it held before
    // or nothing: it would scan and sort the whole table for every page instead of
    // walking the key's index; one column's statistics bring the fresh size and order
    // along at a fraction of the whole table's.
    // Keeping a key's index row by row costs about as much as the fill itself; built once
    // over the filled table it costs one sort. Both happen under the table's lock. The
    // scratch tables are company tables, in "public".
    const QString firstKeyColumn = Database::quote(data::columnName(t.fields[size_t(t.keys.front().parts.front().field)]));
    ScratchStatements sql{QStringLiteral("LOCK TABLE ") + table + QStringLiteral(" IN ACCESS EXCLUSIVE MODE"),
                          QStringLiteral("TRUNCATE ") + table,
                          QStringLiteral("ANALYZE ") + table + QStringLiteral(" (") + firstKeyColumn + QLatin1Char(')'),
                          {},
                          Database::createStatements(t, QString()).mid(1)};
    for (const data::KeyDef &k : t.keys)
        sql.dropKeys << QStringLiteral("DROP INDEX \"public\".") + Database::quote(Database::indexName(t, k));
    return sql;
}

ScratchResult rebuildQzNomDet(int from, int to, const ScratchProgress &progress)
{
    progress(QStringLiteral("Eliminando temporal "));
    if (ScratchResult r = takeTable(QZNOMDET::def()); !r.ok)
        return r;

    const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6) SELECT ?, %3, ?, ?, %6 FROM %7 "
                                          "WHERE %8 = ? AND %9 = ? AND %6 <> 0")
                               .arg(Database::sqlName(QZNOMDET::def()), q("CODTIP"), q("CODCON"), q("ANIO"), q("MES"),
                                    q("MONTO"), Database::sqlName(QZNOMMDT::def()), q("CODNOM"), q("TIPO"));
    data::Table hmv(HMV);
    hmv.setBatch(500);
    HMV.clear();
    hmv.set(QZNOMHMV::KEYHMV01);
    while (hmv.next()) {
        progress(QStringLiteral("Procesando información ") + HMV.DESCRIP);
        if (HMV.FECHAPAGO < from || HMV.FECHAPAGO > to)
            continue;
        QString error;
        if (!Database::exec(insert,
                            {HMV.CODTIP, yearOf(HMV.FECHAPAGO), monthOf(HMV.FECHAPAGO), HMV.CODNOM, QStringLiteral("A")},
                            &error))
            return failure(kAddStep, error);
    }
    if (hmv.errorCode() != 33)
        return failure(QStringLiteral("Error leyendo QZNOMHMV, Error: "), hmv.errorText());
    return analyzed(QZNOMDET::def(), kAddStep);
}

QString tmNomPerFillStatement()
{
    // The rows go in in the order of the table's key, and within equal keys in
    // employee-number order, so namesakes of the same units and state keep it: the
    // read-back then walks the rows as they lie instead of jumping from page to page for
    // every row. The sorted columns come first in the rows: PostgreSQL compares two rows
    // by reading their columns from the first, and a key column behind the texts would
    // cost a walk over them at every comparison.
    const QStringList order{QStringLiteral("CODSUC"), QStringLiteral("CODVP"), QStringLiteral("ESTADO"),
                            QStringLiteral("APENOM"), QStringLiteral("FICHA")};
    const QStringList copied = order
        + QStringList{QStringLiteral("CEDULA"), QStringLiteral("SEXO"), QStringLiteral("FECNAC"), QStringLiteral("FECNAC_D"),
                      QStringLiteral("CODDIR"), QStringLiteral("CODGER"), QStringLiteral("CODDEP"), QStringLiteral("FECING"),
                      QStringLiteral("FECING_D"), QStringLiteral("SUESAL"), QStringLiteral("CODCARGO")};
    QStringList columns, values, sorted;
    for (const QString &c : copied) {
        columns << Database::quote(c);
        values << QStringLiteral("p.") + Database::quote(c);
    }
    for (const QString &c : order)
        sorted << QStringLiteral("p.") + Database::quote(c);
    // The name of a unit or position: cut to the field, empty when no row has the code.
    struct Named {
        const char *column;
        const data::TableDef &table;
        const char *alias;
        const char *code;
        const char *name;
        const char *employeeCode;
    };
    const Named named[] = {
        {"DESSUC", QZNOMSUC::def(), "s", "CODSUC", "DESCRIP", "CODSUC"},
        {"DESDIR", QZNOMDIR::def(), "d", "CODDIR", "DESCRIP", "CODDIR"},
        {"DESVP", QZNOMVIP::def(), "v", "CODVIP", "DESCRIP", "CODVP"},
        {"DESGER", QZNOMGER::def(), "g", "CODGER", "DESCRIP", "CODGER"},
        {"DESDEP", QZNOMDEP::def(), "e", "CODDEP", "DESCRIP", "CODDEP"},
        {"DES_CAR", QZNOMCAR::def(), "c", "COD_CAR", "DES_CAR", "CODCARGO"},
    };
    QString joins;
    for (const Named &n : named) {
        columns << q(n.column);
        values << QStringLiteral("COALESCE(SUBSTR(%1.%2, 1, 44), '')").arg(QLatin1String(n.alias), q(n.name));
        joins += QStringLiteral(" LEFT JOIN %1 %2 ON %2.%3 = p.%4")
                     .arg(Database::sqlName(n.table), QLatin1String(n.alias), q(n.code), q(n.employeeCode));
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 p%5 WHERE p.%6 IN (?, ?, ?) ORDER BY %7")
        .arg(Database::sqlName(TMNOMPER::def()), columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
             Database::sqlName(QZNOMPER::def()), joins, q("ESTADO"), sorted.join(QStringLiteral(", ")));
}

QVariantList tmNomPerStates()
{
    return {QStringLiteral("Activo"), QStringLiteral("Eventual"), QStringLiteral("Vacaciones")};
}

ScratchResult refillTmNomPer(const ScratchProgress &progress)
{
    progress(QStringLiteral("Limpiando tabla temporal....."));
    if (ScratchResult r = takeTable(TMNOMPER::def()); !r.ok)
        return r;
    progress(QStringLiteral("Agregando en tabla temporal....."));

    QString error;
    if (!Database::exec(tmNomPerFillStatement(), tmNomPerStates(), &error))
        return failure(kAddStep, error);
    return analyzed(TMNOMPER::def(), kAddStep);
}

} // namespace qz::server
