#pragma once
// Keyset reading, shared by the table verbs and the lists: the condition "rows beyond
// a position" in an order, the order itself in either direction, and the select list.
#include "data/Dictionary.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <vector>

namespace qz::data {

// One column of an order: its quoted name, its value at the position (unused for the
// order itself) and its direction.
struct KeysetColumn {
    QString column;
    QVariant value;
    bool descending = false;
};

// The condition "rows beyond the position" in the reading direction, its values
// appended to `binds` in placeholder order. `inclusive`: rows equal to the position
// qualify too. One row-value comparison when every column runs the same way, else the
// expanded OR form behind a bound on the leading column. Empty for no columns.
QString keysetCondition(const std::vector<KeysetColumn> &columns, bool forward, bool inclusive, QVariantList &binds);

// The values keysetCondition() binds, in its placeholders' order (only the columns'
// values and directions are read): for a caller that keeps the condition's text.
void keysetBinds(const std::vector<KeysetColumn> &columns, QVariantList &binds);

// The ORDER BY list that reads the columns forward or backward (values unused).
QString keysetOrderBy(const std::vector<KeysetColumn> &columns, bool forward);

// The row id column every table carries, quoted: "QZ_ID".
QString rowIdColumn();

// What a keyset read selects: the row id, then every field in record order.
QString rowSelectList(const TableDef &def);

} // namespace qz::data
