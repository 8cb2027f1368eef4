#pragma once
// What the consolidation procedures share: the payroll types whose rows go into the
// consolidated type 999999; the column lists for copying rows between the databases
// of two types are storedColumns() of EmployeeRows.h.
#include "data/Dictionary.h"
#include "server/EmployeeRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace qz::server {

constexpr int kConsolidatedType = 999999;

// The payroll types a consolidation takes, in code order: those marked (TIP.MARKAR 1,
// never 999999, database created); with `everyWhenNoneMarked` and none marked, every
// such type. False with the driver's text on a failed read.
bool consolidationTypes(bool everyWhenNoneMarked, QList<int> *codes, QString *error);

// Runs `first` with the consolidated type's database current (to take the SQL names
// of its tables, or clear them), then `perType` once per type of `codes` whose
// database is present, in that order, with that type's database current and the
// consolidated one still reachable. The caller's transaction covers every call; the
// first failure ends the pass. Mode 0 has no databases per type and fails.
bool forEachType(const QList<int> &codes, const std::function<bool()> &first,
                 const std::function<bool(int code)> &perType, QString *error);

// forEachType over the marked types.
bool forEachMarkedType(const std::function<bool()> &first, const std::function<bool(int code)> &perType,
                       QString *error);

} // namespace qz::server
