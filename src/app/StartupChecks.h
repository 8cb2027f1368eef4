#pragma once
// The frame's start-up questions over the active payroll type's tables.
#include <QtGlobal>

namespace qz::app {

// RevisarContratos: is an active employee of the types "Contratado", "Temporal",
// "Pasante" or "Eventual" at or past the notice date of his contract's end
// (end date minus `noticeDays`, company PAR.DIASVENCCONTRATOS) on `today`?
// Employees without an end date (0) never count.
bool RevisarContratos(qint32 today, int noticeDays);

// RevisarNotas: is a note marked to be notified (NTA.NOTIFICAR 1)?
bool RevisarNotas();

} // namespace qz::app
