#pragma once
// The accumulator forms. Both take GlobalRequest 1 insert, 2 change, 3 delete, 6 view;
// the employee stands in the PER buffer; for a change or deletion the row stands in
// the PTA buffer and its row id in filaAcumulado.
//  - UpdateQzNomPtaCon: by concept; the new movement's concept comes from the CON
//    buffer. "&Aceptar" runs the concept cascade (Acumulados.h) instead of a save and
//    the form closes; its answer is always "cancelled" (the browse reloads anyway).
//  - UpdateQzNomPta: by type, one row; a new row's type comes from the TAC buffer.
//    GlobalResponse 1 when the row was written or deleted.
#include <QtGlobal>

namespace qz::payroll_setup {

// Row id of the accumulator row in the PTA buffer, set by the browses before a change
// or deletion (the table has no unique key of its own).
extern thread_local qint64 filaAcumulado;

void UpdateQzNomPtaCon();
void UpdateQzNomPta();

} // namespace qz::payroll_setup
