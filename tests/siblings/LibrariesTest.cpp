#include "siblings/Libraries.h"

#include "data/Globals.h"
#include "support/Wait.h"
#include "ui/Procedures.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include <QApplication>
#include <QString>
#include <QThread>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using qz::siblings::Libraries;
namespace ui = qz::ui;

namespace {

QStringList withSuffix(const QStringList &names, const QString &suffix)
{
    QStringList out;
    for (const QString &n : names)
        out << n + suffix;
    return out;
}

class Siblings : public ::testing::Test {
protected:
    void SetUp() override
    {
        Libraries::kill();
        Libraries::clearEvents();
        ui::TestSeam::install();
        ui::TestSeam::clear();
    }
    void TearDown() override
    {
        Libraries::kill();
        ui::TestSeam::clear();
        ui::TestSeam::uninstall();
    }
};

} // namespace

TEST_F(Siblings, InitAndKillRunInTheFixedOrder)
{
    const QStringList order{"ZUNDARIL",   "KEMBRILAUT",  "FOLDRAVINE", "SEVRANDOLI", "PALDORIX",   "DALVIROSTE",
                            "GRUNVELTAK", "QUILBERANTO", "QUNDELAR",   "VASKELDRUN", "MOLTREVANI", "DALVIROSTEX"};
    Libraries::init();
    Libraries::kill();
    EXPECT_EQ(Libraries::events(), withSuffix(order, ":INIT") + withSuffix(order, ":KILL"));
}

TEST_F(Siblings, KillTakesDownOnlyWhatWasInitialised)
{
    EXPECT_TRUE(Libraries::initLibrary("PALDORIX"));
    EXPECT_TRUE(Libraries::initLibrary("ZUNDARIL"));
    EXPECT_FALSE(Libraries::initLibrary("NOEXISTE"));
    Libraries::killAll();
    Libraries::killAll();
    EXPECT_EQ(Libraries::events(),
              (QStringList{"PALDORIX:INIT", "ZUNDARIL:INIT", "ZUNDARIL:KILL", "PALDORIX:KILL"}));
    EXPECT_FALSE(Libraries::isInitialised("PALDORIX"));
}

TEST_F(Siblings, StandInNamesItsModuleAndReturnsCancelled)
{
    Libraries::init();
    QString caption, text, procedure;
    ui::TestSeam::onOpen("PRENOMINA", [&](ui::Window &w) {
        caption = w.windowTitle();
        text = w.text("MENSAJE");
        procedure = w.text("PROCEDIMIENTO");
        w.press("&Aceptar");
    });
    qz::GlobalRequest = qz::SelectRecord;
    ASSERT_TRUE(ui::callProcedure("PRENOMINA"));
    // A Spanish title, never the procedure's name; the text names both.
    EXPECT_EQ(caption, QStringLiteral("Procedimiento del módulo PALDORIX"));
    EXPECT_EQ(text, QStringLiteral("Este procedimiento pertenece al módulo PALDORIX."));
    EXPECT_EQ(procedure, QStringLiteral("Procedimiento: PRENOMINA"));
    EXPECT_EQ(qz::GlobalResponse, qz::RequestCancelled);
    EXPECT_EQ(qz::GlobalRequest, qz::NoRequest);
    EXPECT_EQ(ui::TestSeam::openedWindows(), QStringList{"PRENOMINA"});
    EXPECT_TRUE(ui::TestSeam::closedBySeam().isEmpty());

    // The report runner keeps the report code it was given.
    ui::TestSeam::onOpen("PROCESOS", [&](ui::Window &w) {
        text = w.text("MENSAJE");
        w.press("&Aceptar");
    });
    EXPECT_TRUE(qz::siblings::PROCESOS("17"));
    EXPECT_EQ(qz::siblings::procesosReportCode(), QStringLiteral("17"));
    EXPECT_EQ(text, QStringLiteral("Este procedimiento pertenece al módulo QUNDELAR."));
}

TEST_F(Siblings, ProcedureStartedOnItsOwnThreadOpensOnTheWindowThread)
{
    // The report administrator is started on a thread of its own.
    Libraries::init();
    bool onWindowThread = false;
    ui::TestSeam::onOpen("ADMINISTRADORREPORTES_BR", [&](ui::Window &w) {
        onWindowThread = QThread::currentThread() == w.thread() && w.thread() == qApp->thread();
        w.press("&Aceptar");
    });
    bool called = false;
    QThread *worker = QThread::create([&] { called = ui::callProcedure("ADMINISTRADORREPORTES_BR"); });
    worker->start();
    // A worker that never finishes is left running: the failure names it.
    ASSERT_TRUE(qz::test::runEventsUntil([worker] { return worker->isFinished(); },
                                         "the report administrator's thread to finish"));
    delete worker;
    EXPECT_TRUE(called);
    EXPECT_TRUE(onWindowThread);
    EXPECT_EQ(ui::TestSeam::openedWindows(), QStringList{"ADMINISTRADORREPORTES_BR"});
}

TEST_F(Siblings, TheProgramsOwnProcedureIsNotReplaced)
{
    static int ownRuns = 0;
    ownRuns = 0;
    ui::registerProcedure("BANCOS_BRW", [] { ++ownRuns; });
    Libraries::init();
    ASSERT_TRUE(ui::callProcedure("BANCOS_BRW"));
    EXPECT_EQ(ownRuns, 1);
    EXPECT_TRUE(ui::TestSeam::openedWindows().isEmpty());
}

TEST_F(Siblings, EveryProcedureBelongsToOneLibrary)
{
    struct Case { const char *procedure; const char *library; };
    for (const Case &c : std::initializer_list<Case>{
             {"PRENOMINA", "PALDORIX"}, {"VER_FICHA_FRM", "PALDORIX"}, {"UPDATEQZNOMPAR", "SEVRANDOLI"},
             {"UPDATEQZNOMPAR1", "QUILBERANTO"}, {"CONCEPTOS_BRW", "SEVRANDOLI"}, {"MOVVAC_BRW", "FOLDRAVINE"},
             {"REP_DOS_CONCEPTOS", "DALVIROSTE"}, {"REP_DOS_CONCEPTOSX", "DALVIROSTEX"},
             {"BANCOS_REPY", "DALVIROSTEX"}, {"ADMINISTRADORREPORTES_BR", "QUNDELAR"},
             {"PROCESA_REG_PER", "VASKELDRUN"}, {"NACIONALIDADES_BRW", "ZUNDARIL"},
             {"Personal_Brw", ""}, {"prenomina", ""}})
        EXPECT_EQ(qz::siblings::libraryOf(c.procedure), QString::fromUtf8(c.library)) << c.procedure;

    Libraries::init();
    QStringList seen;
    for (const QString &library : Libraries::order())
        for (const QString &p : qz::siblings::proceduresOf(library)) {
            EXPECT_FALSE(seen.contains(p)) << p.toStdString() << " listed twice";
            EXPECT_EQ(qz::siblings::libraryOf(p), library);
            EXPECT_TRUE(ui::hasProcedure(p)) << p.toStdString();
            seen << p;
        }
}
