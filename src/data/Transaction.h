#pragma once
// A transaction over the tables of one change: commits at the end, rolls back when
// abandoned (destroyed without commit). A failed start is reported.
//  - a batch waits at most one second to start (SQLite BEGIN IMMEDIATE with a 1000 ms
//    busy timeout, the connection's longer one afterwards; PostgreSQL lock_timeout 1s);
//  - a short step (one employee's save or transfer, a control number, a counter)
//    waits for a colleague's lock up to kShortStepWaitMs, at start, on every lock
//    it takes and at its commit (SQLite: a colleague still reading the file), so a
//    clerk does not see a busy moment as an error.
// One connection serves the main and the payroll type's database, so a change's
// tables commit together.
#include "data/Database.h" // lockWaitExpired

#include <QString>

class QSqlError;

namespace qz::data {

constexpr int kShortStepWaitMs = 15000;

// Whether a statement failed because a colleague held the lock it waited for
// (lockWaitExpired, Database.h), and the transaction open on this thread keeps it in
// mind: its lockBusy() then says so, and whoever runs the whole step knows to wait and
// try again. Database::errorText notes every failure it words.
bool noteLockWait(const QSqlError &e);

class Transaction {
public:
    enum class Kind { Batch, ShortStep };
    explicit Transaction(Kind kind = Kind::Batch);
    // Waits at most `waitMs` for a colleague's lock, at start, on every lock it takes
    // and at its commit.
    explicit Transaction(int waitMs);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool started() const { return started_; }
    QString errorText() const { return error_; }
    // A colleague held a lock past the wait: at the start, at the commit, or on a
    // statement inside (noteLockWait). Nothing of the step is kept then.
    bool lockBusy() const;
    bool commit();
    void rollback();

private:
    Transaction(int startWaitMs, int lockWaitMs);
    void endOuter();

    bool started_ = false;
    bool done_ = false;
    bool lockBusy_ = false;
    QString error_;
    int lockWaitMs_ = 0; // SQLite: the wait of its statements and its commit
    int level_ = 0; // 1 = the outer transaction; deeper ones are savepoints
};

} // namespace qz::data
