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

// The picture without the blanks around it and a leading '@'.
QStringView barePicture(const QString &picture)
{
    QStringView t = QStringView(picture).trimmed();
    if (t.startsWith(u'@'))
        t = t.mid(1);
    return t;
}

// A number picture's parts after its letter; false when the rest is no number picture.
bool readNumberPicture(QStringView t, Picture &p)
{
    qsizetype i = 1;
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
    return i == t.size();
}

// `magnitude` is the absolute value in units of 10^-places, written digit by digit at
// the end of `out`.
void renderNumber(QString &out, bool negative, quint64 magnitude, const Picture &p)
{
    if (magnitude == 0 && p.blankWhenZero)
        return;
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
    const qsizetype at = out.size();
    // `lead` characters `fill`, then the number with or without its thousands groups.
    const auto render = [&](int lead, char16_t fill, bool groups) {
        out.resize(at + lead + (groups ? withGroups : plain));
        char16_t *c = reinterpret_cast<char16_t *>(out.data()) + at;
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
    };
    if (p.width <= 0)
        render(0, u' ', true);
    else if (p.zeroFill && plain > p.width)
        out.resize(at + p.width, u'#');
    else if (p.zeroFill)
        render(p.width - plain, u'0', false);
    else if (withGroups <= p.width)
        render(p.width - withGroups, u' ', true);
    else if (plain <= p.width)
        render(p.width - plain, u' ', false);
    else
        out.resize(at + p.width, u'#');
}

} // namespace

QDate dateFromDay(int day)
{
    // Asked for every date a list shows: the last day's number is worked out once.
    static const qint64 lastJulianDay = lastDate().toJulianDay();
    if (day < kFirstDay || day + kJulianOffset > lastJulianDay)
        return {};
    return QDate::fromJulianDay(day + kJulianOffset);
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

Picture readPicture(const QString &picture)
{
    Picture p;
    const QStringView t = barePicture(picture);
    if (t.isEmpty())
        return p;
    const char16_t letter = t[0].unicode();
    p.kind = letter >= u'A' && letter <= u'Z' ? char16_t(letter + (u'a' - u'A')) : letter;
    int n = 0;
    for (qsizetype i = 1; i < t.size() && t[i].isDigit(); ++i)
        n = n * 10 + (t[i].unicode() - '0');
    p.number = n;
    if (p.kind == u'n')
        p.numberValid = readNumberPicture(t, p);
    return p;
}

QString formatDate(int day, const QString &picture)
{
    QString out;
    appendDate(out, day, readPicture(picture));
    return out;
}

void appendDate(QString &out, int day, const Picture &picture)
{
    const QDate d = dateFromDay(day);
    if (!d.isValid())
        return;
    // Written digit by digit: lists format every date of every page, and QDate::toString
    // goes through the locale's machinery for each one.
    const int n = picture.kind == u'd' ? picture.number : -1;
    const bool monthFirst = n == 1 || n == 2;
    const bool shortYear = n == 1 || n == 5;
    int year = 0, month = 0, dayOfMonth = 0;
    d.getDate(&year, &month, &dayOfMonth);
    const qsizetype at = out.size();
    out.resize(at + (shortYear ? 8 : 10));
    char16_t *c = reinterpret_cast<char16_t *>(out.data()) + at;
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
}

QString formatTime(int clock, const QString &picture)
{
    return formatTime(clock, readPicture(picture));
}

QString formatTime(int clock, const Picture &picture)
{
    const QTime t = timeFromClock(clock);
    if (!t.isValid())
        return {};
    const QString mm = QString::number(t.minute()).rightJustified(2, u'0');
    switch (picture.kind == u't' ? picture.number : -1) {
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
    QString out;
    appendNumber(out, value, readPicture(picture));
    return out;
}

void appendNumber(QString &out, qint64 value, const Picture &picture)
{
    if (!picture.numberValid) {
        out += QString::number(value);
        return;
    }
    const bool negative = value < 0;
    // |INT64_MIN| does not fit in qint64
    quint64 magnitude = negative ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    for (int i = 0; i < picture.places; ++i) {
        if (magnitude > std::numeric_limits<quint64>::max() / 10) {
            if (picture.width > 0)
                out.resize(out.size() + picture.width, u'#');
            else
                out += QString::number(value);
            return;
        }
        magnitude *= 10;
    }
    renderNumber(out, negative, magnitude, picture);
}

QString formatNumber(const Decimal &value, const QString &picture)
{
    QString out;
    appendNumber(out, value, readPicture(picture));
    return out;
}

void appendNumber(QString &out, const Decimal &value, const Picture &picture)
{
    if (!picture.numberValid) {
        out += value.toString();
        return;
    }
    const qint64 units = value.unitsAt(picture.places);
    const bool negative = units < 0;
    const quint64 magnitude = negative ? 0 - static_cast<quint64>(units) : static_cast<quint64>(units);
    renderNumber(out, negative, magnitude, picture);
}

QString formatText(const QString &text, const QString &picture)
{
    const QStringView shown = pictureText(text, readPicture(picture));
    return shown.size() == text.size() ? text : shown.toString();
}

QStringView pictureText(QStringView text, const Picture &picture)
{
    return picture.kind == u's' ? text.left(picture.number) : text;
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
