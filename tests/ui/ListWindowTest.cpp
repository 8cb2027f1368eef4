// The list window's select mode over a small table of its own: what "&Seleccionar"
// and "&Cerrar" answer by request, and a window's own check refusing a row (the window
// stays open on the list) or closing the window itself.
#include "UiTest.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "support/Seam.h"
#include "support/TestDb.h"
#include "ui/Browse.h"
#include "ui/ListWindow.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include "ui/Message.h"
#include <QTableView>
#include <functional>
#include <memory>

namespace qz::uitest {

#define QZTSTLST_FIELDS(F) \
    F(CODIGO, Text, 10, 0) \
    F(NOMBRE, Text, 20, 0)
#define QZTSTLST_KEYS(K) K(KEYLST01, Unique, "CODIGO")
QZ_DECLARE_TABLE(QZTSTLST, TLS, Company)
QZ_DEFINE_TABLE(QZTSTLST, TLS, Company)

} // namespace qz::uitest

namespace {

using namespace qz;
using namespace qz::ui;
using qz::uitest::QZTSTLST;
using qz::uitest::TLS;

// A list of the test table whose check is whatever the test gives it.
class TestList : public ListWindow {
public:
    explicit TestList(std::function<bool(TestList &)> check = {})
        : ListWindow(QStringLiteral("TestList_Brw"), QZTSTLST::def(), &TLS), check_(std::move(check))
    {
        setHeading(QStringLiteral("Códigos"));
        browse()->addColumn({QStringLiteral("Código"), QZTSTLST::F_CODIGO, QStringLiteral("s10")});
        browse()->addColumn({QStringLiteral("Nombre"), QZTSTLST::F_NOMBRE, QStringLiteral("s20")});
        browse()->addTab({QStringLiteral("Por &Código"), QZTSTLST::KEYLST01, {}, QZTSTLST::F_CODIGO});
        addLocatorPrompt();
    }
    using ListWindow::closeWith;
    int checks = 0;

protected:
    bool selectionAccepted() override
    {
        ++checks;
        return !check_ || check_(*this);
    }

private:
    std::function<bool(TestList &)> check_;
};

class ListWindowTest : public qz::test::SeamTest {
protected:
    void SetUp() override
    {
        SeamTest::SetUp();
        QZ_REQUIRE_DB();
        db = std::make_unique<qz::test::TestDatabase>();
    }
    void TearDown() override
    {
        db.reset();
        SeamTest::TearDown();
    }
    void add(const QString &codigo, const QString &nombre)
    {
        qz::data::Table t(TLS);
        TLS.clear();
        TLS.CODIGO = codigo;
        TLS.NOMBRE = nombre;
        ASSERT_TRUE(t.add()) << qPrintable(t.errorText());
    }
    // Runs a TestList made with the request and check given; returns its response.
    int run(int request, std::function<void(TestList &)> script, std::function<bool(TestList &)> check = {})
    {
        TestSeam::onOpen(QStringLiteral("TestList_Brw"),
                         [script](Window &w) { script(static_cast<TestList &>(w)); });
        GlobalRequest = request;
        GlobalResponse = NoResponse;
        runListWindow<TestList>(std::move(check));
        return GlobalResponse;
    }
    static void highlight(TestList &w, int row) { w.browse()->selectRow(row); }

    std::unique_ptr<qz::test::TestDatabase> db;
};

TEST_F(ListWindowTest, SelectAndCloseAnswerByRequest)
{
    add(QStringLiteral("A1"), QStringLiteral("Uno"));
    add(QStringLiteral("B2"), QStringLiteral("Dos"));
    struct Case {
        int request;
        bool always;
        const char *button;
        int response;
        bool selectShown;
    } cases[] = {
        {SelectRecord, false, "&Seleccionar", RequestCompleted, true},
        {SelectRecord, false, "&Cerrar", RequestCancelled, true},
        {NoRequest, false, "&Cerrar", RequestCompleted, false},
        {ChangeRecord, false, "&Cerrar", RequestCompleted, false},
        {NoRequest, true, "&Seleccionar", RequestCompleted, true},
        {NoRequest, true, "&Cerrar", RequestCompleted, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.button) + " request " + std::to_string(c.request) + (c.always ? " always" : ""));
        TLS.clear();
        bool shown = !c.selectShown;
        const int response = run(c.request, [&](TestList &w) {
            if (c.always)
                w.setSelectsAlways(true);
            shown = w.selectButton()->isVisible();
            highlight(w, 1);
            w.press(QString::fromLatin1(c.button));
        });
        EXPECT_EQ(response, c.response);
        EXPECT_EQ(shown, c.selectShown);
        EXPECT_EQ(TLS.CODIGO, c.button == std::string("&Seleccionar") ? QStringLiteral("B2") : QString());
    }
    EXPECT_TRUE(TestSeam::closedBySeam().isEmpty());
}

TEST_F(ListWindowTest, RefusedCheckKeepsTheWindowOpenOnTheList)
{
    add(QStringLiteral("A1"), QStringLiteral("Uno"));
    add(QStringLiteral("B2"), QStringLiteral("Dos"));
    bool openAfterRefusal = false;
    bool listFocusedAfterRefusal = false;
    int checksAfterRefusal = 0;
    const int response = run(SelectRecord, [&](TestList &w) {
        highlight(w, 0);
        w.press(QStringLiteral("&Seleccionar"));
        openAfterRefusal = w.isVisible();
        listFocusedAfterRefusal = QApplication::focusWidget() == w.browse()->view();
        checksAfterRefusal = w.checks;
        highlight(w, 1);
        w.press(QStringLiteral("&Seleccionar"));
    }, [](TestList &) { return TLS.CODIGO != QStringLiteral("A1"); });
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_TRUE(listFocusedAfterRefusal);
    EXPECT_EQ(checksAfterRefusal, 1);
    EXPECT_EQ(response, int(RequestCompleted));
    EXPECT_EQ(TLS.CODIGO, QStringLiteral("B2"));
    EXPECT_TRUE(TestSeam::closedBySeam().isEmpty());

    // A check that closes the window itself decides the response.
    const int closed = run(SelectRecord, [](TestList &w) { w.press(QStringLiteral("&Seleccionar")); },
                           [](TestList &w) {
                               w.closeWith(RequestCancelled);
                               return false;
                           });
    EXPECT_EQ(closed, int(RequestCancelled));
    EXPECT_TRUE(TestSeam::closedBySeam().isEmpty());
}

TEST_F(ListWindowTest, EmptyListSelectsNothingAndRunsNoCheck)
{
    int checks = -1;
    const int response = run(SelectRecord, [&](TestList &w) {
        w.press(QStringLiteral("&Seleccionar"));
        EXPECT_TRUE(w.isVisible());
        checks = w.checks;
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(response, int(RequestCancelled));
}

TEST_F(ListWindowTest, InsertAndDeleteOnTheListPressAgregarAndBorrar)
{
    add(QStringLiteral("A1"), QStringLiteral("Uno"));
    add(QStringLiteral("B2"), QStringLiteral("Dos"));
    // The update form: a small form window that asks the delete question itself.
    QList<int> requests;
    const auto form = [&] {
        requests << GlobalRequest;
        Window f(QStringLiteral("TestList_Upd"));
        (new QVBoxLayout(&f))->addWidget(new QPushButton(QStringLiteral("&Aceptar"), &f));
        TestSeam::onOpen(QStringLiteral("TestList_Upd"), [](Window &w) {
            if (GlobalRequest == DeleteRecord && confirm(QStringLiteral("¿Desea borrar este registro?"), false))
                w.accept();
            else
                w.reject();
        });
        GlobalResponse = f.run() == QDialog::Accepted ? RequestCompleted : RequestCancelled;
    };
    const struct {
        int key;
        int request;
        bool question;
    } cases[] = {{Qt::Key_Insert, InsertRecord, false}, {Qt::Key_Delete, DeleteRecord, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.request);
        TestSeam::clear();
        requests.clear();
        run(NoRequest, [&](TestList &w) {
            w.addUpdateButtons(form);
            QCoreApplication::processEvents(); // buttons added to an open window show once it is idle
            highlight(w, 1);
            w.browse()->view()->setFocus();
            qz::test::key(c.key);
            w.press(QStringLiteral("&Cerrar"));
        });
        EXPECT_EQ(requests, QList<int>{c.request});
        EXPECT_TRUE(TestSeam::openedWindows().contains(QStringLiteral("TestList_Upd")));
        EXPECT_EQ(qz::test::shownTexts().contains(QStringLiteral("¿Desea borrar este registro?")), c.question);
    }
    // In view mode the buttons are there, but nothing opens.
    requests.clear();
    run(ViewRecord, [&](TestList &w) {
        w.addUpdateButtons(form);
        w.browse()->view()->setFocus();
        qz::test::key(Qt::Key_Insert);
        qz::test::key(Qt::Key_Delete);
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_TRUE(requests.isEmpty());
}

TEST_F(ListWindowTest, EnterChangesTheRowWhereTheWindowAsksForIt)
{
    add(QStringLiteral("A1"), QStringLiteral("Uno"));
    for (const bool asks : {false, true}) {
        int changes = 0;
        run(NoRequest, [&](TestList &w) {
            w.addUpdateButtons([&] {
                changes += GlobalRequest == ChangeRecord;
                GlobalResponse = RequestCancelled;
            });
            w.setEnterChanges(asks);
            QCoreApplication::processEvents();
            w.browse()->view()->setFocus();
            qz::test::key(Qt::Key_Return);
            w.press(QStringLiteral("&Cerrar"));
        });
        EXPECT_EQ(changes, asks ? 1 : 0);
    }
}

// The locator, laid out above the list, is reached from the keyboard: Tab from the list
// goes to it and Shift+Tab back (and past it, Tab leaves the list for the buttons); its
// prompt's Alt letter goes to it from anywhere. What is typed there locates. A screen
// reader names the list by the window's heading.
TEST_F(ListWindowTest, TheLocatorIsReachedByTabFromItsListAndByItsAltLetter)
{
    add(QStringLiteral("A1"), QStringLiteral("Uno"));
    add(QStringLiteral("B2"), QStringLiteral("Dos"));
    QStringList forward, backward;
    QString located, listName;
    bool altReached = false;
    run(SelectRecord, [&](TestList &w) {
        QLineEdit *locator = w.browse()->locator();
        listName = QAccessible::queryAccessibleInterface(w.browse()->view())->text(QAccessible::Name);
        const auto here = [&w, locator] {
            QWidget *f = QApplication::focusWidget();
            if (f == w.browse()->view())
                return QStringLiteral("lista");
            if (f == locator)
                return QStringLiteral("localizador");
            auto *b = qobject_cast<QAbstractButton *>(f);
            return b ? Window::withoutAmpersand(b->text()) : QString::fromLatin1(f ? f->metaObject()->className() : "-");
        };
        forward << here(); // the window opens on its list
        for (int i = 0; i < 2; ++i) {
            qz::test::key(Qt::Key_Tab);
            forward << here();
        }
        for (int i = 0; i < 2; ++i) {
            qz::test::key(Qt::Key_Backtab, Qt::ShiftModifier);
            backward << here();
        }
        qz::test::key(Qt::Key_Tab);
        QTest::keyClicks(locator, QStringLiteral("b"));
        located = w.browse()->selectedValue(QZTSTLST::F_CODIGO).toString().trimmed();
        w.browse()->view()->setFocus();
        QTest::keyClick(&w, Qt::Key_L, Qt::AltModifier);
        altReached = QApplication::focusWidget() == locator;
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_EQ(forward, (QStringList{"lista", "localizador", "Seleccionar"}));
    EXPECT_EQ(backward, (QStringList{"localizador", "lista"}));
    EXPECT_TRUE(altReached);
    EXPECT_EQ(located, QStringLiteral("B2"));
    EXPECT_EQ(listName, QStringLiteral("Códigos"));
}

// A window that lays out its own buttons: each list takes the buttons nearest to it,
// and a list whose own add button is hidden takes none of another list's.
TEST(ListKeys, AListWithoutBindingTakesTheUpdateButtonsNearestToIt)
{
    TestSeam::install();
    Window w(QStringLiteral("TwoLists"));
    auto *v = new QVBoxLayout(&w);
    auto *main = new QTableView(&w);
    auto *agregar = new QPushButton(QStringLiteral("&Agregar"), &w);
    auto *borrar = new QPushButton(QStringLiteral("&Borrar"), &w);
    auto *panel = new QGroupBox(QStringLiteral("Resumen"), &w);
    auto *side = new QTableView(panel);
    auto *sideAdd = new QPushButton(QStringLiteral("&Agregar"), panel);
    auto *sideChange = new QPushButton(QStringLiteral("&Modificar"), panel);
    auto *p = new QVBoxLayout(panel);
    for (QWidget *x : std::initializer_list<QWidget *>{side, sideAdd, sideChange})
        p->addWidget(x);
    for (QWidget *x : std::initializer_list<QWidget *>{main, agregar, borrar, panel})
        v->addWidget(x);
    sideAdd->hide();
    QStringList pressed;
    for (QPushButton *b : {agregar, borrar, sideAdd, sideChange})
        QObject::connect(b, &QPushButton::clicked, &w, [&pressed, b] { pressed << b->parentWidget()->objectName() + b->text(); });
    panel->setObjectName(QStringLiteral("panel"));
    TestSeam::onOpen(QStringLiteral("TwoLists"), [&](Window &) {
        main->setFocus();
        qz::test::key(Qt::Key_Insert);
        qz::test::key(Qt::Key_Delete);
        side->setFocus();
        qz::test::key(Qt::Key_Insert);
        qz::test::key(Qt::Key_Delete);
        EXPECT_EQ(listButton(side, Qt::Key_Return), sideChange);
        w.reject();
    });
    w.run();
    EXPECT_EQ(pressed, (QStringList{"TwoLists&Agregar", "TwoLists&Borrar"}));
    TestSeam::uninstall();
}

} // namespace
