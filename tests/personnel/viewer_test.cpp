// The consolidated employee viewer: tabs by state, the search, the summary, the
// viewers it opens and the one change it allows (additional-field values).
#include "personnel/Register.h"
#include "personnel/VerPersonal_Brw.h"

#include "personnel/EmployeeTypesFixture.h"
#include "support/Rows.h"
#include "support/Seam.h"
#include "ui/Procedures.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QTableView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QApplication>
#include <QTabBar>

using namespace qz;
using qz::ui::TestSeam;
using qz::ui::Window;

namespace {

class Viewer : public test::EmployeeTypes {
protected:
    void fillFixture() override
    {
        personnel::registerPersonnelProcedures();
        const struct {
            const char *ficha, *estado;
        } rows[] = {{"1", "Activo"}, {"2", "Activo"}, {"3", "Transferido"}, {"4", "Nuevo"}, {"5", "Comisionado"}, {"6", "Activo "}};
        for (const auto &r : rows) {
            addEmployee(QString::fromLatin1(r.ficha), QString::fromLatin1(r.estado),
                        QStringLiteral("APELLIDO%1,NOMBRE").arg(QString::fromLatin1(r.ficha)));
        }
        data::Database::exec(QStringLiteral("UPDATE %1 SET \"CEDULA\" = '12345678' WHERE \"FICHA\" = '1'")
                                 .arg(data::Database::sqlName(QZNOMPER::def())));
        data::Database::exec(QStringLiteral("UPDATE %1 SET \"CEDULA\" = 'E-77' WHERE \"FICHA\" = '2'")
                                 .arg(data::Database::sqlName(QZNOMPER::def())));
        data::Table pca(PCA), cam(CAM);
        CAM.clear();
        CAM.ID = 1;
        CAM.DESCRIP = QStringLiteral("Talla");
        ASSERT_TRUE(cam.add());
        for (const char *f : {"1", "2"}) {
            PCA.clear();
            PCA.FICHA = QString::fromLatin1(f);
            PCA.ID = 1;
            PCA.TIPO = QStringLiteral("A");
            PCA.VALOR = QStringLiteral("talla de ") + PCA.FICHA;
            ASSERT_TRUE(pca.add());
        }
    }
    void open(std::function<void(Window &)> script)
    {
        TestSeam::onOpen(QStringLiteral("VerPersonal_Brw"), std::move(script));
        GlobalRequest = NoRequest;
        ASSERT_TRUE(ui::callProcedure(QStringLiteral("VerPersonal_Brw")));
    }
};

} // namespace

TEST_F(Viewer, TabsListTheStatesAndTheSummaryFollowsTheRow)
{
    QStringList activos, otros, cedulas, adicionales;
    QString total, title;
    Qt::Alignment cedulaAlign;
    open([&](Window &w) {
        title = w.windowTitle();
        ui::Browse *b = test::listOf(w);
        activos = test::columnTexts(b, 0);
        cedulas = test::columnTexts(b, 1);
        const QAbstractItemModel *m = b->view()->model();
        cedulaAlign = m->data(m->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>();
        total = w.text(QStringLiteral("total"));
        ui::Browse *pca = w.findChild<ui::Browse *>(QStringLiteral("adicionales"));
        ASSERT_TRUE(test::selectRowWith(b, 0, QStringLiteral("2")));
        adicionales = test::columnTexts(pca, 0) + test::columnTexts(pca, 1);
        b->setCurrentTab(6);
        otros = test::columnTexts(b, 0);
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_EQ(title, QStringLiteral("Datos Básicos del Integrante (Personal)"));
    EXPECT_EQ(activos, QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("6")}));
    EXPECT_EQ(total, QStringLiteral("3"));
    EXPECT_EQ(cedulas, QStringList({QStringLiteral("12,345,678"), QString(), QString()}));
    EXPECT_TRUE(cedulaAlign & Qt::AlignRight) << "a number stands right";
    EXPECT_EQ(otros, QStringList({QStringLiteral("3"), QStringLiteral("5")}));
    EXPECT_EQ(adicionales, QStringList({QStringLiteral("Talla"), QStringLiteral("talla de 2")}));
}

// On a 1024x768 screen, less a window manager's frame, the summary beside the list
// leaves it room for every column: none lies behind a scroll bar.
TEST_F(Viewer, OnA1024ScreenEveryColumnOfTheListIsInView)
{
    const QSize room = QSize(1024, 768) - QSize(Window::kFrameWidth, Window::kFrameHeight);
    // Names as long as clerks meet.
    data::Database::exec(QStringLiteral("UPDATE %1 SET \"APENOM\" = 'RODRIGUEZ DE LA SANTISIMA T,LUISA FERNANDA DEL CARMEN', "
                                        "\"NOMBRES\" = 'LUISA FERNANDA DEL CARMEN', \"APELLIDOS\" = 'RODRIGUEZ DE LA SANTISIMA T' "
                                        "WHERE \"FICHA\" = '1'")
                             .arg(data::Database::sqlName(QZNOMPER::def())));
    QStringList beyond;
    int scroll = -1;
    open([&](Window &w) {
        w.resize(w.sizeHint().boundedTo(room));
        w.layout()->activate();
        QApplication::processEvents();
        const QTableView *v = test::listOf(w)->view();
        for (int c = 0; c < v->model()->columnCount(); ++c) {
            const int at = v->horizontalHeader()->sectionViewportPosition(c);
            if (!v->isColumnHidden(c) && (at < 0 || at + v->columnWidth(c) > v->viewport()->width() + 1))
                beyond << v->model()->headerData(c, Qt::Horizontal).toString();
        }
        scroll = v->horizontalScrollBar()->maximum();
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_TRUE(beyond.isEmpty()) << beyond.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(scroll, 0);
}

TEST_F(Viewer, SearchOnTheTabAndTheOnlyChangeIsTheAdditionalFieldValue)
{
    int requestSeen = -1;
    QString pcaSeen, viewerSeen;
    ui::registerProcedure(QStringLiteral("UpdateQzNomPca"), [&] {
        requestSeen = GlobalRequest;
        pcaSeen = PCA.FICHA;
        GlobalResponse = RequestCompleted;
    });
    ui::registerProcedure(QStringLiteral("Ver_Familiares"), [&] { viewerSeen = PER.FICHA; });
    setPermissions(QString(29, QLatin1Char('1'))); // position 30 blank: no salary
    QStringList found;
    bool salaryShown = true;
    open([&](Window &w) {
        salaryShown = w.control(QStringLiteral("sueldo"))->isVisible();
        ui::Browse *b = test::listOf(w);
        EXPECT_FALSE(w.control(QStringLiteral("busquedas"))->isEnabled());
        w.press(QStringLiteral("Buscar y ordenar"));
        EXPECT_TRUE(w.control(QStringLiteral("busquedas"))->isEnabled());
        auto *search = w.findChild<QComboBox *>(QStringLiteral("buscar"));
        auto find = [&](const QString &text) {
            w.focusControl(search);
            search->setCurrentText(text);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(search->lineEdit(), &enter);
        };
        find(QStringLiteral("6"));
        found = test::columnTexts(b, 0);
        EXPECT_EQ(w.text(QStringLiteral("total")), QStringLiteral("1"));
        ASSERT_TRUE(test::selectRowWith(b, 0, QStringLiteral("6")));
        w.press(QStringLiteral("Ver Familiares"));
        EXPECT_FALSE(w.control(QStringLiteral("busquedas"))->isEnabled()); // closed again by the list
        w.press(QStringLiteral("Buscar y ordenar"));
        find(QString()); // "*": every row of the tab again
        ASSERT_TRUE(test::selectRowWith(b, 0, QStringLiteral("1")));
        w.press(QStringLiteral("&Modificar"));
        EXPECT_FALSE(w.button(QStringLiteral("&Agregar")));
        EXPECT_FALSE(w.button(QStringLiteral("Transferir")));
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_FALSE(salaryShown);
    EXPECT_EQ(found, QStringList{QStringLiteral("6")});
    EXPECT_EQ(GLO.COLABUSCAR, QStringList({QStringLiteral("6*"), QStringLiteral("*")}));
    EXPECT_EQ(viewerSeen, QStringLiteral("6"));
    EXPECT_EQ(requestSeen, int(ChangeRecord));
    EXPECT_EQ(pcaSeen, QStringLiteral("1"));
}

// A search orders its tab by the searched field; going to another tab and back keeps
// that order along with the filter.
TEST_F(Viewer, ATabKeepsItsSearchOrderWhenTheClerkComesBack)
{
    data::Database::exec(QStringLiteral("UPDATE %1 SET \"APENOM\" = 'ZETA,ANA' WHERE \"FICHA\" = '1'")
                             .arg(data::Database::sqlName(QZNOMPER::def())));
    QStringList searched, back;
    open([&](Window &w) {
        ui::Browse *b = test::listOf(w);
        w.press(QStringLiteral("Buscar y ordenar"));
        auto *choice = qobject_cast<QAbstractButton *>(w.control(QStringLiteral("busquedaN")));
        choice->click();
        auto *search = w.findChild<QComboBox *>(QStringLiteral("buscar"));
        w.focusControl(search);
        search->setCurrentText(QString());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(search->lineEdit(), &enter);
        searched = test::columnTexts(b, 0);
        b->setCurrentTab(1);
        b->setCurrentTab(0);
        back = test::columnTexts(b, 0);
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_EQ(searched, QStringList({"2", "6", "1"}));
    EXPECT_EQ(back, QStringList({"2", "6", "1"}));
}

// As in the employees browse: Enter on a choice moves to the search box, but not on
// "Constante"; the box offers the texts searched before the window opened.
TEST_F(Viewer, EnterOnASearchChoiceMovesToTheSearchBoxButConstante)
{
    GLO.COLABUSCAR = QStringList({QStringLiteral("PER*")});
    QStringList landed, offered;
    open([&](Window &w) {
        auto *box = w.findChild<QComboBox *>(QStringLiteral("buscar"));
        for (const char *letter : {"N", "O"}) {
            w.press(QStringLiteral("Buscar y ordenar"));
            landed << test::focusAfterEnter(w, w.control(QStringLiteral("busqueda") + QLatin1String(letter)));
        }
        for (int i = 0; i < box->count(); ++i)
            offered << box->itemText(i);
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_EQ(landed, QStringList({"buscar", "busquedaO"}));
    EXPECT_EQ(GLO.SELINFO, QStringLiteral("O"));
    EXPECT_EQ(offered, QStringList({"PER*"}));
}

// The summary shows only the highlighted employee's details: a profession, position or
// unit that is not found, or a tab without rows, leaves them blank.
TEST_F(Viewer, TheSummaryBlanksWhatIsNotFoundInsteadOfKeepingTheLastEmployees)
{
    test::addRow(PRO, [] { PRO.CODORG = 4; PRO.DESCRIP = QStringLiteral("INGENIERO"); });
    test::addRow(CAR, [] { CAR.COD_CAR = QStringLiteral("K1"); CAR.DES_CAR = QStringLiteral("ANALISTA"); });
    test::addRow(SUC, [] { SUC.CODSUC = 1; SUC.DESCRIP = QStringLiteral("CARACAS"); });
    data::Table per(PER);
    const struct {
        const char *ficha;
        qint32 pro, suc;
        const char *car;
    } codes[] = {{"1", 4, 1, "K1"}, {"2", 9, 9, "K9"}};
    for (const auto &c : codes) {
        PER.clear();
        PER.FICHA = QString::fromLatin1(c.ficha);
        ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
        PER.CODPRO = c.pro;
        PER.CODSUC = c.suc;
        PER.CODCARGO = QString::fromLatin1(c.car);
        ASSERT_TRUE(per.put());
    }
    const QStringList details{QStringLiteral("profesion"), QStringLiteral("cargo"), QStringLiteral("nivel1"),
                              QStringLiteral("ingreso"), QStringLiteral("sueldo")};
    QList<QStringList> shown;
    open([&](Window &w) {
        ui::Browse *b = test::listOf(w);
        const auto read = [&] {
            QStringList texts;
            for (const QString &d : details)
                texts << w.text(d);
            shown << texts;
        };
        ASSERT_TRUE(test::selectRowWith(b, 0, QStringLiteral("1")));
        read();
        ASSERT_TRUE(test::selectRowWith(b, 0, QStringLiteral("2")));
        read();
        ASSERT_TRUE(test::selectRowWith(b, 0, QStringLiteral("1")));
        b->setCurrentTab(3); // "&Vacaciones": no one
        read();
        w.press(QStringLiteral("&Cerrar"));
    });
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].mid(0, 3), (QStringList{QStringLiteral("INGENIERO"), QStringLiteral("ANALISTA"), QStringLiteral("CARACAS")}));
    EXPECT_FALSE(shown[0][3].isEmpty());
    EXPECT_EQ(shown[1].mid(0, 3), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(shown[2], (QStringList{QString(), QString(), QString(), QString(), QString()}));
}
