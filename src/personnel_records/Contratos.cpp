#include "personnel_records/Contratos.h"

#include "data/Tables.h"
#include "platform/Fecha.h"

namespace qz::personnel_records {

QString contratosVencidosCondition(const data::Table &per, QVariantList &binds, qint32 hoy, int diasAviso)
{
    // Day numbers start at 4, so "not 0" is "above 0": a range the key can serve.
    const QString fecfin = per.col(QZNOMPER::F_FECFIN);
    binds << qint32(hoy + diasAviso) << QStringLiteral("Activo");
    return fecfin + QStringLiteral(" > 0 AND ") + fecfin + QStringLiteral(" <= ? AND ") + per.col(QZNOMPER::F_ESTADO)
        + QStringLiteral(" = ?");
}

QString cedulaComoNumero(const QString &cedula)
{
    const QString c = cedula.trimmed();
    if (c.isEmpty() || c.size() > 14)
        return QString();
    for (QChar ch : c)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return QString();
    return formatNumber(c.toLongLong(), QStringLiteral("n14b")).trimmed();
}

} // namespace qz::personnel_records
