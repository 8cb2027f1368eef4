#include "data/Dictionary.h"

#include "data/Tables.h"

#include <QMutex>
#include <QStringList>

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
