// Situations: the built-in names are protected, a rename carries the employees of the
// active payroll type along in one transaction, a situation in use is not deleted.
#include "personnel_records/Situaciones.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "personnel/EmployeesFixture.h"
#include "personnel_records/Register.h"
#include "platform/PrintQString.h"
#include "support/Seam.h"
#include "ui/Procedures.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

using namespace qz;
using qz::test::columnTexts;
using qz::test::listOf;
using qz::test::selectRowWith;
using qz::test::shownTexts;
using qz::ui::TestSeam;
using qz::ui::Window;

namespace {

const QString kRestringido = QStringLiteral("Registro de uso restringido, no puede ser modificado, o eliminado.");

class SituacionesTest : public test::EmployeesTest {
protected:
    void fillFixture() override
    {
        personnel_records::registerPersonnelRecordsProcedures();
        data::Table sit(SIT);
        for (const QString &s : {QStringLiteral("Activo"), QStringLiteral("Comisión"), QStringLiteral("Reposo")}) {
            SIT.clear();
            SIT.SITUACION = s;
            ASSERT_TRUE(sit.add());
        }
    }

    // Opens the list, highlights `name` and presses `button`, running `form` on the form.
    void onSituation(const QString &name, const QString &button, std::function<void(Window &)> form = {})
    {
        TestSeam::onOpen(QStringLiteral("Situaciones_Brw"), [=, this](Window &w) {
            ui::Browse *b = listOf(w);
            if (!name.isEmpty()) {
                EXPECT_TRUE(selectRowWith(b, 0, name)) << qPrintable(name);
            }
            if (form)
                TestSeam::onOpen(QStringLiteral("UpdateQzNomSit"), form);
            w.press(button);
            shown = columnTexts(b, 0);
            w.press(QStringLiteral("&Cerrar"));
        });
        ASSERT_TRUE(ui::callProcedure(QStringLiteral("Situaciones_Brw")));
    }

    static std::function<void(Window &)> rename(const QString &to)
    {
        return [to](Window &f) {
            f.type(QStringLiteral("situacion"), to);
            f.press(QStringLiteral("Aceptar"));
            if (f.isVisible())
                f.press(QStringLiteral("Cancelar"));
        };
    }

    QStringList shown;
};

} // namespace

TEST_F(SituacionesTest, BuiltInNamesOpenNoForm)
{
    onSituation(QStringLiteral("Activo"), QStringLiteral("&Modificar"));
    onSituation(QStringLiteral("Activo"), QStringLiteral("&Borrar"));
    EXPECT_EQ(shownTexts(), QStringList({kRestringido, kRestringido}));
    EXPECT_FALSE(TestSeam::openedWindows().contains(QStringLiteral("UpdateQzNomSit")));
    EXPECT_TRUE(personnel_records::esSituacionDelSistema(QStringLiteral("Transferido   ")));
    EXPECT_FALSE(personnel_records::esSituacionDelSistema(QStringLiteral("activo")));
}

TEST_F(SituacionesTest, RenameMovesTheEmployeesOfTheActiveTypeOnly)
{
    for (const char *f : {"1", "2", "3"})
        addEmployee(QString::fromLatin1(f), QStringLiteral("X,Y"), QStringLiteral("Comisión"));
    addEmployee(QStringLiteral("4"), QStringLiteral("X,Y"), QStringLiteral("Activo"));
    addEmployee(QStringLiteral("9"), QStringLiteral("X,Y"), QStringLiteral("Comisión"), 2);

    onSituation(QStringLiteral("Comisión"), QStringLiteral("&Modificar"), rename(QStringLiteral("Comisión de servicio")));

    EXPECT_EQ(shown, QStringList({"Activo", "Comisión de servicio", "Reposo"}));
    for (const char *f : {"1", "2", "3"})
        EXPECT_EQ(estadoOf(QString::fromLatin1(f)), QStringLiteral("Comisión de servicio")) << f;
    EXPECT_EQ(estadoOf(QStringLiteral("4")), QStringLiteral("Activo"));
    EXPECT_EQ(estadoOf(QStringLiteral("9"), 2), QStringLiteral("Comisión"));
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(SituacionesTest, RefusedRenameChangesNothing)
{
    addEmployee(QStringLiteral("1"), QStringLiteral("X,Y"), QStringLiteral("Comisión"));
    // Empty, and the name of another situation, built-in or not (the row cannot take
    // it: the employees already rewritten go back with it).
    for (const QString &to : {QStringLiteral("   "), QStringLiteral("Activo"), QStringLiteral("Reposo")}) {
        TestSeam::clear();
        onSituation(QStringLiteral("Comisión"), QStringLiteral("&Modificar"), rename(to));
        EXPECT_EQ(shown, QStringList({"Activo", "Comisión", "Reposo"})) << qPrintable(to);
        EXPECT_EQ(estadoOf(QStringLiteral("1")), QStringLiteral("Comisión")) << qPrintable(to);
        EXPECT_EQ(shownTexts().size(), 1) << qPrintable(to);
    }
    // A built-in name no situation has yet is a name like any other.
    TestSeam::clear();
    onSituation(QStringLiteral("Comisión"), QStringLiteral("&Modificar"), rename(QStringLiteral("Vacaciones")));
    EXPECT_EQ(shown, QStringList({"Activo", "Reposo", "Vacaciones"}));
    EXPECT_EQ(estadoOf(QStringLiteral("1")), QStringLiteral("Vacaciones"));
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(SituacionesTest, SituationInUseIsNotDeleted)
{
    addEmployee(QStringLiteral("20"), QStringLiteral("RUIZ,EVA"), QStringLiteral("Reposo"));
    addEmployee(QStringLiteral("10"), QStringLiteral("PAZ,LUIS"), QStringLiteral("Reposo"));
    addEmployee(QStringLiteral("5"), QStringLiteral("SOL,ANA"), QStringLiteral("Comisión"), 2); // another type

    const auto confirm = [](Window &f) { f.press(QStringLiteral("Aceptar")); };
    onSituation(QStringLiteral("Reposo"), QStringLiteral("&Borrar"), confirm);
    EXPECT_EQ(shown, QStringList({"Activo", "Comisión", "Reposo"}));
    ASSERT_EQ(TestSeam::messages().size(), 1);
    EXPECT_EQ(TestSeam::messages().front().text,
              QStringLiteral("Existe al menos un integrante bajo esta situación.|Ficha=10 PAZ,LUIS|Antes de borrarla, "
                             "debe cambiar el estado de los integrantes que están bajo esta condición."));
    EXPECT_EQ(TestSeam::messages().front().caption, QStringLiteral("Mensaje al usuario"));

    // Used only by employees of another payroll type: deleted.
    onSituation(QStringLiteral("Comisión"), QStringLiteral("&Borrar"), confirm);
    EXPECT_EQ(shown, QStringList({"Activo", "Reposo"}));
}

TEST_F(SituacionesTest, AddedSituationNeedsAName)
{
    onSituation(QString(), QStringLiteral("&Agregar"), rename(QStringLiteral(" ")));
    onSituation(QString(), QStringLiteral("&Agregar"), rename(QStringLiteral("Licencia")));
    EXPECT_EQ(shown, QStringList({"Activo", "Comisión", "Licencia", "Reposo"}));
    EXPECT_EQ(shownTexts(), QStringList({QStringLiteral("Debe indicar el nombre de la situación.")}));
}
