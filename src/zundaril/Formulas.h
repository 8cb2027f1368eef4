#pragma once
// The formula evaluator of the salary projection, on muparser: a closed arithmetic
// language over the employee's numbers, never SQL and never a shell.
//
// Variables: SUELDO (the current salary, PER:SUESAL) and every numeric field of the
// employee record under its own name (SUESAL, TIPNOM, CODSUC, FECING as a day
// number...). PREPARAR takes their values from the QZNOMPER buffer of the calling
// thread; CALCFORMULA evaluates a formula with them.
//
// A result is read as a decimal 17.2: first rounded to 6 places (so the binary
// error of 1000.10 * 1.15 = 1150.1149999... disappears), then half away from zero
// to 2 places. A formula the evaluator cannot read, a result that is not a finite
// number, or one beyond 17 digits is an error, never a silent 0.
#include "platform/Decimal.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace qz::zundaril {

struct FormulaVariable {
    QString name;
    QString description;
};

// The evaluator's variables, SUELDO first, then the employee fields in record order.
const std::vector<FormulaVariable> &formulaVariables();

// Loads the variables from the employee in the QZNOMPER buffer.
void PREPARAR();

// Evaluates `formula` (at most 2000 characters) for the prepared employee. On success
// the value as text with 2 decimals ("1150.12"); on failure an empty text and, when
// given, `error` holds the reason in Spanish (formulaRefusal's, or a result that is
// no number or does not fit).
QString CALCFORMULA(const QString &formula, QString *error = nullptr);

// The same, the value as a decimal 17.2; false with the reason on failure.
bool evaluateFormula(const QString &formula, Decimal *value, QString *error);

// The projected salary `formula` gives the prepared employee: evaluateFormula's value,
// refused with the reason when it is negative (no salary is).
bool evaluateSalary(const QString &formula, Decimal *value, QString *error);

// Reads a number from the evaluator as a decimal 17.2 (see above); false when it is
// not finite or does not fit.
bool formulaResult(double value, Decimal *out);

// Why `formula` cannot be evaluated, in Spanish and naming the problem (an unknown
// field, a comma outside a function's arguments, a missing parenthesis...); empty
// when it can. A formula that gives more than one value is refused. The checker of
// the formula entry and of a run before it writes anything.
QString formulaRefusal(const QString &formula);

// Checks `formula` as the projection reads it (evaluateSalary) and fills `lines` with
// lines of at most 77 characters, broken between words: the formula, then either
// "MAL: ..." lines with the reason ("MAL (ficha ...): ..." when the formula reads well
// and fails on the values of the employee in the QZNOMPER buffer, prepared here), or
// that employee's result, shown as amounts are, and the variables used. Returns "OK"
// or "MAL".
QString TESTFORMULALIBRE(const QString &formula, QStringList &lines);

// The browse of the formula variables (stand-in of the parameter library's): a list
// of the evaluator's variables; "&Seleccionar" leaves the chosen name in GLO.EXVALOR
// with GlobalResponse 1; "&Cerrar" leaves GLO.EXVALOR as it was, GlobalResponse 2.
void BRVARIABLES();

// Registers BRVARIABLES with qz::ui::registerProcedure.
void registerFormulaProcedures();

// The QZNOMPER fields `formula` reads (SUELDO is SUESAL), so that a run over many
// employees reads only those; false when the evaluator cannot read the formula.
bool formulaFields(const QString &formula, std::vector<int> *fields);

} // namespace qz::zundaril
