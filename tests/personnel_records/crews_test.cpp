// The crew personnel browse (state tabs over one crew, search, colours, the located
// employee, a new employee primed with the crew, the viewers and the crew choice) and
// the family and suspension viewers.
#include "personnel_records/Crews.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "personnel/EmployeesFixture.h"
#include "personnel_records/Register.h"
#include "platform/Fecha.h"
#include "platform/PrintQString.h"
#include "support/Seam.h"
#include "ui/Browse.h"
#include "ui/Procedures.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QBrush>
#include <QColor>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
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

constexpr int kFicha = 0;
const QString kRefused = QStringLiteral("El integrante no puede ser modificado.|Se encuentra en estado (Transferido).");

class CrewsTest : public test::EmployeesTest {
protected:
    void fillFixture() override
    {
        personnel_records::registerPersonnelRecordsProcedures();
        ui::registerProcedure(QStringLiteral("UpdateQzNomPer"), [this] {
            formCalls << QStringLiteral("%1:%2:%3").arg(GlobalRequest).arg(PER.FICHA, PER.NROCUADRILLA);
            GlobalResponse = RequestCancelled;
        });
        DCT.BORRAPER = 1;
        struct E {
            const char *ficha, *name, *estado, *crew;
        } people[] = {
            {"10", "Alba, Ana", "Activo", "C1"},        {"11", "Báez, Beto", "Activo", "C1"},
            {"12", "Cruz, Carla", "Nuevo", "C1"},       {"13", "Díaz, Dora", "Suspendido", "C1"},
            {"14", "Eco, Elsa", "Vacaciones", "C1"},    {"15", "Faz, Fito", "Jubilado", "C1"},
            {"16", "Gil, Gus", "Inactivo", "C1"},       {"17", "Hoz, Hugo", "Transferido", "C1"},
            {"18", "Ibar, Iris", "Comisión", "C1"},     {"20", "Jota, Juan", "Activo", "C2"},
            {"30", "Kilo, Karl", "Activo", ""},         {"A-12", "Luz, Lia", "Activo", "C2"},
        };
        for (const E &e : people) {
            addEmployee(QString::fromUtf8(e.ficha), QString::fromUtf8(e.name), QString::fromUtf8(e.estado));
            data::Table per(PER);
            PER.FICHA = QString::fromUtf8(e.ficha);
            ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
            PER.NROCUADRILLA = QString::fromUtf8(e.crew);
            ASSERT_TRUE(per.put());
        }
        setCrew(QStringLiteral("C1"));
    }

    static void setCrew(const QString &n)
    {
        CUA.clear();
        CUA.NROCUADRILLA = n;
        CUA.NOMCUADRILLA = QStringLiteral("Cuadrilla ") + n;
        CUA.NROOBRA = QStringLiteral("OB-") + n;
        CUA.NROFASE = QStringLiteral("F1");
    }

    void browse(std::function<void(Window &, Browse *)> script)
    {
        TestSeam::onOpen(QStringLiteral("Personal_Cuadrilla_Brw"), [script](Window &w) {
            script(w, listOf(w));
            w.press(QStringLiteral("&Cerrar"));
        });
        ASSERT_TRUE(ui::callProcedure(QStringLiteral("Personal_Cuadrilla_Brw")));
    }

    static void search(Window &w, const QString &letter, const QString &text)
    {
        w.press(QStringLiteral("Buscar y ordenar"));
        w.button(QStringLiteral("busqueda") + letter)->click();
        enterSearch(w, text);
    }

    QStringList formCalls;
};

} // namespace

TEST_F(CrewsTest, TabsCrewRangeAndSearch)
{
    struct Case {
        const char *crew;
        int tab;
        const char *letter, *pattern; // a search on the tab first, when given
        QStringList fichas;
    } cases[] = {
        {"C1", 0, nullptr, nullptr, {"10", "11"}},
        {"C1", 1, nullptr, nullptr, {"12"}},
        {"C1", 2, nullptr, nullptr, {"13"}},
        {"C1", 3, nullptr, nullptr, {"14"}},
        {"C1", 4, nullptr, nullptr, {"15"}},
        {"C1", 5, nullptr, nullptr, {"16"}},
        {"C1", 6, nullptr, nullptr, {"17", "18"}},
        {"C2", 0, nullptr, nullptr, {"20", "A-12"}},
        {"", 0, nullptr, nullptr, {"30"}},
        {"C1", 0, "N", "báez", {"11"}},          // case and accents alike
        {"C1", 0, "N", "", {"10", "11"}},        // empty: the whole tab
        {"C1", 0, "F", "1_", {}},                // '_' literal
        {"C1", 0, "F", "*1", {"11"}},            // a star in front: ends in the rest
        {"C1", 0, "F", "1?", {"10", "11"}},      // '?' one character
        {"C2", 0, "F", "%", {}},                 // '%' literal
        {"C1", 6, "Y", "*IR*", {"18"}},
        {"C1", 0, "O", "zz", {"10", "11"}},      // "Constante" only reads the list again
    };
    for (const Case &c : cases) {
        setCrew(QString::fromLatin1(c.crew));
        browse([&](Window &w, Browse *b) {
            b->setCurrentTab(c.tab);
            if (c.letter)
                search(w, QString::fromLatin1(c.letter), QString::fromUtf8(c.pattern));
            EXPECT_EQ(columnTexts(b, kFicha), c.fichas) << c.crew << " tab " << c.tab << " " << c.pattern;
            EXPECT_EQ(w.text(QStringLiteral("totalActivos")), c.fichas.isEmpty() ? QString() : QString::number(c.fichas.size()));
        });
    }
    // No crew loaded at all (opened from the menu): the employees without a crew.
    CUA.clear();
    browse([](Window &, Browse *b) { EXPECT_EQ(columnTexts(b, kFicha), QStringList({"30"})); });
    // A search on one tab leaves the others as they were; the header shows the crew.
    setCrew(QStringLiteral("C1"));
    browse([](Window &w, Browse *b) {
        search(w, QStringLiteral("F"), QStringLiteral("11"));
        EXPECT_EQ(columnTexts(b, kFicha), QStringList({"11"}));
        b->setCurrentTab(1);
        EXPECT_EQ(columnTexts(b, kFicha), QStringList({"12"}));
        b->setCurrentTab(0);
        EXPECT_EQ(columnTexts(b, kFicha), QStringList({"11"}));
        EXPECT_EQ(w.text(QStringLiteral("NOMCUADRILLA")), QStringLiteral("Cuadrilla C1"));
        EXPECT_EQ(w.text(QStringLiteral("NROOBRA")), QStringLiteral("OB-C1"));
    });
}

// Enter on a search choice goes on to the search text, except on "Constante".
TEST_F(CrewsTest, EnterOnTheSearchChoices)
{
    browse([](Window &w, Browse *) {
        for (const char *letter : {"F", "N", "O"}) {
            w.press(QStringLiteral("Buscar y ordenar"));
            QAbstractButton *choice = w.button(QStringLiteral("busqueda") + QLatin1String(letter));
            ASSERT_TRUE(w.focusControl(choice));
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(choice, &enter);
            const bool stays = QLatin1String(letter) == QLatin1String("O");
            EXPECT_EQ(QApplication::focusWidget() == choice, stays) << letter;
        }
    });
}

TEST_F(CrewsTest, ColoursOnTheFirstFourColumns)
{
    const QColor black(0, 0, 0);
    const QColor none; // the default colour
    struct Case {
        int tab;
        const char *estado;
        QColor text, background, selectedText, selectedBackground;
    } cases[] = {{1, "Nuevo", QColor(0, 255, 64), none, black, QColor(0, 255, 64)},
                 {2, "Suspendido", QColor(255, 255, 0), none, black, QColor(255, 255, 0)},
                 {5, "Inactivo", QColor(255, 0, 0), none, none, QColor(255, 0, 0)},
                 {3, "Vacaciones", QColor(0, 128, 128), none, none, QColor(0, 128, 128)},
                 {0, "Activo", none, none, none, none}};
    // A colour role's value, a colour or a brush; the default colour when not set.
    const auto colourOf = [](const QVariant &v) {
        if (!v.isValid())
            return QColor();
        return v.typeId() == QMetaType::QBrush ? v.value<QBrush>().color() : v.value<QColor>();
    };
    for (const Case &c : cases)
        browse([&](Window &, Browse *b) {
            b->setCurrentTab(c.tab);
            QAbstractItemModel *m = b->view()->model();
            ASSERT_GT(m->rowCount(), 0) << c.estado;
            for (int col = 0; col < 5; ++col) {
                SCOPED_TRACE(testing::Message() << c.estado << " column " << col);
                const QModelIndex cell = m->index(0, col);
                const bool coloured = col < 4; // "Cuadrilla" keeps the default colours
                EXPECT_EQ(colourOf(cell.data(Qt::ForegroundRole)), coloured ? c.text : none);
                EXPECT_EQ(colourOf(cell.data(Qt::BackgroundRole)), coloured ? c.background : none);
                EXPECT_EQ(colourOf(cell.data(ui::kSelectedTextRole)), coloured ? c.selectedText : none);
                EXPECT_EQ(colourOf(cell.data(ui::kSelectedBackgroundRole)), coloured ? c.selectedBackground : none);
            }
        });
}

TEST_F(CrewsTest, ChangeAddAndLocate)
{
    browse([&](Window &w, Browse *b) {
        // A new employee takes the crew's number; an empty tab's row buttons do nothing.
        w.press(QStringLiteral("&Agregar"));
        b->setCurrentTab(6);
        ASSERT_TRUE(selectRowWith(b, kFicha, QStringLiteral("17")));
        w.press(QStringLiteral("&Modificar"));
        ASSERT_TRUE(selectRowWith(b, kFicha, QStringLiteral("18")));
        w.press(QStringLiteral("&Modificar"));

        // The located number is used as answered ("A-12", another crew's employee), and
        // the form opens on it, not on the highlighted row.
        b->setCurrentTab(0);
        const auto choose = [](const QString &text) {
            TestSeam::onOpen(QStringLiteral("ASISEARCH"), [text](Window &s) {
                s.type(QStringLiteral("buscar"), text);
                s.press(QStringLiteral("&Seleccionar"));
            });
        };
        choose(QStringLiteral("luz"));
        w.press(QStringLiteral("Buscar Asistida"));
        choose(QStringLiteral("hoz"));
        w.press(QStringLiteral("Buscar Asistida"));
        TestSeam::onOpen(QStringLiteral("ASISEARCH"), [](Window &s) { s.press(QStringLiteral("&Cerrar")); });
        w.press(QStringLiteral("Buscar Asistida"));
    });
    EXPECT_EQ(formCalls, QStringList({"1::C1", "2:18:C1", "2:A-12:C2"}));
    EXPECT_EQ(shownTexts(), QStringList({kRefused, kRefused}));
}

TEST_F(CrewsTest, ViewersGetTheEmployeeAndTheCrewIsChosenAgain)
{
    // The registry outlives the test: the stand-ins write to a list that does too.
    static QStringList seen;
    seen.clear();
    for (const char *p : {"CONSULTARACUMTIPO_BR", "CONSULTAMOVVAC_BRW"})
        ui::registerProcedure(QString::fromLatin1(p), [p] {
            seen << QStringLiteral("%1:%2:%3").arg(QLatin1String(p), PER.FICHA, GLO.FICHAUNO);
        });
    ui::registerProcedure(QStringLiteral("Cuadrillas_Brw"), [] {
        seen << QStringLiteral("Cuadrillas_Brw:%1").arg(GlobalRequest);
        setCrew(QStringLiteral("C2"));
        GlobalResponse = RequestCompleted;
    });
    GLO.FICHAUNO = QStringLiteral("99");
    browse([](Window &w, Browse *b) {
        ASSERT_TRUE(selectRowWith(b, kFicha, QStringLiteral("11")));
        w.press(QStringLiteral("Ver Acumulados"));
        w.press(QStringLiteral("Ver Vacaciones"));
        w.press(QStringLiteral("Seleccionar Cuadrilla"));
        EXPECT_EQ(columnTexts(b, kFicha), QStringList({"20", "A-12"}));
        EXPECT_EQ(w.text(QStringLiteral("NROCUADRILLA")), QStringLiteral("C2"));
        EXPECT_EQ(w.text(QStringLiteral("totalActivos")), QStringLiteral("2"));
    });
    EXPECT_EQ(seen, QStringList({"CONSULTARACUMTIPO_BR:11:11", "CONSULTAMOVVAC_BRW:11:11", "Cuadrillas_Brw:4"}));
}

TEST_F(CrewsTest, RightsHideDeleteAndTransfer)
{
    DCT.BORRAPER = 0;
    DCT.SISTEMA = 2;
    browse([](Window &w, Browse *) {
        EXPECT_FALSE(w.button(QStringLiteral("&Borrar"))->isVisible());
        EXPECT_FALSE(w.button(QStringLiteral("Transferir"))->isVisible());
    });
    DCT.BORRAPER = 1;
    DCT.SISTEMA = 1;
    browse([](Window &w, Browse *) {
        EXPECT_TRUE(w.button(QStringLiteral("&Borrar"))->isVisible());
        EXPECT_TRUE(w.button(QStringLiteral("Transferir"))->isVisible());
    });
}

TEST_F(CrewsTest, FamilyAndSuspensionViewers)
{
    data::Table fam(DFA);
    const struct {
        const char *ficha, *ced, *name, *par;
        int control;
    } members[] = {{"11", "V-9", "Hijo Báez", "HIJ", 1}, {"11", "8000000001", "Esposa Báez", "CON", 2}, {"10", "V-7", "Otro", "HIJ", 3}};
    for (const auto &m : members) {
        DFA.clear();
        DFA.FICHA = QString::fromLatin1(m.ficha);
        DFA.CED_FAM = QString::fromLatin1(m.ced);
        DFA.NOM_FAM = QString::fromUtf8(m.name);
        DFA.COD_PAR = QString::fromLatin1(m.par);
        DFA.CONTROL = m.control;
        ASSERT_TRUE(fam.add());
    }
    data::Table ppe(PPE);
    PPE.clear();
    PPE.FICHA = QStringLiteral("11");
    PPE.FECHA = dayOf(2024, 3, 1);
    PPE.CODIGO = 7;
    PPE.JUSTIFICADO = QStringLiteral("Si");
    PPE.SUSPENDE = QStringLiteral("No");
    PPE.DETALLE = QString(300, QLatin1Char('x'));
    ASSERT_TRUE(ppe.add());

    PER.clear();
    PER.FICHA = QStringLiteral("11");
    QStringList family, affiliate, suspension;
    TestSeam::onOpen(QStringLiteral("Ver_Familiares"), [&](Window &w) {
        Browse *b = listOf(w);
        family = columnTexts(b, 1);
        affiliate = columnTexts(b, 0);
        // A character typed in the list steps on the relationship, not on the employee.
        EXPECT_EQ(test::typeInList(b, QStringLiteral("H"), 2), QStringLiteral("HIJ"));
        EXPECT_EQ(test::typeInList(b, QStringLiteral("C"), 2), QStringLiteral("CON"));
        EXPECT_FALSE(w.findChild<QLineEdit *>(QStringLiteral("locator"))->isVisibleTo(&w));
        const QVariant align = b->view()->model()->index(0, 0).data(Qt::TextAlignmentRole);
        EXPECT_TRUE(Qt::Alignment(align.toInt()) & Qt::AlignRight);
        w.press(QStringLiteral("&Cerrar"));
    });
    TestSeam::onOpen(QStringLiteral("Ver_Suspensiones"), [&](Window &w) {
        Browse *b = listOf(w);
        for (int c = 0; c < 6; ++c)
            suspension << b->cell(0, c).trimmed();
        const QVariant align = b->view()->model()->index(0, 0).data(Qt::TextAlignmentRole);
        EXPECT_TRUE(Qt::Alignment(align.toInt()) & Qt::AlignHCenter) << "the date centred";
        w.press(QStringLiteral("&Cerrar"));
    });
    ui::callProcedure(QStringLiteral("Ver_Familiares"));
    ui::callProcedure(QStringLiteral("Ver_Suspensiones"));
    EXPECT_EQ(family, QStringList({"Esposa Báez", "Hijo Báez"}));
    // The member's identity number as a number: blank when it is not one.
    EXPECT_EQ(affiliate, QStringList({"8,000,000,001", ""}));
    ASSERT_EQ(suspension.size(), 6);
    EXPECT_EQ(suspension[0], QStringLiteral("01/03/2024"));
    EXPECT_EQ(suspension[1], QStringLiteral("7"));
    EXPECT_EQ(suspension[3], QString()) << "no return date";
    EXPECT_EQ(suspension[5].size(), 255);
    EXPECT_EQ(PER.FICHA, QStringLiteral("11"));
}

TEST_F(CrewsTest, TransferAndDeleteActOnTheHighlightedEmployeeOnly)
{
    // The shared transfer and deletion speak for themselves (their refusals, questions
    // and server steps are theirs); the browse hands them the highlighted employee and
    // nothing at all from an empty tab.
    QStringList buffer;
    browse([&](Window &w, Browse *b) {
        b->setCurrentTab(4); // "&Jubilados": Faz
        ASSERT_TRUE(selectRowWith(b, kFicha, QStringLiteral("15")));
        w.press(QStringLiteral("Transferir"));
        buffer << PER.FICHA;
        w.press(QStringLiteral("&Borrar"));
        buffer << PER.FICHA;
        EXPECT_EQ(TestSeam::messages().size(), 2);
        TestSeam::clear();
    });
    EXPECT_EQ(buffer, QStringList({"15", "15"}));
    setCrew(QStringLiteral("C9"));
    browse([](Window &w, Browse *b) {
        EXPECT_EQ(b->rowCount(), 0);
        w.press(QStringLiteral("Transferir"));
        w.press(QStringLiteral("&Borrar"));
        w.press(QStringLiteral("&Modificar"));
        w.press(QStringLiteral("Ver Acumulados"));
    });
    EXPECT_TRUE(TestSeam::messages().isEmpty());
    EXPECT_TRUE(formCalls.isEmpty());
}
