#pragma once
// The employees browse: the employees of the active payroll type on seven tabs by
// state, with the search "Busquedas", the summary panel of the highlighted employee,
// the count of the tab and the dashboard of viewers.
#include "ui/Browse.h"

#include <QString>
#include <QVariantList>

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

// Window procedure. GlobalRequest 6 (view) answers every add, change and delete
// cancelled without opening anything.
void Personal_Brw();

} // namespace qz::personnel
