#pragma once
// What the program reaches outside itself: computer name, external programs,
// desktop settings, the report builder kit. Stand-ins a test can observe.
#include <QString>
#include <QStringList>
#include <functional>

namespace qz {

QString computerName();

// Starts a program without waiting, through an argument list (never a shell).
// Returns false with a Spanish message in *error when it cannot be started.
struct ExternalPrograms {
    using Starter = std::function<bool(const QString &program, const QStringList &args, QString *error)>;
    static bool start(const QString &program, const QStringList &args, QString *error = nullptr);
    // Starts a program and waits until it ends (the caller is blocked meanwhile).
    // A test's starter stands in for it too.
    static bool run(const QString &program, const QStringList &args, QString *error = nullptr);
    // Hands a file to the program the desktop opens its kind with (xdg-open) and tells
    // whether one took it: xdg-open ends with a failure status when none is set. It is
    // waited for at most kHandOverWaitMs: on a desktop without an opener of its own it
    // runs the program itself and stays until that ends, so still running then, it has
    // handed the file over and is left to it. A test's starter stands in for it too.
    static constexpr int kHandOverWaitMs = 3000;
    static bool openFile(const QString &path, QString *error = nullptr);
    static void setStarter(Starter s); // tests observe launches; nullptr restores the real one
};

// Desktop "drag full windows" setting. No desktop setting exists here: the default
// implementation keeps the value in memory so the program's restore logic is observable.
struct DesktopSettings {
    static bool dragFullWindows();
    static void setDragFullWindows(bool on);
    static int changeCount(); // number of set calls, for tests
    static void reset(bool initial);
};

// Report builder kit: records what it is given.
struct ReportKit {
    static int desktopThread;      // non-zero while the report desktop runs
    static QString searchPath;
    static QString reportFile;
    static int editAction;
    static bool closeDownPosted;
};

} // namespace qz
