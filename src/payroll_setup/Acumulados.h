#pragma once
// Accumulator rules shared by the accumulator windows: how a row counts, which rows a
// list shows, the totals under it, the step to the next employee and the concept
// cascade that writes a whole movement.
//
// A movement is the set of rows of one concept, identity number, date and payroll run;
// the by-concept form writes one row per accumulator type the concept feeds.
#include "data/Tables.h"
#include "platform/Decimal.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace qz::payroll_setup {

// An "R" row subtracts its result amount; any other operation (a lower-case "r"
// included) adds it as stored.
bool restaOperacion(const QString &operacion);
Decimal signedAmount(const QString &operacion, const Decimal &montoResul);

// Which accumulator rows a list shows: one employee's rows of one concept under the
// by-concept type "CON", or of one accumulator type; for one year or between two dates.
struct AcumSeleccion {
    QString ficha;
    bool porTipo = false;
    qint32 codcon = 0;   // by concept
    QString codTac;      // by type
    bool porAnio = true; // tab "Por año"; false: tab "Todos"
    qint32 anio = 0;
    qint32 desde = 0, hasta = 0;
};

// The selection as a condition on QZNOMPTA's columns, its values appended to `binds`.
QString acumCondition(const AcumSeleccion &s, QVariantList &binds);

struct AcumTotales {
    Decimal positivo = Decimal::fromUnits(0, 2); // sum of the row amounts above 0
    Decimal negativo = Decimal::fromUnits(0, 2); // sum of the row amounts below 0
    Decimal saldo = Decimal::fromUnits(0, 2);    // every row amount
};

// Sums the signed row amounts of every row the selection admits, exactly. On failure
// the totals are zero and *error holds the driver's text.
bool acumTotales(const AcumSeleccion &s, AcumTotales &out, QString *error = nullptr);

// The next (forward) or previous employee after `held` who has a row of the concept
// (by concept) or of the type (by type) in `anio`, in employee-number order. nullopt
// when there is none, or on a failed read (*error then holds the driver's text).
std::optional<QString> siguienteFicha(const QString &held, qint32 anio, bool porTipo, qint32 codcon,
                                      const QString &codTac, bool forward, QString *error = nullptr);

// The concept cascade of the by-concept form. `row` is the form's row: its concept,
// date, amounts and references; for a change or deletion also its identity number,
// employee number and payroll run, which pick the movement. Everything runs in one
// transaction: on any failure nothing is written and *error holds the message to show
// ("Error: Actualizando Alias de Acumulados, Error : "... "| El Proceso se cancelará.").
// Insert: one row per relation row of the concept (QZNOMCTA), with the relation's type
// and operation, a new control number each, run 0, the employee of `per`, the concept's
// unit and kind from `con`. Change: every row of the movement takes the form's date,
// amounts, concept, unit, kind and references and keeps its type, operation, control
// number, run, identity and employee numbers. Delete: every row of the movement goes.
// `written` (optional) counts the rows touched.
bool cascadaInsertar(const QZNOMPTA &row, const QZNOMPER &per, const QZNOMCON &con, QString *error,
                     int *written = nullptr);
bool cascadaModificar(const QZNOMPTA &row, QString *error, int *written = nullptr);
bool cascadaEliminar(const QZNOMPTA &row, QString *error, int *written = nullptr);

// The message of a failed cascade step.
QString cascadaError(const QString &driverText);

// Year, month, day and the date copy of a row follow its date.
void derivarFecha(QZNOMPTA &row);

} // namespace qz::payroll_setup
