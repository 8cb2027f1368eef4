// Curriculum vocabularies: a key that ignores case and accents (one value however it is
// written, in that order), the entry rules, and the one browse and form of the seven.
#include "personnel_records/Vocabularios.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "personnel/EmployeesFixture.h"
#include "personnel_records/Register.h"
#include "platform/PrintQString.h"
#include "support/Seam.h"
#include "ui/Browse.h"
#include "ui/Form.h"
#include "ui/Message.h"
#include "ui/Procedures.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace qz;
using qz::test::columnTexts;
using qz::test::listOf;
using qz::test::selectRowWith;
using qz::test::shownTexts;
using qz::ui::TestSeam;
using qz::ui::Window;

namespace {

const personnel_records::Vocabulario &paises() { return *personnel_records::vocabularioNamed(QStringLiteral("KX_Paises_Brw")); }

class VocabulariosTest : public test::EmployeesTest {
protected:
    void fillFixture() override
    {
        personnel_records::registerPersonnelRecordsProcedures();
        for (const char *p : {"Perú", "alemania", "CHILE", "Bélgica"})
            addPais(QString::fromUtf8(p));
    }

    static bool addPais(const QString &p)
    {
        data::Table t(KXPA);
        KXPA.clear();
        KXPA.PAIS = p;
        return t.add();
    }

    static QStringList paisesEnOrden()
    {
        QStringList out;
        data::Table t(KXPA);
        t.setStart(KXPAISES::KEYKXPA01);
        while (t.next())
            out << KXPA.PAIS;
        return out;
    }

    // Opens the countries browse with `request`, runs `script` on it and closes it.
    int browse(int request, std::function<void(Window &, ui::Browse *)> script)
    {
        TestSeam::onOpen(QStringLiteral("KX_Paises_Brw"), [script](Window &w) {
            ui::Browse *b = listOf(w);
            script(w, b);
            if (w.isVisible())
                w.press(QStringLiteral("&Cerrar"));
        });
        GlobalRequest = request;
        EXPECT_TRUE(ui::callProcedure(QStringLiteral("KX_Paises_Brw")));
        GlobalRequest = NoRequest;
        return GlobalResponse;
    }

    // The form opened from the browse: types `value`, presses "&Aceptar"; when the form
    // stays open it is cancelled (and `stayedOpen` says so).
    std::function<void(Window &)> typeAndAccept(const QString &value)
    {
        return [this, value](Window &f) {
            f.type(QStringLiteral("valor"), value);
            f.press(QStringLiteral("&Aceptar"));
            stayedOpen = f.isVisible();
            if (stayedOpen)
                f.press(QStringLiteral("&Cancelar"));
        };
    }

    bool stayedOpen = false;
};

} // namespace

TEST_F(VocabulariosTest, KeyIgnoresCaseAndAccentsOnBothEngines)
{
    EXPECT_EQ(paisesEnOrden(), QStringList({"alemania", "Bélgica", "CHILE", "Perú"}));
    for (const char *typed : {"Perú", "PERU", "peru", "PERÚ", "perü"}) {
        EXPECT_TRUE(personnel_records::buscarVocablo(paises(), QString::fromUtf8(typed)).yes()) << typed;
        EXPECT_EQ(KXPA.PAIS, QStringLiteral("Perú")) << typed;
    }
    EXPECT_TRUE(personnel_records::buscarVocablo(paises(), QStringLiteral("Per")).no());
    // The key refuses a second spelling of one value.
    data::Table t(KXPA);
    KXPA.clear();
    KXPA.PAIS = QStringLiteral("BELGICA");
    EXPECT_FALSE(t.add());
    EXPECT_EQ(t.errorCode(), 40);
    // A change rewrites the key form with the value.
    KXPA.PAIS = QStringLiteral("chile");
    ASSERT_TRUE(t.fetch(KXPAISES::KEYKXPA01));
    KXPA.PAIS = QStringLiteral("Ñandulandia");
    ASSERT_TRUE(t.put());
    EXPECT_TRUE(personnel_records::buscarVocablo(paises(), QStringLiteral("NANDULANDIA")).yes());
    EXPECT_EQ(paisesEnOrden(), QStringList({"alemania", "Bélgica", "Ñandulandia", "Perú"}));
}

TEST_F(VocabulariosTest, EntryRules)
{
    const qint64 peru = [] {
        data::Table t(KXPA);
        KXPA.PAIS = QStringLiteral("Perú");
        return t.fetch(KXPAISES::KEYKXPA01) ? t.currentId() : 0;
    }();
    struct Case {
        const char *typed;
        qint64 own;
        bool refused;
    } cases[] = {
        {"", 0, true},          {"   ", 0, true},       {"PERÚ", 0, true},    {"peru", 0, true},
        {"Perú", peru, false},  {"PERU", peru, false},   {"Chile ", peru, true}, {"Colombia", 0, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(!personnel_records::objecionVocablo(paises(), QString::fromUtf8(c.typed), c.own).isEmpty(), c.refused)
            << c.typed;
    EXPECT_EQ(personnel_records::objecionVocablo(paises(), QString(), 0), QStringLiteral("Debe indicar el país."));
    // Cut by characters, never bytes.
    EXPECT_EQ(personnel_records::vocabloNormalizado(paises(), QString(25, QChar(u'ñ'))), QString(20, QChar(u'ñ')));
}

TEST_F(VocabulariosTest, FormAddsChangesAndRefusesDuplicatesByCase)
{
    browse(NoRequest, [this](Window &w, ui::Browse *b) {
        TestSeam::onOpen(QStringLiteral("KX_Paises_Upd"), typeAndAccept(QStringLiteral("Ñandú")));
        w.press(QStringLiteral("&Agregar"));
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(columnTexts(b, 0), QStringList({"alemania", "Bélgica", "CHILE", "Ñandú", "Perú"}));

        // Empty, and a value already there in other capitals and accents: refused, form open.
        for (const char *v : {"", "  ", "belgica", "NANDU"}) {
            TestSeam::onOpen(QStringLiteral("KX_Paises_Upd"), typeAndAccept(QString::fromUtf8(v)));
            w.press(QStringLiteral("&Agregar"));
            EXPECT_TRUE(stayedOpen) << v;
        }
        EXPECT_EQ(columnTexts(b, 0).size(), 5);

        // A change may keep its own value in other capitals.
        ASSERT_TRUE(selectRowWith(b, 0, QStringLiteral("CHILE")));
        TestSeam::onOpen(QStringLiteral("KX_Paises_Upd"), typeAndAccept(QStringLiteral("Chile")));
        w.press(QStringLiteral("&Modificar"));
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(columnTexts(b, 0), QStringList({"alemania", "Bélgica", "Chile", "Ñandú", "Perú"}));
    });
    const QStringList texts = shownTexts();
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[0], QStringLiteral("Debe indicar el país."));
    EXPECT_EQ(texts[2], QStringLiteral("Ya existe el país \"Bélgica\" en la lista.|No se puede repetir, tampoco con otras mayúsculas o acentos."));
    EXPECT_EQ(paisesEnOrden().size(), 5);
}

// Ctrl+H in the entry puts back the value of the last row this form saved.
TEST_F(VocabulariosTest, CtrlHPutsBackTheLastValueSaved)
{
    ui::Form::clearHistory();
    QString recalled;
    browse(NoRequest, [&](Window &w, ui::Browse *) {
        TestSeam::onOpen(QStringLiteral("KX_Paises_Upd"), typeAndAccept(QStringLiteral("Ñandú")));
        w.press(QStringLiteral("&Agregar"));
        TestSeam::onOpen(QStringLiteral("KX_Paises_Upd"), [&](Window &f) {
            QWidget *entry = f.control(QStringLiteral("valor"));
            EXPECT_TRUE(entry && f.focusControl(entry));
            test::pressCtrlH(QApplication::focusWidget());
            recalled = f.text(QStringLiteral("valor"));
            f.press(QStringLiteral("&Cancelar"));
        });
        w.press(QStringLiteral("&Agregar"));
    });
    EXPECT_EQ(recalled, QStringLiteral("Ñandú"));
}

TEST_F(VocabulariosTest, DeleteAsksWithNoAsDefault)
{
    browse(NoRequest, [](Window &w, ui::Browse *b) {
        ASSERT_TRUE(selectRowWith(b, 0, QStringLiteral("CHILE")));
        TestSeam::answer(ui::BtnNo);
        w.press(QStringLiteral("&Borrar"));
        EXPECT_TRUE(columnTexts(b, 0).contains(QStringLiteral("CHILE")));
        ASSERT_TRUE(selectRowWith(b, 0, QStringLiteral("CHILE")));
        TestSeam::answer(ui::BtnYes);
        w.press(QStringLiteral("&Borrar"));
        EXPECT_FALSE(columnTexts(b, 0).contains(QStringLiteral("CHILE")));
    });
    ASSERT_EQ(TestSeam::messages().size(), 2);
    EXPECT_EQ(TestSeam::messages()[0].defaultButton, ui::BtnNo);
}

TEST_F(VocabulariosTest, LookupSelectsLocatesAndCancels)
{
    // A value added inside the lookup can be chosen at once; the locator ignores accents.
    const int chosen = browse(SelectRecord, [this](Window &w, ui::Browse *b) {
        TestSeam::onOpen(QStringLiteral("KX_Paises_Upd"), typeAndAccept(QStringLiteral("Ecuador")));
        w.press(QStringLiteral("&Agregar"));
        b->locate(QStringLiteral("bel"));
        w.press(QStringLiteral("&Seleccionar"));
    });
    EXPECT_EQ(chosen, RequestCompleted);
    EXPECT_EQ(KXPA.PAIS, QStringLiteral("Bélgica"));
    EXPECT_EQ(browse(SelectRecord, [](Window &, ui::Browse *) {}), RequestCancelled);
    EXPECT_EQ(browse(NoRequest, [](Window &w, ui::Browse *) {
                  EXPECT_FALSE(w.button(QStringLiteral("&Seleccionar"))->isVisible());
              }),
              RequestCompleted);
}

TEST_F(VocabulariosTest, ViewAndEmptyListOpenNoForm)
{
    browse(ViewRecord, [](Window &w, ui::Browse *) {
        w.press(QStringLiteral("&Agregar"));
        w.press(QStringLiteral("&Modificar"));
    });
    data::Table t(KXPA);
    KXPA.clear();
    t.setStart(KXPAISES::KEYKXPA01);
    while (t.next())
        ASSERT_TRUE(t.remove());
    browse(NoRequest, [](Window &w, ui::Browse *) {
        w.press(QStringLiteral("&Modificar"));
        w.press(QStringLiteral("&Borrar"));
    });
    EXPECT_FALSE(TestSeam::openedWindows().contains(QStringLiteral("KX_Paises_Upd")));
    EXPECT_TRUE(TestSeam::messages().isEmpty());
}
