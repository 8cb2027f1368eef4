// The window runner, the test seam, message boxes and keyboard conventions.
#include "UiTest.h"

#include "platform/Texts.h"
#include "support/Wait.h"
#include "ui/Images.h"
#include "ui/Message.h"
#include "ui/Window.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest-spi.h>
#include <initializer_list>

using namespace qz::ui;
using qz::test::key;

namespace {

class TinyWindow : public Window {
public:
    explicit TinyWindow(bool initOk = true) : Window(QStringLiteral("Tiny_Win")), initOk_(initOk)
    {
        auto *l = new QVBoxLayout(this);
        title = new QLabel(QStringLiteral("&Nombre:"), this);
        a = new QLineEdit(this);
        a->setObjectName(QStringLiteral("a"));
        title->setBuddy(a);
        check = new QCheckBox(QStringLiteral("Activo"), this);
        check->setObjectName(QStringLiteral("check"));
        b = new QLineEdit(this);
        b->setObjectName(QStringLiteral("b"));
        combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("combo"));
        combo->addItems({QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("Tres")});
        ok = new QPushButton(QStringLiteral("&Aceptar"), this);
        cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
        for (QWidget *w : std::initializer_list<QWidget *>{title, a, check, b, combo, ok, cancel})
            l->addWidget(w);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }

    QLabel *title;
    QLineEdit *a, *b;
    QCheckBox *check;
    QComboBox *combo;
    QPushButton *ok, *cancel;
    QString nameDuringInit;
    int kills = 0;

protected:
    bool init() override
    {
        nameDuringInit = ErrorManager::procedureName();
        return initOk_;
    }
    void kill() override { ++kills; }

private:
    bool initOk_;
};

using WindowTest = qz::test::SeamTest;

TEST_F(WindowTest, RunRegistersTheNameRunsTheScriptAndAlwaysKills)
{
    ErrorManager::setProcedureName(QStringLiteral("Main_Personal"));
    TinyWindow w;
    bool scriptRan = false;
    TestSeam::onOpen(QStringLiteral("Tiny_Win"), [&](Window &win) {
        scriptRan = true;
        EXPECT_TRUE(win.isVisible());
        EXPECT_EQ(ErrorManager::procedureName(), QStringLiteral("Tiny_Win"));
        win.press(QStringLiteral("Aceptar")); // matches "&Aceptar"
    });
    EXPECT_EQ(w.run(), int(QDialog::Accepted));
    EXPECT_TRUE(scriptRan);
    EXPECT_EQ(w.nameDuringInit, QStringLiteral("Tiny_Win"));
    EXPECT_EQ(w.kills, 1);
    EXPECT_EQ(ErrorManager::procedureName(), QStringLiteral("Main_Personal"));
    EXPECT_EQ(TestSeam::openedWindows(), QStringList{QStringLiteral("Tiny_Win")});
    EXPECT_TRUE(TestSeam::closedBySeam().isEmpty());
    ErrorManager::restoreProcedureName();
}

TEST_F(WindowTest, FailedInitOpensNothingButStillKills)
{
    TinyWindow w(false);
    EXPECT_EQ(w.run(), int(QDialog::Rejected));
    EXPECT_EQ(w.kills, 1);
    EXPECT_TRUE(TestSeam::openedWindows().isEmpty());
    EXPECT_TRUE(ErrorManager::procedureName().isEmpty());
}

TEST_F(WindowTest, SeamClosesWindowsLeftOpenInsteadOfHanging)
{
    {
        TinyWindow w; // no script at all
        EXPECT_EQ(w.run(), int(QDialog::Rejected));
    }
    {
        TinyWindow w; // a script that forgets to close
        TestSeam::onOpen(QStringLiteral("Tiny_Win"), [](Window &win) { win.type(QStringLiteral("a"), "x"); });
        EXPECT_EQ(w.run(), int(QDialog::Rejected));
        EXPECT_EQ(w.a->text(), QStringLiteral("x"));
    }
    EXPECT_EQ(TestSeam::closedBySeam(), (QStringList{QStringLiteral("Tiny_Win"), QStringLiteral("Tiny_Win")}));
}

TEST_F(WindowTest, ScriptsQueueByNameAndContinueOnAWindowLeftOpen)
{
    QStringList order;
    TestSeam::onOpen(QStringLiteral("Other_Win"), [&](Window &) { order << "other"; });
    TestSeam::onOpen(QStringLiteral("Tiny_Win"), [&](Window &w) {
        order << "first";
        w.type(QStringLiteral("a"), QStringLiteral("hola"));
    });
    TestSeam::onOpen(QStringLiteral("Tiny_Win"), [&](Window &w) {
        order << "second";
        EXPECT_EQ(w.text(QStringLiteral("a")), QStringLiteral("hola"));
        w.press(QStringLiteral("&Cancelar"));
    });
    TestSeam::onOpen(QStringLiteral("*"), [&](Window &w) {
        order << "any";
        w.press(QStringLiteral("&Aceptar"));
    });
    TinyWindow first;
    EXPECT_EQ(first.run(), int(QDialog::Rejected));
    TinyWindow second; // only the "*" script is left for it
    EXPECT_EQ(second.run(), int(QDialog::Accepted));
    EXPECT_EQ(order, (QStringList{"first", "second", "any"}));
    EXPECT_TRUE(TestSeam::closedBySeam().isEmpty());
}

TEST_F(WindowTest, ControlsAreFoundByNameOrTextWithAndWithoutAmpersand)
{
    TinyWindow w;
    TestSeam::onOpen(QStringLiteral("Tiny_Win"), [&](Window &win) {
        EXPECT_EQ(win.button(QStringLiteral("&Aceptar")), w.ok);
        EXPECT_EQ(win.button(QStringLiteral("Aceptar")), w.ok);
        EXPECT_EQ(win.control(QStringLiteral("Nombre:")), w.title);
        EXPECT_EQ(win.control(QStringLiteral("b")), w.b);
        EXPECT_EQ(win.control(QStringLiteral("nada")), nullptr);
        win.type(QStringLiteral("combo"), QStringLiteral("Dos"));
        EXPECT_EQ(win.text(QStringLiteral("combo")), QStringLiteral("Dos"));
        EXPECT_EQ(win.text(QStringLiteral("Nombre:")), QStringLiteral("&Nombre:"));
        EXPECT_EQ(Window::withoutAmpersand(QStringLiteral("Sueldo && Salario &Base")), QStringLiteral("Sueldo & Salario Base"));
        win.press(QStringLiteral("&Cancelar"));
    });
    w.run();
}

TEST_F(WindowTest, EnterMovesToTheNextFieldAndPressesButtons)
{
    TinyWindow w;
    int clicks = 0;
    QObject::connect(w.ok, &QPushButton::clicked, [&] { ++clicks; });
    TestSeam::onOpen(QStringLiteral("Tiny_Win"), [&](Window &win) {
        ASSERT_TRUE(win.focusControl(w.a));
        key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w.check) << "entry -> check box";
        key(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(QApplication::focusWidget(), w.b) << "check box -> entry (keypad Enter too)";
        EXPECT_FALSE(w.check->isChecked());
        key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w.combo);
        key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w.ok);
        key(Qt::Key_Return); // a button: Enter presses it
    });
    EXPECT_EQ(w.run(), int(QDialog::Accepted));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, ArrowsAndEscNavigateOnlyWhereTheWindowAsksForIt)
{
    TinyWindow w;
    w.setArrowNavigation(true);
    TestSeam::onOpen(QStringLiteral("Tiny_Win"), [&](Window &win) {
        ASSERT_TRUE(win.focusControl(w.b));
        key(Qt::Key_Up);
        EXPECT_EQ(QApplication::focusWidget(), w.check);
        key(Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), w.b);
        key(Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), w.combo);
        key(Qt::Key_Down); // a drop list keeps its arrows
        EXPECT_EQ(QApplication::focusWidget(), w.combo);
        EXPECT_EQ(w.combo->currentIndex(), 1);
        key(Qt::Key_Escape); // Esc is Shift+Tab, also in a drop list
        EXPECT_EQ(QApplication::focusWidget(), w.b);
        EXPECT_TRUE(win.isVisible());
        win.press(QStringLiteral("&Aceptar"));
    });
    EXPECT_EQ(w.run(), int(QDialog::Accepted));

    TinyWindow plain; // without the remapping Esc closes the window, arrows do nothing
    TestSeam::onOpen(QStringLiteral("Tiny_Win"), [&](Window &win) {
        ASSERT_TRUE(win.focusControl(plain.b));
        key(Qt::Key_Up);
        EXPECT_EQ(QApplication::focusWidget(), plain.b);
        key(Qt::Key_Escape);
    });
    EXPECT_EQ(plain.run(), int(QDialog::Rejected));
    EXPECT_TRUE(TestSeam::closedBySeam().isEmpty());
}

TEST_F(WindowTest, FocusHighlightMarksTheFocusedControl)
{
    TinyWindow w;
    TestSeam::onOpen(QStringLiteral("Tiny_Win"), [&](Window &win) {
        auto *marker = win.findChild<QLabel *>(QStringLiteral("qzFocusMarker"));
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->text(), QStringLiteral("»"));
        for (QWidget *target : {static_cast<QWidget *>(w.a), static_cast<QWidget *>(w.ok)}) {
            ASSERT_TRUE(win.focusControl(target));
            const QRect t(target->mapTo(&win, QPoint(0, 0)), target->size());
            EXPECT_TRUE(marker->isVisible());
            EXPECT_LE(marker->geometry().right(), t.left());
            EXPECT_TRUE(marker->geometry().top() < t.bottom() && marker->geometry().bottom() > t.top())
                << "the marker sits on the control's line";
        }
        EXPECT_EQ(win.control(QStringLiteral("»")), nullptr) << "the marker is no control of the window";
        win.press(QStringLiteral("&Cancelar"));
    });
    w.run();
}

// Prompts and fields side by side in the usual layouts, packed closer than the marker.
class PromptsWindow : public Window {
public:
    PromptsWindow() : Window(QStringLiteral("Prompts_Win"))
    {
        auto *top = new QVBoxLayout(this);
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(new QLabel(QStringLiteral("Usuario:"), this));
        row->addWidget(boxEntry = new QLineEdit(this));
        top->addLayout(row);
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(1);
        grid->addWidget(new QLabel(QStringLiteral("Nacionalidad:"), this), 0, 0);
        grid->addWidget(gridEntry = new QLineEdit(this), 0, 1);
        top->addLayout(grid);
        auto *form = new QFormLayout;
        form->setHorizontalSpacing(2);
        form->addRow(QStringLiteral("Tipo:"), formCombo = new QComboBox(this));
        top->addLayout(form);
        auto *choice = new QHBoxLayout;
        choice->setSpacing(0);
        choice->addWidget(si = new QRadioButton(QStringLiteral("Si"), this));
        choice->addWidget(no = new QRadioButton(QStringLiteral("No"), this));
        top->addLayout(choice);
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(0);
        buttons->addWidget(first = new QPushButton(QStringLiteral("&Aceptar"), this));
        buttons->addWidget(second = new QPushButton(QStringLiteral("&Cancelar"), this));
        top->addLayout(buttons);
        connect(second, &QPushButton::clicked, this, &QDialog::reject);
    }

    QLineEdit *boxEntry, *gridEntry;
    QComboBox *formCombo;
    QRadioButton *si, *no;
    QPushButton *first, *second;
};

// The marker stands close to its control and clearly apart from what is on its left
// (a prompt's colon, the radio button before), so it reads as the mark of the one.
TEST_F(WindowTest, FocusHighlightNeverCoversNorTouchesTheControlBeside)
{
    PromptsWindow w;
    TestSeam::onOpen(QStringLiteral("Prompts_Win"), [&](Window &win) {
        auto *marker = win.findChild<QLabel *>(QStringLiteral("qzFocusMarker"));
        ASSERT_NE(marker, nullptr);
        for (QWidget *target :
             std::initializer_list<QWidget *>{w.boxEntry, w.gridEntry, w.formCombo, w.no, w.second}) {
            SCOPED_TRACE(target->metaObject()->className());
            ASSERT_TRUE(win.focusControl(target));
            const QRect m = marker->geometry();
            const QRect t(target->mapTo(&win, QPoint(0, 0)), target->size());
            EXPECT_TRUE(marker->isVisible());
            EXPECT_LE(m.right(), t.left()) << "left of the control";
            EXPECT_GE(m.right(), t.left() - 3) << "close to the control";
            for (QWidget *other : win.findChildren<QWidget *>()) {
                if (other == marker || !other->isVisible() || other == target || other->isAncestorOf(target)
                    || target->isAncestorOf(other))
                    continue;
                const QRect r(other->mapTo(&win, QPoint(0, 0)), other->size());
                EXPECT_FALSE(m.intersects(r)) << "covers " << other->metaObject()->className() << " "
                                              << qPrintable(other->objectName());
                if (r.top() < m.bottom() && r.bottom() > m.top() && r.right() < m.left()) {
                    EXPECT_GE(m.left() - r.right(), 4) << "touches " << other->metaObject()->className();
                }
            }
        }
        win.press(QStringLiteral("&Cancelar"));
    });
    w.run();
    EXPECT_TRUE(TestSeam::closedBySeam().isEmpty());
}

// Rows of labels nested in a grid or form (an age and its unit) keep their gap when
// the marker widens the layout around them.
TEST_F(WindowTest, LabelsSideBySideKeepTheirGapBesideTheMarkersRoom)
{
    Window w(QStringLiteral("Edad_Win"));
    auto *top = new QVBoxLayout(&w);
    QList<std::pair<QLabel *, QLabel *>> rows;
    const auto ageRow = [&] {
        auto *row = new QHBoxLayout;
        auto *number = new QLabel(QStringLiteral(" 11"), &w);
        auto *unit = new QLabel(QStringLiteral("Años"), &w);
        row->addWidget(number);
        row->addWidget(unit, 1);
        rows.append(std::pair{number, unit});
        return row;
    };
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Fecha:"), &w), 0, 0);
    grid->addWidget(new QLineEdit(&w), 0, 1);
    grid->addLayout(ageRow(), 1, 1);
    top->addLayout(grid);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nacimiento:"), new QLineEdit(&w));
    form->addRow(QStringLiteral("Edad:"), ageRow());
    top->addLayout(form);
    TestSeam::onOpen(QStringLiteral("Edad_Win"), [&](Window &win) {
        for (const auto &[number, unit] : rows)
            EXPECT_GT(unit->x(), number->geometry().right() + 1) << "the unit touches its number";
        win.reject();
    });
    w.run();
}

// Rows shown above the field with the focus move it down: the marker goes along.
TEST_F(WindowTest, FocusHighlightFollowsItsControlWhenRowsAppearAboveIt)
{
    TinyWindow w;
    w.check->hide();
    TestSeam::onOpen(QStringLiteral("Tiny_Win"), [&](Window &win) {
        auto *marker = win.findChild<QLabel *>(QStringLiteral("qzFocusMarker"));
        ASSERT_TRUE(win.focusControl(w.b));
        const int before = w.b->mapTo(&win, QPoint(0, 0)).y();
        w.check->show();
        win.layout()->activate();
        const QRect t(w.b->mapTo(&win, QPoint(0, 0)), w.b->size());
        ASSERT_GT(t.top(), before) << "the row shown lies above the entry";
        EXPECT_TRUE(marker->geometry().top() < t.bottom() && marker->geometry().bottom() > t.top())
            << "the marker sits on the entry's line";
        EXPECT_LE(marker->geometry().right(), t.left());
        win.press(QStringLiteral("&Cancelar"));
    });
    w.run();
}

// Beside a list the marker stands at the highlighted row, wherever it moves; beside a
// text box at its first line, not halfway down.
TEST_F(WindowTest, FocusHighlightStandsAtAListsHighlightedRowAndATextBoxsFirstLine)
{
    Window w(QStringLiteral("Lista_Win"));
    auto *top = new QVBoxLayout(&w);
    auto *list = new QListWidget(&w);
    for (int i = 0; i < 30; ++i)
        list->addItem(QStringLiteral("Fila %1").arg(i));
    list->setMinimumHeight(300);
    auto *notes = new QPlainTextEdit(&w);
    notes->setMinimumHeight(200);
    top->addWidget(list);
    top->addWidget(notes);
    TestSeam::onOpen(QStringLiteral("Lista_Win"), [&](Window &win) {
        auto *marker = win.findChild<QLabel *>(QStringLiteral("qzFocusMarker"));
        const auto middle = [&] { return marker->geometry().center().y(); };
        ASSERT_TRUE(win.focusControl(list));
        for (int row : {0, 3, 12, 29, 1}) {
            SCOPED_TRACE(row);
            list->setCurrentRow(row); // moved by the program, scrolled to where it shows
            const QRect r = list->visualItemRect(list->item(row));
            const QRect shown(list->viewport()->mapTo(&win, r.topLeft()), r.size());
            EXPECT_TRUE(middle() >= shown.top() && middle() <= shown.bottom())
                << "marker at " << middle() << ", row from " << shown.top() << " to " << shown.bottom();
            EXPECT_LE(marker->geometry().right(), list->mapTo(&win, QPoint(0, 0)).x());
        }
        ASSERT_TRUE(win.focusControl(notes));
        const int notesTop = notes->mapTo(&win, QPoint(0, 0)).y();
        EXPECT_LT(middle(), notesTop + notes->fontMetrics().height() + 10) << "at the first line";
        win.reject();
    });
    w.run();
}

// A window whose controls were made in another order than they are laid out, as a
// window that makes its buttons first: a header entry, a one-page sheet with two dates,
// a button and a list filled into its grid out of order, and a row of buttons.
class LaidOutWindow : public Window {
public:
    LaidOutWindow() : Window(QStringLiteral("Laid_Win"))
    {
        cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
        proximo = new QPushButton(QStringLiteral("P&róximo"), this);
        auto *sheet = new QTabWidget(this);
        auto *page = new QWidget;
        auto *list = new QListWidget(page);
        list->setObjectName(QStringLiteral("lista"));
        auto *procesar = new QPushButton(QStringLiteral("Procesar"), page);
        auto *hasta = new QLineEdit(page);
        hasta->setObjectName(QStringLiteral("hasta"));
        auto *desde = new QLineEdit(page);
        desde->setObjectName(QStringLiteral("desde"));
        auto *ficha = new QLineEdit(this);
        ficha->setObjectName(QStringLiteral("ficha"));

        auto *l = new QVBoxLayout(this);
        auto *header = new QHBoxLayout;
        header->addWidget(new QLabel(QStringLiteral("&Ficha:"), this));
        header->addWidget(ficha);
        l->addLayout(header);
        auto *grid = new QGridLayout(page);
        grid->addWidget(list, 1, 0, 1, 3);
        grid->addWidget(procesar, 0, 2);
        grid->addWidget(hasta, 0, 1);
        grid->addWidget(desde, 0, 0);
        sheet->addTab(page, QStringLiteral("Detalle"));
        l->addWidget(sheet);
        auto *bottom = new QHBoxLayout;
        bottom->addWidget(proximo);
        bottom->addWidget(cerrar);
        l->addLayout(bottom);
    }

    QPushButton *cerrar, *proximo;
};

TEST_F(WindowTest, TabFollowsTheLayoutNotTheOrderTheControlsWereMade)
{
    LaidOutWindow w;
    QStringList forward, backward;
    const auto here = [] {
        QWidget *f = QApplication::focusWidget();
        auto *b = qobject_cast<QPushButton *>(f);
        return b ? Window::withoutAmpersand(b->text()) : f->objectName();
    };
    TestSeam::onOpen(QStringLiteral("Laid_Win"), [&](Window &win) {
        forward << here(); // the first field, not the sheet's strip
        for (int i = 0; i < 7; ++i) {
            key(Qt::Key_Tab);
            forward << here();
        }
        for (int i = 0; i < 7; ++i) {
            key(Qt::Key_Backtab, Qt::ShiftModifier);
            backward << here();
        }
        win.reject();
    });
    w.run();
    EXPECT_EQ(forward, (QStringList{"ficha", "desde", "hasta", "Procesar", "lista", "Próximo", "Cerrar", "ficha"}));
    EXPECT_EQ(backward, (QStringList{"Cerrar", "Próximo", "lista", "Procesar", "hasta", "desde", "ficha"}));
}

// Every entry is named by its prompt, however the row was put together: a prompt and a
// drop list (which Qt would name by the choice it shows), a date with its calendar
// button on a row of their own, a code with its lookup button and name in a box, a date
// in a group (which Qt would name by the group), and a prompt just before its entry in a
// grid. Each prompt's Alt key reaches the entry itself.
TEST_F(WindowTest, AnEntryIsNamedByItsPromptHoweverItsRowIsMade)
{
    Window w(QStringLiteral("Names_Win"));
    auto *form = new QFormLayout(&w);
    auto *sexo = new QComboBox;
    sexo->addItems({QStringLiteral("Masculino"), QStringLiteral("Femenino")});
    sexo->setCurrentIndex(1);
    form->addRow(QStringLiteral("Sexo"), sexo);
    auto *nacimiento = new QLineEdit;
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(nacimiento);
    dateRow->addWidget(new QToolButton);
    form->addRow(QStringLiteral("Fecha nacimiento:"), dateRow);
    auto *box = new QWidget;
    auto *boxRow = new QHBoxLayout(box);
    auto *banco = new QLineEdit(box);
    auto *lookup = new QToolButton(box);
    lookup->setFocusPolicy(Qt::NoFocus);
    boxRow->addWidget(banco);
    boxRow->addWidget(lookup);
    boxRow->addWidget(new QLabel(QStringLiteral("BANCO UNO"), box));
    form->addRow(QStringLiteral("&Banco:"), box);
    auto *group = new QGroupBox(QStringLiteral("Datos de la Contratación"));
    auto *inGroup = new QFormLayout(group);
    auto *ingreso = new QLineEdit;
    auto *ingresoRow = new QHBoxLayout;
    ingresoRow->addWidget(ingreso);
    inGroup->addRow(QStringLiteral("Fecha Ingreso:"), ingresoRow);
    form->addRow(group);
    auto *grid = new QGridLayout;
    auto *remunerada = new QComboBox;
    remunerada->addItems({QStringLiteral("Si"), QStringLiteral("No")});
    grid->addWidget(new QLabel(QStringLiteral("Remunerada?")), 0, 0);
    grid->addWidget(remunerada, 0, 1);
    form->addRow(grid);
    QLabel *bancoPrompt = nullptr;
    TestSeam::onOpen(QStringLiteral("Names_Win"), [&](Window &win) {
        const struct {
            QWidget *entry;
            QString name;
        } cases[] = {
            {sexo, QStringLiteral("Sexo")},
            {nacimiento, QStringLiteral("Fecha nacimiento:")},
            {banco, QStringLiteral("Banco:")},
            {ingreso, QStringLiteral("Fecha Ingreso:")},
            {remunerada, QStringLiteral("Remunerada?")},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name.toStdString());
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(c.entry);
            EXPECT_EQ(a->text(QAccessible::Name), c.name);
        }
        EXPECT_EQ(QAccessible::queryAccessibleInterface(sexo)->text(QAccessible::Value), QStringLiteral("Femenino"));
        bancoPrompt = qobject_cast<QLabel *>(form->labelForField(box));
        win.reject();
    });
    w.run();
    ASSERT_NE(bancoPrompt, nullptr);
    EXPECT_EQ(bancoPrompt->buddy(), banco);
}

// Prompts name what a clerk types in or reads, never a button: a note ending in ":"
// just before the OK button leaves the button its own text; a choice reads as its
// prompt and its own text, each of its row or group; a value label beside a prompt reads
// as the value it shows; a read-only value no Tab stops on still takes its prompt's
// name; a drop list's typing line is named as the drop list; entries sharing a prompt
// are numbered in Tab order; a list nothing names takes the titled group around it, or
// else the window's title.
TEST_F(WindowTest, PromptsNameEntriesAndValuesAndEveryControlGetsANameOfItsOwn)
{
    Window w(QStringLiteral("Names_Win"));
    w.setWindowTitle(QStringLiteral("Acumulados"));
    auto *v = new QVBoxLayout(&w);
    auto *grid = new QGridLayout;
    v->addLayout(grid);
    const auto row = [&](const QString &prompt, QWidget *control) {
        const int r = grid->rowCount();
        grid->addWidget(new QLabel(prompt, &w), r, 0);
        grid->addWidget(control, r, 1);
    };
    auto *anterior = new QLineEdit(QStringLiteral("1.500,00"), &w);
    anterior->setReadOnly(true);
    anterior->setFocusPolicy(Qt::NoFocus);
    row(QStringLiteral("Valor anterior:"), anterior);
    auto *grado = new QComboBox(&w);
    grado->setEditable(true);
    row(QStringLiteral("Grado Escolar:"), grado);
    auto *concepto1 = new QLineEdit(&w), *concepto2 = new QLineEdit(&w);
    row(QStringLiteral("Concepto:"), concepto1);
    row(QStringLiteral("Concepto:"), concepto2);
    auto *edad = new QLabel(QStringLiteral("11"), &w);
    auto *edadPrompt = new QLabel(QStringLiteral("&Edad:"), &w);
    edadPrompt->setBuddy(edad);
    grid->addWidget(edadPrompt, grid->rowCount(), 0);
    grid->addWidget(edad, grid->rowCount() - 1, 1);
    auto *operacion = new QHBoxLayout;
    auto *suma = new QRadioButton(QStringLiteral("Suma"), &w);
    auto *resta = new QRadioButton(QStringLiteral("Resta"), &w);
    operacion->addWidget(new QLabel(QStringLiteral("Operación:"), &w));
    operacion->addWidget(suma);
    operacion->addWidget(resta);
    v->addLayout(operacion);
    auto *masculino = new QRadioButton(QStringLiteral("Masculino"), &w);
    auto *femenino = new QRadioButton(QStringLiteral("&Femenino"), &w);
    auto *sexo = new QButtonGroup(&w);
    sexo->addButton(masculino);
    sexo->addButton(femenino);
    auto *sexoPrompt = new QLabel(QStringLiteral("&Sexo:"), &w);
    sexoPrompt->setBuddy(masculino);
    for (QWidget *x : std::initializer_list<QWidget *>{sexoPrompt, masculino, femenino})
        v->addWidget(x);
    auto *group = new QGroupBox(QStringLiteral("Detalle"), &w);
    auto *detalle = new QListWidget(group);
    (new QVBoxLayout(group))->addWidget(detalle);
    auto *lista = new QListWidget(&w);
    v->addWidget(group);
    v->addWidget(lista);
    auto *note = new QLabel(QStringLiteral("Importante: Este proceso no debe usarse para agregar acumulados por "
                                           "conceptos con la misma fecha para un concepto:"),
                            &w);
    v->addWidget(note);
    auto *buttons = new QHBoxLayout;
    auto *aceptar = new QPushButton(QStringLiteral("&Aceptar"), &w);
    buttons->addWidget(aceptar);
    v->addLayout(buttons);
    TestSeam::onOpen(QStringLiteral("Names_Win"), [&](Window &win) {
        const struct {
            QWidget *control;
            QString name;
        } cases[] = {
            {aceptar, QStringLiteral("Aceptar")},
            {suma, QStringLiteral("Operación: Suma")},
            {resta, QStringLiteral("Operación: Resta")},
            {masculino, QStringLiteral("Sexo: Masculino")},
            {femenino, QStringLiteral("Sexo: Femenino")},
            {edad, QStringLiteral("11")},
            {anterior, QStringLiteral("Valor anterior:")},
            {grado, QStringLiteral("Grado Escolar:")},
            {grado->lineEdit(), QStringLiteral("Grado Escolar:")},
            {concepto1, QStringLiteral("Concepto 1:")},
            {concepto2, QStringLiteral("Concepto 2:")},
            {detalle, QStringLiteral("Detalle")},
            {lista, QStringLiteral("Acumulados")},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name.toStdString());
            EXPECT_EQ(QAccessible::queryAccessibleInterface(c.control)->text(QAccessible::Name), c.name);
        }
        EXPECT_EQ(QAccessible::queryAccessibleInterface(anterior)->text(QAccessible::Value), QStringLiteral("1.500,00"));
        EXPECT_EQ(note->buddy(), nullptr) << "the note labels no button";
        win.reject();
    });
    w.run();
}

// Values shown read-only are read, not stopped on: Tab and Shift+Tab pass over them,
// also when a window made them read-only after they were laid out. A form that shows
// its record only (its entries all read-only) still opens on its first value, not on
// the button that would end it.
TEST_F(WindowTest, TabPassesOverValuesShownReadOnly)
{
    for (const bool onlyShows : {false, true}) {
        SCOPED_TRACE(onlyShows ? "shows only" : "edits");
        Window w(QStringLiteral("ReadOnly_Win"));
        auto *grid = new QGridLayout(&w);
        QList<QLineEdit *> entries;
        for (const char *name : {"fecha", "actual", "propuesto", "sueldoActual"}) {
            auto *e = new QLineEdit(&w);
            e->setObjectName(QString::fromLatin1(name));
            grid->addWidget(e, int(entries.size()), 1);
            entries << e;
        }
        auto *aceptar = new QPushButton(QStringLiteral("&Aceptar"), &w);
        grid->addWidget(aceptar, grid->rowCount(), 1);
        for (QLineEdit *e : entries)
            e->setReadOnly(onlyShows || e->objectName().contains(QLatin1String("ctual")));
        QStringList visited;
        TestSeam::onOpen(QStringLiteral("ReadOnly_Win"), [&](Window &win) {
            visited << QApplication::focusWidget()->objectName();
            for (int i = 0; i < 3; ++i) {
                key(Qt::Key_Tab);
                visited << QApplication::focusWidget()->objectName();
            }
            key(Qt::Key_Backtab, Qt::ShiftModifier);
            visited << QApplication::focusWidget()->objectName();
            win.reject();
        });
        aceptar->setObjectName(QStringLiteral("aceptar"));
        w.run();
        EXPECT_EQ(visited, onlyShows ? (QStringList{"fecha", "aceptar", "aceptar", "aceptar", "aceptar"})
                                     : (QStringList{"fecha", "propuesto", "aceptar", "fecha", "aceptar"}));
    }
}

TEST_F(WindowTest, PressGivesTheButtonTheFocusFirstAndAFocusCheckCanStopTheClick)
{
    TinyWindow w;
    int clicks = 0;
    QObject::connect(w.ok, &QPushButton::clicked, [&] { ++clicks; });
    bool refuse = true;
    // A check that runs when the button gets the focus and sends the focus back.
    QObject::connect(qApp, &QApplication::focusChanged, &w, [&](QWidget *, QWidget *now) {
        if (now == w.ok && refuse)
            w.a->setFocus();
    });
    TestSeam::onOpen(QStringLiteral("Tiny_Win"), [&](Window &win) {
        win.press(QStringLiteral("&Aceptar"));
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(QApplication::focusWidget(), w.a);
        refuse = false;
        win.press(QStringLiteral("&Aceptar"));
    });
    EXPECT_EQ(w.run(), int(QDialog::Accepted));
    EXPECT_EQ(clicks, 1);
}

// A check tied to a control's arrival runs when the user moves there (Tab, Shift+Tab,
// a click, the prompt's Alt key, focusControl) and never when the focus is handed back
// to it: a message box or another window closing, a drop-down closing.
TEST_F(WindowTest, AFocusInCheckRunsForTheUsersMovesNeverForTheFocusHandedBack)
{
    TinyWindow w;
    int runs = 0;
    w.onFocusIn(w.a, [&] { ++runs; });
    w.onFocusIn(w.combo, [&] { ++runs; });
    Window other(QStringLiteral("Otra_Win")); // a lookup list, say
    const struct {
        const char *what;
        QWidget *from, *to;
        std::function<void()> act;
        int runs;
    } cases[] = {
        {"Tab", w.cancel, w.a, [] { key(Qt::Key_Tab); }, 1},
        {"Shift+Tab", w.check, w.a, [] { key(Qt::Key_Backtab, Qt::ShiftModifier); }, 1},
        {"click", w.b, w.a, [&] { QTest::mouseClick(w.a, Qt::LeftButton); }, 1},
        {"prompt's Alt key", w.b, w.a, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier); }, 1},
        {"focusControl", w.b, w.a, [&] { w.focusControl(w.a); }, 1},
        {"a message closing", w.a, w.a, [] { warningMessage(QStringLiteral("Aviso")); }, 0},
        {"another window closing", w.a, w.a,
         [&] {
             TestSeam::onOpen(QStringLiteral("Otra_Win"), [](Window &o) { o.reject(); });
             other.run();
             QApplication::setActiveWindow(&w); // what the desktop does as it closes
         },
         0},
        {"the drop-down closing", w.combo, w.combo,
         [&] {
             w.combo->showPopup();
             w.combo->hidePopup();
         },
         0},
    };
    TestSeam::onOpen(QStringLiteral("Tiny_Win"), [&](Window &win) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            ASSERT_TRUE(win.focusControl(c.from));
            runs = 0;
            c.act();
            EXPECT_EQ(QApplication::focusWidget(), c.to);
            EXPECT_EQ(runs, c.runs);
        }
        win.reject();
    });
    w.run();
}

// A check run on every arrival of the focus, whatever brought it, shows its message
// again as the box closes (on a desktop, for ever): the seam fails the test.
class EveryFocusInWindow : public TinyWindow {
protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == ok && e->type() == QEvent::FocusIn)
            warningMessage(QStringLiteral("No ha indicado la fecha desde, del periodo."));
        return TinyWindow::eventFilter(o, e);
    }
};

void runCheckOnEveryFocusIn()
{
    EveryFocusInWindow w;
    TestSeam::onOpen(QStringLiteral("Tiny_Win"), [](Window &win) {
        win.focusControl(win.button(QStringLiteral("&Aceptar")));
        win.reject();
    });
    w.run();
}

TEST_F(WindowTest, TheSeamFailsATestWhoseMessageComesBackByTheClosingOfTheOneBefore)
{
    EXPECT_NONFATAL_FAILURE(runCheckOnEveryFocusIn(), "by nothing but the focus the box before it took or gave back");
    const QList<ShownMessage> shown = TestSeam::messages();
    ASSERT_EQ(shown.size(), 2) << "once more, then no further";
    EXPECT_FALSE(shown[0].cameBack);
    EXPECT_TRUE(shown[1].cameBack);
}

// A spin box reads a typed number when the typing ends; a click on a control that takes
// no focus, or a shortcut, ends it too, so what they do uses the number on screen. A
// click inside the box itself (placing the cursor) leaves the typing going.
TEST_F(WindowTest, ATypedNumberCountsBeforeAClickOrShortcutThatKeepsTheFocusInItsBox)
{
    TinyWindow w;
    auto *year = new QSpinBox(&w);
    year->setObjectName(QStringLiteral("anio"));
    year->setRange(0, 9999);
    year->setValue(2026);
    year->setKeyboardTracking(false);
    auto *button = new QToolButton(&w);
    button->setFocusPolicy(Qt::NoFocus);
    w.layout()->addWidget(year);
    w.layout()->addWidget(button);
    QList<int> seen;
    QObject::connect(button, &QToolButton::clicked, &w, [&] { seen << year->value(); });
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F6), &w);
    QObject::connect(shortcut, &QShortcut::activated, &w, [&] { seen << year->value(); });
    TestSeam::onOpen(QStringLiteral("Tiny_Win"), [&](Window &win) {
        ASSERT_TRUE(win.focusControl(year));
        Window::setControlText(year, QStringLiteral("2025"));
        qz::test::click(year->findChild<QLineEdit *>());
        EXPECT_EQ(year->value(), 2026) << "still typing";
        qz::test::click(button);
        Window::setControlText(year, QStringLiteral("2024"));
        QTest::keyClick(year, Qt::Key_F6);
        EXPECT_EQ(QApplication::focusWidget(), year);
        win.reject();
    });
    w.run();
    EXPECT_EQ(seen, (QList<int>{2025, 2024}));
}

TEST_F(WindowTest, AControlIsNamedByWhatItShowsAndDescribedByItsTip)
{
    Window w(QStringLiteral("Tips_Win"));
    auto *l = new QVBoxLayout(&w);
    const QString twoLines = QStringLiteral("Permite eliminar en forma controlada\nregistros de la tabla de auditoria");
    auto *eliminar = new QPushButton(QStringLiteral("Eliminar"), &w);
    eliminar->setToolTip(twoLines);
    eliminar->setAccessibleName(eliminar->toolTip()); // the name a window once gave it
    auto *buscar = new QPushButton(QStringLiteral("&Buscar"), &w);
    Window::setImageTip(buscar, QStringLiteral("Activa opción de buscar."));
    auto *lookup = new QToolButton(&w);
    lookup->setText(QStringLiteral("..."));
    Window::setImageTip(lookup, QStringLiteral("Muestra ventana con datos disponibles."));
    QLabel *mark = requiredMark(&w);
    for (QWidget *x : std::initializer_list<QWidget *>{eliminar, buscar, lookup, mark})
        l->addWidget(x);
    const auto text = [](QWidget *x, QAccessible::Text t) { return QAccessible::queryAccessibleInterface(x)->text(t); };
    TestSeam::onOpen(QStringLiteral("Tips_Win"), [&](Window &win) {
        const struct {
            QWidget *control;
            QString name, description;
        } cases[] = {
            {eliminar, QStringLiteral("Eliminar"), twoLines},
            {buscar, QStringLiteral("Buscar"), QStringLiteral("Activa opción de buscar.")},
            {lookup, QStringLiteral("Muestra ventana con datos disponibles."),
             QStringLiteral("Muestra ventana con datos disponibles.")},
            {mark, QStringLiteral("Requerido"), QStringLiteral("Requerido")},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name.toStdString());
            EXPECT_EQ(text(c.control, QAccessible::Name), c.name);
            EXPECT_EQ(text(c.control, QAccessible::Description), c.description);
        }
        win.reject();
    });
    w.run();
}

TEST(ProgramImages, ShipInsideTheProgramUnderTheirOwnNames)
{
    for (const char *name : {"Requerido.gif", "Excel.gif", "Qznomina.ico", "SplashNomina.jpg", "Procesos.JPG",
                             "buscar.ico", "DATE.ICO"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(programImage(QString::fromLatin1(name)).isNull());
        EXPECT_FALSE(programIcon(QString::fromLatin1(name)).isNull());
    }
    EXPECT_TRUE(programImage(QStringLiteral("NoHay.gif")).isNull());
    QWidget parent;
    QLabel *mark = requiredMark(&parent);
    EXPECT_FALSE(mark->pixmap().isNull()) << "the mark shows";
    EXPECT_EQ(mark->objectName(), QStringLiteral("requerido"));
    EXPECT_EQ(mark->toolTip(), QStringLiteral("Requerido"));
}

// A window asking for more than the screen holds opens at the screen's free area; a
// list's window opens with every column and fifteen rows, and grows with the window.
TEST_F(WindowTest, AWindowOpensNoLargerThanTheScreen)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    Window w(QStringLiteral("Huge_Win"));
    auto *l = new QVBoxLayout(&w);
    auto *big = new QLabel(QStringLiteral("x"), &w);
    big->setMinimumSize(10, 10);
    big->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    l->addWidget(big);
    l->addWidget(new QPushButton(QStringLiteral("&Cerrar"), &w));
    w.resize(4000, 3000); // what its own code asked for
    w.move(-200, 900);
    QRect opened;
    TestSeam::onOpen(QStringLiteral("Huge_Win"), [&](Window &win) {
        opened = win.frameGeometry();
        win.reject();
    });
    w.run();
    EXPECT_TRUE(free.contains(opened)) << opened.x() << "," << opened.y() << " " << opened.width() << "x"
                                       << opened.height();
}

// ---- message boxes ---------------------------------------------------------------

using MessageTest = qz::test::SeamTest;

TEST_F(MessageTest, StandardBoxesCarryTheSystemCaptionsAndIcons)
{
    errorMessage(QStringLiteral("Error eliminando personal| Error: x"));
    warningMessage(QStringLiteral("w"));
    userNotice(QStringLiteral("u"));
    TestSeam::answer(BtnYes);
    EXPECT_TRUE(confirm(QStringLiteral("¿Seguro?"), false));
    EXPECT_FALSE(confirm(QStringLiteral("¿Seguro?"), false)); // nothing queued: the default, No
    EXPECT_TRUE(confirm(QStringLiteral("¿Seguro?"), true));

    const QList<ShownMessage> m = TestSeam::messages();
    ASSERT_EQ(m.size(), 6);
    struct Expected {
        QString caption;
        Icon icon;
        int buttons, def, answer;
    };
    const Expected want[] = {
        {"Mensaje de Error", Icon::Stop, BtnOk, BtnOk, BtnOk},
        {"Mensaje de Advertencia", Icon::Exclamation, BtnOk, BtnOk, BtnOk},
        {"Mensaje al ususario", Icon::Exclamation, BtnOk, BtnOk, BtnOk},
        {"Mensaje de Confirmación", Icon::Question, BtnYes | BtnNo, BtnNo, BtnYes},
        {"Mensaje de Confirmación", Icon::Question, BtnYes | BtnNo, BtnNo, BtnNo},
        {"Mensaje de Confirmación", Icon::Question, BtnYes | BtnNo, BtnYes, BtnYes},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m[i].caption, want[i].caption);
        EXPECT_EQ(m[i].icon, want[i].icon);
        EXPECT_EQ(m[i].buttons, want[i].buttons);
        EXPECT_EQ(m[i].defaultButton, want[i].def);
        EXPECT_EQ(m[i].answer, want[i].answer);
    }
    EXPECT_EQ(m[0].text, QStringLiteral("Error eliminando personal| Error: x")) << "recorded as given";
}

TEST_F(MessageTest, ADefaultNotOnTheBoxFallsBackToItsFirstButton)
{
    EXPECT_EQ(message("t", "c", Icon::Question, BtnYes | BtnNo | BtnCancel, BtnOk), int(BtnYes));
    EXPECT_EQ(message("t", "c", Icon::None, 0, BtnOk), int(BtnOk)) << "no buttons means OK";
}

// Acts on the real box once it shows. A box that does not show, or that `act` leaves
// open, fails the test and is closed at the deadline: the test cannot wait for ever.
class OnRealBox {
public:
    explicit OnRealBox(std::function<void(QMessageBox &)> act) : deadline_(qz::test::kWaitLimit)
    {
        tick_.setInterval(10);
        QObject::connect(&tick_, &QTimer::timeout, [this, act = std::move(act)] {
            QMessageBox *box = shownBox();
            if (box && !acted_) {
                acted_ = true;
                act(*box);
            } else if (acted_ && !box) {
                tick_.stop();
            } else if (deadline_.hasExpired()) {
                tick_.stop();
                ADD_FAILURE() << (acted_ ? "the message box was left open" : "no message box showed");
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                        d->done(QDialog::Rejected);
            }
        });
        tick_.start();
    }

private:
    static QMessageBox *shownBox()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                return box;
        return nullptr;
    }
    QTimer tick_;
    QDeadlineTimer deadline_;
    bool acted_ = false;
};

// The real box, outside the seam: Spanish captions, "|" as a line break, the default
// button, and the answer of the button pressed.
TEST(MessageBoxTest, RealBoxShowsRuntimeCaptionsAndLineBreaks)
{
    qz::installRuntimeTexts();
    ASSERT_FALSE(TestSeam::active());
    QString shownText, shownTitle, defaultText;
    QStringList buttons;
    const OnRealBox onBox([&](QMessageBox &box) {
        shownText = box.text();
        shownTitle = box.windowTitle();
        for (QAbstractButton *b : box.buttons())
            buttons << b->text();
        defaultText = box.defaultButton() ? box.defaultButton()->text() : QString();
        for (QAbstractButton *b : box.buttons())
            if (b->text() == QStringLiteral("&No"))
                b->click();
    });
    const int answer = message(QStringLiteral("¿Borrar?|Confirme"), kCaptionConfirmacion, Icon::Question,
                               BtnYes | BtnNo, BtnYes);
    EXPECT_EQ(answer, int(BtnNo));
    EXPECT_EQ(shownText, QStringLiteral("¿Borrar?\nConfirme"));
    EXPECT_EQ(shownTitle, QStringLiteral("Mensaje de Confirmación"));
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"&No", "&Si"}));
    EXPECT_EQ(defaultText, QStringLiteral("&Si"));
}

// A box with a short text is as wide as its caption needs in a window manager's title
// bar: the caption in bold beside the bar's icon and buttons (under openbox "Mensaje de
// Advertencia" showed cut, "Mensaje … vertencia", until the box was some 105 px wider
// than the bold caption).
TEST(MessageBoxTest, ABoxIsAsWideAsItsCaptionNeedsInATitleBar)
{
    qz::installRuntimeTexts();
    ASSERT_FALSE(TestSeam::active());
    for (const QString &caption : {kCaptionAdvertencia, kCaptionConfirmacion, kCaptionError, kCaptionUsuario}) {
        SCOPED_TRACE(caption.toStdString());
        int width = 0, needed = 0;
        const OnRealBox onBox([&](QMessageBox &box) {
            QFont bold = box.font();
            bold.setBold(true);
            needed = QFontMetrics(bold).horizontalAdvance(caption) + 105;
            width = box.width();
            box.buttons().constFirst()->click();
        });
        message(QStringLiteral("w"), caption, Icon::Exclamation, BtnOk, BtnOk);
        EXPECT_GE(width, needed);
    }
}

} // namespace
