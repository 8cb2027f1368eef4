#include "payroll_setup/ProyeccionSueldos.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "payroll_setup/Common.h"
#include "personnel/EmployeeRules.h"
#include "platform/Strings.h"
#include "server/Batches.h"
#include "ui/Message.h"
#include "ui/PleaseWait.h"
#include "zundaril/Formulas.h"

namespace qz::payroll_setup {

namespace {

constexpr int kNoMoreRows = 33;
// The please-wait lines are redisplayed once per this many employees: a repaint per
// employee would cost more than the employee itself.
constexpr int kDisplayEvery = 64;

void fillSalaryChange(const Proyeccion &p)
{
    PLO.clear();
    PLO.CEDULA = PER.CEDULA;
    PLO.FICHA = PER.FICHA;
    PLO.FECHA = p.fecha;
    PLO.CODLOGRO = 1;
    personnel::ubicacionActual(PLO, PER);
    PLO.SUE_N = PER.SUELDOPRO;
    PLO.SUE_O = PER.SUESAL;
    PLO.ESTADO = QStringLiteral("Procesado");
    PLO.NUMCONTROL = p.numControl;
    PLO.DETLOGRO = p.concepto.left(80);
}

} // namespace

QString numeroControl(qint32 day, qint32 clock)
{
    return (QString::number(day) + QString::number(clock)).left(15);
}

bool ProyectarSueldos(const Proyeccion &p)
{
    // A formula the evaluator cannot read stops the run before anything is written.
    if (const QString refusal = zundaril::formulaRefusal(p.formula); !refusal.isEmpty()) {
        ui::warningMessage(refusal);
        return false;
    }
    data::Transaction tr;
    if (!batchStarted(tr))
        return false;
    QString error;
    if (p.genera && !server::deleteSalaryChangesOfDate(p.fecha, &error)) {
        tr.rollback();
        ui::errorMessage(QStringLiteral("Error: Eliminando registro del archivo de Logros.") + error);
        return false;
    }
    data::Table per(PER);
    server::ProjectionWriter writer;
    per.setBatch(256);
    if (data::Database::sistema() == 0) // one database: only the active type's employees
        per.setFilter(per.col(QZNOMPER::F_TIPNOM) + QStringLiteral(" = ?"), {GLO.CODTIP});
    PER.clear();
    per.setStart(QZNOMPER::KEYPER03);
    int n = 0;
    while (per.next()) {
        GLO.MENSAJE2 = QStringLiteral("Procesando Ficha Número ") + PER.FICHA;
        if (n++ % kDisplayEvery == 0)
            ui::displayWindowMen();
        zundaril::PREPARAR();
        Decimal projected;
        if (!zundaril::evaluateFormula(p.formula, &projected, &error)) {
            tr.rollback();
            ui::errorMessage(QStringLiteral("Error en la fórmula, ficha ") + clip(PER.FICHA) + QStringLiteral(": ")
                             + error);
            return false;
        }
        if (projected.isZero())
            continue; // this employee keeps his earlier projection
        PER.SUELDOPRO = projected;
        PER.FECSUELDOPRO = p.fecha;
        PER.APLICALOGRO = p.genera ? 1 : 0;
        if (!writer.write(per.currentId(), PER.SUELDOPRO, PER.FECSUELDOPRO, PER.APLICALOGRO, &error)) {
            tr.rollback();
            ui::errorMessage(personalWriteError(error));
            return false;
        }
        if (p.genera) {
            fillSalaryChange(p);
            if (!writer.addChange(&error)) {
                const QString text =
                    QStringLiteral("Problema creando Movimiento en logros del empleado.|Error(90): ") + error;
                tr.rollback();
                ui::errorMessage(text);
                return false;
            }
        }
    }
    if (per.errorCode() != kNoMoreRows) {
        // A read that failed half-way must not pass for the end of the file.
        const QString text = per.errorText();
        tr.rollback();
        ui::errorMessage(QStringLiteral("Error: Leyendo archivo de Personal ") + text);
        return false;
    }
    if (!tr.commit()) {
        const QString text = tr.errorText();
        tr.rollback();
        ui::errorMessage(personalWriteError(text));
        return false;
    }
    return true;
}

bool EliminarSimulacion(const QString &numControl)
{
    const QString control = clip(numControl);
    if (control.isEmpty())
        return false;
    data::Transaction tr;
    if (!batchStarted(tr))
        return false;
    QString error, missing;
    if (!server::missingEmployeeOfControl(control, &missing, &error) || !missing.isEmpty()) {
        tr.rollback();
        ui::errorMessage(QStringLiteral("Error: Leyendo Ficha ") + (missing.isEmpty() ? error : missing));
        return false;
    }
    if (!server::clearProjectionOfControl(control, &error)) {
        tr.rollback();
        ui::warningMessage(personalWriteError(error));
        return false;
    }
    if (!server::deleteSalaryChangesOfControl(control, &error)) {
        tr.rollback();
        ui::warningMessage(QStringLiteral("Error: Actualizando archivo de Logros ") + error);
        return false;
    }
    if (!tr.commit()) {
        const QString text = tr.errorText();
        tr.rollback();
        ui::warningMessage(QStringLiteral("Error: Actualizando archivo de Logros ") + text);
        return false;
    }
    return true;
}

} // namespace qz::payroll_setup
