#pragma once
// A browse list over one table: tabs choose key order and filter, a locator
// positions the list, a named second filter ("9DOS") narrows it, column headers
// sort (click, click again reverses, Ctrl+click adds, Shift+click back to the
// tab's order; not saved), rows may be coloured, and in select mode "&Seleccionar"
// closes the window with the highlighted row in the record buffer.
// Rows are read a page at a time with keyset queries (the page shown plus a little
// read-ahead on both sides; never the whole table). Tab orders and header orders use
// the same reader: the order's columns, then QZ_ID to tell equal keys apart.
// The record buffer is only written by loadSelected(): colour rules and computed
// columns read the row they are given (BrowseRow).
#include "data/Rows.h"
#include "data/Table.h"
#include "ui/ReadsBeforeSizing.h"

#include <QColor>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QTabBar;
class QTableView;
class QLineEdit;
class QStyledItemDelegate;

namespace qz::ui {

// Colours of one cell; an invalid colour is the list's default.
struct CellColours {
    QColor text, background, selectedText, selectedBackground;
};

// Item data roles for the colours of a selected item, and a delegate that paints them;
// the browse uses both, and so may any other item view.
constexpr int kSelectedTextRole = Qt::UserRole + 1;
constexpr int kSelectedBackgroundRole = Qt::UserRole + 2;
QStyledItemDelegate *selectedColourDelegate(QObject *parent);

// One row of a list as it was read, for the colour rules and computed columns: a
// field's value as the record buffer would hold it, read straight from the row.
// A list reads only the fields it needs (see Browse::alsoRead): a field it did not
// read is no value, never an empty one (the list then reads its rows whole).
class BrowseRow {
public:
    BrowseRow(const data::TableDef &def, const data::StoredRow &stored) : def_(def), stored_(stored) {}
    QString text(int field) const;        // a text field
    qint64 number(int field) const;       // a whole number, a date's day, a time
    qz::Decimal decimal(int field) const; // a decimal field, at its places
    // A number or decimal read so far was one its field cannot hold (given as 0): what
    // was made of it is no value to show.
    bool misread() const { return misread_; }

private:
    friend class Browse;
    // `places`: by field, where the row holds it (-1: not read).
    BrowseRow(const data::TableDef &def, const data::StoredRow &stored, const std::vector<int> *places)
        : def_(def), stored_(stored), places_(places)
    {
    }
    int slot(int field) const; // -1 for a field not read, noted in unread_
    const data::TableDef &def_;
    const data::StoredRow &stored_; // by slot, as stored
    const std::vector<int> *places_ = nullptr; // none: every field, in order
    mutable bool misread_ = false;
    mutable int unread_ = -1; // a field asked for that the row does not hold
};

// A field a list did not read asked of it (a callback's, selectedValue's, wholeColumn's)
// is a fault of the window that forgot to name it (Browse::alsoRead). Fatal when set
// (debug builds, the tests); otherwise the list says so in the log and reads its rows
// whole from then on, so the clerk never sees an empty value for it.
void setUnreadFieldsFatal(bool fatal);

struct BrowseColumn {
    QString heading;
    int field;          // field of the browse's table; -1 for a computed column that sorts by nothing
    QString picture;    // display picture ("n06b", "d06b", "s60"...), empty = as text
    int width = 0;      // characters shown, 0 = picture's/field's
    // A column computed from the row (a signed amount, a joined description, a name):
    // called with the row, it returns the text shown. `field` then only orders the
    // column when its header is clicked.
    std::function<QString(const BrowseRow &)> compute = {};
    // A row-mark column over `field` (1 marked, anything else not): shown as a check
    // mark; a left click on a row's mark switches it (1 -> 0, else 1), writes the row
    // at once and re-reads the list with that row still highlighted.
    bool mark = false;
    // A column that shows field `shown` of the first row of `table` whose field `key`
    // equals this row's field `by` (empty when there is none), read with the page in the
    // same statement: a code's description without a query per row. `field` still
    // orders the column (-1: its header sorts nothing).
    struct Lookup {
        const data::TableDef *table = nullptr;
        int key = -1;
        int shown = -1;
        int by = -1;
    } lookup = {};
    // Horizontal alignment of the cells; none given: numbers right, the rest left.
    Qt::Alignment alignment = {};
    // With `mark`: the mark only shows the row's state; a click does not switch it.
    bool markShownOnly = false;
};

struct BrowseTab {
    QString caption;            // "Por &Código"
    int key;                    // order
    // Extra condition of this tab, built by the caller with Table::col(); values bound.
    std::function<QString(QVariantList &binds)> filter;
    int locatorField = -1;      // incremental locator on this field, -1 none
    // Without a locator, a character typed in the list moves to the first row whose
    // field begins with it: this field, or the order's first one when -1 (a ranged
    // list steps on the key's part after the range).
    int stepField = -1;
};

class Browse : public QWidget, public ReadsBeforeSizing {
    Q_OBJECT
public:
    Browse(data::Table &table, QWidget *parent = nullptr);
    ~Browse() override;

    void addColumn(const BrowseColumn &c);
    void addTab(const BrowseTab &t);
    // The list reads the fields it shows, orders, locates and looks up by; `fields` are
    // the others the window uses: what its computed columns and colour rules read, and
    // what it asks of selectedValue and wholeColumn.
    void alsoRead(std::initializer_list<int> fields);
    // Named second filter that must hold beside the tab's ("9DOS", "1DOS") in every
    // tab; empty sql removes it. The list is re-read at once (keeping its row if it passes).
    void setNamedFilter(const QString &id, const QString &sql, const QVariantList &binds);
    // The same for one tab only (a search that replaces "the 9DOS filter of that tab").
    void setTabNamedFilter(int tab, const QString &id, const QString &sql, const QVariantList &binds);
    // Replaces the current tab's order (a search's "+PER:FICHA"); {} = the tab's key again.
    void setOrderFields(const std::vector<data::KeyPart> &parts);
    // Row colours: return an invalid colour for the default.
    void setRowColour(std::function<QColor(const BrowseRow &)> fn);
    // Full cell colours (text, background, selected text, selected background) by column.
    void setCellColours(std::function<CellColours(const BrowseRow &, int column)> fn);
    // Column-header sort: plain click sorts by the column (again: reverses it), Ctrl adds
    // the column (or reverses it when already there), Shift returns to the tab's order.
    void sortByColumn(int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Incremental locator, in the list's current order: a text field goes to the first
    // row that begins with `text` in any case, else to the first row at or after it
    // compared in upper case (keys are in byte order, where "a" follows "Z"); a
    // numeric or date field to the first row at or after the value. Past the last
    // row: the last row. Empty text: the first row.
    void locate(const QString &text);
    // Rows passing the current tab's filter and the named filters.
    qint64 records();
    // Rows per page: by default as many as the list shows; fixed by a call (> 0).
    void setPageSize(int rows);
    int pageSize() const;
    qint64 currentId() const;       // QZ_ID of the highlighted row, 0 when none

    int currentTab() const;
    void setCurrentTab(int i);
    // Re-reads the page, keeping the highlighted row when it still passes.
    void refresh();
    // Re-reads the list from its first row, highlighted.
    void showFirst();
    // Re-reads a list that shows the rows of `owner` (an employee, a work, a concept):
    // another owner's from their first row, the same owner's keeping the highlighted row.
    void showFor(const QVariant &owner);
    // Positions on the first row whose key >= the record buffer's key values.
    void locateFromBuffer();
    // After an update form added the row in the record buffer: the list re-read on it,
    // highlighted (the newest of the rows with the buffer's key values); where the list
    // holds no such row, re-read keeping the row it highlights.
    void showAdded();
    // Loads the highlighted row into the record buffer; false when the list is empty, and
    // when the row could not be read, which the list then reports (a value its field
    // cannot hold, a failed read: the buffer keeps what it had).
    bool loadSelected();
    int rowCount() const;           // rows on the current page
    QString cell(int row, int column) const;
    // The highlighted row's value of a field as the list read it (no query for a field
    // it reads: see alsoRead); invalid when the list is empty or the value is a number
    // its field cannot hold.
    QVariant selectedValue(int field) const;
    // The stored values of a field over every row passing the filters, in the list's
    // order, when the list holds them all (a list short enough to have been read whole,
    // without a failed read); nullopt otherwise. Lets a window total its list without
    // asking the database again. Nullopt too when a value is a number its field cannot
    // hold, and for a field the list does not read (see alsoRead).
    std::optional<QVariantList> wholeColumn(int field) const;
    void selectRow(int row);

    QTabBar *tabBar() const;
    QTableView *view() const;
    QLineEdit *locator() const;
    // Puts `prompt` beside the locator, under the tabs it serves.
    void setLocatorPrompt(QWidget *prompt);
    // The width that shows every column whole, with the list's frame and thumb. A
    // column is as wide as the widest cell shown in it (its declared width before the
    // list shows a row) and its heading. In a narrower list a heading wider than what
    // its column shows gives way first (cut, whole in its tip), then text from the last
    // column back, each down to its heading; what still does not fit lies beyond the
    // list's edge. Numbers, dates, marks and the key columns are never cut.
    int columnsWidth() const;
    // The columns of the list's current order and of its locator.
    QList<int> keyColumns() const;
    // Reads the first page now when the list has not been read: a window sizes its
    // lists by what they show before it opens.
    void ensureRead() override;
    // What the list asks of its window: every column whole and `rows` rows (15 unless
    // set), so a list window opens at a size one can work in.
    void setShownRows(int rows);
    QSize sizeHint() const override;

    // What a click on the mark of row `row` (of the page) does; false when the row
    // could not be written (the error was shown).
    bool toggleMark(int row, int column);

signals:
    void rowActivated();      // double click / Enter on a row
    void currentRowChanged();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    struct Impl;
    Impl *d;
};

} // namespace qz::ui
