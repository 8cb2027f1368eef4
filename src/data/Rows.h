#pragma once
// Reading the rows of a statement that runs again and again (a list's pages, a cursor's
// batches) straight from the engine's own client on the calling thread's connection:
// SQLite's statements and PostgreSQL's prepared statements, each prepared once per
// connection, and every value taken from the client as the type it arrives in. Qt SQL's
// drivers would turn each value into a QVariant through a row cache (SQLite: UTF-16 text
// made by the engine for every text), which costs a list more than the engine's own
// work. Values come out as those drivers give them, so callers see no difference.
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

struct sqlite3_stmt;
struct pg_result;

namespace qz::data {

// The row being read.
class RowValues {
public:
    int count() const { return count_; }
    // Column `i`'s value as Qt SQL's driver of the engine gives it: whole numbers as
    // qlonglong (int for PostgreSQL's INTEGER and SMALLINT), texts and NUMERIC as QString,
    // NULL as a null (but valid) QVariant.
    QVariant value(int i) const;
    qint64 integer(int i) const;

private:
    friend struct RowSource; // the reader that points it at each row
    sqlite3_stmt *stmt_ = nullptr;
    pg_result *result_ = nullptr;
    int row_ = 0;
    int count_ = 0;
};

// Runs `sql` (values as '?', bound from `binds` in order) and hands each row to `onRow`,
// which must not run statements of its own. False on failure, with the database's error
// in `error`; the rows handed over before a failure are to be dropped.
bool readRows(const QString &sql, const QVariantList &binds, const std::function<void(const RowValues &)> &onRow,
              QSqlError *error);

// `sql` with its '?' placeholders numbered as libpq takes them ($1, $2...); quoted texts
// and names are left alone.
QByteArray numberedPlaceholders(const QString &sql);

} // namespace qz::data
