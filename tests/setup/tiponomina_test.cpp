// Choice of the active payroll type: CambiaTipoNomina's refusals and the connection
// values it sets per database mode, and the four list windows driven through their
// widgets (search box, filtered list, group order, transfer target).
#include "setup/TipoNomina.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Ini.h"
#include "platform/PrintQString.h"
#include "support/Seam.h"
#include "support/TestDb.h"
#include "ui/Browse.h"
#include "ui/Message.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace qz;
using qz::setup::CambioTipo;
using qz::test::columnTexts;
using qz::test::listOf;
using qz::test::shownTexts;
using qz::ui::Browse;
using qz::ui::TestSeam;
using qz::ui::Window;

namespace {

const QString kMonedaAnterior = QStringLiteral("Ud. ha seleccionado nomina / planilla expresada en moneda anterior.");
const QString kSinBaseDatos =
    QStringLiteral("La nómina / planilla seleccionada no posee base de datos asignada.|Salga de la aplicación y entre de nuevo.");
const QString kSinBaseDatosDestino =
    QStringLiteral("La nómina / Planilla seleccionada no posee base de datos asignada.|Salga de la aplicación y entre de nuevo.");
const QString kSinAcceso = QStringLiteral("Ud. no tiene acceso al tipo de Nómina / Planilla Seleccionado.");

struct Type {
    qint32 code;
    const char *name;
    quint8 bdGenerada = 0;
    const char *group = "";
};

// Types 1, 2, 3 as seeded, two of the former currency, the consolidated type, and a
// type whose database is still to be created.
const Type kTypes[] = {
    {1, "Semanal", 0, "A"},
    {2, "Quincenal", 0, "B"},
    {3, "Mensual", 0, "A"},
    {15, "Especial", 1, "B"},
    {100000, "Semanal anterior", 0, "C"},
    {100001, "Quincenal anterior", 0, "C"},
    {999999, "Nomina / Planilla Consolidada", 0, ""},
};

QString ownerOf(qint32 code)
{
    return QStringLiteral("srv,QZNOMMSSQL%1,usr").arg(code, 6, 10, QLatin1Char('0'));
}

void addType(const Type &t)
{
    data::Table tip(TIP);
    TIP.clear();
    TIP.CODTIP = t.code;
    TIP.DESCRIP = QString::fromUtf8(t.name);
    TIP.BDGENERADA = t.bdGenerada;
    TIP.CODGRUPO = QString::fromUtf8(t.group);
    TIP.OWNER = ownerOf(t.code);
    TIP.CONCEPTOSGLO = QStringLiteral("G");
    ASSERT_TRUE(tip.add()) << tip.errorText().toStdString();
}

void addAccess(const QString &user, qint32 code)
{
    data::Table cse(CSE);
    CSE.clear();
    CSE.CODUSER = user;
    CSE.CODTIP = code;
    ASSERT_TRUE(cse.add()) << cse.errorText().toStdString();
}

void addGroup(const QString &code, const QString &name)
{
    data::Table gti(GTI);
    GTI.clear();
    GTI.CODGRUPO = code;
    GTI.DESCRIP = name;
    ASSERT_TRUE(gti.add()) << gti.errorText().toStdString();
}

QString tipoNominaSetting()
{
    return sistemasIni().read(kSeccionSistemas, QStringLiteral("TipoNomina"));
}

// The type codes of the list, top to bottom.
QList<qint32> codesShown(Browse *b)
{
    QList<qint32> out;
    for (const QString &code : columnTexts(b, 1))
        out << code.toInt();
    return out;
}

QStringList namesShown(Browse *b)
{
    return columnTexts(b, 2);
}

bool highlight(Browse *b, qint32 code)
{
    const int r = int(codesShown(b).indexOf(code));
    if (r >= 0)
        b->selectRow(r);
    return r >= 0;
}

class TipoNominaTest : public ::testing::Test {
protected:
    // A database in `sistema` with the types above; user TEST may use every type but 2.
    void start(int sistema)
    {
        TestSeam::uninstall();
        db_.reset();
        db_ = std::make_unique<test::TestDatabase>(sistema);
        for (const Type &t : kTypes) {
            addType(t);
            if (t.code != 2)
                addAccess(QStringLiteral("TEST"), t.code);
        }
        addAccess(QStringLiteral("OTRO"), 1);
        addAccess(QStringLiteral("OTRO"), 3);
        GLO.CODUSER = QStringLiteral("TEST");
        setup::registerTypeChoiceProcedures();
        TestSeam::install();
    }
    void TearDown() override
    {
        TestSeam::uninstall();
        db_.reset();
        setStartupFolder(QString());
    }
    // Runs a window procedure with the select request and one script.
    int runSelect(const QString &procedure, std::function<void(Window &)> script, void (*fn)())
    {
        TestSeam::onOpen(procedure, std::move(script));
        GlobalRequest = SelectRecord;
        GlobalResponse = NoResponse;
        fn();
        return GlobalResponse;
    }
    std::unique_ptr<test::TestDatabase> db_;
};

} // namespace

TEST_F(TipoNominaTest, SwitchByDatabaseMode)
{
    QZ_REQUIRE_DB();
    struct Case {
        const char *what;
        int sistema;
        qint32 code;
        bool warn;
        quint8 remoto;
        CambioTipo want;
        QStringList messages;
        QString baseDatos, ownerPar; // after the call
    };
    const QString untouched = QStringLiteral("sin cambiar");
    // Grouped by database mode: one database per mode.
    const Case cases[] = {
        {"mode 1, remote: the server part, the database, the trailing part", 1, 3, false, 1, CambioTipo::Accepted, {},
         QStringLiteral("QZNOMMSSQL000003"), QStringLiteral("servidor,QZNOMMSSQL000003,usuario")},
        {"mode 1, not remote: the type's own owner string", 1, 3, false, 0, CambioTipo::Accepted, {},
         QStringLiteral("QZNOMMSSQL000003"), ownerOf(3)},
        {"mode 1 refuses a pending database", 1, 15, false, 0, CambioTipo::Refused, {kSinBaseDatos}, untouched,
         untouched},
        {"former currency: warned, then switched", 1, 100001, true, 0, CambioTipo::Accepted, {kMonedaAnterior},
         QStringLiteral("QZNOMMSSQL100001"), ownerOf(100001)},
        {"100000 is not of the former currency", 1, 100000, true, 0, CambioTipo::Accepted, {},
         QStringLiteral("QZNOMMSSQL100000"), ownerOf(100000)},
        {"the consolidated type is not either", 1, 999999, true, 0, CambioTipo::Accepted, {},
         QStringLiteral("QZNOMMSSQL999999"), ownerOf(999999)},
        {"no warning when not asked", 1, 100001, false, 0, CambioTipo::Accepted, {},
         QStringLiteral("QZNOMMSSQL100001"), ownerOf(100001)},
        {"no access row: refused", 1, 2, true, 0, CambioTipo::Refused, {kSinAcceso}, untouched, untouched},
        {"mode 2: the schema name", 2, 3, false, 1, CambioTipo::Accepted, {}, QStringLiteral("QZNOMORA000003"),
         ownerOf(3)},
        {"mode 2 accepts a pending database", 2, 15, false, 0, CambioTipo::Accepted, {}, QStringLiteral("QZNOMORA000015"), ownerOf(15)},
        {"mode 0: no database of its own", 0, 3, false, 1, CambioTipo::Accepted, {}, QString(), QString()},
        {"mode 0 accepts a pending database", 0, 15, false, 0, CambioTipo::Accepted, {}, QString(), QString()},
    };
    int current = -1;
    for (const Case &c : cases) {
        if (c.sistema != current)
            start(c.sistema);
        current = c.sistema;
        TestSeam::clear();
        IniFile ini = sistemasIni();
        ini.write(kSeccionSistemas, QStringLiteral("TipoNomina"), QStringLiteral("1"));
        const quint8 bd = c.code == 15 ? 1 : 0;
        DCT.REMOTO = c.remoto;
        DCT.OWNERREMOTO = QStringLiteral("servidor   ");
        DCT.OWNERREMOTO1 = QStringLiteral("usuario  ");
        GLO.CODTIP = 1;
        GLO.NOMTIP.clear();
        BaseDatosTipo = untouched;
        DCT.OWNERPAR = untouched;
        EXPECT_EQ(setup::CambiaTipoNomina(c.code, bd, c.warn, true), c.want) << c.what;
        EXPECT_EQ(shownTexts(), c.messages) << c.what;
        EXPECT_EQ(BaseDatosTipo, c.baseDatos) << c.what;
        EXPECT_EQ(DCT.OWNERPAR, c.ownerPar) << c.what;
        const bool accepted = c.want == CambioTipo::Accepted;
        EXPECT_EQ(GLO.CODTIP, accepted ? c.code : 1) << c.what;
        EXPECT_EQ(tipoNominaSetting(), QString::number(accepted ? c.code : 1)) << c.what;
        EXPECT_EQ(GLO.NOMTIP.isEmpty(), !accepted) << c.what;
        if (accepted) {
            EXPECT_EQ(DCT.CONCEPTOSGLOPAR, QStringLiteral("G")) << c.what;
        }
    }
}

TEST_F(TipoNominaTest, UnreadableTypeFailsAndChangesNothing)
{
    QZ_REQUIRE_DB();
    start(1);
    addAccess(QStringLiteral("TEST"), 77); // access to a type that does not exist
    GLO.CODTIP = 1;
    EXPECT_EQ(setup::CambiaTipoNomina(77, 0, true, true), CambioTipo::Failed);
    ASSERT_EQ(TestSeam::messages().size(), 1);
    EXPECT_TRUE(TestSeam::messages()[0].text.startsWith(QStringLiteral("Leyendo Tabla de Tipos de Nómina / Planilla ")));
    EXPECT_EQ(TestSeam::messages()[0].caption, ui::kCaptionError);
    EXPECT_EQ(GLO.CODTIP, 1);
    EXPECT_EQ(tipoNominaSetting(), QStringLiteral("1"));
}

TEST_F(TipoNominaTest, StartChoiceOpensOnTheLastTypeAndWarnsForTheFormerCurrency)
{
    QZ_REQUIRE_DB();
    start(1);
    IniFile ini = sistemasIni();
    ini.write(kSeccionSistemas, QStringLiteral("TipoNomina"), QStringLiteral("3"));
    qint32 highlighted = 0;
    const int response = runSelect(QStringLiteral("SelectTipoNomina"), [&](Window &w) {
        // Titled by what it is, never by its procedure's name.
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Nominas / Planilla disponibles"));
        EXPECT_NE(w.control(QStringLiteral("Nominas / Planilla disponibles")), nullptr);
        Browse *b = listOf(w);
        ASSERT_TRUE(b->loadSelected());
        highlighted = TIP.CODTIP;
        ASSERT_TRUE(highlight(b, 100001));
        w.press(QStringLiteral("&Seleccionar"));
    }, &setup::SelectTipoNomina);
    EXPECT_EQ(highlighted, 3);
    EXPECT_EQ(response, int(RequestCompleted));
    EXPECT_EQ(shownTexts(), QStringList({kMonedaAnterior}));
    EXPECT_EQ(GLO.CODTIP, 100001);
    EXPECT_EQ(GLO.NOMTIP, QStringLiteral("Quincenal anterior"));
    EXPECT_EQ(BaseDatosTipo, QStringLiteral("QZNOMMSSQL100001"));
    EXPECT_EQ(tipoNominaSetting(), QStringLiteral("100001"));

    // The filtered choice never warns.
    TestSeam::clear();
    const int filtered = runSelect(QStringLiteral("SelectTipoNominaFiltro"), [&](Window &w) {
        ASSERT_TRUE(highlight(listOf(w), 100001));
        w.press(QStringLiteral("&Seleccionar"));
    }, &setup::SelectTipoNominaFiltro);
    EXPECT_EQ(filtered, int(RequestCompleted));
    EXPECT_TRUE(TestSeam::messages().isEmpty());
}

TEST_F(TipoNominaTest, RefusedChoiceKeepsTheWindowOpenAndNothingChanges)
{
    QZ_REQUIRE_DB();
    start(1);
    bool openAfterRefusals = false;
    const int response = runSelect(QStringLiteral("SelectTipoNomina"), [&](Window &w) {
        Browse *b = listOf(w);
        ASSERT_TRUE(highlight(b, 15)); // database pending in mode 1
        w.press(QStringLiteral("&Seleccionar"));
        ASSERT_TRUE(highlight(b, 2)); // no access
        w.press(QStringLiteral("&Seleccionar"));
        openAfterRefusals = w.isVisible();
        w.press(QStringLiteral("&Cerrar"));
    }, &setup::SelectTipoNomina);
    EXPECT_TRUE(openAfterRefusals);
    EXPECT_EQ(response, int(RequestCancelled));
    EXPECT_EQ(shownTexts(), QStringList({kSinBaseDatos, kSinAcceso}));
    EXPECT_EQ(GLO.CODTIP, 1); // as read from the setting while opening
    EXPECT_EQ(tipoNominaSetting(), QStringLiteral("1"));
    EXPECT_TRUE(TestSeam::closedBySeam().isEmpty());
}

TEST_F(TipoNominaTest, SearchMatchesAnywhereInTheName)
{
    QZ_REQUIRE_DB();
    start(1);
    runSelect(QStringLiteral("SelectTipoNomina"), [&](Window &w) {
        Browse *b = listOf(w);
        w.type(QStringLiteral("buscar"), QStringLiteral("nal"));
        EXPECT_EQ(namesShown(b), QStringList({QStringLiteral("Semanal"), QStringLiteral("Quincenal"),
                                              QStringLiteral("Semanal anterior"), QStringLiteral("Quincenal anterior")}));
        EXPECT_EQ(w.text(QStringLiteral("buscar")), QString());
        EXPECT_EQ(GLO.CAMPOINFO, QStringLiteral("*nal*"));
        // In the name order too, and still with the search.
        b->setCurrentTab(1);
        EXPECT_EQ(namesShown(b), QStringList({QStringLiteral("Quincenal"), QStringLiteral("Quincenal anterior"),
                                              QStringLiteral("Semanal"), QStringLiteral("Semanal anterior")}));
        w.type(QStringLiteral("buscar"), QStringLiteral("*"));
        EXPECT_EQ(b->rowCount(), int(std::size(kTypes)));
        w.type(QStringLiteral("buscar"), QStringLiteral("CONSOL"));
        EXPECT_EQ(codesShown(b), QList<qint32>({999999}));
        // Enter in the empty box shows every type again.
        auto *box = qobject_cast<QComboBox *>(w.control(QStringLiteral("buscar")));
        ASSERT_TRUE(w.focusControl(box));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box->lineEdit(), &enter);
        EXPECT_EQ(b->rowCount(), int(std::size(kTypes)));
        EXPECT_EQ(GLO.CAMPOINFO, QStringLiteral("*"));
        // Accents and case do not count: "QUINCENAL" finds "Quincenal".
        w.type(QStringLiteral("buscar"), QStringLiteral("QÚINCENAL ANTERIOR"));
        EXPECT_EQ(codesShown(b), QList<qint32>({100001}));
        w.press(QStringLiteral("&Cerrar"));
    }, &setup::SelectTipoNomina);
    EXPECT_EQ(GLO.COLABUSCAR, QStringList({QStringLiteral("nal"), QStringLiteral("*"), QStringLiteral("CONSOL"),
                                           QString(), QStringLiteral("QÚINCENAL ANTERIOR")}));
}

// Esc ends the entry without a search; an earlier text taken from the drop-down
// searches at once.
TEST_F(TipoNominaTest, SearchBoxEscAndEarlierTexts)
{
    QZ_REQUIRE_DB();
    start(1);
    GLO.COLABUSCAR = QStringList({QStringLiteral("anterior")});
    GLO.CAMPOINFO.clear();
    runSelect(QStringLiteral("SelectTipoNomina"), [&](Window &w) {
        Browse *b = listOf(w);
        auto *box = qobject_cast<QComboBox *>(w.control(QStringLiteral("buscar")));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(w.focusControl(box));
        Window::setControlText(box, QStringLiteral("nal"));
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box->lineEdit(), &esc);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), b->view());
        EXPECT_EQ(b->rowCount(), int(std::size(kTypes)));
        EXPECT_EQ(box->currentText(), QStringLiteral("nal"));
        EXPECT_TRUE(GLO.CAMPOINFO.isEmpty());

        const int earlier = box->findText(QStringLiteral("anterior"));
        ASSERT_GE(earlier, 0);
        box->setCurrentIndex(earlier);
        emit box->activated(earlier); // what choosing it from the list does
        EXPECT_EQ(codesShown(b), QList<qint32>({100000, 100001}));
        EXPECT_EQ(GLO.CAMPOINFO, QStringLiteral("*anterior*"));
        EXPECT_EQ(box->currentText(), QString());
        EXPECT_EQ(QApplication::focusWidget(), b->view());
        w.press(QStringLiteral("&Cerrar"));
    }, &setup::SelectTipoNomina);
}

TEST_F(TipoNominaTest, FilteredListShowsOnlyTheUsersTypesInEveryOrder)
{
    QZ_REQUIRE_DB();
    start(1);
    GLO.CODUSER = QStringLiteral("OTRO    "); // trailing blanks do not count
    GTI.clear();
    GTI.CODGRUPO = QStringLiteral("A");       // the third order's group: types 1 and 3
    QList<QList<qint32>> perTab;
    runSelect(QStringLiteral("SelectTipoNominaFiltro"), [&](Window &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Nominas / Planillas disponibles"));
        EXPECT_EQ(w.control(QStringLiteral("buscar")), nullptr);
        Browse *b = listOf(w);
        for (int tab = 0; tab < 3; ++tab) {
            b->setCurrentTab(tab);
            perTab << codesShown(b);
        }
        w.press(QStringLiteral("&Cerrar"));
    }, &setup::SelectTipoNominaFiltro);
    // By code; by name (Mensual, Semanal); by group and code.
    EXPECT_EQ(perTab, QList<QList<qint32>>({{1, 3}, {3, 1}, {1, 3}}));
}

TEST_F(TipoNominaTest, GroupOrderShowsTheChosenGroup)
{
    QZ_REQUIRE_DB();
    start(1);
    addGroup(QStringLiteral("A"), QStringLiteral("Grupo A"));
    addGroup(QStringLiteral("B"), QStringLiteral("Grupo B"));
    GTI.clear();
    QList<qint32> beforeChoice, afterChoice, filteredAfterChoice;
    bool groupButtonOnlyOnThirdTab = false;
    TestSeam::onOpen(QStringLiteral("SelectQzNomGti"), [](Window &g) {
        EXPECT_EQ(g.windowTitle(), QStringLiteral("Grupos disponibles"));
        EXPECT_NE(g.control(QStringLiteral("Grupos disponibles")), nullptr);
        ASSERT_TRUE([&] {
            Browse *b = listOf(g);
            for (int r = 0; r < b->rowCount(); ++r)
                if (b->cell(r, 0).trimmed() == QLatin1String("A")) {
                    b->selectRow(r);
                    return true;
                }
            return false;
        }());
        g.press(QStringLiteral("&Seleccionar"));
    });
    runSelect(QStringLiteral("SelectTipoNomina"), [&](Window &w) {
        Browse *b = listOf(w);
        const bool hiddenFirst = !w.button(QStringLiteral("&Elegir Grupo"))->isVisible();
        b->setCurrentTab(2);
        groupButtonOnlyOnThirdTab = hiddenFirst && w.button(QStringLiteral("&Elegir Grupo"))->isVisible();
        beforeChoice = codesShown(b);
        w.press(QStringLiteral("&Elegir Grupo"));
        afterChoice = codesShown(b);
        w.press(QStringLiteral("&Cerrar"));
    }, &setup::SelectTipoNomina);
    EXPECT_TRUE(groupButtonOnlyOnThirdTab);
    EXPECT_EQ(beforeChoice, QList<qint32>({999999})); // the (empty) group of the empty buffer
    EXPECT_EQ(afterChoice, QList<qint32>({1, 3}));
    EXPECT_EQ(GTI.CODGRUPO, QStringLiteral("A"));

    // The filtered window keeps both restrictions in the group order.
    GLO.CODUSER = QStringLiteral("OTRO");
    GTI.CODGRUPO = QStringLiteral("C");
    runSelect(QStringLiteral("SelectTipoNominaFiltro"), [&](Window &w) {
        Browse *b = listOf(w);
        b->setCurrentTab(2);
        filteredAfterChoice = codesShown(b);
        w.press(QStringLiteral("&Cerrar"));
    }, &setup::SelectTipoNominaFiltro);
    EXPECT_TRUE(filteredAfterChoice.isEmpty());
}

TEST_F(TipoNominaTest, TransferTargetIsHandedBackWithoutSwitching)
{
    QZ_REQUIRE_DB();
    for (int sistema : {0, 1, 2}) {
        start(sistema);
        GLO.CODTIP = 1;
        CodTipDestino = 0;
        qint32 afterRefusals = -1;
        bool openAfterRefusals = false;
        const int response = runSelect(QStringLiteral("PidenuevaNomina_Brw"), [&](Window &w) {
            Browse *b = listOf(w);
            ASSERT_TRUE(b->loadSelected());
            EXPECT_EQ(TIP.CODTIP, 1); // the first row of the code order
            ASSERT_TRUE(highlight(b, 2)); // no access
            w.press(QStringLiteral("&Seleccionar"));
            if (sistema != 0) {
                ASSERT_TRUE(highlight(b, 15)); // database pending
                w.press(QStringLiteral("&Seleccionar"));
            }
            afterRefusals = CodTipDestino;
            openAfterRefusals = w.isVisible();
            ASSERT_TRUE(highlight(b, sistema == 0 ? 15 : 3));
            w.press(QStringLiteral("&Seleccionar"));
        }, &setup::PidenuevaNomina_Brw);
        const QString s = QStringLiteral("mode %1").arg(sistema);
        EXPECT_EQ(afterRefusals, 0) << s.toStdString();
        EXPECT_TRUE(openAfterRefusals) << s.toStdString();
        EXPECT_EQ(response, int(RequestCompleted)) << s.toStdString();
        EXPECT_EQ(CodTipDestino, sistema == 0 ? 15 : 3) << s.toStdString();
        EXPECT_EQ(shownTexts(), sistema == 0 ? QStringList({kSinAcceso}) : QStringList({kSinAcceso, kSinBaseDatosDestino}))
            << s.toStdString();
        // Nothing else changes: no active type, no setting.
        EXPECT_EQ(GLO.CODTIP, 1) << s.toStdString();
        EXPECT_EQ(tipoNominaSetting(), QStringLiteral("1")) << s.toStdString();
    }
}

// The window shows all four columns whole, and the locator's prompt sits under the tabs
// beside the entry it serves.
TEST_F(TipoNominaTest, ChoiceShowsEveryColumnAndLocatesOnItsTabs)
{
    QZ_REQUIRE_DB();
    start(1);
    runSelect(QStringLiteral("SelectTipoNomina"), [&](Window &w) {
        Browse *b = listOf(w);
        QTableView *view = b->view();
        const QHeaderView *h = view->horizontalHeader();
        EXPECT_GE(w.width(), b->columnsWidth());
        EXPECT_LE(h->sectionViewportPosition(h->count() - 1) + h->sectionSize(h->count() - 1),
                  view->viewport()->width() + 1);
        QLabel *prompt = nullptr;
        for (QLabel *l : w.findChildren<QLabel *>())
            if (l->text() == QLatin1String("&Localizar:"))
                prompt = l;
        ASSERT_NE(prompt, nullptr);
        EXPECT_TRUE(b->isAncestorOf(prompt));
        const QPoint promptAt = prompt->mapTo(b, QPoint());
        EXPECT_GT(promptAt.y(), b->tabBar()->geometry().bottom());
        EXPECT_EQ(promptAt.y() < b->locator()->mapTo(b, QPoint()).y() + b->locator()->height(), true);
        w.press(QStringLiteral("&Cerrar"));
    }, &setup::SelectTipoNomina);
}
