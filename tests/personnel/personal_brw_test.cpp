// The employees browse: state tabs with their counts, the per-tab search, the refusal
// of "Transferido" rows, the located employee opening in the form, the summary panel.
#include "personnel/Personal_Brw.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/StatementHook.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "personnel/EmployeesFixture.h"
#include "personnel/Register.h"
#include "platform/PrintQString.h"
#include "support/Seam.h"
#include "ui/Browse.h"
#include "ui/Procedures.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"
#include "zundaril/Lookups.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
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

constexpr int kFicha = 1, kApenom = 2;
const QString kRefused = QStringLiteral("El integrante no puede ser modificado.|Se encuentra en estado (Transferido).");

class PersonalBrwTest : public test::EmployeesTest {
protected:
    void fillFixture() override
    {
        personnel::registerPersonnelProcedures();
        zundaril::registerLookupProcedures();
        // The employee form stands in: it records what it was asked for.
        ui::registerProcedure(QStringLiteral("UpdateQzNomPer"), [this] {
            formCalls << QStringLiteral("%1:%2").arg(GlobalRequest).arg(PER.FICHA);
            GlobalResponse = RequestCancelled;
        });
        DCT.BORRAPER = 1;
    }

    void browse(std::function<void(Window &, Browse *)> script, int request = NoRequest)
    {
        TestSeam::onOpen(QStringLiteral("Personal_Brw"), [script](Window &w) {
            script(w, listOf(w));
            w.press(QStringLiteral("&Cerrar"));
        });
        GlobalRequest = request;
        ASSERT_TRUE(ui::callProcedure(QStringLiteral("Personal_Brw")));
    }

    static QString total(Window &w) { return w.text(QStringLiteral("totalActivos")); }

    // Runs a search of `letter` for `text` on the current tab.
    static void search(Window &w, const QString &letter, const QString &text)
    {
        w.button(QStringLiteral("busqueda") + letter)->click();
        enterSearch(w, text);
    }

    QStringList formCalls;
};

} // namespace

TEST_F(PersonalBrwTest, EachTabListsItsStateAndCountsIt)
{
    addEmployee(QStringLiteral("001"), QStringLiteral("A,A"), QStringLiteral("Activo"));
    addEmployee(QStringLiteral("002"), QStringLiteral("B,B"), QStringLiteral("Nuevo"));
    addEmployee(QStringLiteral("003"), QStringLiteral("C,C"), QStringLiteral("Transferido"));
    addEmployee(QStringLiteral("004"), QStringLiteral("D,D"), QStringLiteral("Suspendido"));
    addEmployee(QStringLiteral("005"), QStringLiteral("E,E"), QStringLiteral("Comisión"));
    addEmployee(QStringLiteral("006"), QStringLiteral("F,F"), QStringLiteral("Inactivo"));
    addEmployee(QStringLiteral("007"), QStringLiteral("G,G"), QStringLiteral("Activo"));
    addEmployee(QStringLiteral("008"), QStringLiteral("H,H"), QStringLiteral("Activo"), 2); // another payroll type

    QList<QStringList> rows;
    QStringList totals;
    browse([&](Window &w, Browse *b) {
        for (int tab = 0; tab < personnel::TabCount; ++tab) {
            b->setCurrentTab(tab);
            rows << columnTexts(b, kFicha);
            totals << total(w);
        }
    });
    const QList<QStringList> expected{{"001", "007"}, {"002"}, {"004"}, {}, {}, {"006"}, {"003", "005"}};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(totals, QStringList({"2", "1", "1", "", "", "1", "2"}));
}

TEST_F(PersonalBrwTest, TransferredEmployeeIsRefusedByModificar)
{
    addEmployee(QStringLiteral("003"), QStringLiteral("C,C"), QStringLiteral("Transferido"));
    addEmployee(QStringLiteral("005"), QStringLiteral("E,E"), QStringLiteral("Comisión"));
    browse([&](Window &w, Browse *b) {
        b->setCurrentTab(personnel::TabOtros);
        ASSERT_TRUE(selectRowWith(b, kFicha, QStringLiteral("003")));
        w.press(QStringLiteral("&Modificar"));
        ASSERT_TRUE(selectRowWith(b, kFicha, QStringLiteral("005")));
        w.press(QStringLiteral("&Modificar"));
    });
    EXPECT_EQ(shownTexts(), QStringList({kRefused}));
    EXPECT_EQ(formCalls, QStringList({QStringLiteral("2:005")}));
}

TEST_F(PersonalBrwTest, ViewRequestOpensNoForm)
{
    addEmployee(QStringLiteral("001"), QStringLiteral("A,A"), QStringLiteral("Activo"));
    browse([&](Window &w, Browse *) {
        w.press(QStringLiteral("&Agregar"));
        w.press(QStringLiteral("&Modificar"));
    }, ViewRecord);
    EXPECT_TRUE(formCalls.isEmpty());
    EXPECT_EQ(GlobalResponse, int(RequestCompleted));
}

TEST_F(PersonalBrwTest, SearchHoldsOnTheTabItWasMadeOn)
{
    addEmployee(QStringLiteral("100"), QStringLiteral("PEREZ,JUAN"), QStringLiteral("Activo"));
    addEmployee(QStringLiteral("101"), QStringLiteral("PERALTA,ANA"), QStringLiteral("Activo"));
    addEmployee(QStringLiteral("102"), QStringLiteral("GOMEZ,LUIS"), QStringLiteral("Activo"));
    addEmployee(QStringLiteral("200"), QStringLiteral("PEREZ,ROSA"), QStringLiteral("Nuevo"));
    addEmployee(QStringLiteral("201"), QStringLiteral("DIAZ,JOSE"), QStringLiteral("Nuevo"));
    browse([&](Window &w, Browse *b) {
        // Prefix search in any case, ordered by the searched field.
        search(w, QStringLiteral("N"), QStringLiteral("  per"));
        EXPECT_EQ(columnTexts(b, kApenom), QStringList({"PERALTA,ANA", "PEREZ,JUAN"}));
        EXPECT_EQ(total(w), QStringLiteral("2"));

        b->setCurrentTab(personnel::TabNuevos);
        EXPECT_EQ(columnTexts(b, kFicha), QStringList({"200", "201"})) << "another tab keeps its own rows";
        search(w, QStringLiteral("N"), QStringLiteral("*os*"));
        EXPECT_EQ(columnTexts(b, kFicha), QStringList({"201", "200"}));
        search(w, QStringLiteral("N"), QStringLiteral("d"));
        EXPECT_EQ(columnTexts(b, kFicha), QStringList({"201"}));
        EXPECT_EQ(total(w), QStringLiteral("1"));

        b->setCurrentTab(personnel::TabActivos);
        EXPECT_EQ(columnTexts(b, kFicha), QStringList({"101", "100"})) << "the first tab's search stays";

        // An empty search shows the whole tab again.
        search(w, QStringLiteral("F"), QString());
        EXPECT_EQ(columnTexts(b, kFicha), QStringList({"100", "101", "102"}));
    });
    EXPECT_EQ(GLO.COLABUSCAR, QStringList({"per*", "*os*", "d*", "*"}));
}

TEST_F(PersonalBrwTest, SearchCharactersOtherThanTheWildcardsMatchLiterally)
{
    for (const char *f : {"50%X", "500", "5A", "5_B", "5XB"})
        addEmployee(QString::fromLatin1(f), QStringLiteral("X,Y"), QStringLiteral("Activo"));
    QList<QStringList> found;
    browse([&](Window &w, Browse *b) {
        for (const char *text : {"50%", "5_", "5?B", "'5"}) {
            search(w, QStringLiteral("F"), QString::fromLatin1(text));
            found << columnTexts(b, kFicha);
        }
    });
    const QList<QStringList> expected{{"50%X"}, {"5_B"}, {"5XB", "5_B"}, {}};
    EXPECT_EQ(found, expected);
}

TEST_F(PersonalBrwTest, EscInTheSearchBoxDoesNotSearch)
{
    addEmployee(QStringLiteral("100"), QStringLiteral("PEREZ,JUAN"), QStringLiteral("Activo"));
    browse([&](Window &w, Browse *b) {
        w.button(QStringLiteral("busquedaF"))->click();
        QWidget *box = w.control(QStringLiteral("buscar"));
        w.focusControl(box);
        Window::setControlText(box, QStringLiteral("9"));
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &esc);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), b->view());
        EXPECT_EQ(columnTexts(b, kFicha), QStringList({"100"}));
    });
    EXPECT_TRUE(GLO.COLABUSCAR.isEmpty());
}

// Enter on a search choice takes it and moves on to the search box; "Constante", which
// searches nothing of its own, keeps the focus.
TEST_F(PersonalBrwTest, EnterOnASearchChoiceMovesToTheSearchBoxButConstante)
{
    addEmployee(QStringLiteral("100"), QStringLiteral("PEREZ,JUAN"), QStringLiteral("Activo"));
    QStringList landed, letters;
    browse([&](Window &w, Browse *) {
        for (const char *letter : {"C", "T", "N", "Y", "X", "O", "F"}) {
            w.press(QStringLiteral("Buscar y ordenar"));
            landed << test::focusAfterEnter(w, w.control(QStringLiteral("busqueda") + QLatin1String(letter)));
            letters << GLO.SELINFO;
        }
    });
    EXPECT_EQ(landed, QStringList({"buscar", "buscar", "buscar", "buscar", "buscar", "busquedaO", "buscar"}));
    EXPECT_EQ(letters, QStringList({"C", "T", "N", "Y", "X", "O", "F"}));
    EXPECT_TRUE(GLO.COLABUSCAR.isEmpty()) << "no search ran";
}

// The search runs on Enter only: leaving the box (a click on a tab) keeps the list.
TEST_F(PersonalBrwTest, LeavingTheSearchBoxDoesNotSearch)
{
    addEmployee(QStringLiteral("100"), QStringLiteral("PEREZ,JUAN"), QStringLiteral("Activo"));
    addEmployee(QStringLiteral("200"), QStringLiteral("DIAZ,JOSE"), QStringLiteral("Activo"));
    QStringList afterLeaving, afterEnter;
    browse([&](Window &w, Browse *b) {
        w.button(QStringLiteral("busquedaF"))->click();
        typeSearch(w, QStringLiteral("2"));
        w.focusControl(b->view());
        afterLeaving = columnTexts(b, kFicha);
        search(w, QStringLiteral("F"), QStringLiteral("2"));
        afterEnter = columnTexts(b, kFicha);
    });
    EXPECT_EQ(afterLeaving, QStringList({"100", "200"}));
    EXPECT_EQ(afterEnter, QStringList({"200"}));
    EXPECT_EQ(GLO.COLABUSCAR, QStringList({"2*"}));
}

// A count that cannot be read shows blank, never the count of the tab before.
TEST_F(PersonalBrwTest, ACountThatFailsIsBlank)
{
    addEmployee(QStringLiteral("100"), QStringLiteral("PEREZ,JUAN"), QStringLiteral("Activo"));
    addEmployee(QStringLiteral("200"), QStringLiteral("DIAZ,JOSE"), QStringLiteral("Nuevo"));
    QString before, after;
    browse([&](Window &w, Browse *b) {
        before = total(w);
        // The employee table goes away under the list.
        const QString table = data::Database::sqlName(QZNOMPER::def());
        const QString schema = table.left(table.lastIndexOf(QLatin1Char('.')) + 1);
        ASSERT_TRUE(data::Database::exec(QStringLiteral("ALTER TABLE %1 RENAME TO \"QZNOMPER_AUSENTE\"").arg(table)));
        b->setCurrentTab(personnel::TabNuevos);
        after = total(w);
        ASSERT_TRUE(data::Database::exec(
            QStringLiteral("ALTER TABLE %1\"QZNOMPER_AUSENTE\" RENAME TO \"QZNOMPER\"").arg(schema)));
    });
    EXPECT_EQ(before, QStringLiteral("1"));
    EXPECT_EQ(after, QString());
    EXPECT_FALSE(shownTexts().isEmpty()); // the read error was reported
}

TEST_F(PersonalBrwTest, AssistedSearchOpensTheEmployeeFoundInTheForm)
{
    addEmployee(QStringLiteral("100"), QStringLiteral("PEREZ,JUAN"), QStringLiteral("Activo"));
    addEmployee(QStringLiteral("A7"), QStringLiteral("GOMEZ,LUIS"), QStringLiteral("Inactivo"));
    addEmployee(QStringLiteral("300"), QStringLiteral("GIL,ANA"), QStringLiteral("Transferido"));
    const auto choose = [](const QString &text) {
        TestSeam::onOpen(QStringLiteral("ASISEARCH"), [text](Window &s) {
            s.type(QStringLiteral("buscar"), text);
            s.press(QStringLiteral("&Seleccionar"));
        });
    };
    browse([&](Window &w, Browse *) {
        // Not on the tab shown, and a number with a letter: still the one found.
        choose(QStringLiteral("gomez"));
        w.press(QStringLiteral("Buscar Asistida"));
        choose(QStringLiteral("gil"));
        w.press(QStringLiteral("Buscar Asistida"));
        TestSeam::onOpen(QStringLiteral("ASISEARCH"), [](Window &s) { s.press(QStringLiteral("&Cerrar")); });
        w.press(QStringLiteral("Buscar Asistida"));
    });
    EXPECT_EQ(formCalls, QStringList({QStringLiteral("2:A7")}));
    EXPECT_EQ(shownTexts(), QStringList({kRefused}));
}

TEST_F(PersonalBrwTest, SummaryShowsTheHighlightedEmployee)
{
    data::Table pro(PRO);
    PRO.clear();
    PRO.CODORG = 4;
    PRO.DESCRIP = QStringLiteral("Contador");
    ASSERT_TRUE(pro.add());
    data::Table cam(CAM);
    CAM.clear();
    CAM.TABLA = QStringLiteral("QzNomPer");
    CAM.ID = 1;
    CAM.DESCRIP = QStringLiteral("Talla");
    ASSERT_TRUE(cam.add());
    addEmployee(QStringLiteral("100"), QStringLiteral("PEREZ,JUAN"), QStringLiteral("Activo"));
    addEmployee(QStringLiteral("101"), QStringLiteral("RUIZ,EVA"), QStringLiteral("Activo"));
    data::Table per(PER);
    PER.clear();
    PER.FICHA = QStringLiteral("100");
    ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
    PER.CODPRO = 4;
    ASSERT_TRUE(per.put());
    data::Table pca(PCA);
    PCA.clear();
    PCA.FICHA = QStringLiteral("100");
    PCA.ID = 1;
    PCA.VALOR = QStringLiteral("M");
    ASSERT_TRUE(pca.add());

    browse([&](Window &w, Browse *b) {
        ASSERT_TRUE(selectRowWith(b, kFicha, QStringLiteral("100")));
        EXPECT_EQ(w.text(QStringLiteral("FICHA")), QStringLiteral("100"));
        EXPECT_EQ(w.text(QStringLiteral("PRO_DESCRIP")), QStringLiteral("Contador"));
        auto *campos = w.findChild<QTableWidget *>(QStringLiteral("camposAdicionales"));
        ASSERT_EQ(campos->rowCount(), 1);
        EXPECT_EQ(campos->item(0, 0)->text(), QStringLiteral("Talla"));
        EXPECT_EQ(campos->item(0, 1)->text(), QStringLiteral("M"));
        EXPECT_EQ(w.control(QStringLiteral("foto"))->accessibleName(), QStringLiteral("Foto del integrante"));

        ASSERT_TRUE(selectRowWith(b, kFicha, QStringLiteral("101")));
        EXPECT_EQ(w.text(QStringLiteral("NOMBRES")), QStringLiteral("EVA"));
        EXPECT_EQ(w.text(QStringLiteral("PRO_DESCRIP")), QString()) << "no profession: not the previous one's";
        EXPECT_EQ(campos->rowCount(), 0);
    });
}

// The summary follows the highlighted employee once the key is handled: End then Home
// before the window's events run read no summary (the list ends on the employee shown),
// a move to another employee reads one.
TEST_F(PersonalBrwTest, TheSummaryIsReadOncePerEmployeeShown)
{
    for (const char *ficha : {"100", "101", "102"})
        addEmployee(QString::fromLatin1(ficha), QStringLiteral("PEREZ,JUAN"), QStringLiteral("Activo"));
    int summaries = -1;
    browse([&](Window &w, Browse *b) {
        ASSERT_EQ(w.text(QStringLiteral("FICHA")), QStringLiteral("100"));
        const auto key = [b](int k) {
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
            QApplication::sendEvent(b->view(), &press);
        };
        // Each summary reads the employee's additional fields once.
        int reads = 0;
        data::statementObserver() = [&reads](const QString &sql, const QVariantList &) {
            reads += sql.contains(QLatin1String("QZNOMPCA")) ? 1 : 0;
        };
        key(Qt::Key_End);
        key(Qt::Key_Home);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        const int endHome = reads;
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        data::statementObserver() = {};
        EXPECT_EQ(endHome, 0);
        summaries = reads;
        EXPECT_EQ(w.text(QStringLiteral("FICHA")), QStringLiteral("102"));
    });
    EXPECT_EQ(summaries, 1);
}

// The additional fields list in their own order until a heading is clicked.
TEST_F(PersonalBrwTest, AdditionalFieldsSortByAClickOnAHeading)
{
    data::Table cam(CAM), pca(PCA);
    for (auto [id, campo, valor] : {std::tuple{1, "Talla", "M"}, {2, "Color", "Azul"}, {3, "Zona", "Este"}}) {
        CAM.clear();
        CAM.TABLA = QStringLiteral("QzNomPer");
        CAM.ID = id;
        CAM.DESCRIP = QString::fromLatin1(campo);
        ASSERT_TRUE(cam.add());
        PCA.clear();
        PCA.FICHA = QStringLiteral("100");
        PCA.ID = id;
        PCA.VALOR = QString::fromLatin1(valor);
        ASSERT_TRUE(pca.add());
    }
    addEmployee(QStringLiteral("100"), QStringLiteral("PEREZ,JUAN"), QStringLiteral("Activo"));
    addEmployee(QStringLiteral("101"), QStringLiteral("RUIZ,EVA"), QStringLiteral("Activo"));
    QList<QStringList> seen;
    browse([&](Window &w, Browse *b) {
        auto *campos = w.findChild<QTableWidget *>(QStringLiteral("camposAdicionales"));
        const auto campoColumn = [campos] {
            QStringList c;
            for (int r = 0; r < campos->rowCount(); ++r)
                c << campos->item(r, 0)->text();
            return c;
        };
        const auto clickCampo = [campos] {
            QHeaderView *h = campos->horizontalHeader();
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
        };
        ASSERT_TRUE(selectRowWith(b, kFicha, QStringLiteral("100")));
        seen << campoColumn();
        clickCampo();
        seen << campoColumn();
        clickCampo();
        seen << campoColumn();
        ASSERT_TRUE(selectRowWith(b, kFicha, QStringLiteral("101")));
        ASSERT_TRUE(selectRowWith(b, kFicha, QStringLiteral("100")));
        seen << campoColumn();
    });
    const QList<QStringList> expected{{"Talla", "Color", "Zona"}, {"Color", "Talla", "Zona"},
                                      {"Zona", "Talla", "Color"}, {"Zona", "Talla", "Color"}};
    EXPECT_EQ(seen, expected);
}

TEST(PersonalBrwRules, ColoursByState)
{
    struct Case {
        const char *estado;
        QColor text, selectedText, selectedBackground;
    };
    const Case cases[] = {
        {"Nuevo", QColor(0, 255, 64), QColor(0, 0, 0), QColor(0, 255, 64)},
        {"Suspendido", QColor(255, 255, 0), QColor(0, 0, 0), QColor(255, 255, 0)},
        {"Inactivo  ", QColor(255, 0, 0), QColor(), QColor(255, 0, 0)},
        {"Vacaciones", QColor(0, 128, 128), QColor(), QColor(0, 128, 128)},
        {"Activo", QColor(), QColor(), QColor()},
        {"Transferido", QColor(), QColor(), QColor()},
    };
    for (const Case &c : cases) {
        const ui::CellColours got = personnel::estadoColours(QString::fromLatin1(c.estado));
        EXPECT_EQ(got.text, c.text) << c.estado;
        EXPECT_FALSE(got.background.isValid()) << c.estado;
        EXPECT_EQ(got.selectedText, c.selectedText) << c.estado;
        EXPECT_EQ(got.selectedBackground, c.selectedBackground) << c.estado;
    }
}

// On a 1366x768 laptop screen and on a 1024x768 one, less a window manager's frame, the
// browse can be as small as the screen and still shows, inside the window, the whole
// "Resumen Ficha Técnica" panel with its "&Modificar" and five rows of its additional
// fields. Moving to another employee moves nothing: the panel keeps its width.
TEST_F(PersonalBrwTest, TheBrowseAndItsSummaryFitTheScreenAndKeepTheirPlace)
{
    addEmployee(QStringLiteral("001"), QStringLiteral("PEREZ,ANA"), QStringLiteral("Activo"));
    addEmployee(QStringLiteral("002"),
                QStringLiteral("HERNANDEZ RODRIGUEZ DE LA SANT,MARIA ALEJANDRA JOSEFINA DEL C"), // thirty and thirty
                QStringLiteral("Activo"));
    for (const QSize screen : {QSize(1366, 768), QSize(1024, 768)}) {
        SCOPED_TRACE(screen.width());
        const QSize room = screen - QSize(Window::kFrameWidth, Window::kFrameHeight);
        QSize least;
        QStringList outside;
        QList<int> panelWidths, listWidths;
        browse([&](Window &w, Browse *b) {
            least = w.minimumSizeHint();
            w.resize(w.sizeHint().boundedTo(room));
            w.layout()->activate();
            const QRect inside(QPoint(0, 0), w.size());
            QWidget *panel = nullptr;
            for (QGroupBox *g : w.findChildren<QGroupBox *>())
                if (g->title() == QStringLiteral("Resumen Ficha Técnica"))
                    panel = g;
            ASSERT_NE(panel, nullptr);
            for (QWidget *c : {panel, w.control(QStringLiteral("modificarCampo")), w.control(QStringLiteral("FECING")),
                               w.control(QStringLiteral("APELLIDOS"))}) {
                const QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
                if (!inside.contains(r) || c->width() < c->sizeHint().width())
                    outside << c->objectName();
            }
            auto *campos = w.findChild<QTableWidget *>(QStringLiteral("camposAdicionales"));
            EXPECT_GE(campos->viewport()->height() / campos->verticalHeader()->defaultSectionSize(), 5);
            for (const char *ficha : {"001", "002", "001"}) {
                ASSERT_TRUE(selectRowWith(b, kFicha, QString::fromLatin1(ficha)));
                QApplication::processEvents(); // the layout takes the new texts in
                w.layout()->activate();
                panelWidths << panel->width();
                listWidths << b->width();
            }
            EXPECT_EQ(w.text(QStringLiteral("NOMBRES")), QStringLiteral("ANA"));
        });
        EXPECT_LE(least.width(), room.width());
        EXPECT_LE(least.height(), room.height());
        EXPECT_TRUE(outside.isEmpty()) << outside.join(QStringLiteral(", ")).toStdString() << " least " << least.width()
                                       << 'x' << least.height();
        ASSERT_EQ(panelWidths.size(), 3);
        EXPECT_EQ(panelWidths, QList<int>(3, panelWidths.first())) << "the panel's width follows the employee";
        EXPECT_EQ(listWidths, QList<int>(3, listWidths.first()));
    }
}

// Paging through the employees moves no column: every column keeps its width.
TEST_F(PersonalBrwTest, PagingKeepsEveryColumnWidth)
{
    // Names and numbers that grow down the list, as real ones do page after page.
    for (int i = 1; i <= 100; ++i)
        addEmployee(QStringLiteral("%1").arg(i * 97, 5, 10, QLatin1Char('0')),
                    QStringLiteral("APELLIDO%1,NOMBRE%2").arg(QString(i / 4, QLatin1Char('W'))).arg(QString(i / 6, QLatin1Char('M'))),
                    QStringLiteral("Activo"));
    const QSize room = QSize(1366, 768) - QSize(Window::kFrameWidth, Window::kFrameHeight);
    QList<QList<int>> pages;
    browse([&](Window &w, Browse *b) {
        w.resize(w.sizeHint().boundedTo(room));
        w.layout()->activate();
        QApplication::processEvents();
        const QTableView *v = b->view();
        const auto widths = [v] {
            QList<int> out;
            for (int c = 0; c < v->model()->columnCount(); ++c)
                out << (v->isColumnHidden(c) ? 0 : v->columnWidth(c));
            return out;
        };
        w.focusControl(b->view());
        pages << widths();
        for (int p = 0; p < 4; ++p) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
            QApplication::sendEvent(b->view(), &key);
            QApplication::processEvents();
            pages << widths();
        }
        for (int p = 0; p < 4; ++p) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
            QApplication::sendEvent(b->view(), &key);
            QApplication::processEvents();
            pages << widths();
        }
    });
    ASSERT_EQ(pages.size(), 9);
    for (qsizetype p = 1; p < pages.size(); ++p)
        EXPECT_EQ(pages[p], pages.first()) << "page move " << p;
}
