// The application frame run end to end on a real installation: start-up steps,
// menu and buttons by user and company, dispatch, dashboard and start-up checks.
#include "AppFixture.h"

#include "platform/Fecha.h"
#include "platform/FixedClock.h"
#include "platform/Ini.h"
#include "security/Login.h"

#include <QAction>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QShortcut>
#include <QToolButton>

using namespace apptest;
using qz::app::MainPersonal;
using Outcome = qz::app::MainPersonal::Outcome;

namespace {

// The day and the clock the program reads, fixed for a while; then the run's day again
// and the real clock.
class FixedNow {
public:
    FixedNow(int day, const QTime &time) : runDay_(qz::today())
    {
        qz::setTodayForTest(day);
        qz::setClockForTest(qz::clockFromTime(time));
    }
    ~FixedNow()
    {
        qz::setTodayForTest(runDay_);
        qz::setClockForTest(0);
    }
    FixedNow(const FixedNow &) = delete;

private:
    int runDay_;
};

QString permisos(std::initializer_list<std::pair<int, char>> changes)
{
    QString s(100, QLatin1Char('1'));
    for (const auto &[pos, c] : changes)
        s[pos - 1] = QLatin1Char(c);
    return s;
}

} // namespace

TEST_F(FrameTest, DashboardIsRefreshedAfterTheEmployeeAndPayrollProceduresOnly)
{
    prepare(1);
    login();
    counters(row14(1));
    for (const char *p : {"Personal_Brw", "PRENOMINA", "VACACIONES", "LIQUIDACIONES", "PRESTACIONES", "HOJATIEMPO"})
        fake(QLatin1String(p));

    const Outcome o = runFrame([this](MainPersonal &f) {
        EXPECT_EQ(counterCalls_, 1); // the start-up count
        EXPECT_EQ(counterArgs_, (QVariantList{QStringLiteral("QZNOMMSSQL000001")}));
        EXPECT_EQ(f.displayText(QStringLiteral("LOC.TODOS")), QStringLiteral("1"));
        EXPECT_EQ(f.displayText(QStringLiteral("LOC.INACTIVOS")), QStringLiteral("14"));
        EXPECT_EQ(f.displayText(QStringLiteral("LOC.TOTALNORMALES")), QStringLiteral("13"));
        EXPECT_EQ(f.displayText(QStringLiteral("LOC.TOTALPRESTACIONES")), QStringLiteral("25"));

        for (int row : {79, 91, 99, 102, 105}) {
            const int before = counterCalls_;
            f.rowAction(row)->trigger();
            EXPECT_EQ(counterCalls_, before + 1) << "row " << row;
        }
        for (int button : {264, 266, 267, 268, 269}) {
            const int before = counterCalls_;
            f.buttonControl(button)->click();
            EXPECT_EQ(counterCalls_, before + 1) << "button " << button;
        }
        const int before = counterCalls_;
        f.rowAction(89)->trigger();
        f.buttonControl(299)->click();
        EXPECT_EQ(counterCalls_, before);
        f.pressKey(QStringLiteral("F5"));
        EXPECT_EQ(counterCalls_, before + 1);
    });
    EXPECT_EQ(o, Outcome::Closed);
    EXPECT_EQ(fakeCalls(), (QStringList{"Personal_Brw", "PRENOMINA", "VACACIONES", "LIQUIDACIONES", "PRESTACIONES",
                                        "Personal_Brw", "PRENOMINA", "VACACIONES", "LIQUIDACIONES", "PRESTACIONES",
                                        "HOJATIEMPO", "HOJATIEMPO", "Personal_Brw"}));
}

TEST_F(FrameTest, BadCounterResultIsReportedAndDisplaysKeepTheirValues)
{
    prepare(1);
    login();
    counters(row14(1));
    runFrame([this](MainPersonal &f) {
        TestSeam::clear();
        counterRow_ = row14(100).mid(0, 13);
        f.ActualizarContadores();
        counterRow_ = {};
        f.ActualizarContadores();
        counterFails_ = true;
        f.ActualizarContadores();
        const auto shown = TestSeam::messages();
        ASSERT_EQ(shown.size(), 3);
        for (const auto &m : shown) {
            EXPECT_EQ(m.caption, QStringLiteral("Mensaje de Error"));
            EXPECT_EQ(m.icon, qz::ui::Icon::Stop);
        }
        // The server's words come after the step's own text.
        EXPECT_EQ(shown[2].text, qz::app::kErrorContadores + QStringLiteral("fallo del servidor"));
        EXPECT_EQ(f.displayText(QStringLiteral("LOC.TODOS")), QStringLiteral("1"));
        EXPECT_EQ(f.displayText(QStringLiteral("LOC.TOTALEGRESOS")), QStringLiteral("17"));
        EXPECT_FALSE(qz::ui::windowMenOpen());
    });
}

TEST_F(FrameTest, CountryPlanillaWordingAndCompanyLevelNames)
{
    prepare(1);
    login();
    counters(row14());
    qz::DCT.PAIS = QStringLiteral("507");
    const FixedNow now(qz::dayOf(2024, 6, 15), QTime(9, 7, 59));
    runFrame([](MainPersonal &f) {
        EXPECT_EQ(f.itemText(12), QStringLiteral("Tipos de planilla"));
        EXPECT_EQ(f.itemText(99), QStringLiteral("&Planilla de vacaciones        [F8]"));
        EXPECT_EQ(f.itemText(224), QStringLiteral("planilla pago"));
        EXPECT_EQ(f.itemText(288), QStringLiteral("planilla pago"));
        EXPECT_EQ(f.itemText(265), QStringLiteral("planillas cosolidadas"));
        EXPECT_EQ(f.itemText(214), QStringLiteral("Mostrar barra de herramientas  "));
        EXPECT_EQ(f.itemText(5), QStringLiteral("Sucursal"));
        EXPECT_EQ(f.itemText(7), QStringLiteral("Gerencia"));
        EXPECT_TRUE(f.isReachable(7));
        EXPECT_FALSE(f.isReachable(8)); // level 4 unused
        EXPECT_EQ(f.displayText(QStringLiteral("PAR.NOM_EMP")), QStringLiteral("Empresa de Pruebas C.A."));
        EXPECT_EQ(f.displayText(QStringLiteral("LOC.DESCRIPCIONMENU")), QStringLiteral("(1) Semanal"));
        EXPECT_FALSE(f.windowTitle().contains(QStringLiteral("Semanal"))); // a display line, not the caption
        EXPECT_EQ(f.fechaMenu(), QStringLiteral("15/06/2024"));
        EXPECT_EQ(f.displayText(QStringLiteral("LOC.FECHAMENU")), QStringLiteral("15/06/2024"));
    });
    qz::DCT.PAIS = QStringLiteral("58");
    runFrame([](MainPersonal &f) {
        EXPECT_EQ(f.itemText(12), QStringLiteral("Tipos de nómina"));
        EXPECT_EQ(f.itemText(224), QStringLiteral("nómina pago"));
    });
    // The installation's setting.
    ASSERT_TRUE(qz::IniFile(db_->folder() + QStringLiteral("/Sistemas.ini"))
                    .write(qz::kSeccionInstalacion, QStringLiteral("Pais"), QStringLiteral("507")));
    runFrame([](MainPersonal &f) { EXPECT_EQ(f.itemText(304), QStringLiteral("consolidar planillas")); });
}

// The remote connection that the type choice builds its connection string from is the
// installation's setting.
TEST_F(FrameTest, RemoteConnectionComesFromTheSettings)
{
    prepare(1);
    login();
    counters(row14());
    qz::IniFile ini = qz::sistemasIni();
    ASSERT_TRUE(ini.write(QStringLiteral("BaseDatos"), QStringLiteral("Remoto"), QStringLiteral("1")));
    ASSERT_TRUE(ini.write(QStringLiteral("BaseDatos"), QStringLiteral("OwnerRemoto"), QStringLiteral("SRV02")));
    ASSERT_TRUE(ini.write(QStringLiteral("BaseDatos"), QStringLiteral("OwnerRemoto1"), QStringLiteral("nomina")));
    EXPECT_EQ(runFrame(), Outcome::Closed);
    EXPECT_EQ(qz::DCT.REMOTO, 1);
    EXPECT_EQ(qz::DCT.OWNERREMOTO, QStringLiteral("SRV02"));
    EXPECT_EQ(qz::DCT.OWNERREMOTO1, QStringLiteral("nomina"));
}

TEST_F(FrameTest, ModeZeroHidesSqlConnectionAndStillCounts)
{
    prepare(0);
    login(1);
    counters(row14());
    runFrame([this](MainPersonal &f) {
        EXPECT_FALSE(f.isReachable(74));
        EXPECT_FALSE(f.isReachable(75));
        EXPECT_TRUE(f.isReachable(76));
        EXPECT_EQ(counterCalls_, 1);
        EXPECT_EQ(counterArgs_, (QVariantList{QStringLiteral("QZNOMMSSQL000001")}));
    });
    EXPECT_TRUE(qz::DCT.OWNER.isEmpty()); // no connection string of its own
}

TEST_F(FrameTest, DeniedPositionHidesRowsButtonsAndKey)
{
    prepare(1, Installation{.permisos = permisos({{12, '0'}, {34, '0'}})});
    login(0);
    counters(row14());
    fake(QStringLiteral("Personal_Brw"));
    runFrame([](MainPersonal &f) {
        EXPECT_TRUE(f.isReachable(78));
        EXPECT_FALSE(f.isReachable(79));
        EXPECT_FALSE(f.isReachable(81));
        EXPECT_TRUE(f.buttonControl(264)->isHidden());
        EXPECT_FALSE(f.keyActive(QStringLiteral("F5")));
        EXPECT_TRUE(f.keyActive(QStringLiteral("F6")));
        EXPECT_TRUE(f.buttonControl(299)->isHidden());
        EXPECT_FALSE(f.buttonControl(266)->isHidden());
        EXPECT_FALSE(f.isReachable(27)); // no administrator
        EXPECT_FALSE(f.isReachable(74));
        f.pressKey(QStringLiteral("F5"));
        f.takeAccepted(264);
        auto *f5 = f.findChild<QShortcut *>(QStringLiteral("keyF5"));
        ASSERT_NE(f5, nullptr);
        EXPECT_FALSE(f5->isEnabled());
    });
    EXPECT_TRUE(fakeCalls().isEmpty());
}

TEST_F(FrameTest, ContractsDeniedStayHiddenAfterTheCompanyForm)
{
    prepare(1, Installation{.permisos = permisos({{6, '0'}})});
    login();
    counters(row14());
    fake(QStringLiteral("UPDATEQZNOMPAR"), [] { EXPECT_EQ(qz::GlobalRequest, 2); });
    runFrame([](MainPersonal &f) {
        EXPECT_FALSE(f.isReachable(38));
        EXPECT_TRUE(f.isReachable(45)); // position 36 shows it again
        f.takeAccepted(2);
        EXPECT_FALSE(f.isReachable(38));
        EXPECT_EQ(f.outcome(), Outcome::Closed);
    });
    EXPECT_EQ(fakeCalls(), QStringList{"UPDATEQZNOMPAR"});
}

TEST_F(FrameTest, CompanyFormChangesAreReadBack)
{
    prepare(1);
    login();
    counters(row14());
    fake(QStringLiteral("UPDATEQZNOMPAR"), [] {
        qz::data::Table par(qz::PAR);
        qz::PAR.CODEMP = 1;
        ASSERT_TRUE(par.fetch(qz::QZNOMPAR::KEYEMP01));
        qz::PAR.MANEJACON = 0;
        qz::PAR.USANIVEL4 = 1;
        qz::PAR.NOMNIV4 = QStringLiteral("Departamento");
        ASSERT_TRUE(par.put());
    });
    runFrame([](MainPersonal &f) {
        EXPECT_TRUE(f.isReachable(38));
        EXPECT_FALSE(f.isReachable(8));
        f.takeAccepted(2);
        EXPECT_FALSE(f.isReachable(38));
        EXPECT_FALSE(f.isReachable(37));
        EXPECT_TRUE(f.isReachable(8));
        EXPECT_EQ(f.itemText(8), QStringLiteral("Departamento"));
        EXPECT_EQ(qz::GLO.RUTACONTAB, QStringLiteral("MSQL"));
    });
}

TEST_F(FrameTest, CompanyRereadFailureAbandonsTheFrame)
{
    prepare(1);
    login();
    counters(row14());
    fake(QStringLiteral("UPDATEQZNOMPAR"), [] {
        qz::data::Table par(qz::PAR);
        qz::PAR.CODEMP = 1;
        ASSERT_TRUE(par.fetch(qz::QZNOMPAR::KEYEMP01));
        ASSERT_TRUE(par.remove());
    });
    const Outcome o = runFrame([](MainPersonal &f) {
        TestSeam::clear();
        f.takeAccepted(2);
    });
    EXPECT_EQ(o, Outcome::Abandoned);
    const auto shown = TestSeam::messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("Error: releyendo datos de la empresa. Error: ")));
    EXPECT_GT(shown[0].text.size(), 45);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Mensaje de Error"));
}

TEST_F(FrameTest, CompanyUnreadableAtOpenAbandonsBeforeTheStartUpSequence)
{
    prepare(1, Installation{.company = false});
    login();
    counters(row14());
    const Outcome o = qz::app::Main_Personal();
    EXPECT_EQ(o, Outcome::Abandoned);
    EXPECT_EQ(counterCalls_, 0);
    ASSERT_FALSE(TestSeam::messages().isEmpty());
    EXPECT_TRUE(TestSeam::messages().last().text.startsWith(QStringLiteral("Error: releyendo datos de la empresa.")));
    EXPECT_FALSE(TestSeam::openedWindows().contains(QStringLiteral("SplashitEspecial")));
}

TEST_F(FrameTest, BlankDataFolderEndsBeforeTheLogin)
{
    prepare(1);
    ASSERT_TRUE(qz::IniFile(db_->folder() + QStringLiteral("/Sistemas.ini"))
                    .write(qz::kSeccionSistemas, QStringLiteral("RutaDatos"), QStringLiteral("  ")));
    login();
    const Outcome o = qz::app::Main_Personal();
    EXPECT_EQ(o, Outcome::NotOpened);
    EXPECT_EQ(logins_, 0);
    const auto shown = TestSeam::messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QStringLiteral("Error: Ruta en blanco"));
    EXPECT_EQ(shown[0].caption, QStringLiteral("Error..."));
    EXPECT_EQ(shown[0].icon, qz::ui::Icon::Exclamation);
}

TEST_F(FrameTest, RefusedLoginEndsTheFrame)
{
    prepare(1);
    login(1, true, 0);
    counters(row14());
    EXPECT_EQ(qz::app::Main_Personal(), Outcome::NotOpened);
    EXPECT_EQ(logins_, 1);
    EXPECT_EQ(qz::GlobalResponse, 3);
    EXPECT_EQ(counterCalls_, 0);
}

TEST_F(FrameTest, TypeChoiceByPositionThirtyNineAndItsCancellation)
{
    prepare(1, Installation{.permisos = permisos({{39, '0'}})});
    login(1, false);
    counters(row14());
    fake(QStringLiteral("SelectTipoNomina"), [] {
        EXPECT_EQ(qz::GlobalRequest, 4);
        qz::GlobalResponse = 2;
    });
    fake(QStringLiteral("SelectTipoNominaFiltro"), [] { qz::GlobalResponse = 2; });
    EXPECT_EQ(qz::app::Main_Personal(), Outcome::Cancelled);
    EXPECT_EQ(fakeCalls(), QStringList{"SelectTipoNomina"});
    EXPECT_EQ(counterCalls_, 0);

    // With position 39 on, the filtered choice; a window closed without completing
    // the choice ends the program as well.
    qz::data::Table sec(qz::SEC);
    qz::SEC.CODUSER = QStringLiteral("TEST");
    ASSERT_TRUE(sec.fetch(qz::QZNOMSEC::KEYSEC01));
    qz::SEC.PERMISOS = permisos({});
    ASSERT_TRUE(sec.put());
    fakeCalls().clear();
    fake(QStringLiteral("SelectTipoNominaFiltro"), [] { qz::GlobalResponse = 0; });
    EXPECT_EQ(qz::app::Main_Personal(), Outcome::Cancelled);
    EXPECT_EQ(fakeCalls(), QStringList{"SelectTipoNominaFiltro"});

    // A completed choice opens the frame on that type.
    fake(QStringLiteral("SelectTipoNominaFiltro"), [] {
        qz::GLO.CODTIP = 1;
        qz::GLO.NOMTIP = QStringLiteral("Semanal");
        qz::GlobalResponse = 1;
    });
    EXPECT_EQ(runFrame([](MainPersonal &f) {
                  EXPECT_EQ(f.descripcionMenu(), QStringLiteral("(1) Semanal"));
              }),
              Outcome::Closed);
}

TEST_F(FrameTest, ContractsDueAndPendingNotesAreAskedAbout)
{
    prepare(1);
    useType(1);
    addEmployee(QStringLiteral("1"), QStringLiteral("Contratado"), QStringLiteral("Activo"), qz::today() + 3);
    addNote(1, QStringLiteral("1"), 1, qz::today() + 30);
    login();
    counters(row14());
    fake(QStringLiteral("VerContratos"));
    fake(QStringLiteral("VerNotasPer"));
    TestSeam::answer(qz::ui::BtnYes); // contracts: see them
    TestSeam::answer(qz::ui::BtnNo);  // notes: not now
    runFrame();
    EXPECT_EQ(fakeCalls(), QStringList{"VerContratos"});
    const auto shown = TestSeam::messages();
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown[0].text, QStringLiteral("Se han detectado integrantes con contratos vencidos o por vencer.|"
                                            "Desea ver los integrantes ?"));
    EXPECT_EQ(shown[0].caption, QStringLiteral("Mensaje de Confirmación"));
    EXPECT_EQ(shown[0].defaultButton, qz::ui::BtnNo);
    EXPECT_EQ(shown[1].text, QStringLiteral("Se han detectado integrantes con notas asociadas.|"
                                            "Desea ver los integrantes y sus notas ?"));
    for (int i : {0, 1}) {
        EXPECT_EQ(shown[i].caption, QStringLiteral("Mensaje de Confirmación"));
        EXPECT_EQ(shown[i].icon, qz::ui::Icon::Question);
        EXPECT_EQ(shown[i].defaultButton, qz::ui::BtnNo);
    }
}

TEST_F(FrameTest, ConsolidatedTypeShowsItsMenuAndSkipsTheChecks)
{
    prepare(1);
    useType(999999);
    addEmployee(QStringLiteral("1"), QStringLiteral("Contratado"), QStringLiteral("Activo"), qz::today());
    login(1, false);
    counters(row14());
    // Position 39 is on: the filtered choice.
    fake(QStringLiteral("SelectTipoNominaFiltro"), [] {
        qz::GLO.CODTIP = 999999;
        qz::GLO.NOMTIP = QStringLiteral("Consolidado");
        qz::GlobalResponse = 1;
    });
    fake(QStringLiteral("GeneraConsolidado_Frm"), [] {
        qz::FTRANDESDE = 80000;
        qz::FTRANHASTA = 80030;
    });
    fake(QStringLiteral("Pideparametros"), [] { qz::GLO.ESTADOTODOS = 1; });
    QList<QVariantList> sent;
    bool ran = false;
    const Outcome o = runFrame([&](MainPersonal &f) {
        ran = true;
        EXPECT_TRUE(TestSeam::messages().isEmpty()); // no contracts question
        EXPECT_EQ(counterArgs_, (QVariantList{QStringLiteral("QZNOMMSSQL999999")}));
        for (int n : {265, 303, 304, 307})
            EXPECT_FALSE(f.buttonControl(n)->isHidden()) << n;
        EXPECT_TRUE(f.isReachable(194));
        EXPECT_FALSE(f.isReachable(79));
        EXPECT_FALSE(f.isReachable(2));
        EXPECT_TRUE(f.buttonControl(264)->isHidden());
        for (const char *k : {"F3", "F5", "F7", "F10"})
            EXPECT_FALSE(f.keyActive(QLatin1String(k))) << k;

        // Nothing is marked: the procedure runs and builds nothing, successfully.
        TestSeam::clear();
        TestSeam::answer(qz::ui::BtnYes);
        f.takeAccepted(304);
        auto shown = TestSeam::messages();
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[0].text, QStringLiteral("Desea ejecutar este proceso con los parametros suministrados ?"));
        EXPECT_EQ(shown[0].caption, QStringLiteral("Mensaje de confirmación"));
        EXPECT_EQ(shown[0].defaultButton, qz::ui::BtnYes);
        EXPECT_EQ(shown[1].text, QStringLiteral("La tabla consolidada de movimientos fué generada."));

        for (const char *p : {"sp_qznomconmov", "sp_qznomconperall", "sp_qznomconper"}) {
            const QString name = QLatin1String(p);
            qz::server::PassThrough::overrideForTest(name, [&sent, name](const QVariantList &a) {
                sent << (QVariantList{name} + a);
                return qz::server::CallResult::success();
            });
        }
        TestSeam::clear();
        TestSeam::answer(qz::ui::BtnYes);
        f.takeAccepted(304);
        TestSeam::answer(qz::ui::BtnNo);
        f.takeAccepted(304);
        TestSeam::answer(qz::ui::BtnYes);
        f.takeAccepted(307);
        shown = TestSeam::messages();
        ASSERT_EQ(shown.size(), 5);
        EXPECT_EQ(shown[1].text, QStringLiteral("La tabla consolidada de movimientos fué generada."));
        EXPECT_EQ(shown[1].caption, QStringLiteral("Mensaje de Advertencia"));
        EXPECT_EQ(shown[4].text, QStringLiteral("La tabla consolidada de integrantes todos los estados fué generada."));
    });
    EXPECT_EQ(o, Outcome::Closed);
    ASSERT_TRUE(ran) << qz::test::shownTexts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0], (QVariantList{QStringLiteral("sp_qznomconmov"), 80000, 80030}));
    EXPECT_EQ(sent[1], (QVariantList{QStringLiteral("sp_qznomconperall")}));
    EXPECT_EQ(qz::GLO.ESTADOTODOS, 1);
}

TEST_F(FrameTest, ToolbarSettingToggles)
{
    prepare(1);
    login();
    counters(row14());
    runFrame([this](MainPersonal &f) {
        const qz::IniFile ini(db_->folder() + QStringLiteral("/Sistemas.ini"));
        f.takeAccepted(214);
        EXPECT_EQ(ini.read(qz::kSeccionSistemas, QStringLiteral("Herramientas")), QStringLiteral("1"));
        EXPECT_EQ(f.herramientas(), 1);
        f.takeAccepted(214);
        EXPECT_EQ(ini.read(qz::kSeccionSistemas, QStringLiteral("Herramientas")), QStringLiteral("0"));
        f.takeAccepted(214);
        EXPECT_EQ(ini.read(qz::kSeccionSistemas, QStringLiteral("Herramientas")), QStringLiteral("1"));
    });
}

TEST_F(FrameTest, ProceduresNotBuiltYetSayWhichOne)
{
    prepare(1);
    login();
    counters(row14());
    runFrame([this](MainPersonal &f) {
        TestSeam::clear();
        const int before = counterCalls_;
        f.takeAccepted(82);
        ASSERT_EQ(TestSeam::messages().size(), 1);
        EXPECT_EQ(TestSeam::messages()[0].text, QStringLiteral("Opción no disponible todavía: AcumConce_Br"));
        EXPECT_EQ(TestSeam::messages()[0].caption, QStringLiteral("Mensaje al ususario"));
        EXPECT_EQ(counterCalls_, before);

        // The report designer of row 70 lives in a library outside the program: its
        // window names that module, as for every other module's procedure.
        TestSeam::clear();
        QString said;
        TestSeam::onOpen(QStringLiteral("GeneradorDeReportes"), [&](qz::ui::Window &w) {
            said = w.text(QStringLiteral("MENSAJE"));
            w.press(QStringLiteral("&Aceptar"));
        });
        f.takeAccepted(70);
        EXPECT_EQ(said, QStringLiteral("Este procedimiento pertenece al módulo Tobraxel."));
        EXPECT_TRUE(TestSeam::messages().isEmpty());
    });
}

TEST_F(FrameTest, ExternalProgramsStartWithArgumentLists)
{
    prepare(1);
    login();
    counters(row14());
    // The report generator's launch token is the installation's: without it (or with one
    // of another length) nothing is started and the clerk is told what is missing.
    const QString token = QStringLiteral("ABCDEFGHIJ-12345678");
    ASSERT_EQ(token.size(), 19);
    qz::IniFile ini = qz::sistemasIni();
    QList<QStringList> started;
    bool fail = false;
    qz::ExternalPrograms::setStarter([&](const QString &program, const QStringList &args, QString *error) {
        started << (QStringList{program} + args);
        if (fail && error)
            *error = QStringLiteral("No se pudo ejecutar el programa ") + program;
        return !fail;
    });
    runFrame([&](MainPersonal &f) {
        for (const QString &missing : {QString(), token.left(18), token + QLatin1Char('X')}) {
            TestSeam::clear();
            ASSERT_TRUE(ini.write(qz::kSeccionInstalacion, QStringLiteral("TokenReportes"), missing));
            f.takeAccepted(193);
            ASSERT_EQ(TestSeam::messages().size(), 1) << missing.toStdString();
            EXPECT_EQ(TestSeam::messages()[0].text,
                      QStringLiteral("Error: la instalación no tiene la clave de arranque del generador de reportes "
                                     "(\"TokenReportes\" de 19 caracteres en la sección \"Instalacion\" de "
                                     "Sistemas.ini)."));
            EXPECT_EQ(TestSeam::messages()[0].caption, QStringLiteral("Mensaje de Error"));
        }
        EXPECT_TRUE(started.isEmpty());
        ASSERT_TRUE(ini.write(qz::kSeccionInstalacion, QStringLiteral("TokenReportes"), token));
        TestSeam::clear();
        f.pressKey(QStringLiteral("Ctrl+Shift+C"));
        f.takeAccepted(116);
        f.takeAccepted(193);
        EXPECT_TRUE(TestSeam::messages().isEmpty());
        fail = true;
        TestSeam::clear();
        f.pressKey(QStringLiteral("Ctrl+Shift+C"));
        ASSERT_EQ(TestSeam::messages().size(), 1);
        EXPECT_EQ(TestSeam::messages()[0].text, QStringLiteral("No se pudo ejecutar el programa calc.exe"));
    });
    ASSERT_EQ(started.size(), 4);
    EXPECT_EQ(started[0], QStringList{"calc.exe"});
    EXPECT_EQ(started[1], QStringList{"Brelvoux.exe"});
    ASSERT_EQ(started[2].size(), 4);
    EXPECT_EQ(started[2][0], QStringLiteral("Qundelar.exe"));
    EXPECT_EQ(started[2][1], token);
    EXPECT_EQ(started[2][2], QStringLiteral("1"));
    EXPECT_EQ(started[2][3], qz::DCT.OWNER + QStringLiteral(",0,1"));
    EXPECT_TRUE(qz::DCT.OWNER.contains(QStringLiteral(",QZNOMMSSQL,")));
}

TEST_F(FrameTest, ClockPeriodAndClose)
{
    prepare(1);
    login();
    counters(row14());
    for (const auto &[p, m] : {std::pair{100, 1000}, std::pair{0, 1000}, std::pair{500, 1000}, std::pair{50, 500}}) {
        const int period = p;
        const int ms = m;
        TestSeam::onOpen(QStringLiteral("Main_Personal"), [ms](qz::ui::Window &w) {
            auto &f = dynamic_cast<MainPersonal &>(w);
            EXPECT_TRUE(f.timerActive());
            EXPECT_EQ(f.timerIntervalMs(), ms);
            // Each tick shows the day and the time the program reads, also across midnight.
            {
                const FixedNow now(qz::dayOf(2024, 12, 31), QTime(23, 59, 58));
                f.onTimer();
                EXPECT_EQ(f.displayText(QStringLiteral("LOC.FECHAMENU")), QStringLiteral("31/12/2024"));
                EXPECT_EQ(f.displayText(QStringLiteral("LOC.HORAMENU")), QStringLiteral("11:59PM"));
            }
            {
                const FixedNow now(qz::dayOf(2025, 1, 1), QTime(0, 0, 1));
                f.onTimer();
                EXPECT_EQ(f.displayText(QStringLiteral("LOC.FECHAMENU")), QStringLiteral("01/01/2025"));
                EXPECT_EQ(f.displayText(QStringLiteral("LOC.HORAMENU")), QStringLiteral("12:00AM"));
            }
            f.buttonControl(306)->click();
        });
        MainPersonal frame;
        frame.setTimerPeriod(period);
        EXPECT_EQ(frame.runFrame(), Outcome::Closed);
        EXPECT_FALSE(frame.timerActive());
    }
    // A running report desktop is told to close down before the frame goes.
    qz::ReportKit::desktopThread = 7;
    EXPECT_EQ(runFrame(), Outcome::Closed);
    EXPECT_TRUE(qz::ReportKit::closeDownPosted);
}

// The frame reads the user row as every reader does: the name and the question come
// back unscrambled, so nothing later shows or writes back a scrambled copy.
TEST_F(FrameTest, UserRowIsReadUnscrambled)
{
    prepare(1);
    login();
    counters(row14());
    {
        qz::data::Table sec(qz::SEC);
        ASSERT_TRUE(qz::security::readUserRow(sec, QStringLiteral("TEST")));
        qz::SEC.DESCRIP = QStringLiteral("Ana Pérez");
        qz::SEC.PREGUNTA = QStringLiteral("Ciudad natal");
        qz::security::scrambleUserRecord();
        ASSERT_TRUE(sec.put()) << sec.errorText().toStdString();
        ASSERT_NE(qz::SEC.DESCRIP, QStringLiteral("Ana Pérez")); // stored scrambled
    }
    qz::SEC.clear();
    EXPECT_EQ(runFrame([](MainPersonal &) {
                  EXPECT_EQ(qz::SEC.CODUSER, QStringLiteral("TEST"));
                  EXPECT_EQ(qz::SEC.DESCRIP, QStringLiteral("Ana Pérez"));
                  EXPECT_EQ(qz::SEC.PREGUNTA, QStringLiteral("Ciudad natal"));
              }),
              Outcome::Closed);
}

TEST_F(FrameTest, UnreadableUserRowHidesEveryGatedRow)
{
    prepare(1);
    counters(row14());
    qz::app::MainPersonal::setLoginForTest([] {
        qz::GLO.CODUSER = QStringLiteral("NADIE"); // no row in QZNOMSEC
        qz::GLO.ACCUSU = 1;
        qz::TipoNominaEnLogin = 1;
        qz::GLO.CODTIP = 1;
        qz::GLO.NOMTIP = QStringLiteral("Semanal");
        return 1;
    });
    EXPECT_EQ(runFrame([](MainPersonal &f) {
                  for (int n : {1, 78, 87, 111, 134, 143, 192})
                      EXPECT_FALSE(f.isReachable(n)) << n;
                  for (int n : {264, 266, 267, 268, 269, 299, 300, 305})
                      EXPECT_TRUE(f.buttonControl(n)->isHidden()) << n;
                  for (const char *k : {"F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"})
                      EXPECT_FALSE(f.keyActive(QLatin1String(k))) << k;
                  EXPECT_TRUE(f.isReachable(218));
                  EXPECT_TRUE(f.keyActive(QStringLiteral("Ctrl+Shift+C")));
              }),
              Outcome::Closed);
}

TEST_F(FrameTest, CountersComeFromTheTypesEmployees)
{
    prepare(1);
    useType(1);
    addEmployee(QStringLiteral("1"), QStringLiteral("Fijo"), QStringLiteral("Activo"), 0);
    addEmployee(QStringLiteral("2"), QStringLiteral("Fijo"), QStringLiteral("Activo"), 0);
    addEmployee(QStringLiteral("3"), QStringLiteral("Fijo"), QStringLiteral("Vacaciones"), 0);
    useType(999999);
    addEmployee(QStringLiteral("9"), QStringLiteral("Fijo"), QStringLiteral("Activo"), 0);
    login();
    runFrame([](MainPersonal &f) {
        EXPECT_EQ(f.displayText(QStringLiteral("LOC.TODOS")), QStringLiteral("3"));
        EXPECT_EQ(f.displayText(QStringLiteral("LOC.ACTIVOS")), QStringLiteral("2"));
        EXPECT_EQ(f.displayText(QStringLiteral("LOC.VACACIONES")), QStringLiteral("1"));
    });
    EXPECT_TRUE(TestSeam::messages().isEmpty()) << qz::test::shownTexts().join(QLatin1Char('\n')).toStdString();
}

// The day's state update runs after the first count: the employees it brings back from
// a vacation or a suspension are counted again, so the dashboard shows them active.
TEST_F(FrameTest, CountersShowTheStatesAfterTheDaysUpdate)
{
    prepare(1);
    useType(1);
    const qint32 today = qz::today();
    const auto back = [&](const char *ficha, const char *estado, qint32 qz::QZNOMPER::*reintegro) {
        addEmployee(QLatin1String(ficha), QStringLiteral("Fijo"), QLatin1String(estado), 0);
        qz::data::Table per(qz::PER);
        ASSERT_TRUE(per.fetch(qz::QZNOMPER::KEYPER03));
        qz::PER.*reintegro = today;
        ASSERT_TRUE(per.put()) << per.errorText().toStdString();
    };
    back("1", "Vacaciones", &qz::QZNOMPER::FECHAREIVAC);
    back("2", "Vacaciones", &qz::QZNOMPER::FECHAREIVAC);
    back("3", "Suspendido", &qz::QZNOMPER::FECHAREISUS);
    addEmployee(QStringLiteral("4"), QStringLiteral("Fijo"), QStringLiteral("Vacaciones"), 0); // no return date yet
    login();
    runFrame([](MainPersonal &f) {
        EXPECT_EQ(f.displayText(QStringLiteral("LOC.TODOS")), QStringLiteral("4"));
        EXPECT_EQ(f.displayText(QStringLiteral("LOC.ACTIVOS")), QStringLiteral("3"));
        EXPECT_EQ(f.displayText(QStringLiteral("LOC.VACACIONES")), QStringLiteral("1"));
        EXPECT_EQ(f.displayText(QStringLiteral("LOC.SUSPENDIDOS")), QStringLiteral("0"));
    });
    EXPECT_TRUE(TestSeam::messages().isEmpty()) << qz::test::shownTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(FrameTest, SchemaModeHidesTheOldReportGeneratorRows)
{
    prepare(2);
    login();
    counters(row14());
    EXPECT_EQ(runFrame([](MainPersonal &f) {
                  EXPECT_FALSE(f.isReachable(193));
                  EXPECT_FALSE(f.isReachable(71));
                  EXPECT_TRUE(f.isReachable(69));
                  EXPECT_TRUE(f.isReachable(74));
                  EXPECT_EQ(qz::data::Database::activeTypeDatabase(), QStringLiteral("QZNOMORA000001"));
              }),
              Outcome::Closed);
    EXPECT_TRUE(qz::DCT.OWNER.contains(QLatin1Char('@')));
}

// Settings that cannot be used, and a database that cannot be used, end the start
// before the login with a message naming what is wrong; a long data folder is used whole.
TEST_F(FrameTest, SettingsThatCannotBeUsedStopTheStart)
{
    using qz::data::Database;
    using qz::data::Engine;
    enum Engines { Both, SqliteOnly, ServerOnly };
    const QString role = QStringLiteral("qzt_lector_%1").arg(QCoreApplication::applicationPid());
    QString noData; // a data folder the settings name, not to be made
    auto sql = [](const QString &statement) {
        QString error;
        ASSERT_TRUE(Database::exec(statement, {}, &error)) << error.toStdString();
    };
    const struct {
        const char *what;
        Engines engines;
        std::function<void(const QString &folder, const QString &ini)> change;
        const char *message; // start of the one message; nullptr: the login opens
        std::function<void()> after = {};
    } cases[] = {
        {"unknown engine", Both, [](const QString &, const QString &ini) {
             qz::IniFile(ini).write(QStringLiteral("BaseDatos"), QStringLiteral("Motor"), QStringLiteral("oracle"));
         }, "Error: abriendo la base de datos. Error: Motor de base de datos desconocido en Sistemas.ini [BaseDatos]: oracle"},
        {"section and key in other case", Both, [](const QString &, const QString &ini) {
             QFile f(ini);
             f.open(QIODevice::ReadOnly);
             QString text = QString::fromUtf8(f.readAll());
             f.close();
             text.replace(QStringLiteral("[BaseDatos]"), QStringLiteral("[basedatos]"));
             text.replace(QStringLiteral("Motor="), QStringLiteral("MOTOR="));
             f.open(QIODevice::WriteOnly | QIODevice::Truncate);
             f.write(text.toUtf8());
         }, nullptr},
        {"no settings file", Both, [](const QString &, const QString &ini) { QFile::remove(ini); },
         "Error: no se encuentra el archivo de configuración "},
        {"main database lost beside the types' databases", SqliteOnly, [](const QString &folder, const QString &) {
             Database::closeThreadConnection();
             QFile::remove(folder + QStringLiteral("/datos/QZNOMMSSQL.db"));
         }, "Error: abriendo la base de datos. Error: falta la base de datos principal QZNOMMSSQL.db"},
        {"main tables lost beside the types' schemas", ServerOnly, [&](const QString &, const QString &) {
             sql(QStringLiteral("DROP SCHEMA public CASCADE"));
             sql(QStringLiteral("CREATE SCHEMA public"));
         }, "Error: abriendo la base de datos. Error: falta la base de datos principal QZNOMMSSQL (esquema public) en la base de datos qzt_"},
        {"main file without tables beside the types' databases", SqliteOnly, [](const QString &folder, const QString &) {
             Database::closeThreadConnection();
             const QString main = folder + QStringLiteral("/datos/QZNOMMSSQL.db");
             QFile::remove(main);
             {
                 QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tableless"));
                 other.setDatabaseName(main);
                 ASSERT_TRUE(other.open());
                 QSqlQuery(other).exec(QStringLiteral("PRAGMA user_version = 1"));
                 other.close();
             }
             QSqlDatabase::removeDatabase(QStringLiteral("tableless"));
             ASSERT_GT(QFileInfo(main).size(), 0);
         }, "Error: abriendo la base de datos. Error: falta la base de datos principal QZNOMMSSQL.db"},
        {"type list emptied beside the types' databases", Both, [&](const QString &, const QString &) {
             sql(QStringLiteral("DELETE FROM %1").arg(Database::sqlName(qz::QZNOMTIP::def())));
         }, "Error: abriendo la base de datos. Error: falta la base de datos principal QZNOMMSSQL"},
        {"a damaged main database", SqliteOnly, [](const QString &folder, const QString &) {
             Database::closeThreadConnection();
             QFile f(folder + QStringLiteral("/datos/QZNOMMSSQL.db"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(4096, 'x'));
         }, "Error: abriendo la base de datos. Error: El archivo de base de datos "},
        // A move that left RutaDatos behind (or a server database still empty), on a
        // workstation whose settings give no first account: nothing is made there.
        {"no data where the settings point, and no ClaveInicial", Both, [&](const QString &folder, const QString &ini) {
             noData = folder + QStringLiteral("/movida/datos");
             qz::IniFile(ini).write(qz::kSeccionSistemas, QStringLiteral("RutaDatos"), noData);
             qz::IniFile(ini).remove(qz::kSeccionInstalacion, QStringLiteral("ClaveInicial"));
             if (Database::engine() == Engine::SQLite)
                 return;
             QSqlQuery q;
             QStringList schemas;
             ASSERT_TRUE(Database::exec(q, QStringLiteral("SELECT nspname FROM pg_namespace WHERE nspname LIKE 'QZNOM%'"),
                                        {}, nullptr));
             while (q.next())
                 schemas << q.value(0).toString();
             q.finish();
             for (const QString &schema : schemas)
                 sql(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(Database::quote(schema)));
             sql(QStringLiteral("DROP SCHEMA public CASCADE"));
             sql(QStringLiteral("CREATE SCHEMA public"));
         }, "Error: abriendo la base de datos. Error: no se encontraron datos en ",
         [&] {
             EXPECT_FALSE(QFileInfo::exists(QFileInfo(noData).path())) << noData.toStdString();
             if (Database::engine() == Engine::SQLite)
                 return;
             Database::configure(db_->settings());
             QSqlQuery q;
             ASSERT_TRUE(Database::exec(q, QStringLiteral("SELECT count(*) FROM pg_class c JOIN pg_namespace n "
                                                          "ON n.oid = c.relnamespace WHERE n.nspname = 'public' "
                                                          "OR n.nspname LIKE 'QZNOM%'"), {}, nullptr));
             EXPECT_TRUE(q.next() && q.value(0).toInt() == 0);
         }},
        {"read-only session", ServerOnly, [&](const QString &, const QString &) {
             sql(QStringLiteral("ALTER DATABASE %1 SET default_transaction_read_only = on").arg(Database::settings().pgDatabase));
         }, "Error: abriendo la base de datos. Error: no se puede escribir en la base de datos qzt_"},
        {"user without write rights", ServerOnly, [&](const QString &, const QString &ini) {
             sql(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role));
             sql(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1").arg(role));
             qz::IniFile(ini).write(QStringLiteral("BaseDatos"), QStringLiteral("Usuario"), role);
         }, "Error: abriendo la base de datos. Error: no se puede escribir en la base de datos qzt_",
         [&] {
             Database::configure(db_->settings());
             sql(QStringLiteral("DROP OWNED BY %1").arg(role));
             sql(QStringLiteral("DROP ROLE %1").arg(role));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        db_.reset();
        logins_ = 0;
        noData.clear();
        prepare(1);
        const bool sqlite = Database::engine() == Engine::SQLite;
        if ((c.engines == SqliteOnly && !sqlite) || (c.engines == ServerOnly && sqlite))
            continue;
        const QString ini = db_->folder() + QStringLiteral("/Sistemas.ini");
        if (sqlite)
            QFile(db_->dataFolder() + QStringLiteral("/QZNOMMSSQL000001.db")).open(QIODevice::WriteOnly);
        c.change(db_->folder(), ini);
        Database::closeThreadConnection();
        login(1, true, 0); // a login reached is refused: the start ends there
        TestSeam::clear();
        qz::app::Main_Personal();
        const auto shown = TestSeam::messages();
        if (c.after)
            c.after();
        if (!c.message) {
            EXPECT_EQ(logins_, 1);
            continue;
        }
        EXPECT_EQ(logins_, 0);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().text.startsWith(QString::fromUtf8(c.message))) << shown.first().text.toStdString();
    }
}

TEST_F(FrameTest, ImageButtonsAreNamedForScreenReaders)
{
    prepare(1);
    login();
    counters(row14());
    runFrame([](MainPersonal &f) {
        int images = 0;
        for (QToolButton *b : f.findChildren<QToolButton *>()) {
            // Qt's own overflow buttons name themselves through its accessibility layer.
            if (b->objectName().startsWith(QLatin1String("qt_")))
                continue;
            if (!b->text().isEmpty() && b->toolButtonStyle() != Qt::ToolButtonIconOnly)
                continue;
            ++images;
            EXPECT_FALSE(b->accessibleName().isEmpty()) << qPrintable(b->objectName());
            EXPECT_EQ(b->accessibleName(), b->toolTip()) << qPrintable(b->objectName());
        }
        EXPECT_GT(images, 0);
    });
}
