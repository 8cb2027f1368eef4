#pragma once
// The rules of the contracts-due viewer: which employees are listed, and how a typed
// search text becomes the pattern of the "9DOS" filter.
#include "data/Table.h"

#include <QString>
#include <QVariantList>

namespace qz::personnel_records {

// Active employees with an end date that, less the notice days, is today or earlier:
// as a range on the end date (the leading field of PER.KEYPER06), so a page of the list
// and its count read only the employees near or past their end date.
QString contratosVencidosCondition(const data::Table &per, QVariantList &binds, qint32 hoy, int diasAviso);

// The search box's text as a pattern: trailing blanks go; empty is "*"; a text without
// "*" loses its leading blanks and gets "*" after its last character (a prefix match),
// within the box's 30 characters.
QString patronBusqueda(const QString &typed);

} // namespace qz::personnel_records
