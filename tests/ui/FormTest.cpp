// Form support: accepting fields on leaving them, the accept-all pass, lookup
// entries with F2, the action line and field history.
#include "UiTest.h"

#include "support/Seam.h"

#include "data/Globals.h"
#include "platform/Fecha.h"
#include "ui/Entries.h"
#include "ui/Form.h"
#include "ui/Message.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest/QTest>

using namespace qz::ui;
using qz::test::key;

namespace {

// A position form in miniature: a code with a lookup into a small vocabulary, a name
// that must not be blank, a salary on a second tab page.
class TinyForm : public Form {
public:
    QStringList vocabulary{QStringLiteral("ANALIST"), QStringLiteral("CHOFER")};
    bool unreadable = false; // the vocabulary cannot be read (a colleague's lock, the server gone)
    QStringList listChoices; // what the lookup list "chooses", in order; "" = closed without choosing
    QStringList log;
    int saves = 0;

    TinyForm() : Form(QStringLiteral("UpdateTiny"))
    {
        auto *l = new QVBoxLayout(this);
        l->addWidget(actionLine());
        cargo = new QLineEdit(this);
        cargo->setObjectName(QStringLiteral("cargo"));
        lookupButton = new QToolButton(this);
        lookupButton->setObjectName(QStringLiteral("cargoLookup"));
        lookupButton->setText(QStringLiteral("..."));
        nombre = new QLineEdit(this);
        nombre->setObjectName(QStringLiteral("nombre"));
        tabs = new QTabWidget(this);
        auto *page1 = new QLabel(QStringLiteral("general"));
        auto *page2 = new QWidget;
        sueldo = new QSpinBox(page2);
        sueldo->setObjectName(QStringLiteral("sueldo"));
        sueldo->setRange(0, 100000);
        (new QVBoxLayout(page2))->addWidget(sueldo);
        tabs->addTab(page1, QStringLiteral("&1) General"));
        tabs->addTab(page2, QStringLiteral("&2) Sueldo"));
        ok = new QPushButton(QStringLiteral("&Aceptar"), this);
        cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
        for (QWidget *w : std::initializer_list<QWidget *>{cargo, lookupButton, nombre, tabs, ok, cancel})
            l->addWidget(w);
        setOkButton(ok);
        setCancelButton(cancel);

        Lookup lk;
        lk.button = lookupButton;
        lk.find = [this](const QString &v) {
            log << QStringLiteral("find ") + v;
            if (unreadable) {
                qz::data::Found f(qz::data::Found::Unreadable);
                f.table = QStringLiteral("QZNOMCAR");
                f.error = QStringLiteral("Se perdió la conexión con el servidor de base de datos.");
                return f;
            }
            return qz::data::Found(vocabulary.contains(v) ? qz::data::Found::Yes : qz::data::Found::No);
        };
        lk.choose = [this] {
            log << QStringLiteral("list");
            const QString chosen = listChoices.isEmpty() ? QString() : listChoices.takeFirst();
            if (chosen.isEmpty())
                return false;
            cargo->setText(chosen);
            return true;
        };
        addLookup(cargo, lk, [this](bool all) {
            log << QStringLiteral("cargo rule%1").arg(all ? " (all)" : "");
            return true;
        });
        addField(nombre, [this](bool all) {
            log << QStringLiteral("nombre rule%1").arg(all ? " (all)" : "");
            if (nombre->text().trimmed().isEmpty()) {
                warningMessage(QStringLiteral("Debe indicar el nombre"));
                return false;
            }
            return true;
        });
        addField(sueldo, [this](bool) { return sueldo->value() > 0; });
    }

    QLineEdit *cargo, *nombre;
    QToolButton *lookupButton;
    QTabWidget *tabs;
    QSpinBox *sueldo;
    QPushButton *ok, *cancel;

protected:
    bool completed() override
    {
        ++saves;
        saveHistory();
        return true;
    }
};

class FormTest : public qz::test::SeamTest {
protected:
    void SetUp() override
    {
        SeamTest::SetUp();
        Form::clearHistory();
    }
};

TEST_F(FormTest, LeavingAChangedLookupEntryLooksItUpAndACancelledListKeepsTheFocus)
{
    TinyForm f;
    f.listChoices = {QString(), QStringLiteral("CHOFER")};
    TestSeam::onOpen(QStringLiteral("UpdateTiny"), [&](Window &w) {
        w.type(QStringLiteral("cargo"), QStringLiteral("ANALIST")); // found: no list
        EXPECT_EQ(f.log, (QStringList{"find ANALIST", "cargo rule"}));
        f.log.clear();

        w.focusControl(f.cargo);
        w.focusControl(f.nombre); // left without a change: nothing runs
        EXPECT_TRUE(f.log.isEmpty());

        w.type(QStringLiteral("cargo"), QStringLiteral("XX")); // unknown, list closed without a choice
        EXPECT_EQ(f.log, (QStringList{"find XX", "list"}));
        EXPECT_EQ(QApplication::focusWidget(), f.cargo);
        EXPECT_EQ(f.cargo->text(), QStringLiteral("XX"));
        f.log.clear();

        w.focusControl(f.nombre); // still unaccepted: the list opens again; a choice is taken
        EXPECT_EQ(f.log, (QStringList{"find XX", "list", "cargo rule"}));
        EXPECT_EQ(f.cargo->text(), QStringLiteral("CHOFER"));
        EXPECT_EQ(QApplication::focusWidget(), f.nombre);
        w.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_EQ(f.run(), int(QDialog::Rejected));
}

// A look-up that could not read is no unknown code, on leaving the entry or in the pass
// of "&Aceptar": the clerk reads why, no list opens, the entry keeps its text and the
// focus, nothing is saved.
TEST_F(FormTest, ALookupThatCannotReadSaysWhyAndOpensNoList)
{
    TinyForm f;
    f.unreadable = true;
    f.listChoices = {QStringLiteral("CHOFER")};
    const QString why =
        QStringLiteral("Error leyendo QZNOMCAR| Error: Se perdió la conexión con el servidor de base de datos.");
    TestSeam::onOpen(QStringLiteral("UpdateTiny"), [&](Window &w) {
        w.type(QStringLiteral("cargo"), QStringLiteral("ANALIST"));
        f.nombre->setText(QStringLiteral("ANA"));
        f.sueldo->setValue(10);
        w.press(QStringLiteral("&Aceptar"));
        EXPECT_EQ(f.log, (QStringList{"find ANALIST", "find ANALIST"}));
        EXPECT_EQ(qz::test::shownTexts(), (QStringList{why, why}));
        EXPECT_EQ(TestSeam::messages().first().caption, kCaptionError);
        EXPECT_EQ(f.cargo->text(), QStringLiteral("ANALIST"));
        EXPECT_EQ(QApplication::focusWidget(), f.cargo);
        EXPECT_EQ(f.saves, 0);
        // Read again once the server answers: found, no list either.
        f.unreadable = false;
        f.log.clear();
        w.press(QStringLiteral("&Aceptar"));
        EXPECT_EQ(f.log,
                  (QStringList{"find ANALIST", "cargo rule", "find ANALIST", "cargo rule (all)", "nombre rule (all)"}))
            << "the entry, still to be accepted, first";
        EXPECT_EQ(f.saves, 1);
    });
    EXPECT_EQ(f.run(), int(QDialog::Accepted));
    EXPECT_EQ(f.listChoices.size(), 1) << "no list opened";
}

TEST_F(FormTest, TheLookupButtonOpensTheListOnceAndACancelLeavesTheEntryUnaccepted)
{
    TinyForm f;
    f.listChoices = {QString(), QString()};
    TestSeam::onOpen(QStringLiteral("UpdateTiny"), [&](Window &w) {
        ASSERT_TRUE(w.focusControl(f.cargo));
        Window::setControlText(f.cargo, QStringLiteral("XX"));
        w.press(QStringLiteral("cargoLookup")); // its button takes no focus: no leaving
        EXPECT_EQ(f.log, QStringList{"list"});
        EXPECT_EQ(QApplication::focusWidget(), f.cargo);
        EXPECT_EQ(f.cargo->text(), QStringLiteral("XX"));
        f.log.clear();
        w.focusControl(f.nombre);
        EXPECT_EQ(f.log, (QStringList{"find XX", "list"})) << "still to be accepted";
        EXPECT_EQ(QApplication::focusWidget(), f.cargo);
        w.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_EQ(f.run(), int(QDialog::Rejected));
}

TEST_F(FormTest, EmptyOptionalLookupIsNotLookedUpAndF2PressesTheButton)
{
    TinyForm f;
    f.listChoices = {QStringLiteral("ANALIST")};
    TestSeam::onOpen(QStringLiteral("UpdateTiny"), [&](Window &w) {
        w.type(QStringLiteral("cargo"), QStringLiteral("ANALIST"));
        f.log.clear();
        w.type(QStringLiteral("cargo"), QString());
        EXPECT_EQ(f.log, QStringList{"cargo rule"}) << "blank and not required: no look-up";
        f.log.clear();

        ASSERT_TRUE(w.focusControl(f.cargo));
        key(Qt::Key_F2);
        EXPECT_EQ(f.log, (QStringList{"list", "cargo rule"}));
        EXPECT_EQ(f.cargo->text(), QStringLiteral("ANALIST"));
        EXPECT_EQ(QApplication::focusWidget(), f.cargo);
        f.log.clear();
        w.focusControl(f.nombre); // the chosen value counts as accepted
        EXPECT_TRUE(f.log.isEmpty());
        w.press(QStringLiteral("&Cancelar"));
    });
    f.run();
}

TEST_F(FormTest, AcceptAllRunsEveryRuleAndStopsAtTheFirstRefusal)
{
    TinyForm f;
    f.listChoices = {QString()};
    TestSeam::onOpen(QStringLiteral("UpdateTiny"), [&](Window &w) {
        f.cargo->setText(QStringLiteral("NADIE")); // set by code: only the pass checks it
        w.press(QStringLiteral("&Aceptar"));
        EXPECT_EQ(f.log, (QStringList{"find NADIE", "list"})) << "a cancelled list abandons the pass";
        EXPECT_EQ(QApplication::focusWidget(), f.cargo);
        EXPECT_EQ(f.saves, 0);

        f.cargo->setText(QStringLiteral("CHOFER"));
        f.log.clear();
        w.press(QStringLiteral("&Aceptar"));
        // Leaving the corrected entry accepts it; then the pass runs every rule again.
        EXPECT_EQ(f.log,
                  (QStringList{"find CHOFER", "cargo rule", "find CHOFER", "cargo rule (all)", "nombre rule (all)"}));
        EXPECT_EQ(QApplication::focusWidget(), f.nombre);
        ASSERT_EQ(TestSeam::messages().size(), 1);
        EXPECT_EQ(TestSeam::messages()[0].text, QStringLiteral("Debe indicar el nombre"));

        f.nombre->setText(QStringLiteral("Ana"));
        w.press(QStringLiteral("&Aceptar")); // the salary on the hidden page refuses
        EXPECT_EQ(f.tabs->currentIndex(), 1) << "its page is shown";
        EXPECT_EQ(QApplication::focusWidget(), f.sueldo);
        EXPECT_EQ(f.saves, 0);

        w.type(QStringLiteral("sueldo"), QStringLiteral("1500"));
        f.log.clear();
        w.press(QStringLiteral("&Aceptar"));
    });
    EXPECT_EQ(f.run(), int(QDialog::Accepted));
    EXPECT_EQ(f.saves, 1);
    EXPECT_TRUE(f.log.contains(QStringLiteral("cargo rule (all)")));
}

TEST_F(FormTest, LookupsMarkedSoAreSkippedByTheAcceptAllPass)
{
    TinyForm f;
    TestSeam::onOpen(QStringLiteral("UpdateTiny"), [&](Window &w) {
        auto *g = static_cast<TinyForm *>(&w);
        g->cargo->setText(QStringLiteral("NADIE"));
        g->nombre->setText(QStringLiteral("Ana"));
        g->sueldo->setValue(10);
        EXPECT_FALSE(g->acceptAll());
        EXPECT_EQ(QApplication::focusWidget(), g->cargo);
        w.press(QStringLiteral("&Cancelar")); // cancelling is never refused by a field
    });
    EXPECT_EQ(f.run(), int(QDialog::Rejected));
    EXPECT_TRUE(TestSeam::closedBySeam().isEmpty());

    // Same form, with the cargo look-up off during the pass.
    struct SkippingForm : TinyForm {
        SkippingForm()
        {
            Lookup lk;
            lk.inAcceptAll = false;
            lk.find = [](const QString &) { return qz::data::Found::No; };
            lk.choose = [] { return false; };
            auto *other = new QLineEdit(this);
            other->setObjectName(QStringLiteral("otro"));
            other->setText(QStringLiteral("NADIE"));
            addLookup(other, lk);
        }
    } s;
    TestSeam::onOpen(QStringLiteral("UpdateTiny"), [&](Window &w) {
        s.cargo->setText(QStringLiteral("CHOFER"));
        s.nombre->setText(QStringLiteral("Ana"));
        s.sueldo->setValue(10);
        w.press(QStringLiteral("&Aceptar"));
    });
    EXPECT_EQ(s.run(), int(QDialog::Accepted));
}

TEST_F(FormTest, ActionLineIsCutToFortyCharacters)
{
    TinyForm f;
    f.setActionLine(QStringLiteral("Modificando Datos del Integrante de la Nómina Semanal"));
    EXPECT_EQ(f.actionLine()->text().size(), 40);
    EXPECT_EQ(f.actionLine()->objectName(), QStringLiteral("actionLine"));
    f.setActionLineFor(qz::InsertRecord, QStringLiteral("Agregando Obra"), QStringLiteral("Modificando Obra"));
    EXPECT_EQ(f.actionLine()->text(), QStringLiteral("Agregando Obra"));
    f.setActionLineFor(qz::DeleteRecord, QStringLiteral("Agregando Obra"), QStringLiteral("Modificando Obra"));
    EXPECT_EQ(f.actionLine()->text(), QStringLiteral("Borrando registro"));
}

// Set for the delete request, a form shows its record and edits nothing, whatever its
// fields are: typing, the repeat key, F2, the calendar and the accept-all pass leave
// every value as read; "&Aceptar" confirms.
TEST_F(FormTest, TheDeleteRequestShowsTheRecordAndEditsNothing)
{
    {
        TinyForm saved; // a record saved before: the repeat key would have a value to put back
        TestSeam::onOpen(QStringLiteral("UpdateTiny"), [&](Window &w) {
            w.type(QStringLiteral("cargo"), QStringLiteral("CHOFER"));
            w.type(QStringLiteral("nombre"), QStringLiteral("Ana"));
            w.type(QStringLiteral("sueldo"), QStringLiteral("700"));
            w.press(QStringLiteral("&Aceptar"));
        });
        ASSERT_EQ(saved.run(), int(QDialog::Accepted));
    }
    TinyForm f;
    auto *fecha = new DateEntry(&f);
    fecha->setObjectName(QStringLiteral("fecha"));
    QToolButton *calendar = fecha->calendarButton();
    auto *activa = new QCheckBox(QStringLiteral("Activa"), &f);
    auto *grado = new QComboBox(&f);
    grado->addItems({QStringLiteral("Primero"), QStringLiteral("Segundo")});
    auto *nota = new TextBox(40, &f);
    for (QWidget *w : std::initializer_list<QWidget *>{fecha, calendar, activa, grado, nota})
        f.layout()->addWidget(w);
    f.addField(fecha);
    f.addField(activa);
    f.addField(grado);
    f.addField(nota);
    f.setActionLineFor(qz::DeleteRecord, QStringLiteral("Agregando"), QStringLiteral("Modificando"));
    f.cargo->setText(QStringLiteral("VIEJO")); // a code no longer in the vocabulary
    f.nombre->setText(QStringLiteral("Luis"));
    f.sueldo->setValue(500);
    fecha->setValue(qz::today());
    const QString shownDate = fecha->text();
    nota->setValue(QStringLiteral("nota"));
    TestSeam::onOpen(QStringLiteral("UpdateTiny"), [&](Window &w) {
        qz::test::expectEditsNothing(w);
        ASSERT_TRUE(w.focusControl(f.cargo));
        qz::test::pressRepeatKey(f.cargo);
        key(Qt::Key_F2);
        w.press(QStringLiteral("&Aceptar"));
    });
    EXPECT_EQ(f.run(), int(QDialog::Accepted));
    EXPECT_EQ(f.saves, 1);
    EXPECT_EQ(f.cargo->text(), QStringLiteral("VIEJO"));
    EXPECT_EQ(f.nombre->text(), QStringLiteral("Luis"));
    EXPECT_EQ(f.sueldo->value(), 500);
    EXPECT_EQ(fecha->text(), shownDate);
    EXPECT_EQ(nota->value(), QStringLiteral("nota"));
    EXPECT_FALSE(f.log.contains(QStringLiteral("list"))) << "no lookup list opened";
    EXPECT_TRUE(TestSeam::messages().isEmpty());
}

TEST_F(FormTest, RepeatKeyPutsBackTheValueOfTheLastRecordSaved)
{
    using qz::test::pressRepeatKey;
    {
        TinyForm f;
        TestSeam::onOpen(QStringLiteral("UpdateTiny"), [&](Window &w) {
            ASSERT_TRUE(w.focusControl(f.nombre));
            pressRepeatKey(f.nombre);
            EXPECT_TRUE(f.nombre->text().isEmpty()) << "nothing saved yet";
            w.type(QStringLiteral("cargo"), QStringLiteral("CHOFER"));
            w.type(QStringLiteral("nombre"), QStringLiteral("Ana"));
            w.type(QStringLiteral("sueldo"), QStringLiteral("700"));
            w.press(QStringLiteral("&Aceptar"));
        });
        ASSERT_EQ(f.run(), int(QDialog::Accepted));
    }
    TinyForm g; // the next record of the same form
    TestSeam::onOpen(QStringLiteral("UpdateTiny"), [&](Window &w) {
        ASSERT_TRUE(w.focusControl(g.cargo));
        pressRepeatKey(g.cargo);
        EXPECT_EQ(g.cargo->text(), QStringLiteral("CHOFER"));
        g.log.clear();
        w.focusControl(g.nombre); // a repeated value is accepted like a typed one
        EXPECT_EQ(g.log, (QStringList{"find CHOFER", "cargo rule"}));

        // Only Ctrl with that physical key repeats.
        const struct {
            const char *what;
            std::function<void()> send;
        } others[] = {
            {"the key alone", [&] { pressRepeatKey(g.nombre, Qt::NoModifier); }},
            {"with Ctrl and Shift", [&] { pressRepeatKey(g.nombre, Qt::ControlModifier | Qt::ShiftModifier); }},
            {"Ctrl+H", [&] { key(Qt::Key_H, Qt::ControlModifier); }},
            {"Ctrl with the accent of another key", [&] {
                 QKeyEvent e(QEvent::KeyPress, Qt::Key_Dead_Acute, Qt::ControlModifier, 34, 0xBA, 0);
                 QApplication::sendEvent(g.nombre, &e);
             }},
        };
        for (const auto &o : others) {
            SCOPED_TRACE(o.what);
            g.nombre->clear();
            o.send();
            EXPECT_TRUE(g.nombre->text().isEmpty());
        }
        pressRepeatKey(g.nombre);
        EXPECT_EQ(g.nombre->text(), QStringLiteral("Ana"));
        EXPECT_EQ(g.sueldo->value(), 0) << "only the field with the focus";
        w.press(QStringLiteral("&Cancelar"));
    });
    g.run();
}

// An employee form in miniature: three tabs whose fields refuse to be left blank, a
// field of tab 2 whose arrival checks a field of tab 1, a contract's end date shown
// only for a contract, and an OK whose arrival runs a chain of checks, as the employee
// form has them.
class TabbedForm : public Form {
public:
    QLineEdit *cedula, *nombres, *nacimiento, *cargo, *vence, *ingreso, *notas;
    QTabWidget *tabs;
    QPushButton *ok, *cancel;
    int saves = 0;

    TabbedForm() : Form(QStringLiteral("UpdateTabs"))
    {
        auto *l = new QVBoxLayout(this);
        tabs = new QTabWidget(this);
        const auto page = [this](const QString &caption, std::initializer_list<QLineEdit **> entries,
                                 std::initializer_list<const char *> names) {
            auto *p = new QWidget;
            auto *v = new QVBoxLayout(p);
            auto name = names.begin();
            for (QLineEdit **e : entries) {
                *e = new QLineEdit(p);
                (*e)->setObjectName(QString::fromLatin1(*name++));
                v->addWidget(*e);
            }
            tabs->addTab(p, caption);
        };
        page(QStringLiteral("&1) Datos personales"), {&cedula, &nombres, &nacimiento},
             {"cedula", "nombres", "nacimiento"});
        page(QStringLiteral("&2) Datos laborales"), {&cargo, &vence, &ingreso}, {"cargo", "vence", "ingreso"});
        vence->hide();
        page(QStringLiteral("&3) Notas"), {&notas}, {"notas"});
        l->addWidget(tabs);
        ok = addOkCancel(l);
        cancel = qobject_cast<QPushButton *>(button(QStringLiteral("&Cancelar")));
        const auto required = [](QLineEdit *e, const char *message) {
            return [e, message](bool) {
                if (!e->text().isEmpty())
                    return true;
                warningMessage(QString::fromUtf8(message));
                return false;
            };
        };
        addField(cedula, required(cedula, "No ha indicado el documento de identidad."));
        addField(nombres, required(nombres, "No ha indicado los nombres del integrante."));
        addField(nacimiento, required(nacimiento, "No ha indicado la fecha de nacimiento"));
        addField(cargo, [this](bool) {
            vence->setVisible(cargo->text() == QStringLiteral("CONTRATADO"));
            return true;
        });
        addField(vence);
        addField(ingreso, required(ingreso, "No ha indicado la fecha de ingreso del integrante."));
        addField(notas);
        onFocusIn(ingreso, [this] {
            if (nacimiento->text().isEmpty()) {
                warningMessage(QStringLiteral("No ha indicado la fecha de nacimiento"));
                goTo(nacimiento);
            }
        });
        onFocusIn(ok, [this] {
            if (cedula->text().isEmpty()) {
                warningMessage(QStringLiteral("No ha indicado el documento de identidad."));
                goTo(cedula);
            }
        });
    }

protected:
    bool completed() override
    {
        ++saves;
        return true;
    }
};

// The tab as the clerk clicks it, or reaches it from the keyboard.
void chooseTab(QTabWidget *tabs, int i, bool mouse)
{
    if (mouse) {
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
        return;
    }
    // Alt and the tab's underlined digit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_1 + i), Qt::AltModifier);
}

TEST_F(FormTest, ChangingTabsShowsNoMessageAndAlwaysShowsThePageChosen)
{
    for (const bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse" : "keyboard");
        TestSeam::clear();
        TabbedForm f;
        TestSeam::onOpen(QStringLiteral("UpdateTabs"), [&](Window &w) {
            // A new employee: the identity number and the names typed, the focus still in
            // the names; the birth date (tab 1) and the entry date (tab 2) still blank.
            w.type(QStringLiteral("cedula"), QStringLiteral("V-1234"));
            ASSERT_TRUE(w.focusControl(f.nombres));
            Window::setControlText(f.nombres, QStringLiteral("Ana"));
            for (int i : {1, 2, 0, 2, 1, 0, 1}) {
                SCOPED_TRACE(i);
                chooseTab(f.tabs, i, mouse);
                EXPECT_EQ(f.tabs->currentIndex(), i);
                for (int p = 0; p < f.tabs->count(); ++p)
                    EXPECT_EQ(f.tabs->widget(p)->isVisible(), p == i) << "page " << p;
                EXPECT_TRUE(TestSeam::messages().isEmpty()) << qz::test::shownTexts().join(" / ").toStdString();
            }
            // The checks still run where the clerk moves: from the position to the entry
            // date of tab 2 while the birth date is blank.
            ASSERT_EQ(f.tabs->currentIndex(), 1);
            ASSERT_TRUE(w.focusControl(f.cargo));
            w.focusControl(f.ingreso);
            EXPECT_EQ(qz::test::shownTexts(), QStringList{"No ha indicado la fecha de nacimiento"});
            EXPECT_EQ(f.tabs->currentIndex(), 0);
            EXPECT_EQ(QApplication::focusWidget(), f.nacimiento);
            w.press(QStringLiteral("&Cancelar"));
        });
        EXPECT_EQ(f.run(), int(QDialog::Rejected));
        EXPECT_EQ(f.saves, 0);
        EXPECT_EQ(TestSeam::messages().size(), 1) << "nothing more on closing";
    }
}

TEST_F(FormTest, AFieldLeftByATabChangeIsJudgedWhenTheClerkMovesOnOrAccepts)
{
    TabbedForm f;
    TestSeam::onOpen(QStringLiteral("UpdateTabs"), [&](Window &w) {
        w.type(QStringLiteral("cedula"), QStringLiteral("V-1234"));
        w.type(QStringLiteral("nombres"), QStringLiteral("Ana"));
        ASSERT_TRUE(w.focusControl(f.nacimiento));
        Window::setControlText(f.nacimiento, QStringLiteral("01/01/1990"));
        chooseTab(f.tabs, 1, true); // the focus goes on to the entry date, unjudged
        EXPECT_TRUE(TestSeam::messages().isEmpty());
        // Emptied by the clerk coming back, it is refused when left for another field.
        chooseTab(f.tabs, 0, true);
        ASSERT_EQ(QApplication::focusWidget(), f.nacimiento);
        Window::setControlText(f.nacimiento, QString());
        chooseTab(f.tabs, 2, true);
        EXPECT_TRUE(TestSeam::messages().isEmpty());
        w.press(QStringLiteral("&Aceptar")); // the accept-all pass finds it
        EXPECT_EQ(qz::test::shownTexts(), QStringList{"No ha indicado la fecha de nacimiento"});
        EXPECT_EQ(f.tabs->currentIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), f.nacimiento);
        w.type(QStringLiteral("nacimiento"), QStringLiteral("01/01/1990"));
        w.type(QStringLiteral("ingreso"), QStringLiteral("01/01/2020"));
        w.press(QStringLiteral("&Aceptar"));
    });
    EXPECT_EQ(f.run(), int(QDialog::Accepted));
    EXPECT_EQ(f.saves, 1);
}

// Keyboard only: the form opens on its first field, not on its tab strip. Tab accepts
// the field before it chooses the next one, so a refusal keeps the clerk there and a
// row the rule shows is the next stop; past the last field of a page the next page
// shows on its first field, and Shift+Tab goes back the same way.
TEST_F(FormTest, TabAcceptsTheFieldThenGoesOnInLayoutOrderFromPageToPage)
{
    TabbedForm f;
    QStringList path;
    TestSeam::onOpen(QStringLiteral("UpdateTabs"), [&](Window &w) {
        const auto where = [&] {
            QWidget *at = QApplication::focusWidget();
            auto *b = qobject_cast<QPushButton *>(at);
            return (b ? Window::withoutAmpersand(b->text()) : at->objectName()) + QLatin1Char('@')
                + QString::number(f.tabs->currentIndex());
        };
        const auto tab = [&](const QString &typed, bool back = false) {
            if (!typed.isNull())
                Window::setControlText(QApplication::focusWidget(), typed);
            key(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            path << where();
        };
        path << where();
        tab(QStringLiteral("V-1"));
        tab(QStringLiteral("Ana"));
        tab(QStringLiteral("01/01/1990")); // the last field of tab 1: on to tab 2
        tab(QString(), true);
        tab(QStringLiteral(""));           // emptied: refused, the clerk stays
        tab(QStringLiteral("01/01/1990"));
        tab(QStringLiteral("CONTRATADO")); // its rule shows the end date
        tab(QStringLiteral("31/12/2024"));
        tab(QStringLiteral("01/01/2020"));
        tab(QString());
        w.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_EQ(f.run(), int(QDialog::Rejected));
    EXPECT_EQ(path, (QStringList{"cedula@0", "nombres@0", "nacimiento@0", "cargo@1", "nacimiento@0", "nacimiento@0",
                                 "cargo@1", "vence@1", "ingreso@1", "notas@2", "Aceptar@2"}));
    EXPECT_EQ(qz::test::shownTexts(), QStringList{"No ha indicado la fecha de nacimiento"});
}

// A password change in miniature: a check of the confirmation that names the field
// the clerk must type in next.
class PasswordForm : public Form {
public:
    QLineEdit *nombre, *nueva, *confirma;
    bool useGoTo = true;

    PasswordForm() : Form(QStringLiteral("CambiaClaveMini"))
    {
        auto *l = new QVBoxLayout(this);
        for (auto [e, name] : {std::pair{&nombre, "nombre"}, {&nueva, "nueva"}, {&confirma, "confirma"}}) {
            *e = new QLineEdit(this);
            (*e)->setObjectName(QString::fromLatin1(name));
            l->addWidget(*e);
        }
        addOkCancel(l);
        addField(nombre);
        addField(nueva);
        addField(confirma, [this](bool) {
            if (confirma->text() == nueva->text())
                return true;
            warningMessage(QStringLiteral("Diferencia entre las claves."));
            nueva->clear();
            confirma->clear();
            if (useGoTo)
                goTo(nueva);
            else
                nueva->setFocus(); // named the plain way
            return false;
        });
    }
};

TEST_F(FormTest, ACheckThatNamesTheFieldToGoToWinsOverTheReturnToTheFieldLeft)
{
    for (const bool useGoTo : {true, false}) {
        SCOPED_TRACE(useGoTo ? "goTo" : "setFocus");
        TestSeam::clear();
        PasswordForm f;
        f.useGoTo = useGoTo;
        TestSeam::onOpen(QStringLiteral("CambiaClaveMini"), [&](Window &w) {
            w.type(QStringLiteral("nombre"), QStringLiteral("ANA"));
            w.type(QStringLiteral("nueva"), QStringLiteral("clave123"));
            w.type(QStringLiteral("confirma"), QStringLiteral("clave124"));
            EXPECT_EQ(qz::test::shownTexts(), QStringList{"Diferencia entre las claves."});
            EXPECT_EQ(QApplication::focusWidget(), f.nueva);
            EXPECT_TRUE(f.nueva->text().isEmpty());
            EXPECT_TRUE(f.confirma->text().isEmpty());
            // The next typing lands where the check sent the clerk.
            w.type(QStringLiteral("nueva"), QStringLiteral("clave555"));
            EXPECT_EQ(QApplication::focusWidget(), f.confirma);
            w.type(QStringLiteral("confirma"), QStringLiteral("clave555"));
            EXPECT_EQ(TestSeam::messages().size(), 1);

            // The same in the accept-all pass.
            f.confirma->setText(QStringLiteral("otra"));
            w.press(QStringLiteral("&Aceptar"));
            EXPECT_EQ(TestSeam::messages().size(), 2);
            EXPECT_EQ(QApplication::focusWidget(), f.nueva);
            w.press(QStringLiteral("&Cancelar"));
        });
        EXPECT_EQ(f.run(), int(QDialog::Rejected));
    }
}

TEST_F(FormTest, AClickThatBringsTheFocusToAButtonGoesOnWhenItsChecksPass)
{
    // The press alone: the box a check shows takes the release, as on a desktop.
    const struct {
        const char *what;
        bool cedula;  // the chain passes
        bool notice;  // and shows a notice on the way
        bool saved;
    } cases[] = {
        {"chain passes quietly", true, false, true},
        {"chain passes with a notice", true, true, true},
        {"chain refuses", false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TestSeam::clear();
        TabbedForm f;
        f.onFocusIn(f.ok, [&] {
            if (c.notice)
                userNotice(QStringLiteral("Se produjo un cambio de sueldo/salario."));
        });
        TestSeam::onOpen(QStringLiteral("UpdateTabs"), [&](Window &w) {
            if (c.cedula)
                f.cedula->setText(QStringLiteral("V-1234"));
            for (QLineEdit *e : {f.nombres, f.nacimiento, f.cargo, f.ingreso})
                e->setText(QStringLiteral("x"));
            ASSERT_TRUE(w.focusControl(f.notas));
            QTest::mousePress(f.ok, Qt::LeftButton);
            // With nothing shown on the way the button takes its own click as always;
            // a notice took the release, so the click went on at once; a refusal ended it.
            EXPECT_EQ(!w.isVisible(), c.saved && c.notice);
            EXPECT_EQ(f.ok->isDown(), c.saved && !c.notice) << "never left drawn pressed";
            if (w.isVisible())
                QTest::mouseRelease(f.ok, Qt::LeftButton);
            if (w.isVisible()) {
                EXPECT_EQ(QApplication::focusWidget(), f.cedula);
                EXPECT_EQ(qz::test::shownTexts(), QStringList{"No ha indicado el documento de identidad."});
                w.press(QStringLiteral("&Cancelar"));
            }
        });
        EXPECT_EQ(f.run(), c.saved ? int(QDialog::Accepted) : int(QDialog::Rejected));
        EXPECT_EQ(f.saves, c.saved ? 1 : 0);
    }
}


// The focus a window gets back as it comes to the front again (a message or a list
// closing) is no move of the clerk's, also where a check put it meanwhile on another
// control: the field left is not judged and the arrival is not checked. The next move
// of the clerk's is.
TEST_F(FormTest, TheFocusHandedBackJudgesNothingAndChecksNothing)
{
    TabbedForm f;
    TestSeam::onOpen(QStringLiteral("UpdateTabs"), [&](Window &w) {
        ASSERT_TRUE(w.focusControl(f.cedula));
        f.markChanged(f.cedula); // leaving it would refuse it: it is blank
        QApplication::setActiveWindow(nullptr);
        f.ok->setFocus(Qt::OtherFocusReason);
        QApplication::setActiveWindow(&f);
        EXPECT_EQ(QApplication::focusWidget(), f.ok);
        EXPECT_TRUE(TestSeam::messages().isEmpty()) << qz::test::shownTexts().join(" / ").toStdString();

        w.focusControl(f.nombres);
        w.focusControl(f.ok);
        EXPECT_EQ(qz::test::shownTexts(), QStringList{"No ha indicado el documento de identidad."});
        EXPECT_EQ(QApplication::focusWidget(), f.cedula);
        w.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_EQ(f.run(), int(QDialog::Rejected));
}

} // namespace
