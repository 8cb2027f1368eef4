// Personal calendars: the month grid, the click rules, year creation from each base,
// the weekday toggle, and the browse and month editor windows.
#include "payroll_setup/Calendario.h"

#include "PayrollFixture.h"
#include "platform/Fecha.h"
#include "ui/DatePicker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>

using namespace qz;
using namespace qz::payroll_setup;

namespace {

// The browse's columns: the non-working mark, then the date.
constexpr int kMarca = 0, kFecha = 1;

int cellOf(const std::array<int, 37> &cells, int day)
{
    return int(std::find(cells.begin(), cells.end(), day) - cells.begin()) + 1;
}

} // namespace

TEST(CalendarRules, MonthLayout)
{
    const struct {
        int month, year, days, firstCell;
    } cases[] = {
        {2, 1900, 28, 4},  // Thursday
        {2, 2000, 29, 2},  // Tuesday
        {2, 2024, 29, 4},  // Thursday
        {9, 2024, 30, 7},  // Sunday: seventh cell of the first row
        {12, 2024, 31, 7}, // Sunday and 31 days: ends in the 37th cell
        {1, 1801, 31, 4},
    };
    for (const auto &c : cases) {
        const auto cells = ui::CalendarState::monthCells(c.month, c.year);
        EXPECT_EQ(cellOf(cells, 1), c.firstCell) << c.month << "/" << c.year;
        EXPECT_EQ(*std::max_element(cells.begin(), cells.end()), c.days) << c.month << "/" << c.year;
        EXPECT_EQ(cellOf(cells, c.days), c.firstCell + c.days - 1);
        for (int i = 0; i < c.firstCell - 1; ++i)
            EXPECT_EQ(cells[size_t(i)], 0);
    }
}

TEST(CalendarRules, ClicksSetTheirKindOrGoBackToWorking)
{
    const qint16 expected[4][3] = {{1, 2, 3}, {0, 2, 3}, {1, 0, 3}, {1, 2, 0}};
    for (qint16 current = 0; current < 4; ++current) {
        EXPECT_EQ(kindAfterClick(current, Click::Left), expected[current][0]) << current;
        EXPECT_EQ(kindAfterClick(current, Click::Right), expected[current][1]) << current;
        EXPECT_EQ(kindAfterClick(current, Click::CtrlLeft), expected[current][2]) << current;
    }
}

namespace {

class CalendarTest : public test::PayrollTest {
protected:
    void SetUp() override
    {
        test::PayrollTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addEmployee(QStringLiteral("E1"), [](QZNOMPER &p) { p.TIPNOM = 1; });
        addEmployee(QStringLiteral("E2"));
    }
    static qint64 days(const QString &ficha, int year)
    {
        return test::countRows(QZNOMFIP::def(), QStringLiteral("\"FICHA\" = ? AND \"FECHA\" BETWEEN ? AND ?"),
                               {ficha, dayOf(year, 1, 1), dayOf(year, 12, 31)});
    }
    static void addDay(const QString &ficha, int day, qint16 kind)
    {
        data::Table fip(FIP);
        FIP.clear();
        FIP.FICHA = ficha;
        FIP.FECHA = day;
        FIP.TIPODIA = kind;
        ASSERT_TRUE(fip.add());
    }
};

} // namespace

TEST_F(CalendarTest, WorkingDayYearsHave365Or366DaysAndFillOnlyWhatIsMissing)
{
    ASSERT_TRUE(CrearAnioPersonal(QStringLiteral("E1"), 1, 2023, YearBase::WorkingDays));
    ASSERT_TRUE(CrearAnioPersonal(QStringLiteral("E1"), 1, 2024, YearBase::WorkingDays));
    EXPECT_EQ(days(QStringLiteral("E1"), 2023), 365);
    EXPECT_EQ(days(QStringLiteral("E1"), 2024), 366);
    EXPECT_TRUE(yearExists(QStringLiteral("E1"), 2024).yes());

    // A year without its 1 January counts as missing; creating it adds only what lacks.
    addDay(QStringLiteral("E2"), dayOf(2024, 3, 5), DiaFeriado);
    EXPECT_TRUE(yearExists(QStringLiteral("E2"), 2024).no());
    ASSERT_TRUE(CrearAnioPersonal(QStringLiteral("E2"), 1, 2024, YearBase::WorkingDays));
    EXPECT_EQ(days(QStringLiteral("E2"), 2024), 366);
    EXPECT_EQ(storedKind(QStringLiteral("E2"), dayOf(2024, 3, 5)), DiaFeriado);
    EXPECT_TRUE(test::shownTexts().isEmpty());
}

TEST_F(CalendarTest, BaseCalendarsGiveOnlyTheirOwnRowsOfTheYear)
{
    data::Table fie(FIE);
    for (auto [day, kind] : {std::pair{dayOf(2023, 12, 31), 1}, {dayOf(2024, 1, 1), 3}, {dayOf(2024, 5, 1), 3},
                             {dayOf(2025, 1, 1), 3}}) {
        FIE.clear();
        FIE.FECHA = day;
        FIE.TIPODIA = qint16(kind);
        FIE.DESCRIP = QStringLiteral("Empresa");
        ASSERT_TRUE(fie.add());
    }
    data::Table fit(FIT);
    for (auto [type, day] : {std::pair{1, dayOf(2024, 1, 1)}, {1, dayOf(2024, 2, 2)}, {2, dayOf(2024, 3, 3)}}) {
        FIT.clear();
        FIT.CODTIP = type;
        FIT.FECHA = day;
        FIT.TIPODIA = 1;
        ASSERT_TRUE(fit.add());
    }
    ASSERT_TRUE(CrearAnioPersonal(QStringLiteral("E1"), 1, 2024, YearBase::Company));
    EXPECT_EQ(days(QStringLiteral("E1"), 2024), 2);
    EXPECT_EQ(days(QStringLiteral("E1"), 2025), 0);
    EXPECT_EQ(storedKind(QStringLiteral("E1"), dayOf(2024, 5, 1)), DiaFeriado);

    ASSERT_TRUE(CrearAnioPersonal(QStringLiteral("E2"), 1, 2024, YearBase::PayrollType));
    EXPECT_EQ(days(QStringLiteral("E2"), 2024), 2); // never type 2's 3 March
    // A type without rows after the year: nothing from the next type.
    ASSERT_TRUE(CrearAnioPersonal(QStringLiteral("E2"), 1, 2025, YearBase::PayrollType));
    EXPECT_EQ(days(QStringLiteral("E2"), 2025), 0);
}

TEST_F(CalendarTest, WeekdayToggle)
{
    ASSERT_TRUE(CrearAnioPersonal(QStringLiteral("E1"), 1, 2024, YearBase::WorkingDays));
    const qint32 monday = dayOf(2024, 1, 1); // a Monday
    const qint32 halfDay = dayOf(2024, 1, 8);
    ASSERT_EQ(storeKind(QStringLiteral("E1"), halfDay, MediaJornada), StoreResult::Stored);
    ASSERT_TRUE(CambiarDiaSemana(QStringLiteral("E1"), 2024, 1));
    EXPECT_EQ(storedKind(QStringLiteral("E1"), monday), DiaNoLaborable);
    EXPECT_EQ(storedKind(QStringLiteral("E1"), halfDay), DiaNoLaborable);
    EXPECT_EQ(storedKind(QStringLiteral("E1"), monday + 1), DiaLaborable);
    ASSERT_TRUE(CambiarDiaSemana(QStringLiteral("E1"), 2024, 1));
    EXPECT_EQ(storedKind(QStringLiteral("E1"), monday), DiaLaborable);
    EXPECT_EQ(storedKind(QStringLiteral("E1"), halfDay), DiaLaborable);
    EXPECT_EQ(test::countRows(QZNOMFIP::def(), QStringLiteral("\"TIPODIA\" <> 0")), 0);
    // A year never created: nothing happens.
    ASSERT_TRUE(CambiarDiaSemana(QStringLiteral("E1"), 2030, 1));
    EXPECT_EQ(days(QStringLiteral("E1"), 2030), 0);
}

TEST_F(CalendarTest, BrowseRefusesMissingParametersAndCreatesTheYear)
{
    GLO.CODFICHA.clear();
    bool editorOpened = false;
    ui::registerProcedure(QStringLiteral("CalendarioPersonal"), [&] { editorOpened = true; });
    ui::TestSeam::answer(ui::BtnOk);  // no employee
    ui::TestSeam::answer(ui::BtnOk);  // year 0
    ui::TestSeam::answer(ui::BtnYes); // create the year
    ui::TestSeam::answer(ui::BtnNo);  // not from the company
    ui::TestSeam::answer(ui::BtnNo);  // not from the type: working days
    QStringList listed;
    call(QStringLiteral("Calendario_Br"), [&](ui::Window &w) {
        w.press(QStringLiteral("Ver C&alendario"));
        w.type(QStringLiteral("ficha"), QStringLiteral("E1"));
        w.type(QStringLiteral("anio"), QStringLiteral("0"));
        w.press(QStringLiteral("Ver C&alendario"));
        w.type(QStringLiteral("anio"), QStringLiteral("2024"));
        w.press(QStringLiteral("Ver C&alendario"));
        ui::Browse *b = test::listOf(w);
        listed = test::columnTexts(b, kFecha).mid(0, 2);
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_EQ(test::shownTexts().mid(0, 3),
              (QStringList{QStringLiteral("No a seleccionado la ficha."), QStringLiteral("No ha seleccionado el año a procesar."),
                           QStringLiteral(" ¿Los días para año 2024 no existen, desea Ud. crearlos ?")}));
    EXPECT_TRUE(editorOpened);
    EXPECT_EQ(days(QStringLiteral("E1"), 2024), 366);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("01/01/2024"), QStringLiteral("02/01/2024")}));
    EXPECT_EQ(GLO.CODFICHA, QStringLiteral("E1"));
    EXPECT_EQ(GLO.ANIOCALEN, 2024);
}

TEST_F(CalendarTest, YearsOutsideTheCalendarAreRefusedBeforeAnythingIsCreated)
{
    GLO.CODFICHA = QStringLiteral("E1");
    bool editorOpened = false;
    ui::registerProcedure(QStringLiteral("CalendarioPersonal"), [&] { editorOpened = true; });
    ui::registerProcedure(QStringLiteral("GenDiaFerPer"), [&] { editorOpened = true; });
    ui::TestSeam::answer(ui::BtnYes); // were a year created, every question says yes
    ui::TestSeam::answer(ui::BtnYes);
    call(QStringLiteral("Calendario_Br"), [&](ui::Window &w) {
        for (const char *year : {"3024", "1800", "2100"}) {
            w.type(QStringLiteral("anio"), QString::fromLatin1(year));
            w.press(QStringLiteral("Ver C&alendario"));
            w.press(QStringLiteral("&Feriados"));
        }
        w.press(QStringLiteral("&Cerrar"));
    });
    const QString after = QStringLiteral("No puede usar este calendario para|fechas después del año 2099");
    const QString before = QStringLiteral("No puede usar este calendario para|fechas antes del año 1801");
    EXPECT_EQ(test::shownTexts(), (QStringList{after, after, before, before, after, after}));
    EXPECT_FALSE(editorOpened);
    EXPECT_EQ(test::countRows(QZNOMFIP::def()), 0);
}

TEST_F(CalendarTest, BrowseOpensTheLookupForAnUnknownKeptNumberAndWalksTheEmployees)
{
    GLO.CODFICHA = QStringLiteral("NOEXISTE");
    ui::registerProcedure(QStringLiteral("SELECCIONARPERSONAL"), [] {
        PER.clear();
        PER.FICHA = QStringLiteral("E2");
        GlobalResponse = RequestCompleted;
    });
    int weekday = -1;
    ui::registerProcedure(QStringLiteral("GenDiaFerPer"), [&] { weekday = PER.FICHA == QStringLiteral("E2") ? 1 : 0; });
    QString afterNext, afterPrev, name;
    int nameGap = -1;
    ui::TestSeam::answer(ui::BtnOk);
    call(QStringLiteral("Calendario_Br"), [&](ui::Window &w) {
        w.press(QStringLiteral("&Feriados")); // kept number unknown: the lookup chooses E2
        w.press(QStringLiteral("Ant&erior"));
        afterPrev = w.text(QStringLiteral("ficha"));
        // The name stands beside the number's lookup button.
        name = w.text(QStringLiteral("nombre"));
        nameGap = w.control(QStringLiteral("nombre"))->x() - w.control(QStringLiteral("buscarFicha"))->geometry().right();
        w.press(QStringLiteral("Ant&erior")); // E1 is the lowest
        w.press(QStringLiteral("P&róximo"));
        afterNext = w.text(QStringLiteral("ficha"));
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_EQ(weekday, 1);
    EXPECT_EQ(afterPrev, QStringLiteral("E1"));
    EXPECT_EQ(name, QStringLiteral("EMPLEADO,E1"));
    EXPECT_LE(nameGap, 20);
    EXPECT_EQ(afterNext, QStringLiteral("E2"));
    EXPECT_EQ(test::shownTexts(), QStringList{QStringLiteral("No hay mas que mostrar")});
}

// Another employee or another year shows its days from the first one, highlighted,
// whatever page the clerk had reached.
TEST_F(CalendarTest, AnotherEmployeeOrYearShowsItsDaysFromTheFirst)
{
    for (int i = 0; i < 60; ++i) {
        addDay(QStringLiteral("E1"), dayOf(2024, 1, 1) + i, 0);
        addDay(QStringLiteral("E1"), dayOf(2025, 1, 1) + i, 0);
        addDay(QStringLiteral("E2"), dayOf(2025, 1, 1) + i, 0);
    }
    QStringList shown; // first row shown and highlighted row, after each change
    call(QStringLiteral("Calendario_Br"), [&](ui::Window &w) {
        ui::Browse *b = test::listOf(w);
        const auto pageDown = [b] {
            for (int i = 0; i < 3; ++i) {
                QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
                QApplication::sendEvent(b->view(), &down);
            }
        };
        const auto look = [&] {
            shown << b->cell(0, kFecha) + QLatin1Char('|') + b->cell(b->view()->currentIndex().row(), kFecha);
        };
        w.type(QStringLiteral("anio"), QStringLiteral("2025"));
        w.type(QStringLiteral("ficha"), QStringLiteral("E2"));
        pageDown();
        w.press(QStringLiteral("Ant&erior")); // E1
        look();
        pageDown();
        w.type(QStringLiteral("anio"), QStringLiteral("2024"));
        look();
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_EQ(shown, (QStringList{QStringLiteral("01/01/2025|01/01/2025"), QStringLiteral("01/01/2024|01/01/2024")}));
}

// Non-working days carry the marked sign, the others the unmarked one; the sign only
// shows the day: a click on it changes nothing. The date stands centred.
TEST_F(CalendarTest, TheListMarksNonWorkingDaysWithoutChangingThem)
{
    const qint16 kinds[] = {DiaLaborable, DiaNoLaborable, MediaJornada, DiaFeriado};
    for (int i = 0; i < 4; ++i)
        addDay(QStringLiteral("E1"), dayOf(2024, 1, 1) + i, kinds[i]);
    GLO.CODFICHA = QStringLiteral("E1");
    QList<int> marks;
    Qt::Alignment fecha;
    call(QStringLiteral("Calendario_Br"), [&](ui::Window &w) {
        w.type(QStringLiteral("anio"), QStringLiteral("2024"));
        ui::Browse *b = test::listOf(w);
        for (int r = 0; r < b->rowCount(); ++r)
            marks << b->view()->model()->index(r, kMarca).data(Qt::CheckStateRole).toInt();
        fecha = b->view()->model()->index(0, kFecha).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        EXPECT_FALSE(b->toggleMark(1, kMarca));
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_EQ(marks, (QList<int>{Qt::Unchecked, Qt::Checked, Qt::Unchecked, Qt::Unchecked}));
    EXPECT_EQ(fecha & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(storedKind(QStringLiteral("E1"), dayOf(2024, 1, 2)), DiaNoLaborable);
}

TEST_F(CalendarTest, MonthEditorStoresClicksAndKeepsDaysWithoutRows)
{
    addDay(QStringLiteral("E1"), dayOf(2024, 9, 1), DiaLaborable); // only the 1st has a row
    PER.FICHA = QStringLiteral("E1");
    GLO.ANIOCALEN = 2024;
    QStringList looks;
    ui::TestSeam::answer(ui::BtnOk);
    call(QStringLiteral("CalendarioPersonal"), [&](ui::Window &w) {
        auto *month = w.findChild<QSpinBox *>(QStringLiteral("mes"));
        month->setValue(9);
        looks << w.windowTitle();
        auto press = [&](const char *cell, Qt::MouseButton b, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QLabel *l = w.findChild<QLabel *>(QString::fromLatin1(cell));
            QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), l->mapToGlobal(QPointF(2, 2)), b, b, m);
            QApplication::sendEvent(l, &e);
            return l->property("kind").toInt();
        };
        looks << QString::number(press("cell7", Qt::RightButton));   // 1 Sept 2024: half day
        looks << QString::number(storedKind(QStringLiteral("E1"), dayOf(2024, 9, 1)));
        looks << QString::number(press("cell7", Qt::LeftButton, Qt::ControlModifier)); // holiday
        looks << QString::number(press("cell7", Qt::LeftButton, Qt::ControlModifier)); // back to working
        looks << QString::number(press("cell8", Qt::LeftButton));    // no row: keeps its look
        looks << QString::number(press("cell1", Qt::LeftButton));    // blank cell
        month->setValue(0);
        looks << QString::number(month->value());
        w.type(QStringLiteral("anio"), QStringLiteral("1800"));
        looks << w.windowTitle();
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_EQ(looks, (QStringList{QStringLiteral(" Septiembre 2024"), QStringLiteral("2"), QStringLiteral("2"),
                                  QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                  QStringLiteral("1"), QStringLiteral(" Enero 1801")}));
    EXPECT_EQ(storedKind(QStringLiteral("E1"), dayOf(2024, 9, 1)), DiaLaborable);
    bool hasRow = true;
    storedKind(QStringLiteral("E1"), dayOf(2024, 9, 2), &hasRow);
    EXPECT_FALSE(hasRow);
    EXPECT_EQ(test::shownTexts(), QStringList{QStringLiteral("No puede usar este calendario para|fechas antes del año 1801")});
}

// A year typed into "Año" counts at once: a click on a day stores it in the month and
// year on screen (the day the clerk saw under the mouse), and in a year the calendar
// does not hold it stores nothing.
TEST_F(CalendarTest, MonthEditorClickUsesTheYearTypedJustBefore)
{
    addDay(QStringLiteral("E1"), dayOf(2026, 12, 2), DiaLaborable);
    addDay(QStringLiteral("E1"), dayOf(2025, 12, 2), DiaLaborable);
    PER.FICHA = QStringLiteral("E1");
    GLO.ANIOCALEN = 2026;
    QStringList titles;
    call(QStringLiteral("CalendarioPersonal"), [&](ui::Window &w) {
        w.findChild<QSpinBox *>(QStringLiteral("mes"))->setValue(12);
        auto clickDay2After = [&](const QString &year) {
            QWidget *anio = w.control(QStringLiteral("anio"));
            ASSERT_TRUE(w.focusControl(anio));
            ui::Window::setControlText(anio, year); // typed, the focus still there
            for (int n = 1; n <= 37; ++n) {
                QLabel *l = w.findChild<QLabel *>(QStringLiteral("cell%1").arg(n));
                if (l->text() != QLatin1String("2"))
                    continue;
                QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), l->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(l, &e);
                break;
            }
            titles << w.windowTitle();
        };
        clickDay2After(QStringLiteral("2025"));
        clickDay2After(QStringLiteral("2023"));
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_EQ(titles, (QStringList{QStringLiteral(" Diciembre 2025"), QStringLiteral(" Diciembre 2023")}));
    EXPECT_EQ(storedKind(QStringLiteral("E1"), dayOf(2025, 12, 2)), DiaNoLaborable);
    EXPECT_EQ(storedKind(QStringLiteral("E1"), dayOf(2026, 12, 2)), DiaLaborable);
    bool hasRow = true;
    storedKind(QStringLiteral("E1"), dayOf(2023, 12, 2), &hasRow);
    EXPECT_FALSE(hasRow);
    EXPECT_TRUE(test::shownTexts().isEmpty());
}

// Enter closes the month editor as Esc does, from the month, the year or the today button.
TEST_F(CalendarTest, EnterOrEscClosesTheMonthEditor)
{
    PER.clear();
    PER.FICHA = QStringLiteral("E1");
    GLO.ANIOCALEN = 2024;
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Escape)})
        for (const char *where : {"mes", "anio", "hoy"}) {
            bool closed = false;
            call(QStringLiteral("CalendarioPersonal"), [&](ui::Window &w) {
                ASSERT_TRUE(w.focusControl(w.control(QString::fromLatin1(where))));
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                QApplication::sendEvent(QApplication::focusWidget(), &press);
                closed = !w.isVisible();
                if (!closed)
                    w.reject();
            });
            EXPECT_TRUE(closed) << key << " in " << where;
        }
}
