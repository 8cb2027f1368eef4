// Rows read straight from the engine's client (lists' pages, cursors' batches): every
// value as Qt SQL's driver gives it, values bound as Qt binds them, a failed statement
// reported, and no lock left behind by a cursor part-way through its batch.
#include "TestTables.h"

#include "data/Rows.h"
#include "data/Table.h"
#include "data/Transaction.h"
#include "support/TestDb.h"
#include "support/Wait.h"

#include <QSqlRecord>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>

namespace {

using namespace qztest;
using qz::data::Database;
using qz::data::readRows;
using qz::data::RowValues;
using qz::data::Table;
using qz::data::Transaction;

// What a value is to its readers: a whole number (of whichever width and sign the
// driver picked), a text, or its own type.
int kind(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return QMetaType::LongLong;
    default: return v.typeId();
    }
}

void addEmployee(Table &emp, const QString &ficha, const QString &nombre)
{
    TSP.clear();
    TSP.FICHA = ficha;
    TSP.NOMBRE = nombre;
    TSP.CODIGO = QStringLiteral("AB");
    TSP.TIPNOM = -7;
    TSP.SUELDO = qz::Decimal::fromString(QStringLiteral("-1234.56"));
    TSP.FECING = 80000;
    TSP.NIVEL = 3;
    ASSERT_TRUE(emp.add()) << qPrintable(emp.errorText());
}

// Every kind of column the program reads (the row id, texts with accents, a fixed text,
// whole numbers, a decimal, an empty text, a lookup that finds nothing) comes out with
// the type, value and null-ness of Qt's driver.
TEST(DataRows, ValuesComeOutAsTheDriverGivesThem)
{
    QZ_REQUIRE_DB();
    TypeOne t;
    Table emp(TSP);
    addEmployee(emp, QStringLiteral("1"), QStringLiteral("Ñandú Año"));
    const QString name = Database::sqlName(QZTSTPER::def());
    const QString sql = QStringLiteral("SELECT \"QZ_ID\", \"FICHA\", \"NOMBRE\", \"CODIGO\", \"TIPNOM\", \"SUELDO\", "
                                       "\"FECING\", \"NIVEL\", \"HORA\", (SELECT j.\"NOMBRE\" FROM ")
        + name + QStringLiteral(" j WHERE j.\"FICHA\" = 'none'), '' FROM ") + name
        + QStringLiteral(" WHERE \"FICHA\" = ? AND \"TIPNOM\" = ?");
    const QVariantList binds{QStringLiteral("1"), -7};

    QSqlQuery q(Database::connection());
    q.setForwardOnly(true);
    ASSERT_TRUE(q.prepare(sql));
    for (const QVariant &b : binds)
        q.addBindValue(b);
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    QVariantList driver;
    for (int i = 0; i < q.record().count(); ++i)
        driver << q.value(i);
    q.finish();

    QVariantList read;
    qz::data::StoredRow stored, tail; // the whole row, and all but the row id
    int rows = 0;
    QSqlError error;
    ASSERT_TRUE(readRows(sql, binds,
                         [&](const RowValues &v) {
                             ++rows;
                             for (int i = 0; i < v.count(); ++i)
                                 read << v.value(i);
                             stored.assign(v, 0, v.count());
                             tail.assign(v, 1, v.count() - 1);
                         },
                         &error))
        << qPrintable(Database::errorText(error));
    ASSERT_EQ(rows, 1);
    ASSERT_EQ(read.size(), driver.size());
    for (int i = 0; i < read.size(); ++i) {
        EXPECT_EQ(kind(read[i]), kind(driver[i])) << "column " << i;
        EXPECT_EQ(read[i].isNull(), driver[i].isNull()) << "column " << i;
        EXPECT_TRUE(read[i].isValid()) << "column " << i << ": read, even when NULL";
        EXPECT_EQ(read[i], driver[i]) << "column " << i;
    }
    EXPECT_EQ(read[2].toString(), QStringLiteral("Ñandú Año"));

    // A kept row gives the same values, and reads its numbers and texts as such.
    ASSERT_EQ(stored.size(), read.size());
    ASSERT_EQ(tail.size(), read.size() - 1);
    for (int i = 0; i < read.size(); ++i) {
        EXPECT_EQ(stored.value(i).typeId(), read[i].typeId()) << "column " << i;
        EXPECT_EQ(stored.value(i), read[i]) << "column " << i;
        EXPECT_EQ(stored.isNull(i), read[i].isNull()) << "column " << i;
        if (i > 0) {
            EXPECT_EQ(tail.value(i - 1), read[i]) << "column " << i;
        }
    }
    EXPECT_EQ(stored.text(2), QStringLiteral("Ñandú Año"));
    EXPECT_EQ(stored.integer(4), -7);
    EXPECT_EQ(stored.text(4), QStringLiteral("-7"));
    EXPECT_EQ(stored.integer(6), 80000);
    EXPECT_TRUE(stored.text(9).isNull());
    EXPECT_EQ(stored.integer(9), 0);
    EXPECT_FALSE(stored.value(read.size()).isValid());
}

// A null text binds NULL, an empty one an empty text, as Qt binds them; a statement the
// engine refuses is reported with the engine's message, and the next read works.
TEST(DataRows, BindsAsQtAndReportsFailures)
{
    QZ_REQUIRE_DB();
    TypeOne t;
    Table emp(TSP);
    addEmployee(emp, QStringLiteral("1"), QStringLiteral("Uno"));
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + Database::sqlName(QZTSTPER::def())
        + QStringLiteral(" WHERE COALESCE(?, 'x') = 'x' AND \"NOMBRE\" = ?");
    struct Case {
        QVariant first;
        QVariant nombre;
    };
    for (const Case &c : {Case{QString(), QStringLiteral("Uno")}, Case{QStringLiteral(""), QStringLiteral("Uno")},
                          Case{QVariant(), QStringLiteral("Uno")}, Case{QStringLiteral("x"), QStringLiteral("Dos")}}) {
        qint64 count = -1;
        QSqlError error;
        ASSERT_TRUE(readRows(sql, {c.first, c.nombre}, [&](const RowValues &v) { count = v.integer(0); }, &error))
            << qPrintable(Database::errorText(error));
        EXPECT_EQ(count, scalar(sql, {c.first, c.nombre}).toLongLong()) << qPrintable(c.first.toString());
    }

    QSqlError error;
    int rows = 0;
    EXPECT_FALSE(readRows(QStringLiteral("SELECT NO_SUCH_COLUMN FROM ") + Database::sqlName(QZTSTPER::def()), {},
                          [&](const RowValues &) { ++rows; }, &error));
    EXPECT_EQ(rows, 0);
    EXPECT_FALSE(Database::errorText(error).isEmpty());
    TSP.FICHA = QStringLiteral("1");
    EXPECT_TRUE(emp.fetch(QZTSTPER::KEYTST01)) << qPrintable(emp.errorText());
}

// A statement the engine refuses carries the engine's code (PostgreSQL's SQLSTATE,
// SQLite's result code), and a count of values other than the statement's is refused
// before it runs: the kept statement would otherwise run with the previous call's
// values where none were given. The right count reads right afterwards.
TEST(DataRows, RefusalsCarryTheEngineCodeAndAnotherCountOfValuesIsRefused)
{
    QZ_REQUIRE_DB();
    TypeOne t;
    Table emp(TSP);
    addEmployee(emp, QStringLiteral("1"), QStringLiteral("Uno"));
    addEmployee(emp, QStringLiteral("2"), QStringLiteral("Dos"));
    const bool pg = Database::engine() == qz::data::Engine::PostgreSQL;
    const QString table = Database::sqlName(QZTSTPER::def());
    const QString counted = QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE \"NOMBRE\" = ? AND \"FICHA\" = ?");
    auto count = [&](const QVariantList &binds, QSqlError *error) {
        qint64 n = -1;
        return readRows(counted, binds, [&](const RowValues &v) { n = v.integer(0); }, error) ? n : -1;
    };
    QSqlError error;
    ASSERT_EQ(count({QStringLiteral("Uno"), QStringLiteral("1")}, &error), 1) << qPrintable(Database::errorText(error));

    const struct {
        const char *what;
        QString sql;
        QVariantList binds;
        const char *pgCode;
        const char *sqliteCode; // SQLITE_ERROR
    } cases[] = {
        {"a missing column", QStringLiteral("SELECT NO_SUCH_COLUMN FROM ") + table, {}, "42703", "1"},
        {"a statement that is no statement", QStringLiteral("SELEC 1"), {}, "42601", "1"},
        {"fewer values than the kept statement takes", counted, {QStringLiteral("Dos")}, "", ""},
        {"more values than it takes", counted, {QStringLiteral("Dos"), QStringLiteral("2"), QStringLiteral("3")}, "", ""},
        {"values for a statement that takes none", QStringLiteral("SELECT 1"), {1}, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        int rows = 0;
        QSqlError e;
        EXPECT_FALSE(readRows(c.sql, c.binds, [&](const RowValues &) { ++rows; }, &e));
        EXPECT_EQ(rows, 0);
        EXPECT_EQ(e.nativeErrorCode(), QLatin1String(pg ? c.pgCode : c.sqliteCode));
        EXPECT_FALSE(Database::errorText(e).isEmpty());
        EXPECT_FALSE(Database::errorText(e).startsWith(QStringLiteral("Se perdió"))) << "the session goes on";
    }
    EXPECT_EQ(count({QStringLiteral("Dos"), QStringLiteral("2")}, &error), 1) << qPrintable(Database::errorText(error));
    EXPECT_EQ(count({QStringLiteral("Dos"), QStringLiteral("1")}, &error), 0) << qPrintable(Database::errorText(error));
}

// The server ends the session (an administrator) or is restarted at once (a warning,
// then the connection closed): a list's next read, or a statement, says in Spanish that
// the session was lost, libpq's words after it on one line, and the next read works on
// a new session.
TEST(DataRows, ALostSessionIsSaidSoAndTheNextReadReconnects)
{
    QZ_REQUIRE_DB();
    TypeOne t;
    if (Database::engine() != qz::data::Engine::PostgreSQL)
        GTEST_SKIP() << "a server's session";
    Table emp(TSP);
    addEmployee(emp, QStringLiteral("1"), QStringLiteral("Uno"));
    const QString sql = QStringLiteral("SELECT \"NOMBRE\" FROM ") + Database::sqlName(QZTSTPER::def())
        + QStringLiteral(" WHERE \"FICHA\" = ?");
    // What each reader read, or what it said.
    const auto direct = [&] {
        QStringList names;
        QSqlError error;
        return readRows(sql, {QStringLiteral("1")}, [&](const RowValues &v) { names << v.value(0).toString(); }, &error)
            ? names
            : QStringList{Database::errorText(error)};
    };
    const auto statement = [&] {
        QSqlQuery q;
        QString error;
        if (!Database::exec(q, sql, {QStringLiteral("1")}, &error))
            return QStringList{error};
        QStringList names;
        while (q.next())
            names << q.value(0).toString();
        return names;
    };
    const struct {
        const char *what;
        bool (*end)(QString *);
    } endings[] = {
        {"ended by the server", &qz::test::endThisSession},
        {"the server restarted at once", &qz::test::cutThisSession},
    };
    const struct {
        const char *what;
        std::function<QStringList()> read;
    } readers[] = {{"a list's read", direct}, {"a statement", statement}};
    const QString lost = QStringLiteral("Se perdió la conexión con el servidor de base de datos.|");
    for (const auto &e : endings) {
        for (const auto &r : readers) {
            SCOPED_TRACE(std::string(e.what) + ", " + r.what);
            ASSERT_EQ(r.read(), QStringList{QStringLiteral("Uno")});
            QString why;
            ASSERT_TRUE(e.end(&why)) << qPrintable(why);
            const QStringList shown = r.read();
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown.first().startsWith(lost) && shown.first().size() > lost.size()) << qPrintable(shown.first());
            EXPECT_FALSE(shown.first().contains(QLatin1Char('\n'))) << qPrintable(shown.first());
            EXPECT_EQ(r.read(), QStringList{QStringLiteral("Uno")});
        }
    }
}

// A cursor that has read a batch and stands in the middle of it holds no lock: a
// colleague's batch commits meanwhile, and the cursor then goes on.
TEST(DataRows, ACursorPartWayThroughItsBatchLeavesNoLock)
{
    QZ_REQUIRE_DB();
    TypeOne t;
    Table emp(TSP);
    for (int i = 1; i <= 5; ++i)
        addEmployee(emp, QString::number(i), QStringLiteral("N%1").arg(i));
    Table cursor(TSP);
    cursor.setBatch(2);
    cursor.setStart(QZTSTPER::KEYTST01);
    ASSERT_TRUE(cursor.next());
    ASSERT_EQ(TSP.FICHA, QStringLiteral("1"));

    std::promise<QString> done;
    std::thread colleague([&] {
        QString result;
        {
            Database::setActiveTypeDatabase(Database::typeDatabaseName(1));
            Table other(TSP);
            Transaction tx;
            if (!tx.started())
                result = QStringLiteral("start: ") + tx.errorText();
            TSP.clear();
            TSP.FICHA = QStringLiteral("9");
            if (result.isEmpty() && !other.add())
                result = QStringLiteral("add: ") + other.errorText();
            if (result.isEmpty() && !tx.commit())
                result = QStringLiteral("commit: ") + tx.errorText();
        }
        Database::closeThreadConnection();
        done.set_value(result);
    });
    const std::optional<QString> result = qz::test::await(done.get_future(), "the colleague's batch");
    colleague.join();
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, QString());
    for (const char *ficha : {"2", "3", "4", "5", "9"}) {
        ASSERT_TRUE(cursor.next()) << qPrintable(cursor.errorText());
        EXPECT_EQ(TSP.FICHA, QString::fromLatin1(ficha));
    }
}

} // namespace
