#include "platform/Fecha.h"
#include "platform/FixedClock.h"
#include "support/TestDb.h"
#include "zundaril/Passwords.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Asked for PostgreSQL with no server configured, every case skips, whether or not it
// touches the database: its SetUp and body never run (so a fixture builds its
// database in SetUp or in the test, never in its constructor).
class SkipWithoutServer : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override
    {
        GTEST_SKIP() << "no PostgreSQL test server (QZ_TEST_PG_HOST)";
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The test runs ask for the cheap password hash; the program itself never does.
    if (qEnvironmentVariableIntValue("QZ_FAST_PWHASH") == 1)
        qz::setFastSecretHashing(true);
    // The day is read once: a test's expectations and the program see the same day,
    // also when the run crosses midnight.
    qz::setTodayForTest(qz::today());
    if (qz::test::usingPostgres() && !qz::test::postgresAvailable())
        ::testing::UnitTest::GetInstance()->listeners().Append(new SkipWithoutServer);
    return RUN_ALL_TESTS();
}
