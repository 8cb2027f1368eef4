// The consolidation parameters: marks cleared on opening, "Marcar Todos" reaching the
// types the list hides (the consolidated one included) in the movements' window and
// never the consolidated type in the employees' window, the check box throwing the
// marks away, the period set to today and kept as typed.
#include "PayrollFixture.h"

#include "platform/Fecha.h"
#include "ui/Browse.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSqlQuery>

using namespace qz;
using qz::test::columnTexts;
using qz::test::listOf;
using qz::ui::Browse;
using qz::ui::TestSeam;
using qz::ui::Window;

namespace {

class ConsolidacionTest : public test::PayrollTest {
protected:
    void SetUp() override
    {
        PayrollTest::SetUp();
        if (IsSkipped())
            return;
        data::Table tip(TIP), fre(FRE), sit(SIT);
        // Marks left from an earlier use.
        for (qint32 code : {1, 2, 100000, 150000, 999999}) {
            TIP.clear();
            TIP.CODTIP = code;
            if (tip.fetch(QZNOMTIP::KEYTIP01)) {
                TIP.MARKAR = 1;
                ASSERT_TRUE(tip.put());
                continue;
            }
            TIP.clear();
            TIP.CODTIP = code;
            TIP.DESCRIP = QStringLiteral("Tipo %1").arg(code);
            TIP.MARKAR = code == 2 ? 0 : 1;
            ASSERT_TRUE(tip.add()) << tip.errorText().toStdString();
        }
        for (qint32 code : {1, 5}) {
            FRE.clear();
            FRE.CODFRE = code;
            FRE.DESCRIP = QStringLiteral("Frecuencia %1").arg(code);
            FRE.MARKAR = 1;
            ASSERT_TRUE(fre.add()) << fre.errorText().toStdString();
        }
        for (const char *s : {"Activo", "Vacaciones"}) {
            SIT.clear();
            SIT.SITUACION = QString::fromLatin1(s);
            SIT.MARKAR = 1;
            ASSERT_TRUE(sit.add()) << sit.errorText().toStdString();
        }
    }

    // "code=mark" of every row of the table, in code order.
    static QStringList marcas(const data::TableDef &def, const char *code)
    {
        QSqlQuery q;
        EXPECT_TRUE(data::Database::exec(q, QStringLiteral("SELECT \"%1\", \"MARKAR\" FROM %2 ORDER BY \"%1\"")
                                                .arg(QLatin1String(code), data::Database::sqlName(def)),
                                         {}, nullptr));
        QStringList out;
        while (q.next())
            out << q.value(0).toString().trimmed() + QLatin1Char('=') + q.value(1).toString();
        return out;
    }
    static QStringList tipos() { return marcas(QZNOMTIP::def(), "CODTIP"); }
};

TEST_F(ConsolidacionTest, MovementsMarkAllReachesEveryTypeTheConsolidatedToo)
{
    FTRANDESDE = FTRANHASTA = 5;
    call(QStringLiteral("GeneraConsolidado_Frm"), [](Window &w) {
        EXPECT_EQ(tipos(), (QStringList{"1=0", "2=0", "100000=0", "150000=0", "999999=0"}));
        EXPECT_EQ(marcas(QZNOMFRE::def(), "CODFRE"), (QStringList{"1=0", "5=0"}));
        EXPECT_EQ(FTRANDESDE, today());
        Browse *b = listOf(w);
        EXPECT_EQ(columnTexts(b, 2), (QStringList{"000001", "000002"})) << "the code tab hides 100000 up";
        // The buttons of the marks follow the list; the period, then "&Cerrar" last.
        const QList<QWidget *> chain = w.tabChain();
        const auto at = [&](const char *c) { return chain.indexOf(w.control(QString::fromUtf8(c))); };
        EXPECT_TRUE(at("&Aceptar") > 0 && at("&Aceptar") < at("Marcar Todos")
                    && at("Marcar Todos") < at("Desmarcar Todos") && at("Desmarcar Todos") < at("ftrandesde")
                    && at("ftrandesde") < at("&Cerrar"));
        w.press(QStringLiteral("Marcar Todos"));
        EXPECT_EQ(tipos(), (QStringList{"1=1", "2=1", "100000=1", "150000=1", "999999=1"}));
        w.press(QStringLiteral("Desmarcar Todos"));
        EXPECT_EQ(tipos(), (QStringList{"1=0", "2=0", "100000=0", "150000=0", "999999=0"}));
        Browse *f = w.findChild<Browse *>(QStringLiteral("frecuencias"));
        ASSERT_TRUE(f->toggleMark(1, 0));
        EXPECT_EQ(marcas(QZNOMFRE::def(), "CODFRE"), (QStringList{"1=0", "5=1"}));
        w.type(QStringLiteral("ftranhasta"), formatDate(dayOf(2020, 1, 31)));
        w.type(QStringLiteral("ftrandesde"), formatDate(dayOf(2020, 2, 1))); // after the end: taken as it is
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_EQ(GlobalResponse, RequestCompleted);
    EXPECT_EQ(FTRANDESDE, dayOf(2020, 2, 1));
    EXPECT_EQ(FTRANHASTA, dayOf(2020, 1, 31));
    EXPECT_EQ(GLO.CODTIP, 1) << "the active type stays the open one";
}

TEST_F(ConsolidacionTest, AnUnreadablePeriodKeepsTheWindowOpen)
{
    FTRANDESDE = FTRANHASTA = 0;
    int tries = 0;
    call(QStringLiteral("GeneraConsolidado_Frm"), [&](Window &w) {
        w.type(QStringLiteral("ftrandesde"), QStringLiteral("01/01/2024"));
        w.findChild<QLineEdit *>(QStringLiteral("ftranhasta"))->setText(QStringLiteral("31/02/2024"));
        // Every way out is refused while the end cannot be read.
        w.press(QStringLiteral("&Aceptar"));
        tries += w.isVisible();
        w.press(QStringLiteral("&Cerrar"));
        tries += w.isVisible();
        w.reject();
        tries += w.isVisible();
        EXPECT_EQ(QApplication::focusWidget(), w.control(QStringLiteral("ftranhasta")));
        w.findChild<QLineEdit *>(QStringLiteral("ftranhasta"))->setText(QStringLiteral("29022024"));
        w.press(QStringLiteral("&Aceptar"));
    });
    EXPECT_EQ(tries, 3);
    EXPECT_EQ(test::shownTexts(), QStringList(3, QStringLiteral("La fecha indicada no es válida.")));
    EXPECT_EQ(FTRANDESDE, dayOf(2024, 1, 1));
    EXPECT_EQ(FTRANHASTA, dayOf(2024, 2, 29)) << "never today's date";
}

TEST_F(ConsolidacionTest, EmployeesMarkAllNeverTouchesTheConsolidatedType)
{
    call(QStringLiteral("Pideparametros"), [](Window &w) {
        EXPECT_EQ(tipos(), (QStringList{"1=0", "2=0", "100000=0", "150000=0", "999999=0"}));
        EXPECT_EQ(marcas(QZNOMSIT::def(), "SITUACION"), (QStringList{"Activo=0", "Vacaciones=0"}));
        EXPECT_EQ(columnTexts(listOf(w), 1), (QStringList{"000001", "000002", "100000", "150000"}));
        w.press(QStringLiteral("Marcar todos"));
        EXPECT_EQ(tipos(), (QStringList{"1=1", "2=1", "100000=1", "150000=1", "999999=0"}));
        ASSERT_TRUE(data::Database::exec(QStringLiteral("UPDATE %1 SET \"MARKAR\" = 1 WHERE \"CODTIP\" = 999999")
                                             .arg(data::Database::sqlName(QZNOMTIP::def()))));
        w.press(QStringLiteral("Desmarcar todos"));
        EXPECT_EQ(tipos(), (QStringList{"1=0", "2=0", "100000=0", "150000=0", "999999=1"}));
        // The check box throws away the marks of both lists, either way.
        w.press(QStringLiteral("Marcar todos"));
        Browse *s = w.findChild<Browse *>(QStringLiteral("situaciones"));
        ASSERT_TRUE(s->toggleMark(0, 0));
        auto *todos = w.findChild<QCheckBox *>(QStringLiteral("estadotodos"));
        todos->click();
        EXPECT_EQ(GLO.ESTADOTODOS, 1);
        EXPECT_FALSE(s->isVisible());
        EXPECT_EQ(tipos(), (QStringList{"1=0", "2=0", "100000=0", "150000=0", "999999=0"}));
        EXPECT_EQ(marcas(QZNOMSIT::def(), "SITUACION"), (QStringList{"Activo=0", "Vacaciones=0"}));
        ASSERT_TRUE(s->toggleMark(1, 0));
        todos->click();
        EXPECT_EQ(GLO.ESTADOTODOS, 0);
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(marcas(QZNOMSIT::def(), "SITUACION"), (QStringList{"Activo=0", "Vacaciones=0"}));
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_EQ(GlobalResponse, RequestCompleted);
}

} // namespace
