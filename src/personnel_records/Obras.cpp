#include "personnel_records/Obras.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "ui/Message.h"

#include <QSqlQuery>
#include <functional>

namespace qz::personnel_records {

const QString kEmpresaConObras =
    QStringLiteral("La empresa está asignada a una o más obras.|No se puede eliminar.");
const QString kObraConCuadrillas = QStringLiteral("La obra tiene cuadrillas asignadas.|No se puede eliminar.");
const QString kFaseConCuadrillas = QStringLiteral("La fase tiene cuadrillas asignadas.|No se puede eliminar.");
const QString kCuadrillaConIntegrantes =
    QStringLiteral("La cuadrilla tiene integrantes asignados.|No se puede eliminar.");

namespace {

// A row of `def` whose fields equal the values. A table that cannot be read counts as
// "in use": refusing a deletion is the safe side.
bool anyRow(const data::TableDef &def, void *record, const QList<int> &fields, const QVariantList &values)
{
    const QString name = data::Database::sqlName(def);
    if (name.isEmpty())
        return true;
    data::Table t(def, record);
    QStringList where;
    for (int f : fields)
        where << t.col(f) + QStringLiteral(" = ?");
    QSqlQuery q;
    if (!data::Database::exec(q, QStringLiteral("SELECT 1 FROM ") + name + QStringLiteral(" WHERE ")
                                     + where.join(QStringLiteral(" AND ")) + QStringLiteral(" LIMIT 1"),
                              values, nullptr))
        return true;
    return q.next();
}

// One batch in one transaction: `work` answers the message of its failure, empty when
// it succeeded. A transaction that cannot start or commit fails with `step` and the
// driver's text. A failure is shown and everything rolled back.
bool runBatch(const QString &step, const std::function<QString()> &work)
{
    data::Transaction t;
    QString failure;
    if (t.started())
        failure = work();
    else
        failure = step + t.errorText();
    if (failure.isEmpty() && !t.commit())
        failure = step + t.errorText();
    if (failure.isEmpty())
        return true;
    t.rollback(); // before the message: no colleague waits while the clerk reads it
    ui::errorMessage(failure);
    return false;
}

} // namespace

bool empresaConObras(const QString &empresa)
{
    return anyRow(QZNOMOBR::def(), &OBR, {QZNOMOBR::F_NOMEMPRESA}, {empresa});
}

bool obraConCuadrillas(const QString &obra)
{
    return anyRow(QZNOMCUA::def(), &CUA, {QZNOMCUA::F_NROOBRA}, {obra});
}

bool faseConCuadrillas(const QString &obra, const QString &fase)
{
    return anyRow(QZNOMCUA::def(), &CUA, {QZNOMCUA::F_NROOBRA, QZNOMCUA::F_NROFASE}, {obra, fase});
}

bool cuadrillaConIntegrantes(const QString &cuadrilla)
{
    return anyRow(QZNOMPER::def(), &PER, {QZNOMPER::F_NROCUADRILLA}, {cuadrilla});
}

bool faseDeObra(const QString &obra, const QString &fase)
{
    data::Table obrf(OBRF);
    OBRF.clear();
    OBRF.NROOBRA = obra;
    OBRF.NROFASE = fase;
    return obrf.fetch(QZNOMOBRF::KEYOBRF01);
}

bool renombrarEmpresa(data::Table &cia, const QString &anterior, const QString &nuevo)
{
    const QString step = QStringLiteral("Error: Modificando Empresa. Error: ");
    return runBatch(step, [&]() -> QString {
        // The form's own table: its put() refuses a row another user changed since the form read it.
        if (!cia.put())
            return step + cia.errorText();
        data::Table obr(OBR);
        const QString col = obr.col(QZNOMOBR::F_NOMEMPRESA);
        QString error;
        if (!data::Database::exec(QStringLiteral("UPDATE ") + data::Database::sqlName(QZNOMOBR::def())
                                      + QStringLiteral(" SET ") + col + QStringLiteral(" = ? WHERE ") + col
                                      + QStringLiteral(" = ?"),
                                  {nuevo, anterior}, &error))
            return QStringLiteral("Error: Modificando Obras de la Empresa. Error: ") + error;
        return {};
    });
}

bool borrarObra(qint64 rowId)
{
    const QString step = QStringLiteral("Error: Eliminando Obra. Error: ");
    return runBatch(step, [&]() -> QString {
        data::Table obr(OBR);
        if (!obr.fetchId(rowId))
            return step + obr.errorText();
        data::Table obrf(OBRF);
        QString error;
        if (!data::Database::exec(QStringLiteral("DELETE FROM ") + data::Database::sqlName(QZNOMOBRF::def())
                                      + QStringLiteral(" WHERE ") + obrf.col(QZNOMOBRF::F_NROOBRA) + QStringLiteral(" = ?"),
                                  {OBR.NROOBRA}, &error))
            return QStringLiteral("Error: Eliminando Fases de la Obra. Error: ") + error;
        if (!obr.remove())
            return step + obr.errorText();
        return {};
    });
}

} // namespace qz::personnel_records
