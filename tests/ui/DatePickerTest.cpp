// The date picker: its rules on CalendarState, and a few runs of the real window.
#include "UiTest.h"

#include "platform/Fecha.h"
#include "ui/DatePicker.h"
#include "ui/Message.h"
#include "ui/Window.h"

#include <QDate>
#include <QLabel>
#include <QSpinBox>
#include <functional>

using namespace qz::ui;
using Key = CalendarState::Key;

namespace {

qint32 day(int y, int m, int d) { return qint32(QDate(y, m, d).toJulianDay() - qz::kJulianOffset); }

// Cell (1..37) showing `dayOfMonth`, 0 when none.
int cellOf(const CalendarState &s, int dayOfMonth)
{
    for (int i = 0; i < 37; ++i)
        if (s.cells[size_t(i)] == dayOfMonth)
            return i + 1;
    return 0;
}

using DatePickerTest = qz::test::SeamTest;

TEST_F(DatePickerTest, DayNumbersFollowTheProgramsNumbering)
{
    EXPECT_EQ(day(1801, 1, 1), 4);
    EXPECT_EQ(day(1801, 1, 1) % 7, 4) << "a Thursday";
}

TEST_F(DatePickerTest, GridPutsDayOneUnderItsWeekdayMondayFirst)
{
    struct Case {
        int month, year, firstCell, lastCell;
    };
    const Case cases[] = {
        {3, 2020, 7, 37},  // 31 days beginning on a Sunday: the last cell is used
        {2, 2021, 1, 28},  // beginning on a Monday
        {2, 2019, 5, 32},  // Friday, 28 days
        {1, 1801, 4, 34},  // the first month there is
        {2, 1900, 4, 31},  // 1900 is no leap year: 28 days (begins on a Thursday)
        {2, 2000, 2, 30},  // 2000 is: 29 days (begins on a Tuesday)
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.month).arg(c.year).toStdString());
        CalendarState s;
        s.open(day(c.year, c.month, 1));
        EXPECT_EQ(cellOf(s, 1), c.firstCell);
        const int days = CalendarState::daysInMonth(c.month, c.year);
        EXPECT_EQ(cellOf(s, days), c.lastCell);
        for (int i = 1; i <= 37; ++i) {
            const int expected = i >= c.firstCell && i <= c.lastCell ? i - c.firstCell + 1 : 0;
            ASSERT_EQ(s.cells[size_t(i - 1)], expected) << "cell " << i;
        }
    }
    EXPECT_EQ(CalendarState::daysInMonth(2, 1900), 28);
    EXPECT_EQ(CalendarState::daysInMonth(2, 2000), 29);
    EXPECT_EQ(CalendarState::daysInMonth(2, 2024), 29);
    EXPECT_EQ(CalendarState::daysInMonth(4, 2024), 30);
    EXPECT_EQ(CalendarState::daysInMonth(12, 2024), 31);
}

TEST_F(DatePickerTest, OpeningWithNoDateUsesTodayAndEscReturnsToday)
{
    CalendarState s;
    s.open(0);
    const QDate today = qz::dateFromDay(qz::today()); // the day the program reads
    const qint32 t = day(today.year(), today.month(), today.day());
    EXPECT_EQ(s.date, t);
    EXPECT_EQ(s.opening, t);
    EXPECT_EQ(s.month, today.month());
    EXPECT_EQ(s.year, today.year());
    EXPECT_EQ(s.framedCell, cellOf(s, today.day()));
    EXPECT_EQ(s.blueCell, s.framedCell);
    s.key(Key::Down);
    EXPECT_TRUE(s.key(Key::Esc));
    EXPECT_EQ(s.date, t) << "Esc puts back today, never 0";
}

// Keys from a starting date: where the date, the month shown and the frame end up.
TEST_F(DatePickerTest, KeysMoveTheDateAndTheMonthShown)
{
    struct Case {
        const char *name;
        qint32 start;
        std::vector<Key> keys;
        qint32 date;
        int month, year;
        bool closes;
    };
    const Case cases[] = {
        {"31 Jan, Right: 1 Feb", day(2019, 1, 31), {Key::Right}, day(2019, 2, 1), 2, 2019, false},
        {"1 Mar leap year, Left: 29 Feb", day(2020, 3, 1), {Key::Left}, day(2020, 2, 29), 2, 2020, false},
        {"inside the month, Left", day(2019, 3, 15), {Key::Left}, day(2019, 3, 14), 3, 2019, false},
        {"15 Dec, Down: 1 Jan next year", day(2019, 12, 15), {Key::Down}, day(2020, 1, 1), 1, 2020, false},
        {"15 Jan, Up: 1 Dec year before", day(2020, 1, 15), {Key::Up}, day(2019, 12, 1), 12, 2019, false},
        {"PageUp: same month a year before", day(2019, 3, 15), {Key::PageUp}, day(2018, 3, 1), 3, 2018, false},
        {"PageDown", day(2019, 3, 15), {Key::PageDown}, day(2020, 3, 1), 3, 2020, false},
        {"Enter keeps the date", day(2019, 3, 15), {Key::Right, Key::Enter}, day(2019, 3, 16), 3, 2019, true},
        {"Esc puts back the opening date", day(2019, 3, 15), {Key::Down, Key::Esc}, day(2019, 3, 15), 4, 2019, true},
        {"right click too", day(2019, 3, 15), {Key::Left, Key::RightClick}, day(2019, 3, 15), 3, 2019, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CalendarState s;
        s.open(c.start);
        bool closed = false;
        for (Key k : c.keys)
            closed = s.key(k);
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(s.date, c.date);
        EXPECT_EQ(s.month, c.month);
        EXPECT_EQ(s.year, c.year);
        if (!c.closes) {
            const QDate d = QDate::fromJulianDay(s.date + qz::kJulianOffset);
            EXPECT_EQ(s.framedCell, cellOf(s, d.day()));
        }
    }
    EXPECT_TRUE(TestSeam::messages().isEmpty());
}

TEST_F(DatePickerTest, SpinBoxesAndTodayMoveToTheFirstOrToToday)
{
    CalendarState s;
    s.open(day(2019, 3, 15));
    s.setMonth(13);
    EXPECT_EQ(s.date, day(2020, 1, 1));
    EXPECT_EQ(s.caption(), QStringLiteral("January 2020"));
    s.setMonth(0);
    EXPECT_EQ(s.date, day(2019, 12, 1));
    s.setYear(2024);
    EXPECT_EQ(s.date, day(2024, 12, 1));
    s.jumpToToday();
    const QDate today = qz::dateFromDay(qz::today()); // the day the program reads
    EXPECT_EQ(s.date, day(today.year(), today.month(), today.day()));
    EXPECT_EQ(s.month, today.month());
    EXPECT_EQ(s.opening, day(2019, 3, 15)) << "the opening date stays";
}

TEST_F(DatePickerTest, YearsBefore1801AreReplacedByItsFirstDayWithAMessage)
{
    struct Case {
        const char *name;
        std::function<void(CalendarState &)> act;
    };
    const Case cases[] = {
        {"year spin box 1800", [](CalendarState &s) { s.setYear(1800); }},
        {"Up from January 1801", [](CalendarState &s) { s.key(Key::Up); }},
        {"Left from 1 January 1801", [](CalendarState &s) { s.key(Key::Left); }},
        {"PageUp from 1801", [](CalendarState &s) { s.key(Key::PageUp); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestSeam::clear();
        CalendarState s;
        s.open(day(1801, 1, 1));
        c.act(s);
        EXPECT_EQ(s.date, 4);
        EXPECT_EQ(s.month, 1);
        EXPECT_EQ(s.year, 1801);
        EXPECT_EQ(s.framedCell, 4) << "1 January 1801, a Thursday";
        EXPECT_EQ(s.caption(), QStringLiteral("January 1801"));
        const QList<ShownMessage> m = TestSeam::messages();
        ASSERT_EQ(m.size(), 1);
        EXPECT_EQ(m[0].text, QStringLiteral("You can not use the calendar for|dates before the year 1801"));
        EXPECT_EQ(m[0].caption, QStringLiteral("Ilegal date"));
        EXPECT_EQ(m[0].icon, Icon::Information);
        EXPECT_EQ(m[0].buttons, int(BtnOk));
    }
}

TEST_F(DatePickerTest, CellsAndTheBlueOpeningDay)
{
    CalendarState s;
    s.open(day(2019, 3, 15)); // March 2019 begins on a Friday: day 12 is in cell 16
    EXPECT_EQ(s.caption(), QStringLiteral("March 2019"));
    EXPECT_EQ(s.blueCell, cellOf(s, 15));
    EXPECT_FALSE(s.clickCell(1)) << "blank cell";
    EXPECT_EQ(s.date, day(2019, 3, 15));
    s.key(Key::Down);
    EXPECT_EQ(s.blueCell, 0) << "April holds no opening date";
    EXPECT_EQ(s.framedCell, cellOf(s, 1));
    s.key(Key::Up);
    EXPECT_EQ(s.blueCell, cellOf(s, 15));
    EXPECT_EQ(s.framedCell, cellOf(s, 1)) << "the frame follows the date, the blue the opening";
    EXPECT_TRUE(s.clickCell(16));
    EXPECT_EQ(s.date, day(2019, 3, 12));
}

// ---- the window ------------------------------------------------------------------

QLabel *cellLabel(Window &w, int n) { return qobject_cast<QLabel *>(w.control(QStringLiteral("cell%1").arg(n))); }

TEST_F(DatePickerTest, WindowShowsTheMonthAndAClickedDayCloses)
{
    qint32 date = day(2019, 3, 15);
    TestSeam::onOpen(QStringLiteral("SelectCalendarDate"), [&](Window &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("March 2019"));
        EXPECT_EQ(w.pos().x(), 230) << "placement 200 + 30";
        EXPECT_EQ(w.text(QStringLiteral("month")), QStringLiteral("3"));
        EXPECT_EQ(w.text(QStringLiteral("year")), QStringLiteral("2019"));
        EXPECT_TRUE(w.text(QStringLiteral("cell4")).isEmpty());
        EXPECT_EQ(w.text(QStringLiteral("cell5")), QStringLiteral("1"));
        int bold = 0;
        for (int n = 1; n <= 37; ++n)
            bold += cellLabel(w, n)->font().weight() == QFont::Bold ? 1 : 0;
        EXPECT_EQ(bold, 1);
        EXPECT_EQ(cellLabel(w, 19)->font().weight(), QFont::Bold);
        EXPECT_EQ(cellLabel(w, 19)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_NE(cellLabel(w, 19)->frameStyle(), int(QFrame::NoFrame)) << "15 March framed";

        qz::test::key(Qt::Key_Right);
        EXPECT_EQ(date, day(2019, 3, 16)) << "the caller's variable changes at once";
        EXPECT_EQ(cellLabel(w, 19)->frameStyle(), int(QFrame::NoFrame));
        qz::test::click(cellLabel(w, 1)); // blank: nothing
        EXPECT_TRUE(w.isVisible());
        qz::test::click(cellLabel(w, 16)); // day 12
    });
    SelectCalendarDate(date, 200, 0);
    EXPECT_EQ(date, day(2019, 3, 12));
    EXPECT_TRUE(TestSeam::closedBySeam().isEmpty());
}

TEST_F(DatePickerTest, WindowOpensLeftOfANegativePlacementAndEscPutsTheDateBack)
{
    qint32 date = day(2019, 12, 15);
    TestSeam::onOpen(QStringLiteral("SelectCalendarDate"), [&](Window &w) {
        EXPECT_EQ(w.pos().x(), 800 - w.width() - 5);
        qz::test::key(Qt::Key_Down);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("January 2020"));
        EXPECT_EQ(date, day(2020, 1, 1));
        qz::test::key(Qt::Key_Escape);
    });
    SelectCalendarDate(date, -800, 0);
    EXPECT_EQ(date, day(2019, 12, 15));
}

TEST_F(DatePickerTest, WindowClosedByItsCloseBoxKeepsTheDateReached)
{
    qint32 date = day(2019, 3, 15);
    TestSeam::onOpen(QStringLiteral("SelectCalendarDate"), [&](Window &w) {
        qz::test::key(Qt::Key_Right);
        w.close();
    });
    SelectCalendarDate(date, 0, 0);
    EXPECT_EQ(date, day(2019, 3, 16));
    EXPECT_TRUE(TestSeam::closedBySeam().isEmpty());
}

// A year typed into its box counts at once: the next click, Enter or key uses the year
// on screen, and a clicked day is the one the clerk saw under the mouse.
TEST_F(DatePickerTest, WindowYearTypedCountsForTheNextClickOrKey)
{
    const struct {
        const char *what;
        std::function<void(Window &)> act;
        qint32 date;
    } cases[] = {
        {"day 20 clicked",
         [](Window &w) {
             for (int n = 1; n <= 37; ++n)
                 if (w.text(QStringLiteral("cell%1").arg(n)) == QLatin1String("20"))
                     return qz::test::click(cellLabel(w, n));
         },
         day(1985, 12, 20)},
        {"Enter", [](Window &) { qz::test::key(Qt::Key_Return); }, day(1985, 12, 1)},
        {"Page Down, then Enter",
         [](Window &) {
             qz::test::key(Qt::Key_PageDown);
             qz::test::key(Qt::Key_Return);
         },
         day(1986, 12, 1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        qint32 date = day(2026, 12, 15);
        TestSeam::onOpen(QStringLiteral("SelectCalendarDate"), [&](Window &w) {
            QWidget *year = w.control(QStringLiteral("year"));
            ASSERT_TRUE(w.focusControl(year));
            Window::setControlText(year, QStringLiteral("1985")); // typed, the focus still there
            EXPECT_EQ(w.windowTitle(), QStringLiteral("December 2026")) << "nothing laid out while typing";
            c.act(w);
        });
        SelectCalendarDate(date, 0, 0);
        EXPECT_EQ(date, c.date);
        EXPECT_TRUE(TestSeam::messages().isEmpty());
    }
}

TEST_F(DatePickerTest, WindowYearTypedBefore1801ShowsTheMessage)
{
    qint32 date = day(1950, 6, 10);
    TestSeam::onOpen(QStringLiteral("SelectCalendarDate"), [&](Window &w) {
        w.type(QStringLiteral("year"), QStringLiteral("1800"));
        EXPECT_EQ(w.text(QStringLiteral("year")), QStringLiteral("1801"));
        EXPECT_EQ(w.text(QStringLiteral("month")), QStringLiteral("1"));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("January 1801"));
        qz::test::key(Qt::Key_Return);
    });
    SelectCalendarDate(date, 0, 0);
    EXPECT_EQ(date, 4);
    ASSERT_EQ(TestSeam::messages().size(), 1);
    EXPECT_EQ(TestSeam::messages()[0].caption, QStringLiteral("Ilegal date"));
}

} // namespace
