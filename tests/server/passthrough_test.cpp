// The pass-through service and the procedures of the database side.
#include "server/PassThrough.h"
#include "server/Procedures.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "server/TypeDbFixture.h"
#include "support/TestDb.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using qz::data::Database;
using qz::data::Table;
using qz::server::CallResult;
using qz::server::PassThrough;

namespace {

std::string s(const QString &q) { return q.toStdString(); }

void addEmployee(const QString &ficha, const QString &estado, int tipnom, const QString &nacionalidad = {})
{
    Table per(qz::PER);
    qz::PER.clear();
    qz::PER.FICHA = ficha;
    qz::PER.ESTADO = estado;
    qz::PER.TIPNOM = tipnom;
    qz::PER.NACIONALIDAD = nacionalidad;
    ASSERT_TRUE(per.add()) << s(per.errorText());
}

void addRun(int codnom, const char *kind, const char *status, int codtip)
{
    Table hmv(qz::HMV);
    qz::HMV.clear();
    qz::HMV.CODNOM = codnom;
    qz::HMV.TIPONOM = QString::fromLatin1(kind);
    qz::HMV.STATUS = QString::fromLatin1(status);
    qz::HMV.CODTIP = codtip;
    ASSERT_TRUE(hmv.add()) << s(hmv.errorText());
}

// 11 employees (3 active, 2 on vacation, 1 suspended, 2 inactive, 3 others) and
// runs of every kind; the expected row of sp_qznomcontador.
void addCounterFixture(int tipnom)
{
    const char *states[] = {"Activo",   "Activo",   "Activo",      "Vacaciones", "Vacaciones", "Suspendido",
                            "Inactivo", "Inactivo", "Nuevo",       "Jubilado",   "Comisionado"};
    int n = 0;
    for (const char *st : states)
        addEmployee(QStringLiteral("%1-%2").arg(tipnom).arg(++n), QString::fromLatin1(st), tipnom);
    struct Run {
        const char *kind, *status;
    } runs[] = {{"N", "A"}, {"N", "A"}, {"N", "C"}, {"E", "A"}, {"V", "A"}, {"V", "C"},
                {"V", "C"}, {"P", "C"}, {"X", "A"}};
    int codnom = tipnom * 100;
    for (const Run &r : runs)
        addRun(++codnom, r.kind, r.status, tipnom);
}

const QStringList kExpectedCounts = {"11", "3", "2", "1", "3", "2", "1", "1", "0", "1", "2", "0", "1", "2"};


} // namespace

TEST(PassThrough, UnknownProcedureIsAnErrorAndOverridesWinUntilCleared)
{
    const CallResult unknown = PassThrough::call(QStringLiteral("sp_no_existe"), {});
    EXPECT_FALSE(unknown.ok);
    EXPECT_TRUE(unknown.error.contains(QStringLiteral("sp_no_existe"))) << s(unknown.error);

    EXPECT_TRUE(PassThrough::hasProcedure(QStringLiteral("SP_QZNOMCONTADOR")));
    PassThrough::overrideForTest(QStringLiteral("sp_qznomcontador"),
                                 [](const QVariantList &) { return CallResult::failure(QStringLiteral("caído")); });
    EXPECT_EQ(PassThrough::call(QStringLiteral("SP_QZNOMCONTADOR"), {QStringLiteral("QZNOMMSSQL000001")}).error,
              QStringLiteral("caído"));
    PassThrough::clearOverrides();
    EXPECT_NE(PassThrough::call(QStringLiteral("sp_qznomcontador"), {QStringLiteral("x")}).error, QStringLiteral("caído"));
}

TEST(PassThrough, ScriptRunsAsOneTransaction)
{
    QZ_REQUIRE_DB();
    qz::test::TestDatabase db(1);
    const QString table = Database::engine() == qz::data::Engine::PostgreSQL ? QStringLiteral("\"public\".\"QZT_SCRIPT\"")
                                                                             : QStringLiteral("\"QZT_SCRIPT\"");
    // The second statement fails: the first one's table must not stay behind.
    const CallResult bad = qz::server::execScript(
        QStringLiteral("-- test\nCREATE TABLE %1 (A INTEGER);\nINSERT INTO no_such_table VALUES (1);\n").arg(table));
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(bad.error.isEmpty());
    EXPECT_FALSE(Database::exec(QStringLiteral("SELECT COUNT(*) FROM ") + table));

    EXPECT_TRUE(qz::server::execScript(QStringLiteral("-- nothing but a comment\n\n")).ok);
    const CallResult good = qz::server::execScript(
        QStringLiteral("CREATE TABLE %1 (A INTEGER);\r\nINSERT INTO %1 VALUES (1);\r\n").arg(table));
    EXPECT_TRUE(good.ok) << s(good.error);
    EXPECT_TRUE(Database::exec(QStringLiteral("SELECT COUNT(*) FROM ") + table));
}

TEST(Contador, RefusesNamesThatAreNotThePrefixAndSixDigits)
{
    QZ_REQUIRE_DB();
    qz::test::TestDatabase db(1);
    for (const char *bad : {"", "QZNOMMSSQL00001", "QZNOMMSSQL0000011", "QZNOMMSSQL00000a", "qznommssql000001",
                            "QZNOMORA000001", "QZNOMMSSQL000001'; DROP TABLE QZNOMPER --", " QZNOMMSSQL 000001"}) {
        const CallResult r = PassThrough::call(QStringLiteral("sp_qznomcontador"), {QString::fromLatin1(bad)});
        EXPECT_FALSE(r.ok) << bad;
        EXPECT_FALSE(r.error.isEmpty()) << bad;
    }
    EXPECT_FALSE(PassThrough::call(QStringLiteral("sp_qznomcontador"), {}).ok);
    // A type whose database does not exist.
    const CallResult missing = PassThrough::call(QStringLiteral("sp_qznomcontador"), {QStringLiteral("QZNOMMSSQL000077")});
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.contains(QStringLiteral("QZNOMMSSQL000077"))) << s(missing.error);
}

TEST(Contador, CountsTheTypesOwnDatabaseInModeOne)
{
    QZ_REQUIRE_DB();
    qz::test::TestDatabase db(1);
    ASSERT_TRUE(qz::test::makeTypeDatabase(1));
    ASSERT_TRUE(qz::test::makeTypeDatabase(2));
    Database::withTypeDatabase(Database::typeDatabaseName(1), [] { addCounterFixture(1); return true; });
    Database::withTypeDatabase(Database::typeDatabaseName(2), [] {
        addEmployee(QStringLiteral("X1"), QStringLiteral("Activo"), 2);
        addRun(1, "N", "A", 2);
        return true;
    });

    // Type 1 active: its counts; type 2 asked for while 1 is active: type 2's.
    ASSERT_TRUE(Database::setActiveTypeDatabase(Database::typeDatabaseName(1)));
    const CallResult one = PassThrough::call(QStringLiteral("sp_qznomcontador"), {QStringLiteral("QZNOMMSSQL000001")});
    ASSERT_TRUE(one.ok) << s(one.error);
    EXPECT_EQ(one.row, kExpectedCounts);
    const CallResult two = PassThrough::call(QStringLiteral("sp_qznomcontador"), {QStringLiteral("QZNOMMSSQL000002")});
    ASSERT_TRUE(two.ok) << s(two.error);
    EXPECT_EQ(two.row, (QStringList{"1", "1", "0", "0", "0", "1", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(Database::currentTypeDatabase(), Database::typeDatabaseName(1));

    // An empty type counts zeros.
    ASSERT_TRUE(qz::test::makeTypeDatabase(3));
    const CallResult three = PassThrough::call(QStringLiteral("sp_qznomcontador"), {QStringLiteral("QZNOMMSSQL000003")});
    ASSERT_TRUE(three.ok) << s(three.error);
    EXPECT_EQ(three.row, QStringList(14, QStringLiteral("0")));
}

TEST(Contador, CountsTheTypesRowsInModeZero)
{
    QZ_REQUIRE_DB();
    qz::test::TestDatabase db(0);
    addCounterFixture(1);
    addCounterFixture(2); // another type's employees and runs in the same tables
    addEmployee(QStringLiteral("EXTRA"), QStringLiteral("Activo"), 2);
    const CallResult one = PassThrough::call(QStringLiteral("sp_qznomcontador"), {QStringLiteral("QZNOMMSSQL000001")});
    ASSERT_TRUE(one.ok) << s(one.error);
    EXPECT_EQ(one.row, kExpectedCounts);
    const CallResult none = PassThrough::call(QStringLiteral("sp_qznomcontador"), {QStringLiteral("QZNOMMSSQL000009")});
    ASSERT_TRUE(none.ok) << s(none.error);
    EXPECT_EQ(none.row, QStringList(14, QStringLiteral("0")));
}

namespace {

QString nationalityOf(const QString &ficha)
{
    Table per(qz::PER);
    qz::PER.clear();
    qz::PER.FICHA = ficha;
    if (!per.fetch(qz::QZNOMPER::KEYPER03))
        return QStringLiteral("<no existe>");
    return qz::PER.NACIONALIDAD;
}

void addType(int code, int bdGenerada)
{
    Table tip(qz::TIP);
    qz::TIP.clear();
    qz::TIP.CODTIP = code;
    qz::TIP.DESCRIP = QStringLiteral("Tipo %1").arg(code);
    qz::TIP.BDGENERADA = quint8(bdGenerada);
    ASSERT_TRUE(tip.add()) << s(tip.errorText());
}

} // namespace

TEST(AsignaNacionalidad, FillsOnlyEmptyNationalitiesInEveryCreatedType)
{
    QZ_REQUIRE_DB();
    qz::test::TestDatabase db(1);
    const QString withQuote = QStringLiteral("Costa d'Ivoire \"CI\"; --");
    addType(1, 0);
    addType(2, 0);
    addType(3, 1); // pending: its database is not looked at
    for (int code : {1, 2, 3}) {
        ASSERT_TRUE(qz::test::makeTypeDatabase(code));
        Database::withTypeDatabase(Database::typeDatabaseName(code), [code] {
            addEmployee(QStringLiteral("E%1").arg(code), QStringLiteral("Activo"), code);
            addEmployee(QStringLiteral("B%1").arg(code), QStringLiteral("Activo"), code, QStringLiteral("   "));
            addEmployee(QStringLiteral("C%1").arg(code), QStringLiteral("Activo"), code, QStringLiteral("Chilena"));
            return true;
        });
    }
    addType(4, 0); // created per its row, but its database is missing: skipped

    const CallResult r = PassThrough::call(QStringLiteral("spu_AsignaNacionalidad"), {withQuote});
    ASSERT_TRUE(r.ok) << s(r.error);
    for (int code : {1, 2}) {
        Database::withTypeDatabase(Database::typeDatabaseName(code), [&] {
            EXPECT_EQ(nationalityOf(QStringLiteral("E%1").arg(code)), withQuote);
            EXPECT_EQ(nationalityOf(QStringLiteral("B%1").arg(code)), withQuote);
            EXPECT_EQ(nationalityOf(QStringLiteral("C%1").arg(code)), QStringLiteral("Chilena"));
            return true;
        });
    }
    Database::withTypeDatabase(Database::typeDatabaseName(3), [&] {
        EXPECT_EQ(nationalityOf(QStringLiteral("E3")), QString());
        return true;
    });
}

TEST(AsignaNacionalidad, ModeZeroAndTheFieldsLength)
{
    QZ_REQUIRE_DB();
    qz::test::TestDatabase db(0);
    addEmployee(QStringLiteral("1"), QStringLiteral("Activo"), 1);
    addEmployee(QStringLiteral("2"), QStringLiteral("Activo"), 2);
    addEmployee(QStringLiteral("3"), QStringLiteral("Activo"), 2, QStringLiteral("Peruana"));
    const QString longText = QString(45, QLatin1Char('N'));
    const CallResult r = PassThrough::call(QStringLiteral("spu_AsignaNacionalidad"), {longText});
    ASSERT_TRUE(r.ok) << s(r.error);
    EXPECT_EQ(nationalityOf(QStringLiteral("1")), QString(40, QLatin1Char('N')));
    EXPECT_EQ(nationalityOf(QStringLiteral("2")), QString(40, QLatin1Char('N')));
    EXPECT_EQ(nationalityOf(QStringLiteral("3")), QStringLiteral("Peruana"));
}

TEST(AsignaNacionalidad, MoreTypesThanSqliteAttachesAtOnce)
{
    QZ_REQUIRE_DB();
    qz::test::TestDatabase db(1);
    for (int code = 1; code <= 12; ++code) {
        addType(code, 0);
        ASSERT_TRUE(qz::test::makeTypeDatabase(code));
        Database::withTypeDatabase(Database::typeDatabaseName(code), [code] {
            addEmployee(QStringLiteral("E%1").arg(code), QStringLiteral("Activo"), code);
            return true;
        });
    }
    const CallResult r = PassThrough::call(QStringLiteral("spu_AsignaNacionalidad"), {QStringLiteral("Venezolana")});
    ASSERT_TRUE(r.ok) << s(r.error);
    for (int code = 1; code <= 12; ++code)
        Database::withTypeDatabase(Database::typeDatabaseName(code), [&] {
            EXPECT_EQ(nationalityOf(QStringLiteral("E%1").arg(code)), QStringLiteral("Venezolana")) << code;
            return true;
        });
}

TEST(InsertDicc, RegistersEveryPerTypeTableOnce)
{
    QZ_REQUIRE_DB();
    qz::test::TestDatabase db(1);
    ASSERT_TRUE(qz::test::makeTypeDatabase(15));
    qint64 perType = 0;
    for (const qz::data::TableDef *t : qz::data::allTables())
        perType += t->scope == qz::data::Scope::PerType;
    for (int round = 0; round < 2; ++round) {
        const CallResult r = PassThrough::call(QStringLiteral("sp_qznominsertdicc"), {15});
        ASSERT_TRUE(r.ok) << s(r.error);
        EXPECT_EQ(qz::test::countRows(qz::QZNOMDICC::def()), perType);
    }
    EXPECT_EQ(qz::test::countRows(qz::QZNOMDICC::def(), QStringLiteral("\"TABLA\" = ? AND \"BASEDATOS\" = ?"),
                                  {QStringLiteral("QZNOMPER"), QStringLiteral("QZNOMMSSQL000015")}),
              1);
    EXPECT_FALSE(PassThrough::call(QStringLiteral("sp_qznominsertdicc"), {16}).ok); // no database
    EXPECT_FALSE(PassThrough::call(QStringLiteral("sp_qznominsertdicc"), {QStringLiteral("1 OR 1=1")}).ok);
    EXPECT_FALSE(PassThrough::call(QStringLiteral("sp_qznominsertdicc"), {-3}).ok);
}

TEST(CreaSchema, CreatesTheSchemaAndItsTablesAndRefusesOtherNames)
{
    QZ_REQUIRE_DB();
    qz::test::TestDatabase db(2);
    for (const char *bad : {"QZNOMMSSQL000001", "QZNOMORA1", "QZNOMORA0000001", "QZNOMORA000001; DROP", ""}) {
        EXPECT_FALSE(PassThrough::call(QStringLiteral("SP_CREA_USER"), {QString::fromLatin1(bad)}).ok) << bad;
        EXPECT_FALSE(PassThrough::call(QStringLiteral("SP_CREA_TABLASNOM"), {QString::fromLatin1(bad)}).ok) << bad;
    }
    const QString schema = QStringLiteral("QZNOMORA000007");
    EXPECT_FALSE(PassThrough::call(QStringLiteral("SP_CREA_TABLASNOM"), {schema}).ok); // no schema yet
    for (int round = 0; round < 2; ++round) { // a second run keeps what is there
        const CallResult user = PassThrough::call(QStringLiteral("SP_CREA_USER"), {schema});
        ASSERT_TRUE(user.ok) << s(user.error);
        EXPECT_TRUE(Database::typeDatabaseExists(schema));
        const CallResult tables = PassThrough::call(QStringLiteral("SP_CREA_TABLASNOM"), {schema});
        ASSERT_TRUE(tables.ok) << s(tables.error);
    }
    Database::withTypeDatabase(schema, [] {
        addEmployee(QStringLiteral("1"), QStringLiteral("Activo"), 7);
        for (const qz::data::TableDef *t : qz::data::allTables()) {
            if (t->scope == qz::data::Scope::PerType) {
                EXPECT_GE(qz::test::countRows(*t), 0) << t->name;
            }
        }
        return true;
    });
}
