// The start-up questions' reads: contracts due and notes to notify.
#include "AppFixture.h"

#include "app/StartupChecks.h"
#include "platform/Fecha.h"

using namespace apptest;
using qz::app::RevisarContratos;
using qz::app::RevisarNotas;

class StartupChecks : public ::testing::Test {
protected:
    void SetUp() override
    {
        QZ_REQUIRE_DB();
        db_ = std::make_unique<qz::test::TestDatabase>(1);
        createTypeTables(1);
    }
    std::unique_ptr<qz::test::TestDatabase> db_;
};

TEST_F(StartupChecks, ContractDueOnlyForActiveContractTypesWithAnEndDate)
{
    const int today = qz::today();
    struct Case {
        const char *what;
        const char *tipemp;
        const char *estado;
        int fecfin;
        int notice;
        bool due;
    };
    const Case cases[] = {
        {"no end date never counts", "Contratado", "Activo", 0, 5, false},
        {"end beyond the notice", "Contratado", "Activo", today + 10, 5, false},
        {"end within the notice", "Temporal", "Activo", today + 10, 10, true},
        {"already ended", "Eventual", "Activo", today - 1, 0, true},
        {"ends today, no notice", "Pasante", "Activo", today, 0, true},
        {"not active", "Contratado", "Vacaciones", today - 30, 5, false},
        {"not a contract type", "Fijo", "Activo", today - 30, 5, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(qz::data::Database::exec(QStringLiteral("DELETE FROM ")
                                             + qz::data::Database::sqlName(qz::QZNOMPER::def())));
        addEmployee(QString::number(++n), QLatin1String(c.tipemp), QLatin1String(c.estado), c.fecfin);
        EXPECT_EQ(RevisarContratos(today, c.notice), c.due);
    }
}

TEST_F(StartupChecks, EarliestEndDecidesAmongManyRows)
{
    const int today = qz::today();
    // Inactive rows with earlier ends must not hide a later active one that is due.
    addEmployee(QStringLiteral("1"), QStringLiteral("Contratado"), QStringLiteral("Inactivo"), today - 50);
    addEmployee(QStringLiteral("2"), QStringLiteral("Contratado"), QStringLiteral("Activo"), 0);
    addEmployee(QStringLiteral("3"), QStringLiteral("Contratado"), QStringLiteral("Activo"), today + 400);
    addEmployee(QStringLiteral("4"), QStringLiteral("Eventual"), QStringLiteral("Activo"), today + 3);
    EXPECT_FALSE(RevisarContratos(today, 2));
    EXPECT_TRUE(RevisarContratos(today, 3));
}

TEST_F(StartupChecks, NoteToNotify)
{
    EXPECT_FALSE(RevisarNotas());
    addNote(1, QStringLiteral("7"), 0, qz::today());
    EXPECT_FALSE(RevisarNotas());
    // Pending from a date still ahead: the question is asked all the same.
    addNote(2, QStringLiteral("8"), 1, qz::today() + 20);
    EXPECT_TRUE(RevisarNotas());
}

// One database for every type: only the active type's contracts and notes count.
TEST(StartupChecksModeZero, OnlyTheActiveTypeCounts)
{
    QZ_REQUIRE_DB();
    qz::test::TestDatabase db(0);
    const int today = qz::today();
    qz::GLO.CODTIP = 1;
    addEmployee(QStringLiteral("1"), QStringLiteral("Contratado"), QStringLiteral("Activo"), today - 1);
    addNote(1, QStringLiteral("1"), 1, today);
    {
        qz::data::Table per(qz::PER);
        qz::PER.FICHA = QStringLiteral("1");
        ASSERT_TRUE(per.fetch(qz::QZNOMPER::KEYPER03));
        qz::PER.TIPNOM = 2;
        ASSERT_TRUE(per.put());
    }
    EXPECT_FALSE(RevisarContratos(today, 0));
    EXPECT_FALSE(RevisarNotas());
    qz::GLO.CODTIP = 2;
    EXPECT_TRUE(RevisarContratos(today, 0));
    EXPECT_TRUE(RevisarNotas());
}
