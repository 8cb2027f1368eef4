#pragma once
// The rules of the contracts-due viewer: which employees are listed and how their
// identity numbers show.
#include "data/Table.h"

#include <QString>
#include <QVariantList>

namespace qz::personnel_records {

// Active employees with an end date that, less the notice days, is today or earlier:
// as a range on the end date (the leading field of PER.KEYPER06), so a page of the list
// and its count read only the employees near or past their end date.
QString contratosVencidosCondition(const data::Table &per, QVariantList &binds, qint32 hoy, int diasAviso);

// An identity number as the list shows it: a number of up to 14 digits without zero
// fill, blank when it is zero or no number at all.
QString cedulaComoNumero(const QString &cedula);

} // namespace qz::personnel_records
