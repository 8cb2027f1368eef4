#include "app/StartupChecks.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"

#include <QStringList>

namespace qz::app {

bool RevisarContratos(qint32 today, int noticeDays)
{
    using data::Table;
    static const QStringList kTypes = {QStringLiteral("Contratado"), QStringLiteral("Temporal"),
                                       QStringLiteral("Pasante"), QStringLiteral("Eventual")};
    Table per(PER);
    // Rows come in end-date order within a type, so the first active row with an end
    // date has the earliest one: when it is not due, no later row of the type is.
    QVariantList binds{QStringLiteral("Activo")};
    QString filter = per.col(QZNOMPER::F_ESTADO) + QStringLiteral(" = ? AND ") + per.col(QZNOMPER::F_FECFIN)
        + QStringLiteral(" <> 0");
    // One database for every type: the active type's employees only, like the counters.
    if (data::Database::sistema() == 0) {
        filter += QStringLiteral(" AND ") + per.col(QZNOMPER::F_TIPNOM) + QStringLiteral(" = ?");
        binds << GLO.CODTIP;
    }
    per.setFilter(filter, binds);
    per.setBatch(1);
    bool due = false;
    for (const QString &type : kTypes) {
        PER.clear();
        PER.TIPEMP = type;
        PER.FECFIN = 0;
        per.set(QZNOMPER::KEYPER16);
        if (!per.next() || PER.TIPEMP != type)
            continue;
        if (today >= PER.FECFIN - noticeDays) {
            due = true;
            break;
        }
    }
    per.clearFilter();
    return due;
}

bool RevisarNotas()
{
    data::Table nta(NTA);
    NTA.clear();
    NTA.NOTIFICAR = 1;
    NTA.FICHA = QStringLiteral("0");
    if (data::Database::sistema() == 0) {
        // The notes of the active type's employees only.
        nta.setFilter(QStringLiteral("EXISTS (SELECT 1 FROM ") + data::Database::sqlName(QZNOMPER::def())
                          + QStringLiteral(" p WHERE p.\"FICHA\" = ") + data::Database::sqlName(QZNOMNOT::def())
                          + QStringLiteral(".\"FICHA\" AND p.\"TIPNOM\" = ?)"),
                      {GLO.CODTIP});
    }
    nta.set(QZNOMNOT::KEYNTA03);
    nta.setBatch(1);
    return nta.next() && NTA.NOTIFICAR == 1;
}

} // namespace qz::app
