#pragma once
// The consolidated employee viewer: the employees browse without add, change, delete
// or transfer; only the highlighted employee's additional-field values can be changed.
#include <QColor>
#include <QString>
#include <QVariantList>

namespace qz::personnel {

// The state of each of the viewer's seven tabs ("Ac&tivos" ... "&Retirados
// (Inactivos)"); empty for "&Otros", which lists every other state.
QString estadoDeLaPestana(int tab);
// The tab's condition on the state column (trailing blanks ignored), values bound.
QString condicionEstado(int tab, const QString &column, QVariantList &binds);
// The search text as the browses use it: trailing blanks off; empty -> "*"; a text
// without "*" becomes a prefix search (leading blanks off, "*" appended).
QString patronDeBusqueda(const QString &typed);

// Window procedure.
void VerPersonal_Brw();

} // namespace qz::personnel
