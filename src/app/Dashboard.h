#pragma once
// The frame's dashboard: the fourteen counters of the counter procedure, their
// totals, the payroll-type line and the clock's period.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace qz::app {

struct Counters {
    qint32 TODOS = 0, ACTIVOS = 0, VACACIONES = 0, SUSPENDIDOS = 0, OTROS = 0, INACTIVOS = 0;
    qint32 NORMALESABIERTAS = 0, NORMALESCERRADAS = 0, TOTALNORMALES = 0;
    qint32 VACACIONABIERTAS = 0, VACACIONCERRADAS = 0, TOTALVACACIONES = 0;
    qint32 EGRESOABIERTAS = 0, EGRESOCERRADAS = 0, TOTALEGRESOS = 0;
    qint32 PRESTACIONABIERTAS = 0, PRESTACIONCERRADAS = 0, TOTALPRESTACIONES = 0;

    bool operator==(const Counters &) const = default;
};

// The counter procedure's argument: "QZNOMMSSQL" and the type code in six digits.
QString counterArgument(qint32 codtip);

// Puts the counter row's fourteen columns on the displays and the four totals.
// A missing row or one with fewer than fourteen columns changes nothing and
// returns false with the reason in *error (shown after kErrorContadores). Columns read as numbers; a column that
// is not a number counts 0.
bool applyCounterRow(const QStringList &row, Counters &c, QString *error = nullptr);

// LOC:DESCRIPCIONMENU: "(" code ") " name.
QString descripcionMenu(qint32 codtip, const QString &nomtip);

// The clock's period in hundredths of a second: outside 1..100 it is 100.
int timerPeriod(int hundredths);

// Texts of the counter refresh.
extern const QString kMensajeContando;       // "Un momento por favor, Contando integrantes..."
extern const QString kCounterProcedure;      // "sp_qznomcontador"
// The step's text before a failed count's reason or the driver's words.
extern const QString kErrorContadores;       // "Error leyendo los contadores de integrantes y nóminas.| Error: "

} // namespace qz::app
