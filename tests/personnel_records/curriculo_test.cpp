// A person's curriculum: the lists by identity number, the forms' vocabulary checks in
// window order, the studies' control number, and the employee form's unsaved values
// kept across a curriculum form.
#include "personnel_records/Curriculo.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "personnel/EmployeesFixture.h"
#include "personnel/Register.h"
#include "personnel_records/Register.h"
#include "platform/Fecha.h"
#include "platform/PrintQString.h"
#include "support/Rows.h"
#include "support/Seam.h"
#include "ui/Browse.h"
#include "ui/Form.h"
#include "ui/Procedures.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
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

class CurriculoTest : public test::EmployeesTest {
protected:
    void fillFixture() override
    {
        personnel_records::registerPersonnelRecordsProcedures();
        ui::Form::clearHistory();
        test::addRow(KXPA, [] { KXPA.PAIS = QStringLiteral("Perú"); });
        test::addRow(KXCA, [] { KXCA.CARRERA = QStringLiteral(" SELECCIONAR"); });
        test::addRow(KXCA, [] { KXCA.CARRERA = QStringLiteral("Ingeniería"); });
        test::addRow(KXCA, [] { KXCA.CARRERA = QStringLiteral("Derecho"); });
        test::addRow(KXUNI, [] { KXUNI.INSTIUNI = QStringLiteral("UCV"); });
        test::addRow(KXLE, [] { KXLE.LENGUA = QStringLiteral("Español"); });
        addEmployee(QStringLiteral("10"), QStringLiteral("Alba, Ana"), QStringLiteral("Activo"), 1, QStringLiteral("V-10"));
        PER.clear();
        PER.FICHA = QStringLiteral("10");
        ASSERT_TRUE(data::Table(PER).fetch(QZNOMPER::KEYPER03));
    }

    // Opens a list with `request`, runs `script` on it and closes it; its response.
    static int list(const QString &name, std::function<void(Window &, Browse *)> script, int request = NoRequest)
    {
        TestSeam::onOpen(name, [script](Window &w) {
            script(w, listOf(w));
            if (w.isVisible())
                w.press(QStringLiteral("&Cerrar"));
        });
        GlobalRequest = request;
        EXPECT_TRUE(ui::callProcedure(name));
        GlobalRequest = NoRequest;
        return GlobalResponse;
    }

    static QStringList studies()
    {
        QStringList out;
        data::Table t(KXES);
        t.setStart(KXELEGIBLESEST::KEYKXES01);
        while (t.next())
            out << QStringLiteral("%1|%2|%3|%4").arg(KXES.CEDULA, KXES.PAIS, KXES.CARRERA, KXES.INSTIUNI);
        return out;
    }
};

} // namespace

TEST_F(CurriculoTest, VocabularyChecksInWindowOrder)
{
    struct Case {
        const char *pais, *carrera, *instituto;
        QStringList lookups;   // lists opened, in order
        const char *choice;    // chosen in each list opened (nullptr: the list is closed)
        const char *stored;    // the row written, nullptr none
    } cases[] = {
        {"Perú", "Derecho", "UCV", {}, nullptr, "V-10|Perú|Derecho|UCV"},
        {"PERU", "derecho", "ucv", {}, nullptr, "V-10|Perú|Derecho|UCV"},       // other case
        {"", "Derecho", "UCV", {"KX_Paises_Brw"}, "Perú", "V-10|Perú|Derecho|UCV"}, // empty
        {"Perú", "Medicina", "UCV", {"KX_Carreras_Brw"}, "Ingeniería", "V-10|Perú|Ingeniería|UCV"},
        {"Chile", "Medicina", "UCV", {"KX_Paises_Brw"}, nullptr, nullptr}, // cancelled: the pass stops there
        // The vocabulary's placeholder is no career: typed, it opens the list; chosen
        // there, it counts as no choice.
        {"Perú", " SELECCIONAR", "UCV", {"KX_Carreras_Brw"}, "Derecho", "V-10|Perú|Derecho|UCV"},
        {"Perú", "Medicina", "UCV", {"KX_Carreras_Brw"}, "SELECCIONAR", nullptr},
    };
    for (const Case &c : cases) {
        data::Table t(KXES);
        t.setStart(KXELEGIBLESEST::KEYKXES01);
        while (t.next())
            t.remove();
        TestSeam::clear();
        list(QStringLiteral("BrowseKXElegiblesestudios_PER"), [&](Window &w, Browse *) {
            for (const QString &l : c.lookups)
                TestSeam::onOpen(l, [&c](Window &lw) {
                    Browse *b = listOf(lw);
                    if (c.choice && selectRowWith(b, 0, QString::fromUtf8(c.choice)))
                        lw.press(QStringLiteral("&Seleccionar"));
                    else
                        lw.press(QStringLiteral("&Cerrar"));
                });
            TestSeam::onOpen(QStringLiteral("UpdateKXElegiblesest_PER"), [&c](Window &f) {
                ui::Window::setControlText(f.control(QStringLiteral("pais")), QString::fromUtf8(c.pais));
                ui::Window::setControlText(f.control(QStringLiteral("carrera")), QString::fromUtf8(c.carrera));
                ui::Window::setControlText(f.control(QStringLiteral("instituto")), QString::fromUtf8(c.instituto));
                f.press(QStringLiteral("&Aceptar"));
                if (f.isVisible()) {
                    EXPECT_EQ(f.text(QStringLiteral("pais")), QString::fromUtf8(c.pais)) << "the typed value stays";
                    f.press(QStringLiteral("&Cancelar"));
                }
            });
            w.press(QStringLiteral("&Agregar"));
        });
        QStringList opened;
        for (const QString &n : TestSeam::openedWindows())
            if (n.startsWith(QLatin1String("KX_")))
                opened << n;
        EXPECT_EQ(opened, c.lookups) << c.pais << " " << c.carrera;
        EXPECT_EQ(studies(), c.stored ? QStringList({QString::fromUtf8(c.stored)}) : QStringList()) << c.pais;
    }
}

TEST_F(CurriculoTest, ListsFollowTheIdentityNumber)
{
    test::addRow(KXELE, [] { KXELE.CEDULA = QStringLiteral("V-10"); KXELE.LENGUA = QStringLiteral("Español"); });
    test::addRow(KXELE, [] { KXELE.CEDULA = QStringLiteral("V-10"); KXELE.LENGUA = QStringLiteral("Alemán"); });
    test::addRow(KXELE, [] { KXELE.CEDULA = QStringLiteral("V-99"); KXELE.LENGUA = QStringLiteral("Inglés"); });
    test::addRow(KXELE, [] { KXELE.CEDULA = QString(); KXELE.LENGUA = QStringLiteral("Latín"); });
    test::addRow(KXEXP, [] {
        KXEXP.CEDULA = QStringLiteral("V-10");
        KXEXP.NOM_EMP = QStringLiteral("Acme");
        KXEXP.ULTIMOCARGO = QStringLiteral("Jefe");
        KXEXP.FECHAINGRESO = dayOf(2019, 5, 2);
    });
    list(QStringLiteral("BrowseKXElegibleslenguages_PER"), [](Window &w, Browse *b) {
        EXPECT_EQ(columnTexts(b, 0), QStringList({"Alemán", "Español"}));
        EXPECT_EQ(w.text(QStringLiteral("CEDULA")), QStringLiteral("V-10"));
        // A character typed in the list steps on the language; no locator entry.
        EXPECT_EQ(test::typeInList(b, QStringLiteral("e"), 0), QStringLiteral("Español"));
        EXPECT_FALSE(w.findChild<QLineEdit *>(QStringLiteral("locator"))->isVisibleTo(&w));
    });
    list(QStringLiteral("BrowseKXElegiblesexperiencia_PER"), [](Window &w, Browse *) {
        EXPECT_EQ(w.text(QStringLiteral("ULTIMOCARGO")), QStringLiteral("Jefe"));
        EXPECT_EQ(w.text(QStringLiteral("FECHAINGRESO")), QStringLiteral("02/05/2019"));
        EXPECT_EQ(w.text(QStringLiteral("FECHAEGRESO")), QString());
    });
    // Opened to select, "&Cerrar" answers cancelled; to view, the buttons open nothing.
    EXPECT_EQ(list(QStringLiteral("BrowseKXElegiblesotros_PER"), [](Window &, Browse *) {}, SelectRecord), RequestCancelled);
    list(QStringLiteral("BrowseKXElegibleslenguages_PER"), [](Window &w, Browse *) {
        w.press(QStringLiteral("&Agregar"));
        w.press(QStringLiteral("&Borrar"));
    }, ViewRecord);
    EXPECT_FALSE(TestSeam::openedWindows().contains(QStringLiteral("UpdateKXElegibleslen_PER")));

    // No identity number: no curriculum, and none can be added.
    PER.CEDULA.clear();
    list(QStringLiteral("BrowseKXElegibleslenguages_PER"), [](Window &w, Browse *b) {
        EXPECT_TRUE(columnTexts(b, 0).isEmpty());
        w.press(QStringLiteral("&Agregar"));
        w.press(QStringLiteral("&Modificar"));
    });
    EXPECT_EQ(shownTexts(), QStringList({"No ha indicado el documento de identidad."}));
    EXPECT_FALSE(TestSeam::openedWindows().contains(QStringLiteral("UpdateKXElegibleslen_PER")));
}

TEST_F(CurriculoTest, StudiesControlNumberAndDelete)
{
    QString control;
    list(QStringLiteral("BrowseKXElegiblesestudios_PER"), [&](Window &w, Browse *b) {
        TestSeam::onOpen(QStringLiteral("UpdateKXElegiblesest_PER"), [&](Window &f) {
            control = KXES.CONTROL; // given when the form opens
            f.press(QStringLiteral("&Cancelar"));
        });
        w.press(QStringLiteral("&Agregar"));
        EXPECT_TRUE(columnTexts(b, 0).isEmpty()) << "a cancelled insert stores nothing";
    });
    EXPECT_FALSE(control.trimmed().isEmpty());

    test::addRow(KXES, [] {
        KXES.CEDULA = QStringLiteral("V-10");
        KXES.CONTROL = QStringLiteral("1");
        KXES.PAIS = QStringLiteral("Perú");
    });
    list(QStringLiteral("BrowseKXElegiblesestudios_PER"), [](Window &w, Browse *b) {
        TestSeam::answer(ui::BtnYes);
        w.press(QStringLiteral("&Borrar"));
        EXPECT_TRUE(columnTexts(b, 3).isEmpty());
    });
    EXPECT_TRUE(studies().isEmpty());

    // Without control numbers the form stays closed, with the driver's text.
    ASSERT_TRUE(data::Database::exec(QStringLiteral("DROP TABLE ") + data::Database::sqlName(QZNOMNUMCTL::def())));
    TestSeam::clear();
    list(QStringLiteral("BrowseKXElegiblesestudios_PER"), [](Window &w, Browse *) { w.press(QStringLiteral("&Agregar")); });
    EXPECT_FALSE(TestSeam::openedWindows().contains(QStringLiteral("UpdateKXElegiblesest_PER")));
    ASSERT_EQ(TestSeam::messages().size(), 1);
    EXPECT_TRUE(TestSeam::messages()[0].text.startsWith(QStringLiteral("Error obteniendo el número de control| Error: ")))
        << qPrintable(TestSeam::messages()[0].text);
    EXPECT_EQ(TestSeam::messages()[0].caption, QStringLiteral("Mensaje de Error"));
    EXPECT_TRUE(studies().isEmpty());
}

TEST_F(CurriculoTest, EmployeeFormKeepsItsUnsavedValues)
{
    personnel::registerPersonnelProcedures();
    QString apellidos, bufferApellidos;
    TestSeam::onOpen(QStringLiteral("UpdateQzNomPer"), [&](Window &f) {
        ui::Window::setControlText(f.control(QStringLiteral("apellidos")), QStringLiteral("CAMBIADO"));
        TestSeam::onOpen(QStringLiteral("BrowseKXElegibleslenguages_PER"), [](Window &w) {
            TestSeam::onOpen(QStringLiteral("UpdateKXElegibleslen_PER"), [](Window &lf) {
                EXPECT_EQ(lf.text(QStringLiteral("APELLIDOS")), QStringLiteral("Alba")) << "the saved person";
                ui::Window::setControlText(lf.control(QStringLiteral("lengua")), QStringLiteral("español"));
                lf.press(QStringLiteral("&Aceptar"));
            });
            w.press(QStringLiteral("&Agregar"));
            EXPECT_EQ(columnTexts(listOf(w), 0), QStringList({"Español"}));
            w.press(QStringLiteral("&Cerrar"));
        });
        f.button(QStringLiteral("Lenguaje"))->click();
        apellidos = f.text(QStringLiteral("apellidos"));
        bufferApellidos = PER.APELLIDOS;
        f.press(QStringLiteral("&Cancelar"));
    });
    GlobalRequest = ChangeRecord;
    ui::callProcedure(QStringLiteral("UpdateQzNomPer"));
    EXPECT_EQ(apellidos, QStringLiteral("CAMBIADO"));
    EXPECT_EQ(bufferApellidos, QStringLiteral("CAMBIADO"));
}

TEST_F(CurriculoTest, TheExperienceStopsAtItsWidthAndAnUnreadableDateKeepsTheFormOpen)
{
    KXEXP.clear();
    KXEXP.CEDULA = QStringLiteral("V-10");
    QString resumen;
    bool focusStayed = false;
    TestSeam::onOpen(QStringLiteral("UpdateKXElegiblesexp_PER"), [&](Window &f) {
        f.type(QStringLiteral("resumen"), QString(300, u'r'));
        resumen = f.text(QStringLiteral("resumen"));
        f.type(QStringLiteral("fechaIngreso"), QStringLiteral("31/02/2024"));
        focusStayed = QApplication::focusWidget() == f.control(QStringLiteral("fechaIngreso"));
        f.press(QStringLiteral("&Aceptar"));
        focusStayed = focusStayed && QApplication::focusWidget() == f.control(QStringLiteral("fechaIngreso"));
        f.press(QStringLiteral("&Cancelar"));
    });
    GlobalRequest = InsertRecord;
    ASSERT_TRUE(ui::callProcedure(QStringLiteral("UpdateKXElegiblesexp_PER")));
    EXPECT_EQ(GlobalResponse, int(RequestCancelled));
    EXPECT_EQ(resumen, QString(255, u'r'));
    EXPECT_TRUE(focusStayed);
    const QStringList shown = shownTexts();
    ASSERT_GE(shown.size(), 2);
    for (const QString &m : shown)
        EXPECT_EQ(m, QStringLiteral("La fecha indicada no es válida."));
    EXPECT_EQ(test::countRows(KXELEGIBLESEXP::def()), 0);
}

// The levels are option groups: a radio button chosen stores its text, a row opened
// again shows it chosen, and Ctrl+H in the group brings back the last saved one.
TEST_F(CurriculoTest, LanguageLevelsAreOptionGroups)
{
    const auto choose = [](Window &f, const char *group, const char *level) {
        for (QRadioButton *r : f.findChild<QGroupBox *>(QLatin1String(group))->findChildren<QRadioButton *>())
            if (r->text() == QLatin1String(level))
                r->click();
    };
    const auto chosen = [](Window &f, const char *group) {
        return ui::Form::valueOf(f.findChild<QGroupBox *>(QLatin1String(group))).toString();
    };
    QStringList shown, repeated;
    list(QStringLiteral("BrowseKXElegibleslenguages_PER"), [&](Window &w, Browse *b) {
        TestSeam::onOpen(QStringLiteral("UpdateKXElegibleslen_PER"), [&](Window &f) {
            EXPECT_EQ(f.findChild<QGroupBox *>(QStringLiteral("lectura"))->findChildren<QRadioButton *>().size(), 4);
            EXPECT_EQ(chosen(f, "lectura"), QString()) << "none chosen on a new row";
            ui::Window::setControlText(f.control(QStringLiteral("lengua")), QStringLiteral("Español"));
            choose(f, "lectura", "Domina bien");
            choose(f, "oral", "Domina totalmente");
            f.press(QStringLiteral("&Aceptar"));
        });
        w.press(QStringLiteral("&Agregar"));
        EXPECT_EQ(columnTexts(b, 1), QStringList({"Domina bien"}));
        EXPECT_EQ(columnTexts(b, 3), QStringList({"Domina totalmente"}));
        TestSeam::onOpen(QStringLiteral("UpdateKXElegibleslen_PER"), [&](Window &f) {
            shown << chosen(f, "lectura") << chosen(f, "escritura") << chosen(f, "oral");
            f.press(QStringLiteral("&Cancelar"));
        });
        w.press(QStringLiteral("&Modificar"));
        TestSeam::onOpen(QStringLiteral("UpdateKXElegibleslen_PER"), [&](Window &f) {
            QRadioButton *first = f.findChild<QGroupBox *>(QStringLiteral("lectura"))->findChildren<QRadioButton *>().front();
            ASSERT_TRUE(f.focusControl(first));
            test::pressCtrlH(first);
            repeated << chosen(f, "lectura") << chosen(f, "escritura");
            f.press(QStringLiteral("&Cancelar"));
        });
        w.press(QStringLiteral("&Agregar"));
    });
    EXPECT_EQ(shown, QStringList({"Domina bien", "", "Domina totalmente"}));
    EXPECT_EQ(repeated, QStringList({"Domina bien", ""}));
}
