#pragma once
// Set-based steps of the incorporation of a pay concept into the accumulators, run on
// the active payroll type's tables. The reads take the closed runs paid in a period and
// the lines of one run and one concept (in line-key order: employee number, then line);
// the write adds one accumulator row per line whose employee exists and per relation
// row of the concept marked for the incorporation (QZNOMCTA.EE 1). With one database
// for every type (mode 0) only the active type's runs (HMV.CODTIP) and employees
// (PER.TIPNOM) count. Each returns false with the driver's text in `error`.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace qz::server {

// A run as the incorporation reads it.
struct IncorporationRun {
    qint32 codnom = 0;
    QString descrip;
    qint32 fechapago = 0;
    QString status;
};

// Every run of the active type in run-number order (read forward by KEYHMV01).
bool runsInOrder(std::vector<IncorporationRun> *runs, QString *error);

// Lines of concept `codcon` with an employee, in the closed runs paid between `desde`
// and `hasta` (both included): what the incorporation adds once per marked type.
bool incorporableLines(qint32 codcon, qint32 desde, qint32 hasta, qint64 *lines, QString *error);

// A line of a run as the incorporation names it.
struct IncorporationLine {
    QString ficha;
    bool hasEmployee = false; // the active type holds the line's employee
};

// The lines of run `codnom` and concept `codcon`, in line-key order: every line with
// `all`, else only those whose employee the active type does not hold.
bool runLines(qint32 codnom, qint32 codcon, bool all, std::vector<IncorporationLine> *lines, QString *error);

// The accumulator types marked for concept `codcon` (QZNOMCTA.EE 1), in type order.
// Inside the batch's transaction their relation rows stay as read until it ends
// (locked on PostgreSQL; SQLite's batch already excludes other writers), so the count
// and the inserts see the same marks.
bool markedTypes(qint32 codcon, QStringList *types, QString *error);

// Adds the accumulator rows of run `codnom` (paid on `fechapago`) and concept `codcon`:
// one per line with an employee and per relation row of `types`, with the relation
// row's type and operation and the control numbers firstControl, firstControl + 1, ...
// in line-key order, then type order. *added is the number of rows added.
bool incorporateRunLines(qint32 codnom, qint32 fechapago, qint32 codcon, const QStringList &types,
                         qint64 firstControl, qint64 *added, QString *error);

} // namespace qz::server
