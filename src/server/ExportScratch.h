#pragma once
// The scratch tables of the spreadsheet exports, rebuilt set-based inside the
// caller's transaction (the caller reads them back before it commits, so a run sees
// only its own rows and a second workstation waits, then gets the start failure).
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace qz::data {
struct TableDef;
}

namespace qz::server {

struct ScratchResult {
    bool ok = true;
    QString step;   // the failing step's text ("Error eliminando tabla temporal, Error: ")
    QString error;  // the driver's message
    QString message() const { return step + error; }
};

// Shows the please-wait line of the step under way.
using ScratchProgress = std::function<void(const QString &)>;

// The statements around the fill of scratch table `t` inside the caller's
// transaction: `take` waits for the table (none where the transaction already holds
// the database), `dropKeys` drops the indexes of the table's keys, then `empty`
// removes the last run's rows, and `buildKeys` makes the keys again after the fill
// (none where the engine keeps them as cheaply row by row), all undone by a rollback;
// `analyze`, after the fill, lets the engine plan the read-back on the fresh rows (none
// where the engine needs it not).
struct ScratchStatements {
    QString take, empty, analyze;
    QStringList dropKeys, buildKeys;
};
ScratchStatements scratchStatements(const data::TableDef &t);

// QZNOMDET: emptied, then one row per earnings line (kind "A", amount not 0) of every
// run of the active payroll type's tables paid between `from` and `to`, both
// included, open and closed alike: the run's payroll type, the concept, the year and
// month of the pay date and the amount.
ScratchResult rebuildQzNomDet(int from, int to, const ScratchProgress &progress);

// TMNOMPER: emptied, then one row per employee of the active payroll type whose
// state is exactly "Activo", "Eventual" or "Vacaciones", with the names of the five
// organisation units and of the position (cut to 44 characters; empty when the code
// names no row).
ScratchResult refillTmNomPer(const ScratchProgress &progress);
// The statement that fills TMNOMPER once it is empty, and its binds: the three states.
QString tmNomPerFillStatement();
QVariantList tmNomPerStates();

} // namespace qz::server
