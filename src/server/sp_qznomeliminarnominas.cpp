// sp_qznomeliminarnominas
//
// On the server: deletes the payroll runs (QZNOMHMV) of the active payroll type whose
// keep-mark MARKAR is not 1, together with their lines (QZNOMMDT). Accumulator rows
// and the history tables stay. No argument: the marks in the runs' own rows decide.
//
// One transaction: all or nothing.
#include "server/Procedures.h"

#include "data/Database.h"
#include "data/Tables.h"
#include "data/Transaction.h"

namespace qz::server {

CallResult sp_qznomeliminarnominas(const QVariantList &)
{
    using qz::data::Database;
    const QString hmv = Database::sqlName(QZNOMHMV::def());
    const QString mdt = Database::sqlName(QZNOMMDT::def());
    if (hmv.isEmpty() || mdt.isEmpty())
        return CallResult::failure(QStringLiteral("No hay un tipo de nómina / planilla activo."));
    const QString codnom = Database::quote(QStringLiteral("CODNOM"));
    const QString notKept = QStringLiteral("COALESCE(%1, 0) <> 1").arg(Database::quote(QStringLiteral("MARKAR")));
    qz::data::Transaction tr;
    if (!tr.started())
        return CallResult::failure(tr.errorText());
    QString error;
    if (!Database::exec(QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT %2 FROM %3 WHERE %4)").arg(mdt, codnom, hmv, notKept),
                        {}, &error)
        || !Database::exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(hmv, notKept), {}, &error))
        return CallResult::failure(error);
    if (!tr.commit())
        return CallResult::failure(tr.errorText());
    return CallResult::success();
}

} // namespace qz::server
