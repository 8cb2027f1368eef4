#pragma once
// The concept and accumulator-type lookups of the accumulator windows. Both take the
// select request; the caller puts the current code into the looked-up buffer (CON or
// TAC) and the list opens on it. "&Seleccionar" leaves the chosen row in that buffer
// with GlobalResponse 1; "&Cerrar" answers 2 in select mode, 1 otherwise.
namespace qz::ui {
class ListWindow;
}

namespace qz::payroll_setup {

// The concept list's tabs of a list window over QZNOMCON: "Por código" (by code,
// locator on the code) and "Por descripción" (by name, locator on the name), with the
// "&Localizar:" prompt and the locator's tip following the tab.
void addConceptTabs(ui::ListWindow &w);

// The pay concepts, by code or by name. Sets GLO.SELINFO to "C" and empties the
// browses' search text GLO.CAMPOINFO.
void SeleccionarConce();
// The accumulator types, by code.
void SelectQzNomTacxxx();

} // namespace qz::payroll_setup
