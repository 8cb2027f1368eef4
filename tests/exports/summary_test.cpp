// The concept summaries by quarter and between dates, with their scratch table.
#include "ExportFixture.h"
#include "exports/ConceptSummary.h"
#include "platform/PrintQString.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>

using namespace qz;
using test::ExportTest;
using test::Xlsx;
using ui::TestSeam;
using ui::Window;

namespace {

class SummaryTest : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        payrollType(1, QStringLiteral("Quincenal"));
        payrollType(2, QStringLiteral("Semanal"));
        payrollType(3, QStringLiteral("Mensual"));
        payrollType(999999, QStringLiteral("Consolidada"));
        concept_(10, QStringLiteral("Sueldo"));
        concept_(20, QStringLiteral("Bono"));
        // Runs of two payroll types in the active type's tables.
        run_(1, QStringLiteral("Enero"), QStringLiteral("C"), dayOf(2024, 1, 15), 1);
        run_(2, QStringLiteral("Marzo fin"), QStringLiteral("A"), dayOf(2024, 3, 31), 1); // last day counts
        run_(3, QStringLiteral("Abril"), QStringLiteral("C"), dayOf(2024, 4, 1), 1);      // the day after does not
        run_(4, QStringLiteral("Semanal feb"), QStringLiteral("C"), dayOf(2024, 2, 2), 2);
        line(1, QStringLiteral("1"), 10, "100.00");
        line(1, QStringLiteral("2"), 10, "123456.78"); // more than the old 7 digits held
        line(1, QStringLiteral("1"), 20, "0.00");      // amount 0: not copied
        line(1, QStringLiteral("1"), 20, "5.00", "0", QStringLiteral("D")); // not an earning
        line(2, QStringLiteral("1"), 10, "50.00");
        line(2, QStringLiteral("1"), 20, "7.00");
        line(3, QStringLiteral("1"), 10, "1000.00");
        line(4, QStringLiteral("9"), 20, "3.00");
    }
    void quarter(int q, const QString &year)
    {
        run(QStringLiteral("ExcelNomina2_Win"), [=](Window &w) {
            static_cast<QAbstractButton *>(w.control(QStringList{"Primero", "Segundo", "Tercero", "Cuarto"}[q - 1]))->click();
            w.type(QStringLiteral("anio"), year);
            w.press(QStringLiteral("&Aceptar"));
        });
    }
    // The first quarter of `year`, cancelled when "&Aceptar" leaves the window open;
    // true when it did.
    bool quarterStaysOpen(const QString &year)
    {
        bool open = false;
        run(QStringLiteral("ExcelNomina2_Win"), [&](Window &w) {
            w.type(QStringLiteral("anio"), year);
            w.press(QStringLiteral("&Aceptar"));
            open = w.isVisible();
            if (open)
                w.press(QStringLiteral("&Cancelar"));
        });
        return open;
    }
};

} // namespace

TEST_F(SummaryTest, QuarterTableAndPeriod)
{
    struct Case { int q; int fromMonth; int toDay; const char *title; const char *third; };
    for (const Case &c : {Case{1, 1, dayOf(2024, 3, 31), "1er. Trimestre Año ", "Marzo "},
                          Case{2, 4, dayOf(2024, 6, 30), "2er. Trimestre Año ", "Junio "},
                          Case{3, 7, dayOf(2024, 9, 30), "3er. Trimestre Año ", "Septiembre "},
                          Case{4, 10, dayOf(2024, 12, 31), "4er. Trimestre Año ", "Diciembre "}}) {
        const exports::SummaryPeriod p = exports::quarterPeriod(c.q, 2024);
        EXPECT_EQ(p.from, dayOf(2024, c.fromMonth, 1));
        EXPECT_EQ(p.to, c.toDay);
        EXPECT_EQ(exports::quarterTitle(c.q), QString::fromUtf8(c.title));
        EXPECT_EQ(exports::quarterMonthTitle(c.q, 2), QString::fromUtf8(c.third));
    }
}

TEST_F(SummaryTest, QuarterExportWritesTheActiveTypesBlock)
{
    quarter(1, QStringLiteral("2024"));
    const Xlsx x = opened();
    EXPECT_EQ(x.text(2, 1), QStringLiteral("Relación de Asignaciones"));
    EXPECT_EQ(x.text(3, 1), QStringLiteral("1er. Trimestre Año 2024"));
    EXPECT_EQ(x.rowTexts(6, 5), QStringList({"Quincenal", "Enero 2024", "Febrero 2024", "Marzo 2024", "Total"}));
    EXPECT_TRUE(x.empty(7, 1));
    // Concept lines by code: 10 in January and March (the run of 31 March counts), 20 in March.
    EXPECT_EQ(x.text(8, 1), QStringLiteral("Sueldo"));
    EXPECT_EQ(x.number(8, 2), 123556.78);
    EXPECT_EQ(x.number(8, 3), 0.0);
    EXPECT_EQ(x.number(8, 4), 50.0);
    EXPECT_EQ(x.number(8, 5), 123606.78);
    EXPECT_EQ(x.cell(8, 5).format, QStringLiteral("#,##0.00"));
    EXPECT_EQ(x.text(9, 1), QStringLiteral("Bono"));
    EXPECT_EQ(x.number(9, 4), 7.0);
    EXPECT_EQ(x.maxRow(), 9); // only the active type's block
    EXPECT_EQ(x.width(1), 40);
    EXPECT_EQ(x.width(2), 20);

    // Runs of every type were copied, the weekly one included.
    EXPECT_EQ(test::countRows(QZNOMDET::def()), 5);
}

TEST_F(SummaryTest, DateExportOfTheConsolidatedTypeWritesEveryOtherType)
{
    GLO.CODTIP = 999999;
    run(QStringLiteral("ExcelNomina5_Win"), [](Window &w) {
        w.type(QStringLiteral("fechaDesde"), QStringLiteral("01/02/2024"));
        w.type(QStringLiteral("fechaHasta"), QStringLiteral("31/03/2024"));
        w.press(QStringLiteral("&Aceptar"));
    });
    const Xlsx x = opened();
    EXPECT_EQ(x.text(2, 1), QStringLiteral("Relación de Asignaciones de 01/02/2024 hasta 31/03/2024"));
    EXPECT_EQ(x.rowTexts(5, 3), QStringList({"Quincenal", "Monto", "Total"}));
    EXPECT_EQ(x.rowTexts(7, 1), QStringList{"Sueldo"});
    EXPECT_EQ(x.number(7, 2), 50.0);
    EXPECT_EQ(x.number(7, 3), 50.0); // "Total" repeats "Monto"
    EXPECT_EQ(x.text(8, 1), QStringLiteral("Bono"));
    // Each later block three rows below the last line of the one before; a type
    // without rows keeps its title row.
    EXPECT_EQ(x.text(11, 1), QStringLiteral("Semanal"));
    EXPECT_EQ(x.number(13, 2), 3.0);
    EXPECT_EQ(x.text(16, 1), QStringLiteral("Mensual"));
    EXPECT_EQ(x.maxRow(), 16);
}

TEST_F(SummaryTest, ParametersAreCheckedWhenAceptarGetsTheFocus)
{
    struct Case { const char *desde, *hasta, *message, *focus; };
    for (const Case &c : {Case{"", "", "No ha indicado la fecha desde", "fechaDesde"},
                          Case{"01/02/2024", "", "No ha indicado la fecha hasta", "fechaHasta"},
                          Case{"01/03/2024", "01/02/2024", "Fecha desde no puede ser mayor a fecha hasta", "fechaDesde"}}) {
        TestSeam::clear();
        QString focused;
        run(QStringLiteral("ExcelNomina5_Win"), [&](Window &w) {
            if (*c.desde)
                w.type(QStringLiteral("fechaDesde"), QString::fromLatin1(c.desde));
            if (*c.hasta)
                w.type(QStringLiteral("fechaHasta"), QString::fromLatin1(c.hasta));
            w.press(QStringLiteral("&Aceptar"));
            focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            w.press(QStringLiteral("&Cancelar"));
        });
        // Shown each time the focus reaches "&Aceptar" (also when tabbing onto it).
        ASSERT_FALSE(test::shownTexts().isEmpty());
        for (const QString &t : test::shownTexts())
            EXPECT_EQ(t, QString::fromUtf8(c.message));
        EXPECT_EQ(focused, QString::fromLatin1(c.focus));
    }
    for (const char *year : {"0", "1800", ""}) {
        TestSeam::clear();
        run(QStringLiteral("ExcelNomina2_Win"), [&](Window &w) {
            w.type(QStringLiteral("anio"), QString::fromLatin1(year));
            w.press(QStringLiteral("&Aceptar"));
            w.press(QStringLiteral("&Cancelar"));
        });
        ASSERT_FALSE(test::shownTexts().isEmpty()) << year;
        for (const QString &t : test::shownTexts())
            EXPECT_EQ(t, QStringLiteral("No ha indicado el año a procesar")) << year;
    }
    // A date that cannot be read is refused by its entry with its message, never taken
    // for a missing one.
    TestSeam::clear();
    QString focused;
    run(QStringLiteral("ExcelNomina5_Win"), [&](Window &w) {
        w.type(QStringLiteral("fechaDesde"), QStringLiteral("31/02/2024"));
        focused = QApplication::focusWidget()->objectName();
        w.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_EQ(focused, QStringLiteral("fechaDesde"));
    EXPECT_EQ(test::shownTexts(), QStringList{QStringLiteral("La fecha indicada no es válida.")});
    EXPECT_TRUE(exports::DesktopOpener::opened().isEmpty());
}

// The summary reads its scratch rows back under a transaction: what it has to say
// (an unknown active type, a workbook that cannot be created) is said once the
// transaction has ended, so no other workstation waits on the clerk's answer.
TEST_F(SummaryTest, FailuresAreShownOnceTheBatchHasEnded)
{
    GLO.CODTIP = 5; // not a payroll type: the header alone, then the notice
    quarter(1, QStringLiteral("2024"));
    ASSERT_EQ(test::shownTexts().size(), 1);
    EXPECT_TRUE(test::shownTexts().first().startsWith(QStringLiteral("Error leyendo tipo de nomina / planilla, Error: ")));
    EXPECT_EQ(opened().maxRow(), 3);
    EXPECT_EQ(test::countRows(QZNOMDET::def()), 5); // the rebuild stands
    EXPECT_EQ(data::Database::transactionDepth(), 0);

    // The workbook cannot be created: the rebuild is rolled back, the reason shown.
    GLO.CODTIP = 1;
    TestSeam::clear();
    exports::DesktopOpener::clear();
    ASSERT_TRUE(data::Database::exec(QStringLiteral("DELETE FROM ") + data::Database::sqlName(QZNOMMDT::def())));
    ASSERT_TRUE(QDir(exports::EASYEXCELA::folder()).removeRecursively());
    QFile blocker(exports::EASYEXCELA::folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const bool stillOpen = quarterStaysOpen(QStringLiteral("2024"));
    ASSERT_EQ(test::shownTexts().size(), 1);
    EXPECT_TRUE(test::shownTexts().first().startsWith(QStringLiteral("No se pudo crear la carpeta de exportaciones ")));
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(exports::DesktopOpener::opened().isEmpty());
    EXPECT_EQ(test::countRows(QZNOMDET::def()), 5); // the emptied rebuild was rolled back
    EXPECT_EQ(data::Database::transactionDepth(), 0);
    QFile::remove(exports::EASYEXCELA::folder());
}

TEST_F(SummaryTest, FailedRebuildRollsBackAndWritesNoWorkbook)
{
    quarter(1, QStringLiteral("2024"));
    ASSERT_EQ(test::countRows(QZNOMDET::def()), 5);
    exports::DesktopOpener::clear();
    const QString lines = data::Database::sqlName(QZNOMMDT::def());
    ASSERT_TRUE(data::Database::exec(QStringLiteral("ALTER TABLE ") + lines + QStringLiteral(" RENAME TO \"QZNOMMDT_X\"")));
    TestSeam::clear();
    const bool stillOpen = quarterStaysOpen(QStringLiteral("2024"));
    ASSERT_EQ(test::shownTexts().size(), 1) << test::shownTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(test::shownTexts().first().startsWith(QStringLiteral("Error agregando en tabla temporal, Error: ")));
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(exports::DesktopOpener::opened().isEmpty());
    EXPECT_EQ(workbooksOnDisk().size(), 1); // the first run's only
    EXPECT_EQ(test::countRows(QZNOMDET::def()), 5); // the delete was rolled back
}
