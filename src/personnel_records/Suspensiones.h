#pragma once
// The rules of the suspensions and permissions: what saving or deleting a row does to
// the employee's state, the save itself, and the browse's columns and hours total.
#include "data/Table.h"
#include "data/Tables.h"
#include "ui/Browse.h"

#include <QString>

namespace qz::personnel_records {

enum class EfectoSuspension {
    Ninguno,          // a permission, or a row saved that does not stop the work
    Registrar,        // the suspension's dates and type go into the employee; state kept
    Suspender,        // the same, and "Activo" becomes "Suspendido"
    AvisoVacaciones,  // the employee is on vacation: warned, written back as read
    Reactivar,        // a row of a suspended employee deleted: back to "Activo"
    AvisoEstado,      // a row of an employee in another state deleted: warned, left alone
};

// What saving (insert, change) or deleting a row does, by the row's "Se suspende" and
// start date, the employee's state and vacation return date, and today.
EfectoSuspension efectoSuspension(int request, const QString &suspende, qint32 fecha, const QString &estado,
                                  qint32 fechaReiVac, qint32 hoy);
// Applies the effect to the employee's fields.
void aplicarEfecto(EfectoSuspension e, const QZNOMPPE &row, QZNOMPER &per);

extern const QString kAvisoVacaciones;
extern const QString kAvisoEstado;

// The form's completion and save: reads the employee GLO.CODFICHA names, shows the
// effect's warning, and writes the employee (when the effect changes it) together with
// the row's add, change or delete (`ppe` is over the PPE buffer; for a change or a
// delete its current row is the one edited) in one transaction. False, with the step's
// message shown, when anything failed: then nothing is written and the PER buffer is
// as it was.
bool guardarSuspension(int request, data::Table &ppe, qint32 hoy);

// The list's columns: "Remunerada" in red for an unpaid absence, "Motivo" the type's
// description.
void addSuspensionColumns(ui::Browse &list);

// The sum of the employee's hours over the rows `list` shows: every row or (filtered)
// the rows whose start date is within both dates, limits included. Summed from the
// list when it holds them all, else read with one SUM. False when it cannot be read.
bool totalHoras(const ui::Browse &list, const QString &ficha, bool filtrado, qint32 desde, qint32 hasta,
                qint64 &total);

} // namespace qz::personnel_records
