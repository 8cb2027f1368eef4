#pragma once
// The employees browse: the employees of the active payroll type on seven tabs by
// state, with the search "Busquedas", the summary panel of the highlighted employee,
// the count of the tab and the dashboard of viewers.
#include "data/Table.h"
#include "platform/Strings.h"
#include "ui/Browse.h"

#include <QString>
#include <QVariantList>
#include <functional>

namespace qz::personnel {

// The tabs, in order. Each of the first six lists one state; "&Otros" lists every
// other one ("Transferido" and the situations the users added).
enum EstadoTab { TabActivos, TabNuevos, TabSuspendidos, TabVacaciones, TabJubilados, TabRetirados, TabOtros, TabCount };

QString tabCaption(int tab);
// The state a tab lists; empty for "&Otros".
QString estadoOfTab(int tab);
// The tab's condition on the state column (trailing blanks ignored), values bound.
QString estadoFilter(int tab, const QString &column, QVariantList &binds);
// The field a "Busquedas" letter searches (F, C, T, N, Y, X); -1 for "O" (Constante,
// which only re-reads the list) and any other letter.
int searchFieldOf(const QString &letter);
// Colours of the first four columns of a row by its state; defaults for the others.
ui::CellColours estadoColours(const QString &estado);

// The employee list of the browses over `per` (the PER buffer): its eleven columns, the
// seven state tabs with their orders, filters and locators, and the state colours.
void setUpEmployeeList(ui::Browse &list, const data::Table &per);

// The seven state tabs of a list of employees over `per`: "Ac&tivos" in `activos`'
// order with its locator field, the six others in `others`'; every tab's rows also
// pass `range` when one is given (read at each reading of the list). The first four
// columns take the state colours.
struct EstadoTabsOrder {
    int key;
    int locator;
};
void addEstadoTabs(ui::Browse &list, const data::Table &per, EstadoTabsOrder activos, EstadoTabsOrder others,
                   std::function<QString(QVariantList &binds)> range = {});

// Fetches the employee `ficha` (as a search window answered it: numbers may hold
// letters) into PER through `per`; false after "Problemas localizando el integrante."
// when no employee has it.
bool fetchLocatedEmployee(data::Table &per, const QString &ficha);
// A search on the list's current tab: the "9DOS" filter of that tab and the order of
// the searched field, for a "Busquedas" letter; none for "O" or an unknown letter.
// The caller re-reads the list.
void searchEmployeeList(ui::Browse &list, const data::Table &per, const QString &letter, const QString &pattern);

// The description of `code` in its table, read into `record` by `key`; empty when no
// row has it (a summary never keeps the previous employee's description).
template <class R, class C, class K>
QString describeCode(R &record, const C &code, C R::*codeField, K key, QString R::*descField)
{
    data::Table t(record);
    record.clear();
    record.*codeField = code;
    if (!t.fetch(key)) {
        record.clear();
        return {};
    }
    return clip(record.*descField);
}

// Window procedure. GlobalRequest 6 (view) answers every add, change and delete
// cancelled without opening anything.
void Personal_Brw();

} // namespace qz::personnel
