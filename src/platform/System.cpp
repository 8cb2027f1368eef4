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

bool startDetached(const QString &program, const QStringList &args, QString *error)
{
    // A bare program name is looked for beside the program first, as Windows does
    // with the current folder, then along the PATH.
    QString resolved = program;
    if (QFileInfo(program).isRelative()) {
        const QString beside = QDir(startupFolder()).filePath(program);
        if (QFileInfo(beside).isFile())
            resolved = beside;
    }
    if (QProcess::startDetached(resolved, args))
        return true;
    if (error)
        *error = QStringLiteral("No se pudo ejecutar el programa ") + program;
    return false;
}

std::atomic_bool dragFull{true};
std::atomic_int dragChanges{0};

} // namespace

bool ExternalPrograms::start(const QString &program, const QStringList &args, QString *error)
{
    // Callers name programs as the system did ("calc.exe ", with a trailing blank).
    const QString name = program.trimmed();
    Starter s;
    {
        QMutexLocker lock(&starterMutex());
        s = customStarter();
    }
    if (name.isEmpty()) {
        if (error)
            *error = QStringLiteral("No se pudo ejecutar el programa ") + program;
        return false;
    }
    return s ? s(name, args, error) : startDetached(name, args, error);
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
