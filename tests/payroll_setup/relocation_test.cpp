// Batch relocation of organisation levels: the rule over the employees of the active
// type, its failure handling, and the window's levels, choices and codes.
#include "payroll_setup/Cambia_Lotes_Niveles.h"

#include "PayrollFixture.h"
#include "ui/PleaseWait.h"

#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>

using namespace qz;
using qz::payroll_setup::CambiaLotes;
using qz::payroll_setup::NivelLote;

namespace {

class RelocationTest : public test::PayrollTest {
protected:
    void SetUp() override
    {
        test::PayrollTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // E1 in unit 10 of levels 1 and 2, E2 in 20/10, E3 without units.
        addEmployee(QStringLiteral("E1"), [](QZNOMPER &p) { p.CODSUC = 10; p.CODDIR = 10; });
        addEmployee(QStringLiteral("E2"), [](QZNOMPER &p) { p.CODSUC = 20; p.CODDIR = 10; });
        addEmployee(QStringLiteral("E3"));
    }
    static std::array<qint32, 3> suc()
    {
        return {employee(QStringLiteral("E1")).CODSUC, employee(QStringLiteral("E2")).CODSUC,
                employee(QStringLiteral("E3")).CODSUC};
    }
};

} // namespace

TEST_F(RelocationTest, LevelsOnNoMoveTheirUnitsInOnePass)
{
    struct Case {
        const char *name;
        NivelLote suc;
        std::array<qint32, 3> expected;
    };
    const Case cases[] = {
        {"every level on Si", {QLatin1Char('S'), 10, 30}, {10, 20, 0}},
        {"unit 10 to 30", {QLatin1Char('N'), 10, 30}, {30, 20, 0}},
        {"current 0 gives a unit to those without", {QLatin1Char('N'), 0, 40}, {30, 20, 40}},
        {"new 0 takes them out", {QLatin1Char('N'), 40, 0}, {30, 20, 0}},
        {"equal codes", {QLatin1Char('N'), 20, 20}, {30, 20, 0}},
        {"unused level", {QLatin1Char(' '), 20, 50}, {30, 20, 0}},
    };
    for (const Case &c : cases) {
        std::array<NivelLote, 5> n;
        n[0] = c.suc;
        ASSERT_TRUE(CambiaLotes(n)) << c.name;
        EXPECT_EQ(suc(), c.expected) << c.name;
    }
    // Two levels at once: level 1 10 -> ... and level 2 10 -> 11.
    std::array<NivelLote, 5> two;
    two[0] = {QLatin1Char('N'), 30, 31};
    two[1] = {QLatin1Char('N'), 10, 11};
    ASSERT_TRUE(CambiaLotes(two));
    EXPECT_EQ(employee(QStringLiteral("E1")).CODSUC, 31);
    EXPECT_EQ(employee(QStringLiteral("E1")).CODDIR, 11);
    EXPECT_EQ(employee(QStringLiteral("E2")).CODDIR, 11);
    EXPECT_TRUE(test::shownTexts().isEmpty());
}

TEST_F(RelocationTest, AFailedWriteLeavesEveryEmployeeUnchanged)
{
    ASSERT_TRUE(failUpdatesOf(QStringLiteral("E2")));
    std::array<NivelLote, 5> n;
    n[0] = {QLatin1Char('N'), 10, 30};  // E1 moves first
    n[1] = {QLatin1Char('N'), 10, 11};  // then E2 fails
    EXPECT_FALSE(CambiaLotes(n));
    EXPECT_EQ(suc(), (std::array<qint32, 3>{10, 20, 0}));
    EXPECT_EQ(employee(QStringLiteral("E1")).CODDIR, 10);
    const QStringList shown = test::shownTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Error: Actualizando archivo de Personal "))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("falla inyectada"))) << shown[0].toStdString();
}

TEST_F(RelocationTest, ModeZeroMovesOnlyTheActiveType)
{
    db_.reset();
    db_ = std::make_unique<test::TestDatabase>(0);
    GLO.CODTIP = 1;
    addEmployee(QStringLiteral("A"), [](QZNOMPER &p) { p.CODSUC = 10; });
    addEmployee(QStringLiteral("B"), [](QZNOMPER &p) { p.CODSUC = 10; p.TIPNOM = 2; });
    addEmployee(QStringLiteral("0"), [](QZNOMPER &p) { p.APENOM = QStringLiteral("CERO,ANA"); });
    std::array<NivelLote, 5> n;
    n[0] = {QLatin1Char('N'), 10, 30};
    QStringList named; // the employees the pass names, in employee-number order
    ASSERT_TRUE(CambiaLotes(n, [&named](const QString &ficha, const QString &nombre) { named << ficha + '/' + nombre; }));
    EXPECT_EQ(employee(QStringLiteral("A")).CODSUC, 30);
    EXPECT_EQ(employee(QStringLiteral("B")).CODSUC, 10);
    EXPECT_EQ(named, (QStringList{"0/CERO,ANA", "A/EMPLEADO,A"}));
}

TEST_F(RelocationTest, WindowSetsUpTheLevelsAndRunsOnAceptar)
{
    data::Table par(PAR);
    PAR.clear();
    PAR.CODEMP = 1;
    PAR.USANIVEL1 = 1;
    PAR.USANIVEL2 = 0;
    ASSERT_TRUE(par.add());
    data::Table units(SUC);
    for (qint32 code : {10, 30}) {
        SUC.clear();
        SUC.CODSUC = code;
        ASSERT_TRUE(units.add());
    }
    bool hiddenOnSi = false, level2Blank = false, shownOnNo = false;
    QRect rowOnSi, rowOnNo; // a "No" shows the codes in room the row kept for them
    ui::TestSeam::answer(ui::BtnYes);
    call(QStringLiteral("Cambia_Lotes_Niveles"), [&](ui::Window &w) {
        auto *si1 = w.findChild<QRadioButton *>(QStringLiteral("si1"));
        auto *no1 = w.findChild<QRadioButton *>(QStringLiteral("no1"));
        auto *actual1 = w.findChild<QLineEdit *>(QStringLiteral("actual1"));
        hiddenOnSi = si1->isChecked() && !actual1->isVisible();
        auto *si2 = w.findChild<QRadioButton *>(QStringLiteral("si2"));
        auto *no2 = w.findChild<QRadioButton *>(QStringLiteral("no2"));
        level2Blank = !si2->isChecked() && !no2->isChecked() && !si2->isEnabled();
        const auto row = [&] {
            w.layout()->activate();
            return QRect(si1->mapTo(&w, QPoint(0, 0)), si1->size())
                .united(QRect(si2->mapTo(&w, QPoint(0, 0)), si2->size()));
        };
        rowOnSi = row();
        no1->click();
        rowOnNo = row();
        shownOnNo = actual1->isVisible() && actual1->text().isEmpty();
        w.type(QStringLiteral("actual1"), QStringLiteral("10"));
        w.type(QStringLiteral("nuevo1"), QStringLiteral("30"));
        w.press(QStringLiteral("&Aceptar"));
    });
    EXPECT_TRUE(hiddenOnSi);
    EXPECT_TRUE(level2Blank);
    EXPECT_TRUE(shownOnNo);
    EXPECT_EQ(rowOnNo, rowOnSi) << "the rows moved or changed height";
    EXPECT_EQ(suc(), (std::array<qint32, 3>{30, 20, 0}));
    EXPECT_EQ(ui::windowMenLines(), (QStringList{"Un Momento Por favor... ", "Procesando Ficha Número E1",
                                                 "Nombre EMPLEADO,E1"}));
    EXPECT_EQ(GlobalResponse, RequestCompleted);
    EXPECT_EQ(GLO.CODSDES, 10);
    EXPECT_EQ(GLO.CODSHAS, 30);
}

TEST_F(RelocationTest, WindowWithoutCompanyRecordDoesNotOpen)
{
    call(QStringLiteral("Cambia_Lotes_Niveles"), {});
    EXPECT_EQ(test::shownTexts(), QStringList{QStringLiteral("Error: leyendo archivo de Empresa")});
    EXPECT_FALSE(ui::TestSeam::openedWindows().contains(QStringLiteral("Cambia_Lotes_Niveles")));
}
