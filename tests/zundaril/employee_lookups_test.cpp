// The shared library's employee choice and searches, the unit lookups and the photo
// view; the search-text rule every list's search box shares.
#include "zundaril/Lookups.h"
#include "zundaril/Search.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "personnel/EmployeesFixture.h"
#include "platform/PrintQString.h"
#include "support/Seam.h"
#include "ui/Procedures.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include "ui/Browse.h"

#include <QHeaderView>
#include <QTableView>
#include <gtest/gtest.h>

using namespace qz;
using qz::test::columnTexts;
using qz::test::listOf;
using qz::test::selectRowWith;
using qz::ui::TestSeam;
using qz::ui::Window;

TEST(SearchPattern, TypedTextBecomesThePatternSearched)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", "*"},
        {"    ", "*"},
        {"per", "per*"},
        {"  per  ", "per*"},
        {"*OS*", "*OS*"},
        {"  a*b  ", "  a*b"},
        {"a?c", "a?c*"},
        {"123456789012345678901234567890", "123456789012345678901234567890"}, // no room for "*"
        {"12345678901234567890123456789", "12345678901234567890123456789*"},
    };
    for (const auto &[typed, pattern] : cases)
        EXPECT_EQ(zundaril::searchPattern(QString::fromLatin1(typed)), QString::fromLatin1(pattern)) << typed;
}

namespace {

class EmployeeLookupsTest : public test::EmployeesTest {
protected:
    void fillFixture() override
    {
        zundaril::registerLookupProcedures();
        addEmployee(QStringLiteral("1"), QStringLiteral("PEREZ,JUAN"), QStringLiteral("Activo"), 1, QStringLiteral("V-100"));
        addEmployee(QStringLiteral("2"), QStringLiteral("GOMEZ,ANA"), QStringLiteral("Inactivo"), 1, QStringLiteral("V-200"));
        addEmployee(QStringLiteral("3"), QStringLiteral("DIAZ,LUIS"), QStringLiteral("Transferido"));
        addEmployee(QStringLiteral("4"), QStringLiteral("PAZ,JUANA"), QStringLiteral("Vacaciones"), 1, QStringLiteral("E-300"));
        addEmployee(QStringLiteral("5"), QStringLiteral("RUIZ,EVA"), QStringLiteral("Jubilado"));
    }
};

} // namespace

TEST_F(EmployeeLookupsTest, ChoiceListsTheWorkingEmployeesOrAll)
{
    QStringList working, all;
    TestSeam::onOpen(QStringLiteral("SELECCIONARPERSONAL"), [&](Window &w) {
        working = columnTexts(listOf(w), 0);
        ASSERT_TRUE(selectRowWith(listOf(w), 0, QStringLiteral("4")));
        w.press(QStringLiteral("&Seleccionar"));
    });
    GlobalRequest = SelectRecord;
    ASSERT_TRUE(ui::callProcedure(QStringLiteral("SELECCIONARPERSONAL")));
    EXPECT_EQ(GlobalResponse, int(RequestCompleted));
    EXPECT_EQ(PER.FICHA, QStringLiteral("4"));
    EXPECT_EQ(PER.CEDULA, QStringLiteral("E-300"));

    TestSeam::onOpen(QStringLiteral("SELECCIONARPERSONALTODOS"), [&](Window &w) {
        all = columnTexts(listOf(w), 0);
        w.press(QStringLiteral("&Cerrar"));
    });
    GlobalRequest = SelectRecord;
    ASSERT_TRUE(ui::callProcedure(QStringLiteral("SELECCIONARPERSONALTODOS")));
    EXPECT_EQ(GlobalResponse, int(RequestCancelled));
    EXPECT_EQ(working, QStringList({"1", "4"}));
    EXPECT_EQ(all, QStringList({"1", "2", "3", "4", "5"}));
}

TEST_F(EmployeeLookupsTest, SearchesAnswerTheChosenNumber)
{
    QStringList assisted;
    TestSeam::onOpen(QStringLiteral("ASISEARCH"), [&](Window &w) {
        w.type(QStringLiteral("buscar"), QStringLiteral("juan")); // anywhere in the name
        assisted = columnTexts(listOf(w), 0);
        ASSERT_TRUE(selectRowWith(listOf(w), 0, QStringLiteral("4")));
        w.press(QStringLiteral("&Seleccionar"));
    });
    EXPECT_EQ(zundaril::ASISEARCH(), QStringLiteral("4"));
    EXPECT_EQ(assisted, QStringList({"1", "4"}));

    QStringList advanced;
    TestSeam::onOpen(QStringLiteral("ADVSEARCH"), [&](Window &w) {
        w.type(QStringLiteral("CEDULA"), QStringLiteral("v-"));
        w.type(QStringLiteral("ESTADO"), QStringLiteral("inac"));
        w.press(QStringLiteral("&Buscar"));
        advanced = columnTexts(listOf(w), 0);
        w.press(QStringLiteral("&Seleccionar"));
    });
    EXPECT_EQ(zundaril::ADVSEARCH(), QStringLiteral("2"));
    EXPECT_EQ(advanced, QStringList({"2"}));

    TestSeam::onOpen(QStringLiteral("ADVSEARCH"), [](Window &w) { w.press(QStringLiteral("&Cerrar")); });
    EXPECT_EQ(zundaril::ADVSEARCH(), QString());
}

TEST_F(EmployeeLookupsTest, UnitLookupOpensOnThePrimedCodeAndLeavesTheChoice)
{
    data::Table dep(DEP);
    for (int code : {10, 20, 30}) {
        DEP.clear();
        DEP.CODDEP = code;
        DEP.DESCRIP = QStringLiteral("Departamento %1").arg(code);
        ASSERT_TRUE(dep.add());
    }
    DCT.NOMNIV5 = QStringLiteral("Departamento");
    QString heading;
    DEP.clear();
    DEP.CODDEP = 20;
    TestSeam::onOpen(QStringLiteral("SELECTQZNOMDEP"), [&](Window &w) {
        heading = w.text(QStringLiteral("heading"));
        w.press(QStringLiteral("&Seleccionar"));
    });
    GlobalRequest = SelectRecord;
    ASSERT_TRUE(ui::callProcedure(QStringLiteral("SELECTQZNOMDEP")));
    EXPECT_EQ(GlobalResponse, int(RequestCompleted));
    EXPECT_EQ(DEP.DESCRIP, QStringLiteral("Departamento 20"));
    EXPECT_EQ(heading, QStringLiteral("Seleccionando Departamento"));
}

TEST_F(EmployeeLookupsTest, PhotoViewCarriesItsTipAsName)
{
    PER.clear();
    PER.FICHA = QStringLiteral("1");
    QString name;
    TestSeam::onOpen(QStringLiteral("MUESTRAFOTO"), [&](Window &w) {
        name = w.control(QStringLiteral("foto"))->accessibleName();
        w.press(QStringLiteral("&Cerrar"));
    });
    GlobalRequest = ChangeRecord;
    ASSERT_TRUE(ui::callProcedure(QStringLiteral("MUESTRAFOTO")));
    EXPECT_EQ(name, QStringLiteral("Foto del integrante"));
    EXPECT_EQ(GlobalRequest, int(ChangeRecord)) << "the caller's request stays";
}

TEST_F(EmployeeLookupsTest, TheSearchesShowEveryColumnWholeAndFifteenRows)
{
    for (const QString &name : {QStringLiteral("ASISEARCH"), QStringLiteral("ADVSEARCH")}) {
        SCOPED_TRACE(name.toStdString());
        int shownWidth = 0, columnsEnd = 0, rowsShown = 0;
        TestSeam::onOpen(name, [&](Window &w) {
            auto *b = w.findChild<ui::Browse *>(QStringLiteral("lista"));
            ASSERT_NE(b, nullptr);
            QHeaderView *h = b->view()->horizontalHeader();
            const int last = h->count() - 1;
            // The stretched last column may take the rest: its own width is what counts.
            columnsEnd = h->sectionViewportPosition(last) + h->sectionSizeHint(last);
            shownWidth = b->view()->viewport()->width();
            rowsShown = b->view()->viewport()->height() / b->view()->verticalHeader()->defaultSectionSize();
            w.press(QStringLiteral("&Cerrar"));
        });
        name == QLatin1String("ASISEARCH") ? zundaril::ASISEARCH() : zundaril::ADVSEARCH();
        EXPECT_LE(columnsEnd, shownWidth) << "\"Apellidos y Nombres\" and \"Situacion\" whole";
        EXPECT_GE(rowsShown, 15);
    }
}
