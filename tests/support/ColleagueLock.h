#pragma once
// A colleague's lock: another connection (a thread of its own) runs `sql` inside a
// batch and keeps the batch open until the object goes. SQLite: the colleague holds
// the database's write lock; PostgreSQL: the locks `sql` took (the rows it wrote).
// A reading colleague (ColleagueLock::Reading) runs a query in a plain transaction and
// keeps it open: on SQLite its read lock holds every writer's commit up; PostgreSQL
// keeps no writer waiting for a reader.
// counterColleagues: both ways of holding up a counter, for a table of cases.
// OnWaitingWindow: the colleague lets go while the clerk's please-wait window is up.
#include "data/Database.h"
#include "data/Transaction.h"
#include "support/Wait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace qz::test {

class ColleagueLock {
public:
    struct Reading {};
    // A colleague no one can read past: SQLite holds the whole file exclusively,
    // PostgreSQL locks `table` ACCESS EXCLUSIVE (a reader of it waits).
    struct Barring {};

    explicit ColleagueLock(const QString &sql, const QVariantList &binds = {})
    {
        start([sql, binds](const std::function<void(const QString &)> &holding) {
            {
                data::Transaction t;
                QString error = t.errorText();
                if (t.started() && !data::Database::exec(sql, binds, &error))
                    t.rollback();
                holding(t.started() ? error : QStringLiteral("no se inició: ") + error);
            }
        });
    }
    ColleagueLock(Reading, const QString &query)
    {
        start([query](const std::function<void(const QString &)> &holding) {
            QString error;
            QSqlQuery q;
            if (data::Database::exec(QStringLiteral("BEGIN"), {}, &error) && data::Database::exec(q, query, {}, &error))
                q.next();
            q.finish(); // the transaction keeps the read lock
            holding(error);
            data::Database::exec(QStringLiteral("ROLLBACK"));
        });
    }
    ColleagueLock(Barring, const QString &table)
    {
        start([table](const std::function<void(const QString &)> &holding) {
            QString error;
            const bool sqlite = data::Database::engine() == data::Engine::SQLite;
            if (data::Database::exec(sqlite ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("BEGIN"), {}, &error)
                && !sqlite)
                data::Database::exec(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table), {}, &error);
            holding(error);
            data::Database::exec(QStringLiteral("ROLLBACK"));
        });
    }
    ~ColleagueLock()
    {
        release_.set_value();
        thread_.join();
    }
    ColleagueLock(const ColleagueLock &) = delete;
    ColleagueLock &operator=(const ColleagueLock &) = delete;

private:
    // `hold` runs on the colleague's thread and calls its argument once it holds the
    // lock, which it keeps until that call returns (when the object goes).
    void start(std::function<void(const std::function<void(const QString &)> &)> hold)
    {
        std::future<QString> held = holding_.get_future();
        thread_ = std::thread([this, hold = std::move(hold)] {
            hold([this](const QString &error) {
                holding_.set_value(error);
                release_.get_future().wait();
            });
            data::Database::closeThreadConnection();
        });
        const std::optional<QString> error = await(std::move(held), "the colleague to take the lock");
        EXPECT_EQ(error.value_or(QStringLiteral("sin respuesta")), QString()) << error.value_or(QString()).toStdString();
    }

    std::promise<QString> holding_;
    std::promise<void> release_;
    std::thread thread_;
};

// The calling thread's connection gives up on a colleague's lock at once instead of
// waiting out its bound, while the object lives.
class NoLockWait {
public:
    NoLockWait()
    {
        QSqlQuery q;
        if (data::Database::exec(q, sqlite() ? QStringLiteral("PRAGMA busy_timeout") : QStringLiteral("SHOW lock_timeout"), {},
                                  nullptr)
            && q.next())
            before_ = q.value(0).toString();
        q.finish();
        set(sqlite() ? QStringLiteral("0") : QStringLiteral("1ms"));
    }
    ~NoLockWait() { set(before_); }
    NoLockWait(const NoLockWait &) = delete;
    NoLockWait &operator=(const NoLockWait &) = delete;

private:
    static bool sqlite() { return data::Database::engine() == data::Engine::SQLite; }
    static void set(const QString &value)
    {
        if (sqlite())
            data::Database::exec(QStringLiteral("PRAGMA busy_timeout = ") + value);
        else
            data::Database::exec(QStringLiteral("SET lock_timeout = '") + value + QLatin1Char('\''));
    }
    QString before_;
};

// The two ways a colleague holds up whoever takes a number from a counter: writing the
// counter's row (`column` of `table` set to itself), and reading the table, which on
// SQLite keeps a writer's commit waiting (PostgreSQL keeps no writer waiting for a
// reader, so there it holds nothing up).
struct CounterColleague {
    const char *name;
    QString writes, reads;
    bool holdsUp;
    // Whether a step that takes the number inside its own transaction finds the counter
    // itself held (PostgreSQL: the row it writes); on SQLite it waits for the file, at
    // its start or its commit, as for any other data.
    bool holdsTheCounter;
    void hold(std::optional<ColleagueLock> &colleague) const
    {
        if (reads.isEmpty())
            colleague.emplace(writes);
        else
            colleague.emplace(ColleagueLock::Reading{}, reads);
    }
};
inline std::vector<CounterColleague> counterColleagues(const QString &table, const char *column)
{
    const QString c = data::Database::quote(QLatin1String(column));
    const bool sqlite = data::Database::engine() == data::Engine::SQLite;
    return {{"writing the counter row", QStringLiteral("UPDATE %1 SET %2 = %2").arg(table, c), {}, true, !sqlite},
            {"reading the counter", {}, QStringLiteral("SELECT COUNT(*) FROM ") + table, sqlite, false}};
}

// A colleague who lets go the moment the clerk's please-wait window shows: `then` runs
// on the user-interface thread when the window opens (once), while the object lives.
class OnWaitingWindow : public QObject {
public:
    explicit OnWaitingWindow(std::function<void()> then) : then_(std::move(then))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~OnWaitingWindow() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && then_ && o->objectName() == QLatin1String("WINDOW_MEN"))
            std::exchange(then_, {})();
        return false;
    }

private:
    std::function<void()> then_;
};

} // namespace qz::test
