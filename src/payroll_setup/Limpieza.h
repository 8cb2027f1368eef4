#pragma once
// Cleaning of a period: the accumulator rows and the time sheets of the active payroll
// type dated within GLO.FECHADESDE..GLO.FECHAHASTA, each cleaning in one transaction.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace qz::payroll_setup {

// The situation choices of the accumulator cleaning, GLO.EDOPARAELIMINAR 1 to 7:
// "Todos", then the built-in situations.
QStringList situacionesParaEliminar();
// False when the choice deletes nothing; otherwise `estado` is the situation whose
// employees' rows go (exact text), empty for "Todos" (every employee found).
bool estadoParaEliminar(int choice, QString *estado);

struct LimpiezaAcumulados {
    qint32 desde = 0, hasta = 0;
    bool unSoloTipo = false; // "Un solo tipo de acumulado?"
    QString tipo;            // the type when unSoloTipo
    int situacion = 1;       // GLO.EDOPARAELIMINAR
};

// The warning that stops a cleaning before its confirmation; empty when it may run.
QString avisoLimpiezaAcumulados(const LimpiezaAcumulados &p);
QString avisoLimpiezaHojas(qint32 desde, qint32 hasta);

// The deletions, each in one transaction: a transaction that does not start within the
// second, or a failed deletion or commit, is reported and nothing is deleted. True when
// committed.
bool LimpiarAcumulados(const LimpiezaAcumulados &p);
bool LimpiarHojasTiempo(qint32 desde, qint32 hasta);

// The windows (menu "&Limpiar acumulados", "&Limpiar hojas de tiempo").
void Limpiar_Acumulados();
void Limpiar_HojasTiempo();

} // namespace qz::payroll_setup
