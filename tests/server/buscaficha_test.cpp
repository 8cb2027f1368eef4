// sp_qznombuscaficha: employees with a number in every payroll type's database.
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "server/PassThrough.h"
#include "server/TypeDbFixture.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace qz;
using qz::data::Database;

namespace {

void addEmployee(const QString &ficha, int type)
{
    QZNOMPER p;
    p.FICHA = ficha;
    p.TIPNOM = type;
    data::Table t(QZNOMPER::def(), &p);
    ASSERT_TRUE(t.add());
}

QString answer(const QString &ficha, const QVariant &type = QStringLiteral("000001"))
{
    const server::CallResult r = server::PassThrough::call(QStringLiteral("sp_qznombuscaficha"), {ficha, type});
    return r.ok ? r.row.value(0) : QStringLiteral("error: ") + r.error;
}

} // namespace

TEST(BuscaFicha, CountsEveryTypeWithADatabase)
{
    QZ_REQUIRE_DB();
    test::TestDatabase db(1);
    data::Table tip(TIP);
    for (auto [code, generada] : {std::pair{1, 0}, {2, 0}, {3, 1}}) {
        TIP.clear();
        TIP.CODTIP = code;
        TIP.BDGENERADA = quint8(generada);
        ASSERT_TRUE(tip.add());
        if (generada == 0) {
            ASSERT_TRUE(test::makeTypeDatabase(code));
        }
    }
    ASSERT_TRUE(Database::setActiveTypeDatabase(Database::typeDatabaseName(1)));
    addEmployee(QStringLiteral("15"), 1);
    ASSERT_TRUE(Database::withTypeDatabase(Database::typeDatabaseName(2), [] {
        addEmployee(QStringLiteral("15"), 2);
        addEmployee(QStringLiteral("X'1"), 2);
        return true;
    }));
    EXPECT_EQ(answer(QStringLiteral("15")), QStringLiteral("2"));
    EXPECT_EQ(answer(QStringLiteral("X'1")), QStringLiteral("1"));
    EXPECT_EQ(answer(QStringLiteral("16")), QStringLiteral("0"));
    EXPECT_TRUE(answer(QStringLiteral("15"), QStringLiteral("1; DROP")).startsWith(QStringLiteral("error: ")));
    EXPECT_EQ(Database::activeTypeDatabase(), Database::typeDatabaseName(1));
}

TEST(BuscaFicha, OneDatabaseCountsAllTypes)
{
    QZ_REQUIRE_DB();
    test::TestDatabase db(0);
    addEmployee(QStringLiteral("15"), 1);
    addEmployee(QStringLiteral("16"), 2);
    EXPECT_EQ(answer(QStringLiteral("16"), 3), QStringLiteral("1"));
    EXPECT_EQ(answer(QStringLiteral("17"), 3), QStringLiteral("0"));
}
