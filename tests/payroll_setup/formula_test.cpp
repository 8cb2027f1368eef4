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

TEST(Formulas, RefusalsNameTheProblemInSpanish)
{
    PER.clear();
    PER.SUESAL = 1000;
    PREPARAR();
    const struct {
        const char *formula;
        const char *refusal; // the beginning of the message; empty: accepted
    } cases[] = {
        {"SUELDO * 1,15", "La fórmula tiene una coma fuera de los argumentos de una función (posición 11)."},
        {"SUELDO * 1.150,50", "La fórmula tiene una coma fuera de los argumentos de una función (posición 15)."},
        {"(1,15) * SUELDO", "La fórmula tiene una coma"},
        {"sueldo * 2", "La fórmula usa «sueldo», que no es un campo conocido (posición 1).|¿Quiso decir SUELDO?"},
        {"SUELDOX * 2", "La fórmula usa «SUELDOX», que no es un campo conocido (posición 1)."},
        {"SUELDO $ 2", "La fórmula tiene un carácter no válido: «$» (posición 8)."},
        {"SUELDO *", "La fórmula está incompleta: falta un valor al final."},
        {"", "No ha indicado la fórmula."},
        {"   ", "No ha indicado la fórmula."},
        {"SUELDO * (1.2", "A la fórmula le falta cerrar un paréntesis."},
        {"SUELDO 2", "Falta un operador (+ - * /) antes de «2» (posición 8)."},
        {"SUELDO > 1 ? 2", "La condición de la fórmula está incompleta"},
        {"\"abc\"", "La fórmula solo admite números y campos"},
        {"SUELDO * 1.15", ""},
        {"min(SUELDO, 500) + 1", ""},
        {"SUELDO > 500 ? SUELDO * 1.1 : SUELDO", ""},
        {"SUELDO / 0", ""}, // a result that is no number is told for the employee, not here
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formula);
        const QString refusal = formulaRefusal(QString::fromUtf8(c.formula));
        const QString expected = QString::fromUtf8(c.refusal);
        if (expected.isEmpty())
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        else
            EXPECT_TRUE(refusal.startsWith(expected)) << refusal.toStdString();
        // The run and the test lines tell the same, never the evaluator's English.
        QString error;
        Decimal value;
        if (!evaluateFormula(QString::fromUtf8(c.formula), &value, &error)) {
            for (const char *english : {"Unexpected", "found", "position", "Missing", "expression"})
                EXPECT_FALSE(error.contains(QLatin1String(english))) << error.toStdString();
        }
        if (!expected.isEmpty()) {
            EXPECT_EQ(error, refusal);
        }
    }
    // A formula with two values is no salary: "SUELDO * 1,15" never gives 15.
    EXPECT_TRUE(CALCFORMULA(QStringLiteral("SUELDO * 1,15")).isEmpty());
}

TEST(Formulas, TheTestComputesForTheEmployeeInTheBuffer)
{
    PER.clear();
    PER.FICHA = QStringLiteral("OTRO");
    PER.SUESAL = 5;
    PREPARAR();
    PER.FICHA = QStringLiteral("E1");
    PER.SUESAL = 1000;
    QStringList lines;
    EXPECT_EQ(TESTFORMULALIBRE(QStringLiteral("SUELDO * 2"), lines), QStringLiteral("OK"));
    EXPECT_EQ(lines.last(), QStringLiteral("Resultado de prueba (ficha E1): 2,000.00"));
    EXPECT_EQ(TESTFORMULALIBRE(QStringLiteral("SUELDO * 1,15"), lines), QStringLiteral("MAL"));
    EXPECT_TRUE(lines.value(1).startsWith(QStringLiteral("MAL: La fórmula tiene una coma"))) << lines.value(1).toStdString();
    // No salary is negative: the result is an error the lines name, with the employee
    // it is his, as the run refuses it; a value that is no number is his too.
    EXPECT_EQ(TESTFORMULALIBRE(QStringLiteral("SUELDO - 3000"), lines), QStringLiteral("MAL"));
    EXPECT_EQ(lines.mid(1), (QStringList{"MAL (ficha E1): El resultado de la fórmula es negativo (-2,000.00): el monto",
                                         "no puede ser negativo."}));
    EXPECT_EQ(TESTFORMULALIBRE(QStringLiteral("SUELDO / 0"), lines), QStringLiteral("MAL"));
    EXPECT_TRUE(lines.value(1).startsWith(QStringLiteral("MAL (ficha E1): El resultado de la fórmula no es un número")))
        << lines.value(1).toStdString();
    EXPECT_EQ(TESTFORMULALIBRE(QStringLiteral("SUELDO - 1000.004"), lines), QStringLiteral("OK")); // 0.00
}

// The lines break between words, never inside one; only a word longer than a line is cut.
TEST(Formulas, TestLinesBreakBetweenWords)
{
    PER.clear();
    PER.SUESAL = 100;
    QString words = QStringLiteral("SUELDO");
    for (int i = 1; i <= 40; ++i)
        words += QStringLiteral(" + %1 * SUELDO").arg(i * 1111);
    const QString longNumber = QString(200, QLatin1Char('9')) + QStringLiteral(" + SUELDO");
    for (const QString &f : {words, longNumber}) {
        SCOPED_TRACE(f.toStdString());
        QStringList lines;
        TESTFORMULALIBRE(f, lines);
        QStringList formulaLines;
        for (const QString &l : lines) {
            EXPECT_LE(l.size(), 77) << l.toStdString();
            if (l.startsWith(QStringLiteral("MAL")) || l.startsWith(QStringLiteral("Sintaxis")))
                break;
            formulaLines << l;
        }
        const QString shown = QStringLiteral("Fórmula: ") + f;
        if (f == words) // a word cut in two would come back with a blank inside it
            EXPECT_EQ(formulaLines.join(QLatin1Char(' ')), shown);
        else
            EXPECT_EQ(formulaLines.join(QString()).remove(u' '), QString(shown).remove(u' '));
    }
}
