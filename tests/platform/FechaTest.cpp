#include "platform/Fecha.h"

#include "platform/PrintQString.h"

#include <gtest/gtest.h>

using namespace qz;

TEST(Fecha, DayNumbersStartOnFirstJanuary1801)
{
    EXPECT_FALSE(dateFromDay(0).isValid());
    EXPECT_FALSE(dateFromDay(3).isValid());
    EXPECT_EQ(dateFromDay(4), QDate(1801, 1, 1));
    EXPECT_EQ(dayFromDate(QDate(1801, 1, 1)), 4);
    EXPECT_EQ(dayFromDate(QDate()), 0);
    EXPECT_EQ(dayFromDate(QDate(1800, 12, 31)), 0);
    EXPECT_EQ(dayOf(1801, 1, 1), 4);
    EXPECT_EQ(dateFromDay(dayOf(9999, 12, 31)), QDate(9999, 12, 31));
    EXPECT_FALSE(dateFromDay(dayOf(9999, 12, 31) + 1).isValid());
    EXPECT_EQ(dayOf(9999, 12, 32), 0);
    EXPECT_EQ(yearOf(0), 0);
    // The weekday is the day number modulo 7, Sunday 0.
    for (int d : {4, 5, 10, 80000, dayOf(2024, 5, 10)})
        EXPECT_EQ(d % 7, dateFromDay(d).dayOfWeek() % 7) << d;
    for (int d = 4; d <= dayOf(9999, 12, 31); d += 997)
        ASSERT_EQ(dayFromDate(dateFromDay(d)), d);
}

TEST(Fecha, LeapYears)
{
    EXPECT_EQ(dayOf(1900, 3, 1) - dayOf(1900, 2, 28), 1);   // 1900 not leap
    EXPECT_EQ(dayOf(2000, 3, 1) - dayOf(2000, 2, 28), 2);   // 2000 leap
    EXPECT_EQ(dayOf(2024, 3, 1) - dayOf(2024, 2, 28), 2);
    EXPECT_EQ(dayOf(1900, 2, 29), dayOf(1900, 3, 1));       // carries into March
    EXPECT_EQ(monthOf(dayOf(2000, 2, 29)), 2);
    EXPECT_EQ(dayOfMonth(dayOf(2000, 2, 29)), 29);
}

TEST(Fecha, DayOfCarriesMonthsAndDays)
{
    EXPECT_EQ(dayOf(2023, 13, 1), dayOf(2024, 1, 1));
    EXPECT_EQ(dayOf(2024, 0, 1), dayOf(2023, 12, 1));
    EXPECT_EQ(dayOf(2024, 3, 0), dayOf(2024, 2, 29));
    EXPECT_EQ(dayOf(2024, -11, 1), dayOf(2023, 1, 1));
}

TEST(Fecha, ClockIsHundredthsPlusOne)
{
    EXPECT_EQ(clockFromTime(QTime(0, 0)), 1);
    EXPECT_EQ(clockFromTime(QTime(23, 59, 59, 990)), 8640000);
    EXPECT_FALSE(timeFromClock(0).isValid());
    EXPECT_EQ(timeFromClock(1), QTime(0, 0));
    EXPECT_EQ(timeFromClock(360001), QTime(1, 0));
}

TEST(Fecha, Pictures)
{
    const int d = dayOf(2019, 3, 5);
    struct DateCase { int day; const char *picture; const char *expected; };
    for (const DateCase &c : std::initializer_list<DateCase>{
             {d, "d06b", "05/03/2019"}, {0, "d06b", ""}, {d, "D6", "05/03/2019"}, {0, "D6", ""},
             {d, "D06b", "05/03/2019"}, {d, "d06", "05/03/2019"}, {d, "d1", "03/05/19"}, {d, "d2", "03/05/2019"},
             {d, "d5", "05/03/19"}, {dayOf(1801, 1, 1), "d6", "01/01/1801"}, {dayOf(9999, 12, 31), "d6", "31/12/9999"},
             {dayOf(2000, 10, 20), "d5", "20/10/00"}})
        EXPECT_EQ(formatDate(c.day, QString::fromUtf8(c.picture)), QString::fromUtf8(c.expected)) << c.picture;

    struct TimeCase { QTime time; const char *expected; };
    for (const TimeCase &c : std::initializer_list<TimeCase>{
             {QTime(17, 30), "05:30PM"}, {QTime(0, 5), "12:05AM"}, {QTime(12, 0), "12:00PM"}, {QTime(9, 7, 59), "09:07AM"}})
        EXPECT_EQ(formatTime(clockFromTime(c.time), QStringLiteral("T3")), QString::fromUtf8(c.expected));
    EXPECT_EQ(formatTime(0, QStringLiteral("T3")), QString());

    struct IntCase { qint64 value; const char *picture; const char *expected; };
    for (const IntCase &c : std::initializer_list<IntCase>{
             {42, "n06", "000042"}, {42, "n06b", "000042"}, {0, "n06b", ""}, {0, "n06", "000000"},
             {123, "n010", "0000000123"}, {5, "n3", "  5"}, {1234, "n3", "###"}, {2024, "n4b", "2024"},
             {-5, "n06", "-00005"}, {1234567, "n06", "######"}, {1234, "n12.2", "    1,234.00"},
             {-1234, "n-14.2", "     -1,234.00"}, {-1234567, "n", "-1,234,567"}, {-42, " @n06 ", "-00042"},
             {1000, "n-5", "1,000"}, {100000, "n-7", "100,000"}})
        EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.picture)), QString::fromUtf8(c.expected))
            << c.value << " " << c.picture;

    struct DecCase { const char *value; const char *picture; const char *expected; };
    for (const DecCase &c : std::initializer_list<DecCase>{
             {"1234.5", "n18.2", "          1,234.50"},
             {"-1234567.891", "n-16.2", "   -1,234,567.89"},
             {"0", "n-14.2b", ""},
             {"0.004", "n-14.2b", ""},
             {"0", "n-14.2", "          0.00"},
             {"-0.004", "n-14.2", "          0.00"},
             {"12345678.9", "n11.2", "12345678.90"},   // grouping dropped to fit
             {"99.995", "n5.2", "#####"},
             {"1234567890123.45", "n18.2", "  1234567890123.45"}})
        EXPECT_EQ(formatNumber(Decimal::fromString(QString::fromUtf8(c.value)), QString::fromUtf8(c.picture)),
                  QString::fromUtf8(c.expected))
            << c.value << " " << c.picture;

    EXPECT_EQ(formatText(QStringLiteral("Compañía Anónima"), QStringLiteral("s8")), QStringLiteral("Compañía"));
}

TEST(Fecha, ParsesDayMonthYear)
{
    struct Case { const char *text; bool ok; int day; };
    const Case cases[] = {
        {"05/03/2019", true, dayOf(2019, 3, 5)}, {"5/3/2019", true, dayOf(2019, 3, 5)},
        {" 29/02/2000 ", true, dayOf(2000, 2, 29)}, {"", true, 0}, {"   ", true, 0},
        {"29/02/1900", false, 0}, {"31/04/2019", false, 0}, {"05-03-2019", false, 0},
        {"05/03/19", false, 0}, {"01/01/1800", false, 0}, {"aa/03/2019", false, 0}, {"05/03/2019/1", false, 0},
        {"15031985", true, dayOf(1985, 3, 15)}, {"31042019", false, 0}, {"1503198", false, 0}, {"1503198x", false, 0},
    };
    for (const Case &c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(parseDate(QString::fromUtf8(c.text), &ok), c.day) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(Fecha, SpanishMonthNames)
{
    EXPECT_EQ(monthName(1), QStringLiteral("Enero"));
    EXPECT_EQ(monthName(9), QStringLiteral("Septiembre"));
    EXPECT_EQ(monthShortName(12), QStringLiteral("Dic"));
    EXPECT_EQ(monthName(0), QString());
    EXPECT_EQ(monthName(13), QString());
}
