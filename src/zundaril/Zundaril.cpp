// The shared library's functions with a value: scrambling, control numbers, currency
// conversion and the daily update of the employees' states.
#include "zundaril/Zundaril.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "platform/Decimal.h"
#include "ui/PleaseWait.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <functional>
#include <optional>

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

// How long a step that takes a number waits for a colleague's lock before the
// please-wait window says so.
constexpr int kQuietWaitMs = 1000;
int quietWaitMs = kQuietWaitMs;
int stepWaitMs = qz::data::kShortStepWaitMs;

// The last try of a step on this thread was held up by a colleague holding a counter
// (not the data the step writes): what the clerk is told names it.
thread_local bool counterHeldUp = false;

// One run of the counter's statement, which returns the value taken; inside the
// caller's transaction when there is one (a colleague's lock is then noted for the
// whole step), else in a short one of its own that waits at most `waitMs`.
StepOutcome runCounter(const QString &sql, const QVariantList &binds, const QString &noRowText, int waitMs,
                       qint64 *value, QString *error)
{
    // A transaction of the counter's own waits for nothing but the counter.
    const auto ownBusy = [](const qz::data::Transaction &own) {
        if (!own.lockBusy())
            return StepOutcome::Failed;
        counterHeldUp = true;
        return StepOutcome::Busy;
    };
    std::optional<qz::data::Transaction> own;
    if (Database::transactionDepth() == 0) {
        own.emplace(waitMs);
        if (!own->started()) {
            *error = own->errorText();
            return ownBusy(*own);
        }
    }
    QSqlError e;
    QSqlQuery *q = Database::runPrepared(sql, binds, &e);
    if (!q) {
        *error = Database::errorText(e);
        return noteCounterWait(e) ? StepOutcome::Busy : StepOutcome::Failed;
    }
    const bool found = q->next();
    if (found)
        *value = q->value(0).toLongLong();
    q->finish();
    if (!found) {
        *error = noRowText;
        return StepOutcome::Failed;
    }
    if (own && !own->commit()) {
        *error = own->errorText();
        return ownBusy(*own);
    }
    return StepOutcome::Done;
}

bool onUserInterfaceThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return qobject_cast<const QApplication *>(app) && QThread::currentThread() == app->thread();
}

// The counter row of QZNOMNUMCTL moved on by `count` in one statement (the row is made
// by the first number ever taken); *value is the last number of the block.
bool nextControlNumber(qint64 *value, qint64 count)
{
    // Made once per thread and engine: a batch takes a number for every row it adds.
    const QString table = Database::sqlName(QZNOMNUMCTL::def());
    thread_local QString madeFor, sql;
    if (madeFor != table) {
        sql = QStringLiteral("INSERT INTO %1 AS n (%2, %3) VALUES (1, ?) ON CONFLICT (%2) DO UPDATE SET %3 = "
                             "n.%3 + EXCLUDED.%3 RETURNING %3")
                  .arg(table, col("ID"), col("VALOR"));
        madeFor = table;
    }
    QString error;
    if (!takeCounter(sql, {count}, QStringLiteral("No se pudo obtener el número de control."), value, &error)) {
        fail(error);
        return false;
    }
    lastErrorText.clear();
    return true;
}

} // namespace

bool noteCounterWait(const QSqlError &e)
{
    const bool busy = qz::data::noteLockWait(e);
    if (busy)
        counterHeldUp = true;
    return busy;
}

QString counterBusyText()
{
    return QStringLiteral("Otro usuario tiene ocupado el contador en este momento; intente de nuevo.");
}

QString busyText()
{
    return counterHeldUp ? counterBusyText() : Database::colleagueBusyText();
}

StepOutcome waitingForColleague(const std::function<StepOutcome(int waitMs)> &attempt)
{
    // Inside a transaction the step runs once: its failure ends the caller's batch.
    if (Database::transactionDepth() > 0)
        return attempt(quietWaitMs);
    counterHeldUp = false;
    StepOutcome outcome = attempt(quietWaitMs);
    if (outcome != StepOutcome::Busy)
        return outcome;
    // A waiting window already up (the step's own progress) says it for the while,
    // and then shows its own lines again.
    const bool show = onUserInterfaceThread();
    const bool wasOpen = show && ui::windowMenOpen();
    const QString lines[3] = {GLO.MENSAJE, GLO.MENSAJE2, GLO.MENSAJE3};
    if (show) {
        GLO.MENSAJE = counterHeldUp
            ? QStringLiteral("Un momento por favor, esperando que otro usuario libere el contador...")
            : QStringLiteral("Un momento por favor, otro usuario está modificando estos datos...");
        GLO.MENSAJE2.clear();
        GLO.MENSAJE3.clear();
        if (wasOpen)
            ui::displayWindowMen();
        else
            ui::openWindowMen();
    }
    counterHeldUp = false;
    outcome = attempt(qMax(stepWaitMs - quietWaitMs, 1));
    if (wasOpen) {
        GLO.MENSAJE = lines[0];
        GLO.MENSAJE2 = lines[1];
        GLO.MENSAJE3 = lines[2];
        ui::displayWindowMen();
    } else if (show) {
        ui::closeWindowMen();
    }
    return outcome;
}

bool inShortStep(const std::function<bool(QString *error)> &work, QString *error)
{
    const StepOutcome outcome = waitingForColleague([&](int waitMs) {
        error->clear();
        qz::data::Transaction tr(waitMs);
        if (tr.started() && work(error) && tr.commit())
            return StepOutcome::Done;
        if (error->isEmpty())
            *error = tr.errorText();
        return tr.lockBusy() ? StepOutcome::Busy : StepOutcome::Failed;
    });
    if (outcome == StepOutcome::Busy)
        *error = busyText();
    return outcome == StepOutcome::Done;
}

bool takeCounter(const QString &sql, const QVariantList &binds, const QString &noRowText, qint64 *value,
                 QString *error)
{
    const StepOutcome outcome = waitingForColleague(
        [&](int waitMs) { return runCounter(sql, binds, noRowText, waitMs, value, error); });
    if (outcome == StepOutcome::Busy)
        *error = busyText();
    return outcome == StepOutcome::Done;
}

void setCounterWaitsForTest(int quietMs, int totalMs)
{
    quietWaitMs = quietMs < 0 ? kQuietWaitMs : quietMs;
    stepWaitMs = totalMs < 0 ? qz::data::kShortStepWaitMs : totalMs;
}

QString controlNumberText(qint64 number)
{
    return QString::number(number).left(15);
}

QString GETNUMCONTROL()
{
    qint64 value = 0;
    if (!nextControlNumber(&value, 1))
        return {};
    return controlNumberText(value);
}

bool reserveControlNumbers(qint64 count, qint64 *first)
{
    if (count <= 0) {
        *first = 0;
        lastErrorText.clear();
        return true;
    }
    qint64 last = 0;
    if (!nextControlNumber(&last, count))
        return false;
    *first = last - count + 1;
    return true;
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

qint32 ACTESTATUS(qint32 date, bool *moved)
{
    if (moved)
        *moved = false;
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
    if (moved)
        *moved = true;
    lastErrorText.clear();
    return 1;
}

} // namespace qz::zundaril
