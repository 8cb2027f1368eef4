#include "payroll_setup/ProyeccionSueldos.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "payroll_setup/Common.h"
#include "personnel/EmployeeRules.h"
#include "platform/Strings.h"
#include "server/Batches.h"
#include "ui/Message.h"
#include "zundaril/Formulas.h"

namespace qz::payroll_setup {

namespace {

constexpr int kNoMoreRows = 33;

// The run's salary-change row: the run's values here, the employee's in
// salaryChangeCopies (his present place, his salary before and after).
QZNOMPLO salaryChangeModel(const Proyeccion &p)
{
    QZNOMPLO plo;
    plo.FECHA = p.fecha;
    plo.CODLOGRO = 1;
    plo.ESTADO = QStringLiteral("Procesado");
    plo.NUMCONTROL = p.numControl;
    plo.DETLOGRO = p.concepto.left(80);
    return plo;
}

std::vector<std::pair<int, int>> salaryChangeCopies()
{
    std::vector<std::pair<int, int>> copies{{QZNOMPLO::F_CEDULA, QZNOMPER::F_CEDULA},
                                            {QZNOMPLO::F_FICHA, QZNOMPER::F_FICHA},
                                            {QZNOMPLO::F_SUE_N, QZNOMPER::F_SUELDOPRO},
                                            {QZNOMPLO::F_SUE_O, QZNOMPER::F_SUESAL}};
    const auto &place = personnel::ubicacionFields();
    copies.insert(copies.end(), place.begin(), place.end());
    return copies;
}

bool writeFailed(data::Transaction &tr, const server::ProjectionWriter &writer, const QString &error)
{
    const QString text = writer.changeFailed()
        ? QStringLiteral("Problema creando Movimiento en logros del empleado.|Error(90): ") + error
        : personalWriteError(error);
    tr.rollback();
    ui::errorMessage(text);
    return false;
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
    server::ProjectionWriter writer(p.fecha, p.genera ? 1 : 0);
    if (p.genera)
        writer.changes(salaryChangeModel(p), salaryChangeCopies());
    // Only what the formula reads (and the number shown): the changes are copied in SQL.
    std::vector<int> read;
    if (zundaril::formulaFields(p.formula, &read)) {
        read.push_back(QZNOMPER::F_FICHA);
        per.setReadFields(read);
    } // else every field: the first employee shows the formula's error
    per.setBatch(500);
    empleadosDelTipoActivo(per);
    AvancePorFila avance;
    while (per.next()) {
        avance(QStringLiteral("Procesando Ficha Número ") + PER.FICHA);
        zundaril::PREPARAR();
        Decimal projected;
        if (!zundaril::evaluateSalary(p.formula, &projected, &error)) {
            tr.rollback();
            ui::errorMessage(QStringLiteral("Error en la fórmula, ficha ") + clip(PER.FICHA) + QStringLiteral(": ")
                             + error);
            return false;
        }
        if (projected.isZero())
            continue; // this employee keeps his earlier projection
        if (!writer.write(per.currentId(), projected, &error))
            return writeFailed(tr, writer, error);
    }
    if (per.errorCode() != kNoMoreRows) {
        // A read that failed half-way must not pass for the end of the file.
        const QString text = per.errorText();
        tr.rollback();
        ui::errorMessage(QStringLiteral("Error: Leyendo archivo de Personal ") + text);
        return false;
    }
    if (!writer.finish(&error))
        return writeFailed(tr, writer, error);
    if (!tr.commit()) {
        const QString text = tr.errorText();
        tr.rollback();
        ui::errorMessage(personalWriteError(text));
        return false;
    }
    return true;
}

bool EliminarSimulacion(const QString &numControl, const std::function<void(const QString &ficha)> &progreso)
{
    const QString control = clip(numControl);
    if (control.isEmpty())
        return false;
    data::Transaction tr;
    if (!batchStarted(tr))
        return false;
    QString error, missing;
    // The pass names the rows as the clerk watches it; the reversal itself is set-based,
    // in the same transaction.
    if (progreso) {
        data::Table plo(PLO);
        plo.setFilter(plo.col(QZNOMPLO::F_NUMCONTROL) + QStringLiteral(" = ?"), {control});
        plo.setReadFields({QZNOMPLO::F_FICHA});
        plo.setBatch(500);
        PLO.clear();
        plo.setStart(QZNOMPLO::KEYPLO05);
        while (plo.next())
            progreso(clip(PLO.FICHA));
        if (plo.errorCode() != kNoMoreRows) {
            const QString text = plo.errorText();
            tr.rollback();
            ui::errorMessage(QStringLiteral("Error: Leyendo archivo de Logros ") + text);
            return false;
        }
    }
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
