// The code lookups: the search by description (filter "1DOS"), kept across tabs, and
// the choice handed back through the record buffer.
#include "personnel/CodeLookups.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "personnel/EmployeesFixture.h"
#include "personnel/Register.h"
#include "platform/PrintQString.h"
#include "support/Seam.h"
#include "ui/Browse.h"
#include "ui/Procedures.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include <QApplication>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QKeyEvent>
#include <QTableView>
#include <gtest/gtest.h>

using namespace qz;
using qz::test::columnTexts;
using qz::test::listOf;
using qz::test::selectRowWith;
using qz::ui::TestSeam;
using qz::ui::Window;

namespace {

class CodeLookupsTest : public test::EmployeesTest {
protected:
    void fillFixture() override
    {
        personnel::registerPersonnelProcedures();
        data::Table car(CAR);
        for (auto [code, name] : {std::pair{"C1", "Analista de Sistemas"}, {"C2", "ANALISTA CONTABLE"},
                                  {"C3", "Chofer"}, {"C4", "Jefe de analistas"}}) {
            CAR.clear();
            CAR.COD_CAR = QString::fromLatin1(code);
            CAR.DES_CAR = QString::fromLatin1(name);
            ASSERT_TRUE(car.add());
        }
        data::Table mpe(MPE);
        MPE.clear();
        MPE.CODIGO = 7;
        MPE.DESCRIP = QStringLiteral("Reposo médico");
        ASSERT_TRUE(mpe.add());
    }
};

} // namespace

TEST_F(CodeLookupsTest, PositionSearchByDescription)
{
    QList<QStringList> seen;
    CAR.clear();
    TestSeam::onOpen(QStringLiteral("SelectQzNomCar"), [&](Window &w) {
        ui::Browse *b = listOf(w);
        EXPECT_FALSE(w.control(QStringLiteral("buscar"))->isEnabled());
        w.press(QStringLiteral("&Buscar"));
        w.type(QStringLiteral("buscar"), QStringLiteral("analista"));
        seen << columnTexts(b, 0);
        b->setCurrentTab(1); // the filter holds in the other order
        seen << columnTexts(b, 0);
        w.press(QStringLiteral("&Buscar"));
        w.type(QStringLiteral("buscar"), QStringLiteral("*ANALISTA*"));
        seen << columnTexts(b, 0);
        // Esc leaves the filter as it was.
        w.press(QStringLiteral("&Buscar"));
        QWidget *box = w.control(QStringLiteral("buscar"));
        Window::setControlText(box, QStringLiteral("chofer"));
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &esc);
        seen << columnTexts(b, 0);
        ASSERT_TRUE(selectRowWith(b, 0, QStringLiteral("C4")));
        w.press(QStringLiteral("&Seleccionar"));
    });
    GlobalRequest = SelectRecord;
    ASSERT_TRUE(ui::callProcedure(QStringLiteral("SelectQzNomCar")));
    const QList<QStringList> expected{{"C1", "C2"}, {"C2", "C1"}, {"C2", "C1", "C4"}, {"C2", "C1", "C4"}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(GlobalResponse, int(RequestCompleted));
    EXPECT_EQ(CAR.COD_CAR, QStringLiteral("C4"));
    EXPECT_EQ(GLO.COLABUSCAR, QStringList({"analista*", "*ANALISTA*"}));

    // Closed without a choice: 2; the texts searched are offered in the next box.
    QStringList offered;
    TestSeam::onOpen(QStringLiteral("SelectQzNomCat"), [&](Window &w) {
        auto *box = qobject_cast<QComboBox *>(w.control(QStringLiteral("buscar")));
        for (int i = 0; i < box->count(); ++i)
            offered << box->itemText(i);
        w.press(QStringLiteral("&Cerrar"));
    });
    GlobalRequest = SelectRecord;
    ASSERT_TRUE(ui::callProcedure(QStringLiteral("SelectQzNomCat")));
    EXPECT_EQ(GlobalResponse, int(RequestCancelled));
    EXPECT_EQ(offered, GLO.COLABUSCAR);
}

// Each lookup is titled by its heading, never by its procedure's name; most stand their
// code centred.
TEST_F(CodeLookupsTest, EachLookupIsTitledByItsHeadingAndCentresItsCode)
{
    struct Case {
        const char *procedure;
        const char *title;
        bool centred; // checked where the fixture has a row
    };
    const Case cases[] = {
        {"SelectQzNomCar", "Seleccionando Cargos Disponibles", true},
        {"SelectQzNomCat", "Seleccionando Categorías Disponibles", false},
        {"SelectQzNomPro", "Seleccionando Profesiones Disponibles", false},
        {"SelectQzNomMpe", "Seleccionar suspensión o permisos Disponibles", true},
        {"SelectQzNomMct", "Seleccionando Contratos", false},
        {"SelectTipoLiqPER", "Seleccionando Tipos de terminación de relación de trabajo", false},
        {"SelectQzNomGua", "Seleccionando Guarderías Disponibles", false},
        {"SelectQzNomPat", "Seleccionando Parentescos Disponibles", false},
    };
    for (const Case &c : cases) {
        const QString procedure = QString::fromLatin1(c.procedure);
        QString title;
        Qt::Alignment codeAlign;
        TestSeam::onOpen(procedure, [&](Window &w) {
            title = w.windowTitle();
            const QAbstractItemModel *m = listOf(w)->view()->model();
            if (m->rowCount() > 0)
                codeAlign = m->data(m->index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>();
            w.press(QStringLiteral("&Cerrar"));
        });
        GlobalRequest = SelectRecord;
        ASSERT_TRUE(ui::callProcedure(procedure));
        EXPECT_EQ(title, QString::fromUtf8(c.title)) << c.procedure;
        if (c.centred) {
            EXPECT_TRUE(codeAlign & Qt::AlignHCenter) << c.procedure;
        }
    }
}

// Enter on the list selects in the lookups that search; in the others it moves on to
// the next control, like Enter anywhere else.
TEST_F(CodeLookupsTest, EnterOnTheListSelectsOnlyWhereTheListIsSearched)
{
    const auto enterOnList = [](Window &w) {
        QWidget *list = listOf(w)->view();
        w.focusControl(list);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(list, &enter);
    };
    bool openAfterEnter = false;
    TestSeam::onOpen(QStringLiteral("SelectQzNomMpe"), [&](Window &w) {
        enterOnList(w);
        openAfterEnter = w.isVisible() && QApplication::focusWidget() != listOf(w)->view();
        w.press(QStringLiteral("&Seleccionar"));
    });
    GlobalRequest = SelectRecord;
    MPE.clear();
    ASSERT_TRUE(ui::callProcedure(QStringLiteral("SelectQzNomMpe")));
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(GlobalResponse, int(RequestCompleted));
    EXPECT_EQ(MPE.CODIGO, 7);

    TestSeam::onOpen(QStringLiteral("SelectQzNomCar"), [&](Window &w) { enterOnList(w); });
    GlobalRequest = SelectRecord;
    CAR.clear();
    ASSERT_TRUE(ui::callProcedure(QStringLiteral("SelectQzNomCar")));
    EXPECT_EQ(GlobalResponse, int(RequestCompleted));
    EXPECT_EQ(CAR.COD_CAR, QStringLiteral("C1"));
}
