#pragma once
// What the consolidation procedures share: the payroll types whose rows go into the
// consolidated type 999999, and the column lists for copying rows between the
// databases of two types.
#include "data/Dictionary.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace qz::server {

constexpr int kConsolidatedType = 999999;

// Quoted stored columns of a table (fields and their date companions), without the
// row identity, optionally leaving some fields out.
QStringList storedColumns(const data::TableDef &t, const QStringList &except = {});

// Runs `first` with the consolidated type's database current (to take the SQL names
// of its tables, or clear them), then `perType` once per marked payroll type
// (TIP.MARKAR 1, never 999999, database created and present), in code order, with
// that type's database current and the consolidated one still reachable. The
// caller's transaction covers every call; the first failure ends the pass. Mode 0
// has no databases per type and fails.
bool forEachMarkedType(const std::function<bool()> &first, const std::function<bool(int code)> &perType,
                       QString *error);

} // namespace qz::server
