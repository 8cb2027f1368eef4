#pragma once
// A batch change: waits at most one second to start (SQLite BEGIN IMMEDIATE with a
// 1000 ms busy timeout, the connection's longer one afterwards; PostgreSQL
// lock_timeout 1s), commits at the end, rolls back
// when abandoned (destroyed without commit). A failed start is reported.
// One connection serves the main and the payroll type's database, so a batch's
// tables commit together.
#include <QString>

namespace qz::data {

class Transaction {
public:
    Transaction();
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
