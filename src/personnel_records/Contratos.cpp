#include "personnel_records/Contratos.h"

#include "data/Tables.h"
#include "platform/Strings.h"

namespace qz::personnel_records {

QString contratosVencidosCondition(const data::Table &per, QVariantList &binds, qint32 hoy, int diasAviso)
{
    // Day numbers start at 4, so "not 0" is "above 0": a range the key can serve.
    const QString fecfin = per.col(QZNOMPER::F_FECFIN);
    binds << qint32(hoy + diasAviso) << QStringLiteral("Activo");
    return fecfin + QStringLiteral(" > 0 AND ") + fecfin + QStringLiteral(" <= ? AND ") + per.col(QZNOMPER::F_ESTADO)
        + QStringLiteral(" = ?");
}

QString patronBusqueda(const QString &typed)
{
    QString t = clip(typed.left(30));
    if (t.isEmpty())
        return QStringLiteral("*");
    if (t.contains(QLatin1Char('*')))
        return t;
    qsizetype i = 0;
    while (i < t.size() && t.at(i) == QLatin1Char(' '))
        ++i;
    return (t.mid(i) + QLatin1Char('*')).left(30);
}

} // namespace qz::personnel_records
