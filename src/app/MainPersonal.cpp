#include "app/MainPersonal.h"

#include "ui/GlobalWindows.h"
#include "app/MenuModel.h"
#include "app/Nacionalidad.h"
#include "app/Splash.h"
#include "app/StartupChecks.h"
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Fecha.h"
#include "platform/Ini.h"
#include "platform/Strings.h"
#include "platform/System.h"
#include "security/Login.h"
#include "server/PassThrough.h"
#include "setup/Company.h"
#include "setup/Seeding.h"
#include "siblings/StandIn.h"
#include "ui/Images.h"
#include "ui/Message.h"
#include "ui/PleaseWait.h"
#include "ui/Procedures.h"
#include "ui/TestSeam.h"
#include "zundaril/Zundaril.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace qz::app {

namespace {

const QString kErrorAbriendo = QStringLiteral("Error: abriendo la base de datos. Error: ");
const QString kErrorReleyendoEmpresa = QStringLiteral("Error: releyendo datos de la empresa. Error: ");

MainPersonal::LoginFunction &loginOverride()
{
    static MainPersonal::LoginFunction f;
    return f;
}

int runLogin()
{
    if (loginOverride())
        return loginOverride()();
    return security::Login();
}

constexpr qint32 kConsolidado = 999999;

// The rows whose text names a short-cut key.
struct KeyRow {
    const char *key;
    Qt::Key code;
    int row;
};
constexpr KeyRow kKeyRows[] = {
    {"F3", Qt::Key_F3, 61},  {"F4", Qt::Key_F4, 63},   {"F5", Qt::Key_F5, 79},
    {"F6", Qt::Key_F6, 89},  {"F7", Qt::Key_F7, 91},   {"F8", Qt::Key_F8, 99},
    {"F9", Qt::Key_F9, 102}, {"F10", Qt::Key_F10, 105},
};
const QString kCalcKey = QStringLiteral("Ctrl+Shift+C");

// The report generator expects the installation's 19-byte launch token first on its
// command line; the token is the installation's, kept in its settings, never in the program.
const QString kClaveTokenReportes = QStringLiteral("TokenReportes");
constexpr qsizetype kLaunchTokenBytes = 19;

const QString kPreguntaConsolidar = QStringLiteral("Desea ejecutar este proceso con los parametros suministrados ?");
const QString kCaptionConfirmacionConsolidar = QStringLiteral("Mensaje de confirmación");

void setMenLines(const QString &a, const QString &b, const QString &c)
{
    GLO.MENSAJE = a;
    GLO.MENSAJE2 = b;
    GLO.MENSAJE3 = c;
}

// Runs a start-up check under the please-wait window ("Un momento por favor...." and
// what is being checked); the window closes before its answer is used.
template <class Check>
auto whileWaiting(const QString &what, Check check)
{
    setMenLines(QStringLiteral("Un momento por favor...."), what, QString());
    ui::openWindowMen();
    ui::displayWindowMen();
    const auto result = check();
    setMenLines({}, {}, {});
    ui::closeWindowMen();
    return result;
}

// The main connection string: "<Servidor>,QZNOMMSSQL,<Usuario>," (no password is ever
// part of it); in the schema mode it ends in "@" and the database (service) name.
QString ownerFor(const data::ConnectionSettings &s)
{
    if (s.sistema == 0)
        return {};
    QString owner = s.pgHost + QStringLiteral(",QZNOMMSSQL,") + s.pgUser + QStringLiteral(",");
    if (s.sistema == 2)
        owner += QStringLiteral("@") + s.pgDatabase;
    return owner;
}

} // namespace

void MainPersonal::setLoginForTest(LoginFunction f) { loginOverride() = std::move(f); }

MainPersonal::MainPersonal(QWidget *parent) : ui::Window(QStringLiteral("Main_Personal"), parent)
{
    // The frame is no data window: Enter keeps its ordinary meaning.
    setEnterAsTab(false);
    setModal(false);
    setWindowFlags(Qt::Window);
    setWindowTitle(QStringLiteral("qznomina"));
    connect(&timer_, &QTimer::timeout, this, &MainPersonal::onTimer);
    buildWindow();
}

MainPersonal::~MainPersonal() = default;

// ---- window ---------------------------------------------------------------------------

void MainPersonal::buildWindow()
{
    auto *lay = new QVBoxLayout(this);
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("APPFRAME"));
    menuBar_->setNativeMenuBar(false);
    lay->setMenuBar(menuBar_);
    buildMenu();

    // The button row and the dashboard scroll rather than pushing the frame past a small screen.
    auto *filaBotones = new QScrollArea(this);
    filaBotones->setWidgetResizable(true);
    filaBotones->setFrameShape(QFrame::NoFrame);
    filaBotones->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *botones = new QWidget(filaBotones);
    botones->setObjectName(QStringLiteral("botones"));
    buildButtons(botones);
    filaBotones->setWidget(botones);
    filaBotones->setFixedHeight(botones->sizeHint().height() + filaBotones->horizontalScrollBar()->sizeHint().height());
    lay->addWidget(filaBotones);

    auto *desplazable = new QScrollArea(this);
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    auto *tablero = new QWidget(desplazable);
    tablero->setObjectName(QStringLiteral("tablero"));
    buildDashboard(tablero);
    desplazable->setWidget(tablero);
    lay->addWidget(desplazable, 1);

    for (const KeyRow &k : kKeyRows) {
        auto *sc = new QShortcut(QKeySequence(k.code), this);
        sc->setObjectName(QStringLiteral("key") + QLatin1String(k.key));
        sc->setContext(Qt::WindowShortcut);
        const QString name = QLatin1String(k.key);
        connect(sc, &QShortcut::activated, this, [this, name] { pressKey(name); });
        keys_.insert(name, sc);
    }
    auto *calc = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this);
    calc->setObjectName(QStringLiteral("keyCtrlShiftC"));
    calc->setContext(Qt::WindowShortcut);
    connect(calc, &QShortcut::activated, this, [this] { pressKey(kCalcKey); });
    keys_.insert(kCalcKey, calc);
}

void MainPersonal::buildMenu()
{
    for (const FrameItem &r : menuRows()) {
        QMenu *parentMenu = r.parent ? menus_.value(r.parent) : nullptr;
        QAction *a = nullptr;
        switch (r.kind) {
        case RowKind::Menu:
        case RowKind::Submenu: {
            QMenu *m = parentMenu ? parentMenu->addMenu(r.text) : menuBar_->addMenu(r.text);
            m->setObjectName(QStringLiteral("menu%1").arg(r.number));
            menus_.insert(r.number, m);
            a = m->menuAction();
            break;
        }
        case RowKind::Separator:
            a = parentMenu ? parentMenu->addSeparator() : menuBar_->addSeparator();
            break;
        case RowKind::Item:
        case RowKind::Button: {
            a = parentMenu ? parentMenu->addAction(r.text) : menuBar_->addAction(r.text);
            const int n = r.number;
            connect(a, &QAction::triggered, this, [this, n] { takeAccepted(n); });
            break;
        }
        }
        a->setObjectName(QStringLiteral("row%1").arg(r.number));
        actions_.insert(r.number, a);
    }
}

void MainPersonal::buildButtons(QWidget *host)
{
    auto *lay = new QHBoxLayout(host);
    lay->setContentsMargins(0, 0, 0, 0);
    // Pictures of the image buttons: the platform's standard icons; the tip names
    // what the button starts.
    auto iconFor = [this](int n) -> QIcon {
        switch (n) {
        case 264: return ui::standardIcon(QStyle::SP_FileDialogDetailedView);
        case 266: return ui::standardIcon(QStyle::SP_FileDialogListView);
        case 267: return ui::standardIcon(QStyle::SP_DialogYesButton);
        case 268: return ui::standardIcon(QStyle::SP_DialogNoButton);
        case 269: return ui::standardIcon(QStyle::SP_DriveHDIcon);
        case 273: return ui::standardIcon(QStyle::SP_MessageBoxInformation);
        case 306: return ui::standardIcon(QStyle::SP_DialogCloseButton);
        default: return {};
        }
    };
    auto tipFor = [](int n) -> QString {
        int row = 0;
        switch (n) {
        case 264: row = 79; break;
        case 266: row = 91; break;
        case 267: row = 99; break;
        case 268: row = 102; break;
        case 269: row = 105; break;
        case 273: row = 218; break;
        case 306: row = 77; break;
        default: return {};
        }
        const FrameItem *r = findItem(row);
        return r ? ui::Window::withoutAmpersand(r->text).simplified() : QString();
    };
    for (const FrameItem &b : frameButtons()) {
        auto *t = new QToolButton(host);
        t->setObjectName(QStringLiteral("btn%1").arg(b.number));
        t->setText(b.text);
        const QIcon icon = iconFor(b.number);
        if (!icon.isNull()) {
            t->setIcon(icon);
            t->setIconSize(QSize(32, 32));
            if (b.text.isEmpty())
                setImageTip(t, tipFor(b.number));
            else
                t->setToolTip(tipFor(b.number));
        }
        t->setToolButtonStyle(b.text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
        t->setFocusPolicy(Qt::StrongFocus);
        const int n = b.number;
        connect(t, &QToolButton::clicked, this, [this, n] { takeAccepted(n); });
        buttons_.insert(b.number, t);
        lay->addWidget(t);
    }
    lay->addStretch();
}

void MainPersonal::buildDashboard(QWidget *host)
{
    auto display = [this, host](const QString &name) {
        auto *l = new QLabel(QStringLiteral("0"), host);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setMinimumWidth(60);
        l->setMaximumWidth(140);
        displays_.insert(name, l);
        return l;
    };
    auto text = [this, host](const QString &name, const QString &initial = {}) {
        auto *l = new QLabel(initial, host);
        l->setObjectName(name);
        displays_.insert(name, l);
        return l;
    };

    auto *lay = new QVBoxLayout(host);

    auto *info = new QGridLayout;
    info->addWidget(new QLabel(QStringLiteral("usuario:"), host), 0, 0);
    info->addWidget(text(QStringLiteral("GLO.CODUSER")), 0, 1);
    info->addWidget(new QLabel(QStringLiteral("cliente:"), host), 1, 0);
    info->addWidget(text(QStringLiteral("PAR.NOM_EMP")), 1, 1);
    info->addWidget(new QLabel(QStringLiteral("Id. fiscal:"), host), 2, 0);
    info->addWidget(text(QStringLiteral("PAR.RIF")), 2, 1);
    info->addWidget(new QLabel(QStringLiteral("versión:"), host), 0, 2);
    info->addWidget(text(QStringLiteral("GLO.VERSION")), 0, 3);
    info->addWidget(new QLabel(QStringLiteral("fecha:"), host), 1, 2);
    info->addWidget(text(QStringLiteral("LOC.FECHAMENU")), 1, 3);
    info->addWidget(new QLabel(QStringLiteral("hora:"), host), 2, 2);
    info->addWidget(text(QStringLiteral("LOC.HORAMENU")), 2, 3);
    info->setColumnStretch(1, 1);
    lay->addLayout(info);
    auto *linea = text(QStringLiteral("LOC.DESCRIPCIONMENU"));
    QFont f = linea->font();
    f.setBold(true);
    linea->setFont(f);
    lay->addWidget(linea);

    auto *grid = new QGridLayout;
    // Employees by state.
    auto *empleados = new QVBoxLayout;
    empleados->addWidget(new QLabel(QStringLiteral("integrantes"), host));
    empleados->addWidget(new QLabel(QStringLiteral("colaboradores"), host));
    empleados->addWidget(display(QStringLiteral("LOC.TODOS")));
    auto *estados = new QGridLayout;
    const std::pair<const char *, const char *> porEstado[] = {
        {"Activos", "LOC.ACTIVOS"},         {"Vacaciones", "LOC.VACACIONES"}, {"Inactivos", "LOC.INACTIVOS"},
        {"Suspendidos", "LOC.SUSPENDIDOS"}, {"Otros", "LOC.OTROS"},
    };
    int r = 0;
    for (const auto &[caption, name] : porEstado) {
        estados->addWidget(new QLabel(QString::fromUtf8(caption), host), r, 0);
        estados->addWidget(display(QLatin1String(name)), r, 1);
        ++r;
    }
    empleados->addLayout(estados);
    empleados->addStretch();
    grid->addLayout(empleados, 0, 0, 2, 1);

    // Payroll runs by kind: open, closed and their total.
    struct Group {
        int label;
        const char *word;
        const char *open, *closed, *total;
    };
    const Group groups[] = {
        {224, "periódica", "LOC.NORMALESABIERTAS", "LOC.NORMALESCERRADAS", "LOC.TOTALNORMALES"},
        {254, "vacaciones", "LOC.VACACIONABIERTAS", "LOC.VACACIONCERRADAS", "LOC.TOTALVACACIONES"},
        {257, "egresos", "LOC.EGRESOABIERTAS", "LOC.EGRESOCERRADAS", "LOC.TOTALEGRESOS"},
        {288, "prestaciones", "LOC.PRESTACIONABIERTAS", "LOC.PRESTACIONCERRADAS", "LOC.TOTALPRESTACIONES"},
    };
    int g = 0;
    for (const Group &grp : groups) {
        auto *box = new QVBoxLayout;
        auto *nominaPago = new QLabel(kNominaPago, host);
        nominaPago->setObjectName(QStringLiteral("ctl%1").arg(grp.label));
        numberedLabels_.insert(grp.label, nominaPago);
        box->addWidget(nominaPago);
        box->addWidget(new QLabel(QString::fromUtf8(grp.word), host));
        auto *cuenta = new QGridLayout;
        cuenta->addWidget(new QLabel(QStringLiteral("Abiertas"), host), 0, 0);
        cuenta->addWidget(display(QLatin1String(grp.open)), 0, 1);
        cuenta->addWidget(new QLabel(QStringLiteral("Cerradas"), host), 1, 0);
        cuenta->addWidget(display(QLatin1String(grp.closed)), 1, 1);
        cuenta->addWidget(display(QLatin1String(grp.total)), 2, 1);
        box->addLayout(cuenta);
        grid->addLayout(box, g / 2, 1 + g % 2);
        ++g;
    }
    lay->addLayout(grid);
    lay->addStretch();
}

void MainPersonal::showEvent(QShowEvent *e)
{
    // The frame announces itself to the test seam when its start-up sequence is
    // done (runFrame), not when the window first shows.
    QDialog::showEvent(e);
}

bool MainPersonal::event(QEvent *e)
{
    if (e->type() == QEvent::Type(kReportsChangedEvent)) {
        reportsChanged();
        return true;
    }
    return ui::Window::event(e);
}

void MainPersonal::keyPressEvent(QKeyEvent *e)
{
    // Esc does not close the frame.
    if (e->key() == Qt::Key_Escape && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        e->accept();
        return;
    }
    ui::Window::keyPressEvent(e);
}

void MainPersonal::reject()
{
    // The close box: the frame closes as after "&Salir".
    closeFrame();
}

// ---- run ------------------------------------------------------------------------------

MainPersonal::Outcome MainPersonal::runFrame()
{
    ui::ErrorManager::setProcedureName(procedureName());
    outcome_ = Outcome::NotOpened;
    closing_ = false;
    if (init()) {
        // The frame is the program's main window: it takes the screen it opens on.
        if (QScreen *pantalla = screen())
            setGeometry(pantalla->availableGeometry());
        show();
        if (openWindowSequence()) {
            ask();
            outcome_ = Outcome::Closed;
            ui::TestSeam::windowOpened(*this);
            if (!closing_ && isVisible()) {
                QEventLoop loop;
                connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
                loop.exec(QEventLoop::DialogExec);
            }
        }
        timer_.stop();
        hide();
    }
    kill();
    ui::ErrorManager::restoreProcedureName();
    return outcome_;
}

bool MainPersonal::init()
{
    GlobalRequest = NoRequest;
    GlobalResponse = NoResponse;
    // The frame runs on the user-interface thread, the program's first.
    GLO.MAINTHREADNO = 1;
    ui::openVentanaInicio();
    GLO.RUTAPROG = QDir::currentPath().left(255);
    setStartupFolder(GLO.RUTAPROG);
    if (!readSettings() || !openDatabase()) {
        ui::closeVentanaInicio();
        return false;
    }
    if (runLogin() != 1) {
        GlobalResponse = 3;
        ui::closeVentanaInicio();
        return false;
    }
    ui::closeVentanaInicio();
    AsignarNacionalidad();
    return true;
}

bool MainPersonal::readSettings()
{
    const IniFile ini = sistemasIni();
    {
        const QFileInfo file(ini.path());
        if (!file.exists() || !file.isReadable()) {
            ui::errorMessage((file.exists() ? QStringLiteral("Error: no se puede leer el archivo de configuración ")
                                            : QStringLiteral("Error: no se encuentra el archivo de configuración "))
                             + QDir::toNativeSeparators(file.absoluteFilePath()));
            return false;
        }
    }
    GLO.RUTA = clip(ini.read(kSeccionSistemas, QStringLiteral("RutaDatos")));
    ValorRectext = quint8(ini.readNumber(kSeccionSistemas, QStringLiteral("Rectext")));
    ValorConvertidor = quint8(ini.readNumber(kSeccionSistemas, QStringLiteral("Convertidor")));
    herramientas_ = quint8(ini.readNumber(kSeccionSistemas, QStringLiteral("Herramientas")));
    // The installation's country (its wording: "507" says "planilla").
    const QString pais = ini.read(kSeccionInstalacion, QStringLiteral("Pais"), QString()).trimmed();
    if (!pais.isEmpty())
        DCT.PAIS = pais;
    if (GLO.RUTA.trimmed().isEmpty()) {
        ui::message(QStringLiteral("Error: Ruta en blanco"), QStringLiteral("Error..."), ui::Icon::Exclamation,
                    ui::BtnOk, ui::BtnOk);
        return false;
    }
    return true;
}

bool MainPersonal::openDatabase()
{
    const data::ConnectionSettings s = data::settingsFromIni(sistemasIni().path(), GLO.RUTA);
    if (!s.problem.isEmpty()) {
        ui::stepError(kErrorAbriendo, s.problem);
        return false;
    }
    data::Database::configure(s);
    DCT.SISTEMA = quint8(s.sistema);
    DCT.OWNER = ownerFor(s);
    DCT.REMOTO = quint8(s.remoto);
    DCT.OWNERREMOTO = s.ownerRemoto;
    DCT.OWNERREMOTO1 = s.ownerRemoto1;
    QString error;
    if (!data::checkInstallation(&error, setup::firstAccountPasswordGiven()) || !data::Database::ensureMainTables(&error)) {
        ui::stepError(kErrorAbriendo, error);
        return false;
    }
    return true;
}

void MainPersonal::kill()
{
    timer_.stop();
    // Tables are the thread's table objects: nothing stays open here.
}

// ---- when the window has opened ----------------------------------------------------------

bool MainPersonal::openWindowSequence()
{
    CanTMenuLeido = qint32(sistemasIni().readNumber(kSeccionSistemas, QStringLiteral("CanTMenu")));
    reports_ = std::make_unique<MenuReportes>(menus_.value(192), &runSpecialReport);
    if (CanTMenuLeido != 0)
        reports_->build();
    applyLevelTexts();
    if (!ConfigurarMenu())
        return false;
    CopiarParametrosEmpresa();
    runSplashitEspecial();
    VerificacionesInicio();
    if (cancelledChoice_) {
        outcome_ = Outcome::Cancelled;
        return false;
    }
    return true;
}

bool MainPersonal::ConfigurarMenu()
{
    applyTexts();

    data::Table sec(SEC);
    if (security::readUserRow(sec, GLO.CODUSER))
        permissions_ = SEC.PERMISOS;
    else
        permissions_.reset(); // every position denies

    QString error;
    if (!CargarEmpresa(&error, true)) {
        ui::stepError(kErrorReleyendoEmpresa, error);
        abandon();
        return false;
    }
    recomputeVisibility();
    applyVisibility();
    return true;
}

bool MainPersonal::CargarEmpresa(QString *error, bool atOpen)
{
    data::Table par(PAR);
    PAR.CODEMP = 1;
    if (!par.fetch(QZNOMPAR::KEYEMP01)) {
        if (error)
            *error = par.errorText();
        return false;
    }
    setup::copyCompanyLevels();
    if (atOpen)
        GLO.TIPOFICHA = PAR.TIPOFICHA;
    DCT.NOMCAMPO1 = PAR.NOMCAMPO1;
    DCT.NOMCAMPO2 = PAR.NOMCAMPO2;
    DCT.NOMCAMPO3 = PAR.NOMCAMPO3;
    DCT.RECONVERSION = PAR.RECONVERSION;
    DCT.FACTORCONVERSION = PAR.FACTORCONVERSION;
    DCT.NOMBREMONEDA = PAR.NOMBREMONEDA;
    applyLevelTexts();
    displays_.value(QStringLiteral("PAR.NOM_EMP"))->setText(PAR.NOM_EMP);
    displays_.value(QStringLiteral("PAR.RIF"))->setText(PAR.RIF);
    return true;
}

void MainPersonal::CopiarParametrosEmpresa()
{
    GLO.REPORTDIFF = PAR.REPORTDIFF;
    GLO.PORCDIFF = PAR.PORCDIFF;
    GLO.NETONEG = PAR.NETONEG;
    GLO.SELECTOR = PAR.SELECTOR;
}

void MainPersonal::VerificacionesInicio()
{
    cancelledChoice_ = false;
    if (TipoNominaEnLogin != 1) {
        GlobalRequest = SelectRecord;
        const QString choice = security::switchedOn(permissions_.value_or(QString()), 39)
            ? QStringLiteral("SelectTipoNominaFiltro")
            : QStringLiteral("SelectTipoNomina");
        GlobalResponse = NoResponse;
        if (!ui::callProcedureOrNotice(choice)) {
            cancelledChoice_ = true;
            return;
        }
        // Only a completed choice lets the program go on: a window closed any other
        // way has not confirmed the user's access to the type.
        if (GlobalResponse != RequestCompleted) {
            cancelledChoice_ = true;
            return;
        }
    }
    if (DCT.SISTEMA == 1 || DCT.SISTEMA == 2) {
        if (!AsignarNombresSQL()) {
            cancelledChoice_ = true;
            return;
        }
        if (GLO.CODTIP == kConsolidado)
            MenuConsolidado();
    }
    descripcionMenu_ = app::descripcionMenu(GLO.CODTIP, GLO.NOMTIP).left(254);
    displays_.value(QStringLiteral("LOC.DESCRIPCIONMENU"))->setText(descripcionMenu_);
    displays_.value(QStringLiteral("GLO.CODUSER"))->setText(GLO.CODUSER);
    displays_.value(QStringLiteral("GLO.VERSION"))->setText(GLO.VERSION);

    ActualizarContadores();
    if (GLO.CODTIP == kConsolidado)
        return;

    const bool contratos = whileWaiting(QStringLiteral("Examinando contratos vencidos"),
                                        [] { return RevisarContratos(qz::today(), PAR.DIASVENCCONTRATOS); });
    if (contratos
        && ui::confirm(QStringLiteral("Se han detectado integrantes con contratos vencidos o por vencer.|"
                                      "Desea ver los integrantes ?"),
                       false))
        callByName(QStringLiteral("VerContratos"), NoRequest, false);

    const bool notas = whileWaiting(QStringLiteral("Verificando existencia de notas al personal"), [] { return RevisarNotas(); });
    if (notas
        && ui::confirm(QStringLiteral("Se han detectado integrantes con notas asociadas.|"
                                      "Desea ver los integrantes y sus notas ?"),
                       false))
        callByName(QStringLiteral("VerNotasPer"), NoRequest, false);

    bool moved = false;
    const qint32 estados = whileWaiting(QStringLiteral("Verificando cambio de estado en el personal"),
                                        [&moved] { return zundaril::ACTESTATUS(qz::today(), &moved); });
    if (estados == 0)
        ui::stepError(QStringLiteral("Error: al actualizar personal en funcion de regularizar estado. Error : "),
                      zundaril::lastError());
    // The counters were read before the update: those it moved back to "Activo" are
    // counted again, so the dashboard shows the day as it is.
    if (moved)
        ActualizarContadores();
}

bool MainPersonal::AsignarNombresSQL()
{
    // The per-type tables are reached through the chosen type's database.
    const QString name = !BaseDatosTipo.trimmed().isEmpty() ? BaseDatosTipo.trimmed()
                                                            : data::Database::typeDatabaseName(GLO.CODTIP);
    QString error;
    if (!data::Database::setActiveTypeDatabase(name, &error)) {
        ui::stepError(QStringLiteral("Error: abriendo la base de datos de la nómina / planilla ") + name
                          + QStringLiteral(". Error: "), error);
        return false;
    }
    return true;
}

void MainPersonal::MenuConsolidado()
{
    consolidated_ = true;
    recomputeVisibility();
    applyVisibility();
}

void MainPersonal::ask()
{
    timer_.start(timerPeriod(timerPeriod_) * 10);
    onTimer();
}

void MainPersonal::onTimer()
{
    fechaMenu_ = formatDate(qz::today(), QStringLiteral("D6")).left(19);
    horaMenu_ = formatTime(clockNow(), QStringLiteral("T3")).left(19);
    displays_.value(QStringLiteral("LOC.FECHAMENU"))->setText(fechaMenu_);
    displays_.value(QStringLiteral("LOC.HORAMENU"))->setText(horaMenu_);
}

// ---- texts and visibility -----------------------------------------------------------------

void MainPersonal::applyTexts()
{
    const QString pais = DCT.PAIS;
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        const FrameItem *r = findItem(it.key());
        if (r && r->kind != RowKind::Separator)
            it.value()->setText(textFor(r->number, r->text, pais));
    }
    actions_.value(214)->setText(QStringLiteral("Mostrar barra de herramientas  "));
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it) {
        const FrameItem *b = findItem(it.key());
        if (b && !b->text.isEmpty())
            it.value()->setText(textFor(b->number, b->text, pais));
    }
    for (auto it = numberedLabels_.cbegin(); it != numberedLabels_.cend(); ++it)
        it.value()->setText(textFor(it.key(), kNominaPago, pais));
    applyLevelTexts();
}

void MainPersonal::applyLevelTexts()
{
    const quint8 flags[5] = {GLO.SUCURSAL, GLO.DIRECCION, GLO.VICEPRESIDENCIA, GLO.GERENCIA, GLO.DEPARTAMENTO};
    const QString names[5] = {DCT.NOMNIV1, DCT.NOMNIV2, DCT.NOMNIV3, DCT.NOMNIV4, DCT.NOMNIV5};
    for (int n = 0; n < 5; ++n) {
        QAction *a = actions_.value(5 + n);
        if (flags[n] == 1) {
            a->setText(names[n]);
            a->setVisible(true);
        } else {
            a->setVisible(false);
        }
    }
}

void MainPersonal::recomputeVisibility()
{
    security::FrameContext ctx;
    ctx.permissions = permissions_;
    ctx.administrator = GLO.ACCUSU;
    ctx.levels = {GLO.SUCURSAL, GLO.DIRECCION, GLO.VICEPRESIDENCIA, GLO.GERENCIA, GLO.DEPARTAMENTO};
    ctx.manejacon = GLO.MANEJACON;
    ctx.convertidor = ValorConvertidor;
    ctx.sistema = DCT.SISTEMA;
    ctx.consolidated = consolidated_;
    visibility_ = security::frameVisibility(ctx);
}

void MainPersonal::applyVisibility()
{
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it)
        it.value()->setVisible(!visibility_.isHidden(it.key()));
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it)
        it.value()->setVisible(!visibility_.isHidden(it.key()));
    for (auto it = keys_.cbegin(); it != keys_.cend(); ++it)
        it.value()->setEnabled(!visibility_.alertKeys.contains(it.key()));
}

QAction *MainPersonal::rowAction(int number) const { return actions_.value(number); }

QToolButton *MainPersonal::buttonControl(int number) const { return buttons_.value(number); }

bool MainPersonal::isReachable(int number) const
{
    if (QToolButton *b = buttons_.value(number))
        return !b->isHidden();
    const FrameItem *r = findItem(number);
    while (r) {
        QAction *a = actions_.value(r->number);
        if (!a || !a->isVisible())
            return false;
        r = r->parent ? findItem(r->parent) : nullptr;
    }
    return actions_.contains(number);
}

QString MainPersonal::itemText(int number) const
{
    if (QAction *a = actions_.value(number))
        return a->text();
    if (QToolButton *b = buttons_.value(number))
        return b->text();
    if (QLabel *l = numberedLabels_.value(number))
        return l->text();
    return {};
}

QString MainPersonal::displayText(const QString &name) const
{
    QLabel *l = displays_.value(name);
    return l ? l->text() : QString();
}

bool MainPersonal::keyActive(const QString &key) const
{
    QShortcut *sc = keys_.value(key);
    return sc && sc->isEnabled();
}

void MainPersonal::pressKey(const QString &key)
{
    if (!keyActive(key))
        return;
    if (key == kCalcKey) {
        startExternal(QStringLiteral("calc.exe "), {});
        return;
    }
    for (const KeyRow &k : kKeyRows)
        if (key == QLatin1String(k.key))
            takeAccepted(k.row);
}

// ---- dashboard -------------------------------------------------------------------------

void MainPersonal::ActualizarContadores()
{
    GLO.MENSAJE = kMensajeContando;
    ui::openWindowMen();
    ui::displayWindowMen();
    const server::CallResult r = server::PassThrough::call(kCounterProcedure, {counterArgument(GLO.CODTIP)});
    if (!r.ok) {
        ui::stepError(kErrorContadores, r.error);
    } else {
        QString error;
        if (applyCounterRow(r.row, counters_, &error))
            showCounters();
        else
            ui::stepError(kErrorContadores, error);
    }
    ui::closeWindowMen();
}

void MainPersonal::showCounters()
{
    const std::pair<const char *, qint32> values[] = {
        {"LOC.TODOS", counters_.TODOS},
        {"LOC.ACTIVOS", counters_.ACTIVOS},
        {"LOC.VACACIONES", counters_.VACACIONES},
        {"LOC.SUSPENDIDOS", counters_.SUSPENDIDOS},
        {"LOC.OTROS", counters_.OTROS},
        {"LOC.INACTIVOS", counters_.INACTIVOS},
        {"LOC.NORMALESABIERTAS", counters_.NORMALESABIERTAS},
        {"LOC.NORMALESCERRADAS", counters_.NORMALESCERRADAS},
        {"LOC.TOTALNORMALES", counters_.TOTALNORMALES},
        {"LOC.VACACIONABIERTAS", counters_.VACACIONABIERTAS},
        {"LOC.VACACIONCERRADAS", counters_.VACACIONCERRADAS},
        {"LOC.TOTALVACACIONES", counters_.TOTALVACACIONES},
        {"LOC.EGRESOABIERTAS", counters_.EGRESOABIERTAS},
        {"LOC.EGRESOCERRADAS", counters_.EGRESOCERRADAS},
        {"LOC.TOTALEGRESOS", counters_.TOTALEGRESOS},
        {"LOC.PRESTACIONABIERTAS", counters_.PRESTACIONABIERTAS},
        {"LOC.PRESTACIONCERRADAS", counters_.PRESTACIONCERRADAS},
        {"LOC.TOTALPRESTACIONES", counters_.TOTALPRESTACIONES},
    };
    for (const auto &[name, value] : values)
        if (QLabel *l = displays_.value(QLatin1String(name)))
            l->setText(QString::number(value));
}

// ---- dispatch ----------------------------------------------------------------------------

void MainPersonal::takeAccepted(int number)
{
    const FrameItem *it = findItem(number);
    // A row or button the user cannot see cannot be accepted either.
    if (!it || closing_ || !isReachable(number))
        return;
    switch (it->action) {
    case RowAction::None:
        break;
    case RowAction::Procedure:
        callByName(it->procedure, it->request, it->refreshesDashboard);
        break;
    case RowAction::CompanyForm:
        companyForm();
        break;
    case RowAction::ReportAdministrator:
        reportAdministrator(it->procedure);
        break;
    case RowAction::ReportDesigner:
        // The report designer is a library outside this program: like every
        // procedure of another module, its window names the module that provides it.
        if (ui::hasProcedure(it->procedure)) {
            callByName(it->procedure, NoRequest, false);
        } else {
            GlobalRequest = NoRequest;
            siblings::runStandIn(it->procedure, it->library);
        }
        break;
    case RowAction::ReportGenerator1602:
        reportGenerator(QStringLiteral("Qundelar1602.exe"), QStringLiteral(",0,0"));
        break;
    case RowAction::ReportGeneratorDesign:
        reportGenerator(QStringLiteral("Qundelar.exe"), QStringLiteral(",0,0"));
        break;
    case RowAction::ReportGeneratorRun:
        reportGenerator(QStringLiteral("Qundelar.exe"), QStringLiteral(",0,1"));
        break;
    case RowAction::Close:
        closeFrame();
        break;
    case RowAction::ImportGenerator:
        startExternal(QStringLiteral("Brelvoux.exe "), {});
        update();
        break;
    case RowAction::Cut:
        editAction("cut");
        break;
    case RowAction::Copy:
        editAction("copy");
        break;
    case RowAction::Paste:
        editAction("paste");
        break;
    case RowAction::Tile:
    case RowAction::Cascade:
    case RowAction::ArrangeIcons:
        // Every window the frame starts is modal and closes before the frame goes
        // on: there are no child windows to arrange.
        break;
    case RowAction::ToggleToolbar:
        toggleToolbar();
        break;
    case RowAction::Printer:
    case RowAction::HelpContents:
    case RowAction::HelpSearch:
    case RowAction::HelpOnHelp:
        ui::notAvailableNotice(ui::Window::withoutAmpersand(it->text));
        break;
    case RowAction::ConsolidateMovements:
        consolidarMovimientos();
        break;
    case RowAction::ConsolidateEmployees:
        consolidarIntegrantes();
        break;
    }
}

void MainPersonal::callByName(const QString &procedure, int request, bool refreshAfter)
{
    GlobalRequest = request;
    if (!ui::callProcedureOrNotice(procedure))
        return;
    if (refreshAfter && !closing_)
        ActualizarContadores();
}

void MainPersonal::companyForm()
{
    GlobalRequest = ChangeRecord;
    if (!ui::callProcedureOrNotice(QStringLiteral("UPDATEQZNOMPAR"))) {
        return;
    }
    QString error;
    if (!CargarEmpresa(&error, false)) {
        ui::stepError(kErrorReleyendoEmpresa, error);
        abandon();
        return;
    }
    recomputeVisibility();
    applyVisibility();
    update();
}

void MainPersonal::startExternal(const QString &program, const QStringList &args)
{
    QString error;
    if (!ExternalPrograms::start(program, args, &error))
        ui::errorMessage(error.isEmpty() ? QStringLiteral("No se pudo ejecutar el programa ") + program.trimmed()
                                         : error);
}

void MainPersonal::reportGenerator(const QString &program, const QString &suffix)
{
    const QString token = sistemasIni().read(kSeccionInstalacion, kClaveTokenReportes, QString()).trimmed();
    if (token.toUtf8().size() != kLaunchTokenBytes) {
        ui::errorMessage(QStringLiteral("Error: la instalación no tiene la clave de arranque del generador de reportes "
                                        "(\"%1\" de %2 caracteres en la sección \"%3\" de Sistemas.ini).")
                             .arg(kClaveTokenReportes)
                             .arg(kLaunchTokenBytes)
                             .arg(kSeccionInstalacion));
        return;
    }
    startExternal(program, {token, QString::number(GLO.CODTIP), DCT.OWNER + suffix});
    update();
}

void MainPersonal::editAction(const char *slot)
{
    if (QWidget *f = QApplication::focusWidget())
        QMetaObject::invokeMethod(f, slot);
}

void MainPersonal::toggleToolbar()
{
    IniFile ini = sistemasIni();
    const qint64 stored = ini.readNumber(kSeccionSistemas, QStringLiteral("Herramientas"));
    herramientas_ = stored == 0 ? 1 : 0;
    ini.write(kSeccionSistemas, QStringLiteral("Herramientas"), QString::number(herramientas_));
}

void MainPersonal::consolidar(const QString &parametros, const QString &espera, const QString &errorHead,
                              const std::function<server::CallResult(QString *done)> &call)
{
    GlobalRequest = NoRequest;
    if (!ui::callProcedureOrNotice(parametros))
        return;
    if (ui::message(kPreguntaConsolidar, kCaptionConfirmacionConsolidar, ui::Icon::Question, ui::BtnYes | ui::BtnNo,
                    ui::BtnYes)
        != ui::BtnYes)
        return;
    if (DCT.SISTEMA != 1)
        return;
    setMenLines(espera, QString(), QString());
    ui::openWindowMen();
    ui::displayWindowMen();
    QString done;
    const server::CallResult r = call(&done);
    if (!r.ok)
        ui::stepError(errorHead, r.error);
    else
        ui::warningMessage(done);
    ui::closeWindowMen();
}

void MainPersonal::consolidarMovimientos()
{
    consolidar(QStringLiteral("GeneraConsolidado_Frm"), QStringLiteral("Un momento por favor, consolidando movimientos..."),
               QStringLiteral("Error consolidando movimiento| Error: "), [](QString *done) {
                   *done = QStringLiteral("La tabla consolidada de movimientos fué generada.");
                   return server::PassThrough::call(QStringLiteral("sp_qznomconmov"),
                                                    {QVariant(FTRANDESDE), QVariant(FTRANHASTA)});
               });
}

void MainPersonal::consolidarIntegrantes()
{
    SituacionesConsolidar.clear();
    GLO.ESTADOTODOS = 0;
    consolidar(QStringLiteral("Pideparametros"), QStringLiteral("Un momento por favor, consolidando integrantes..."),
               QStringLiteral("Error consolidando personal| Error: "), [](QString *done) {
                   // The parameter window has chosen every state or a list of them.
                   if (GLO.ESTADOTODOS == 1) {
                       *done = QStringLiteral("La tabla consolidada de integrantes todos los estados fué generada.");
                       return server::PassThrough::call(QStringLiteral("sp_qznomconperall"));
                   }
                   *done = QStringLiteral(
                       "La tabla consolidada de integrantes con las situaciones seleccionadas fué generada.");
                   return server::PassThrough::call(QStringLiteral("sp_qznomconper"), {SituacionesConsolidar});
               });
}

// The report administrator edits the definitions behind the special-report items,
// so they leave the menu while it runs. Every window of this program runs on the
// user-interface thread: the administrator is called like any other procedure and,
// once it returns, the items are rebuilt as a change notice would have them.
void MainPersonal::reportAdministrator(const QString &procedure)
{
    if (reports_)
        reports_->removeItems();
    callByName(procedure, NoRequest, false);
    if (!closing_)
        QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kReportsChangedEvent)));
}

void MainPersonal::reportsChanged()
{
    if (!reports_ || closing_)
        return;
    const qint32 now = qint32(sistemasIni().readNumber(kSeccionSistemas, QStringLiteral("CanTMenu")));
    if (now != CanTMenuLeido) {
        // The setting changed during the run: the menu is laid out anew, once.
        CanTMenuLeido = now;
        reports_->removeAll();
        if (now != 0)
            reports_->build();
        return;
    }
    if (now != 0)
        reports_->rebuildItems();
}

void MainPersonal::closeFrame()
{
    if (closing_)
        return;
    // The report builder's desktop thread is told to close down before the frame goes.
    if (ReportKit::desktopThread != 0)
        ReportKit::closeDownPosted = true;
    closing_ = true;
    outcome_ = Outcome::Closed;
    timer_.stop();
    if (isVisible())
        done(QDialog::Accepted);
}

void MainPersonal::abandon()
{
    closing_ = true;
    outcome_ = Outcome::Abandoned;
    timer_.stop();
    if (isVisible())
        done(QDialog::Rejected);
}

MainPersonal::Outcome Main_Personal()
{
    MainPersonal frame;
    return frame.runFrame();
}

} // namespace qz::app
