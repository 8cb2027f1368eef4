#include "app/Dashboard.h"

namespace qz::app {

namespace {
// A column as a LONG: digits as they are, a decimal text cut to its whole part,
// anything else 0.
qint32 columnNumber(const QString &text)
{
    bool ok = false;
    const QString t = text.trimmed();
    const qint32 v = t.toInt(&ok);
    if (ok)
        return v;
    const double d = t.toDouble(&ok);
    return ok && d > -2147483648.0 && d < 2147483648.0 ? qint32(d) : 0;
}
} // namespace

const QString kMensajeContando = QStringLiteral("Un momento por favor, Contando integrantes...");
const QString kCounterProcedure = QStringLiteral("sp_qznomcontador");
const QString kErrorContadores = QStringLiteral("Error leyendo los contadores de integrantes y nóminas.| Error: ");

QString counterArgument(qint32 codtip)
{
    return QStringLiteral("QZNOMMSSQL") + QStringLiteral("%1").arg(codtip, 6, 10, QLatin1Char('0'));
}

bool applyCounterRow(const QStringList &row, Counters &c, QString *error)
{
    if (row.isEmpty()) {
        if (error)
            *error = QStringLiteral("el conteo no devolvió resultado.");
        return false;
    }
    if (row.size() < 14) {
        if (error)
            *error = QStringLiteral("el conteo devolvió %1 columnas de 14.").arg(row.size());
        return false;
    }
    auto col = [&](int n) { return columnNumber(row.at(n - 1)); };
    Counters n;
    n.TODOS = col(1);
    n.ACTIVOS = col(2);
    n.VACACIONES = col(3);
    n.SUSPENDIDOS = col(4);
    n.OTROS = col(5);
    n.NORMALESABIERTAS = col(6);
    n.NORMALESCERRADAS = col(7);
    n.EGRESOABIERTAS = col(8);
    n.EGRESOCERRADAS = col(9);
    n.VACACIONABIERTAS = col(10);
    n.VACACIONCERRADAS = col(11);
    n.PRESTACIONABIERTAS = col(12);
    n.PRESTACIONCERRADAS = col(13);
    n.INACTIVOS = col(14);
    n.TOTALNORMALES = n.NORMALESABIERTAS + n.NORMALESCERRADAS;
    n.TOTALEGRESOS = n.EGRESOABIERTAS + n.EGRESOCERRADAS;
    n.TOTALVACACIONES = n.VACACIONABIERTAS + n.VACACIONCERRADAS;
    n.TOTALPRESTACIONES = n.PRESTACIONABIERTAS + n.PRESTACIONCERRADAS;
    c = n;
    return true;
}

QString descripcionMenu(qint32 codtip, const QString &nomtip)
{
    return QStringLiteral("(") + QString::number(codtip) + QStringLiteral(")") + QStringLiteral(" ") + nomtip;
}

int timerPeriod(int hundredths)
{
    return (hundredths < 1 || hundredths > 100) ? 100 : hundredths;
}

} // namespace qz::app
