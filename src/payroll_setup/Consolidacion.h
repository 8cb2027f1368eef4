#pragma once
// The parameters of the consolidation: the marks of the payroll types, pay
// frequencies and situations that the server's consolidation procedures read
// (TIP.MARKAR, FRE.MARKAR, SIT.MARKAR), and the period of the movements (FTRANDESDE,
// FTRANHASTA). The marks are written at once, outside any transaction.
#include <QString>

namespace qz::payroll_setup {

constexpr qint32 kTipoConsolidado = 999999;

// Opening the movements' parameters: every payroll type's mark not 0 and every
// frequency's mark 1 become 0.
bool limpiarMarcasTiposYFrecuencias(QString *error = nullptr);
// Opening the employees' parameters (and its check box): every situation's and
// payroll type's mark 1 becomes 0.
bool limpiarMarcasSituacionesYTipos(QString *error = nullptr);
// "Marcar Todos" / "Desmarcar Todos": every payroll type whose mark differs gets 1
// (or 0); with `sinConsolidado` the consolidated type keeps its mark.
bool marcarTodosLosTipos(bool marcar, bool sinConsolidado, QString *error = nullptr);

// The window procedures. Neither reads the last payroll type of Sistemas.ini: the
// active type (GLO.CODTIP) stays the one whose databases are open.
void GeneraConsolidado_Frm();
void Pideparametros();

} // namespace qz::payroll_setup
