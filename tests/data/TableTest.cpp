#include "TestTables.h"

#include "data/Table.h"
#include "platform/Fecha.h"
#include "support/ColleagueLock.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <algorithm>
#include <thread>
#include <tuple>

namespace qztest {

QZ_DEFINE_TABLE(QZTSTPER, TSP, PerType)
QZ_DEFINE_TABLE(QZTSTCIA, TSC, Company)

using qz::data::Database;

bool createTypeTables(int codtip, QString *error)
{
    if (Database::sistema() == 0)
        return true;
    const QString name = Database::typeDatabaseName(codtip);
    if (!Database::createTypeDatabase(name, error))
        return false;
    return Database::withTypeDatabase(name, [&] {
        for (const QString &sql : Database::createStatements(QZTSTPER::def(), name))
            if (!Database::exec(sql, {}, error))
                return false;
        return true;
    }, error);
}

QVariant scalar(const QString &sql, const QVariantList &binds)
{
    QSqlQuery q;
    QString error;
    if (!Database::exec(q, sql, binds, &error) || !q.next()) {
        ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(error);
        return {};
    }
    const QVariant v = q.value(0);
    q.finish();
    return v;
}

} // namespace qztest

namespace {

using namespace qztest;
using qz::Decimal;
using qz::data::Database;
using qz::data::Table;

Decimal dec(const char *text)
{
    bool ok = false;
    const Decimal d = Decimal::fromString(QString::fromLatin1(text), &ok);
    EXPECT_TRUE(ok) << text;
    return d;
}

qint64 addRow(Table &t, const QString &ficha, const QString &nombre = {}, int tipnom = 0, int fecing = 0)
{
    TSP.clear();
    TSP.FICHA = ficha;
    TSP.NOMBRE = nombre;
    TSP.TIPNOM = tipnom;
    TSP.FECING = fecing;
    EXPECT_TRUE(t.add()) << t.errorCode() << " " << qPrintable(t.errorText());
    return t.currentId();
}

// Runs `fn` on a thread of its own: its own connection and record buffers, as a
// colleague's program would.
template <class Fn>
void asColleague(Fn fn)
{
    std::thread t(fn);
    t.join();
}

// A colleague reads the row `ficha` and writes "DEL COLEGA" as its name; false when
// that fails.
bool colleagueRenames(const QString &ficha)
{
    bool wrote = false;
    asColleague([&] {
        Table c(TSP);
        TSP.clear();
        TSP.FICHA = ficha;
        if (c.fetch(QZTSTPER::KEYTST01)) {
            TSP.NOMBRE = QStringLiteral("DEL COLEGA");
            wrote = c.put();
        }
        qz::data::Database::closeThreadConnection();
    });
    return wrote;
}

QStringList walk(Table &t, bool forward)
{
    QStringList out;
    while (forward ? t.next() : t.previous())
        out << TSP.FICHA;
    EXPECT_EQ(t.errorCode(), 33) << qPrintable(t.errorText());
    return out;
}

TEST(DataDictionary, KeysAndLookups)
{
    const auto &d = QZTSTPER::def();
    const auto &k = d.keys[QZTSTPER::KEYTST03];
    ASSERT_EQ(k.parts.size(), 2u);
    EXPECT_EQ(k.parts[0].field, int(QZTSTPER::F_TIPNOM));
    EXPECT_FALSE(k.parts[0].descending);
    EXPECT_EQ(k.parts[1].field, int(QZTSTPER::F_FECING));
    EXPECT_TRUE(k.parts[1].descending);
    EXPECT_FALSE(k.unique);
    EXPECT_TRUE(d.keys[QZTSTPER::KEYTST01].unique);
    EXPECT_EQ(d.fieldIndex(QStringLiteral("sueldo")), int(QZTSTPER::F_SUELDO));
    EXPECT_EQ(d.fieldIndex(QStringLiteral("NOPE")), -1);
    EXPECT_EQ(d.keyIndex(QStringLiteral("KEYTST04")), int(QZTSTPER::KEYTST04));
    EXPECT_EQ(qz::data::findTable(QStringLiteral("qztstper")), &d);
    EXPECT_EQ(qz::data::findTable(QStringLiteral("NOSUCHTABLE")), nullptr);
}

TEST(DataTable, TextKeysOrderByBytes)
{
    QZ_REQUIRE_DB();
    TypeOne env;
    Table t(TSP);
    // Employee numbers are text: "10" before "9", upper case before lower, "Ñ" (UTF-8) last.
    for (const char *f : {"9", "a", "10", "B", "\xc3\x91", "A"})
        addRow(t, QString::fromUtf8(f));
    t.setStart(QZTSTPER::KEYTST01);
    const QStringList expected{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("A"),
                               QStringLiteral("B"), QStringLiteral("a"), QString::fromUtf8("\xc3\x91")};
    EXPECT_EQ(walk(t, true), expected);
    QStringList reversed = expected;
    std::reverse(reversed.begin(), reversed.end());
    t.setEnd(QZTSTPER::KEYTST01);
    EXPECT_EQ(walk(t, false), reversed);
    // "the row before ZZZZZZZZZZ"
    TSP.FICHA = QStringLiteral("ZZZZZZZZZZ");
    t.set(QZTSTPER::KEYTST01);
    ASSERT_TRUE(t.previous());
    EXPECT_EQ(TSP.FICHA, QStringLiteral("B"));
}

TEST(DataTable, ValuesRoundTripExactly)
{
    QZ_REQUIRE_DB();
    TypeOne env;
    Table t(TSP);
    const QString name = Database::sqlName(QZTSTPER::def());
    const QString longName = QString::fromUtf8("Ñandú ") + QString(40, QLatin1Char('x'));

    struct Case {
        const char *ficha;
        const char *sueldo;
        int fecing;
        QDate companion; // invalid: NULL
    } cases[] = {
        {"1", "123456789012345.67", 4, QDate(1801, 1, 1)},
        {"2", "-0.01", 0, QDate()},
        {"3", "0", qz::dayOf(2024, 2, 29), QDate(2024, 2, 29)},
    };
    for (const Case &c : cases) {
        TSP.clear();
        TSP.FICHA = QLatin1String(c.ficha);
        TSP.SUELDO = dec(c.sueldo);
        TSP.FECING = c.fecing;
        TSP.NOMBRE = longName;
        TSP.CODIGO = QStringLiteral("AB   ");
        TSP.HORA = 8640000;
        TSP.NIVEL = -5;
        TSP.MARCA = 255;
        ASSERT_TRUE(t.add()) << qPrintable(t.errorText());
    }
    for (const Case &c : cases) {
        TSP.clear();
        TSP.FICHA = QLatin1String(c.ficha);
        ASSERT_TRUE(t.fetch(QZTSTPER::KEYTST01)) << c.ficha;
        EXPECT_EQ(TSP.SUELDO.toString(2), QLatin1String(c.sueldo[0] == '0' ? "0.00" : c.sueldo)) << c.ficha;
        EXPECT_EQ(TSP.FECING, c.fecing);
        EXPECT_EQ(TSP.NOMBRE, longName.left(30)); // cut by characters, not bytes
        EXPECT_EQ(TSP.CODIGO, QStringLiteral("AB"));
        EXPECT_EQ(TSP.HORA, 8640000);
        EXPECT_EQ(TSP.NIVEL, -5);
        EXPECT_EQ(TSP.MARCA, 255);
        const QVariant d = scalar(QStringLiteral("SELECT \"FECING_D\" FROM ") + name + QStringLiteral(" WHERE \"FICHA\" = ?"),
                                  {QLatin1String(c.ficha)});
        EXPECT_EQ(d.isNull(), !c.companion.isValid()) << c.ficha;
        if (c.companion.isValid()) {
            EXPECT_EQ(d.toDate(), c.companion) << c.ficha;
        }
    }
    // A cursor's rows carry the same values as a read by key.
    t.setStart(QZTSTPER::KEYTST01);
    for (const Case &c : cases) {
        ASSERT_TRUE(t.next()) << c.ficha;
        EXPECT_EQ(TSP.FICHA, QLatin1String(c.ficha));
        EXPECT_EQ(TSP.SUELDO, dec(c.sueldo)) << c.ficha;
        EXPECT_EQ(TSP.FECING, c.fecing);
        EXPECT_EQ(TSP.NOMBRE, longName.left(30));
        EXPECT_EQ(TSP.CODIGO, QStringLiteral("AB"));
        EXPECT_EQ(TSP.HORA, 8640000);
        EXPECT_EQ(TSP.NIVEL, -5);
        EXPECT_EQ(TSP.MARCA, 255);
    }

    // Sums stay exact on the server too.
    const QVariant sum = scalar(QStringLiteral("SELECT SUM(\"SUELDO\") FROM ") + name);
    EXPECT_EQ(qz::data::fromStorage(QZTSTPER::def().fields[QZTSTPER::F_SUELDO], sum).value<Decimal>().toString(2),
              QStringLiteral("123456789012345.66"));

    // A fixed text is found with or without its trailing blanks; put rewrites the companion.
    TSP.clear();
    TSP.CODIGO = QStringLiteral("AB    ");
    ASSERT_TRUE(t.fetch(QZTSTPER::KEYTST04));
    EXPECT_EQ(TSP.FICHA, QStringLiteral("1"));
    TSP.FECING = 0;
    ASSERT_TRUE(t.put());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT \"FECING_D\" FROM ") + name + QStringLiteral(" WHERE \"FICHA\" = '1'")).isNull());
}

// Every row once, in key order, in both directions, whatever the read-ahead size.
class DataCursor : public ::testing::TestWithParam<int> {};

TEST_P(DataCursor, WalksDuplicatesAndMixedDirections)
{
    QZ_REQUIRE_DB();
    TypeOne env;
    Table t(TSP);
    t.setBatch(GetParam());
    const QStringList names{QStringLiteral("PEREZ"), QStringLiteral("ARIAS"), QStringLiteral("LUGO"), QStringLiteral("ARIAS ")};
    struct Row {
        qint64 id;
        QString ficha, nombre;
        int tipnom, fecing;
    };
    std::vector<Row> rows;
    for (int i = 0; i < 40; ++i) {
        const QString ficha = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        const QString nombre = names[(i * 7) % 4];
        const int tipnom = i % 3, fecing = 100 + (i * 5) % 7;
        rows.push_back({addRow(t, ficha, nombre, tipnom, fecing), ficha, nombre, tipnom, fecing});
    }
    auto fichas = [](const std::vector<Row> &v) {
        QStringList out;
        for (const Row &r : v)
            out << r.ficha;
        return out;
    };
    auto reversed = [](QStringList l) {
        std::reverse(l.begin(), l.end());
        return l;
    };

    std::vector<Row> byName = rows;
    std::sort(byName.begin(), byName.end(), [](const Row &a, const Row &b) {
        return std::make_tuple(a.nombre.toUtf8(), a.id) < std::make_tuple(b.nombre.toUtf8(), b.id);
    });
    std::vector<Row> byTypeDateDesc = rows;
    std::sort(byTypeDateDesc.begin(), byTypeDateDesc.end(), [](const Row &a, const Row &b) {
        return std::make_tuple(a.tipnom, -a.fecing, a.id) < std::make_tuple(b.tipnom, -b.fecing, b.id);
    });

    t.setStart(QZTSTPER::KEYTST02);
    EXPECT_EQ(walk(t, true), fichas(byName));
    t.setEnd(QZTSTPER::KEYTST02);
    EXPECT_EQ(walk(t, false), reversed(fichas(byName)));
    t.setStart(QZTSTPER::KEYTST03);
    EXPECT_EQ(walk(t, true), fichas(byTypeDateDesc));
    t.setStart(QZTSTPER::KEYTST03); // previous after a plain start reads from the last row
    EXPECT_EQ(walk(t, false), reversed(fichas(byTypeDateDesc)));

    // A position on key values: the first row at or after them, and before them going back.
    TSP.clear();
    TSP.TIPNOM = 1;
    TSP.FECING = 103;
    t.set(QZTSTPER::KEYTST03);
    auto firstAt = std::find_if(byTypeDateDesc.begin(), byTypeDateDesc.end(),
                                [](const Row &r) { return r.tipnom > 1 || (r.tipnom == 1 && r.fecing <= 103); });
    ASSERT_TRUE(t.next());
    EXPECT_EQ(TSP.FICHA, firstAt->ficha);
    // Turning back gives the row before the current one, not the current one again.
    ASSERT_TRUE(t.next());
    ASSERT_TRUE(t.previous());
    EXPECT_EQ(TSP.FICHA, firstAt->ficha);
    ASSERT_TRUE(t.previous());
    EXPECT_EQ(TSP.FICHA, (firstAt - 1)->ficha);

    // fetch on a duplicate key takes the first of the equal rows and positions after it.
    TSP.clear();
    TSP.NOMBRE = QStringLiteral("LUGO");
    ASSERT_TRUE(t.fetch(QZTSTPER::KEYTST02));
    auto lugo = std::find_if(byName.begin(), byName.end(), [](const Row &r) { return r.nombre == QLatin1String("LUGO"); });
    EXPECT_EQ(TSP.FICHA, lugo->ficha);
    QStringList rest;
    while (t.next())
        rest << TSP.FICHA;
    EXPECT_EQ(rest, fichas(std::vector<Row>(lugo + 1, byName.end())));

    // A filter narrows set/next/previous and the count alike.
    t.setFilter(t.col(QZTSTPER::F_TIPNOM) + QStringLiteral(" = ?"), {2});
    std::vector<Row> typeTwo;
    std::copy_if(byName.begin(), byName.end(), std::back_inserter(typeTwo), [](const Row &r) { return r.tipnom == 2; });
    t.setStart(QZTSTPER::KEYTST02);
    EXPECT_EQ(walk(t, true), fichas(typeTwo));
    t.setEnd(QZTSTPER::KEYTST02);
    EXPECT_EQ(walk(t, false), reversed(fichas(typeTwo)));
    EXPECT_EQ(t.records(), qint64(typeTwo.size()));
    t.clearFilter();
    EXPECT_EQ(t.records(), 40);

    // At the end, a row this table adds past it is the next one.
    t.setStart(QZTSTPER::KEYTST01);
    while (t.next()) {
    }
    addRow(t, QStringLiteral("999"));
    ASSERT_TRUE(t.next());
    EXPECT_EQ(TSP.FICHA, QStringLiteral("999"));
    EXPECT_FALSE(t.next());
}

// A scan that reads a few fields: those and the key's come, the rest stay cleared (not
// the previous row's), the order and the batches are the same, and such a row is never
// rewritten. Back to every field, a row is read and rewritten whole.
TEST_P(DataCursor, ReadsOnlyTheFieldsAskedForAndTheKeys)
{
    QZ_REQUIRE_DB();
    TypeOne env;
    Table t(TSP);
    t.setBatch(GetParam());
    QStringList expected;
    for (int i = 0; i < 12; ++i) {
        TSP.clear();
        TSP.FICHA = QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0'));
        TSP.NOMBRE = QStringLiteral("NOMBRE %1").arg(i);
        TSP.TIPNOM = i % 2;
        TSP.FECING = 100 + i;
        TSP.SUELDO = Decimal::fromUnits(1000 + i, 2);
        TSP.CODIGO = QStringLiteral("C");
        ASSERT_TRUE(t.add());
    }
    for (int i : {10, 8, 6, 4, 2, 0, 11, 9, 7, 5, 3, 1}) // TIPNOM, then FECING descending
        expected << QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0'));

    t.setReadFields({QZTSTPER::F_SUELDO, QZTSTPER::F_FICHA});
    t.setStart(QZTSTPER::KEYTST03);
    QStringList seen;
    while (t.next()) {
        seen << TSP.FICHA;
        const int i = TSP.FICHA.mid(1).toInt();
        EXPECT_EQ(TSP.SUELDO, Decimal::fromUnits(1000 + i, 2));
        EXPECT_EQ(TSP.TIPNOM, i % 2); // the key's fields come along
        EXPECT_EQ(TSP.FECING, 100 + i);
        EXPECT_TRUE(TSP.NOMBRE.isEmpty());
        EXPECT_TRUE(TSP.CODIGO.isEmpty());
    }
    EXPECT_EQ(t.errorCode(), 33);
    EXPECT_EQ(seen, expected);

    TSP.clear();
    TSP.FICHA = QStringLiteral("F03");
    ASSERT_TRUE(t.fetch(QZTSTPER::KEYTST01));
    EXPECT_EQ(TSP.SUELDO, Decimal::fromUnits(1003, 2));
    EXPECT_EQ(TSP.TIPNOM, 0); // not asked for, and not of this key
    TSP.NOMBRE = QStringLiteral("CAMBIADO");
    EXPECT_FALSE(t.put());
    EXPECT_EQ(t.errorCode(), 90);
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"NOMBRE\" FROM ") + Database::sqlName(QZTSTPER::def())
                     + QStringLiteral(" WHERE \"FICHA\" = 'F03'")).toString(),
              QStringLiteral("NOMBRE 3"));

    t.setReadFields({});
    ASSERT_TRUE(t.fetch(QZTSTPER::KEYTST01));
    EXPECT_EQ(TSP.NOMBRE, QStringLiteral("NOMBRE 3"));
    EXPECT_EQ(TSP.TIPNOM, 1);
    TSP.NOMBRE = QStringLiteral("CAMBIADO");
    EXPECT_TRUE(t.put()) << qPrintable(t.errorText());
}

// Writing the row a scan stands on, or another one, leaves the scan where it was: it
// goes on after the row as it was read. A row a colleague changed since the scan read it
// is not rewritten.
TEST_P(DataCursor, WritesDuringAScanKeepItsPlace)
{
    QZ_REQUIRE_DB();
    TypeOne env;
    Table t(TSP);
    t.setBatch(GetParam());
    for (int i = 1; i <= 6; ++i)
        addRow(t, QStringLiteral("F%1").arg(i), QStringLiteral("NOMBRE %1").arg(i));
    t.setStart(QZTSTPER::KEYTST01);
    ASSERT_TRUE(t.next());
    ASSERT_TRUE(t.next());
    EXPECT_EQ(TSP.FICHA, QStringLiteral("F2"));
    TSP.NOMBRE = QStringLiteral("CAMBIADO");
    ASSERT_TRUE(t.put()) << qPrintable(t.errorText());
    ASSERT_TRUE(t.next());
    EXPECT_EQ(TSP.FICHA, QStringLiteral("F3"));
    EXPECT_EQ(TSP.NOMBRE, QStringLiteral("NOMBRE 3"));

    // A row added past the end: the scan goes on from F3, not from the new row.
    const QZTSTPER atF3 = TSP;
    addRow(t, QStringLiteral("F9"));
    ASSERT_TRUE(t.next());
    EXPECT_EQ(TSP.FICHA, QStringLiteral("F4"));
    ASSERT_TRUE(t.remove());
    ASSERT_TRUE(t.next());
    EXPECT_EQ(TSP.FICHA, QStringLiteral("F5"));
    ASSERT_TRUE(t.previous());
    EXPECT_EQ(TSP.FICHA, QStringLiteral("F3")); // F4 is gone
    EXPECT_EQ(TSP.NOMBRE, atF3.NOMBRE);
    ASSERT_TRUE(t.previous());
    EXPECT_EQ(TSP.NOMBRE, QStringLiteral("CAMBIADO")); // F2 as it was written

    ASSERT_TRUE(colleagueRenames(QStringLiteral("F2")));
    TSP.NIVEL = 7;
    EXPECT_FALSE(t.put());
    EXPECT_EQ(t.errorCode(), 89);
    EXPECT_EQ(walk(t, true), QStringList({QStringLiteral("F3"), QStringLiteral("F5"), QStringLiteral("F6"),
                                          QStringLiteral("F9")}));
}

INSTANTIATE_TEST_SUITE_P(Batches, DataCursor, ::testing::Values(1, 3, 64));

// A look-up answers found, not found, or could not read, and the last says why in the
// data layer's words: a colleague barring the table, the server ending the session.
TEST(DataTable, ALookupTellsFoundMissingAndUnreadableApart)
{
    QZ_REQUIRE_DB();
    TypeOne env;
    Table t(TSP);
    addRow(t, QStringLiteral("100"), QStringLiteral("UNO"));
    const auto lookUp = [&t](const char *ficha) {
        TSP.clear();
        TSP.FICHA = QString::fromLatin1(ficha);
        return t.lookup(QZTSTPER::KEYTST01);
    };
    EXPECT_TRUE(lookUp("100").yes());
    EXPECT_EQ(TSP.NOMBRE, QStringLiteral("UNO"));
    EXPECT_TRUE(lookUp("999").no());
    EXPECT_TRUE(t.found(t.next()).no()) << "no more rows is no row";

    {
        qz::test::ColleagueLock colleague(qz::test::ColleagueLock::Barring{}, Database::sqlName(QZTSTPER::def()));
        qz::test::NoLockWait impatient;
        const qz::data::Found f = lookUp("100");
        EXPECT_TRUE(f.failed());
        EXPECT_EQ(f.table, QStringLiteral("QZTSTPER"));
        EXPECT_TRUE(f.error.startsWith(QStringLiteral("Otro usuario está modificando estos datos"))) << f.error.toStdString();
    }
    if (Database::engine() == qz::data::Engine::PostgreSQL) {
        QString error;
        ASSERT_TRUE(qz::test::endThisSession(&error)) << error.toStdString();
        const qz::data::Found f = lookUp("100");
        EXPECT_TRUE(f.failed());
        EXPECT_TRUE(f.error.startsWith(QStringLiteral("Se perdió la conexión con el servidor de base de datos.")))
            << f.error.toStdString();
    }
    EXPECT_TRUE(lookUp("100").yes()) << "the next read goes on";
}

TEST(DataTable, WritesAndTheirErrors)
{
    QZ_REQUIRE_DB();
    TypeOne env;
    Table t(TSP);
    Table other(TSP);
    EXPECT_FALSE(other.put()); // nothing read yet
    EXPECT_EQ(other.errorCode(), 33);

    addRow(t, QStringLiteral("100"), QStringLiteral("UNO"));
    addRow(t, QStringLiteral("200"), QStringLiteral("DOS"));
    TSP.clear();
    TSP.FICHA = QStringLiteral("100");
    EXPECT_FALSE(t.add());
    EXPECT_EQ(t.errorCode(), 40);
    EXPECT_EQ(t.errorText(), QStringLiteral("Cracion de claves duplicadas"));
    EXPECT_EQ(t.records(), 2);

    // put rewrites the current row; a key taken by another row is refused.
    TSP.FICHA = QStringLiteral("100");
    ASSERT_TRUE(t.fetch(QZTSTPER::KEYTST01));
    TSP.NOMBRE = QStringLiteral("UNO BIS");
    ASSERT_TRUE(t.put());
    TSP.FICHA = QStringLiteral("200");
    EXPECT_FALSE(t.put());
    EXPECT_EQ(t.errorCode(), 40);
    TSP.clear();
    TSP.FICHA = QStringLiteral("100");
    ASSERT_TRUE(t.fetch(QZTSTPER::KEYTST01));
    EXPECT_EQ(TSP.NOMBRE, QStringLiteral("UNO BIS"));

    ASSERT_TRUE(t.remove());
    EXPECT_FALSE(t.fetch(QZTSTPER::KEYTST01));
    EXPECT_EQ(t.errorCode(), 35);
    EXPECT_EQ(t.errorText(), QStringLiteral("El registro no se encuentra"));
    EXPECT_FALSE(t.put());
    EXPECT_EQ(t.errorCode(), 33);

    // Another table object removed the row under us: put reports it instead of writing nothing.
    TSP.FICHA = QStringLiteral("200");
    ASSERT_TRUE(t.fetch(QZTSTPER::KEYTST01));
    ASSERT_TRUE(other.fetch(QZTSTPER::KEYTST01));
    ASSERT_TRUE(other.remove());
    EXPECT_FALSE(t.put());
    EXPECT_EQ(t.errorCode(), 33);

    // A decimal wider than its declaration is refused on both engines alike.
    TSP.clear();
    TSP.FICHA = QStringLiteral("400");
    TSP.SUELDO = dec("1000000000000000.00");
    EXPECT_FALSE(t.add());
    EXPECT_EQ(t.errorCode(), 90);
    EXPECT_TRUE(t.errorText().contains(QStringLiteral("SUELDO"))) << qPrintable(t.errorText());
    TSP.SUELDO = dec("-999999999999999.99");
    EXPECT_TRUE(t.add()) << qPrintable(t.errorText());

    // fetchId reloads a row by its id.
    const qint64 id = addRow(t, QStringLiteral("300"), QStringLiteral("TRES"));
    TSP.clear();
    ASSERT_TRUE(t.fetchId(id));
    EXPECT_EQ(TSP.FICHA, QStringLiteral("300"));
}

TEST(DataTable, MatchTreatsTheUsersOwnCharactersLiterally)
{
    QZ_REQUIRE_DB();
    TypeOne env;
    Table t(TSP);
    const QStringList names{QStringLiteral("50%_OFF"), QStringLiteral("50X_OFF"), QStringLiteral("500OFF"),
                            QStringLiteral("juan perez"), QStringLiteral("JUANA"), QStringLiteral("J_AN"),
                            QStringLiteral("HOLA!")};
    for (int i = 0; i < names.size(); ++i)
        addRow(t, QString::number(i), names[i]);

    const struct {
        const char *pattern;
        QStringList expected; // in KEYTST02 order
    } cases[] = {
        {"50%*", {QStringLiteral("50%_OFF")}},
        {"*_*", {QStringLiteral("50%_OFF"), QStringLiteral("50X_OFF"), QStringLiteral("J_AN")}},
        {"juan*", {QStringLiteral("JUANA"), QStringLiteral("juan perez")}},
        {"J?AN", {QStringLiteral("J_AN")}},
        {"*!", {QStringLiteral("HOLA!")}},
        {"50?_OFF", {QStringLiteral("50%_OFF"), QStringLiteral("50X_OFF")}},
        {"%", {}},
    };
    for (const auto &c : cases) {
        QVariantList binds;
        const QString cond = Table::matchCondition(t.col(QZTSTPER::F_NOMBRE), binds, QString::fromLatin1(c.pattern));
        t.setFilter(cond, binds);
        EXPECT_EQ(t.records(), c.expected.size()) << c.pattern;
        t.setStart(QZTSTPER::KEYTST02);
        QStringList got;
        while (t.next())
            got << TSP.NOMBRE;
        EXPECT_EQ(got, c.expected) << c.pattern;
    }
}

} // namespace

namespace {

using namespace qztest;
using qz::data::Table;

// The search ignores case and accents on both engines and keeps the key's order.
TEST(DataTable, MatchFoldsCaseAndAccents)
{
    QZ_REQUIRE_DB();
    TypeOne env;
    Table t(TSP);
    const QString decomposed = QStringLiteral("No") + QChar(0x0301) + QStringLiteral("mina Mensual");
    const QStringList names{QStringLiteral("Nómina Semanal"), QStringLiteral("NOMINA QUINCENAL"),
                            QStringLiteral("nómina especial"), decomposed, QStringLiteral("Ñandú"),
                            QStringLiteral("PEÑA"), QStringLiteral("Pena"), QStringLiteral("Çelik"),
                            QStringLiteral("Ωmega"), QString::fromUtf8("Ana 😀 Pérez")};
    for (int i = 0; i < names.size(); ++i)
        addRow(t, QString::number(i), names[i]);

    const struct {
        QString pattern;
        QStringList expected; // in KEYTST02 (byte) order
    } cases[] = {
        {QStringLiteral("*NÓMINA*"), {QStringLiteral("NOMINA QUINCENAL"), decomposed, QStringLiteral("Nómina Semanal"),
                                      QStringLiteral("nómina especial")}},
        {QStringLiteral("*nomina*"), {QStringLiteral("NOMINA QUINCENAL"), decomposed, QStringLiteral("Nómina Semanal"),
                                      QStringLiteral("nómina especial")}},
        {QStringLiteral("ñANDU"), {QStringLiteral("Ñandú")}},
        {QStringLiteral("*peña*"), {QStringLiteral("PEÑA"), QStringLiteral("Pena")}},
        {QStringLiteral("CELIK"), {QStringLiteral("Çelik")}},
        {QStringLiteral("Ωmega"), {QStringLiteral("Ωmega")}},
        // A character beyond the basic plane is one character, exact or by "?".
        {QString::fromUtf8("ANA 😀 PEREZ"), {QString::fromUtf8("Ana 😀 Pérez")}},
        {QStringLiteral("ANA ? PEREZ"), {QString::fromUtf8("Ana 😀 Pérez")}},
        {QString::fromUtf8("*😀*"), {QString::fromUtf8("Ana 😀 Pérez")}},
        {QStringLiteral("*"), names},
    };
    for (const auto &c : cases) {
        QVariantList binds;
        t.setFilter(Table::matchCondition(t.col(QZTSTPER::F_NOMBRE), binds, c.pattern), binds);
        t.setStart(QZTSTPER::KEYTST02);
        QStringList got;
        while (t.next())
            got << TSP.NOMBRE;
        if (c.pattern == QLatin1String("*"))
            EXPECT_EQ(got.size(), names.size()); // every row, whatever its letters
        else
            EXPECT_EQ(got, c.expected) << qPrintable(c.pattern);
    }
}

} // namespace

namespace {

using namespace qztest;
using qz::data::Table;

// Two writers of one row: the second, who read it before the first wrote, is refused
// with the runtime's text and keeps what was typed; after reading it again it writes.
TEST(DataTable, PutRefusesARowChangedByAnotherUser)
{
    QZ_REQUIRE_DB();
    TypeOne env;
    Table t(TSP);
    addRow(t, QStringLiteral("1"), QStringLiteral("ORIGINAL"));
    TSP.clear();
    TSP.FICHA = QStringLiteral("1");
    ASSERT_TRUE(t.fetch(QZTSTPER::KEYTST01));

    // Our own writes do not count as another user's: two puts in a row both pass.
    TSP.NIVEL = 1;
    ASSERT_TRUE(t.put()) << qPrintable(t.errorText());
    TSP.NIVEL = 2;
    ASSERT_TRUE(t.put()) << qPrintable(t.errorText());

    ASSERT_TRUE(colleagueRenames(QStringLiteral("1")));

    // Nothing typed since: still refused, the colleague's row left as it is.
    EXPECT_FALSE(t.put());
    EXPECT_EQ(t.errorCode(), 89);
    TSP.SUELDO = dec("1500.00");
    EXPECT_FALSE(t.put());
    EXPECT_EQ(t.errorCode(), 89);
    EXPECT_EQ(t.errorText(), QStringLiteral("El registro fue modificado desde otra terminal"));
    EXPECT_EQ(TSP.NOMBRE, QStringLiteral("ORIGINAL"));     // what the user had
    EXPECT_EQ(TSP.SUELDO, dec("1500.00"));                 // and what was typed
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + Database::sqlName(QZTSTPER::def())
                         + QStringLiteral(" WHERE \"NOMBRE\" = ? AND \"NIVEL\" = 2"),
                     {QStringLiteral("DEL COLEGA")})
                  .toInt(),
              1);

    // Read again, the change goes in over the colleague's.
    ASSERT_TRUE(t.fetch(QZTSTPER::KEYTST01));
    EXPECT_EQ(TSP.NOMBRE, QStringLiteral("DEL COLEGA"));
    TSP.SUELDO = dec("1500.00");
    EXPECT_TRUE(t.put()) << qPrintable(t.errorText());

    // A row deleted meanwhile is no row at all (33), not a change.
    asColleague([&] {
        Database::exec(QStringLiteral("DELETE FROM ") + Database::sqlName(QZTSTPER::def()));
        qz::data::Database::closeThreadConnection();
    });
    EXPECT_FALSE(t.put());
    EXPECT_EQ(t.errorCode(), 33);
}

} // namespace

namespace {

using namespace qztest;
using qz::data::Table;

// Values another program (or damage) left in a row that their fields cannot hold. A read
// of the row, by key, by id or in a scan, is refused with the table, field and row named;
// the buffer keeps what it had and a put() after it writes nothing back; the rows around
// it read as ever. PostgreSQL's own columns hold only what fits (a byte's SMALLINT aside):
// there the columns are first widened, as another client could.
TEST(DataTable, StoredValuesAFieldCannotHoldAreRefusedByName)
{
    QZ_REQUIRE_DB();
    TypeOne env;
    const bool pg = Database::engine() == qz::data::Engine::PostgreSQL;
    const QString name = Database::sqlName(QZTSTPER::def());
    QString error;
    if (pg) {
        for (const char *widen : {"\"SUELDO\" TYPE NUMERIC", "\"TIPNOM\" TYPE BIGINT", "\"FECING\" TYPE TEXT",
                                  "\"NOMBRE\" TYPE VARCHAR(60)"})
            ASSERT_TRUE(Database::exec(QStringLiteral("ALTER TABLE ") + name + QStringLiteral(" ALTER COLUMN ")
                                           + QLatin1String(widen),
                                       {}, &error))
                << qPrintable(error);
    }

    struct Case {
        const char *field;
        const char *sqlite, *sqliteShown; // the value as SQL writes it, and as the message shows it
        const char *pg, *pgShown;         // nullptr: the column cannot take it
    } cases[] = {
        {"MARCA", "300", "300", "300", "300"},
        {"MARCA", "-1", "-1", "-1", "-1"},
        {"NIVEL", "40000", "40000", nullptr, nullptr},
        {"TIPNOM", "2147483648", "2147483648", "2147483648", "2147483648"},
        {"TIPNOM", "9223372036854775807", "9223372036854775807", "9223372036854775807", "9223372036854775807"},
        {"TIPNOM", "-2147483649", "-2147483649", "-2147483649", "-2147483649"},
        {"TIPNOM", "'12abc'", "12abc", nullptr, nullptr},
        {"TIPNOM", "3.7", "3.7", nullptr, nullptr},
        {"HORA", "'08:00'", "08:00", nullptr, nullptr},
        {"FECING", "'12abc'", "12abc", "'12abc'", "12abc"},
        {"SUELDO", "1e20", "1e+20", "1e20", "100000000000000000000"},
        {"SUELDO", "123456789012345678901234567890", "1.2345678901234568e+29", "123456789012345678901234567890",
         "123456789012345678901234567890"},
        {"SUELDO", "100000000000000000", "100000000000000000", "1000000000000000.00", "1000000000000000.00"},
        {"SUELDO", "0.5", "0.5", "1.005", "1.005"},
        {"SUELDO", "'NaN'", "NaN", "'NaN'", "NaN"}, // PostgreSQL's NUMERIC(p,s) takes it too
        {"NOMBRE", "'1234567890123456789012345678901'", "1234567890123456789012345678901",
         "'1234567890123456789012345678901'", "1234567890123456789012345678901"},
        {"CODIGO", "'ABCDEFG'", "ABCDEFG", nullptr, nullptr},
    };

    Table t(TSP);
    // Rows that fit, around the odd ones: a name of 30 characters in more bytes, a fixed
    // text whose trailing blanks go past its width.
    const QString thirty = QString::fromUtf8("Ñandú ") + QString(24, QLatin1Char('x'));
    addRow(t, QStringLiteral("A"), thirty, 1);
    std::vector<std::pair<const Case *, qint64>> odd;
    for (const Case &c : cases) {
        const char *value = pg ? c.pg : c.sqlite;
        if (!value)
            continue;
        const QString ficha = QStringLiteral("K%1").arg(odd.size(), 2, 10, QLatin1Char('0'));
        odd.emplace_back(&c, addRow(t, ficha, QStringLiteral("BIEN"), 1));
        ASSERT_TRUE(Database::exec(QStringLiteral("UPDATE ") + name + QStringLiteral(" SET \"") + QLatin1String(c.field)
                                       + QStringLiteral("\" = ") + QLatin1String(value)
                                       + QStringLiteral(" WHERE \"FICHA\" = ?"),
                                   {ficha}, &error))
            << c.field << " " << value << ": " << qPrintable(error);
    }
    addRow(t, QStringLiteral("Z"), QStringLiteral("ULTIMO"), 1);
    if (!pg) {
        ASSERT_TRUE(Database::exec(QStringLiteral("UPDATE ") + name
                                       + QStringLiteral(" SET \"CODIGO\" = 'AB        ' WHERE \"FICHA\" = 'A'"),
                                   {}, &error))
            << qPrintable(error);
    }

    const auto stored = [&](const Case &c, qint64 id) {
        return scalar(QStringLiteral("SELECT CAST(\"") + QLatin1String(c.field) + QStringLiteral("\" AS TEXT) FROM ") + name
                          + QStringLiteral(" WHERE \"QZ_ID\" = ?"),
                      {id})
            .toString();
    };
    const auto refusal = [&](const Case &c, qint64 id, int k) {
        return QStringLiteral("El valor guardado en QZTSTPER.%1 de la fila %2 (FICHA K%3) no cabe en el campo: %4. La "
                              "fila no se leyó; hay que corregir ese valor en la base de datos.")
            .arg(QLatin1String(c.field))
            .arg(id)
            .arg(k, 2, 10, QLatin1Char('0'))
            .arg(QLatin1String(pg ? c.pgShown : c.sqliteShown));
    };
    for (size_t k = 0; k < odd.size(); ++k) {
        const Case &c = *odd[k].first;
        const qint64 id = odd[k].second;
        SCOPED_TRACE(std::string(c.field) + " = " + (pg ? c.pg : c.sqlite));
        const QString before = stored(c, id);
        TSP.clear();
        TSP.FICHA = QStringLiteral("A");
        ASSERT_TRUE(t.fetch(QZTSTPER::KEYTST01)) << qPrintable(t.errorText());
        EXPECT_EQ(TSP.NOMBRE, thirty);
        if (!pg) {
            EXPECT_EQ(TSP.CODIGO, QStringLiteral("AB        "));
        }

        TSP.FICHA = QStringLiteral("K%1").arg(k, 2, 10, QLatin1Char('0'));
        EXPECT_FALSE(t.fetch(QZTSTPER::KEYTST01));
        EXPECT_EQ(t.errorCode(), 90);
        EXPECT_EQ(t.errorText(), refusal(c, id, int(k))) << qPrintable(t.errorText());
        EXPECT_EQ(TSP.NOMBRE, thirty) << "the buffer keeps what it had";
        EXPECT_FALSE(t.put()) << "no row to write back to";
        EXPECT_EQ(t.errorCode(), 33);

        EXPECT_FALSE(t.fetchId(id));
        EXPECT_EQ(t.errorText(), refusal(c, id, int(k))) << qPrintable(t.errorText());
        EXPECT_FALSE(t.put());
        EXPECT_EQ(stored(c, id), before) << "nothing written back";
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"NOMBRE\" FROM ") + name + QStringLiteral(" WHERE \"FICHA\" = 'A'")).toString(),
              thirty);

    // A scan stops at each odd row with its refusal and goes on past it.
    for (const bool forward : {true, false}) {
        forward ? t.setStart(QZTSTPER::KEYTST01) : t.setEnd(QZTSTPER::KEYTST01);
        const auto step = [&] { return forward ? t.next() : t.previous(); };
        QStringList read;
        int refused = 0;
        for (int i = 0; i < 40; ++i) {
            if (step()) {
                read << TSP.FICHA;
            } else if (t.errorCode() == 90) {
                EXPECT_TRUE(t.errorText().startsWith(QStringLiteral("El valor guardado en QZTSTPER.")))
                    << qPrintable(t.errorText());
                ++refused;
            } else {
                EXPECT_EQ(t.errorCode(), 33) << qPrintable(t.errorText());
                break;
            }
        }
        EXPECT_EQ(read, forward ? QStringList({"A", "Z"}) : QStringList({"Z", "A"}));
        EXPECT_EQ(refused, int(odd.size()));
    }

    // Read in part, a row is refused only for the fields read.
    t.setReadFields({QZTSTPER::F_NOMBRE});
    t.setStart(QZTSTPER::KEYTST01);
    QStringList names;
    while (t.next() || t.errorCode() == 90)
        if (t.errorCode() == 0)
            names << TSP.NOMBRE;
    EXPECT_EQ(names.size(), int(odd.size()) + 2 - 1); // all but the name too long
}

// An amount stored with more places than its field is read exactly when the places
// beyond are zeros, and refused otherwise; negative amounts, whole ones and the field's
// widest read alike. PostgreSQL's column is first widened, as another client could.
TEST(DataTable, StoredAmountsReadAtTheFieldsPlaces)
{
    QZ_REQUIRE_DB();
    TypeOne env;
    const bool pg = Database::engine() == qz::data::Engine::PostgreSQL;
    const QString name = Database::sqlName(QZTSTPER::def());
    QString error;
    if (pg)
        ASSERT_TRUE(Database::exec(QStringLiteral("ALTER TABLE ") + name
                                       + QStringLiteral(" ALTER COLUMN \"SUELDO\" TYPE NUMERIC"),
                                   {}, &error))
            << qPrintable(error);
    struct Case {
        const char *sqlite, *pg; // the amount as SQL writes it (SQLite keeps the units)
        const char *read;        // as the field holds it; nullptr: refused
    } cases[] = {
        {"150", "1.500", "1.50"},
        {"-10", "-0.10", "-0.10"},
        {"1200", "12", "12.00"},
        {"0", "0.000", "0.00"},
        {"99999999999999999", "999999999999999.990", "999999999999999.99"},
        {"-99999999999999999", "-999999999999999.99", "-999999999999999.99"},
        {nullptr, "1.001", nullptr},
        {nullptr, "-0.005", nullptr},
    };
    Table t(TSP);
    int k = 0;
    for (const Case &c : cases) {
        const char *stored = pg ? c.pg : c.sqlite;
        if (!stored)
            continue;
        SCOPED_TRACE(stored);
        const QString ficha = QStringLiteral("M%1").arg(k++);
        addRow(t, ficha, QStringLiteral("MONTO"));
        ASSERT_TRUE(Database::exec(QStringLiteral("UPDATE ") + name + QStringLiteral(" SET \"SUELDO\" = ")
                                       + QLatin1String(stored) + QStringLiteral(" WHERE \"FICHA\" = ?"),
                                   {ficha}, &error))
            << qPrintable(error);
        TSP.clear();
        TSP.FICHA = ficha;
        if (!c.read) {
            EXPECT_FALSE(t.fetch(QZTSTPER::KEYTST01));
            EXPECT_EQ(t.errorCode(), 90);
            continue;
        }
        ASSERT_TRUE(t.fetch(QZTSTPER::KEYTST01)) << qPrintable(t.errorText());
        EXPECT_EQ(TSP.SUELDO.toString(2), QLatin1String(c.read));
        EXPECT_EQ(TSP.SUELDO, dec(c.read));
    }
}

} // namespace
