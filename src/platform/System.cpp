#include "platform/System.h"

#include "platform/Ini.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QSysInfo>

#include <atomic>

namespace qz {

QString computerName() { return QSysInfo::machineHostName(); }

namespace {

QMutex &starterMutex()
{
    static QMutex m;
    return m;
}

ExternalPrograms::Starter &customStarter()
{
    static ExternalPrograms::Starter s;
    return s;
}

// A bare program name is looked for beside the program first, as Windows does
// with the current folder, then along the PATH.
QString resolveProgram(const QString &program)
{
    if (QFileInfo(program).isRelative()) {
        const QString beside = QDir(startupFolder()).filePath(program);
        if (QFileInfo(beside).isFile())
            return beside;
    }
    return program;
}

bool startDetached(const QString &program, const QStringList &args, QString *error)
{
    if (QProcess::startDetached(resolveProgram(program), args))
        return true;
    if (error)
        *error = QStringLiteral("No se pudo ejecutar el programa ") + program;
    return false;
}

bool runAndWait(const QString &program, const QStringList &args, QString *error)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(resolveProgram(program), args);
    if (p.waitForStarted(-1) && p.waitForFinished(-1))
        return true;
    if (error)
        *error = QStringLiteral("No se pudo ejecutar el programa ") + program;
    return false;
}

bool handOver(const QString &program, const QStringList &args, QString *error)
{
    auto *p = new QProcess;
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start(resolveProgram(program), args);
    if (p->waitForStarted(-1) && !p->waitForFinished(ExternalPrograms::kHandOverWaitMs)
        && p->state() == QProcess::Running) {
        QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
        return true;
    }
    const bool ok = p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0
        && p->error() == QProcess::UnknownError;
    delete p;
    if (!ok && error)
        *error = QStringLiteral("No se pudo ejecutar el programa ") + program;
    return ok;
}

std::atomic_bool dragFull{true};
std::atomic_int dragChanges{0};

} // namespace

namespace {

ExternalPrograms::Starter testStarter()
{
    QMutexLocker lock(&starterMutex());
    return customStarter();
}

bool launch(const QString &program, const QStringList &args, QString *error,
            bool (*real)(const QString &, const QStringList &, QString *))
{
    // Callers name programs as the system did ("calc.exe ", with a trailing blank).
    const QString name = program.trimmed();
    if (name.isEmpty()) {
        if (error)
            *error = QStringLiteral("No se pudo ejecutar el programa ") + program;
        return false;
    }
    const ExternalPrograms::Starter s = testStarter();
    return s ? s(name, args, error) : real(name, args, error);
}

} // namespace

bool ExternalPrograms::start(const QString &program, const QStringList &args, QString *error)
{
    return launch(program, args, error, &startDetached);
}

bool ExternalPrograms::run(const QString &program, const QStringList &args, QString *error)
{
    return launch(program, args, error, &runAndWait);
}

bool ExternalPrograms::openFile(const QString &path, QString *error)
{
    return launch(QStringLiteral("xdg-open"), {path}, error, &handOver);
}

void ExternalPrograms::setStarter(Starter s)
{
    QMutexLocker lock(&starterMutex());
    customStarter() = std::move(s);
}

bool DesktopSettings::dragFullWindows() { return dragFull.load(); }

void DesktopSettings::setDragFullWindows(bool on)
{
    dragFull.store(on);
    dragChanges.fetch_add(1);
}

int DesktopSettings::changeCount() { return dragChanges.load(); }

void DesktopSettings::reset(bool initial)
{
    dragFull.store(initial);
    dragChanges.store(0);
}

int ReportKit::desktopThread = 0;
QString ReportKit::searchPath;
QString ReportKit::reportFile;
int ReportKit::editAction = 0;
bool ReportKit::closeDownPosted = false;

} // namespace qz
