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
