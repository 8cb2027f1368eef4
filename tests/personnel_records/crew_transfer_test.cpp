// Transfer and deletion from the crew browse, through the shared routines: the list
// reads the crew again afterwards, a transferred employee is refused, a deletion asks
// first (No keeps everything) and leaves its audit row under position 37.
#include "personnel/EmployeeTypesFixture.h"
#include "personnel_records/Register.h"
#include "platform/PrintQString.h"
#include "support/Seam.h"
#include "ui/Browse.h"
#include "ui/Message.h"
#include "ui/Procedures.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

using namespace qz;
using qz::test::columnTexts;
using qz::test::listOf;
using qz::test::selectRowWith;
using qz::test::shownTexts;
using qz::ui::Browse;
using qz::ui::TestSeam;
using qz::ui::Window;

namespace {

class CrewTransfer : public test::EmployeeTypes {
protected:
    void fillFixture() override
    {
        personnel_records::registerPersonnelRecordsProcedures();
        ui::registerProcedure(QStringLiteral("PidenuevaNomina_Brw"), [] {
            CodTipDestino = 2;
            GlobalResponse = RequestCompleted;
        });
        for (const char *f : {"100", "101"}) {
            addEmployee(QString::fromLatin1(f));
            data::Table per(PER);
            ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
            PER.NROCUADRILLA = QStringLiteral("C1");
            ASSERT_TRUE(per.put());
        }
        CUA.clear();
        CUA.NROCUADRILLA = QStringLiteral("C1");
        data::Table par(PAR);
        PAR.clear();
        PAR.CODEMP = 1;
        ASSERT_TRUE(par.add());
    }

    void browse(std::function<void(Window &, Browse *)> script)
    {
        TestSeam::onOpen(QStringLiteral("Personal_Cuadrilla_Brw"), [script](Window &w) {
            script(w, listOf(w));
            w.press(QStringLiteral("&Cerrar"));
        });
        ASSERT_TRUE(ui::callProcedure(QStringLiteral("Personal_Cuadrilla_Brw")));
    }
};

} // namespace

TEST_F(CrewTransfer, TransferThenTheTransferredEmployeeIsRefused)
{
    browse([](Window &w, Browse *b) {
        ASSERT_TRUE(selectRowWith(b, 0, QStringLiteral("100")));
        TestSeam::answer(ui::BtnYes);
        w.press(QStringLiteral("Transferir"));
        EXPECT_EQ(columnTexts(b, 0), QStringList({"101"}));
        EXPECT_EQ(w.text(QStringLiteral("totalActivos")), QStringLiteral("1"));
        b->setCurrentTab(6);
        ASSERT_TRUE(selectRowWith(b, 0, QStringLiteral("100")));
        w.press(QStringLiteral("Transferir"));
        w.press(QStringLiteral("&Modificar"));
    });
    const QStringList texts = shownTexts();
    ASSERT_EQ(texts.size(), 5);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Desea Ud. transferir la ficha: 100|")));
    EXPECT_EQ(texts[3], QStringLiteral("El integrante se encuentra transferido."));
    EXPECT_EQ(texts[4], QStringLiteral("El integrante no puede ser modificado.|Se encuentra en estado (Transferido)."));
    EXPECT_EQ(rowsIn(2, QZNOMPER::def(), QStringLiteral("100")), 1);
}

TEST_F(CrewTransfer, AnOpenRunOrNoSendsNothing)
{
    addRun(7, QStringLiteral("A"));
    data::Table mdt(MDT);
    MDT.clear();
    MDT.CODNOM = 7;
    MDT.FICHA = QStringLiteral("100");
    ASSERT_TRUE(mdt.add());
    browse([](Window &w, Browse *b) {
        ASSERT_TRUE(selectRowWith(b, 0, QStringLiteral("100")));
        w.press(QStringLiteral("Transferir"));
        ASSERT_TRUE(selectRowWith(b, 0, QStringLiteral("101")));
        TestSeam::answer(ui::BtnNo);
        w.press(QStringLiteral("Transferir"));
        EXPECT_EQ(columnTexts(b, 0), QStringList({"100", "101"}));
    });
    EXPECT_EQ(shownTexts().value(0),
              QStringLiteral("El integrante se encuentra en nomina / Planilla aun no acumuladas, no se puede transferir."));
    EXPECT_EQ(rowsIn(2, QZNOMPER::def(), QStringLiteral("100")), 0);
    EXPECT_EQ(rowsIn(2, QZNOMPER::def(), QStringLiteral("101")), 0);
}

TEST_F(CrewTransfer, DeletionAsksAndWritesItsAuditRow)
{
    browse([](Window &w, Browse *b) {
        ASSERT_TRUE(selectRowWith(b, 0, QStringLiteral("100")));
        TestSeam::answer(ui::BtnNo);
        w.press(QStringLiteral("&Borrar"));
        EXPECT_EQ(columnTexts(b, 0), QStringList({"100", "101"}));
        ASSERT_TRUE(selectRowWith(b, 0, QStringLiteral("100")));
        TestSeam::answer(ui::BtnYes);
        w.press(QStringLiteral("&Borrar"));
        EXPECT_EQ(columnTexts(b, 0), QStringList({"101"}));
        EXPECT_EQ(w.text(QStringLiteral("totalActivos")), QStringLiteral("1"));
    });
    EXPECT_EQ(TestSeam::messages().value(0).defaultButton, int(ui::BtnNo));
    EXPECT_EQ(test::countRows(QZNOMAUD::def()), 1);
    EXPECT_EQ(rowsIn(1, QZNOMPER::def(), QStringLiteral("100")), 0);
}

TEST_F(CrewTransfer, TheConsolidatedTypeIsRefusedAsATarget)
{
    ui::registerProcedure(QStringLiteral("PidenuevaNomina_Brw"), [] {
        CodTipDestino = 999999;
        GlobalResponse = RequestCompleted;
    });
    browse([](Window &w, Browse *b) {
        ASSERT_TRUE(selectRowWith(b, 0, QStringLiteral("100")));
        TestSeam::answer(ui::BtnYes);
        w.press(QStringLiteral("Transferir"));
        EXPECT_EQ(columnTexts(b, 0), QStringList({"100", "101"}));
    });
    const QStringList texts = shownTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("No se puede transferir a la nómina / planilla consolidada (999999).")));
}
