// Factors: the copy (numbering and which row it copies), and the form's checks.
#include "payroll_setup/Factores.h"

#include "PayrollFixture.h"
#include "ui/Form.h"

#include <QApplication>
#include <QKeyEvent>

using namespace qz;

namespace {

Decimal dec(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }

class FactorsTest : public test::PayrollTest {
protected:
    static void addFactor(qint32 suc, const char *low, const char *high, qint32 control)
    {
        data::Table fact(FACT);
        FACT.clear();
        FACT.CODSUC = suc;
        FACT.LIMMENOR = dec(low);
        FACT.LIMMAYOR = dec(high);
        FACT.MONTO = dec("1.2500");
        FACT.FACCONTROL = control;
        ASSERT_TRUE(fact.add());
    }
    static QStringList rows()
    {
        QStringList out;
        data::Table fact(FACT);
        FACT.clear();
        fact.setStart(QZNOMFACTORES::KEYFACT01);
        while (fact.next())
            out << QStringLiteral("%1 %2-%3 %4 #%5")
                       .arg(FACT.CODSUC)
                       .arg(FACT.LIMMENOR.toString(2), FACT.LIMMAYOR.toString(2), FACT.MONTO.toString(4))
                       .arg(FACT.FACCONTROL);
        return out;
    }
};

} // namespace

TEST_F(FactorsTest, CopyNumbersAfterTheRowCountAndCopiesTheHighlightedRow)
{
    for (int i = 1; i <= 6; ++i)
        addFactor(1, "0.00", "100.00", i);
    addFactor(1, "0.00", "500.00", 7); // same unit and lower limit as the others
    ui::TestSeam::answer(ui::BtnYes);
    ui::TestSeam::answer(ui::BtnYes);
    ui::TestSeam::answer(ui::BtnNo);
    call(QStringLiteral("Factores_Brw"), [](ui::Window &w) {
        ui::Browse *b = test::listOf(w);
        ASSERT_TRUE(test::selectRowWith(b, 4, QStringLiteral("7")));
        w.press(QStringLiteral("Copiar"));
        ASSERT_TRUE(test::selectRowWith(b, 4, QStringLiteral("7")));
        w.press(QStringLiteral("Copiar"));
        w.press(QStringLiteral("Copiar")); // No: nothing added
        w.press(QStringLiteral("&Cerrar"));
    });
    const QStringList r = rows();
    ASSERT_EQ(r.size(), 9);
    EXPECT_TRUE(r.contains(QStringLiteral("1 0.00-500.00 1.2500 #17"))) << r.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(r.contains(QStringLiteral("1 0.00-500.00 1.2500 #18"))) << r.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ui::TestSeam::messages().first().caption, QStringLiteral("Mensaje de confirmacion"));
}

TEST_F(FactorsTest, FormChecksLimitsAmountsAndUnits)
{
    data::Table suc(SUC);
    SUC.clear();
    SUC.CODSUC = 5;
    SUC.DESCRIP = QStringLiteral("CLIENTE CINCO");
    ASSERT_TRUE(suc.add());
    int lookups = 0;
    ui::registerProcedure(QStringLiteral("SELECTQZNOMSUC"), [&] {
        ++lookups;
        SUC.CODSUC = 5;
        SUC.DESCRIP = QStringLiteral("CLIENTE CINCO");
        GlobalResponse = RequestCompleted;
    });
    QString unitName;
    call(QStringLiteral("Factores_Brw"), [&](ui::Window &w) {
        ui::TestSeam::onOpen(QStringLiteral("Update_factores"), [&](ui::Window &f) {
            f.type(QStringLiteral("codsuc"), QStringLiteral("99")); // unknown: the lookup chooses 5
            unitName = f.text(QStringLiteral("nombreNivel1"));
            f.type(QStringLiteral("desde"), QStringLiteral("200.00"));
            f.type(QStringLiteral("hasta"), QStringLiteral("100.00"));
            f.type(QStringLiteral("factor"), QStringLiteral("1.12345")); // five places: refused
            f.type(QStringLiteral("factor"), QStringLiteral("1.1234"));
            // Leaving "Factor:" reaches "&Aceptar": lower above upper is told there, and
            // again when it is pressed.
            f.press(QStringLiteral("&Aceptar"));
            f.type(QStringLiteral("hasta"), QStringLiteral("123456789012.00")); // twelve whole digits: refused
            f.type(QStringLiteral("hasta"), QStringLiteral("200.00")); // equal limits are fine
            f.press(QStringLiteral("&Aceptar"));
        });
        w.press(QStringLiteral("&Agregar"));
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(unitName, QStringLiteral("CLIENTE CINCO"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("5 200.00-200.00 1.1234 #0")});
    const QStringList shown = test::shownTexts();
    ASSERT_EQ(shown.size(), 4) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(shown[0], QStringLiteral("El monto admite como máximo 4 decimales."));
    EXPECT_EQ(shown[1], QStringLiteral("Limite menor erroneo."));
    EXPECT_EQ(shown[2], QStringLiteral("Limite menor erroneo."));
    EXPECT_TRUE(shown[3].startsWith(QStringLiteral("El monto excede el máximo que admite el campo")));
}

TEST_F(FactorsTest, TheDeleteFormShowsTheFactorAndEditsNothing)
{
    addFactor(1, "0.00", "100.00", 1);
    QString factor;
    call(QStringLiteral("Factores_Brw"), [&](ui::Window &w) {
        test::listOf(w)->selectRow(0);
        ui::TestSeam::onOpen(QStringLiteral("Update_factores"), [&](ui::Window &f) {
            test::expectEditsNothing(f);
            f.type(QStringLiteral("factor"), QStringLiteral("9.9999"));
            factor = f.text(QStringLiteral("factor"));
            f.press(QStringLiteral("&Aceptar"));
        });
        w.press(QStringLiteral("&Borrar"));
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_EQ(factor, QStringLiteral("1.2500"));
    EXPECT_TRUE(rows().isEmpty());
}

// Ctrl+H in each field of the form puts back what that field held in the last row the
// form saved; before any save it puts back nothing.
TEST_F(FactorsTest, CtrlHPutsBackEachFieldOfTheLastRowSaved)
{
    ui::Form::clearHistory();
    data::Table suc(SUC);
    SUC.clear();
    SUC.CODSUC = 5;
    SUC.DESCRIP = QStringLiteral("CLIENTE CINCO");
    ASSERT_TRUE(suc.add());
    const auto ctrlH = [](ui::Window &f, const char *field) {
        QWidget *w = f.control(QString::fromLatin1(field));
        EXPECT_TRUE(w && f.focusControl(w)) << field;
        test::pressCtrlH(QApplication::focusWidget());
        return f.text(QString::fromLatin1(field));
    };
    const struct {
        const char *field, *typed;
    } fields[] = {{"codsuc", "5"}, {"desde", "10.00"}, {"faccontrol", "3"}, {"hasta", "20.00"}, {"factor", "1.5000"}};
    QStringList before, after;
    call(QStringLiteral("Factores_Brw"), [&](ui::Window &w) {
        ui::TestSeam::onOpen(QStringLiteral("Update_factores"), [&](ui::Window &f) {
            before << ctrlH(f, "desde");
            for (const auto &x : fields)
                f.type(QString::fromLatin1(x.field), QString::fromLatin1(x.typed));
            f.press(QStringLiteral("&Aceptar"));
        });
        w.press(QStringLiteral("&Agregar"));
        ui::TestSeam::onOpen(QStringLiteral("Update_factores"), [&](ui::Window &f) {
            for (const auto &x : fields)
                after << ctrlH(f, x.field);
            f.press(QStringLiteral("&Aceptar"));
        });
        w.press(QStringLiteral("&Agregar"));
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_EQ(before, QStringList{QStringLiteral("0.00")});
    EXPECT_EQ(after, (QStringList{"5", "10.00", "3", "20.00", "1.5000"}));
    EXPECT_EQ(rows(), (QStringList{"5 10.00-20.00 1.5000 #3", "5 10.00-20.00 1.5000 #3"}));
    EXPECT_TRUE(test::shownTexts().isEmpty()) << test::shownTexts().join(QLatin1Char('|')).toStdString();
}
