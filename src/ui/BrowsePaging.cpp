#include "ui/BrowseImpl.h"

#include "data/Keyset.h"
#include "data/Rows.h"
#include "ui/Message.h"

#include <QScrollBar>
#include <QSqlError>
#include <QTableView>
#include <algorithm>

namespace qz::ui {

using namespace detail;

namespace {

const QString kId = data::rowIdColumn();

} // namespace

std::vector<OrderPart> Browse::Impl::order() const
{
    if (!sort.empty())
        return sort;
    const int t = tab();
    if (auto it = tabOrder.constFind(t); it != tabOrder.constEnd() && !it->empty())
        return *it;
    std::vector<OrderPart> parts;
    if (t >= 0 && t < tabs.size()) {
        const int key = tabs[t].key;
        if (key >= 0 && size_t(key) < def.keys.size())
            for (const data::KeyPart &p : def.keys[size_t(key)].parts)
                parts.push_back(p);
    }
    return parts;
}

void Browse::Impl::filters(QStringList &where, QVariantList &binds) const
{
    const auto add = [&](const QString &sql, const QVariantList &b) {
        if (QStringView(sql).trimmed().isEmpty())
            return;
        where << QLatin1Char('(') + sql + QLatin1Char(')');
        binds += b;
    };
    const int t = tab();
    if (t >= 0 && t < tabs.size() && tabs[t].filter) {
        QVariantList b;
        const QString sql = tabs[t].filter(b);
        add(sql, b);
    }
    for (const Filter &f : named)
        add(f.sql, f.binds);
    if (auto it = tabNamed.constFind(t); it != tabNamed.constEnd())
        for (const Filter &f : *it)
            add(f.sql, f.binds);
}

Position Browse::Impl::positionOf(const Row &r) const
{
    Position p;
    for (const OrderPart &o : order())
        p.values << data::Table::keyValue(o, r.raw.value(r.slot(o.field))); // the orders' fields are read
    p.id = r.id;
    p.hasId = true;
    return p;
}

Position Browse::Impl::positionFromBuffer() const
{
    Position p;
    for (const OrderPart &o : order())
        p.values << data::Table::keyValue(o, table.storedValue(o.field));
    return p;
}

// The order's columns (values unused), then the row id that breaks ties.
std::vector<data::KeysetColumn> Browse::Impl::orderColumns() const
{
    std::vector<data::KeysetColumn> cols;
    for (const OrderPart &o : order())
        cols.push_back({table.keyCol(o), {}, o.descending});
    return cols;
}

// The columns of "rows beyond `pos`" with their values at it; with `named` their
// names too, for the condition's text.
std::vector<data::KeysetColumn> Browse::Impl::positionColumns(const Position &pos, bool named) const
{
    std::vector<data::KeysetColumn> cols;
    const std::vector<OrderPart> parts = order();
    for (size_t i = 0; i < parts.size(); ++i)
        cols.push_back({named ? table.keyCol(parts[i]) : QString(), pos.values.value(int(i)), parts[i].descending});
    if (pos.hasId)
        cols.push_back({kId, pos.id, false});
    return cols;
}

QString Browse::Impl::orderBy(bool forward) const
{
    std::vector<data::KeysetColumn> cols = orderColumns();
    cols.push_back({kId, {}, false});
    return data::keysetOrderBy(cols, forward);
}

void Browse::Impl::report(const QString &error)
{
    qWarning("Browse %s: %s", def.name, qPrintable(error));
    if (error == shownError)
        return; // one box per failure, not one per key press
    shownError = error;
    readError(QLatin1String(def.name), error);
}

// The text of a read's statement: built the first time its shape is read, then kept.
// The values are bound in the order of its conditions: the filters', the position's,
// the extra condition's.
const QString &Browse::Impl::statement(const QString &name, const QStringList &filterText, const QString &extra,
                                       const Position *pos, bool forward, bool inclusive, int limit)
{
    const int shape = (forward ? 1 : 0) | (pos ? 2 : 0) | (pos && inclusive ? 4 : 0) | (pos && pos->hasId ? 8 : 0);
    const std::vector<OrderPart> parts = order();
    QString names = name; // the lookup columns' tables may live in the payroll type's database too
    for (const BrowseColumn &c : columns)
        if (isLookup(c))
            names += data::Database::sqlName(*c.lookup.table);
    const std::vector<int> &read = readFields();
    for (const Statement &st : statements)
        if (st.shape == shape && st.limit == limit && st.columns == columns.size() && st.names == names
            && st.order == parts && st.extra == extra && st.filters == filterText && st.fields == read)
            return st.sql;
    if (statements.size() >= 32) // filters typed one after the other: keep the list short
        statements.clear();
    QStringList where = filterText;
    if (pos) {
        QVariantList unused; // bound on every read
        const QString cond = data::keysetCondition(positionColumns(*pos, true), forward, inclusive, unused);
        if (!cond.isEmpty())
            where << cond;
    }
    if (!extra.isEmpty())
        where << QLatin1Char('(') + extra + QLatin1Char(')');
    QString sql = QStringLiteral("SELECT ") + selectList() + lookupSelects() + QStringLiteral(" FROM ") + name;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + orderBy(forward) + QStringLiteral(" LIMIT ") + QString::number(limit);
    statements.push_back({names, read, filterText, extra, parts, shape, limit, columns.size(), sql});
    return statements.back().sql;
}

// Up to `limit` rows in the reading direction, from `pos` (nullptr: from the start
// or the end), under the filters and an optional extra condition.
std::vector<Row> Browse::Impl::read(const Position *pos, bool forward, bool inclusive, int limit,
                                    const QString &extra, const QVariantList &extraBinds)
{
    std::vector<Row> out;
    out.reserve(size_t(std::min(limit, 256)));
    const QString name = data::Database::sqlName(def);
    if (name.isEmpty()) {
        report(QStringLiteral("El archivo no esta abierto"));
        return out;
    }
    QStringList filterText;
    QVariantList binds;
    filters(filterText, binds);
    if (pos)
        data::keysetBinds(positionColumns(*pos, false), binds);
    binds += extraBinds;
    // Prepared once per connection: a list re-reads the same statements page after page.
    // The fields read, then the lookup columns' values.
    const QString &sql = statement(name, filterText, extra, pos, forward, inclusive, limit);
    const int n = layout->fields + int(std::count_if(columns.cbegin(), columns.cend(), isLookup));
    QSqlError failure;
    const bool ok = data::readRows(sql, binds,
                                   [&](const data::RowValues &v) {
                                       Row &r = out.emplace_back();
                                       r.id = v.integer(0);
                                       r.layout = layout;
                                       r.raw.assign(v, 1, n);
                                   },
                                   &failure);
    if (!ok) {
        readFailed = true;
        report(data::Database::errorText(failure));
        out.clear();
        return out;
    }
    // The statement is done: the columns' callbacks may run queries of their own.
    if (!decorate(out)) // a callback asked for a field not read: the rows again, whole
        return read(pos, forward, inclusive, limit, extra, extraBinds);
    return out;
}

// The fields the list reads: what it shows, orders, locates and looks up by, and what
// its window named; every field once a field not read was asked for.
const std::vector<int> &Browse::Impl::readFields()
{
    if (layout)
        return fields;
    const int count = int(def.fields.size());
    std::vector<char> wanted(size_t(count), wholeRows ? 1 : 0);
    const auto want = [&](int field) {
        if (field >= 0 && field < count)
            wanted[size_t(field)] = 1;
    };
    const auto wantParts = [&](const std::vector<OrderPart> &parts) {
        for (const OrderPart &p : parts)
            want(p.field);
    };
    for (const BrowseColumn &c : columns) {
        want(c.field);
        if (isLookup(c))
            want(c.lookup.by);
    }
    for (const BrowseTab &t : tabs) {
        if (t.key >= 0 && size_t(t.key) < def.keys.size())
            wantParts(def.keys[size_t(t.key)].parts);
        want(t.locatorField);
        want(t.stepField);
    }
    for (const std::vector<OrderPart> &o : tabOrder)
        wantParts(o);
    wantParts(sort);
    for (int f : declared)
        want(f);
    auto now = std::make_shared<detail::Layout>();
    now->places.assign(size_t(count), -1);
    fields.clear();
    for (int f = 0; f < count; ++f)
        if (wanted[size_t(f)]) {
            now->places[size_t(f)] = int(fields.size());
            fields.push_back(f);
        }
    now->fields = int(fields.size());
    layout = std::move(now);
    return fields;
}

// The row id, then the fields read.
QString Browse::Impl::selectList()
{
    QString sql = kId;
    for (int f : readFields())
        sql += QStringLiteral(", ") + data::Database::quote(data::columnName(def.fields[size_t(f)]));
    return sql;
}

// A field the list did not read was asked for (`what` says by whom): fatal where set,
// else the rows are read whole from now on.
void Browse::Impl::unread(int field, const char *what)
{
    const char *name = field >= 0 && size_t(field) < def.fields.size() ? def.fields[size_t(field)].name : "?";
    if (detail::unreadFatal)
        qFatal("Browse %s: %s asks for the field %s, which the list does not read (Browse::alsoRead)", def.name, what,
               name);
    qWarning("Browse %s: %s asks for the field %s, which the list does not read: rows read whole", def.name, what,
             name);
    wholeRows = true;
    fieldsChanged();
}

// One scalar subquery per lookup column, after the row's fields.
QString Browse::Impl::lookupSelects() const
{
    QString sql;
    for (const BrowseColumn &c : columns) {
        if (!isLookup(c))
            continue;
        const data::TableDef &other = *c.lookup.table;
        const QString otherName = data::Database::sqlName(other);
        if (otherName.isEmpty() || c.lookup.by < 0) {
            sql += QStringLiteral(", NULL");
            continue;
        }
        const auto otherCol = [&](int field) {
            return QStringLiteral("j.") + data::Database::quote(data::columnName(other.fields[size_t(field)]));
        };
        // The outer row by its table's bare name: the subquery's own table is "j".
        sql += QStringLiteral(", (SELECT ") + otherCol(c.lookup.shown) + QStringLiteral(" FROM ") + otherName
            + QStringLiteral(" j WHERE ") + otherCol(c.lookup.key) + QStringLiteral(" = ")
            + data::Database::quote(QLatin1String(def.name)) + QLatin1Char('.') + table.col(c.lookup.by)
            + QStringLiteral(" ORDER BY j.") + kId + QStringLiteral(" LIMIT 1)");
    }
    return sql;
}

std::optional<Row> Browse::Impl::readById(qint64 id)
{
    std::vector<Row> r = read(nullptr, true, true, 1, kId + QStringLiteral(" = ?"), {id});
    if (r.empty())
        return std::nullopt;
    return r.front();
}

void Browse::Impl::trim()
{
    const size_t keep = size_t(pageRows * 2 + readAhead());
    if (behind.size() > keep) {
        behind.resize(keep);
        endBehind = false;
    }
    if (ahead.size() > keep) {
        ahead.resize(keep);
        endAhead = false;
    }
}

void Browse::Impl::loadTop()
{
    loaded = true;
    readFailed = false;
    const int want = pageRows + readAhead();
    std::vector<Row> fwd = read(nullptr, true, true, want);
    rows.clear();
    ahead.clear();
    behind.clear();
    for (size_t i = 0; i < fwd.size(); ++i)
        (int(i) < pageRows ? rows : ahead).push_back(std::move(fwd[i]));
    endAhead = int(fwd.size()) < want;
    endBehind = true;
    current = rows.empty() ? -1 : 0;
    sync();
}

void Browse::Impl::loadBottom()
{
    loaded = true;
    readFailed = false;
    const int want = pageRows + readAhead();
    std::vector<Row> bwd = read(nullptr, false, true, want);
    rows.clear();
    ahead.clear();
    behind.clear();
    for (size_t i = 0; i < bwd.size(); ++i) {
        if (int(i) < pageRows)
            rows.push_front(std::move(bwd[i]));
        else
            behind.push_back(std::move(bwd[i]));
    }
    endBehind = int(bwd.size()) < want;
    endAhead = true;
    current = int(rows.size()) - 1;
    sync();
}

// The page around the first row at (or after) `pos`, that row at `preferred` when
// there are rows enough before it; past the last row: the last page.
void Browse::Impl::positionAt(const Position &pos, int preferred)
{
    loaded = true;
    readFailed = false;
    const int want = pageRows + readAhead();
    std::vector<Row> fwd = read(&pos, true, true, want);
    if (fwd.empty()) {
        loadBottom();
        return;
    }
    const Position target = positionOf(fwd.front());
    std::vector<Row> bwd = read(&target, false, false, want);
    int nBefore = std::min(std::clamp(preferred, 0, pageRows - 1), int(bwd.size()));
    const int nAfter = std::min(int(fwd.size()), pageRows - nBefore);
    if (nBefore + nAfter < pageRows)
        nBefore = std::min(int(bwd.size()), pageRows - nAfter);
    rows.clear();
    ahead.clear();
    behind.clear();
    for (int i = nBefore - 1; i >= 0; --i)
        rows.push_back(bwd[size_t(i)]);
    for (int i = 0; i < nAfter; ++i)
        rows.push_back(fwd[size_t(i)]);
    for (size_t i = size_t(nBefore); i < bwd.size(); ++i)
        behind.push_back(std::move(bwd[i]));
    for (size_t i = size_t(nAfter); i < fwd.size(); ++i)
        ahead.push_back(std::move(fwd[i]));
    endBehind = int(bwd.size()) < want;
    endAhead = int(fwd.size()) < want;
    current = nBefore;
    sync();
}

bool Browse::Impl::pull(bool forward)
{
    std::deque<Row> &cache = forward ? ahead : behind;
    bool &end = forward ? endAhead : endBehind;
    if (cache.empty()) {
        if (end || rows.empty())
            return false;
        const Row &edge = forward ? rows.back() : rows.front();
        const Position from = positionOf(edge);
        std::vector<Row> more = read(&from, forward, false, pageRows);
        end = int(more.size()) < pageRows;
        for (Row &r : more)
            cache.push_back(std::move(r));
        if (cache.empty())
            return false;
    }
    if (forward) {
        rows.push_back(std::move(cache.front()));
        cache.pop_front();
        if (int(rows.size()) > pageRows) {
            behind.push_front(std::move(rows.front()));
            rows.pop_front();
        }
    } else {
        rows.push_front(std::move(cache.front()));
        cache.pop_front();
        if (int(rows.size()) > pageRows) {
            ahead.push_front(std::move(rows.back()));
            rows.pop_back();
        }
    }
    return true;
}

// Arrow keys: the highlight moves; at the edge of the page the page moves instead.
void Browse::Impl::moveBy(int delta)
{
    ensureLoaded();
    if (rows.empty())
        return;
    const int target = current + delta;
    if (target >= 0 && target < int(rows.size())) {
        current = target;
        sync();
        return;
    }
    const bool forward = delta > 0;
    int steps = forward ? target - (int(rows.size()) - 1) : -target;
    int moved = 0;
    while (steps-- > 0 && pull(forward))
        ++moved;
    current = std::clamp(forward ? target - moved : target + moved, 0, int(rows.size()) - 1);
    trim();
    sync();
}

// Page keys: the page moves by a page and the highlight keeps its line; at the
// end of the list the highlight goes the rest of the way.
void Browse::Impl::pageBy(bool forward)
{
    ensureLoaded();
    if (rows.empty())
        return;
    int moved = 0;
    while (moved < pageRows && pull(forward))
        ++moved;
    const int rest = pageRows - moved;
    current = std::clamp(current + (forward ? rest : -rest), 0, int(rows.size()) - 1);
    trim();
    sync();
}

void Browse::Impl::sync()
{
    syncing = true;
    model->pageChanged();
    if (current >= 0 && current < int(rows.size())) {
        const int col = std::max(0, view->currentIndex().column());
        const QModelIndex idx = model->index(current, std::min(col, std::max(0, int(columns.size()) - 1)));
        QItemSelectionModel *sm = view->selectionModel();
        // A new page with the highlight on the same line keeps the selection as it is
        // (one row at most is ever selected).
        if (sm->currentIndex() != idx || !sm->isRowSelected(current))
            sm->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view->scrollTo(idx);
    } else {
        view->selectionModel()->clear();
    }
    syncing = false;
    updateThumb();
    const qint64 id = currentId();
    if (id != announcedId) {
        announcedId = id;
        emit q->currentRowChanged();
    }
}

void Browse::Impl::updateThumb()
{
    const QSignalBlocker block(thumb);
    const bool atTop = behind.empty() && endBehind && current <= 0;
    const bool atBottom = ahead.empty() && endAhead && current >= int(rows.size()) - 1;
    const bool allShown = behind.empty() && endBehind && ahead.empty() && endAhead;
    thumb->setEnabled(!allShown);
    thumb->setValue(atTop ? 0 : atBottom ? 100 : 50);
}

void Browse::Impl::ensureLoaded()
{
    if (!loaded && !tabs.isEmpty())
        loadTop();
}

// Re-reads the page in the current order and filters, keeping the highlighted row
// where it still passes (else the row now at its place).
void Browse::Impl::reload()
{
    if (!loaded) {
        ensureLoaded();
        return;
    }
    if (current >= 0 && current < int(rows.size())) {
        const Row old = rows[size_t(current)];
        const int line = current;
        if (std::optional<Row> now = readById(old.id)) {
            positionAt(positionOf(*now), line);
            return;
        }
        positionAt(positionOf(old), line);
        return;
    }
    loadTop();
}

// The first row, in the current order, that passes `cond`; none: the last page.
void Browse::Impl::positionFirst(const QString &cond, const QVariantList &binds)
{
    std::vector<Row> r = read(nullptr, true, true, 1, cond, binds);
    if (r.empty()) {
        loadBottom();
        return;
    }
    positionAt(positionOf(r.front()), 0);
}

void Browse::Impl::fitPageToView()
{
    if (fixedPage)
        return;
    const int line = std::max(1, view->verticalHeader()->defaultSectionSize());
    const int fit = std::max(1, view->viewport()->height() / line);
    if (fit == pageRows)
        return;
    pageRows = fit;
    if (loaded)
        reload();
}

} // namespace qz::ui
