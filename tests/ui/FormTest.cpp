// Form support: accepting fields on leaving them, the accept-all pass, lookup
// entries with F2, the action line and field history.
#include "UiTest.h"

#include "support/Seam.h"

#include "data/Globals.h"
#include "ui/Form.h"
#include "ui/Message.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qz::ui;
using qz::test::key;

namespace {

// A position form in miniature: a code with a lookup into a small vocabulary, a name
// that must not be blank, a salary on a second tab page.
class TinyForm : public Form {
public:
    QStringList vocabulary{QStringLiteral("ANALIST"), QStringLiteral("CHOFER")};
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
            return vocabulary.contains(v);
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
            lk.find = [](const QString &) { return false; };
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

} // namespace
