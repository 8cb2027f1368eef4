#pragma once
// A browse list over one table: tabs choose key order and filter, a locator
// positions the list, a named second filter ("9DOS") narrows it, column headers
// sort (click, click again reverses, Ctrl+click adds, Shift+click back to the
// tab's order; not saved), rows may be coloured, and in select mode "&Seleccionar"
// closes the window with the highlighted row in the record buffer.
// Rows are read a page at a time through the table's keyset cursor.
#include "data/Table.h"

#include <QColor>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <functional>

class QTabBar;
class QTableView;
class QLineEdit;

namespace qz::ui {

struct BrowseColumn {
    QString heading;
    int field;          // field of the browse's table
    QString picture;    // display picture ("n06b", "d06b", "s60"...), empty = as text
    int width = 0;      // characters shown, 0 = picture's/field's
};

struct BrowseTab {
    QString caption;            // "Por &Código"
    int key;                    // order
    // Extra condition of this tab, built by the caller with Table::col(); values bound.
    std::function<QString(QVariantList &binds)> filter;
    int locatorField = -1;      // incremental locator on this field, -1 none
};

class Browse : public QWidget {
    Q_OBJECT
public:
    Browse(data::Table &table, QWidget *parent = nullptr);
    ~Browse() override;

    void addColumn(const BrowseColumn &c);
    void addTab(const BrowseTab &t);
    // Named second filter that must hold beside the tab's ("9DOS", "1DOS"); empty sql removes it.
    void setNamedFilter(const QString &id, const QString &sql, const QVariantList &binds);
    // Row colours: return an invalid colour for the default.
    void setRowColour(std::function<QColor(const data::Table &)> fn);

    int currentTab() const;
    void setCurrentTab(int i);
    // Re-reads the page, keeping the highlighted row when it still passes.
    void refresh();
    // Positions on the first row whose key >= the record buffer's key values.
    void locateFromBuffer();
    // Loads the highlighted row into the record buffer; false when the list is empty.
    bool loadSelected();
    int rowCount() const;           // rows on the current page
    QString cell(int row, int column) const;
    void selectRow(int row);

    QTabBar *tabBar() const;
    QTableView *view() const;
    QLineEdit *locator() const;

signals:
    void rowActivated();      // double click / Enter on a row
    void currentRowChanged();

private:
    struct Impl;
    Impl *d;
};

} // namespace qz::ui
