#include "personnel_records/Situaciones.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "platform/Strings.h"
#include "ui/Message.h"

namespace qz::personnel_records {

namespace {

// The employees (read through the PERALIAS buffer) whose state is `name`.
void filterByState(data::Table &ape, const QString &name)
{
    ape.setFilter(QStringLiteral("RTRIM(") + ape.col(QZNOMPER::F_ESTADO) + QStringLiteral(") = ?"), {clip(name)});
    APE.clear();
    ape.setStart(QZNOMPER::KEYPER03);
}

// Rolls back first: no colleague waits while the clerk reads the message.
bool fail(data::Transaction &tr, const QString &step, const QString &error)
{
    tr.rollback();
    ui::errorMessage(step + QStringLiteral("| Error: ") + error);
    return false;
}

} // namespace

const QStringList &situacionesDelSistema()
{
    static const QStringList s{QStringLiteral("Activo"),     QStringLiteral("Inactivo"),    QStringLiteral("Jubilado"),
                               QStringLiteral("Nuevo"),      QStringLiteral("Suspendido"),  QStringLiteral("Transferido"),
                               QStringLiteral("Vacaciones")};
    return s;
}

bool esSituacionDelSistema(const QString &name) { return situacionesDelSistema().contains(clip(name)); }

bool renombrarSituacion(const QString &previous, const QString &nuevo)
{
    const QString name = clip(nuevo);
    if (name.trimmed().isEmpty()) {
        ui::warningMessage(QStringLiteral("Debe indicar el nombre de la situación."));
        return false;
    }
    data::Transaction tr;
    if (!tr.started())
        return fail(tr, QStringLiteral("Error iniciando la transacción"), tr.errorText());
    data::Table ape(QZNOMPER::def(), &APE);
    filterByState(ape, previous);
    while (ape.next()) {
        APE.ESTADO = name;
        if (!ape.put())
            return fail(tr, QStringLiteral("Error actualizando la situación del integrante ") + clip(APE.FICHA), ape.errorText());
    }
    if (ape.errorCode() != 33)
        return fail(tr, QStringLiteral("Error leyendo personal"), ape.errorText());
    data::Table sit(SIT);
    SIT.SITUACION = previous;
    if (!sit.fetch(QZNOMSIT::KEYSIT01))
        return fail(tr, QStringLiteral("Error leyendo la situación"), sit.errorText());
    SIT.SITUACION = name;
    if (!sit.put()) {
        SIT.SITUACION = previous;
        return fail(tr, QStringLiteral("Error modificando la situación"), sit.errorText());
    }
    if (!tr.commit()) {
        SIT.SITUACION = previous;
        return fail(tr, QStringLiteral("Error modificando la situación"), tr.errorText());
    }
    return true;
}

bool borrarSituacion()
{
    data::Transaction tr;
    if (!tr.started())
        return fail(tr, QStringLiteral("Error iniciando la transacción"), tr.errorText());
    data::Table ape(QZNOMPER::def(), &APE);
    filterByState(ape, SIT.SITUACION);
    if (ape.next()) {
        tr.rollback();
        ui::message(QStringLiteral("Existe al menos un integrante bajo esta situación.|Ficha=") + clip(APE.FICHA)
                        + QLatin1Char(' ') + clip(APE.APENOM) + QLatin1Char('|')
                        + QStringLiteral("Antes de borrarla, debe cambiar el estado")
                        + QStringLiteral(" de los integrantes que están bajo esta condición."),
                    QStringLiteral("Mensaje al usuario"), ui::Icon::Exclamation);
        return false;
    }
    if (ape.errorCode() != 33)
        return fail(tr, QStringLiteral("Error leyendo personal"), ape.errorText());
    data::Table sit(SIT);
    if (!sit.fetch(QZNOMSIT::KEYSIT01) || !sit.remove())
        return fail(tr, QStringLiteral("Error borrando la situación"), sit.errorText());
    if (!tr.commit())
        return fail(tr, QStringLiteral("Error borrando la situación"), tr.errorText());
    return true;
}

} // namespace qz::personnel_records
