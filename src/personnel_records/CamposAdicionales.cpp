#include "personnel_records/CamposAdicionales.h"

#include "platform/Decimal.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "ui/Entries.h"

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

const QString kFechaInvalida = QStringLiteral("La fecha indicada no es válida.");

ValorLeido leerFecha(const QString &input, qint32 today)
{
    QString t = clip(input);
    if (t.trimmed().isEmpty())
        return {};
    if (!t.contains(u'/')) {
        if (t.size() == 8 && allDigits(t)) {
            t = t.left(2) + u'/' + t.mid(2, 2) + u'/' + t.mid(4);
        } else if (!allDigits(t)) {
            return {{}, kFechaInvalida};
        } else if (t.size() <= 2) {
            t = two(t.toInt()) + u'/' + two(monthOf(today)) + u'/' + QString::number(yearOf(today));
        } else if (t.size() <= 4) {
            t = t.left(2) + u'/' + two(t.mid(2).toInt()) + u'/' + QString::number(yearOf(today));
        } else if (t.size() <= 7) {
            t = t.left(2) + u'/' + t.mid(2, 2) + u'/' + QString::number(fullYear(t.mid(4).toInt()));
        }
    }
    const ui::Reading r = ui::readDate(t);
    if (!r.ok() || r.value.toInt() == 0)
        return {{}, kFechaInvalida};
    return {formatDate(r.value.toInt(), QStringLiteral("d06")), {}};
}

// A number is read as every amount of the program (17 digits, 2 places), so what does
// not fit is refused rather than stored as "#".
ValorLeido leerNumero(const QString &input)
{
    const ui::Reading r = ui::readAmount(clip(input), 17, 2, true);
    if (!r.ok())
        return {{}, r.refusal};
    const Decimal d = r.value.value<Decimal>();
    return {d.isZero() ? QString() : ui::showAmount(d, 2), {}};
}

} // namespace

ValorLeido leerValor(const QString &tipo, const QString &texto, qint32 today)
{
    if (tipo == QLatin1String("N"))
        return leerNumero(texto);
    if (tipo == QLatin1String("F"))
        return leerFecha(texto, today);
    return {texto, {}};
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
