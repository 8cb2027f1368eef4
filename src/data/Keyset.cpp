#include "data/Keyset.h"

#include "data/Database.h"

#include <QStringList>
#include <unordered_map>

namespace qz::data {

namespace {

bool sameDirection(const std::vector<KeysetColumn> &columns)
{
    for (const KeysetColumn &c : columns)
        if (c.descending != columns.front().descending)
            return false;
    return true;
}

} // namespace

void keysetBinds(const std::vector<KeysetColumn> &columns, QVariantList &binds)
{
    if (columns.empty())
        return;
    if (columns.size() == 1 || sameDirection(columns)) {
        for (const KeysetColumn &c : columns)
            binds << c.value;
        return;
    }
    // The bound on the leading column, then each term's equalities and its comparison.
    binds << columns.front().value;
    for (size_t i = 0; i < columns.size(); ++i)
        for (size_t j = 0; j <= i; ++j)
            binds << columns[j].value;
}

QString keysetCondition(const std::vector<KeysetColumn> &columns, bool forward, bool inclusive, QVariantList &binds)
{
    if (columns.empty())
        return {};
    keysetBinds(columns, binds);
    const auto op = [&](const KeysetColumn &c, bool orEqual) {
        const bool greater = forward != c.descending;
        return QString::fromLatin1(greater ? (orEqual ? ">=" : ">") : (orEqual ? "<=" : "<"));
    };
    const KeysetColumn &lead = columns.front();
    if (columns.size() == 1)
        return lead.column + QLatin1Char(' ') + op(lead, inclusive) + QStringLiteral(" ?");
    if (sameDirection(columns)) {
        // One row-value comparison: both engines seek the index with it.
        QStringList cols, marks;
        for (const KeysetColumn &c : columns) {
            cols << c.column;
            marks << QStringLiteral("?");
        }
        return QLatin1Char('(') + cols.join(QStringLiteral(", ")) + QStringLiteral(") ") + op(lead, inclusive)
            + QStringLiteral(" (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // Mixed directions: (a > ?) OR (a = ? AND b < ?) OR ..., behind a bound on the
    // leading column so the index is entered at the position, not scanned from its start.
    const QString sql = lead.column + QLatin1Char(' ') + op(lead, true) + QStringLiteral(" ?");
    QStringList terms;
    for (size_t i = 0; i < columns.size(); ++i) {
        QStringList conj;
        for (size_t j = 0; j < i; ++j)
            conj << columns[j].column + QStringLiteral(" = ?");
        const bool last = i + 1 == columns.size();
        conj << columns[i].column + QLatin1Char(' ') + op(columns[i], inclusive && last) + QStringLiteral(" ?");
        terms << QLatin1Char('(') + conj.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    }
    return sql + QStringLiteral(" AND (") + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString keysetOrderBy(const std::vector<KeysetColumn> &columns, bool forward)
{
    QStringList parts;
    for (const KeysetColumn &c : columns)
        parts << c.column + ((c.descending == forward) ? QStringLiteral(" DESC") : QString());
    return parts.join(QStringLiteral(", "));
}

QString rowIdColumn()
{
    return QStringLiteral("\"QZ_ID\"");
}

namespace {

QString buildRowSelectList(const TableDef &def)
{
    QStringList cols;
    cols.reserve(int(def.fields.size()) + 1);
    cols << rowIdColumn();
    for (const FieldDef &f : def.fields)
        cols << Database::quote(columnName(f));
    return cols.join(QStringLiteral(", "));
}

} // namespace

QString rowSelectList(const TableDef &def)
{
    // Built once per table and thread: every fetch and page asks for it.
    thread_local std::unordered_map<const TableDef *, QString> built;
    QString &list = built[&def];
    if (list.isEmpty())
        list = buildRowSelectList(def);
    return list;
}

} // namespace qz::data
