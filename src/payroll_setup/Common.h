#pragma once
// Pieces the payroll set-up windows share: the units of the five organisation levels
// with their lookups, and the start of a batch transaction.
#include "data/Dictionary.h"
#include "ui/Form.h"

#include <QString>
#include <functional>

namespace qz::data {
class Table;
class Transaction;
}
namespace qz::ui {
class WholeEntry;
}

namespace qz::payroll_setup {

// Level 1..5: QZNOMSUC, QZNOMDIR, QZNOMVIP, QZNOMGER, QZNOMDEP; the unit code is the
// first field of each, the component of its first key.
struct UnitLevel {
    const data::TableDef *def;
    void *record;
    QString lookup; // "SELECTQZNOMSUC"...
};
UnitLevel unitLevel(int level);

// Whether the level's table holds the unit (left in its buffer when found).
data::Found findUnit(int level, qint32 code);

// A unit-code entry of a form: 0 or blank is accepted without a look-up; another code
// is looked up in the level's table, and one it does not hold opens the level's lookup
// (select request) starting from the typed code; a chosen unit's code replaces it.
ui::Form::Lookup unitLookup(int level, ui::WholeEntry *entry, QAbstractButton *button);

// Starts a batch; when the transaction cannot be started within the second the user
// is told so ("Mensaje de Error") and the answer is false.
bool batchStarted(data::Transaction &tr);

// Runs `steps` as one batch: a start failure is reported as batchStarted does; a failed
// step or commit undoes the whole batch and is reported as `failure` followed by the
// driver's text. True when committed.
bool runBatch(const std::function<bool(QString *error)> &steps, const QString &failure);

// Sets `per` (a table on PER) to the employees of the active payroll type, in
// employee-number order, from the first one: the employees a batch goes through.
void empleadosDelTipoActivo(data::Table &per);

// The second and third please-wait lines of a pass over many rows: every row's texts
// are taken, the window redrawn once per so many rows (a repaint per row would cost
// more than the row itself).
class AvancePorFila {
public:
    void operator()(const QString &second, const QString &third = QString());
    void mostrarUltima(); // the last row's lines, when the pass shows where it ended


private:
    int rows_ = 0;
};

// The texts of a batch that failed on the employee file.
QString personalWriteError(const QString &driverText); // "Error: Actualizando archivo de Personal " + text

} // namespace qz::payroll_setup
