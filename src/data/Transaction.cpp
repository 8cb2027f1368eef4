#include "data/Transaction.h"

#include "data/Database.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

namespace qz::data {

namespace {

// SQLite: the longest single wait of a transaction's start (see the constructor).
constexpr qint64 kSliceMs = 20;

// A statement of the transaction open on this thread waited out a colleague's lock.
thread_local bool lockWaitedOut = false;

QString savepointName(int level)
{
    return QStringLiteral("qz_t%1").arg(level);
}

} // namespace

bool noteLockWait(const QSqlError &e)
{
    const bool busy = lockWaitExpired(e);
    if (busy && Database::transactionDepth() > 0)
        lockWaitedOut = true;
    return busy;
}

// A batch's statements and commit wait as long as any other statement once it has
// started; a short step's wait holds for all of it.
Transaction::Transaction(Kind kind)
    : Transaction(kind == Kind::ShortStep ? kShortStepWaitMs : kBatchStartTimeoutMs,
                  kind == Kind::ShortStep ? kShortStepWaitMs : kBusyTimeoutMs)
{
}

Transaction::Transaction(int waitMs) : Transaction(waitMs, waitMs) {}

Transaction::Transaction(int waitMs, int lockWaitMs) : lockWaitMs_(lockWaitMs)
{
    // Opens the connection and attaches the payroll type's database first:
    // SQLite refuses to attach inside a transaction.
    if (!Database::isOpen()) {
        error_ = Database::lastOpenError();
        return;
    }
    const int depth = Database::transactionDepth();
    const bool sqlite = Database::engine() == Engine::SQLite;
    if (depth > 0) {
        // A batch inside a batch: its own part can still be undone alone.
        if (!Database::exec(QStringLiteral("SAVEPOINT ") + savepointName(depth + 1), {}, &error_))
            return;
    } else if (sqlite) {
        // Takes the write lock now, waiting at most the transaction's wait; once
        // started, the statements and the commit wait the transaction's lock wait.
        // SQLite's own wait sleeps longer and longer between its tries (a tenth of a
        // second after the first third), so a clerk who has waited a while keeps losing
        // the lock to colleagues who have just asked for it: the wait is made of short
        // ones, each beginning again with quick tries.
        lockWaitedOut = false;
        QElapsedTimer waited;
        waited.start();
        bool begun = false;
        do {
            const qint64 left = waitMs - waited.elapsed();
            Database::exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(qBound(qint64(1), left, qint64(kSliceMs))));
            QSqlQuery begin;
            begun = Database::exec(begin, QStringLiteral("BEGIN IMMEDIATE"), {}, &error_);
            lockBusy_ = !begun && lockWaitExpired(begin.lastError());
        } while (lockBusy_ && waited.elapsed() < waitMs);
        Database::exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(begun ? lockWaitMs_ : kBusyTimeoutMs));
        if (!begun)
            return;
    } else {
        lockWaitedOut = false;
        if (!Database::execAll({QStringLiteral("BEGIN"), QStringLiteral("SET LOCAL lock_timeout = '%1ms'").arg(waitMs)},
                               &error_)) {
            Database::exec(QStringLiteral("ROLLBACK")); // BEGIN may have gone through before the failure
            return;
        }
    }
    level_ = depth + 1;
    Database::setTransactionDepth(level_);
    started_ = true;
}

Transaction::~Transaction()
{
    if (started_ && !done_)
        rollback();
}

bool Transaction::lockBusy() const
{
    return lockBusy_ || (started_ && lockWaitedOut);
}

// The connection's statements wait as they did before the transaction.
void Transaction::endOuter()
{
    if (Database::engine() == Engine::SQLite && lockWaitMs_ != kBusyTimeoutMs)
        Database::exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(kBusyTimeoutMs));
}

bool Transaction::commit()
{
    if (!started_ || done_)
        return false;
    QString error;
    if (level_ > 1) {
        if (!Database::exec(QStringLiteral("RELEASE SAVEPOINT ") + savepointName(level_), {}, &error)) {
            error_ = error;
            return false;
        }
    } else if (Database::engine() == Engine::PostgreSQL) {
        // PostgreSQL answers COMMIT of a failed transaction with a silent rollback; the
        // driver's commit reads that answer and reports it as the failure it is. A
        // failed COMMIT has ended the transaction either way.
        QSqlDatabase db = Database::connection();
        if (!db.commit()) {
            lockBusy_ = lockWaitExpired(db.lastError());
            error_ = Database::errorText(db.lastError());
            rollback();
            return false;
        }
    } else {
        // A colleague still reading the file holds the commit up: a busy commit is a
        // colleague's lock like a busy start.
        QSqlQuery q;
        if (!Database::exec(q, QStringLiteral("COMMIT"), {}, &error)) {
            lockBusy_ = lockWaitExpired(q.lastError());
            error_ = error; // still open: the destructor or rollback() undoes it
            return false;
        }
    }
    done_ = true;
    Database::setTransactionDepth(level_ - 1);
    if (level_ == 1)
        endOuter();
    return true;
}

void Transaction::rollback()
{
    if (!started_ || done_)
        return;
    if (level_ > 1) {
        Database::exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepointName(level_));
        Database::exec(QStringLiteral("RELEASE SAVEPOINT ") + savepointName(level_));
    } else {
        Database::exec(QStringLiteral("ROLLBACK"));
        endOuter();
    }
    done_ = true;
    Database::setTransactionDepth(level_ - 1);
}

} // namespace qz::data
