#include "app/Program.h"

#include "ui/GlobalWindows.h"
#include "app/MainPersonal.h"
#include "app/Nacionalidad.h"
#include "app/Splash.h"
#include "data/Globals.h"
#include "security/Auditoria.h"
#include "security/CambiaClave.h"
#include "setup/SQLConnect.h"
#include "exports/Register.h"
#include "payroll_setup/Register.h"
#include "personnel/Register.h"
#include "personnel_records/Register.h"
#include "platform/System.h"
#include "platform/Texts.h"
#include "setup/TipoNomina.h"
#include "siblings/Libraries.h"
#include "ui/Images.h"
#include "ui/PleaseWait.h"
#include "ui/Procedures.h"
#include "ui/Window.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QtGlobal>
#include <exception>

namespace qz::app {

FuzzyClass FuzzyMatcher;
INIClass IniManager;

void FuzzyClass::init()
{
    initialised_ = true;
    options_.clear();
}

void FuzzyClass::setOption(int option, int value) { options_.append({option, value}); }

void FuzzyClass::kill()
{
    initialised_ = false;
    options_.clear();
}

void INIClass::init(const QString &fileName, int, int)
{
    file_.emplace(QDir(startupFolder()).filePath(fileName));
}

void INIClass::update()
{
    // Settings are written as they change; nothing is left to flush.
}

void INIClass::kill() { file_.reset(); }

namespace {

// The error object handed to the libraries (its procedure-name stack is shared).
ui::ErrorManager errorManagerObject;

void startHook()
{
    // A fresh start: blank globals and lists, the global windows prepared.
    resetGlobals();
    ColaSituaciones.clear();
    ui::prepareGlobalWindows();
}

void endHook()
{
    if (ui::windowMenOpen())
        ui::closeWindowMen();
    ui::freeGlobalWindows();
    ColaSituaciones.clear();
}

} // namespace

void registerAppProcedures()
{
    ui::registerProcedure(QStringLiteral("Main_Personal"), [] { Main_Personal(); });
    ui::registerProcedure(QStringLiteral("Splashit"), [] { runSplashit(); });
    ui::registerProcedure(QStringLiteral("SplashitEspecial"), [] { runSplashitEspecial(); });
    ui::registerProcedure(QStringLiteral("Pide_Nacionalidad"), [] { Pide_Nacionalidad(); });
    setup::registerTypeChoiceProcedures();
    setup::registerConnectionProcedures();
    security::registerPasswordProcedures();
    security::registerAuditProcedures();
    personnel::registerPersonnelProcedures();
    personnel_records::registerPersonnelRecordsProcedures();
    payroll_setup::registerPayrollSetupProcedures();
    exports::registerExportProcedures();
}

int ProgramMain()
{
    startHook();
    bool dragSwitchedOff = false;
    MainPersonal::Outcome outcome = MainPersonal::Outcome::NotOpened;
    try {
        FuzzyMatcher.init();
        FuzzyMatcher.setOption(1, 1);
        FuzzyMatcher.setOption(2, 0);
        IniManager.init(QStringLiteral("vornapaldorix.INI"), 0, 0);
        QApplication::setWindowIcon(ui::programIcon(QStringLiteral("Qznomina.ico")));
        installRuntimeTexts();
        // No file-structure upgrade kit: tables open through the data layer.
        if (DesktopSettings::dragFullWindows()) {
            DesktopSettings::setDragFullWindows(false);
            dragSwitchedOff = true;
        }
        // Our own procedures first: a library's INIT leaves the names we registered alone.
        registerAppProcedures();
        siblings::Libraries::init(&errorManagerObject, IniManager.file());
        outcome = Main_Personal();
    } catch (const std::exception &e) {
        qCritical("qznomina: %s", e.what());
    } catch (...) {
        qCritical("qznomina: unexpected failure");
    }
    // Every way out of the frame ends here.
    IniManager.update();
    siblings::Libraries::kill();
    if (dragSwitchedOff)
        DesktopSettings::setDragFullWindows(true);
    IniManager.kill();
    FuzzyMatcher.kill();
    endHook();
    return outcome == MainPersonal::Outcome::Closed ? 0 : kStartRefused;
}

QString displayProblem(QString (*env)(const char *name))
{
#if defined(Q_OS_LINUX)
    const bool x11 = !env("DISPLAY").isEmpty();
    const bool wayland = !env("WAYLAND_DISPLAY").isEmpty();
    const QString chosen = env("QT_QPA_PLATFORM").trimmed();
    if (chosen.isEmpty()) {
        if (x11 || wayland)
            return {};
        return QStringLiteral("No hay pantalla disponible (DISPLAY y WAYLAND_DISPLAY sin definir); no se puede iniciar "
                              "el programa.");
    }
    for (const QString &entry : chosen.split(u';', Qt::SkipEmptyParts)) {
        const QString name = entry.section(u':', 0, 0).trimmed(); // "xcb:display=..." carries options
        if (name == QLatin1String("xcb")) {
            if (x11 || entry.contains(QLatin1String("display=")))
                return {};
        } else if (name.startsWith(QLatin1String("wayland"))) {
            if (wayland)
                return {};
        } else if (!name.isEmpty()) {
            return {}; // offscreen, vnc, eglfs, linuxfb...: they need no display server
        }
    }
    return QStringLiteral("No hay pantalla disponible para la plataforma \"%1\"; no se puede iniciar el programa.")
        .arg(chosen);
#else
    Q_UNUSED(env);
    return {};
#endif
}

QString runtimeStartFailedText(const QString &detail)
{
    QString d = detail.simplified();
    return QStringLiteral("No se pudo iniciar el entorno de ventanas: %1").arg(d.isEmpty() ? QStringLiteral("error desconocido") : d);
}

} // namespace qz::app
