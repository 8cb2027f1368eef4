// sp_qznomconmov <desde>, <hasta>
//
// On the server: copies into the consolidated payroll type 999999 the payroll runs
// (QZNOMHMV) and their lines (QZNOMMDT) of every marked payroll type (TIP.MARKAR 1,
// never 999999 itself) whose pay date lies between the two day numbers, both
// included, and whose pay frequency is marked (FRE.MARKAR 1). Run numbers repeat
// across types, so each copy gets the next free number of the consolidated type and
// remembers its type (CODTIP) and its own number (CODNOMORI). A run consolidated
// before is replaced with its lines, never added twice; runs of other periods stay.
// Copies start without the keep-mark.
//
// One transaction covers every type: all or nothing. On SQLite the consolidated
// type and at most nine marked types fit on one connection; more is an error.
#include "server/Procedures.h"

#include "data/Database.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "server/Consolidation.h"

namespace qz::server {

namespace {

using qz::data::Database;

QString q(const char *name) { return Database::quote(QLatin1String(name)); }

bool consolidateType(int code, const QString &consHmv, const QString &consMdt, const QVariant &from,
                     const QVariant &to, QString *error)
{
    const QString srcHmv = Database::sqlName(QZNOMHMV::def());
    const QString srcMdt = Database::sqlName(QZNOMMDT::def());
    const QString fre = Database::sqlName(QZNOMFRE::def());
    // The runs of this type that the period and the marked frequencies take.
    const QString runs = QStringLiteral("SELECT h.%1 FROM %2 h WHERE h.%3 BETWEEN ? AND ? AND h.%4 IN "
                                        "(SELECT f.%4 FROM %5 f WHERE f.%6 = 1)")
                             .arg(q("CODNOM"), srcHmv, q("FECHAPAGO"), q("CODFRE"), fre, q("MARKAR"));
    const QVariantList runBinds{from, to};

    // Earlier copies of those runs go first, lines before runs.
    if (!Database::exec(QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT c.%2 FROM %3 c WHERE c.%4 = ? AND c.%5 IN (%6))")
                            .arg(consMdt, q("CODNOM"), consHmv, q("CODTIP"), q("CODNOMORI"), runs),
                        QVariantList{code} + runBinds, error))
        return false;
    if (!Database::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 IN (%4)")
                            .arg(consHmv, q("CODTIP"), q("CODNOMORI"), runs),
                        QVariantList{code} + runBinds, error))
        return false;

    const QStringList copied = storedColumns(QZNOMHMV::def(), {QStringLiteral("CODNOM"), QStringLiteral("CODTIP"),
                                                               QStringLiteral("CODNOMORI"), QStringLiteral("MARKAR")});
    QStringList selected;
    for (const QString &c : copied)
        selected << QStringLiteral("h.") + c;
    const QString insertRuns =
        QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6) "
                       "SELECT %7, (SELECT COALESCE(MAX(c.%3), 0) FROM %1 c) + ROW_NUMBER() OVER (ORDER BY h.%3), "
                       "?, h.%3, 0 FROM %8 h WHERE h.%3 IN (%9)")
            .arg(consHmv, copied.join(QStringLiteral(", ")), q("CODNOM"), q("CODTIP"), q("CODNOMORI"), q("MARKAR"),
                 selected.join(QStringLiteral(", ")), srcHmv, runs);
    if (!Database::exec(insertRuns, QVariantList{code} + runBinds, error))
        return false;

    const QStringList lineCols = storedColumns(QZNOMMDT::def(), {QStringLiteral("CODNOM")});
    QStringList lineSel;
    for (const QString &c : lineCols)
        lineSel << QStringLiteral("m.") + c;
    const QString insertLines = QStringLiteral("INSERT INTO %1 (%2, %3) SELECT %4, c.%3 FROM %5 m JOIN %6 c "
                                               "ON c.%7 = ? AND c.%8 = m.%3 WHERE m.%3 IN (%9)")
                                    .arg(consMdt, lineCols.join(QStringLiteral(", ")), q("CODNOM"),
                                         lineSel.join(QStringLiteral(", ")), srcMdt, consHmv, q("CODTIP"),
                                         q("CODNOMORI"), runs);
    return Database::exec(insertLines, QVariantList{code} + runBinds, error);
}

} // namespace

CallResult sp_qznomconmov(const QVariantList &args)
{
    bool okFrom = false, okTo = false;
    const int from = args.size() == 2 ? args.at(0).toString().trimmed().toInt(&okFrom) : 0;
    const int to = args.size() == 2 ? args.at(1).toString().trimmed().toInt(&okTo) : 0;
    if (!okFrom || !okTo)
        return CallResult::failure(QStringLiteral("sp_qznomconmov: se esperaban dos fechas (números de día)."));

    qz::data::Transaction tr;
    if (!tr.started())
        return CallResult::failure(tr.errorText());
    QString error;
    QString consHmv, consMdt;
    const bool ok = forEachMarkedType(
        [&] {
            consHmv = Database::sqlName(QZNOMHMV::def());
            consMdt = Database::sqlName(QZNOMMDT::def());
            return true;
        },
        [&](int code) { return consolidateType(code, consHmv, consMdt, from, to, &error); }, &error);
    if (!ok)
        return CallResult::failure(error);
    if (!tr.commit())
        return CallResult::failure(tr.errorText());
    return CallResult::success();
}

} // namespace qz::server
