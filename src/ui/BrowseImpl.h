#pragma once
// What the browse's own files share (Browse.cpp and the Browse*.cpp beside it): the
// rows it keeps, its page model and the state behind the public class. Nothing else
// includes it.
#include "data/Keyset.h"
#include "data/Rows.h"
#include "platform/Fecha.h"
#include "ui/Browse.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QMap>
#include <QSet>
#include <QStringDecoder>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QVarLengthArray>
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

class QScrollBar;

namespace qz::ui {

namespace detail {

using data::FieldDef;
using data::FieldType;

// Which fields a list's rows hold, and where: the fields read change with what the list
// is asked for, and a row keeps the layout it was read with.
struct Layout {
    std::vector<int> places; // by field: its place in a row's values, -1 not read
    int fields = 0;          // the fields read; the lookup columns' values follow
};

struct Row {
    qint64 id = 0;
    std::shared_ptr<const Layout> layout;
    data::StoredRow raw;          // stored values of the fields read (by place), then the lookup columns' values
    QString shown;                // the columns' shown texts one after the other, in one allocation
    QVarLengthArray<int, 8> ends; // by column: where its text ends in `shown`
    QList<CellColours> colours;   // by column; empty = defaults

    // Where the row holds `field`; -1 when it was not read.
    int slot(int field) const
    {
        return field >= 0 && size_t(field) < layout->places.size() ? layout->places[size_t(field)] : -1;
    }
};

QStringView cellOf(const Row &r, qsizetype c);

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

bool isText(FieldType t);

// A field asked of a list that did not read it stops the program (setUnreadFieldsFatal).
extern bool unreadFatal;

// A cell's text as it shows: a number without its picture's padding.
QStringView shownView(const Picture &p, QStringView cell);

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

    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    void pageChanged();
    void columnsChanged();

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
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &index) const override;
};

// Headings cut to their column show it with "…" (the header of this Qt only clips).
// A heading's size is kept by what it depends on: a list measures every heading again
// each time a column is added or fitted, and each window again, and measuring shapes
// the text.
class CutHeadings : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void initStyleOptionForIndex(QStyleOptionHeader *o, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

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

} // namespace detail

struct Browse::Impl {
    using Row = detail::Row;
    using Position = detail::Position;
    using Filter = detail::Filter;
    using OrderPart = detail::OrderPart;

    Browse *q;
    data::Table &table;
    const data::TableDef &def;

    QTabBar *tabBar = nullptr;
    QTableView *view = nullptr;
    QLineEdit *locator = nullptr;
    QWidget *locatorBar = nullptr; // the locator and its prompt
    QScrollBar *thumb = nullptr;
    detail::PageModel *model = nullptr;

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
    std::shared_ptr<const detail::Layout> layout; // where a row read now holds them; none: to be worked out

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

    qint64 currentId() const { return current >= 0 && current < int(rows.size()) ? rows[size_t(current)].id : 0; }
    static bool isLookup(const BrowseColumn &c) { return c.lookup.table != nullptr; }

    // The rows read and the page (BrowsePaging.cpp).
    std::vector<OrderPart> order() const;
    void filters(QStringList &where, QVariantList &binds) const;
    Position positionOf(const Row &r) const;
    Position positionFromBuffer() const;
    std::vector<data::KeysetColumn> orderColumns() const;
    std::vector<data::KeysetColumn> positionColumns(const Position &pos, bool named) const;
    QString orderBy(bool forward) const;
    void report(const QString &error);
    const QString &statement(const QString &name, const QStringList &filterText, const QString &extra,
                             const Position *pos, bool forward, bool inclusive, int limit);
    std::vector<Row> read(const Position *pos, bool forward, bool inclusive, int limit, const QString &extra = {},
                          const QVariantList &extraBinds = {});
    QString lookupSelects() const;
    void fieldsChanged() { layout.reset(); }
    const std::vector<int> &readFields();
    QString selectList();
    void unread(int field, const char *what);
    std::optional<Row> readById(qint64 id);
    void trim();
    void loadTop();
    void loadBottom();
    void positionAt(const Position &pos, int preferred);
    bool pull(bool forward);
    void moveBy(int delta);
    void pageBy(bool forward);
    void sync();
    void updateThumb();
    void ensureLoaded();
    void reload();
    void positionFirst(const QString &cond, const QVariantList &binds);
    void fitPageToView();

    // What each cell shows (BrowseCells.cpp).
    void appendCell(QString &out, const Row &r, const BrowseColumn &c, const Picture &p, QStringDecoder &utf8) const;
    bool decorate(std::vector<Row> &out);

    // The locator and the first-letter jump (BrowseSearch.cpp).
    void showLocator();
    void locate(const QString &text);
    void jumpToInitial(const QString &c);

    // The columns, their widths and the sort indicator (BrowseColumns.cpp).
    void updateSortIndicator();
    int declaredWidth(int column) const;
    int headingWidth(int c) const;
    int contentWidth(int c) const;
    int wantedWidth(int c) const;
    QList<int> keyColumns() const;
    bool textColumn(int c) const;
    void fitColumns();
    void measure();
    void widenUncut();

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
};

} // namespace qz::ui
