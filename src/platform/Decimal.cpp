#include "platform/Decimal.h"

#include <limits>

namespace qz {

namespace {

using i128 = __int128;

constexpr int kMaxScale = 18;
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

int clampScale(int s) { return s < 0 ? 0 : (s > kMaxScale ? kMaxScale : s); }

i128 pow10(int n)
{
    i128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

bool fits(i128 v) { return v >= kMin && v <= kMax; }

// The unchecked forms stop at the limit instead of wrapping round to a value of the other
// sign; the checked ones report the overflow and give 0.
qint64 settle(i128 v, bool *ok)
{
    if (ok) {
        *ok = fits(v);
        return *ok ? static_cast<qint64>(v) : 0;
    }
    if (v > kMax)
        return kMax;
    if (v < kMin)
        return kMin;
    return static_cast<qint64>(v);
}

// a / b rounded half away from zero; b != 0.
i128 roundedDiv(i128 a, i128 b)
{
    const bool negative = (a < 0) != (b < 0);
    const i128 ua = a < 0 ? -a : a;
    const i128 ub = b < 0 ? -b : b;
    i128 q = ua / ub;
    const i128 r = ua % ub;
    if (r >= ub - r) // 2r >= b without overflow
        ++q;
    return negative ? -q : q;
}

// units at scale `from` expressed at scale `to`, exactly in 128 bits.
i128 widen(qint64 units, int from, int to)
{
    if (to >= from)
        return static_cast<i128>(units) * pow10(to - from);
    if (from - to > 19)
        return 0; // smaller than half a unit of the target scale
    return roundedDiv(units, pow10(from - to));
}

} // namespace

Decimal Decimal::fromUnits(qint64 units, int scale) { return fromUnits(units, scale, nullptr); }

Decimal Decimal::fromUnits(qint64 units, int scale, bool *ok)
{
    Decimal d;
    d.scale_ = clampScale(scale);
    if (scale < 0)
        d.units_ = units == 0 ? 0 : settle(static_cast<i128>(units) * pow10(qMin(-scale, 19)), ok);
    else
        d.units_ = settle(widen(units, scale, d.scale_), ok); // beyond 18 places: rounded
    return d;
}

Decimal Decimal::fromString(const QString &text, bool *ok)
{
    if (ok)
        *ok = false;
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    i128 units = 0;
    int digits = 0;
    int places = 0;
    bool seenPoint = false;
    bool roundUp = false;
    bool dropped = false; // fraction digits beyond the largest scale
    // |INT64_MIN| is one more than INT64_MAX
    const i128 limit = negative ? static_cast<i128>(kMax) + 1 : static_cast<i128>(kMax);
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' || c == u',') {
            if (seenPoint)
                return {};
            seenPoint = true;
            continue;
        }
        if (!c.isDigit() || c.unicode() > '9')
            return {};
        ++digits;
        const int v = c.unicode() - '0';
        if (seenPoint && places == kMaxScale) {
            if (!dropped)
                roundUp = v >= 5;
            dropped = true;
            continue;
        }
        units = units * 10 + v;
        if (units > limit)
            return {};
        if (seenPoint)
            ++places;
    }
    if (digits == 0)
        return {};
    if (roundUp)
        ++units;
    if (units > limit)
        return {};
    if (ok)
        *ok = true;
    Decimal d;
    d.units_ = static_cast<qint64>(negative ? -units : units);
    d.scale_ = places;
    return d;
}

qint64 Decimal::unitsAt(int scale) const { return unitsAt(scale, nullptr); }

qint64 Decimal::unitsAt(int scale, bool *ok) const
{
    return settle(widen(units_, scale_, clampScale(scale)), ok);
}

Decimal Decimal::rescaled(int scale, bool *ok) const
{
    bool fine = false;
    const qint64 u = unitsAt(scale, &fine);
    if (ok)
        *ok = fine;
    return fromUnits(fine ? u : 0, scale);
}

QString Decimal::toString(int places) const
{
    const int p = places < 0 ? scale_ : clampScale(places);
    const qint64 u = unitsAt(p);
    const bool negative = u < 0;
    // magnitude in 128 bits: |INT64_MIN| does not fit in 64
    i128 m = u;
    if (negative)
        m = -m;
    const i128 div = pow10(p);
    const qint64 whole = static_cast<qint64>(m / div);
    QString s = QString::number(static_cast<qulonglong>(whole));
    if (p > 0) {
        const qint64 frac = static_cast<qint64>(m % div);
        s += u'.';
        s += QString::number(frac).rightJustified(p, u'0');
    }
    return negative ? u'-' + s : s;
}

Decimal Decimal::operator+(const Decimal &o) const { return plus(o, nullptr); }
Decimal Decimal::operator-(const Decimal &o) const { return minus(o, nullptr); }
Decimal Decimal::operator*(const Decimal &o) const { return times(o, nullptr); }
Decimal Decimal::dividedBy(const Decimal &o, int places) const { return dividedBy(o, places, nullptr); }

Decimal Decimal::plus(const Decimal &o, bool *ok) const
{
    const int s = qMax(scale_, o.scale_);
    return fromUnits(settle(widen(units_, scale_, s) + widen(o.units_, o.scale_, s), ok), s);
}

Decimal Decimal::minus(const Decimal &o, bool *ok) const
{
    const int s = qMax(scale_, o.scale_);
    return fromUnits(settle(widen(units_, scale_, s) - widen(o.units_, o.scale_, s), ok), s);
}

Decimal Decimal::negated(bool *ok) const
{
    // -INT64_MIN does not fit in 64 bits
    return fromUnits(settle(-static_cast<i128>(units_), ok), scale_);
}

Decimal Decimal::times(const Decimal &o, bool *ok) const
{
    // The full product has scale_ + o.scale_ places and always fits in 128 bits.
    const i128 product = static_cast<i128>(units_) * o.units_;
    const int s = qMax(scale_, o.scale_);
    const int drop = scale_ + o.scale_ - s;
    return fromUnits(settle(drop > 0 ? roundedDiv(product, pow10(drop)) : product, ok), s);
}

Decimal Decimal::dividedBy(const Decimal &o, int places, bool *ok) const
{
    const int p = clampScale(places);
    if (ok)
        *ok = true;
    if (o.units_ == 0)
        return fromUnits(0, p);
    // result units = this.units * 10^(p + o.scale - scale) / o.units
    const int e = p + o.scale_ - scale_;
    const bool negative = (units_ < 0) != (o.units_ < 0);
    i128 a = units_;
    i128 b = o.units_;
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    i128 q;
    if (e >= 0) {
        // Long division one decimal place at a time keeps every step inside 128 bits.
        q = a / b;
        i128 r = a % b;
        for (int i = 0; i < e; ++i) {
            r *= 10;
            q = q * 10 + r / b;
            r %= b;
            if (q > static_cast<i128>(kMax) + 1) // past any result that could fit
                return fromUnits(settle(negative ? -q : q, ok), p);
        }
        if (r >= b - r)
            ++q;
    } else if (-e >= 20) {
        q = 0; // the divisor is over 10^20 times larger than any dividend
    } else {
        q = roundedDiv(a, b * pow10(-e));
    }
    return fromUnits(settle(negative ? -q : q, ok), p);
}

std::strong_ordering Decimal::operator<=>(const Decimal &o) const
{
    const int s = qMax(scale_, o.scale_);
    const i128 a = widen(units_, scale_, s);
    const i128 b = widen(o.units_, o.scale_, s);
    return a < b ? std::strong_ordering::less
                 : (a > b ? std::strong_ordering::greater : std::strong_ordering::equal);
}

} // namespace qz
