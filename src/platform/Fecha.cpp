#include "platform/Fecha.h"
#include "platform/FixedClock.h"

#include "platform/Texts.h"

#include <QDateTime>
#include <QStringList>

#include <atomic>

#include <limits>

namespace qz {

namespace {

constexpr int kFirstDay = 4; // 1 Jan 1801

QDate lastDate() { return QDate(9999, 12, 31); }

struct NumberPicture {
    bool valid = false;
    bool zeroFill = false;
    bool blankWhenZero = false;
    int width = 0;
    int places = 0;
};

// The picture without the blanks around it and a leading '@'; read in place, as lists
// format every cell of every page by their columns' pictures.
QStringView barePicture(const QString &picture)
{
    QStringView t = QStringView(picture).trimmed();
    if (t.startsWith(u'@'))
        t = t.mid(1);
    return t;
}

NumberPicture parseNumberPicture(const QString &picture)
{
    NumberPicture p;
    const QStringView t = barePicture(picture);
    if (t.isEmpty() || (t[0] != u'n' && t[0] != u'N'))
        return p;
    int i = 1;
    if (i < t.size() && t[i] == u'-') // leading sign; a minus shows in every picture anyway
        ++i;
    if (i < t.size() && t[i] == u'0') {
        p.zeroFill = true;
        ++i;
    }
    int w = 0;
    while (i < t.size() && t[i].isDigit())
        w = w * 10 + (t[i++].unicode() - '0');
    p.width = w;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        int d = 0;
        while (i < t.size() && t[i].isDigit())
            d = d * 10 + (t[i++].unicode() - '0');
        p.places = qMin(d, 18);
    }
    if (i < t.size() && t[i] == u'-') // trailing sign
        ++i;
    if (i < t.size() && (t[i] == u'b' || t[i] == u'B')) {
        p.blankWhenZero = true;
        ++i;
    }
    p.valid = i == t.size();
    return p;
}

// `magnitude` is the absolute value in units of 10^-places. Written digit by digit into
// the text's own buffer: lists format every amount of every page.
QString renderNumber(bool negative, quint64 magnitude, const NumberPicture &p)
{
    if (magnitude == 0 && p.blankWhenZero)
        return {};
    quint64 div = 1;
    for (int i = 0; i < p.places; ++i)
        div *= 10;
    char16_t whole[24]; // least significant first
    int nWhole = 0;
    for (quint64 w = magnitude / div; nWhole == 0 || w != 0; w /= 10)
        whole[nWhole++] = char16_t(u'0' + w % 10);
    char16_t frac[20];
    const int nFrac = p.places > 0 ? p.places + 1 : 0;
    if (nFrac > 0) {
        frac[0] = u'.';
        quint64 f = magnitude % div;
        for (int i = p.places; i >= 1; --i, f /= 10)
            frac[i] = char16_t(u'0' + f % 10);
    }
    const int nSign = negative && magnitude != 0 ? 1 : 0;
    const int plain = nSign + nWhole + nFrac;
    const int withGroups = plain + (nWhole - 1) / 3;
    // `lead` characters `fill`, then the number with or without its thousands groups.
    const auto render = [&](int lead, char16_t fill, bool groups) {
        QString out(lead + (groups ? withGroups : plain), Qt::Uninitialized);
        char16_t *c = reinterpret_cast<char16_t *>(out.data());
        if (nSign && fill == u'0')
            *c++ = u'-';
        for (int i = 0; i < lead; ++i)
            *c++ = fill;
        if (nSign && fill != u'0')
            *c++ = u'-';
        for (int i = nWhole - 1; i >= 0; --i) {
            *c++ = whole[i];
            if (groups && i > 0 && i % 3 == 0)
                *c++ = u',';
        }
        for (int i = 0; i < nFrac; ++i)
            *c++ = frac[i];
        return out;
    };
    if (p.width <= 0)
        return render(0, u' ', true);
    if (p.zeroFill)
        return plain > p.width ? QString(p.width, u'#') : render(p.width - plain, u'0', false);
    if (withGroups <= p.width)
        return render(p.width - withGroups, u' ', true);
    if (plain <= p.width)
        return render(p.width - plain, u' ', false);
    return QString(p.width, u'#');
}

int pictureNumber(const QString &picture, QChar letter)
{
    const QStringView t = barePicture(picture);
    if (t.isEmpty() || t[0].toLower() != letter)
        return -1;
    int n = 0;
    for (int i = 1; i < t.size() && t[i].isDigit(); ++i)
        n = n * 10 + (t[i].unicode() - '0');
    return n;
}

} // namespace

QDate dateFromDay(int day)
{
    if (day < kFirstDay)
        return {};
    const QDate d = QDate::fromJulianDay(day + kJulianOffset);
    return d > lastDate() ? QDate() : d;
}

int dayFromDate(const QDate &d)
{
    if (!d.isValid() || d.year() < 1801 || d > lastDate())
        return 0;
    return static_cast<int>(d.toJulianDay() - kJulianOffset);
}

namespace {
std::atomic<int> fixedToday{0};
std::atomic<int> fixedClock{0};
} // namespace

int today()
{
    const int fixed = fixedToday.load();
    return fixed != 0 ? fixed : dayFromDate(QDate::currentDate());
}

void setTodayForTest(int day) { fixedToday.store(day); }

int dayOf(int year, int month, int dayOfMonth)
{
    // Carry months into years first, then days across months.
    const int m0 = month - 1;
    const int y = year + (m0 >= 0 ? m0 / 12 : (m0 - 11) / 12);
    const int m = ((m0 % 12) + 12) % 12 + 1;
    const QDate first(y, m, 1);
    if (!first.isValid())
        return 0;
    return dayFromDate(first.addDays(dayOfMonth - 1));
}

int yearOf(int day)
{
    const QDate d = dateFromDay(day);
    return d.isValid() ? d.year() : 0;
}

int monthOf(int day)
{
    const QDate d = dateFromDay(day);
    return d.isValid() ? d.month() : 0;
}

int dayOfMonth(int day)
{
    const QDate d = dateFromDay(day);
    return d.isValid() ? d.day() : 0;
}

QTime timeFromClock(int clock)
{
    if (clock <= 0 || clock > 8640000)
        return {};
    return QTime::fromMSecsSinceStartOfDay((clock - 1) * 10);
}

int clockFromTime(const QTime &t)
{
    return t.isValid() ? t.msecsSinceStartOfDay() / 10 + 1 : 0;
}

int clockNow()
{
    const int fixed = fixedClock.load();
    return fixed != 0 ? fixed : clockFromTime(QTime::currentTime());
}

void setClockForTest(int clock) { fixedClock.store(clock); }

QString formatDate(int day, const QString &picture)
{
    const QDate d = dateFromDay(day);
    if (!d.isValid())
        return {};
    // Written digit by digit: lists format every date of every page, and QDate::toString
    // goes through the locale's machinery for each one.
    const int n = pictureNumber(picture, u'd');
    const bool monthFirst = n == 1 || n == 2;
    const bool shortYear = n == 1 || n == 5;
    int year = 0, month = 0, dayOfMonth = 0;
    d.getDate(&year, &month, &dayOfMonth);
    QString out(shortYear ? 8 : 10, Qt::Uninitialized);
    char16_t *c = reinterpret_cast<char16_t *>(out.data());
    const auto two = [&c](int v) {
        *c++ = char16_t(u'0' + v / 10);
        *c++ = char16_t(u'0' + v % 10);
    };
    two(monthFirst ? month : dayOfMonth);
    *c++ = u'/';
    two(monthFirst ? dayOfMonth : month);
    *c++ = u'/';
    if (!shortYear)
        two(year / 100);
    two(year % 100);
    return out;
}

QString formatTime(int clock, const QString &picture)
{
    const QTime t = timeFromClock(clock);
    if (!t.isValid())
        return {};
    const QString mm = QString::number(t.minute()).rightJustified(2, u'0');
    switch (pictureNumber(picture, u't')) {
    case 3: {
        const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
        return QString::number(h12).rightJustified(2, u'0') + u':' + mm
               + (t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    }
    case 4:
        return t.toString(QStringLiteral("HH:mm:ss"));
    default:
        return t.toString(QStringLiteral("HH:mm"));
    }
}

QString formatNumber(qint64 value, const QString &picture)
{
    NumberPicture p = parseNumberPicture(picture);
    if (!p.valid)
        return QString::number(value);
    const bool negative = value < 0;
    // |INT64_MIN| does not fit in qint64
    quint64 magnitude = negative ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    for (int i = 0; i < p.places; ++i) {
        if (magnitude > std::numeric_limits<quint64>::max() / 10)
            return p.width > 0 ? QString(p.width, u'#') : QString::number(value);
        magnitude *= 10;
    }
    return renderNumber(negative, magnitude, p);
}

QString formatNumber(const Decimal &value, const QString &picture)
{
    NumberPicture p = parseNumberPicture(picture);
    if (!p.valid)
        return value.toString();
    const qint64 units = value.unitsAt(p.places);
    const bool negative = units < 0;
    const quint64 magnitude = negative ? 0 - static_cast<quint64>(units) : static_cast<quint64>(units);
    return renderNumber(negative, magnitude, p);
}

QString formatText(const QString &text, const QString &picture)
{
    const int n = pictureNumber(picture, u's');
    return n < 0 ? text : text.left(n);
}

int parseDate(const QString &text, bool *ok)
{
    if (ok)
        *ok = false;
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        if (ok)
            *ok = true;
        return 0;
    }
    // Eight digits without separators read as ddmmyyyy: clerks type dates that way.
    const bool packed = t.size() == 8 && !t.contains(u'/');
    const QStringList parts = packed ? QStringList{t.left(2), t.mid(2, 2), t.mid(4)} : t.split(u'/');
    if (parts.size() != 3)
        return 0;
    int v[3];
    for (int i = 0; i < 3; ++i) {
        const QString &s = parts[i];
        const int maxLen = i == 2 ? 4 : 2;
        const int minLen = i == 2 ? 4 : 1;
        if (s.size() < minLen || s.size() > maxLen)
            return 0;
        for (QChar c : s)
            if (c < u'0' || c > u'9')
                return 0;
        v[i] = s.toInt();
    }
    const int day = dayFromDate(QDate(v[2], v[1], v[0]));
    if (day == 0)
        return 0;
    if (ok)
        *ok = true;
    return day;
}

QString monthName(int month)
{
    const QStringList names = runtimeText(QStringLiteral("CLAMONTH")).split(u',');
    return month >= 1 && month <= names.size() ? names[month - 1] : QString();
}

QString monthShortName(int month)
{
    const QStringList names = runtimeText(QStringLiteral("CLAMON")).split(u',');
    return month >= 1 && month <= names.size() ? names[month - 1] : QString();
}

} // namespace qz
