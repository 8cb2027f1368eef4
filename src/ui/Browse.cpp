#include "ui/Browse.h"

#include "data/Keyset.h"
#include "data/Rows.h"
#include "data/Search.h"
#include "platform/Fecha.h"
#include "ui/Message.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionHeader>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QVarLengthArray>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <memory>
#include <optional>

namespace qz::ui {

namespace {

using data::FieldDef;
using data::FieldType;

const QString kId = data::rowIdColumn();

// Which fields a list's rows hold, and where: the fields read change with what the list
// is asked for, and a row keeps the layout it was read with.
struct Layout {
    std::vector<int> places; // by field: its place in a row's values, -1 not read
    int fields = 0;         // the fields read; the lookup columns' values follow
};

struct Row {
    qint64 id = 0;
    std::shared_ptr<const Layout> layout;
    data::StoredRow raw;          // stored values of the fields read (by slot), then the lookup columns' values
    QString shown;                // the columns' shown texts one after the other, in one allocation
    QVarLengthArray<int, 8> ends; // by column: where its text ends in `shown`
    QList<CellColours> colours;   // by column; empty = defaults

    // Where the row holds `field`; -1 when it was not read.
    int slot(int field) const
    {
        return field >= 0 && size_t(field) < layout->places.size() ? layout->places[size_t(field)] : -1;
    }
};

// Column `c`'s shown text.
QStringView cellOf(const Row &r, qsizetype c)
{
    if (c < 0 || c >= r.ends.size())
        return {};
    const int *ends = r.ends.constData();
    const int from = c == 0 ? 0 : ends[c - 1];
    return QStringView(r.shown.constData() + from, ends[c] - from);
}

bool isDefault(const CellColours &c)
{
    return !c.text.isValid() && !c.background.isValid() && !c.selectedText.isValid() && !c.selectedBackground.isValid();
}

struct Filter {
    QString sql;
    QVariantList binds;
};

// A column of the list's order: a key component, or a column header's field.
using OrderPart = data::KeyPart;

// A place in the list's order: the order's values, and the row id when it is a row.
struct Position {
    QVariantList values;
    qint64 id = 0;
    bool hasId = false;
};

bool isText(FieldType t) { return t == FieldType::Text || t == FieldType::FixedText; }

// What a cell shows for a stored number its field cannot hold (opening the row names it),
// as a number its picture has no room for.
const QString kMisread = QStringLiteral("###");

// Letters in upper case the way both engines' UPPER() sees them under byte order.
QString asciiUpper(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

// Numbers stand right-aligned; their picture's padding is no part of what they show.
bool isNumber(const Picture &p) { return p.kind == u'n'; }

QStringView shownView(const Picture &p, QStringView cell)
{
    return isNumber(p) ? cell.trimmed() : cell;
}

class PageModel : public QAbstractTableModel {
public:
    PageModel(const std::deque<Row> &rows, const QList<BrowseColumn> &columns, const std::vector<Picture> &pictures,
              QObject *parent)
        : QAbstractTableModel(parent), rows_(rows), columns_(columns), pictures_(pictures)
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : shown_; }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(columns_.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(rows_.size()) || index.row() >= shown_)
            return {};
        const Row &r = rows_[size_t(index.row())];
        const int c = index.column();
        const auto colour = [&](QColor CellColours::*which) -> QVariant {
            if (c < r.colours.size() && (r.colours[c].*which).isValid())
                return r.colours[c].*which;
            return {};
        };
        if (columns_[c].mark) {
            // A mark's field is always read (the list reads its columns' fields).
            const bool on = r.raw.integer(r.slot(columns_[c].field)) == 1;
            if (role == Qt::CheckStateRole)
                return on ? Qt::Checked : Qt::Unchecked;
            if (role == Qt::AccessibleTextRole)
                return on ? QStringLiteral("Marcado") : QStringLiteral("No marcado");
        }
        switch (role) {
        case Qt::DisplayRole: return shownView(pictures_[size_t(c)], cellOf(r, c)).toString();
        case Qt::ForegroundRole: return colour(&CellColours::text);
        case Qt::BackgroundRole: return colour(&CellColours::background);
        case kSelectedTextRole: return colour(&CellColours::selectedText);
        case kSelectedBackgroundRole: return colour(&CellColours::selectedBackground);
        case Qt::TextAlignmentRole: {
            // Asked for every cell at every paint: each column's, made once.
            if (aligned_.size() != size_t(columns_.size())) {
                aligned_.clear();
                for (qsizetype k = 0; k < columns_.size(); ++k) {
                    const Qt::Alignment across = columns_[k].alignment ? columns_[k].alignment
                        : isNumber(pictures_[size_t(k)])               ? Qt::AlignRight
                                                                       : Qt::AlignLeft;
                    aligned_.push_back(QVariant::fromValue(Qt::Alignment(across | Qt::AlignVCenter)));
                }
            }
            return aligned_[size_t(c)];
        }
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        // A heading cut for its column's sake shows whole in its tip.
        if (o == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::ToolTipRole) && section < columns_.size())
            return columns_[section].heading;
        return {};
    }

    // Tells the view about the page now in rows_, without a reset (column widths stay).
    void pageChanged()
    {
        const int now = int(rows_.size());
        if (now < shown_) {
            beginRemoveRows({}, now, shown_ - 1);
            shown_ = now;
            endRemoveRows();
        } else if (now > shown_) {
            beginInsertRows({}, shown_, now - 1);
            shown_ = now;
            endInsertRows();
        }
        if (now > 0 && !columns_.isEmpty())
            emit dataChanged(index(0, 0), index(now - 1, int(columns_.size()) - 1));
    }

    void columnsChanged()
    {
        aligned_.clear();
        beginResetModel();
        shown_ = int(rows_.size());
        endResetModel();
    }

private:
    const std::deque<Row> &rows_;
    const QList<BrowseColumn> &columns_;
    const std::vector<Picture> &pictures_; // by column
    mutable std::vector<QVariant> aligned_; // by column: its cells' alignment
    int shown_ = 0;
};

// Selected cells may carry their own colours.
class ColourDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(o, index);
        if (!(o->state & QStyle::State_Selected))
            return;
        const QVariant t = index.data(kSelectedTextRole);
        const QVariant b = index.data(kSelectedBackgroundRole);
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            if (t.isValid())
                o->palette.setColor(g, QPalette::HighlightedText, t.value<QColor>());
            if (b.isValid())
                o->palette.setColor(g, QPalette::Highlight, b.value<QColor>());
        }
    }
};

// Headings cut to their column show it with "…" (the header of this Qt only clips).
class CutHeadings : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        painting_ = true;
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painting_ = false;
    }
    void initStyleOptionForIndex(QStyleOptionHeader *o, int logicalIndex) const override
    {
        QHeaderView::initStyleOptionForIndex(o, logicalIndex);
        if (!painting_) // measuring: the heading whole
            return;
        int room = sectionSize(logicalIndex) - 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, o, this);
        if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex)
            room -= style()->pixelMetric(QStyle::PM_HeaderMarkSize, o, this);
        room = std::max(0, room);
        // The headings are painted again with every page; cut again only when they change.
        if (logicalIndex >= int(cut_.size()))
            cut_.resize(size_t(logicalIndex) + 1);
        Cut &c = cut_[size_t(logicalIndex)];
        if (c.room != room || c.text != o->text || c.metrics != o->fontMetrics) {
            c = {o->text, room, o->fontMetrics, o->fontMetrics.elidedText(o->text, Qt::ElideRight, room)};
        }
        o->text = c.shown;
    }

private:
    struct Cut {
        QString text;
        int room = -1;
        QFontMetrics metrics{QFont()};
        QString shown;
    };
    mutable bool painting_ = false;
    mutable std::vector<Cut> cut_; // by section: its heading as last cut
};

} // namespace

QStyledItemDelegate *selectedColourDelegate(QObject *parent) { return new ColourDelegate(parent); }

namespace {

#ifdef QT_NO_DEBUG
bool unreadFatal = false;
#else
bool unreadFatal = true;
#endif

} // namespace

void setUnreadFieldsFatal(bool fatal) { unreadFatal = fatal; }

int BrowseRow::slot(int field) const
{
    if (!places_ || field < 0 || field >= int(places_->size()))
        return field;
    const int at = (*places_)[size_t(field)];
    if (at < 0)
        unread_ = field;
    return at;
}

QString BrowseRow::text(int field) const
{
    const int at = slot(field);
    return at < 0 ? QString() : stored_.text(at);
}

qint64 BrowseRow::number(int field) const
{
    if (field < 0 || field >= int(def_.fields.size()))
        return 0;
    const int at = slot(field);
    if (at < 0)
        return 0;
    const FieldDef &f = def_.fields[size_t(field)];
    if (isText(f.type))
        return stored_.integer(at); // the number a text of digits holds
    data::StoredValue v;
    if (!data::storedFits(f, stored_, at, &v))
        misread_ = true;
    return v.number;
}

qz::Decimal BrowseRow::decimal(int field) const
{
    if (field < 0 || field >= int(def_.fields.size()))
        return {};
    const int at = slot(field);
    if (at < 0)
        return {};
    const FieldDef &f = def_.fields[size_t(field)];
    data::StoredValue v;
    if (!data::storedFits(f, stored_, at, &v))
        misread_ = true;
    return qz::Decimal::fromUnits(v.number, f.scale);
}

struct Browse::Impl {
    Browse *q;
    data::Table &table;
    const data::TableDef &def;

    QTabBar *tabBar = nullptr;
    QTableView *view = nullptr;
    QLineEdit *locator = nullptr;
    QWidget *locatorBar = nullptr; // the locator and its prompt
    QScrollBar *thumb = nullptr;
    PageModel *model = nullptr;

    QList<BrowseColumn> columns;
    std::vector<Picture> pictures; // by column: its picture, read once
    QList<BrowseTab> tabs;
    QMap<QString, Filter> named;
    QHash<int, QMap<QString, Filter>> tabNamed;
    QHash<int, std::vector<OrderPart>> tabOrder;
    std::vector<OrderPart> sort; // header sort; empty = the tab's order
    std::function<QColor(const BrowseRow &)> rowColour;
    std::function<CellColours(const BrowseRow &, int)> cellColours;

    // The fields a row is read with: what the list shows, orders, locates and looks up
    // by, and what the window named (alsoRead). A window that asks for another one makes
    // the list read its rows whole from then on (see setUnreadFieldsFatal).
    std::vector<int> declared; // alsoRead
    bool wholeRows = false;
    std::vector<int> fields;   // the fields read, in the statement's order
    std::shared_ptr<const Layout> layout; // where a row read now holds them; none: to be worked out

    // The statements a list reads by, built once per shape: only the values bound
    // change from page to page.
    struct Statement {
        QString names;      // the tables' SQL names (the payroll type's database may change)
        std::vector<int> fields;
        QStringList filters;
        QString extra;
        std::vector<OrderPart> order;
        int shape = 0;          // direction, and the position's kind
        int limit = 0;
        qsizetype columns = 0;  // columns are only ever added: the lookups' subqueries
        QString sql;
    };
    std::vector<Statement> statements;

    int pageRows = 30;
    int shownRows = 15;
    bool fixedPage = false;
    std::deque<Row> rows;   // the page
    std::deque<Row> ahead;  // rows after the page, nearest first
    std::deque<Row> behind; // rows before the page, nearest first
    bool endAhead = true, endBehind = true; // nothing beyond the read-ahead
    int current = -1;
    qint64 announcedId = -1;
    bool loaded = false;
    std::optional<QVariant> owner; // whose rows the list last showed (showFor)
    bool readFailed = false; // a read of what the list holds failed: it may lack rows
    bool syncing = false;
    QString shownError;
    bool prompted = false;  // the locator has a prompt
    std::vector<int> seen;  // by column: the widest cell shown
    bool measured = false;  // a row has been shown: the columns know their content
    bool navigating = false; // the clerk moves through the rows listed (see navigate())
    bool widthsBehind = false; // a cell wider than its column was shown meanwhile
    std::optional<QFont> advancesFont; // the font latinAdvances were taken from
    std::array<qreal, 256> latinAdvances{}; // -1: not taken yet
    std::vector<QString> widestText; // by column: the text that set `seen`
    // By column: texts shaped and found no wider than `seen` (which only grows, so they
    // stay so): moving the highlight or coming back to a page shapes none of them again.
    std::vector<QSet<QString>> narrower;

    Impl(Browse *b, data::Table &t) : q(b), table(t), def(t.def()) {}

    int readAhead() const { return std::max(5, pageRows / 3); }
    int tab() const { return tabBar->currentIndex(); }
    // The current tab's locator field, -1 when it has none.
    int locatorField() const
    {
        const int t = tab();
        return t >= 0 && t < tabs.size() ? tabs[t].locatorField : -1;
    }

    // A tab that locates on nothing shows no locator, unless a prompt names it: a
    // disabled entry without a caption would only take room from the rows.
    void showLocator()
    {
        locator->setEnabled(locatorField() >= 0);
        locatorBar->setVisible(locatorField() >= 0 || prompted);
    }

    std::vector<OrderPart> order() const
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

    void filters(QStringList &where, QVariantList &binds) const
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

    Position positionOf(const Row &r) const
    {
        Position p;
        for (const OrderPart &o : order())
            p.values << data::Table::keyValue(o, r.raw.value(r.slot(o.field))); // the orders' fields are read
        p.id = r.id;
        p.hasId = true;
        return p;
    }

    Position positionFromBuffer() const
    {
        Position p;
        for (const OrderPart &o : order())
            p.values << data::Table::keyValue(o, table.storedValue(o.field));
        return p;
    }

    // The order's columns (values unused), then the row id that breaks ties.
    std::vector<data::KeysetColumn> orderColumns() const
    {
        std::vector<data::KeysetColumn> cols;
        for (const OrderPart &o : order())
            cols.push_back({table.keyCol(o), {}, o.descending});
        return cols;
    }

    // The columns of "rows beyond `pos`" with their values at it; with `named` their
    // names too, for the condition's text.
    std::vector<data::KeysetColumn> positionColumns(const Position &pos, bool named) const
    {
        std::vector<data::KeysetColumn> cols;
        const std::vector<OrderPart> parts = order();
        for (size_t i = 0; i < parts.size(); ++i)
            cols.push_back({named ? table.keyCol(parts[i]) : QString(), pos.values.value(int(i)), parts[i].descending});
        if (pos.hasId)
            cols.push_back({kId, pos.id, false});
        return cols;
    }

    QString orderBy(bool forward) const
    {
        std::vector<data::KeysetColumn> cols = orderColumns();
        cols.push_back({kId, {}, false});
        return data::keysetOrderBy(cols, forward);
    }

    void report(const QString &error)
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
    const QString &statement(const QString &name, const QStringList &filterText, const QString &extra,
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
    std::vector<Row> read(const Position *pos, bool forward, bool inclusive, int limit, const QString &extra = {},
                          const QVariantList &extraBinds = {})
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

    // ---- the fields read ----

    void fieldsChanged() { layout.reset(); }

    const std::vector<int> &readFields()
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
        auto now = std::make_shared<Layout>();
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
    QString selectList()
    {
        QString sql = kId;
        for (int f : readFields())
            sql += QStringLiteral(", ") + data::Database::quote(data::columnName(def.fields[size_t(f)]));
        return sql;
    }

    // A field the list did not read was asked for (`what` says by whom): fatal where set,
    // else the rows are read whole from now on.
    void unread(int field, const char *what)
    {
        const char *name = field >= 0 && size_t(field) < def.fields.size() ? def.fields[size_t(field)].name : "?";
        if (unreadFatal)
            qFatal("Browse %s: %s asks for the field %s, which the list does not read (Browse::alsoRead)", def.name,
                   what, name);
        qWarning("Browse %s: %s asks for the field %s, which the list does not read: rows read whole", def.name, what,
                 name);
        wholeRows = true;
        fieldsChanged();
    }

    static bool isLookup(const BrowseColumn &c) { return c.lookup.table != nullptr; }

    // One scalar subquery per lookup column, after the row's fields.
    QString lookupSelects() const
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

    std::optional<Row> readById(qint64 id)
    {
        std::vector<Row> r = read(nullptr, true, true, 1, kId + QStringLiteral(" = ?"), {id});
        if (r.empty())
            return std::nullopt;
        return r.front();
    }

    // A stored text's characters at the end of `out`, decoded straight from its bytes.
    // A text under a number picture (an identity number): the number its digits make,
    // 0 (blank under a "b" picture) for a text that is not all digits, on both engines.
    static qint64 wholeNumberOfText(const QString &text)
    {
        const QString t = text.trimmed();
        if (t.isEmpty() || t.size() > 18)
            return 0;
        for (const QChar ch : t)
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                return 0;
        return t.toLongLong();
    }

    static void appendText(QString &out, const data::StoredRow &v, int i, QStringDecoder &utf8)
    {
        const std::optional<QByteArrayView> bytes = v.utf8(i);
        if (!bytes) {
            out += v.text(i);
            return;
        }
        const qsizetype at = out.size();
        const qsizetype n = bytes->size();
        out.resize(at + n); // UTF-8 never takes more UTF-16 units than bytes
        // Most stored texts are ASCII: widened in place; the decoder takes the rest.
        char16_t *to = reinterpret_cast<char16_t *>(out.data()) + at;
        const char *from = bytes->data();
        qsizetype k = 0;
        for (; k < n && uchar(from[k]) < 0x80; ++k)
            to[k] = char16_t(uchar(from[k]));
        if (k < n) {
            const QChar *end = utf8.appendToBuffer(reinterpret_cast<QChar *>(to + k), bytes->sliced(k));
            out.truncate(end - out.constData());
        }
    }

    // What the picture shows of the text written at `at` onwards.
    static void keepShown(QString &out, qsizetype at, const Picture &p)
    {
        out.truncate(at + pictureText(QStringView(out).mid(at), p).size());
    }

    // A column's text at the end of `out`, from the driver's value read as the field's
    // type. A number its field cannot hold shows kMisread, never another number; a text
    // shows as it stands.
    void appendCell(QString &out, const Row &r, const BrowseColumn &c, const Picture &p, QStringDecoder &utf8) const
    {
        // The pictures a date or a time shows by when its column gives none.
        static const Picture dates = readPicture(QStringLiteral("d06b")), times = readPicture(QStringLiteral("T3"));
        const FieldDef &f = def.fields[size_t(c.field)];
        const data::StoredRow &v = r.raw;
        const int i = r.slot(c.field); // a column's field is always read
        data::StoredValue held;
        if (!isText(f.type) && !data::storedFits(f, v, i, &held)) {
            out += kMisread;
            return;
        }
        const qint64 n = held.number;
        switch (p.kind) {
        case u'd': appendDate(out, int(n), p); return;
        case u't': out += formatTime(int(n), p); return;
        case u'n':
            if (f.type == FieldType::Decimal)
                appendNumber(out, qz::Decimal::fromUnits(n, f.scale), p);
            else if (isText(f.type))
                appendNumber(out, wholeNumberOfText(v.text(i)), p);
            else
                appendNumber(out, n, p);
            return;
        case u's': {
            const qsizetype at = out.size();
            appendText(out, v, i, utf8);
            keepShown(out, at, p);
            return;
        }
        default: break;
        }
        switch (f.type) {
        case FieldType::Date: appendDate(out, int(n), dates); return;
        case FieldType::Time: out += formatTime(int(n), times); return;
        case FieldType::Decimal: out += qz::Decimal::fromUnits(n, f.scale).toString(); return;
        case FieldType::Text:
        case FieldType::FixedText: appendText(out, v, i, utf8); return;
        default: out += QString::number(n); return;
        }
    }

    // The rows' shown texts and colours; false when a callback asked for a field the
    // list did not read (the rows are then to be read again, whole).
    bool decorate(std::vector<Row> &out)
    {
        const auto wasRead = [this](const BrowseRow &row, const char *what) {
            if (row.unread_ < 0)
                return true;
            unread(row.unread_, what);
            return false;
        };
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        qsizetype room = 0; // a row's texts, as wide as their columns mostly
        for (const BrowseColumn &c : columns)
            room += c.width > 0 ? c.width : 16;
        for (Row &r : out) {
            r.shown.clear();
            r.shown.reserve(room);
            r.ends.resize(columns.size());
            const BrowseRow row(def, r.raw, &r.layout->places);
            int lookup = r.layout->fields;
            for (qsizetype k = 0; k < columns.size(); ++k) {
                const BrowseColumn &c = columns.at(k);
                if (isLookup(c)) {
                    const FieldDef &f = c.lookup.table->fields[size_t(c.lookup.shown)];
                    const int i = lookup++;
                    data::StoredValue unused;
                    if (!isText(f.type) && !data::storedFits(f, r.raw, i, &unused)) {
                        r.shown += kMisread;
                    } else if (!r.raw.isNull(i)) {
                        const qsizetype at = r.shown.size();
                        if (isText(f.type))
                            appendText(r.shown, r.raw, i, utf8);
                        else
                            r.shown += data::fromStorage(f, r.raw.value(i)).toString();
                        keepShown(r.shown, at, pictures[size_t(k)]);
                    }
                } else if (c.compute) {
                    const BrowseRow cell(def, r.raw, &r.layout->places);
                    const QString shown = c.compute(cell);
                    if (!wasRead(cell, "a computed column"))
                        return false;
                    r.shown += cell.misread() ? kMisread : shown;
                } else if (!c.mark && c.field >= 0) {
                    appendCell(r.shown, r, c, pictures[size_t(k)], utf8);
                }
                r.ends[k] = int(r.shown.size());
            }
            r.colours.clear();
            if (!rowColour && !cellColours)
                continue;
            const QColor rc = rowColour ? rowColour(row) : QColor();
            for (int c = 0; c < columns.size(); ++c) {
                const CellColours cc = cellColours ? cellColours(row, c) : CellColours{rc, {}, {}, {}};
                if (isDefault(cc))
                    continue; // most cells keep the list's colours: nothing kept for them
                r.colours.resize(columns.size());
                r.colours[c] = cc;
            }
            if (!wasRead(row, "a colour rule"))
                return false;
        }
        return true;
    }

    // ---- the page ---------------------------------------------------------------

    void trim()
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

    void loadTop()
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

    void loadBottom()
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
    void positionAt(const Position &pos, int preferred)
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

    bool pull(bool forward)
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
    void moveBy(int delta)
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
    void pageBy(bool forward)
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

    qint64 currentId() const { return current >= 0 && current < int(rows.size()) ? rows[size_t(current)].id : 0; }

    void sync()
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

    void updateThumb()
    {
        const QSignalBlocker block(thumb);
        const bool atTop = behind.empty() && endBehind && current <= 0;
        const bool atBottom = ahead.empty() && endAhead && current >= int(rows.size()) - 1;
        const bool allShown = behind.empty() && endBehind && ahead.empty() && endAhead;
        thumb->setEnabled(!allShown);
        thumb->setValue(atTop ? 0 : atBottom ? 100 : 50);
    }

    void ensureLoaded()
    {
        if (!loaded && !tabs.isEmpty())
            loadTop();
    }

    // Re-reads the page in the current order and filters, keeping the highlighted row
    // where it still passes (else the row now at its place).
    void reload()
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
    void positionFirst(const QString &cond, const QVariantList &binds)
    {
        std::vector<Row> r = read(nullptr, true, true, 1, cond, binds);
        if (r.empty()) {
            loadBottom();
            return;
        }
        positionAt(positionOf(r.front()), 0);
    }

    void locate(const QString &text)
    {
        const int field = locatorField();
        if (field < 0)
            return;
        if (text.isEmpty()) {
            loadTop();
            return;
        }
        const FieldDef &f = def.fields[size_t(field)];
        const QString col = table.col(field);
        QVariant value;
        switch (f.type) {
        case FieldType::Text:
        case FieldType::FixedText: {
            const std::vector<OrderPart> parts = order();
            if (!parts.empty() && parts.front().field == field && parts.front().folded) {
                // An order that ignores case and accents: the first row at or after the text.
                positionFirst(table.keyCol(parts.front()) + QStringLiteral(" >= ?"), {data::foldSearchText(text)});
                return;
            }
            // Keys are in byte order, where upper and lower case lie apart: first the
            // first row that begins with the text in any case, else the first row at or
            // after it compared in upper case, else the last row.
            const QString upper = asciiUpper(text);
            QString like;
            for (const QChar c : upper) {
                if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('!'))
                    like += QLatin1Char('!');
                like += c;
            }
            like += QLatin1Char('%');
            // Bounds every such row keeps, so that a list in this field's order seeks its
            // index instead of reading it from the top: upper case sorts before lower case
            // and UPPER never raises a text, so a row found is at or after the text in upper
            // case; one that begins with the text in any case is also before the text in
            // lower case with its last character raised by one.
            QString seek, range;
            QVariantList seekBinds, rangeBinds;
            if (!parts.empty() && parts.front().field == field && !parts.front().descending) {
                seek = col + QStringLiteral(" >= ? AND ");
                seekBinds << upper;
                rangeBinds << upper;
                range = seek;
                QString lower = upper;
                for (QChar &c : lower)
                    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                        c = QChar(c.unicode() + 0x20);
                if (lower.back().unicode() < 0x7f) {
                    lower.back() = QChar(lower.back().unicode() + 1);
                    range += col + QStringLiteral(" < ? AND ");
                    rangeBinds << lower;
                }
            }
            std::vector<Row> r = read(nullptr, true, true, 1,
                                      range + QStringLiteral("UPPER(") + col + QStringLiteral(") LIKE ? ESCAPE '!'"),
                                      rangeBinds + QVariantList{like});
            if (!r.empty()) {
                positionAt(positionOf(r.front()), 0);
                return;
            }
            positionFirst(seek + QStringLiteral("UPPER(") + col + QStringLiteral(") >= ?"), seekBinds + QVariantList{upper});
            return;
        }
        case FieldType::Date: {
            bool ok = false;
            const int day = parseDate(text, &ok);
            if (!ok)
                return; // a date still being typed
            value = day;
            break;
        }
        case FieldType::Decimal: {
            bool ok = false;
            const qz::Decimal d = qz::Decimal::fromString(text, &ok);
            if (!ok)
                return;
            value = QVariant::fromValue(d);
            break;
        }
        default: {
            QString digits;
            for (const QChar c : text.trimmed()) {
                if (!c.isDigit() && !(digits.isEmpty() && c == QLatin1Char('-')))
                    break;
                digits += c;
            }
            bool ok = false;
            const qint64 n = digits.toLongLong(&ok);
            if (!ok)
                return;
            value = n;
            break;
        }
        }
        positionFirst(col + QStringLiteral(" >= ?"), {data::toStorage(f, value)});
    }

    // A list without a locator: the first row whose leading order field begins with `c`.
    void jumpToInitial(const QString &c)
    {
        const std::vector<OrderPart> parts = order();
        if (parts.empty())
            return;
        const int t = tab();
        const int step = t >= 0 && t < tabs.size() && tabs[t].stepField >= 0 ? tabs[t].stepField : parts.front().field;
        const FieldDef &f = def.fields[size_t(step)];
        const QString col = table.col(step);
        const QString cond = isText(f.type)
            ? QStringLiteral("UPPER(SUBSTR(") + col + QStringLiteral(", 1, 1)) = ?")
            : QStringLiteral("SUBSTR(CAST(") + col + QStringLiteral(" AS TEXT), 1, 1) = ?");
        std::vector<Row> r = read(nullptr, true, true, 1, cond, {asciiUpper(c.left(1))});
        if (!r.empty())
            positionAt(positionOf(r.front()), 0);
    }

    void fitPageToView()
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

    void updateSortIndicator()
    {
        QHeaderView *h = view->horizontalHeader();
        int at = -1;
        for (int c = 0; c < columns.size() && at < 0 && !sort.empty(); ++c)
            if (columns[c].field == sort.front().field)
                at = c;
        h->setSortIndicatorShown(at >= 0);
        if (at >= 0)
            h->setSortIndicator(at, sort.front().descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        // The headings take the indicator's room, and the order's columns are kept whole.
        fitColumns();
    }

    // The width of a column's declared characters (its picture's, its field's), before
    // the list shows a row.
    int declaredWidth(int column) const
    {
        const BrowseColumn &c = columns.at(column);
        int chars = c.width;
        if (chars <= 0) {
            QString digits;
            for (const QChar ch : c.picture)
                if (ch.isDigit())
                    digits += ch;
                else if (!digits.isEmpty())
                    break;
            const FieldDef *f = c.field >= 0 ? &def.fields[size_t(c.field)] : nullptr;
            if (pictures[size_t(column)].kind == u'd' || (f && f->type == FieldType::Date))
                chars = 10;
            else if (!digits.isEmpty())
                chars = digits.toInt();
            else
                chars = f && isText(f->type) ? f->size : 10;
        }
        chars = std::clamp(chars, 2, 60);
        // Digits are wider than the font's average character: size by the wider of the two.
        const QFontMetrics fm = view->fontMetrics();
        return chars * std::max(fm.averageCharWidth(), fm.horizontalAdvance(QLatin1Char('0'))) + 16;
    }

    // ---- column widths ----
    // A column is as wide as the widest cell the list has shown in it (before it shows
    // any row: its declared width) and its heading; while the clerk moves through the
    // rows listed the widths stay (navigate()). When the columns are wider together
    // than the list, they give way in this order:
    // 1. a heading wider than what its column shows: the column narrows to what it shows
    //    (the heading cut, whole in its tip), the widest headings first;
    // 2. text, from the last column back (a list puts first what tells its rows apart),
    //    each down to its heading;
    // and what still does not fit lies beyond the list's edge, reached by scrolling.
    // Numbers, dates, marks and the columns the list is ordered or located by are never
    // cut (before the list shows a row its widths are only declared: they all give way).

    int headingWidth(int c) const { return view->horizontalHeader()->sectionSizeHint(c); }

    int contentWidth(int c) const
    {
        return !measured ? declaredWidth(c) : size_t(c) < seen.size() ? seen[size_t(c)] : 0;
    }

    int wantedWidth(int c) const
    {
        if (view->isColumnHidden(c))
            return 0;
        return std::max(contentWidth(c), headingWidth(c));
    }

    // The columns of the list's order and of its locator.
    QList<int> keyColumns() const
    {
        std::vector<int> fields;
        for (const OrderPart &o : order())
            fields.push_back(o.field);
        fields.push_back(locatorField());
        QList<int> out;
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].field >= 0 && std::find(fields.cbegin(), fields.cend(), columns[c].field) != fields.cend())
                out << c;
        return out;
    }

    // A column whose text may be shown cut.
    bool textColumn(int c) const
    {
        const BrowseColumn &col = columns.at(c);
        if (col.mark)
            return false;
        const char16_t kind = pictures[size_t(c)].kind;
        if (kind == u'n' || kind == u'd' || kind == u't')
            return false;
        if (kind == u's' || col.compute || isLookup(col) || col.field < 0)
            return true;
        return isText(def.fields[size_t(col.field)].type);
    }

    // Narrows `width` by `excess` at most, each column down to its `least`, the widest
    // first (a common cap). Returns what is still too much.
    static qint64 giveWayAlike(QList<int> &width, const QList<int> &least, qint64 excess)
    {
        qint64 before = 0;
        int widest = 0;
        for (qsizetype c = 0; c < width.size(); ++c) {
            before += width[c];
            widest = std::max(widest, width[c]);
        }
        const auto sumAt = [&](int cap) {
            qint64 sum = 0;
            for (qsizetype c = 0; c < width.size(); ++c)
                sum += std::max(least[c], std::min(width[c], cap));
            return sum;
        };
        int low = 0, high = widest; // the largest cap that gives the excess back
        while (low < high) {
            const int mid = (low + high + 1) / 2;
            if (before - sumAt(mid) < excess)
                high = mid - 1;
            else
                low = mid;
        }
        if (before - sumAt(low) < excess)
            low = 0; // not even everything at its least does it
        for (qsizetype c = 0; c < width.size(); ++c)
            width[c] = std::max(least[c], std::min(width[c], low));
        return std::max<qint64>(0, excess - (before - sumAt(low)));
    }

    void fitColumns()
    {
        widthsBehind = false;
        const int n = int(columns.size());
        QList<int> width(n), content(n), heading(n);
        qint64 total = 0;
        for (int c = 0; c < n; ++c) {
            if (view->isColumnHidden(c))
                continue;
            content[c] = contentWidth(c);
            heading[c] = headingWidth(c);
            width[c] = std::max(content[c], heading[c]);
            total += width[c];
        }
        // Before the window shows, it takes the size the columns ask for.
        const int room = q->window()->isVisible() ? view->viewport()->width() : int(total);
        qint64 excess = total - room;
        if (excess > 0) {
            QList<int> least(n);
            const int narrowest = view->horizontalHeader()->minimumSectionSize();
            for (int c = 0; c < n; ++c)
                least[c] = std::min(width[c], std::max(content[c], narrowest));
            excess = giveWayAlike(width, least, excess);
        }
        // Before the list shows a row the widths are only declared: any column gives way.
        const QList<int> keys = keyColumns();
        for (int c = n - 1; c >= 0 && excess > 0; --c) {
            if (view->isColumnHidden(c) || (measured && (!textColumn(c) || keys.contains(c))))
                continue;
            const int cut = int(std::min<qint64>(excess, std::max(0, width[c] - heading[c])));
            width[c] -= cut;
            excess -= cut;
        }
        for (int c = 0; c < n; ++c)
            if (!view->isColumnHidden(c) && view->columnWidth(c) != width[c])
                view->setColumnWidth(c, width[c]);
    }

    // The widest cell of the page in each column, kept when wider than the ones before.
    // The columns are fitted again only when one grew: a width the clerk dragged stays.
    // Shaping a text costs more than reading its row, so a cell is shaped only when the
    // sum of its characters' advances says it might be wider than the column already is,
    // and is not the very text that made the column that wide, nor one shaped before.
    static constexpr qsizetype kNarrowerKept = 1024;

    void measure()
    {
        if (rows.empty())
            return;
        const QFontMetrics fm = view->fontMetrics();
        const int pad = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 2;
        const int mark = view->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view) + pad;
        if (!advancesFont || *advancesFont != view->font()) {
            advancesFont = view->font();
            latinAdvances.fill(-1); // each taken when first met: a list shows few characters
            widestText.clear();     // measured in another font
            narrower.clear();
        }
        std::optional<QFontMetricsF> fmf; // as the view's own metrics (its screen), made when an advance is missing
        // Kerning mostly narrows Latin text, so the sum bounds the shaped width (rounded
        // as the shaped one is); a rare widening pair still fits in the two pixels `pad`
        // keeps beyond the cell's margins.
        const auto cannotWiden = [&](QStringView text, int widest) {
            qreal sum = 0;
            for (const QChar ch : text) {
                if (ch.unicode() >= latinAdvances.size())
                    return false;
                qreal &advance = latinAdvances[ch.unicode()];
                if (advance < 0) {
                    if (!fmf)
                        fmf.emplace(*advancesFont, view);
                    advance = fmf->horizontalAdvance(ch);
                }
                sum += advance;
            }
            return qRound(sum) + pad <= widest;
        };
        bool grew = !measured;
        seen.resize(size_t(columns.size()));
        widestText.resize(size_t(columns.size()));
        narrower.resize(size_t(columns.size()));
        for (const Row &r : rows)
            for (int c = 0; c < columns.size(); ++c) {
                if (columns.at(c).mark) {
                    if (mark > seen[size_t(c)]) {
                        seen[size_t(c)] = mark;
                        grew = true;
                    }
                    continue;
                }
                const QStringView text = shownView(pictures[size_t(c)], cellOf(r, c));
                if (cannotWiden(text, seen[size_t(c)]) || text == widestText[size_t(c)])
                    continue;
                const QString shown = text.toString();
                QSet<QString> &known = narrower[size_t(c)];
                if (known.contains(shown))
                    continue;
                const int w = fm.horizontalAdvance(shown) + pad;
                if (w > seen[size_t(c)]) {
                    seen[size_t(c)] = w;
                    widestText[size_t(c)] = shown;
                    grew = true;
                } else {
                    if (known.size() >= kNarrowerKept)
                        known.clear(); // a long walk through the table keeps memory bounded
                    known.insert(shown);
                }
            }
        const bool fitted = measured;
        measured = true;
        if (navigating && fitted) {
            if (grew) {
                widenUncut();
                widthsBehind = true;
            }
        } else if (grew || widthsBehind) {
            fitColumns();
        }
    }

    // The clerk moves through the rows listed (arrows, page keys, the wheel, the thumb,
    // Home and End, the locator): the columns keep their widths meanwhile, so nothing
    // moves under the eye. A longer text on another page shows cut; only a column that
    // is never cut widens for a wider cell, and nothing else moves for it. The columns
    // are fitted to all they have shown when the list is read anew or resized.
    template <class Move>
    void navigate(Move &&move)
    {
        const bool was = navigating;
        navigating = true;
        move();
        navigating = was;
    }

    void widenUncut()
    {
        const QList<int> keys = keyColumns();
        for (int c = 0; c < int(columns.size()); ++c)
            if (!view->isColumnHidden(c) && (!textColumn(c) || keys.contains(c)) && size_t(c) < seen.size()
                && seen[size_t(c)] > view->columnWidth(c))
                view->setColumnWidth(c, seen[size_t(c)]);
    }
};

Browse::Browse(data::Table &table, QWidget *parent) : QWidget(parent), d(new Impl(this, table))
{
    d->tabBar = new QTabBar(this);
    d->tabBar->setObjectName(QStringLiteral("browseTabs"));
    d->locator = new QLineEdit(this);
    d->locator->setObjectName(QStringLiteral("locator"));
    d->locator->setAccessibleName(QStringLiteral("Localizar")); // the name of its prompt, where none shows
    d->view = new QTableView(this);
    d->view->setObjectName(QStringLiteral("browseList"));
    d->view->setHorizontalHeader(new CutHeadings(Qt::Horizontal, d->view));
    d->thumb = new QScrollBar(Qt::Vertical, this);
    d->thumb->setObjectName(QStringLiteral("browseThumb"));
    d->thumb->setRange(0, 100);
    d->thumb->setPageStep(10);

    d->model = new PageModel(d->rows, d->columns, d->pictures, this);
    d->view->setModel(d->model);
    d->view->setItemDelegate(new ColourDelegate(d->view));
    d->view->setSelectionBehavior(QAbstractItemView::SelectRows);
    d->view->setSelectionMode(QAbstractItemView::SingleSelection);
    d->view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->view->setTabKeyNavigation(false);
    d->view->setWordWrap(false);
    d->view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->view->verticalHeader()->hide();
    d->view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lines as close as the text allows: a list shows as many rows as it can.
    d->view->verticalHeader()->setMinimumSectionSize(1);
    d->view->verticalHeader()->setDefaultSectionSize(d->view->fontMetrics().height() + 8);
    d->view->horizontalHeader()->setSectionsClickable(true);
    d->view->horizontalHeader()->setHighlightSections(false);
    d->view->horizontalHeader()->setStretchLastSection(true);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(d->tabBar);
    d->locatorBar = new QWidget(this);
    d->locatorBar->setObjectName(QStringLiteral("locatorBar"));
    auto *locatorRow = new QHBoxLayout(d->locatorBar);
    locatorRow->setObjectName(QStringLiteral("locatorRow"));
    locatorRow->setContentsMargins(0, 0, 0, 0);
    locatorRow->addWidget(d->locator, 1);
    v->addWidget(d->locatorBar);
    auto *h = new QHBoxLayout;
    h->setSpacing(0);
    h->addWidget(d->view);
    h->addWidget(d->thumb);
    v->addLayout(h);
    setFocusProxy(d->view);
    setTabAfter(d->locatorBar, d->view);

    d->view->installEventFilter(this);
    d->view->viewport()->installEventFilter(this);
    d->locator->installEventFilter(this);

    connect(d->tabBar, &QTabBar::currentChanged, this, [this](int) {
        d->sort.clear();
        d->updateSortIndicator();
        d->locator->clear();
        d->showLocator();
        if (d->loaded)
            d->reload();
    });
    connect(d->locator, &QLineEdit::textEdited, this, [this](const QString &text) { d->navigate([&] { locate(text); }); });
    connect(d->view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortByColumn(column, QGuiApplication::keyboardModifiers()); });
    connect(d->view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && index.column() < d->columns.size() && d->columns[index.column()].mark
            && !d->columns[index.column()].markShownOnly)
            return; // a quick second click on a mark is a second switch, not a choice
        emit rowActivated();
    });
    connect(d->view, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && index.column() < d->columns.size() && d->columns[index.column()].mark
            && !d->columns[index.column()].markShownOnly && (QGuiApplication::mouseButtons() & Qt::RightButton) == 0)
            toggleMark(index.row(), index.column());
    });
    connect(d->model, &QAbstractItemModel::dataChanged, this, [this] { d->measure(); });
    connect(d->view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now) {
                if (d->syncing || !now.isValid())
                    return;
                d->current = now.row();
                d->updateThumb();
                const qint64 id = d->currentId();
                if (id != d->announcedId) {
                    d->announcedId = id;
                    emit currentRowChanged();
                }
            });
    connect(d->thumb, &QScrollBar::actionTriggered, this, [this](int action) {
        d->navigate([this, action] {
            switch (action) {
            case QAbstractSlider::SliderSingleStepAdd: d->moveBy(1); break;
            case QAbstractSlider::SliderSingleStepSub: d->moveBy(-1); break;
            case QAbstractSlider::SliderPageStepAdd: d->pageBy(true); break;
            case QAbstractSlider::SliderPageStepSub: d->pageBy(false); break;
            case QAbstractSlider::SliderToMinimum: d->loadTop(); break;
            case QAbstractSlider::SliderToMaximum: d->loadBottom(); break;
            default: break;
            }
        });
        QMetaObject::invokeMethod(this, [this] { d->updateThumb(); }, Qt::QueuedConnection);
    });
    connect(d->thumb, &QScrollBar::sliderReleased, this, [this] {
        // The thumb is approximate: dragged to an end it goes there, elsewhere it stays.
        d->navigate([this] {
            if (d->thumb->value() <= 10)
                d->loadTop();
            else if (d->thumb->value() >= 90)
                d->loadBottom();
            else
                d->updateThumb();
        });
    });
}

Browse::~Browse()
{
    // The filter reads the view and what is kept here: no event of a child being torn
    // down may reach it.
    d->view->viewport()->removeEventFilter(this);
    d->view->removeEventFilter(this);
    d->locator->removeEventFilter(this);
    // The view still asks the model for its headers while the widget is torn down, and the
    // model reads the columns kept here: the view goes first.
    delete d->view;
    delete d;
}

void Browse::addColumn(const BrowseColumn &c)
{
    d->columns.append(c);
    d->fieldsChanged();
    d->pictures.push_back(readPicture(c.picture));
    d->model->columnsChanged();
    d->measured = false; // the rows are read again with the new column
    d->seen.clear();
    d->widestText.clear();
    d->narrower.clear();
    d->fitColumns();
    updateGeometry();
    if (d->loaded)
        d->reload();
}

void Browse::addTab(const BrowseTab &t)
{
    d->tabs.append(t);
    d->fieldsChanged();
    d->tabBar->addTab(t.caption);
    d->showLocator();
}

void Browse::alsoRead(std::initializer_list<int> fields)
{
    d->declared.insert(d->declared.end(), fields.begin(), fields.end());
    d->fieldsChanged();
    if (d->loaded)
        d->reload();
}

void Browse::setNamedFilter(const QString &id, const QString &sql, const QVariantList &binds)
{
    if (sql.trimmed().isEmpty())
        d->named.remove(id);
    else
        d->named.insert(id, Filter{sql, binds});
    if (d->loaded)
        d->reload();
}

void Browse::setTabNamedFilter(int tab, const QString &id, const QString &sql, const QVariantList &binds)
{
    if (sql.trimmed().isEmpty())
        d->tabNamed[tab].remove(id);
    else
        d->tabNamed[tab].insert(id, Filter{sql, binds});
    if (d->loaded && tab == d->tab())
        d->reload();
}

void Browse::setOrderFields(const std::vector<data::KeyPart> &parts)
{
    std::vector<OrderPart> o;
    for (const data::KeyPart &p : parts)
        o.push_back(p);
    d->tabOrder[d->tab()] = o;
    d->fieldsChanged();
    d->sort.clear();
    d->updateSortIndicator();
    if (d->loaded)
        d->reload();
}

void Browse::setRowColour(std::function<QColor(const BrowseRow &)> fn)
{
    d->rowColour = std::move(fn);
    if (d->loaded)
        d->reload();
}

void Browse::setCellColours(std::function<CellColours(const BrowseRow &, int)> fn)
{
    d->cellColours = std::move(fn);
    if (d->loaded)
        d->reload();
}

void Browse::sortByColumn(int column, Qt::KeyboardModifiers modifiers)
{
    if (column < 0 || column >= d->columns.size())
        return;
    const int field = d->columns[column].field;
    if (field < 0)
        return; // a computed column with nothing to order by
    auto &sort = d->sort;
    if (modifiers & Qt::ShiftModifier) {
        sort.clear();
    } else if (modifiers & Qt::ControlModifier) {
        auto it = std::find_if(sort.begin(), sort.end(), [field](const OrderPart &p) { return p.field == field; });
        if (it != sort.end())
            it->descending = !it->descending;
        else
            sort.push_back({field, false});
    } else if (sort.size() == 1 && sort.front().field == field) {
        sort.front().descending = !sort.front().descending;
    } else {
        sort = {{field, false}};
    }
    d->fieldsChanged(); // a column's field, read already; the layout follows the order anyway
    d->updateSortIndicator();
    d->reload();
}

void Browse::locate(const QString &text)
{
    d->loaded = true;
    d->locate(text);
}

qint64 Browse::records()
{
    const QString name = data::Database::sqlName(d->def);
    if (name.isEmpty())
        return 0;
    QStringList where;
    QVariantList binds;
    d->filters(where, binds);
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + name;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    QSqlQuery q;
    QString error;
    if (!data::Database::exec(q, sql, binds, &error)) {
        d->report(error);
        return 0;
    }
    return q.next() ? q.value(0).toLongLong() : 0;
}

void Browse::setPageSize(int rows)
{
    d->fixedPage = rows > 0;
    if (rows > 0 && rows != d->pageRows) {
        d->pageRows = rows;
        if (d->loaded)
            d->reload();
    } else if (rows <= 0) {
        d->fitPageToView();
    }
}

int Browse::pageSize() const { return d->pageRows; }

qint64 Browse::currentId() const { return d->currentId(); }

int Browse::currentTab() const { return d->tab(); }

void Browse::setCurrentTab(int i)
{
    if (i == d->tab())
        d->ensureLoaded();
    else
        d->tabBar->setCurrentIndex(i); // re-reads through currentChanged
    d->ensureLoaded();
}

void Browse::refresh()
{
    d->reload();
}

void Browse::showFirst()
{
    if (!d->tabs.isEmpty())
        d->loadTop();
}

void Browse::showFor(const QVariant &owner)
{
    if (d->owner == owner) {
        refresh();
        return;
    }
    d->owner = owner;
    showFirst();
}

void Browse::locateFromBuffer()
{
    if (d->tabs.isEmpty())
        return;
    d->positionAt(d->positionFromBuffer(), 0);
}

void Browse::showAdded()
{
    if (d->tabs.isEmpty())
        return;
    const Position fromBuffer = d->positionFromBuffer();
    // Ids grow as rows are added: the last row at the buffer's key is the one just added.
    Position newest = fromBuffer;
    newest.id = std::numeric_limits<qint64>::max();
    newest.hasId = true;
    const std::vector<Row> r = d->read(&newest, false, true, 1);
    if (!r.empty() && d->positionOf(r.front()).values == fromBuffer.values)
        d->positionAt(d->positionOf(r.front()), std::max(d->current, 0));
    else
        d->reload();
}

bool Browse::loadSelected()
{
    d->ensureLoaded();
    const qint64 id = d->currentId();
    if (id == 0)
        return false;
    if (d->table.fetchId(id))
        return true;
    // Callers take a false for an empty list: a row that is there but could not be read
    // (a value its field cannot hold, a failed read) says why; one gone meanwhile does not.
    if (d->table.found(false).failed())
        d->report(d->table.errorText());
    return false;
}

int Browse::rowCount() const
{
    d->ensureLoaded();
    return int(d->rows.size());
}

QString Browse::cell(int row, int column) const
{
    d->ensureLoaded();
    if (row < 0 || row >= int(d->rows.size()))
        return {};
    return cellOf(d->rows[size_t(row)], column).toString();
}

QVariant Browse::selectedValue(int field) const
{
    d->ensureLoaded();
    const int row = d->current;
    if (row < 0 || row >= int(d->rows.size()) || field < 0 || field >= int(d->def.fields.size()))
        return {};
    const FieldDef &f = d->def.fields[size_t(field)];
    const Row *r = &d->rows[size_t(row)];
    std::optional<Row> whole;
    if (r->slot(field) < 0) {
        // Not read with the list: the row read again, whole.
        d->unread(field, "selectedValue");
        whole = d->readById(r->id);
        if (!whole || whole->slot(field) < 0)
            return {};
        r = &*whole;
    }
    const int at = r->slot(field);
    data::StoredValue unused;
    if (!isText(f.type) && !data::storedFits(f, r->raw, at, &unused))
        return {}; // a number its field cannot hold: no value rather than another one
    return data::fromStorage(f, r->raw.value(at));
}

std::optional<QVariantList> Browse::wholeColumn(int field) const
{
    d->ensureLoaded();
    if (!d->loaded || d->readFailed || !d->endAhead || !d->endBehind || field < 0
        || field >= int(d->def.fields.size()))
        return std::nullopt;
    // A value its field cannot hold: the caller asks the database instead.
    const FieldDef &f = d->def.fields[size_t(field)];
    bool held = true;
    const auto value = [&](const Row &r) {
        const int at = r.slot(field);
        data::StoredValue unused;
        held = held && at >= 0 && (isText(f.type) || data::storedFits(f, r.raw, at, &unused));
        return r.raw.value(at);
    };
    const auto isRead = [field](const Row &r) { return r.slot(field) >= 0; };
    if (!std::all_of(d->behind.cbegin(), d->behind.cend(), isRead) || !std::all_of(d->rows.cbegin(), d->rows.cend(), isRead)
        || !std::all_of(d->ahead.cbegin(), d->ahead.cend(), isRead)) {
        d->unread(field, "wholeColumn"); // read whole from now on; this time the caller asks the database
        return std::nullopt;
    }
    QVariantList values;
    values.reserve(qsizetype(d->behind.size() + d->rows.size() + d->ahead.size()));
    for (auto r = d->behind.crbegin(); r != d->behind.crend(); ++r) // nearest first: reversed
        values << value(*r);
    for (const std::deque<Row> *part : {&d->rows, &d->ahead})
        for (const Row &r : *part)
            values << value(r);
    if (!held)
        return std::nullopt;
    return values;
}

void Browse::selectRow(int row)
{
    d->ensureLoaded();
    if (row < 0 || row >= int(d->rows.size()))
        return;
    d->current = row;
    d->sync();
}

bool Browse::toggleMark(int row, int column)
{
    d->ensureLoaded();
    if (row < 0 || row >= int(d->rows.size()) || column < 0 || column >= d->columns.size() || !d->columns[column].mark
        || d->columns[column].markShownOnly)
        return false;
    const int field = d->columns[column].field;
    const qint64 id = d->rows[size_t(row)].id;
    d->current = row;
    d->sync();
    if (!d->table.fetchId(id)) {
        d->report(d->table.errorText());
        d->reload();
        return false;
    }
    const bool on = d->def.get(d->table.record(), field).toLongLong() == 1;
    d->def.set(d->table.record(), field, on ? 0 : 1);
    const bool ok = d->table.put();
    if (!ok)
        d->report(d->table.errorText());
    d->reload();
    return ok;
}

QTabBar *Browse::tabBar() const { return d->tabBar; }

QTableView *Browse::view() const { return d->view; }

QLineEdit *Browse::locator() const { return d->locator; }

void Browse::setLocatorPrompt(QWidget *prompt)
{
    if (auto *row = findChild<QHBoxLayout *>(QStringLiteral("locatorRow")))
        row->insertWidget(0, prompt);
    d->prompted = true;
    d->showLocator();
}

int Browse::columnsWidth() const
{
    int w = 2 * d->view->frameWidth() + d->thumb->sizeHint().width() + 4;
    for (int c = 0; c < d->columns.size(); ++c)
        w += d->wantedWidth(c);
    if (d->view->verticalHeader()->isVisible())
        w += d->view->verticalHeader()->sizeHint().width();
    return w;
}

QList<int> Browse::keyColumns() const { return d->keyColumns(); }

void Browse::ensureRead() { d->ensureLoaded(); }

void Browse::setShownRows(int rows)
{
    d->shownRows = std::max(1, rows);
    updateGeometry();
}

QSize Browse::sizeHint() const
{
    QSize s = QWidget::sizeHint();
    const QTableView *v = d->view;
    const int list = 2 * v->frameWidth() + v->horizontalHeader()->sizeHint().height()
        + d->shownRows * v->verticalHeader()->defaultSectionSize();
    s.setHeight(s.height() - v->sizeHint().height() + list);
    s.setWidth(std::max(s.width(), columnsWidth()));
    return s;
}

void Browse::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    d->ensureLoaded();
}

bool Browse::eventFilter(QObject *o, QEvent *e)
{
    const bool inList = o == d->view || o == d->view->viewport();
    if (e->type() == QEvent::Resize && o == d->view->viewport()) {
        d->fitPageToView();
        d->fitColumns();
        return false;
    }
    if (e->type() == QEvent::Wheel && o == d->view->viewport()) {
        const int steps = static_cast<QWheelEvent *>(e)->angleDelta().y() / 120;
        if (steps != 0)
            d->navigate([this, steps] { d->moveBy(-steps * 3); });
        return true;
    }
    if (e->type() != QEvent::KeyPress || !(inList || o == d->locator))
        return QWidget::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    switch (k->key()) {
    case Qt::Key_Up: d->navigate([this] { d->moveBy(-1); }); return true;
    case Qt::Key_Down: d->navigate([this] { d->moveBy(1); }); return true;
    case Qt::Key_PageUp: d->navigate([this] { d->pageBy(false); }); return true;
    case Qt::Key_PageDown: d->navigate([this] { d->pageBy(true); }); return true;
    case Qt::Key_Home:
        if (inList || (mods & Qt::ControlModifier)) {
            d->navigate([this] { d->loadTop(); });
            return true;
        }
        break;
    case Qt::Key_End:
        if (inList || (mods & Qt::ControlModifier)) {
            d->navigate([this] { d->loadBottom(); });
            return true;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (inList && mods == Qt::NoModifier) {
            d->ensureLoaded();
            emit rowActivated();
            return true;
        }
        break;
    default:
        if (inList && !(mods & (Qt::ControlModifier | Qt::AltModifier)) && !k->text().isEmpty()
            && k->text().at(0).isPrint()) {
            if (d->tab() >= 0 && d->locatorField() < 0) {
                d->ensureLoaded();
                d->jumpToInitial(k->text());
                return true;
            }
        }
        break;
    }
    return QWidget::eventFilter(o, e);
}

} // namespace qz::ui
