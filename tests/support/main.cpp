#include "platform/Fecha.h"
#include "platform/FixedClock.h"
#include "support/TestDb.h"
#include "ui/Browse.h"
#include "ui/TestSeam.h"
#include "zundaril/Passwords.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryFile>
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
    // No display: the offscreen platform, with the laptop screen the program is made
    // for (1366x768), so windows open at the size a clerk sees them. The argument
    // --qz-screen=1024x768 gives a run another screen; the run's tests read it back
    // from QZ_TEST_SCREEN.
    int screenWidth = 1366, screenHeight = 768;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (!arg.startsWith("--qz-screen="))
            continue;
        const QByteArray value = arg.mid(int(qstrlen("--qz-screen=")));
        const QList<QByteArray> size = value.split('x');
        bool wide = false, high = false;
        const int w = size.value(0).toInt(&wide), h = size.value(1).toInt(&high);
        if (size.size() == 2 && wide && high && w > 0 && h > 0) {
            screenWidth = w;
            screenHeight = h;
            qputenv("QZ_TEST_SCREEN", value);
        }
    }
    QTemporaryFile screens(QDir::tempPath() + QStringLiteral("/qz_screens_XXXXXX.json"));
    if (screens.open()) {
        screens.write(QStringLiteral(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true,
            "screens": [{"name": "Pantalla", "x": 0, "y": 0, "width": %1, "height": %2,
                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                          .arg(screenWidth)
                          .arg(screenHeight)
                          .toUtf8());
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The tests use the cheap password hash (those of the hash itself turn it off);
    // the program itself never does.
    qz::setFastSecretHashing(true);
    // The day is read once: a test's expectations and the program see the same day,
    // also when the run crosses midnight.
    qz::setTodayForTest(qz::today());
    // A list asked for a field it did not read stops the run: the window must name it.
    qz::ui::setUnreadFieldsFatal(true);
    // The program's rules for every message, in every test: none waits for the clerk
    // while a transaction holds the database, no waiting window hides one, and none
    // comes back by the closing of the box before it.
    qz::ui::TestSeam::setMessageCheck([](const qz::ui::ShownMessage &m) {
        if (m.openTransactions > 0)
            ADD_FAILURE() << "message shown with a transaction open: " << m.text.toStdString();
        if (!m.coveredBy.isEmpty())
            ADD_FAILURE() << "message shown under the waiting window " << m.coveredBy.toStdString() << ": "
                          << m.text.toStdString();
        if (m.cameBack)
            ADD_FAILURE() << "message shown by nothing but the focus the box before it took or gave back: "
                          << m.text.toStdString();
    });
    if (qz::test::usingPostgres() && !qz::test::postgresAvailable())
        ::testing::UnitTest::GetInstance()->listeners().Append(new SkipWithoutServer);
    return RUN_ALL_TESTS();
}
