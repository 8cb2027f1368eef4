#include "personnel_records/CamposAdicionales.h"

#include "platform/Decimal.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"

namespace qz::personnel_records {

namespace {

bool allDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A one- to three-digit year: up to 20 this century, up to 899 the last one, above
// that the tenth century's count (985 is 1985).
int fullYear(int y)
{
    if (y <= 20)
        return y + 2000;
    if (y < 900)
        return y + 1900;
    return y + 1000;
}

QString normalizarFecha(const QString &input, qint32 today)
{
    QString t = clip(input);
    if (!t.contains(u'/')) {
        if (t.size() == 8 && allDigits(t)) {
            t = t.left(2) + u'/' + t.mid(2, 2) + u'/' + t.mid(4);
        } else if (!allDigits(t)) {
            return {};
        } else if (t.size() <= 2) {
            t = two(t.toInt()) + u'/' + two(monthOf(today)) + u'/' + QString::number(yearOf(today));
        } else if (t.size() <= 4) {
            t = t.left(2) + u'/' + two(t.mid(2).toInt()) + u'/' + QString::number(yearOf(today));
        } else if (t.size() <= 7) {
            t = t.left(2) + u'/' + t.mid(2, 2) + u'/' + QString::number(fullYear(t.mid(4).toInt()));
        }
    }
    bool ok = false;
    const int day = parseDate(t.trimmed(), &ok);
    return ok && day != 0 ? formatDate(day, QStringLiteral("d06")) : QString();
}

QString normalizarNumero(const QString &input)
{
    QString t = clip(input).trimmed();
    t.remove(u','); // the grouping mark; the decimal mark is always '.'
    if (t.contains(u' '))
        return {};
    bool ok = false;
    const Decimal d = Decimal::fromString(t, &ok);
    if (!ok || d.rescaled(2).isZero())
        return {};
    return formatNumber(d.rescaled(2), QStringLiteral("n-18.2")).trimmed();
}

} // namespace

QString normalizarValor(const QString &tipo, const QString &texto, qint32 today)
{
    if (tipo == QLatin1String("N"))
        return normalizarNumero(texto);
    if (tipo == QLatin1String("F"))
        return normalizarFecha(texto, today);
    return texto;
}

QString valorParaEditar(const QString &tipo, const QString &valor)
{
    if (tipo != QLatin1String("N") && tipo != QLatin1String("F"))
        return valor;
    QString out;
    for (QChar c : valor)
        if ((c >= u'0' && c <= u'9') || c == u'.' || c == u'-')
            out += c;
    return out;
}

QString nombreTipoDato(const QString &tipo)
{
    if (tipo == QLatin1String("N"))
        return QStringLiteral("Numérico");
    if (tipo == QLatin1String("A"))
        return QStringLiteral("Alfanumérico");
    if (tipo == QLatin1String("F"))
        return QStringLiteral("Fecha");
    if (tipo == QLatin1String("T"))
        return QStringLiteral("Tablas Auxiliares");
    return {};
}

} // namespace qz::personnel_records
