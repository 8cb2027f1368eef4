#pragma once
// Set-based steps of the payroll batches, run inside the caller's transaction on the
// active payroll type's tables. With one database for every type (mode 0) they touch
// only the employees of the active type (GLO.CODTIP). Each returns false with the
// driver's text in `error`.
#include "data/Tables.h"
#include "platform/Decimal.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <utility>
#include <vector>

namespace qz::server {

// Level relocation: every employee whose unit of `level` (1..5: CODSUC, CODDIR,
// CODVP, CODGER, CODDEP) is `from` gets `to`. Equal codes rewrite the rows unchanged.
bool relocateLevel(int level, qint32 from, qint32 to, QString *error);

// Salary projection: deletes every salary-change row of `date`, whatever its employee,
// state or control number.
bool deleteSalaryChangesOfDate(qint32 date, QString *error);

// Salary projection: writes the employees' projected salaries, with the run's date
// (and the date's companion) and flag, by row id, a batch of employees per statement
// (an UPDATE from a list of values). Only these columns are written, so the
// employee's keys are left alone. With changes(), every employee written also gets a
// salary-change row made in SQL from his row as written: the model's values, except
// the fields of `copied` (pairs of a QZNOMPLO and a QZNOMPER field), taken from him.
// The rows go in the order the employees were given (employee-number order).
class ProjectionWriter {
public:
    ProjectionWriter(qint32 date, qint16 flag);
    ~ProjectionWriter();
    ProjectionWriter(const ProjectionWriter &) = delete;
    ProjectionWriter &operator=(const ProjectionWriter &) = delete;
    void changes(const QZNOMPLO &model, const std::vector<std::pair<int, int>> &copied);
    // Takes one employee; a full batch is written at once.
    bool write(qint64 rowId, const Decimal &salary, QString *error);
    // Writes the employees still waiting; call before the commit.
    bool finish(QString *error);
    // The last failure was in the salary-change rows (not in the employees).
    bool changeFailed() const;

private:
    struct Impl;
    Impl *d;
};

// Reversal of a salary projection, in three steps the caller reports apart:
// the first employee number of a row of `control` with no employee (empty when every
// row has one), then the clearing of the projected salary, date and flag of those
// employees, then the deletion of the rows.
bool missingEmployeeOfControl(const QString &control, QString *ficha, QString *error);
bool clearProjectionOfControl(const QString &control, QString *error);
bool deleteSalaryChangesOfControl(const QString &control, QString *error);

// Accumulator cleaning: deletes the accumulator rows dated `from` to `to` (both ends
// included, so nothing when `to` comes first) of type `type` (empty: every type) whose
// employee is in the employee file and, unless `state` is empty, in exactly that
// situation. Rows whose employee number has no employee stay. `each`, when given, is
// told the employee number of every row about to go, in control-number order.
bool deleteAccumulatorsOfPeriod(qint32 from, qint32 to, const QString &type, const QString &state, QString *error,
                                const std::function<void(const QString &ficha)> &each = {});

// Time-sheet cleaning: deletes the sheets numbered from 0 up and dated `from` to `to`
// (both ends included) with every line of their numbers (mode 0: the sheets of the
// active type's code). `each`, when given, is told every sheet about to go with the
// employee number of each of its lines, by sheet and employee number (a sheet without
// lines once, with a null number).
bool deleteTimeSheetsOfPeriod(qint32 from, qint32 to, QString *error,
                              const std::function<void(qint32 sheet, const QString &ficha)> &each = {});

} // namespace qz::server
