#include "personnel_records/Logros.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Transaction.h"
#include "platform/Strings.h"
#include "ui/Message.h"

namespace qz::personnel_records {

namespace {
const QString kPendiente = QStringLiteral("Pendiente");
const QString kProcesado = QStringLiteral("Procesado");
const QString kErrorAdvertencia = QStringLiteral("Mensaje de Error de Advertencia");

void clearPendingSalary(QZNOMPER &per)
{
    per.SUELDOPRO = Decimal();
    per.FECSUELDOPRO = 0;
    per.APLICALOGRO = 0;
}
} // namespace

void aplicarLogro(const QZNOMPLO &plo, QZNOMPER &per, qint32 hoy)
{
    if (plo.FECHA <= hoy) {
        per.TIPNOM = plo.TIPNOM_N;
        per.CODSUC = plo.SUC_N;
        per.CODDIR = plo.DIR_N;
        per.CODVP = plo.VPR_N;
        per.CODGER = plo.GER_N;
        per.CODDEP = plo.DEP_N;
        per.CODCARGO = plo.CAR_N;
    }
    if (plo.SUE_N.isZero() || plo.SUE_N == plo.SUE_O) {
        clearPendingSalary(per);
    } else {
        per.SUELDOPRO = plo.SUE_N;
        per.FECSUELDOPRO = plo.FECHA;
        per.APLICALOGRO = 1;
    }
}

void revertirLogro(const QZNOMPLO &plo, QZNOMPER &per)
{
    per.TIPNOM = plo.TIPNOM_O;
    per.CODSUC = plo.SUC_O;
    per.CODDIR = plo.DIR_O;
    per.CODVP = plo.VPR_O;
    per.CODGER = plo.GER_O;
    per.CODDEP = plo.DEP_O;
    per.CODCARGO = plo.CAR_O;
    clearPendingSalary(per);
}

bool ofreceSalario(const QString &grupo, const QString &catNueva, const QString &catAnterior, bool pasoFinal)
{
    return !pasoFinal && !clip(grupo).isEmpty() && clip(catNueva) != clip(catAnterior);
}

bool procesarLogro(qint64 rowId, qint32 hoy)
{
    // The highlighted row itself, by its id: several changes may share a date.
    data::Table plo(PLO);
    if (!plo.fetchId(rowId)) {
        ui::errorMessage(QStringLiteral("Error: leyendo archivo de aumentos. Error :") + plo.errorText());
        return false;
    }
    if (PLO.ESTADO != kPendiente) {
        ui::message(QStringLiteral("Variación del Expediente ya se encuentra procesada"),
                    QStringLiteral("Procesar Variaciones"), ui::Icon::Exclamation);
        return false;
    }
    if (!ui::confirm(QStringLiteral("Esta Ud. Seguro de Procesar esta Variación"), true))
        return false;
    const QZNOMPER before = PER;
    data::Table per(PER);
    PER.FICHA = PLO.FICHA;
    if (!per.fetch(QZNOMPER::KEYPER03)) {
        ui::errorMessage(QStringLiteral("No se encontró el integrante en el archivo. Error: ") + per.errorText());
        PER = before;
        return false;
    }
    const QZNOMPER read = PER;
    const QZNOMPLO change = PLO;
    // Either write failing rolls both back.
    per.setFailureEndsBatch();
    plo.setFailureEndsBatch();
    data::Transaction t;
    const auto fail = [&](const QString &text) {
        t.rollback(); // before the message: no colleague waits while the clerk reads it
        PER = read;
        PLO = change;
        ui::errorMessage(text);
        return false;
    };
    if (!t.started())
        return fail(QStringLiteral("Error: Actualizando el Empleado en el Archivo Maestro. Error: ") + t.errorText());
    aplicarLogro(PLO, PER, hoy);
    if (!per.put())
        return fail(QStringLiteral("Error: Actualizando el Empleado en el Archivo Maestro. Error: ") + per.errorText());
    PLO.ESTADO = kProcesado;
    if (!plo.put())
        return fail(QStringLiteral("Error: Actualizando el Detalle de Logro. Error: ") + plo.errorText());
    if (!t.commit())
        return fail(QStringLiteral("Error: Actualizando el Detalle de Logro. Error: ") + t.errorText());
    return true;
}

bool reversarLogro(qint64 rowId)
{
    if (!ui::confirm(QStringLiteral("Esta Ud. Seguro de Eliminar esta Variación.|Recuerde que esto puede afectar los "
                                    "cálculos de las|nóminas / planillas pendientes."),
                     true))
        return false;
    data::Table plo(PLO);
    if (!plo.fetchId(rowId)) {
        ui::message(QStringLiteral("Error: Eliminando el Detalle de Logro."), kErrorAdvertencia, ui::Icon::Exclamation);
        return false;
    }
    const QZNOMPER before = PER;
    // A missing employee does not stop the reversal; the clerk hears of it once the
    // transaction is over, so no colleague waits while he reads it.
    bool missing = false;
    const auto tellMissing = [&] {
        if (missing)
            ui::message(QStringLiteral("Error: No se encontró el Empleado en el Archivo Maestro."), kErrorAdvertencia,
                        ui::Icon::Exclamation);
    };
    data::Transaction t;
    const auto fail = [&](const QString &text) {
        t.rollback(); // before the message: no colleague waits while the clerk reads it
        PER = before;
        tellMissing();
        ui::message(text, kErrorAdvertencia, ui::Icon::Exclamation);
        return false;
    };
    if (!t.started())
        return fail(QStringLiteral("Error: Actualizando el Empleado en el Archivo Maestro."));
    // By the employee number, as processing reads it: identity numbers repeat.
    data::Table per(PER);
    PER.FICHA = PLO.FICHA;
    const data::Found employee = per.lookup(QZNOMPER::KEYPER03);
    if (employee.failed()) // no missing employee: the change stays until it can be undone
        return fail(QStringLiteral("Error: Actualizando el Empleado en el Archivo Maestro.|") + employee.error);
    if (employee.no()) {
        missing = true;
        PER = before;
    } else {
        revertirLogro(PLO, PER);
        if (!per.put())
            return fail(QStringLiteral("Error: Actualizando el Empleado en el Archivo Maestro."));
    }
    if (!plo.remove())
        return fail(QStringLiteral("Error: Eliminando el Detalle de Logro."));
    if (!t.commit())
        return fail(QStringLiteral("Error: Eliminando el Detalle de Logro."));
    tellMissing();
    return true;
}

} // namespace qz::personnel_records
