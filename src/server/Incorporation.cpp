// The incorporation's reads and its one insert per run: values bound, identifiers from
// the dictionary.
#include "server/Incorporation.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Tables.h"
#include "platform/Fecha.h"
#include "server/Sql.h"

#include <QSqlQuery>

namespace qz::server {

namespace {

using qz::data::Database;

using sql::col;

struct Names {
    QString hmv, mdt, per, cta, pta;
};

bool names(Names *n, QString *error)
{
    n->hmv = Database::sqlName(QZNOMHMV::def());
    n->mdt = Database::sqlName(QZNOMMDT::def());
    n->per = Database::sqlName(QZNOMPER::def());
    n->cta = Database::sqlName(QZNOMCTA::def());
    n->pta = Database::sqlName(QZNOMPTA::def());
    if (n->hmv.isEmpty() || n->mdt.isEmpty() || n->per.isEmpty() || n->pta.isEmpty()) {
        *error = QStringLiteral("No hay un tipo de nómina / planilla activo.");
        return false;
    }
    return true;
}


// The line's employee, as the fetch by employee number finds it.
QString employeeOf(const Names &n, QVariantList &binds)
{
    return QStringLiteral("%1 p ON %2 = %3").arg(n.per, col(QStringLiteral("p"), "FICHA"), col(QStringLiteral("m"), "FICHA"))
        + sql::activeTypeCondition(col(QStringLiteral("p"), "TIPNOM"), binds);
}

} // namespace

bool runsInOrder(std::vector<IncorporationRun> *runs, QString *error)
{
    Names n;
    if (!names(&n, error))
        return false;
    QVariantList binds;
    const QString type = sql::activeTypeCondition(col("CODTIP"), binds);
    QSqlQuery q;
    if (!Database::exec(q,
                        QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE 1 = 1%6 ORDER BY %1, \"QZ_ID\"")
                            .arg(col("CODNOM"), col("DESCRIP"), col("FECHAPAGO"), col("STATUS"), n.hmv, type),
                        binds, error))
        return false;
    runs->clear();
    while (q.next())
        runs->push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString()});
    return true;
}

bool incorporableLines(qint32 codcon, qint32 desde, qint32 hasta, qint64 *lines, QString *error)
{
    Names n;
    if (!names(&n, error))
        return false;
    const QString m = QStringLiteral("m"), h = QStringLiteral("h");
    QVariantList binds;
    const QString runType = sql::activeTypeCondition(col(h, "CODTIP"), binds);
    const QString employee = employeeOf(n, binds);
    binds << codcon << desde << hasta;
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 m JOIN %2 h ON %3 = %4%5 JOIN %6 "
                                       "WHERE %7 = ? AND %8 = 'C' AND %9 >= ? AND %9 <= ?")
                            .arg(n.mdt, n.hmv, col(h, "CODNOM"), col(m, "CODNOM"), runType, employee, col(m, "CODCON"),
                                 col(h, "STATUS"), col(h, "FECHAPAGO"));
    QSqlQuery q;
    if (!Database::exec(q, sql, binds, error))
        return false;
    *lines = q.next() ? q.value(0).toLongLong() : 0;
    return true;
}

bool runLines(qint32 codnom, qint32 codcon, bool all, std::vector<IncorporationLine> *lines, QString *error)
{
    Names n;
    if (!names(&n, error))
        return false;
    const QString m = QStringLiteral("m"), p = QStringLiteral("p");
    QVariantList binds;
    const QString type = sql::activeTypeCondition(col(p, "TIPNOM"), binds);
    const QString employee = QStringLiteral("EXISTS (SELECT 1 FROM %1 p WHERE %2 = %3%4)")
                                 .arg(n.per, col(p, "FICHA"), col(m, "FICHA"), type);
    if (!all) {
        const QVariantList once = binds;
        binds << once; // the condition below repeats the employee's
    }
    binds << codnom << codcon;
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 m WHERE %4%5 = ? AND %6 = ? ORDER BY %1, %7")
                            .arg(col(m, "FICHA"), employee, n.mdt,
                                 all ? QString() : QStringLiteral("NOT ") + employee + QStringLiteral(" AND "),
                                 col(m, "CODNOM"), col(m, "CODCON"), col(m, "QZ_ID"));
    QSqlQuery q;
    if (!Database::exec(q, sql, binds, error))
        return false;
    lines->clear();
    while (q.next())
        lines->push_back({q.value(0).toString(), q.value(1).toBool()});
    return true;
}

bool markedTypes(qint32 codcon, QStringList *types, QString *error)
{
    types->clear();
    Names n;
    if (!names(&n, error))
        return false;
    QSqlQuery q;
    if (!Database::exec(q,
                        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = 1 ORDER BY %1%5")
                            .arg(col("COD_TAC"), n.cta, col("CODCON"), col("EE"), sql::forUpdate()),
                        {codcon}, error))
        return false;
    while (q.next())
        *types << q.value(0).toString();
    return true;
}

bool incorporateRunLines(qint32 codnom, qint32 fechapago, qint32 codcon, const QStringList &types,
                         qint64 firstControl, qint64 *added, QString *error)
{
    *added = 0;
    if (types.isEmpty())
        return true;
    Names n;
    if (!names(&n, error))
        return false;
    const bool pg = Database::engine() == data::Engine::PostgreSQL;
    const QString m = QStringLiteral("m"), c = QStringLiteral("c"), p = QStringLiteral("p");
    // The run's date and its parts are the same for every row: bound once.
    QVariantList binds{fechapago, data::dateCompanionValue(fechapago), fechapago ? yearOf(fechapago) : 0,
                       fechapago ? monthOf(fechapago) : 0, fechapago ? dayOfMonth(fechapago) : 0, firstControl};
    const QString employee = employeeOf(n, binds);
    binds << codnom << codcon;
    QStringList typeMarks;
    for (const QString &t : types) {
        typeMarks << QStringLiteral("?");
        binds << t;
    }
    static const char *const kCopied[][2] = {{"MONTOTOTAL", "MONTOTOTAL"}, {"MONTOBASE", "MONTOBASE"},
                                             {"REFER", "CANTIDAD"},        {"MONTORESUL", "MONTO"},
                                             {"CODNOM", "CODNOM"},         {"CODCON", "CODCON"},
                                             {"TIPCON", "TIPO"},           {"MONTOOTROS", "MONTOOTROS"},
                                             {"REF1", "REF1"}, {"REF2", "REF2"}, {"REF3", "REF3"}, {"REF4", "REF4"},
                                             {"REF5", "REF5"}, {"REF6", "REF6"}, {"REF7", "REF7"}};
    QStringList into{col("CEDULA"), col("FICHA"), col("FECHA"), col("FECHA_D"), col("ANIOA"), col("MESA"),
                     col("DIAA"),   col("CONTROL"), col("COD_TAC"), col("OPERACION"), col("UNIDAD")};
    // Typed placeholders: PostgreSQL infers no type for a value in a select list.
    const QString integer = QStringLiteral("CAST(? AS INTEGER)");
    const QString order = QStringLiteral("%1, %2, %3").arg(col(m, "FICHA"), col(m, "QZ_ID"), col(c, "COD_TAC"));
    QStringList from{col(p, "CEDULA"),
                     col(p, "FICHA"),
                     integer,
                     pg ? QStringLiteral("CAST(? AS DATE)") : QStringLiteral("?"),
                     integer,
                     integer,
                     integer,
                     QStringLiteral("CAST(CAST(? AS BIGINT) + ROW_NUMBER() OVER (ORDER BY %1) - 1 AS TEXT)").arg(order),
                     col(c, "COD_TAC"),
                     col(c, "OPERACION"),
                     QStringLiteral("SUBSTR(%1, 1, 10)").arg(col(m, "UNIDAD"))};
    for (const auto &pair : kCopied) {
        into << col(pair[0]);
        from << col(m, pair[1]);
    }
    // The types read at the start of the batch, not whatever is marked by now.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 m JOIN %5 JOIN %6 c ON %7 = %8 "
                                       "WHERE %9 = ? AND %8 = ? AND %10 IN (%11)")
                            .arg(n.pta, into.join(QStringLiteral(", ")), from.join(QStringLiteral(", ")), n.mdt,
                                 employee, n.cta, col(c, "CODCON"), col(m, "CODCON"), col(m, "CODNOM"),
                                 col(c, "COD_TAC"), typeMarks.join(QStringLiteral(", ")));
    QSqlQuery q;
    if (!Database::exec(q, sql, binds, error))
        return false;
    *added = q.numRowsAffected();
    return true;
}

} // namespace qz::server
