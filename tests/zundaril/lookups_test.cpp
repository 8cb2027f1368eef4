// The shared library's lookups the program calls by name: the payroll types and the
// nationalities (chosen in select mode; kept through their small form).
#include "zundaril/Lookups.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/PrintQString.h"
#include "support/Seam.h"
#include "support/TestDb.h"
#include "ui/Browse.h"
#include "ui/Procedures.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <gtest/gtest.h>
#include <memory>

using namespace qz;
using qz::test::columnTexts;
using qz::test::listOf;
using qz::test::selectRowWith;
using qz::ui::Browse;
using qz::ui::TestSeam;
using qz::ui::Window;

namespace {

QStringList storedNationalities()
{
    data::Table nac(NAC);
    QStringList out;
    NAC.clear();
    nac.setStart(NACIONALIDADES::KEYNAC01);
    while (nac.next())
        out << NAC.NACIONALIDAD;
    return out;
}

class LookupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QZ_REQUIRE_DB();
        db_ = std::make_unique<test::TestDatabase>(1);
        TestSeam::install();
        zundaril::registerLookupProcedures();
    }
    void TearDown() override
    {
        TestSeam::uninstall();
        db_.reset();
    }
    int call(const QString &name, int request, std::function<void(Window &)> script)
    {
        TestSeam::onOpen(name, std::move(script));
        GlobalRequest = request;
        GlobalResponse = NoResponse;
        EXPECT_TRUE(ui::callProcedure(name));
        return GlobalResponse;
    }
    std::unique_ptr<test::TestDatabase> db_;
};

} // namespace

TEST_F(LookupsTest, PayrollTypeLookupLeavesTheChoiceInTheBuffer)
{
    data::Table tip(TIP);
    for (auto [code, name] : {std::pair{3, "Mensual"}, {1, "Semanal"}, {2, "Quincenal"}}) {
        TIP.clear();
        TIP.CODTIP = code;
        TIP.DESCRIP = QString::fromUtf8(name);
        ASSERT_TRUE(tip.add());
    }
    QStringList byCode, byName;
    const int chosen = call(QStringLiteral("SELECTQZNOMTIP"), SelectRecord, [&](Window &w) {
        Browse *b = listOf(w);
        byCode = columnTexts(b, 1);
        b->setCurrentTab(1);
        byName = columnTexts(b, 1);
        ASSERT_TRUE(selectRowWith(b, 0, QStringLiteral("000002")));
        w.press(QStringLiteral("&Seleccionar"));
    });
    EXPECT_EQ(chosen, int(RequestCompleted));
    EXPECT_EQ(TIP.CODTIP, 2);
    EXPECT_EQ(TIP.DESCRIP, QStringLiteral("Quincenal"));
    EXPECT_EQ(byCode, QStringList({QStringLiteral("Semanal"), QStringLiteral("Quincenal"), QStringLiteral("Mensual")}));
    EXPECT_EQ(byName, QStringList({QStringLiteral("Mensual"), QStringLiteral("Quincenal"), QStringLiteral("Semanal")}));

    const int closed = call(QStringLiteral("SELECTQZNOMTIP"), SelectRecord, [](Window &w) { w.press(QStringLiteral("&Cerrar")); });
    EXPECT_EQ(closed, int(RequestCancelled));
}

TEST_F(LookupsTest, NationalitiesAreKeptAndChosen)
{
    // Add two, rename one, delete the other, all from the menu's browse (no select mode).
    bool selectShown = true;
    const int fromMenu = call(QStringLiteral("NACIONALIDADES_BRW"), NoRequest, [&](Window &w) {
        selectShown = w.button(QStringLiteral("&Seleccionar"))->isVisible();
        Browse *b = listOf(w);
        for (const QString &n : {QStringLiteral("Venezolana"), QStringLiteral("Colombiana")}) {
            TestSeam::onOpen(QStringLiteral("UpdateNacionalidades"), [n](Window &f) {
                f.type(QStringLiteral("nacionalidad"), n);
                f.press(QStringLiteral("&Aceptar"));
            });
            w.press(QStringLiteral("&Agregar"));
        }
        EXPECT_EQ(columnTexts(b, 0), QStringList({QStringLiteral("Colombiana"), QStringLiteral("Venezolana")}));

        ASSERT_TRUE(selectRowWith(b, 0, QStringLiteral("Venezolana")));
        TestSeam::onOpen(QStringLiteral("UpdateNacionalidades"), [](Window &f) {
            EXPECT_EQ(f.text(QStringLiteral("nacionalidad")), QStringLiteral("Venezolana"));
            f.type(QStringLiteral("nacionalidad"), QStringLiteral("Peruana"));
            f.press(QStringLiteral("&Aceptar"));
        });
        w.press(QStringLiteral("&Modificar"));

        ASSERT_TRUE(selectRowWith(b, 0, QStringLiteral("Colombiana")));
        TestSeam::onOpen(QStringLiteral("UpdateNacionalidades"), [](Window &f) {
            EXPECT_EQ(f.text(QStringLiteral("actionLine")), QStringLiteral("Borrando registro"));
            f.press(QStringLiteral("&Aceptar"));
        });
        w.press(QStringLiteral("&Borrar"));

        // A blank nationality is refused and nothing is written.
        TestSeam::onOpen(QStringLiteral("UpdateNacionalidades"), [](Window &f) {
            f.press(QStringLiteral("&Aceptar"));
            EXPECT_TRUE(f.isVisible());
            f.press(QStringLiteral("&Cancelar"));
        });
        w.press(QStringLiteral("&Agregar"));
        EXPECT_EQ(columnTexts(b, 0), QStringList({QStringLiteral("Peruana")}));
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_FALSE(selectShown);
    EXPECT_EQ(fromMenu, int(RequestCompleted));
    EXPECT_EQ(storedNationalities(), QStringList({QStringLiteral("Peruana")}));
    EXPECT_EQ(TestSeam::messages().size(), 1); // the blank one
    EXPECT_TRUE(TestSeam::closedBySeam().isEmpty());

    // A duplicate is reported with the driver's text and not added.
    call(QStringLiteral("NACIONALIDADES_BRW"), NoRequest, [&](Window &w) {
        TestSeam::onOpen(QStringLiteral("UpdateNacionalidades"), [](Window &f) {
            f.type(QStringLiteral("nacionalidad"), QStringLiteral("Peruana"));
            f.press(QStringLiteral("&Aceptar"));
            EXPECT_TRUE(f.isVisible());
            f.press(QStringLiteral("&Cancelar"));
        });
        w.press(QStringLiteral("&Agregar"));
        w.press(QStringLiteral("&Cerrar"));
    });
    ASSERT_EQ(TestSeam::messages().size(), 2);
    EXPECT_TRUE(TestSeam::messages()[1].text.startsWith(QStringLiteral("Error: Agregando Nacionalidad ")));
    EXPECT_EQ(storedNationalities(), QStringList({QStringLiteral("Peruana")}));

    // Select mode: "&Seleccionar" leaves the row in the buffer.
    NAC.clear();
    const int chosen = call(QStringLiteral("NACIONALIDADES_BRW"), SelectRecord, [](Window &w) {
        EXPECT_TRUE(w.button(QStringLiteral("&Seleccionar"))->isVisible());
        ASSERT_TRUE(selectRowWith(listOf(w), 0, QStringLiteral("Peruana")));
        w.press(QStringLiteral("&Seleccionar"));
    });
    EXPECT_EQ(chosen, int(RequestCompleted));
    EXPECT_EQ(NAC.NACIONALIDAD, QStringLiteral("Peruana"));
    const int cancelled =
        call(QStringLiteral("NACIONALIDADES_BRW"), SelectRecord, [](Window &w) { w.press(QStringLiteral("&Cerrar")); });
    EXPECT_EQ(cancelled, int(RequestCancelled));
}
