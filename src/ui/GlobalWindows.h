#pragma once
// The program-wide notices besides WINDOW_MEN: VENTANAINICIO, shown while the
// program starts, and VENTANACONEXION, prepared and released but never shown.
namespace qz::ui {

void prepareGlobalWindows();   // main module start: created, not shown
void freeGlobalWindows();      // main module end: VENTANACONEXION, then VENTANAINICIO

void openVentanaInicio();      // "Un momento por favor.....iniciando aplicación"
void closeVentanaInicio();
bool ventanaInicioOpen();
bool ventanaConexionShown();   // ever shown since prepared (it never is)

} // namespace qz::ui
