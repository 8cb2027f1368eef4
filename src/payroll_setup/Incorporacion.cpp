#include "payroll_setup/Incorporacion.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "platform/Texts.h"
#include "server/Incorporation.h"
#include "zundaril/Zundaril.h"

#include <QSqlQuery>

namespace qz::payroll_setup {

using data::Database;

ChequeoPeriodo chequeoPeriodo(qint32 desde, qint32 hasta)
{
    if (desde == 0)
        return {QStringLiteral("No ha indicado la fecha desde, del periodo."), false};
    if (hasta == 0)
        return {QStringLiteral("No ha indicado la fecha hasta, del periodo."), true};
    if (hasta < desde)
        return {QStringLiteral("La fecha desde no puede ser mayor a la fecha hasta."), false};
    return {};
}

bool nominaIncorporable(const QString &status, qint32 fechapago, qint32 desde, qint32 hasta)
{
    return status == QLatin1String("C") && fechapago >= desde && fechapago <= hasta;
}

QString incorporacionInicioError(const QString &driverText)
{
    return QStringLiteral("Error: en logout, Error : ") + driverText + QStringLiteral("| El Proceso se cancelará.");
}

QString incorporacionFalloError(const QString &driverText)
{
    return QStringLiteral("Ha ocurrido un error fatal, el proceso se cancelará. Error : ") + driverText;
}

QString fichaNoEncontrada(const QString &ficha)
{
    return QStringLiteral("Error leyendo la ficha de integrante ") + ficha + QStringLiteral(" Error: ")
        + runtimeErrorMessage(35);
}

bool limpiarMarcasIncorporacion(qint32 codcon, QString *error)
{
    const QString cta = Database::sqlName(QZNOMCTA::def());
    const QString ee = Database::quote(QStringLiteral("EE"));
    if (codcon == 0)
        return Database::exec(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 = 1").arg(cta, ee), {}, error);
    return Database::exec(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %3 = ? AND %2 <> 0")
                              .arg(cta, ee, Database::quote(QStringLiteral("CODCON"))),
                          {codcon}, error);
}

namespace {

qint64 tiposMarcados(qint32 codcon, QString *error)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = 1")
                            .arg(Database::sqlName(QZNOMCTA::def()), Database::quote(QStringLiteral("CODCON")),
                                 Database::quote(QStringLiteral("EE")));
    QSqlQuery q;
    if (!Database::exec(q, sql, {codcon}, error))
        return -1;
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Rows the batch adds, or -1 with *error.
qint64 filasNecesarias(qint32 codcon, qint32 desde, qint32 hasta, qint64 tipos, QString *error)
{
    if (tipos == 0)
        return 0;
    qint64 lineas = 0;
    if (!server::incorporableLines(codcon, desde, hasta, &lineas, error))
        return -1;
    return lineas * tipos;
}

// The same with the types marked now: the block to reserve before a round.
qint64 filasAReservar(qint32 codcon, qint32 desde, qint32 hasta, QString *error)
{
    const qint64 tipos = tiposMarcados(codcon, error);
    return tipos < 0 ? -1 : filasNecesarias(codcon, desde, hasta, tipos, error);
}

enum class Paso { Hecho, Reintentar };

// The batch inside its transaction; false on a failed read or write (r.error set).
// The marked types are read here, once, and the inserts take those: a type marked
// while the batch runs never numbers rows past the reserved block.
bool copiarLineas(qint32 codcon, qint32 desde, qint32 hasta, qint64 primerControl, qint64 reservados,
                  const std::function<void()> &progreso, Incorporacion &r, Paso &paso)
{
    QString error;
    QStringList marcados;
    if (!server::markedTypes(codcon, &marcados, &error)) {
        r.error = incorporacionFalloError(error);
        return false;
    }
    const qint64 tipos = marcados.size();
    // The lines and marks counted before the start may have grown since: never go
    // past the block.
    const qint64 necesarias = filasNecesarias(codcon, desde, hasta, tipos, &error);
    if (necesarias < 0) {
        r.error = incorporacionFalloError(error);
        return false;
    }
    if (necesarias > reservados) {
        paso = Paso::Reintentar;
        return true;
    }
    std::vector<server::IncorporationRun> runs;
    if (!server::runsInOrder(&runs, &error)) {
        r.error = incorporacionFalloError(error);
        return false;
    }
    qint64 siguiente = primerControl;
    for (const server::IncorporationRun &run : runs) {
        GLO.MENSAJE2 = QStringLiteral("Procesando Nomina / Planilla ") + run.descrip;
        GLO.MENSAJE3.clear();
        if (progreso)
            progreso();
        // The lines of a run taken are named as the pass reaches them (every line, when
        // someone watches), and those without employee warned of once per marked type.
        if (!nominaIncorporable(run.status, run.fechapago, desde, hasta) || (tipos == 0 && !progreso))
            continue;
        std::vector<server::IncorporationLine> lineas;
        if (!server::runLines(run.codnom, codcon, bool(progreso), &lineas, &error)) {
            r.error = incorporacionFalloError(error);
            return false;
        }
        for (const server::IncorporationLine &linea : lineas) {
            if (progreso) {
                GLO.MENSAJE3 = QStringLiteral("Procesando Ficha Nro. ") + linea.ficha;
                progreso();
            }
            if (!linea.hasEmployee)
                for (qint64 t = 0; t < tipos; ++t)
                    r.avisos << fichaNoEncontrada(linea.ficha);
        }
        if (tipos == 0)
            continue;
        qint64 agregadas = 0;
        if (!server::incorporateRunLines(run.codnom, run.fechapago, codcon, marcados, siguiente, &agregadas, &error)) {
            r.error = incorporacionFalloError(error);
            return false;
        }
        siguiente += agregadas;
        r.filas += agregadas;
        if (siguiente - primerControl > reservados) {
            paso = Paso::Reintentar; // lines added to a closed run meanwhile
            return true;
        }
    }
    paso = Paso::Hecho;
    return true;
}

} // namespace

Incorporacion incorporarConcepto(qint32 codcon, qint32 desde, qint32 hasta, const std::function<void()> &progreso)
{
    Incorporacion r;
    QString error;
    qint64 necesarias = filasAReservar(codcon, desde, hasta, &error);
    // A few rounds at most: another round only when lines were added to closed runs
    // between the count and the start of the batch.
    bool terminado = false;
    for (int ronda = 0; ronda < 3 && !terminado; ++ronda) {
        if (necesarias < 0) {
            r.error = incorporacionInicioError(error);
            return r;
        }
        qint64 primero = 0;
        if (!zundaril::reserveControlNumbers(necesarias, &primero)) {
            r.error = incorporacionInicioError(zundaril::lastError());
            return r;
        }
        data::Transaction tr;
        if (!tr.started()) {
            r.error = incorporacionInicioError(tr.errorText());
            return r;
        }
        r.iniciada = true;
        r.avisos.clear();
        r.filas = 0;
        Paso paso = Paso::Hecho;
        bool ok = copiarLineas(codcon, desde, hasta, primero, necesarias, progreso, r, paso);
        if (ok && paso == Paso::Reintentar) {
            tr.rollback();
            necesarias = filasAReservar(codcon, desde, hasta, &error);
            continue;
        }
        // The marks go with the rows they produced: whatever stops the process, a run
        // is never counted twice.
        if (ok && !limpiarMarcasIncorporacion(codcon, &error)) {
            r.error = incorporacionFalloError(error);
            ok = false;
        }
        if (ok && !tr.commit()) {
            r.error = incorporacionFalloError(tr.errorText());
            ok = false;
        }
        if (!ok) {
            r.fallo = true;
            r.filas = 0;
        }
        terminado = true;
    }
    if (r.iniciada && !terminado) {
        r.fallo = true;
        r.error = incorporacionFalloError(QStringLiteral("Las líneas de las nóminas / planillas cambiaron durante el proceso."));
    }
    if (r.fallo) // nothing was written: the marks go all the same
        limpiarMarcasIncorporacion(codcon);
    return r;
}

} // namespace qz::payroll_setup
