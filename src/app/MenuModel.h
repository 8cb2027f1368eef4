#pragma once
// The frame's dispatch vocabulary: every menu row and image button with its text,
// place in the menu tree and what it starts. Numbers are the frame's own row and
// control numbers (rows 1..218, controls 219..307).
#include <QHash>
#include <QList>
#include <QString>

namespace qz::app {

enum class RowKind { Menu, Submenu, Separator, Item, Button };

enum class RowAction {
    None,                  // submenus and separators
    Procedure,             // calls `procedure` by name
    CompanyForm,           // row 2: the company form in change mode, then the company is read again
    ReportAdministrator,   // row 68
    ReportGenerator1602,   // row 69: "Qundelar1602.exe", design
    ReportDesigner,        // row 70: the report designer entry
    ReportGeneratorDesign, // row 71: "Qundelar.exe", design
    ReportGeneratorRun,    // row 193: "Qundelar.exe", run reports
    Printer,               // row 76
    Close,                 // row 77 and button 306
    ImportGenerator,       // row 116: "Brelvoux.exe"
    Cut, Copy, Paste,      // rows 196..198
    Tile, Cascade, ArrangeIcons, // rows 200..202
    ToggleToolbar,         // row 214
    HelpContents, HelpSearch, HelpOnHelp, // rows 215..217
    ConsolidateMovements,  // button 304
    ConsolidateEmployees,  // button 307
};

struct FrameItem {
    int number;
    QString text;          // menu text or button caption, exactly as shown
    RowKind kind;
    int parent;            // enclosing menu row, 0 = the menu bar (buttons: 0)
    RowAction action;
    QString procedure;     // name in the procedure registry
    QString library;       // sibling library providing it; empty = this program
    bool refreshesDashboard;
    QString key;           // "F5" for rows that name a short-cut key
    int request;           // GlobalRequest set before the call
    QString label;         // buttons: the control's label ("?PERSONAL")
};

// Rows in window order.
const QList<FrameItem> &menuRows();
// The image buttons in window order.
const QList<FrameItem> &frameButtons();
// A row or button by number; nullptr when there is none.
const FrameItem *findItem(int number);
// Direct children of a menu row, in window order.
QList<int> childrenOf(int menuRow);

// Country whose wording says "planilla" in place of "nómina".
inline const QString kPaisPlanilla = QStringLiteral("507");
// number -> text in the "planilla" wording (menu rows, dashboard labels, buttons).
const QHash<int, QString> &planillaWording();
// The text of a row or control for a country (the planilla wording for "507").
QString textFor(int number, const QString &defaultText, const QString &pais);

// Dashboard labels that read "nómina pago" over each group of payroll runs.
inline constexpr int kNominaPagoLabels[] = {224, 254, 257, 288};
inline const QString kNominaPago = QStringLiteral("nómina pago");

} // namespace qz::app
