#include "data/Dictionary.h"

#include "data/Rows.h"
#include "data/Tables.h"

#include <QMutex>
#include <QStringList>
#include <algorithm>
#include <limits>

namespace qz::data {

namespace {

// Tables register themselves during static initialisation; the definitions are
// built on first use so the order of initialisation between files never matters.
struct Registry {
    QMutex mutex;
    std::vector<const TableDef &(*)()> makers;
    std::vector<const TableDef *> tables;
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

bool registerTable(const TableDef &(*def)())
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    r.makers.push_back(def);
    return true;
}

const std::vector<const TableDef *> &allTables()
{
    // Naming one table of Tables.cpp keeps that file, and with it every table's
    // registration, in any program linked against this static library.
    static const TableDef &anchor = qz::QZNOMPER::def();
    (void)anchor;
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    while (r.tables.size() < r.makers.size())
        r.tables.push_back(&r.makers[r.tables.size()]());
    return r.tables;
}

const TableDef *findTable(const QString &name)
{
    for (const TableDef *t : allTables())
        if (name.compare(QLatin1String(t->name), Qt::CaseInsensitive) == 0)
            return t;
    return nullptr;
}

int TableDef::fieldIndex(const QString &name) const
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (name.compare(QLatin1String(fields[i].name), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int TableDef::keyIndex(const QString &name) const
{
    for (size_t i = 0; i < keys.size(); ++i)
        if (name.compare(QLatin1String(keys[i].name), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool TableDef::hasFoldedCompanion(int field) const
{
    for (const KeyDef &k : keys)
        for (const KeyPart &p : k.parts)
            if (p.folded && p.field == field)
                return true;
    return false;
}

bool KeyDef::numeric() const
{
    for (const KeyPart &p : parts)
        if (p.numeric)
            return true;
    return false;
}

QString foldedCompanionName(const FieldDef &f) { return QLatin1String(f.name) + QStringLiteral("_K"); }

KeyDef makeKey(const char *name, bool unique, const char *components, const std::vector<FieldDef> &fields)
{
    KeyDef k{name, unique, {}};
    const QStringList parts = QString::fromLatin1(components).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString p : parts) {
        p = p.trimmed();
        bool descending = false;
        bool folded = false;
        bool numeric = false;
        if (p.startsWith(QLatin1Char('~'))) {
            folded = true;
            p = p.mid(1).trimmed();
        } else if (p.startsWith(QLatin1Char('#'))) {
            numeric = true;
            p = p.mid(1).trimmed();
        }
        if (p.startsWith(QLatin1Char('-')) || p.startsWith(QLatin1Char('+'))) {
            descending = p.startsWith(QLatin1Char('-'));
            p = p.mid(1).trimmed();
        }
        int index = -1;
        for (size_t i = 0; i < fields.size(); ++i)
            if (p == QLatin1String(fields[i].name))
                index = int(i);
        if (index < 0)
            qFatal("Dictionary: key %s names the unknown field %s", name, qPrintable(p));
        if (folded && fields[size_t(index)].type != FieldType::Text && fields[size_t(index)].type != FieldType::FixedText)
            qFatal("Dictionary: key %s folds the non-text field %s", name, qPrintable(p));
        if (numeric && fields[size_t(index)].type != FieldType::Text)
            qFatal("Dictionary: key %s takes the number of the non-text field %s", name, qPrintable(p));
        if (numeric && unique)
            qFatal("Dictionary: key %s is unique over a number of some rows only", name);
        k.parts.push_back({index, descending, folded, numeric});
    }
    if (k.parts.empty())
        qFatal("Dictionary: key %s has no components", name);
    return k;
}

namespace {

// 10^digits, for digits up to 18.
qint64 powerOfTen(int digits)
{
    qint64 p = 1;
    for (int i = 0; i < digits; ++i)
        p *= 10;
    return p;
}

// A text that is only an optional sign and digits, within 64 bits.
bool wholeText(QByteArrayView text, qint64 *out)
{
    qsizetype k = 0;
    const bool negative = !text.isEmpty() && text[0] == '-';
    if (negative || (!text.isEmpty() && text[0] == '+'))
        ++k;
    if (k == text.size())
        return false;
    // |INT64_MIN| is one more than INT64_MAX.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    quint64 n = 0;
    for (; k < text.size(); ++k) {
        const char c = text[k];
        if (c < '0' || c > '9')
            return false;
        const quint64 digit = quint64(c - '0');
        if (n > (limit - digit) / 10)
            return false;
        n = n * 10 + digit;
    }
    *out = negative ? qint64(quint64(0) - n) : qint64(n);
    return true;
}

// A whole number as stored (NULL: 0; a text of a sign and digits read as one); false for
// a fraction, any other text, bytes.
bool wholeValue(const StoredRow::Value &v, qint64 *out)
{
    switch (v.kind) {
    case StoredRow::Stored::Null: *out = 0; return true;
    case StoredRow::Stored::Whole: *out = v.number; return true;
    case StoredRow::Stored::Text: return wholeText(v.bytes, out);
    default: return false;
    }
}

// An amount as PostgreSQL writes a NUMERIC ("-1234.50") in units at `scale` places,
// without the general parser: 1 read, 0 when it has places beyond `scale` that are not
// zeros (no value of the field), -1 for any other text or one of more than 18 digits at
// those places, which the general parser reads.
int plainAmountUnits(QByteArrayView text, int scale, qint64 *units)
{
    const bool negative = text.startsWith('-');
    quint64 n = 0;
    int digits = 0;
    int places = -1; // none before the point
    for (qsizetype k = negative ? 1 : 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '.') {
            if (places >= 0 || digits == 0)
                return -1;
            places = 0;
            continue;
        }
        if (c < '0' || c > '9' || ++digits > 18)
            return -1;
        n = n * 10 + quint64(c - '0');
        if (places >= 0)
            ++places;
    }
    if (digits == 0 || places == 0)
        return -1;
    places = std::max(places, 0);
    if (places <= scale) {
        if (digits - places + scale > 18)
            return -1;
        n *= quint64(powerOfTen(scale - places));
    } else {
        const quint64 beyond = quint64(powerOfTen(places - scale));
        if (n % beyond != 0)
            return 0;
        n /= beyond;
    }
    *units = negative ? -qint64(n) : qint64(n);
    return 1;
}

// A decimal's stored value as units at the field's places: SQLite keeps the units
// themselves, PostgreSQL's NUMERIC arrives as text (the amount); a text whose places the
// field does not have is no value of it.
bool decimalUnits(const FieldDef &f, const StoredRow::Value &v, qint64 *units)
{
    if (v.kind != StoredRow::Stored::Text)
        return wholeValue(v, units); // never a fraction of a unit, nor bytes
    if (const int plain = plainAmountUnits(v.bytes, f.scale, units); plain >= 0)
        return plain == 1;
    bool ok = false;
    const qz::Decimal d = qz::Decimal::fromString(QString::fromLatin1(v.bytes), &ok);
    if (!ok)
        return false;
    bool exact = false;
    const qz::Decimal held = d.rescaled(f.scale, &exact);
    if (!exact || held != d)
        return false;
    *units = held.units();
    return true;
}

// A text's length as the record counts it (UTF-16 units), from its UTF-8 bytes.
qsizetype utf16Length(QByteArrayView utf8)
{
    qsizetype n = 0;
    for (const char c : utf8) {
        const uchar b = uchar(c);
        if ((b & 0xC0) != 0x80)
            n += b >= 0xF0 ? 2 : 1; // four bytes: a surrogate pair
    }
    return n;
}

template <class T>
bool within(qint64 v)
{
    return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
}

} // namespace

bool storedFits(const FieldDef &f, const StoredRow &row, int column, StoredValue *out)
{
    const StoredRow::Value v = row.stored(column);
    out->number = 0;
    out->isText = false;
    switch (f.type) {
    case FieldType::Text:
    case FieldType::FixedText: {
        if (v.kind != StoredRow::Stored::Text && v.kind != StoredRow::Stored::Null)
            return true; // read as its text
        out->text = v.bytes;
        out->isText = true;
        if (f.size <= 0 || v.bytes.size() <= f.size)
            return true; // no more characters than bytes
        QByteArrayView shown = v.bytes;
        if (f.type == FieldType::FixedText) // its trailing blanks are no part of it
            while (shown.endsWith(' '))
                shown.chop(1);
        return utf16Length(shown) <= f.size;
    }
    case FieldType::Long:
    case FieldType::Date:
    case FieldType::Time: return wholeValue(v, &out->number) && within<qint32>(out->number);
    case FieldType::Short: return wholeValue(v, &out->number) && within<qint16>(out->number);
    case FieldType::Byte: return wholeValue(v, &out->number) && within<quint8>(out->number);
    case FieldType::Decimal: {
        if (!decimalUnits(f, v, &out->number))
            return false;
        if (f.size > 18)
            return true;
        const qint64 limit = powerOfTen(f.size);
        return out->number < limit && out->number > -limit;
    }
    }
    return false;
}

QVariant toVariant(const QString &v) { return QVariant(v); }
QVariant toVariant(qint32 v) { return QVariant(int(v)); }
QVariant toVariant(qint16 v) { return QVariant(int(v)); }
QVariant toVariant(quint8 v) { return QVariant(int(v)); }
QVariant toVariant(const qz::Decimal &v) { return QVariant::fromValue(v); }

void fromVariant(const QVariant &in, QString &out)
{
    if (in.metaType() == QMetaType::fromType<qz::Decimal>())
        out = in.value<qz::Decimal>().toString();
    else
        out = in.toString();
}

void fromVariant(const QVariant &in, qint32 &out) { out = qint32(in.toLongLong()); }
void fromVariant(const QVariant &in, qint16 &out) { out = qint16(in.toLongLong()); }
void fromVariant(const QVariant &in, quint8 &out) { out = quint8(in.toLongLong()); }

void fromVariant(const QVariant &in, qz::Decimal &out)
{
    if (in.metaType() == QMetaType::fromType<qz::Decimal>()) {
        out = in.value<qz::Decimal>();
        return;
    }
    if (!in.isValid() || in.isNull()) {
        out = qz::Decimal();
        return;
    }
    switch (in.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        out = qz::Decimal::fromUnits(in.toLongLong(), 0);
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        // Only reached by callers that already lost exactness; keep what a clerk typed.
        out = qz::Decimal::fromString(QString::number(in.toDouble(), 'f', 6));
        return;
    default:
        out = qz::Decimal::fromString(in.toString());
        return;
    }
}

} // namespace qz::data
