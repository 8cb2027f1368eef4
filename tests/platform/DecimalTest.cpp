#include "platform/Decimal.h"

#include "platform/PrintQString.h"

#include <gtest/gtest.h>

#include <limits>

using qz::Decimal;

namespace {

Decimal dec(const char *text)
{
    bool ok = false;
    const Decimal d = Decimal::fromString(QString::fromUtf8(text), &ok);
    EXPECT_TRUE(ok) << text;
    return d;
}

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

} // namespace

TEST(Decimal, ParsesTheAcceptedFormsAndRefusesTheRest)
{
    struct Case { const char *text; bool ok; qint64 units; int scale; };
    const Case cases[] = {
        {"-1234.5", true, -12345, 1}, {"1234,50", true, 123450, 2}, {"  12 ", true, 12, 0},
        {"+0.07", true, 7, 2},        {".5", true, 5, 1},           {"92233720368547758.07", true, kMax, 2},
        {"", false, 0, 0},            {"   ", false, 0, 0},         {"1.2.3", false, 0, 0},
        {"1,234.50", false, 0, 0},    {"12a", false, 0, 0},         {"--1", false, 0, 0},
        {".", false, 0, 0},           {"1 000", false, 0, 0},       {"92233720368547758.08", false, 0, 0},
    };
    for (const Case &c : cases) {
        bool ok = !c.ok;
        const Decimal d = Decimal::fromString(QString::fromUtf8(c.text), &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(d.units(), c.units) << c.text;
            EXPECT_EQ(d.scale(), c.scale) << c.text;
        }
    }
}

TEST(Decimal, TextRoundTrips)
{
    for (const char *t : {"0", "-1234.5", "0.01", "-0.01", "92233720368547758.07", "-92233720368547758.08", "17.000"})
        EXPECT_EQ(dec(t).toString(), QString::fromUtf8(t));
    EXPECT_EQ(Decimal::fromUnits(kMin, 2).toString(), QStringLiteral("-92233720368547758.08"));
}

TEST(Decimal, RoundsHalfAwayFromZero)
{
    struct Case { const char *value; int places; const char *expected; };
    const Case cases[] = {
        {"1.005", 2, "1.01"},  {"-1.005", 2, "-1.01"}, {"1.0049", 2, "1.00"}, {"2.5", 0, "3"},
        {"-2.5", 0, "-3"},     {"-0.004", 2, "0.00"},  {"0.5", 0, "1"},       {"1.5", 3, "1.500"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dec(c.value).toString(c.places), QString::fromUtf8(c.expected)) << c.value;
    EXPECT_EQ(dec("-1.005").unitsAt(2), -101);
}

TEST(Decimal, ArithmeticKeepsTheLargerScale)
{
    EXPECT_EQ((dec("1.5") + dec("0.25")).toString(), QStringLiteral("1.75"));
    EXPECT_EQ((dec("1.5") - dec("0.25")).toString(), QStringLiteral("1.25"));
    EXPECT_EQ((dec("1.25") * dec("1.5")).toString(), QStringLiteral("1.88"));    // 1.875
    EXPECT_EQ((dec("-1.25") * dec("1.5")).toString(), QStringLiteral("-1.88"));
    EXPECT_EQ((dec("0.05") * dec("0.10")).toString(), QStringLiteral("0.01"));   // 0.005
    EXPECT_EQ((dec("1234.56") * Decimal(3)).toString(), QStringLiteral("3703.68"));
}

TEST(Decimal, ProductsAboveSixtyFourBitsStayExact)
{
    // The intermediate product of the units (MAX * 100) does not fit in 64 bits.
    const Decimal big = Decimal::fromUnits(kMax, 2);
    EXPECT_EQ(big * dec("1.00"), big);
    EXPECT_EQ((Decimal::fromUnits(kMax - 1, 2) * dec("0.50")).units(), kMax / 2);
    // A result beyond the range stops at the limit with its own sign instead of wrapping.
    EXPECT_EQ((big * Decimal(2)).units(), kMax);
    EXPECT_EQ((big * Decimal(-2)).units(), kMin);
    EXPECT_EQ((big + big).units(), kMax);
}

TEST(Decimal, DividesRoundedAndZeroDivisorGivesZero)
{
    struct Case { const char *a; const char *b; int places; const char *expected; };
    const Case cases[] = {
        {"10", "3", 2, "3.33"},   {"2", "3", 2, "0.67"},      {"-2", "3", 2, "-0.67"},
        {"1", "8", 2, "0.13"},    {"-1", "8", 2, "-0.13"},    {"1000.00", "0.01", 0, "100000"},
        {"5", "0", 2, "0.00"},    {"0.001", "1000000", 2, "0.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dec(c.a).dividedBy(dec(c.b), c.places).toString(), QString::fromUtf8(c.expected))
            << c.a << " / " << c.b;
    EXPECT_EQ(Decimal::fromUnits(kMax, 0).dividedBy(dec("0.5"), 0).units(), kMax); // saturates
}

TEST(Decimal, ComparesAcrossScales)
{
    EXPECT_EQ(dec("1.5"), dec("1.50"));
    EXPECT_LT(dec("-1"), dec("0.5"));
    EXPECT_GT(dec("0.10"), dec("0.09"));
    EXPECT_LT(Decimal::fromUnits(kMin, 0), Decimal::fromUnits(kMax, 18));
    EXPECT_TRUE(Decimal().isZero());
}

TEST(Decimal, CheckedFormsReportOverflowInsteadOfAClippedAmount)
{
    const Decimal big = Decimal::fromUnits(kMax, 2);
    const Decimal low = Decimal::fromUnits(kMin, 2);
    using Op = Decimal (*)(const Decimal &, const Decimal &, bool *);
    struct Case {
        const char *what;
        Op op;
        Decimal a, b;
        bool fits;
        const char *expected; // when it fits
    };
    const Op plus = [](const Decimal &a, const Decimal &b, bool *ok) { return a.plus(b, ok); };
    const Op minus = [](const Decimal &a, const Decimal &b, bool *ok) { return a.minus(b, ok); };
    const Op times = [](const Decimal &a, const Decimal &b, bool *ok) { return a.times(b, ok); };
    const Op div2 = [](const Decimal &a, const Decimal &b, bool *ok) { return a.dividedBy(b, 2, ok); };
    const Case cases[] = {
        {"sum", plus, dec("1.5"), dec("0.25"), true, "1.75"},
        {"sum past max", plus, big, dec("0.01"), false, nullptr},
        {"sum at max", plus, Decimal::fromUnits(kMax - 1, 2), dec("0.01"), true, "92233720368547758.07"},
        {"sum past min", plus, low, dec("-0.01"), false, nullptr},
        {"difference past min", minus, low, dec("0.01"), false, nullptr},
        {"difference", minus, dec("1.5"), dec("0.25"), true, "1.25"},
        {"product past max", times, big, Decimal(2), false, nullptr},
        {"product past min", times, big, Decimal(-2), false, nullptr},
        {"product", times, dec("1234.56"), Decimal(3), true, "3703.68"},
        {"wide intermediate", times, big, dec("1.00"), true, "92233720368547758.07"},
        {"quotient past max", div2, dec("90000000000000000.00"), dec("0.0001"), false, nullptr},
        {"quotient past min", div2, dec("-100000000000000.00"), dec("0.0001"), false, nullptr},
        {"quotient", div2, dec("10"), dec("3"), true, "3.33"},
        {"zero divisor", div2, dec("5"), dec("0"), true, "0.00"},
    };
    for (const Case &c : cases) {
        bool ok = !c.fits;
        const Decimal r = c.op(c.a, c.b, &ok);
        EXPECT_EQ(ok, c.fits) << c.what;
        if (c.fits)
            EXPECT_EQ(r.toString(), QString::fromLatin1(c.expected)) << c.what;
        else
            EXPECT_TRUE(r.isZero()) << c.what;
    }

    bool ok = true;
    EXPECT_TRUE(low.negated(&ok).isZero());
    EXPECT_FALSE(ok);
    EXPECT_EQ(big.negated(&ok).units(), -kMax);
    EXPECT_TRUE(ok);
    EXPECT_EQ((-low).units(), kMax); // the unchecked form stops at the limit
    EXPECT_TRUE(Decimal::fromUnits(kMax, 0).rescaled(2, &ok).isZero());
    EXPECT_FALSE(ok);
    EXPECT_EQ(dec("1.005").rescaled(2, &ok).toString(), QStringLiteral("1.01"));
    EXPECT_TRUE(ok);
    Decimal::fromUnits(kMax / 10 + 1, -1, &ok);
    EXPECT_FALSE(ok);
}
