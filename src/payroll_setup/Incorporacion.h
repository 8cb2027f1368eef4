#pragma once
// Incorporating a pay concept into the accumulators: the lines of the closed payroll
// runs paid in a period are copied into the accumulator types marked for the concept
// (QZNOMCTA.EE 1), one row per line and marked type, all in one transaction.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

namespace qz::payroll_setup {

// The period check of "Procesar": the first failure's message and whether the focus
// goes to the end date (else to the start date); an empty message when it passes.
struct ChequeoPeriodo {
    QString mensaje;
    bool enHasta = false;
};
ChequeoPeriodo chequeoPeriodo(qint32 desde, qint32 hasta);

// A run feeds the accumulators when it is closed ("C") and paid within the period,
// both ends included.
bool nominaIncorporable(const QString &status, qint32 fechapago, qint32 desde, qint32 hasta);

struct Incorporacion {
    bool iniciada = false; // false: the batch never started (error says why); the marks stay
    bool fallo = false;    // a failed write: everything rolled back (error says why)
    QString error;         // the message to show
    QStringList avisos;    // one per line without employee and marked type, in line order
    qint64 filas = 0;      // accumulator rows added
};

// The process. `progreso` is told of every run read (GLO.MENSAJE2 already holds its
// line) and of every line of a run taken (GLO.MENSAJE3 holds its line). The control numbers are taken as one block in a short step before the
// batch's transaction, so the counter is never held while the batch runs. The marks of
// the concept are cleared in the batch's transaction, with the rows they produced;
// after a failure, once everything is rolled back; a batch that never started keeps them.
Incorporacion incorporarConcepto(qint32 codcon, qint32 desde, qint32 hasta, const std::function<void()> &progreso = {});

// The messages of the process.
QString incorporacionInicioError(const QString &driverText); // "Error: en logout, Error : "...
QString incorporacionFalloError(const QString &driverText);  // "Ha ocurrido un error fatal, ..."
QString fichaNoEncontrada(const QString &ficha);             // "Error leyendo la ficha de integrante "...

// Clears the incorporation marks of one concept, or (codcon 0) every mark set in the
// table, as closing the window does.
bool limpiarMarcasIncorporacion(qint32 codcon, QString *error = nullptr);

// The window procedure.
void IncorporarConceptoAcum_brw();

} // namespace qz::payroll_setup
