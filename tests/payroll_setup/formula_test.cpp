// The formula evaluator: variables from the employee buffer, the rounding of results,
// the errors a run must not swallow, and the formula test lines.
#include "zundaril/Formulas.h"

#include "data/Tables.h"
#include "platform/PrintQString.h"

#include <gtest/gtest.h>
#include <limits>

using namespace qz;
using namespace qz::zundaril;

TEST(Formulas, ResultsRoundToSixPlacesThenHalfAwayToTwo)
{
    PER.clear();
    PER.SUESAL = Decimal::fromString(QStringLiteral("1000.10"));
    PER.CODSUC = 7;
    PREPARAR();
    const struct {
        const char *formula;
        const char *expected;
    } cases[] = {
        {"SUELDO * 1.15", "1150.12"},   // 1150.1149999... in binary
        {"SUELDO * .20", "200.02"},
        {"SUESAL + CODSUC", "1007.10"},
        {"-SUELDO * 1.15", "-1150.12"},
        {"0.005", "0.01"},
        {"0.0049994", "0.00"},
        {"SUELDO > 500 ? 1 : 2", "1.00"},
        {"999999999999999.99 - 0.99", "999999999999999.00"},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_EQ(CALCFORMULA(QString::fromLatin1(c.formula), &error), QString::fromLatin1(c.expected))
            << c.formula << " " << error.toStdString();
    }
}

TEST(Formulas, UnreadableOrOversizedFormulasAreErrors)
{
    PER.clear();
    PER.SUESAL = 100;
    PREPARAR();
    for (const char *bad : {"SUELDO *", "", "SUELDOX * 2", "SUELDO / 0", "sqrt(-1)", "1e16", "DROP TABLE"}) {
        QString error;
        Decimal value;
        EXPECT_FALSE(evaluateFormula(QString::fromLatin1(bad), &value, &error)) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
        EXPECT_TRUE(CALCFORMULA(QString::fromLatin1(bad)).isEmpty()) << bad;
    }
    // A good formula after a bad one is read again.
    EXPECT_EQ(CALCFORMULA(QStringLiteral("SUELDO * 2")), QStringLiteral("200.00"));
    Decimal out;
    EXPECT_FALSE(formulaResult(std::numeric_limits<double>::infinity(), &out));
    EXPECT_FALSE(formulaResult(1e15, &out));
}

TEST(Formulas, TestLinesMarkErrorsWithMal)
{
    PER.clear();
    PER.FICHA = QStringLiteral("0001");
    PER.SUESAL = 100;
    PREPARAR();
    QStringList lines;
    EXPECT_EQ(TESTFORMULALIBRE(QStringLiteral("SUELDO * (1.2"), lines), QStringLiteral("MAL"));
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("MAL"))) << lines[1].toStdString();
    EXPECT_EQ(TESTFORMULALIBRE(QStringLiteral("SUELDO * 1.2"), lines), QStringLiteral("OK"));
    for (const QString &l : lines) {
        EXPECT_FALSE(l.contains(QStringLiteral("MAL"))) << l.toStdString();
        EXPECT_LE(l.size(), 77);
    }
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("120.00"))) << lines.last().toStdString();
    TESTFORMULALIBRE(QString(300, QLatin1Char('1')), lines);
    for (const QString &l : lines)
        EXPECT_LE(l.size(), 77);
}
