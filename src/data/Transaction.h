#pragma once
// A transaction over the tables of one change: commits at the end, rolls back when
// abandoned (destroyed without commit). A failed start is reported.
//  - a batch waits at most one second to start (SQLite BEGIN IMMEDIATE with a 1000 ms
//    busy timeout, the connection's longer one afterwards; PostgreSQL lock_timeout 1s);
//  - a short step (one employee's save or transfer, a control number, a counter)
//    waits for a colleague's lock up to kShortStepWaitMs, at start and on every lock
//    it takes, so a clerk does not see a busy moment as an error.
// One connection serves the main and the payroll type's database, so a change's
// tables commit together.
#include <QString>

namespace qz::data {

constexpr int kShortStepWaitMs = 15000;

class Transaction {
public:
    enum class Kind { Batch, ShortStep };
    explicit Transaction(Kind kind = Kind::Batch);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool started() const { return started_; }
    QString errorText() const { return error_; }
    bool commit();
    void rollback();

private:
    bool started_ = false;
    bool done_ = false;
    QString error_;
    int level_ = 0; // 1 = the outer transaction; deeper ones are savepoints
};

} // namespace qz::data
