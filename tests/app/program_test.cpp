// The program's way in and out: the desktop setting, the twelve libraries in their
// order, and the same shutdown whatever way the frame ends.
#include "AppFixture.h"

#include "ui/GlobalWindows.h"
#include "app/Program.h"
#include "platform/Ini.h"
#include "siblings/Libraries.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>

using namespace apptest;

namespace {

QStringList expectedEvents()
{
    QStringList out;
    for (const QString &lib : qz::siblings::Libraries::order())
        out << lib + QStringLiteral(":INIT");
    for (const QString &lib : qz::siblings::Libraries::order())
        out << lib + QStringLiteral(":KILL");
    return out;
}

} // namespace

class Program : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        if (IsSkipped())
            return;
        qz::siblings::Libraries::clearEvents();
    }
    void TearDown() override
    {
        qz::DesktopSettings::reset(true);
        FrameTest::TearDown();
    }
};

TEST_F(Program, CancelledLoginStillShutsEverythingDownInOrder)
{
    prepare(1);
    qz::DesktopSettings::reset(true);
    bool dragDuringRun = true;
    bool librariesUp = false;
    qz::app::MainPersonal::setLoginForTest([&] {
        dragDuringRun = qz::DesktopSettings::dragFullWindows();
        librariesUp = qz::siblings::Libraries::isInitialised(QStringLiteral("DALVIROSTEX"));
        return 0;
    });
    EXPECT_EQ(qz::app::ProgramMain(), qz::app::kStartRefused);
    EXPECT_FALSE(dragDuringRun);
    EXPECT_TRUE(librariesUp);
    EXPECT_EQ(qz::siblings::Libraries::events(), expectedEvents());
    EXPECT_TRUE(qz::DesktopSettings::dragFullWindows());
    EXPECT_EQ(qz::DesktopSettings::changeCount(), 2);
    EXPECT_FALSE(qz::ui::ventanaConexionShown());
    EXPECT_FALSE(qz::ui::ventanaInicioOpen());
    EXPECT_EQ(qz::app::FuzzyMatcher.initialised(), false);
}

TEST_F(Program, SettingAlreadyOffIsNeverTouched)
{
    prepare(1);
    qz::DesktopSettings::reset(false);
    login(1, true, 0);
    EXPECT_EQ(qz::app::ProgramMain(), qz::app::kStartRefused);
    EXPECT_FALSE(qz::DesktopSettings::dragFullWindows());
    EXPECT_EQ(qz::DesktopSettings::changeCount(), 0);
}

TEST_F(Program, BlankDataFolderAndClosedFrameEndTheSameWay)
{
    prepare(1);
    const qz::IniFile ini(db_->folder() + QStringLiteral("/Sistemas.ini"));
    ASSERT_TRUE(qz::IniFile(ini).write(qz::kSeccionSistemas, QStringLiteral("RutaDatos"), QString()));
    login();
    EXPECT_EQ(qz::app::ProgramMain(), qz::app::kStartRefused);
    EXPECT_EQ(logins_, 0);
    EXPECT_EQ(qz::siblings::Libraries::events(), expectedEvents());

    // The whole way through: the frame opens on the only type and is closed.
    ASSERT_TRUE(qz::IniFile(ini).write(qz::kSeccionSistemas, QStringLiteral("RutaDatos"), db_->dataFolder()));
    qz::siblings::Libraries::clearEvents();
    TestSeam::clear();
    counters(row14());
    login();
    TestSeam::onOpen(QStringLiteral("Main_Personal"),
                     [](qz::ui::Window &w) { w.press(QStringLiteral("btn306")); });
    EXPECT_EQ(qz::app::ProgramMain(), 0);
    EXPECT_EQ(logins_, 1);
    EXPECT_TRUE(TestSeam::openedWindows().contains(QStringLiteral("Main_Personal")));
    EXPECT_TRUE(TestSeam::closedBySeam().isEmpty()) << TestSeam::closedBySeam().join(',').toStdString();
    EXPECT_EQ(qz::siblings::Libraries::events(), expectedEvents());
}

// The login window itself, left through its exit button.
TEST_F(Program, LoginWindowExitButtonEndsTheProgram)
{
    prepare(1);
    qz::DesktopSettings::reset(true);
    TestSeam::onOpen(QStringLiteral("Login"), [](qz::ui::Window &w) { w.press(QStringLiteral("salir")); });
    EXPECT_EQ(qz::app::ProgramMain(), qz::app::kStartRefused);
    EXPECT_EQ(TestSeam::openedWindows().value(0), QStringLiteral("Login"));
    EXPECT_FALSE(TestSeam::openedWindows().contains(QStringLiteral("Main_Personal")));
    EXPECT_EQ(qz::siblings::Libraries::events(), expectedEvents());
    EXPECT_TRUE(qz::DesktopSettings::dragFullWindows());
}


// Every start that never lets the clerk work in the frame ends with the refused status
// (a script that starts the program must be able to tell), after the same shutdown.
TEST_F(Program, StartsThatNeverReachTheFrameEndWithTheRefusedStatus)
{
    const QString kIniciar = QStringLiteral("&Iniciar sesión");
    const struct Case {
        const char *what;
        std::function<void()> arrange;
        QString shown;      // the start of a message the clerk was given
        QString lastOpened; // the last window that opened
    } cases[] = {
        {"no Sistemas.ini in the start-up folder",
         [this] {
             prepare(1);
             ASSERT_TRUE(QFile::remove(db_->folder() + QStringLiteral("/Sistemas.ini")));
             login();
         },
         QStringLiteral("Error: no se encuentra el archivo de configuración"), QString()},
        {"a new database and no ClaveInicial for its first account",
         [this] {
             db_ = std::make_unique<qz::test::TestDatabase>(1);
             QDir::setCurrent(db_->folder());
             ASSERT_TRUE(qz::IniFile(db_->folder() + QStringLiteral("/Sistemas.ini"))
                             .remove(qz::kSeccionInstalacion, QStringLiteral("ClaveInicial")));
         },
         QStringLiteral("Error: Agregando Usuario TEST.|falta ClaveInicial"), QString()},
        {"three wrong passwords",
         [&] {
             prepare(1);
             TestSeam::onOpen(QStringLiteral("Login"), [&](qz::ui::Window &w) {
                 for (int i = 0; i < 3; ++i) {
                     qz::ui::Window::setControlText(w.control(QStringLiteral("usuario")), QStringLiteral("TEST"));
                     qz::ui::Window::setControlText(w.control(QStringLiteral("clave")), QStringLiteral("MALA"));
                     w.button(kIniciar)->click();
                 }
             });
         },
         QStringLiteral("Número de intentos excedido"), QStringLiteral("Login")},
        {"the payroll-type choice closed",
         [this] {
             prepare(1);
             login(1, false);
             TestSeam::onOpen(QStringLiteral("SelectTipoNominaFiltro"),
                              [](qz::ui::Window &w) { w.press(QStringLiteral("&Cerrar")); });
         },
         QString(), QStringLiteral("SelectTipoNominaFiltro")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db_.reset();
        qz::resetGlobals();
        TestSeam::clear();
        qz::app::MainPersonal::setLoginForTest(nullptr);
        qz::siblings::Libraries::clearEvents();
        c.arrange();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(qz::app::ProgramMain(), qz::app::kStartRefused);
        EXPECT_EQ(qz::siblings::Libraries::events(), expectedEvents());
        if (!c.shown.isEmpty()) {
            QStringList texts;
            for (const qz::ui::ShownMessage &m : TestSeam::messages())
                texts << m.text;
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const QString &t) { return t.startsWith(c.shown); }))
                << qPrintable(texts.join(u'/'));
        }
        EXPECT_EQ(TestSeam::openedWindows().value(TestSeam::openedWindows().size() - 1), c.lastOpened)
            << qPrintable(TestSeam::openedWindows().join(u','));
        EXPECT_TRUE(TestSeam::closedBySeam().isEmpty()) << qPrintable(TestSeam::closedBySeam().join(u','));
    }
}

namespace {
const QMap<QString, QString> *fakeEnv = nullptr;
QString fakeValue(const char *name) { return fakeEnv->value(QString::fromLatin1(name)); }
} // namespace

TEST(ProgramStart, DisplayIsLookedForBeforeTheApplicationExists)
{
#if defined(Q_OS_LINUX)
    struct Case {
        QMap<QString, QString> env;
        bool usable;
    } cases[] = {
        {{}, false},
        {{{"DISPLAY", ":0"}}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, true},
        {{{"QT_QPA_PLATFORM", "xcb"}}, false},
        {{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":1"}}, true},
        {{{"QT_QPA_PLATFORM", "xcb:display=:3"}}, true},
        {{{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":1"}}, false},
        {{{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":1"}}, true},
        {{{"QT_QPA_PLATFORM", "  "}}, false},
    };
    for (const Case &c : cases) {
        fakeEnv = &c.env;
        const QString problem = qz::app::displayProblem(&fakeValue);
        EXPECT_EQ(problem.isEmpty(), c.usable) << qPrintable(c.env.value("QT_QPA_PLATFORM")) << " "
                                               << qPrintable(c.env.value("DISPLAY"));
        EXPECT_FALSE(problem.contains(u'\n'));
    }
    fakeEnv = nullptr;
#endif
}

TEST(ProgramStart, NoDisplayOrAFailedRuntimeEndsWithOneLineAndTheRefusedStatus)
{
#if defined(Q_OS_LINUX)
    for (const QString &platform : {QString(), QStringLiteral("xcb:display=:97"), QStringLiteral("nosuchplatform")}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (!platform.isEmpty())
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(QDir::tempPath());
        p.start(QStringLiteral(QZ_PROGRAM), {});
        ASSERT_TRUE(p.waitForFinished(60000)) << qPrintable(platform);
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << qPrintable(platform);
        EXPECT_EQ(p.exitCode(), qz::app::kStartRefused) << qPrintable(platform);
        const QStringList lines = QString::fromLocal8Bit(p.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty()) << qPrintable(platform);
        EXPECT_TRUE(lines.last().startsWith(QStringLiteral("qznomina: "))) << qPrintable(lines.join(u'|'));
    }
#endif
}
