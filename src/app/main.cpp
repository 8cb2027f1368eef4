#include "app/Program.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace {

QString envValue(const char *name) { return qEnvironmentVariable(name); }

void printLine(const QString &text) { std::fprintf(stderr, "qznomina: %s\n", text.toLocal8Bit().constData()); }

// While the application object is being built, a fatal message of the windowing runtime
// (no platform plugin, no connection to the display) ends the process with one line
// instead of an abort and a core file. Its warnings are held back meanwhile: they are
// printed after a good start and dropped after a failed one.
QStringList heldBack;

void startHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        printLine(qz::app::runtimeStartFailedText(message.section(u'\n', 0, 0)));
        std::fflush(stderr);
        std::_Exit(qz::app::kStartRefused);
    }
    if (type != QtDebugMsg && type != QtInfoMsg)
        heldBack << message;
}

} // namespace

int main(int argc, char **argv)
{
    // Everything the program creates (data folder, database files and their journals,
    // settings, exports) is readable by its owner only.
    umask(077);
    const QString problem = qz::app::displayProblem(&envValue);
    if (!problem.isEmpty()) {
        printLine(problem);
        return qz::app::kStartRefused;
    }
    const QtMessageHandler previous = qInstallMessageHandler(startHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    for (const QString &m : std::as_const(heldBack))
        std::fprintf(stderr, "%s\n", m.toLocal8Bit().constData());
    heldBack.clear();
    // The frame runs its own event loop; the program reads no command line. Its status
    // is the process's: a script that starts the program sees a refused start.
    return qz::app::ProgramMain();
}
