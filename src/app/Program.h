#pragma once
// The program's entry and exit: the program-wide objects, the start and end of
// the process, the sibling libraries, and the frame in between.
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "platform/Ini.h"

namespace qz::app {

// FuzzyMatcher: the fuzzy text-matching object; this program only prepares and ends it.
class FuzzyClass {
public:
    void init();
    void setOption(int option, int value);
    void kill();
    bool initialised() const { return initialised_; }
    const QList<QPair<int, int>> &options() const { return options_; }

private:
    bool initialised_ = false;
    QList<QPair<int, int>> options_;
};

// IniManager: the class library's settings object, bound to "vornapaldorix.INI" in
// the start-up folder and handed to the sibling libraries.
class INIClass {
public:
    void init(const QString &fileName, int a, int b);
    void update(); // the operation run once the frame has returned
    void kill();
    const IniFile *file() const { return file_ ? &*file_ : nullptr; }

private:
    std::optional<IniFile> file_;
};

extern FuzzyClass FuzzyMatcher;
extern INIClass IniManager;

// Registers the window procedures of this folder (Main_Personal, Splashit,
// SplashitEspecial, Pide_Nacionalidad) and those of the payroll-type choice.
void registerAppProcedures();

// The process's exit status: 0 once the clerk worked in the frame and closed it;
// kStartRefused for a start that never got there (no display, no settings, no database,
// a refused or abandoned login, no payroll type chosen), so a script that starts the
// program can tell.
constexpr int kStartRefused = 1;

// The program: start hook, program main (objects, runtime texts, desktop setting,
// the twelve libraries, Main_Personal, and the same steps back), end hook. Every way
// out runs the same shutdown; the result is the exit status above.
int ProgramMain();

// Before the application object exists: why no window could be shown here, as a one-line
// Spanish text, or empty when a display is there. `env` reads one environment variable.
// On Linux the platform named by QT_QPA_PLATFORM (a list separated by ';' tries each) or,
// without it, an X11 or Wayland display must be reachable; other systems always have one.
QString displayProblem(QString (*env)(const char *name));
// A failed start of the windowing runtime (its own fatal message) ends the process with
// this text on standard error and kStartRefused instead of an abort.
QString runtimeStartFailedText(const QString &detail);

} // namespace qz::app
