// sp_qznomconper '<situaciones>'   and   sp_qznomconperall
//
// On the server: rebuilds the employees (QZNOMPER) of the consolidated payroll type
// 999999 from the employees of the marked payroll types (TIP.MARKAR 1, never 999999
// itself). sp_qznomconperall takes every state, and every type when none is marked:
// "all the states of all the payroll types" is what its check box promises, and
// ticking the box clears the type marks. sp_qznomconper takes the states marked in
// QZNOMSIT (SIT.MARKAR 1), where the parameter window leaves the user's choice (its
// text argument is accepted as callers send it; the marks decide); with no type or no
// state marked there is nothing to consolidate and it refuses. The consolidated
// employees are deleted first, so nothing is added twice. An employee number appears
// once: a transferred employee lives on in its new type, whose row wins over the
// "Transferido" row left in the old one; otherwise the lowest type code wins.
//
// One transaction covers every type: all or nothing. A consolidation that would leave
// the consolidated table empty is refused and changes nothing.
#include "server/Procedures.h"

#include "data/Database.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "server/Consolidation.h"

#include <QSqlQuery>
#include <algorithm>

namespace qz::server {

namespace {

using qz::data::Database;

QString q(const char *name) { return Database::quote(QLatin1String(name)); }

const QString kSinCambio = QStringLiteral("; el consolidado de integrantes no se modificó.");

// Marked situations, or -1 with *error.
qint64 markedSituations(QString *error)
{
    QSqlQuery count;
    if (!Database::exec(count,
                        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 1").arg(Database::sqlName(QZNOMSIT::def()), q("MARKAR")),
                        {}, error))
        return -1;
    return count.next() ? count.value(0).toLongLong() : 0;
}

CallResult consolidateEmployees(bool allStates)
{
    qz::data::Transaction tr;
    if (!tr.started())
        return CallResult::failure(tr.errorText());
    QString consPer;
    QString error;
    QList<int> types;
    if (!consolidationTypes(allStates, &types, &error))
        return CallResult::failure(error);
    if (types.isEmpty())
        return CallResult::failure(QStringLiteral("No ha marcado ningún tipo de nómina / planilla") + kSinCambio);
    if (!allStates) {
        const qint64 situations = markedSituations(&error);
        if (situations < 0)
            return CallResult::failure(error);
        if (situations == 0)
            return CallResult::failure(QStringLiteral("No ha marcado ninguna situación del personal") + kSinCambio);
    }
    qint64 added = 0;
    const QStringList cols = storedColumns(QZNOMPER::def());
    QStringList selected;
    for (const QString &c : cols)
        selected << QStringLiteral("p.") + c;
    const QString transferred = QStringLiteral("Transferido");

    auto copy = [&](bool transferredPass) {
        QVariantList binds{transferred};
        QString where = QStringLiteral("RTRIM(p.%1) %2 ?").arg(q("ESTADO"), transferredPass ? QStringLiteral("=")
                                                                                           : QStringLiteral("<>"));
        if (!allStates)
            where += QStringLiteral(" AND RTRIM(p.%1) IN (SELECT RTRIM(s.%2) FROM %3 s WHERE s.%4 = 1)")
                         .arg(q("ESTADO"), q("SITUACION"), Database::sqlName(QZNOMSIT::def()), q("MARKAR"));
        QSqlQuery insert;
        if (!Database::exec(insert,
                            QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 p WHERE %5 AND NOT EXISTS "
                                           "(SELECT 1 FROM %1 c WHERE c.%6 = p.%6)")
                                .arg(consPer, cols.join(QStringLiteral(", ")), selected.join(QStringLiteral(", ")),
                                     Database::sqlName(QZNOMPER::def()), where, q("FICHA")),
                            binds, &error))
            return false;
        added += std::max(0, insert.numRowsAffected());
        return true;
    };
    const auto first = [&] {
        consPer = Database::sqlName(QZNOMPER::def());
        return Database::exec(QStringLiteral("DELETE FROM ") + consPer, {}, &error);
    };
    // Employees still in their type first, then what is left of transferred ones.
    bool ok = forEachType(types, first, [&](int) { return copy(false); }, &error);
    if (ok)
        ok = forEachType(types, [&] { return true; }, [&](int) { return copy(true); }, &error);
    if (!ok)
        return CallResult::failure(error);
    if (added == 0)
        return CallResult::failure(QStringLiteral("Ningún integrante cumple los parámetros indicados") + kSinCambio);
    if (!tr.commit())
        return CallResult::failure(tr.errorText());
    return CallResult::success();
}

} // namespace

CallResult sp_qznomconper(const QVariantList &args)
{
    if (args.size() > 1)
        return CallResult::failure(QStringLiteral("sp_qznomconper: se esperaba un argumento (situaciones)."));
    return consolidateEmployees(false);
}

CallResult sp_qznomconperall(const QVariantList &args)
{
    if (!args.isEmpty())
        return CallResult::failure(QStringLiteral("sp_qznomconperall: no lleva argumentos."));
    return consolidateEmployees(true);
}

} // namespace qz::server
