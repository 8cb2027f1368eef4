#pragma once
// Exact fixed-point amounts: a 64-bit integer of units of 10^-scale.
// Money never goes through double.
//
// Every operation that can leave the 64-bit range has a checked form taking `bool *ok`:
// on overflow it sets *ok to false and gives 0 instead of a wrong amount. The operators
// are for amounts known to fit (they stop at the limit); code that works on amounts
// from outside (typed, imported, divided by a factor) uses the checked forms.
#include <QString>
#include <QtGlobal>
#include <compare>

namespace qz {

class Decimal {
public:
    Decimal() = default;
    Decimal(int whole) : units_(whole), scale_(0) {}
    static Decimal fromUnits(qint64 units, int scale);
    static Decimal fromUnits(qint64 units, int scale, bool *ok);
    // Accepts "-1234.5", "1234,50", "  12 "; returns ok=false on anything else (a blank text too).
    // More than 18 decimals are rounded to 18.
    static Decimal fromString(const QString &text, bool *ok = nullptr);

    qint64 units() const { return units_; }
    int scale() const { return scale_; }
    // Units at another scale, rounding half away from zero.
    qint64 unitsAt(int scale) const;
    qint64 unitsAt(int scale, bool *ok) const;
    Decimal rescaled(int scale) const { return fromUnits(unitsAt(scale), scale); }
    Decimal rescaled(int scale, bool *ok) const;
    bool isZero() const { return units_ == 0; }

    // Plain text with '.' and exactly `places` decimals (-1: own scale).
    QString toString(int places = -1) const;

    Decimal operator+(const Decimal &o) const;
    Decimal operator-(const Decimal &o) const;
    Decimal operator-() const { return negated(nullptr); }
    // Product keeps the larger scale of the two operands, rounded.
    Decimal operator*(const Decimal &o) const;
    // Quotient at `places` decimals, rounded half away from zero. Division by zero gives 0.
    Decimal dividedBy(const Decimal &o, int places) const;

    // Checked forms (see the top of this file). A zero divisor is not an overflow: it gives
    // 0 with ok=true, like dividedBy.
    Decimal plus(const Decimal &o, bool *ok) const;
    Decimal minus(const Decimal &o, bool *ok) const;
    Decimal times(const Decimal &o, bool *ok) const;
    Decimal dividedBy(const Decimal &o, int places, bool *ok) const;
    Decimal negated(bool *ok) const;
    Decimal &operator+=(const Decimal &o) { return *this = *this + o; }
    Decimal &operator-=(const Decimal &o) { return *this = *this - o; }

    std::strong_ordering operator<=>(const Decimal &o) const;
    bool operator==(const Decimal &o) const { return (*this <=> o) == std::strong_ordering::equal; }

private:
    qint64 units_ = 0;
    int scale_ = 0;
};

} // namespace qz
