#pragma once
// Saving an employee: the uniqueness check of a new number on the server, the
// additional-field rows, and the save itself, which writes the company counter, the
// additional-field rows, the audit row, the identity-number cascade and the employee
// row in one transaction: all or nothing.
#include "data/Globals.h"
#include "data/Tables.h"
#include "personnel/EmployeeRules.h"

#include <QString>
#include <functional>

namespace qz::data {
class Table;
}

namespace qz::personnel {

// Lines for the please-wait window while a long step runs (line one, line two).
using Progress = std::function<void(const QString &, const QString &)>;

// The server's answer for a new employee number in every payroll type.
enum class FichaCheck { Free, Exists, Failed };
struct FichaCheckResult {
    FichaCheck answer = FichaCheck::Free;
    QString error; // the driver's text when Failed
};
// Runs only in the normal storage mode (DCT.SISTEMA 1); elsewhere the answer is Free.
// An answer that is not a count is Failed.
FichaCheckResult buscaFicha(const QString &ficha, int codtip);

// Adds the additional-field rows the employee `ficha` lacks, one per employee field
// definition (QZNOMCAM rows of table "QzNomPer"), with the empty value of its type.
// `progressText` precedes the definition's identifier on line two. False with the
// driver's text in `error` when a row cannot be written.
bool generarCamposAdicionales(const QString &ficha, const QString &progressText, const Progress &progress,
                              QString *error);

// What the form loaded for a change (the audit, the identity cascade).
struct LoadedValues {
    AuditValues audit;   // meaningful only when the user's position 37 is "1"
    QString cedula;
};

struct SaveRequest {
    int request = InsertRecord; // InsertRecord or ChangeRecord
    quint8 tipoFicha = 0;       // GLO.TIPOFICHA
    bool audit = false;         // the user's position 37 is "1"
    LoadedValues loaded;
    // Insert: the employee carries the proposed number (ProximaFicha), not one the
    // clerk typed. The number is then taken when saving: only a colleague who saved that
    // very number meanwhile makes this one the next.
    bool takeNumber = false;
    // The server's check (buscaFicha) of a number taken in place of the one already
    // checked, and on PostgreSQL of the kept number again under the lock; none: no check.
    std::function<FichaCheckResult(const QString &ficha)> check;
};

// Where a kept proposal `ficha` found taken moves: the proposal now (`ficha` itself
// when there is none).
QString fichaPropuestaVigente(const QString &ficha, quint8 tipoFicha);
// The server's check of a new employee's number `ficha`. Keeping the proposal
// (`takeNumber`), a number a colleague saved since it was proposed is no refusal: the
// number that follows now is checked in its place and `ficha` becomes it. Exists only
// for a number used elsewhere (or typed by the clerk).
FichaCheckResult checkNewNumber(QString &ficha, quint8 tipoFicha, bool takeNumber,
                                const std::function<FichaCheckResult(const QString &ficha)> &check);
// What the clerk is told when the proposed number went to a colleague's employee.
QString fichaTomadaTexto(const QString &propuesta, const QString &guardada);

// Writes the employee in the PER buffer through `per` (add on insert; put on a change,
// `per` standing on the row), with the steps that go with it, in one transaction.
// New employees are numbered one at a time under a lock held to the commit, so any
// number of clerks saving at once all succeed with distinct numbers; with takeNumber
// PER.FICHA comes back changed only when that number was found taken. On failure
// nothing is written and `error` holds the step's text and the driver's.
bool guardarIntegrante(data::Table &per, const SaveRequest &req, const Progress &progress, QString *error);

} // namespace qz::personnel
