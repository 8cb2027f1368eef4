#include "TestTables.h"

#include "data/Table.h"
#include "data/Transaction.h"
#include "support/ColleagueLock.h"
#include "support/TestDb.h"
#include "support/Wait.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <optional>
#include <thread>

namespace {

using namespace qztest;
using qz::data::Database;
using qz::data::Engine;
using qz::data::Table;
using qz::data::Transaction;

struct Batch {
    qz::test::TestDatabase db{1};
    Table emp{TSP};
    Table cia{TSC};
    Batch()
    {
        QString error;
        EXPECT_TRUE(createTypeTables(1, &error)) << qPrintable(error);
        EXPECT_TRUE(Database::setActiveTypeDatabase(Database::typeDatabaseName(1), &error)) << qPrintable(error);
    }
    // One row in the main database and one in the payroll type's.
    void addBoth(int n)
    {
        TSC.clear();
        TSC.CODIGO = n;
        EXPECT_TRUE(cia.add()) << qPrintable(cia.errorText());
        TSP.clear();
        TSP.FICHA = QString::number(n);
        EXPECT_TRUE(emp.add()) << qPrintable(emp.errorText());
    }
    bool has(int n)
    {
        TSC.CODIGO = n;
        TSP.FICHA = QString::number(n);
        const bool inMain = cia.fetch(QZTSTCIA::KEYCIA01);
        const bool inType = emp.fetch(QZTSTPER::KEYTST01);
        EXPECT_EQ(inMain, inType) << "main and type database disagree for " << n;
        return inMain && inType;
    }
};

TEST(DataTransaction, CommitsAndRollsBackMainAndTypeDatabaseTogether)
{
    QZ_REQUIRE_DB();
    Batch b;
    {
        Transaction t;
        ASSERT_TRUE(t.started()) << qPrintable(t.errorText());
        b.addBoth(1);
    } // abandoned
    EXPECT_FALSE(b.has(1));
    {
        Transaction t;
        ASSERT_TRUE(t.started()) << qPrintable(t.errorText());
        b.addBoth(2);
        t.rollback();
    }
    EXPECT_FALSE(b.has(2));
    {
        Transaction t;
        ASSERT_TRUE(t.started()) << qPrintable(t.errorText());
        b.addBoth(3);
        {
            Transaction inner; // a nested batch undone alone
            ASSERT_TRUE(inner.started()) << qPrintable(inner.errorText());
            b.addBoth(4);
        }
        // A refused write does not spoil the rest of the batch (PostgreSQL aborts otherwise).
        TSP.clear();
        TSP.FICHA = QStringLiteral("3");
        EXPECT_FALSE(b.emp.add());
        EXPECT_EQ(b.emp.errorCode(), 40);
        b.addBoth(5);
        ASSERT_TRUE(t.commit()) << qPrintable(t.errorText());
    }
    EXPECT_TRUE(b.has(3));
    EXPECT_FALSE(b.has(4));
    EXPECT_TRUE(b.has(5));
    EXPECT_EQ(Database::transactionDepth(), 0);
}

TEST(DataTransaction, FailedStatementIsReportedAtCommit)
{
    QZ_REQUIRE_DB();
    Batch b;
    Transaction t;
    ASSERT_TRUE(t.started());
    b.addBoth(1);
    QString error;
    EXPECT_FALSE(Database::exec(QStringLiteral("SELECT * FROM \"NO_SUCH_TABLE\""), {}, &error));
    EXPECT_FALSE(error.isEmpty());
    if (Database::engine() == Engine::PostgreSQL) {
        // The server has dropped the whole batch: commit must say so, not pretend.
        EXPECT_FALSE(t.commit());
        EXPECT_FALSE(t.errorText().isEmpty());
        EXPECT_FALSE(b.has(1));
    } else {
        EXPECT_TRUE(t.commit()) << qPrintable(t.errorText());
        EXPECT_TRUE(b.has(1));
    }
}

// Another connection holds the write lock: the batch gives up after about a second
// and says so, and starts once the lock is gone.
TEST(DataTransaction, WaitsAtMostASecondForTheLock)
{
    QZ_REQUIRE_DB();
    Batch b;
    b.addBoth(1);
    std::promise<bool> holding;
    std::promise<void> release;
    std::thread holder([&] {
        bool ok;
        {
            Transaction t;
            ok = t.started();
            if (ok && Database::engine() == Engine::PostgreSQL) {
                // PostgreSQL never blocks BEGIN: hold the row instead.
                Table emp(TSP);
                TSP.FICHA = QStringLiteral("1");
                ok = emp.fetch(QZTSTPER::KEYTST01) && emp.put();
            }
            holding.set_value(ok);
            release.get_future().wait();
        }
        Database::closeThreadConnection();
    });
    ASSERT_EQ(qz::test::await(holding.get_future(), "the other connection to take the lock"), true);
    // How long the refused step waited: the whole second (a wait cannot end early, so
    // this bound holds however loaded the machine), and not the five seconds an
    // ordinary statement waits.
    QElapsedTimer clock;
    qint64 waited = -1;
    if (Database::engine() == Engine::SQLite) {
        clock.start();
        Transaction t;
        waited = clock.elapsed();
        EXPECT_FALSE(t.started());
        EXPECT_FALSE(t.errorText().isEmpty());
        EXPECT_FALSE(t.commit());
    } else {
        Transaction t;
        ASSERT_TRUE(t.started()) << qPrintable(t.errorText());
        EXPECT_EQ(scalar(QStringLiteral("SHOW lock_timeout")).toString(), QStringLiteral("1s"));
        TSP.FICHA = QStringLiteral("1");
        ASSERT_TRUE(b.emp.fetch(QZTSTPER::KEYTST01));
        clock.start();
        EXPECT_FALSE(b.emp.put());
        waited = clock.elapsed();
        EXPECT_EQ(b.emp.errorCode(), 90);
        EXPECT_FALSE(b.emp.errorText().isEmpty());
    }
    EXPECT_GE(waited, 950);
    EXPECT_LT(waited, qz::data::kBusyTimeoutMs);
    release.set_value();
    holder.join();
    Transaction t;
    EXPECT_TRUE(t.started()) << qPrintable(t.errorText());
    b.addBoth(2);
    EXPECT_TRUE(t.commit());
}

// SQLite: while a colleague's batch holds the write lock, a start on the installed
// database (the tables' check) and reads go on; ordinary statements keep waiting
// several seconds for a lock, also after a batch that could not start.
TEST(DataTransaction, OrdinaryStatementsWaitLongerThanABatchStart)
{
    QZ_REQUIRE_DB();
    Batch b;
    if (Database::engine() != Engine::SQLite)
        GTEST_SKIP() << "SQLite's locking";
    b.addBoth(1);
    const auto busyTimeout = [] { return scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(); };
    EXPECT_EQ(busyTimeout(), qz::data::kBusyTimeoutMs);
    std::promise<bool> holding;
    std::promise<void> release;
    std::thread holder([&] {
        {
            Transaction t;
            holding.set_value(t.started());
            release.get_future().wait();
        }
        Database::closeThreadConnection();
    });
    ASSERT_EQ(qz::test::await(holding.get_future(), "the other connection to start its batch"), true);
    QString error;
    EXPECT_TRUE(Database::ensureMainTables(&error)) << qPrintable(error);
    EXPECT_TRUE(b.has(1));
    {
        Transaction t;
        EXPECT_FALSE(t.started());
    }
    EXPECT_EQ(busyTimeout(), qz::data::kBusyTimeoutMs);
    release.set_value();
    holder.join();
}

// A short step held up by a colleague knows it was, wherever the lock stopped it: a
// colleague writing the row it writes (SQLite: at its start; PostgreSQL: on the
// statement), a colleague still reading the file (SQLite: at its commit, which waits
// the step's own wait; PostgreSQL keeps no writer waiting for a reader). Nothing of the
// step is kept, the connection's statements wait as before it, and an ordinary failure
// is no colleague's lock.
TEST(DataTransaction, AShortStepHeldUpByAColleagueSaysSo)
{
    QZ_REQUIRE_DB();
    Batch b;
    b.addBoth(1);
    const bool sqlite = Database::engine() == Engine::SQLite;
    const auto busyTimeout = [] { return scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(); };
    const auto name = [] { return scalar(QStringLiteral("SELECT \"NOMBRE\" FROM %1").arg(Database::sqlName(QZTSTCIA::def()))).toString(); };
    // Row 1 of both databases renamed in one step that waits 50 ms for each lock.
    const auto step = [&](const QString &to) {
        Transaction t(50);
        bool ok = t.started();
        if (ok && sqlite) {
            EXPECT_EQ(busyTimeout(), 50);
        }
        TSP.FICHA = QStringLiteral("1");
        TSC.CODIGO = 1;
        ok = ok && b.emp.fetch(QZTSTPER::KEYTST01) && b.cia.fetch(QZTSTCIA::KEYCIA01);
        TSP.NOMBRE = TSC.NOMBRE = to;
        ok = ok && b.emp.put() && b.cia.put() && t.commit();
        // Whichever step stopped, the clerk reads that a colleague holds the data.
        const QString error = t.errorText().isEmpty() ? b.emp.errorText() : t.errorText();
        EXPECT_EQ(error.startsWith(QStringLiteral("Otro usuario está modificando estos datos")), !ok && t.lockBusy())
            << qPrintable(error);
        return std::make_pair(ok, t.lockBusy());
    };
    const struct {
        const char *name;
        std::function<void(std::optional<qz::test::ColleagueLock> &)> colleague;
        bool holdsUp;
    } cases[] = {
        {"a colleague writing the row",
         [](auto &c) {
             c.emplace(QStringLiteral("UPDATE %1 SET \"NOMBRE\" = 'OTRO' WHERE \"FICHA\" = '1'")
                           .arg(Database::sqlName(QZTSTPER::def())));
         },
         true},
        {"a colleague reading the file",
         [](auto &c) {
             c.emplace(qz::test::ColleagueLock::Reading{},
                       QStringLiteral("SELECT COUNT(*) FROM %1").arg(Database::sqlName(QZTSTCIA::def())));
         },
         sqlite},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::optional<qz::test::ColleagueLock> colleague;
            c.colleague(colleague);
            const auto [done, busy] = step(QStringLiteral("PASO"));
            EXPECT_EQ(done, !c.holdsUp);
            EXPECT_EQ(busy, c.holdsUp);
            if (sqlite) {
                EXPECT_EQ(busyTimeout(), qz::data::kBusyTimeoutMs);
            }
        }
        EXPECT_EQ(name(), c.holdsUp ? QString() : QStringLiteral("PASO"));
        EXPECT_EQ(step(QString()), std::make_pair(true, false));
    }
    Transaction t(50);
    ASSERT_TRUE(t.started()) << qPrintable(t.errorText());
    TSP.clear();
    TSP.FICHA = QStringLiteral("1");
    EXPECT_FALSE(b.emp.add());
    EXPECT_EQ(b.emp.errorCode(), 40);
    EXPECT_FALSE(t.lockBusy());
}

// A single save outside any transaction (a form's own save, the company record) waits
// for a colleague holding its row no longer than the connection's statements wait, the
// same on both engines (SQLite's busy timeout, PostgreSQL's session lock timeout), then
// gives up with the Spanish sentence and writes nothing. A transaction's own wait holds
// only while it lasts.
TEST(DataTransaction, ASingleSaveOutsideATransactionWaitsAsLongOnEitherEngine)
{
    QZ_REQUIRE_DB();
    Batch b;
    b.addBoth(1);
    const bool sqlite = Database::engine() == Engine::SQLite;
    const auto statementWait = [sqlite] {
        return scalar(sqlite ? QStringLiteral("PRAGMA busy_timeout")
                             : QStringLiteral("SELECT setting FROM pg_settings WHERE name = 'lock_timeout'"))
            .toInt();
    };
    ASSERT_EQ(statementWait(), qz::data::kBusyTimeoutMs);
    {
        Transaction t(50);
        ASSERT_TRUE(t.started()) << qPrintable(t.errorText());
        EXPECT_EQ(statementWait(), 50);
    }
    ASSERT_EQ(statementWait(), qz::data::kBusyTimeoutMs);

    const QString table = Database::sqlName(QZTSTCIA::def());
    const auto name = [&] { return scalar(QStringLiteral("SELECT \"NOMBRE\" FROM %1 WHERE \"CODIGO\" = 1").arg(table)).toString(); };
    TSC.CODIGO = 1;
    ASSERT_TRUE(b.cia.fetch(QZTSTCIA::KEYCIA01)) << qPrintable(b.cia.errorText());
    TSC.NOMBRE = QStringLiteral("MIO");
    {
        qz::test::ColleagueLock colleague(QStringLiteral("UPDATE %1 SET \"NOMBRE\" = 'OTRO' WHERE \"CODIGO\" = 1").arg(table));
        EXPECT_FALSE(b.cia.put());
        EXPECT_TRUE(b.cia.errorText().startsWith(
            QStringLiteral("Otro usuario está modificando estos datos en este momento; intente de nuevo.|")))
            << qPrintable(b.cia.errorText());
    }
    EXPECT_EQ(name(), QString());
    // Once the colleague has let go, the same save goes in.
    EXPECT_TRUE(b.cia.put()) << qPrintable(b.cia.errorText());
    EXPECT_EQ(name(), QStringLiteral("MIO"));
}

// A statement the connection prepares for the first time while a colleague holds the
// whole table (PostgreSQL: LOCK TABLE, as maintenance of a table does; it parses under
// the table's lock) is stopped at its prepare: a colleague's lock like one met at the
// run, for the statement (the Spanish sentence) and for the step around it, which may
// then wait and try again. SQLite: the colleague writing the table holds the file, and
// the step stops at its start.
TEST(DataTransaction, AStatementPreparedUnderAColleaguesLockIsABusyWait)
{
    QZ_REQUIRE_DB();
    Batch b;
    const QString table = Database::sqlName(QZTSTCIA::def());
    qz::test::ColleagueLock colleague(Database::engine() == Engine::SQLite
                                          ? QStringLiteral("INSERT INTO %1 (\"CODIGO\") VALUES (9)").arg(table)
                                          : QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table));
    Transaction t(50);
    if (t.started()) {
        // A text this connection has not prepared yet.
        QSqlError e;
        EXPECT_EQ(Database::runPrepared(QStringLiteral("UPDATE %1 SET \"NOMBRE\" = ? WHERE \"CODIGO\" = ?").arg(table),
                                        {QStringLiteral("MIO"), 9}, &e),
                  nullptr);
        EXPECT_TRUE(qz::data::lockWaitExpired(e)) << qPrintable(e.nativeErrorCode());
        EXPECT_TRUE(Database::errorText(e).startsWith(QStringLiteral("Otro usuario está modificando estos datos")))
            << qPrintable(Database::errorText(e));
    }
    EXPECT_TRUE(t.lockBusy());
}

// The server ends the session (an administrator, a restart): the batch's writes go
// with it, none of the rest is written on a new session, each failure says the
// connection was lost, and the next step works on a new session.
TEST(DataTransaction, SessionEndedByTheServer)
{
    QZ_REQUIRE_DB();
    Batch b;
    if (Database::engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "a server's session";
    const QString lost = QStringLiteral("Se perdió la conexión con el servidor de base de datos.");
    QString error;
    {
        Transaction t;
        ASSERT_TRUE(t.started()) << qPrintable(t.errorText());
        b.addBoth(1);
        ASSERT_TRUE(qz::test::endThisSession(&error)) << qPrintable(error);
        TSC.clear();
        TSC.CODIGO = 2;
        EXPECT_FALSE(b.cia.add());
        EXPECT_TRUE(b.cia.errorText().startsWith(lost)) << b.cia.errorText().toStdString();
        TSP.clear();
        TSP.FICHA = QStringLiteral("2");
        EXPECT_FALSE(b.emp.add()) << "written outside its batch";
        EXPECT_FALSE(t.commit());
        EXPECT_TRUE(t.errorText().startsWith(lost)) << t.errorText().toStdString();
    }
    EXPECT_EQ(Database::transactionDepth(), 0);
    EXPECT_FALSE(b.has(1));
    EXPECT_FALSE(b.has(2));

    // Between two steps: the first statement says so, the next one reconnects.
    ASSERT_TRUE(qz::test::endThisSession(&error)) << qPrintable(error);
    EXPECT_FALSE(Database::exec(QStringLiteral("SELECT 1"), {}, &error));
    EXPECT_TRUE(error.startsWith(lost)) << error.toStdString();
    b.addBoth(3);
    EXPECT_TRUE(b.has(3));

    // The same when the first step is a batch's start.
    ASSERT_TRUE(qz::test::endThisSession(&error)) << qPrintable(error);
    {
        Transaction t;
        EXPECT_FALSE(t.started());
        EXPECT_TRUE(t.errorText().startsWith(lost)) << t.errorText().toStdString();
    }
    EXPECT_EQ(Database::transactionDepth(), 0);
    b.addBoth(4);
    EXPECT_TRUE(b.has(4));
}

} // namespace
