// Deleting the payroll runs not marked to keep: marks cleared on opening, a click on
// a row's mark switches and writes it, the confirmation, the server procedure only in
// mode 1.
#include "AcumFixture.h"

#include "ui/Browse.h"
#include "ui/Window.h"

#include <QTableView>

using namespace acumtest;
using qz::test::columnTexts;
using qz::test::listOf;
using qz::test::shownTexts;
using qz::ui::Browse;
using qz::ui::Window;

namespace {

class ElimNomTest : public AcumTest {
protected:
    void SetUp() override
    {
        AcumTest::SetUp();
        if (IsSkipped())
            return;
        Table hmv(HMV), mdt(MDT);
        for (int code : {1, 2, 3}) {
            HMV.clear();
            HMV.CODNOM = code;
            HMV.DESCRIP = QStringLiteral("Nomina %1").arg(code);
            HMV.MARKAR = code == 3 ? 1 : 0; // a mark left from another session
            ASSERT_TRUE(hmv.add());
            MDT.clear();
            MDT.CODNOM = code;
            MDT.FICHA = QStringLiteral("001");
            ASSERT_TRUE(mdt.add());
        }
    }
    static QList<qint32> runs()
    {
        QList<qint32> out;
        Table hmv(HMV);
        HMV.clear();
        hmv.setStart(QZNOMHMV::KEYHMV01);
        while (hmv.next())
            out << HMV.CODNOM;
        return out;
    }
    static Qt::CheckState markOf(Browse *b, int row)
    {
        return b->view()->model()->index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>();
    }
};

TEST_F(ElimNomTest, MarkedRunsStayTheOthersGoWithTheirLines)
{
    TestSeam::onOpen(QStringLiteral("ElimNom_Brw"), [](Window &w) {
        Browse *b = listOf(w);
        EXPECT_EQ(columnTexts(b, 1), (QStringList{"000001", "000002", "000003"}));
        EXPECT_EQ(markOf(b, 2), Qt::Unchecked) << "opening clears every mark";
        emit b->view()->clicked(b->view()->model()->index(1, 0)); // a click on run 2's mark
        EXPECT_EQ(markOf(b, 1), Qt::Checked);
        EXPECT_EQ(b->view()->currentIndex().row(), 1);
        emit b->view()->clicked(b->view()->model()->index(0, 2)); // another column: nothing
        EXPECT_EQ(markOf(b, 0), Qt::Unchecked);
        TestSeam::answer(ui::BtnYes);
        w.press(QStringLiteral("&Borrar nóminas / planillas NO marcadas"));
    });
    GlobalRequest = NoRequest;
    ASSERT_TRUE(ui::callProcedure(QStringLiteral("ElimNom_Brw")));
    EXPECT_EQ(GlobalResponse, RequestCompleted);
    EXPECT_EQ(runs(), QList<qint32>{2});
    EXPECT_EQ(test::countRows(QZNOMMDT::def()), 1);
    const auto shown = TestSeam::messages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].text, QStringLiteral("Desea eliminar las nominas / planillas NO marcadas ?"));
    EXPECT_EQ(shown[0].defaultButton, ui::BtnNo);
    EXPECT_EQ(shown[1].text, QStringLiteral("Proceso de eliminar nominas / planillas, finalizado. "));
}

TEST_F(ElimNomTest, NoOrAnotherModeSendsNothing)
{
    const struct {
        const char *name;
        int answer;
        quint8 sistema;
    } cases[] = {{"no", ui::BtnNo, 1}, {"modo 2", ui::BtnYes, 2}, {"modo 0", ui::BtnYes, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestSeam::clear();
        DCT.SISTEMA = c.sistema;
        TestSeam::onOpen(QStringLiteral("ElimNom_Brw"), [&](Window &w) {
            TestSeam::answer(c.answer);
            w.press(QStringLiteral("&Borrar nóminas / planillas NO marcadas"));
        });
        ASSERT_TRUE(ui::callProcedure(QStringLiteral("ElimNom_Brw")));
        EXPECT_EQ(GlobalResponse, RequestCompleted);
        EXPECT_EQ(shownTexts().size(), 1) << "only the question";
        EXPECT_EQ(runs(), (QList<qint32>{1, 2, 3}));
    }
    // Cancelled after marking: the next opening shows no mark.
    DCT.SISTEMA = 1;
    TestSeam::onOpen(QStringLiteral("ElimNom_Brw"), [](Window &w) {
        Browse *b = listOf(w);
        ASSERT_TRUE(b->toggleMark(0, 0));
        w.press(QStringLiteral("&Cancelar"));
    });
    ASSERT_TRUE(ui::callProcedure(QStringLiteral("ElimNom_Brw")));
    EXPECT_EQ(GlobalResponse, RequestCancelled);
    TestSeam::onOpen(QStringLiteral("ElimNom_Brw"), [](Window &w) {
        Browse *b = listOf(w);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(markOf(b, r), Qt::Unchecked);
        w.press(QStringLiteral("&Cancelar"));
    });
    ASSERT_TRUE(ui::callProcedure(QStringLiteral("ElimNom_Brw")));
}

} // namespace
