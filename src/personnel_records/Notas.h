#pragma once
// Employee notes: a note may ask to be brought to the users' attention from a date on.
#include "data/Table.h"

#include <QString>
#include <QVariantList>

namespace qz::personnel_records {

// A note is pending when it is marked to be notified and its from-date (0: none) is
// not after `today`.
bool notaPendiente(qint16 notificar, qint32 apartir, qint32 today);
// The same rule as a condition on QZNOMNOT rows (values bound into `binds`).
QString condicionNotaPendiente(const data::Table &nta, QVariantList &binds, qint32 today);

// Adds the note in the NTA buffer under the next note number of the active type
// (its highest plus one), taken and used in one transaction. False with the driver's
// text in `error`.
bool agregarNota(QString *error);

// The window procedures.
void UpdateNotasPer_Frm(); // one note: GlobalRequest 1 insert, 2 change, 3 delete, 6 view
void VerNotasPer();        // the pending notes of every employee

} // namespace qz::personnel_records
