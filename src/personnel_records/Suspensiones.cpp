#include "personnel_records/Suspensiones.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Rows.h"
#include "data/Transaction.h"
#include "personnel_records/RecordsUi.h"
#include "ui/Message.h"


namespace qz::personnel_records {

const QString kAvisoVacaciones = QStringLiteral(
    "El integrante relacionado con esta suspensión posee estado vacaciones.|Recuerde extender la fecha de "
    "reintegro de vacaciones,|por igual numero de dias CONTINUOS, de la suspensión.|No se cambiará el estado a "
    "suspendido");
const QString kAvisoEstado = QStringLiteral("El integrante relacionado con esta suspensión posee un estado diferente "
                                            "de suspendido.|Por lo tanto no se hará ninguna acción.");

namespace {
const QString kActivo = QStringLiteral("Activo");
const QString kSuspendido = QStringLiteral("Suspendido");
const QString kVacaciones = QStringLiteral("Vacaciones");
} // namespace

EfectoSuspension efectoSuspension(int request, const QString &suspende, qint32 fecha, const QString &estado,
                                  qint32 fechaReiVac, qint32 hoy)
{
    if (request == DeleteRecord)
        return estado == kSuspendido ? EfectoSuspension::Reactivar : EfectoSuspension::AvisoEstado;
    if (suspende != QLatin1String("Si"))
        return EfectoSuspension::Ninguno;
    if (fecha > hoy)
        return estado == kVacaciones && fecha <= fechaReiVac ? EfectoSuspension::AvisoVacaciones
                                                             : EfectoSuspension::Registrar;
    if (estado == kActivo)
        return EfectoSuspension::Suspender;
    if (estado == kVacaciones)
        return EfectoSuspension::AvisoVacaciones;
    return EfectoSuspension::Registrar;
}

void aplicarEfecto(EfectoSuspension e, const QZNOMPPE &row, QZNOMPER &per)
{
    switch (e) {
    case EfectoSuspension::Suspender:
        per.ESTADO = kSuspendido;
        [[fallthrough]];
    case EfectoSuspension::Registrar:
        per.FECHASUS = row.FECHA;
        per.FECHAREISUS = row.FECHAREI;
        per.SUSPENDIDO = 1;
        per.CODIDI = row.CODIGO;
        break;
    case EfectoSuspension::Reactivar:
        per.ESTADO = kActivo;
        per.FECHASUS = 0;
        per.FECHAREISUS = 0;
        per.SUSPENDIDO = 0;
        per.CODIDI = 0;
        break;
    case EfectoSuspension::Ninguno:
    case EfectoSuspension::AvisoVacaciones:
    case EfectoSuspension::AvisoEstado: break;
    }
}

bool guardarSuspension(int request, data::Table &ppe, qint32 hoy)
{
    const QZNOMPER before = PER;
    data::Table per(PER);
    PER.FICHA = GLO.CODFICHA;
    if (!per.fetch(QZNOMPER::KEYPER03)) {
        ui::errorMessage(QStringLiteral("Error: leyendo Personal. Error: ") + per.errorText());
        PER = before;
        return false;
    }
    const EfectoSuspension e = efectoSuspension(request, PPE.SUSPENDE, PPE.FECHA, PER.ESTADO, PER.FECHAREIVAC, hoy);
    if (e == EfectoSuspension::AvisoVacaciones)
        ui::warningMessage(kAvisoVacaciones);
    else if (e == EfectoSuspension::AvisoEstado)
        ui::warningMessage(kAvisoEstado);
    const QZNOMPER read = PER;

    // The employee and the row are written together or not at all.
    data::Transaction t;
    const auto fail = [&](const QString &text) {
        t.rollback(); // before the message: no colleague waits while the clerk reads it
        PER = read;
        ui::errorMessage(text);
        return false;
    };
    if (!t.started())
        return fail(QStringLiteral("Error: Actualizando Personal. Error: ") + t.errorText());
    // Every case of the state table writes the employee, also when it is written back as read.
    if (e != EfectoSuspension::Ninguno && e != EfectoSuspension::AvisoEstado) {
        aplicarEfecto(e, PPE, PER);
        if (!per.put())
            return fail(QStringLiteral("Error: Actualizando Personal. Error: ") + per.errorText());
    }
    if (request != InsertRecord && request != ChangeRecord && request != DeleteRecord)
        return fail(QStringLiteral("Error: solicitud no valida."));
    QString failure;
    if (!writeRow(ppe, request, QStringLiteral("suspensión o permiso"), &failure))
        return fail(failure);
    if (!t.commit())
        return fail(QStringLiteral("Error: Actualizando Personal. Error: ") + t.errorText());
    return true;
}

void addSuspensionColumns(ui::Browse &list)
{
    for (const auto &[heading, field] : {std::pair{"Remunerada", QZNOMPPE::F_JUSTIFICADO},
                                         std::pair{"Se suspende", QZNOMPPE::F_SUSPENDE}}) {
        ui::BrowseColumn yesNo{QString::fromUtf8(heading), field, QStringLiteral("s2"), 2};
        yesNo.alignment = Qt::AlignHCenter;
        list.addColumn(yesNo);
    }
    list.addColumn({QStringLiteral("Horas"), QZNOMPPE::F_CANHORAS, QStringLiteral("n-14"), 14});
    list.addColumn({QStringLiteral("Fecha"), QZNOMPPE::F_FECHA, QStringLiteral("d06b"), 10});
    ui::BrowseColumn motivo{QStringLiteral("Motivo"), QZNOMPPE::F_CODIGO, QStringLiteral("s60"), 60};
    motivo.lookup = {&QZNOMMPE::def(), QZNOMMPE::F_CODIGO, QZNOMMPE::F_DESCRIP, QZNOMPPE::F_CODIGO};
    list.addColumn(motivo);
    list.setCellColours([](const ui::BrowseRow &row, int column) {
        ui::CellColours c;
        if (column == 0 && row.text(QZNOMPPE::F_JUSTIFICADO) == QLatin1String("No")) {
            c.text = QColor(255, 0, 0);
            c.selectedBackground = QColor(255, 0, 0);
        }
        return c;
    });
}

bool totalHoras(const ui::Browse &list, const QString &ficha, bool filtrado, qint32 desde, qint32 hasta,
                qint64 &total)
{
    if (const std::optional<QVariantList> horas = list.wholeColumn(QZNOMPPE::F_CANHORAS)) {
        total = 0;
        for (const QVariant &h : *horas)
            total += h.toLongLong();
        return true;
    }
    const data::TableDef &def = QZNOMPPE::def();
    const QString name = data::Database::sqlName(def);
    if (name.isEmpty())
        return false;
    data::Table t(PPE);
    QString sql = QStringLiteral("SELECT COALESCE(SUM(") + t.col(QZNOMPPE::F_CANHORAS) + QStringLiteral("), 0) FROM ")
        + name + QStringLiteral(" WHERE ") + t.col(QZNOMPPE::F_FICHA) + QStringLiteral(" = ?");
    QVariantList binds{ficha};
    if (filtrado) {
        sql += QStringLiteral(" AND ") + t.col(QZNOMPPE::F_FECHA) + QStringLiteral(" >= ? AND ")
            + t.col(QZNOMPPE::F_FECHA) + QStringLiteral(" <= ?");
        binds << desde << hasta;
    }
    // Prepared once per connection, as the list's own pages: the window totals a long
    // list at every employee shown.
    std::optional<qint64> sum;
    QSqlError failure;
    if (!data::readRows(sql, binds, [&sum](const data::RowValues &v) { sum = v.integer(0); }, &failure) || !sum)
        return false;
    total = *sum;
    return true;
}

} // namespace qz::personnel_records
