#pragma once
// The "Reportes y formatos especiales" menu: the rows of QZNOMRPT become submenus (group rows, blank
// TIPO) and items (report rows) of the frame's menu row 192. Submenus are numbered
// -1001, -1002... and items -2000, -2001... in key order; ColaReportes describes the
// items on the menu. Choosing an item hands its layout and code to PROCESOS.
#include <QList>
#include <QString>
#include <functional>

class QMenu;
class QAction;

namespace qz::app {

struct ReportRow {            // a QZNOMRPT row as the menu uses it
    qint32 codigo = 0;
    QString numReporte;
    QString descripcion;
    QString tipo;
    QString archivo;
    QString adicional;
};

struct ColaReporte {          // one entry per report item
    qint32 item = 0;          // 2000, 2001...: the item's control number is its negative
    qint32 codigo = 0;
    qint32 numero = 0;        // RPT:NUMREPORTE taken as a number
    QString texto;
    QString archivo;
    QString adicional;
    int grupo = 0;            // the submenu it sits in (-1001...), 0 = row 192 itself
};

struct ReportGroup {
    int number = 0;           // -1001, -1002...
    QString texto;
};

struct ReportMenuModel {
    QList<ReportGroup> groups;
    QList<ColaReporte> items;
};

// Groups and items from the rows in key order. A report row before any group row has
// no submenu of its own: it goes straight into row 192.
ReportMenuModel buildReportMenuModel(const QList<ReportRow> &rows);

// Reads QZNOMRPT in RPT:KEYRPT01 order; a failed read ends the list there.
QList<ReportRow> readReportRows();

// The menu on row 192: full builds, item rebuilds and removals, and the choice of an item.
class MenuReportes {
public:
    using Chosen = std::function<void(const ColaReporte &)>;
    MenuReportes(QMenu *host, Chosen chosen);

    // ConstruirMenuReportes: submenus and items from the table (previous ones removed).
    void build();
    // ReconstruirItemsReportes: items again into the submenus of the last full build;
    // items still on the menu are removed first, so each exists once.
    void rebuildItems();
    // QuitarItemsReportes: every item goes; the submenus stay.
    void removeItems();
    // Every submenu and item goes (a change of "CanTMenu" during the run).
    void removeAll();

    const QList<ColaReporte> &ColaReportes() const { return cola_; }
    QMenu *submenu(int number) const;
    QAction *item(int number) const;      // number -2000, -2001...
    bool choose(int number);              // as the user picks item `number`

private:
    void addItems(const ReportMenuModel &m);

    QMenu *host_;
    Chosen chosen_;
    QList<std::pair<int, QMenu *>> submenus_;
    QList<std::pair<int, QAction *>> items_;
    QList<ColaReporte> cola_;
};

// What choosing an item does: the report kit's path, layout file (80 characters) and
// edit action, then PROCESOS with the report code as text.
void runSpecialReport(const ColaReporte &entry);

} // namespace qz::app
