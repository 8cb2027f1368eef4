#pragma once
// The lookup of a code in a small table: a list with one tab per key order, a
// locator per tab, "&Seleccionar" and "&Cerrar", and, where the table has one, a
// search by description under the filter id "1DOS". Called with GlobalRequest 4;
// GlobalResponse 1 leaves the chosen row in the table's record buffer, 2 means
// nothing was chosen. The list opens on the row of the code the caller primed in
// the record buffer (the first row when none).
#include "data/Dictionary.h"
#include "ui/Browse.h"

#include <QString>
#include <vector>

namespace qz::zundaril {

struct CodeLookupTab {
    QString caption;      // "Por código"
    int key;
    int locatorField;
    QString locatorTip;   // "Código del Cargo"
};

struct CodeLookupSpec {
    QString procedure;    // name registered and shown to the error object
    QString heading;      // also the window's title
    const data::TableDef *def = nullptr;
    void *record = nullptr;
    std::vector<CodeLookupTab> tabs;
    std::vector<ui::BrowseColumn> columns;
    int searchField = -1; // description searched; -1: no search group
    bool f2Searches = false;
    bool exitIcon = false; // "&Cerrar" carries the exit image
};

void runCodeLookup(const CodeLookupSpec &spec);

} // namespace qz::zundaril
