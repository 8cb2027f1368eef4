// sp_qznomcontador 'QZNOMMSSQL<code>'
//
// On the server: counts the employees and the payroll runs of one payroll type for
// the dashboard and answers one row of fourteen counts, in this order:
//   1 employees, 2 "Activo", 3 "Vacaciones", 4 "Suspendido",
//   5 others (every state but those three and "Inactivo"),
//   6/7 regular runs (TIPONOM "N") open ("A") / closed ("C"),
//   8/9 termination runs ("E") open / closed, 10/11 vacation runs ("V") open / closed,
//   12/13 seniority-benefit runs ("P") open / closed, 14 "Inactivo".
// The argument names the type's database: "QZNOMMSSQL" and the code in six digits.
// With a database per type (modes 1 and 2) the type's own QZNOMPER and QZNOMHMV are
// counted; with one database (mode 0) the rows whose PER.TIPNOM / HMV.CODTIP is the
// code. One statement reads both tables.
#include "server/Procedures.h"

#include "data/Database.h"
#include "data/Tables.h"
#include "server/Sql.h"

#include <QSqlQuery>

namespace qz::server {

namespace {

using qz::data::Database;

using sql::col;

// Runs the count on the per-type tables the calling thread sees now.
bool countRows(int code, bool filterByCode, QStringList *row, QString *error)
{
    const QString per = Database::sqlName(QZNOMPER::def());
    const QString hmv = Database::sqlName(QZNOMHMV::def());
    if (per.isEmpty() || hmv.isEmpty()) {
        *error = QStringLiteral("No se pudo abrir la base de datos del tipo de nómina / planilla.");
        return false;
    }
    const QString estado = col("ESTADO");
    const QString tiponom = col("TIPONOM");
    const QString status = col("STATUS");
    QVariantList binds;
    auto stateCount = [&](const char *state) {
        binds << QString::fromUtf8(state);
        return QStringLiteral("COUNT(CASE WHEN %1 = ? THEN 1 END)").arg(estado);
    };
    auto runCount = [&](const char *kind, const char *st) {
        binds << QString::fromUtf8(kind) << QString::fromUtf8(st);
        return QStringLiteral("COUNT(CASE WHEN %1 = ? AND %2 = ? THEN 1 END)").arg(tiponom, status);
    };

    QStringList perCols{QStringLiteral("COUNT(*)")};
    perCols << stateCount("Activo") << stateCount("Vacaciones") << stateCount("Suspendido")
            << stateCount("Inactivo");
    QString perWhere;
    if (filterByCode) {
        perWhere = QStringLiteral(" WHERE %1 = ?").arg(col("TIPNOM"));
        binds << code;
    }
    QStringList hmvCols;
    hmvCols << runCount("N", "A") << runCount("N", "C") << runCount("E", "A") << runCount("E", "C")
            << runCount("V", "A") << runCount("V", "C") << runCount("P", "A") << runCount("P", "C");
    QString hmvWhere;
    if (filterByCode) {
        hmvWhere = QStringLiteral(" WHERE %1 = ?").arg(col("CODTIP"));
        binds << code;
    }
    const QString sql = QStringLiteral("SELECT p.*, h.* FROM (SELECT %1 FROM %2%3) p CROSS JOIN (SELECT %4 FROM %5%6) h")
                            .arg(perCols.join(QStringLiteral(", ")), per, perWhere,
                                 hmvCols.join(QStringLiteral(", ")), hmv, hmvWhere);
    QSqlQuery q;
    if (!Database::exec(q, sql, binds, error))
        return false;
    if (!q.next()) {
        *error = QStringLiteral("El conteo no devolvió resultado.");
        return false;
    }
    qint64 v[13];
    for (int i = 0; i < 13; ++i)
        v[i] = q.value(i).toLongLong();
    q.finish();
    const qint64 total = v[0], activos = v[1], vacaciones = v[2], suspendidos = v[3], inactivos = v[4];
    const qint64 otros = total - activos - vacaciones - suspendidos - inactivos;
    QList<qint64> counts{total, activos, vacaciones, suspendidos, otros,
                         v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], inactivos};
    row->clear();
    for (qint64 c : counts)
        row->append(QString::number(c));
    return true;
}

} // namespace

CallResult sp_qznomcontador(const QVariantList &args)
{
    if (args.size() != 1)
        return CallResult::failure(QStringLiteral("sp_qznomcontador: se esperaba un argumento (base de datos)."));
    const QString dbName = args.first().toString().trimmed();
    const int code = typeCodeFromDbName(dbName);
    if (code < 0)
        return CallResult::failure(QStringLiteral("sp_qznomcontador: nombre de base de datos no válido: '%1'.").arg(dbName));

    QStringList row;
    QString error;
    if (Database::sistema() == 0) {
        if (!countRows(code, true, &row, &error))
            return CallResult::failure(error);
        return CallResult::success(row);
    }
    const QString typeDb = Database::typeDatabaseName(code);
    if (!Database::checkTypeDatabase(typeDb, &error))
        return CallResult::failure(error);
    bool ok;
    if (Database::currentTypeDatabase() == typeDb) {
        ok = countRows(code, false, &row, &error);
    } else {
        QString outer;
        ok = Database::withTypeDatabase(typeDb, [&] { return countRows(code, false, &row, &error); }, &outer);
        if (!ok && error.isEmpty())
            error = outer;
    }
    if (!ok)
        return CallResult::failure(error);
    return CallResult::success(row);
}

} // namespace qz::server
