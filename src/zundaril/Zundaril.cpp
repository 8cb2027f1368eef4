// The shared library's functions with a value: scrambling, control numbers, currency
// conversion and the daily update of the employees' states.
#include "zundaril/Zundaril.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "platform/Decimal.h"

#include <QSqlQuery>

namespace qz::zundaril {

using qz::data::Database;

namespace {

thread_local QString lastErrorText;

QString col(const char *name) { return Database::quote(QLatin1String(name)); }

void fail(const QString &text)
{
    lastErrorText = text;
}

} // namespace

QString lastError() { return lastErrorText; }

QString FCRIPT(const QString &text)
{
    QString out = text;
    for (QChar &ch : out) {
        const ushort c = ch.unicode();
        if (c >= 32 && c <= 126)
            ch = QChar(ushort(158 - c));
        else if (c >= 160 && c <= 255)
            ch = QChar(ushort(415 - c));
    }
    return out;
}

namespace {

// One attempt: the counter row is moved on by `count` and read back in one statement
// inside a short transaction, so the row lock (PostgreSQL) or the write lock (SQLite)
// makes two users wait for each other instead of getting the same numbers. *value is
// the last number of the block.
bool nextControlNumber(qint64 *value, qint64 count = 1)
{
    const QString table = Database::sqlName(QZNOMNUMCTL::def());
    qz::data::Transaction tr(qz::data::Transaction::Kind::ShortStep);
    if (!tr.started()) {
        fail(tr.errorText());
        return false;
    }
    QString error;
    if (!Database::exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (1, 0) ON CONFLICT DO NOTHING")
                            .arg(table, col("ID"), col("VALOR")),
                        {}, &error)) {
        fail(error);
        return false;
    }
    {
        QSqlQuery q;
        if (!Database::exec(q, QStringLiteral("UPDATE %1 SET %2 = %2 + ? WHERE %3 = 1 RETURNING %2")
                                   .arg(table, col("VALOR"), col("ID")),
                            {count}, &error)) {
            fail(error);
            return false;
        }
        if (!q.next()) {
            fail(QStringLiteral("No se pudo obtener el número de control."));
            return false;
        }
        *value = q.value(0).toLongLong();
        q.finish();
    }
    if (!tr.commit()) {
        fail(tr.errorText());
        return false;
    }
    return true;
}

} // namespace

QString GETNUMCONTROL()
{
    // Each attempt waits at most a second for the lock; a failed one changed nothing,
    // so a few more are tried before a busy moment becomes an error for the user.
    constexpr int kAttempts = 5;
    qint64 value = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (nextControlNumber(&value)) {
            lastErrorText.clear();
            return QString::number(value).left(15);
        }
    }
    return {};
}

bool reserveControlNumbers(qint64 count, qint64 *first)
{
    if (count <= 0) {
        *first = 0;
        lastErrorText.clear();
        return true;
    }
    constexpr int kAttempts = 5;
    qint64 last = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (nextControlNumber(&last, count)) {
            lastErrorText.clear();
            *first = last - count + 1;
            return true;
        }
    }
    return false;
}

QString CONVBC(const QString &amountText, bool *ok)
{
    bool parsed = false;
    Decimal amount = Decimal::fromString(amountText, &parsed);
    if (!parsed)
        amount = Decimal();
    bool fits = false;
    const Decimal factor = DCT.FACTORCONVERSION.rescaled(4, &fits);
    Decimal result;
    if (fits)
        result = factor.isZero() ? amount.rescaled(2, &fits) : amount.dividedBy(factor, 2, &fits);
    if (ok)
        *ok = fits;
    return fits ? result.toString(2) : QString();
}

QString convbcOverflowText()
{
    return QStringLiteral("El monto convertido excede el máximo que se puede representar.");
}

qint32 ACTESTATUS(qint32 date)
{
    const QString per = Database::sqlName(QZNOMPER::def());
    if (per.isEmpty()) {
        fail(QStringLiteral("No hay un tipo de nómina / planilla activo."));
        return 0;
    }
    // With one database for every type, the active type's employees are those of its code.
    QString typeFilter;
    QVariantList typeBind;
    if (Database::sistema() == 0) {
        typeFilter = QStringLiteral(" AND %1 = ?").arg(col("TIPNOM"));
        typeBind << GLO.CODTIP;
    }
    QString error;
    {
        // Nothing due: no transaction, so a start takes no write lock.
        QSqlQuery q;
        const QString due = QStringLiteral(
                                "SELECT 1 FROM %1 WHERE ((%2 = ? AND %3 <> 0 AND %3 <= ?) OR (%2 = ? AND %4 <> 0 "
                                "AND %4 <= ?))%5 LIMIT 1")
                                .arg(per, col("ESTADO"), col("FECHAREIVAC"), col("FECHAREISUS"), typeFilter);
        if (!Database::exec(q, due, QVariantList{QStringLiteral("Vacaciones"), date, QStringLiteral("Suspendido"), date} + typeBind,
                            &error)) {
            fail(error);
            return 0;
        }
        const bool any = q.next();
        q.finish();
        if (!any) {
            lastErrorText.clear();
            return 1;
        }
    }
    qz::data::Transaction tr;
    if (!tr.started()) {
        fail(tr.errorText());
        return 0;
    }
    const QVariantList vacation =
        QVariantList{QStringLiteral("Activo"), QStringLiteral("Vacaciones"), date} + typeBind;
    if (!Database::exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ? AND %3 <> 0 AND %3 <= ?%4")
                            .arg(per, col("ESTADO"), col("FECHAREIVAC"), typeFilter),
                        vacation, &error)) {
        fail(error);
        return 0;
    }
    const QVariantList suspension =
        QVariantList{QStringLiteral("Activo"), QStringLiteral("Suspendido"), date} + typeBind;
    if (!Database::exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = 0 WHERE %2 = ? AND %4 <> 0 AND %4 <= ?%5")
                            .arg(per, col("ESTADO"), col("SUSPENDIDO"), col("FECHAREISUS"), typeFilter),
                        suspension, &error)) {
        fail(error);
        return 0;
    }
    if (!tr.commit()) {
        fail(tr.errorText());
        return 0;
    }
    lastErrorText.clear();
    return 1;
}

} // namespace qz::zundaril
