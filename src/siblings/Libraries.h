#pragma once
// The twelve sibling libraries of the application: their INIT and KILL entries in
// the fixed order, and the procedures of theirs that this program starts. The
// libraries themselves are not part of this program: each of their procedures opens
// a small window naming the module that provides it, then returns.
#include <QString>
#include <QStringList>

namespace qz {
class IniFile;
}
namespace qz::ui {
struct ErrorManager;
}

namespace qz::siblings {

class Libraries {
public:
    // ZUNDARIL, KEMBRILAUT, FOLDRAVINE, SEVRANDOLI, PALDORIX, DALVIROSTE, GRUNVELTAK,
    // QUILBERANTO, QUNDELAR, VASKELDRUN, MOLTREVANI, DALVIROSTEX: the order of INIT and of KILL.
    static const QStringList &order();

    // <LIBRARY>:INIT of all twelve in order, each with the error and settings objects.
    // INIT registers the library's procedures, except a name this program has
    // registered itself. A library already initialised is left as it is.
    static void init(const ui::ErrorManager *errorManager = nullptr, const IniFile *iniManager = nullptr);
    // <LIBRARY>:KILL of every initialised library in the same order (ZUNDARIL first).
    // Safe whatever was initialised: only some, none, or after an earlier kill.
    static void kill();
    static void killAll() { kill(); }

    // One library's entries; false for a name that is not a sibling library.
    static bool initLibrary(const QString &library, const ui::ErrorManager *errorManager = nullptr,
                            const IniFile *iniManager = nullptr);
    static bool killLibrary(const QString &library);
    static bool isInitialised(const QString &library);

    // "ZUNDARIL:INIT", ..., "ZUNDARIL:KILL", ... in the order they ran, for tests.
    static QStringList events();
    static void clearEvents();

    // The settings object the libraries were given at INIT (nullptr before).
    static const IniFile *iniManager();
};

// The library a procedure the program starts belongs to ("PRENOMINA" -> "PALDORIX");
// empty for a name of no sibling library.
QString libraryOf(const QString &procedure);
// A library's procedures, in the order they are registered.
QStringList proceduresOf(const QString &library);

// PROCESOS of QUNDELAR runs one special report and takes its report code as text:
// the code is kept for the procedure (procesosReportCode()) and the procedure is called.
// false when no procedure PROCESOS is registered.
bool PROCESOS(const QString &reportCode);
QString procesosReportCode();

} // namespace qz::siblings
