// sp_qznomeliminarnominas: the active type's runs not marked to keep go, with their
// lines; marked runs, other types' runs, accumulators stay; a failure changes nothing.
#include "server/PassThrough.h"

#include "data/Database.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "server/TypeDbFixture.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace qz;
using qz::data::Database;
using qz::data::Table;
using qz::server::PassThrough;

namespace {

void run(qint32 codnom, qint16 markar, int lines)
{
    Table hmv(HMV), mdt(MDT);
    HMV.clear();
    HMV.CODNOM = codnom;
    HMV.MARKAR = markar;
    ASSERT_TRUE(hmv.add()) << hmv.errorText().toStdString();
    for (int i = 0; i < lines; ++i) {
        MDT.clear();
        MDT.CODNOM = codnom;
        MDT.CODCON = i + 1;
        MDT.FICHA = QStringLiteral("001");
        ASSERT_TRUE(mdt.add()) << mdt.errorText().toStdString();
    }
}

QStringList runsAndLines()
{
    QStringList out;
    Table hmv(HMV);
    HMV.clear();
    hmv.setStart(QZNOMHMV::KEYHMV01);
    while (hmv.next())
        out << QStringLiteral("%1:%2").arg(HMV.CODNOM).arg(test::countRows(QZNOMMDT::def(),
                                                                          Database::quote(QStringLiteral("CODNOM")) + QStringLiteral(" = ?"),
                                                                          {HMV.CODNOM}));
    return out;
}

class EliminarNominasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QZ_REQUIRE_DB();
        db_ = std::make_unique<test::TestDatabase>(1);
        for (int code : {1, 2})
            ASSERT_TRUE(test::makeTypeDatabase(code));
        ASSERT_TRUE(Database::setActiveTypeDatabase(Database::typeDatabaseName(2)));
        run(7, 0, 2); // another type's run: never touched
        ASSERT_TRUE(Database::setActiveTypeDatabase(Database::typeDatabaseName(1)));
        run(1, 1, 2);
        run(2, 0, 3);
        run(3, 2, 1); // not 1: not kept
        run(4, 1, 0);
        Table pta(PTA);
        PTA.clear();
        PTA.FICHA = QStringLiteral("001");
        PTA.CODNOM = 2;
        ASSERT_TRUE(pta.add());
    }
    std::unique_ptr<test::TestDatabase> db_;
};

TEST_F(EliminarNominasTest, OnlyTheRunsNotMarkedGoWithTheirLines)
{
    const auto r = PassThrough::call(QStringLiteral("sp_qznomeliminarnominas"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(runsAndLines(), (QStringList{"1:2", "4:0"}));
    EXPECT_EQ(test::countRows(QZNOMMDT::def()), 2);
    EXPECT_EQ(test::countRows(QZNOMPTA::def()), 1) << "accumulators stay";
    ASSERT_TRUE(Database::setActiveTypeDatabase(Database::typeDatabaseName(2)));
    EXPECT_EQ(runsAndLines(), QStringList{"7:2"});
}

TEST_F(EliminarNominasTest, AFailedDeletionChangesNothing)
{
    // Deleting a run fails after the lines were deleted.
    const QString hmv = Database::sqlName(QZNOMHMV::def());
    const int dot = hmv.lastIndexOf(QLatin1Char('.'));
    const QString schema = hmv.left(dot), table = hmv.mid(dot + 1);
    if (Database::engine() == qz::data::Engine::SQLite) {
        ASSERT_TRUE(Database::exec(QStringLiteral("CREATE TRIGGER %1.falla BEFORE DELETE ON %2 "
                                                  "BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END")
                                       .arg(schema, table)));
    } else {
        ASSERT_TRUE(Database::exec(QStringLiteral("CREATE FUNCTION %1.falla() RETURNS trigger AS $$ BEGIN "
                                                  "RAISE EXCEPTION 'falla inyectada'; END $$ LANGUAGE plpgsql")
                                       .arg(schema)));
        ASSERT_TRUE(Database::exec(QStringLiteral("CREATE TRIGGER falla BEFORE DELETE ON %1 FOR EACH ROW "
                                                  "EXECUTE FUNCTION %2.falla()")
                                       .arg(hmv, schema)));
    }
    const auto r = PassThrough::call(QStringLiteral("sp_qznomeliminarnominas"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("falla inyectada"))) << r.error.toStdString();
    EXPECT_EQ(runsAndLines(), (QStringList{"1:2", "2:3", "3:1", "4:0"}));
}

} // namespace
