#pragma once
// The data dictionary: every table declared once (SQL name, prefix, fields in
// record order, keys, scope). The declaration generates the record-buffer struct,
// the DDL of both engines, the creation scripts and key order.
//
// A table is declared in Tables.h with two X-macro lists and QZ_DECLARE_TABLE:
//   #define QZNOMPER_FIELDS(F) F(FICHA, Text, 10, 0) F(SUESAL, Decimal, 17, 2) ...
//   #define QZNOMPER_KEYS(K)   K(KEYPER03, Unique, "FICHA") K(KEYPER19, Dup, "TIPNOM,FICHA") ...
//   QZ_DECLARE_TABLE(QZNOMPER, PER, PerType)
// and defined once in Tables.cpp with QZ_DEFINE_TABLE(QZNOMPER, PER, PerType).
// Key component lists are field names separated by commas; a leading '-' sorts descending;
// a leading '~' makes the component ignore case and accents ("Perú", "PERU" and "peru"
// are one value): the key then runs on a companion column "<name>_K" holding the folded
// text (foldSearchText of data/Search.h, the browses' search folding), written by the data layer with the field, so both engines order,
// find and refuse duplicates alike in plain byte order.
// A leading '#' makes the component the number of a text made only of digits (at most
// 18): the key holds only the rows whose '#' fields are such texts, in numeric order
// ("9" before "10"). It serves a highest-number lookup (Database::numericKeyValue),
// not a cursor: a table object refuses it.
#include "platform/Decimal.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <vector>

namespace qz::data {

enum class FieldType { Text, FixedText, Long, Short, Byte, Date, Time, Decimal };
enum class Scope { Company, PerType };
enum KeyKind : bool { Dup = false, Unique = true };

template <FieldType T> struct CppType;
template <> struct CppType<FieldType::Text> { using type = QString; };
template <> struct CppType<FieldType::FixedText> { using type = QString; };
template <> struct CppType<FieldType::Long> { using type = qint32; };
template <> struct CppType<FieldType::Short> { using type = qint16; };
template <> struct CppType<FieldType::Byte> { using type = quint8; };
template <> struct CppType<FieldType::Date> { using type = qint32; };
template <> struct CppType<FieldType::Time> { using type = qint32; };
template <> struct CppType<FieldType::Decimal> { using type = qz::Decimal; };

struct FieldDef {
    const char *name;  // "FICHA"
    FieldType type;
    int size;          // text: characters; decimal: precision
    int scale;         // decimal places
    bool hasDateCompanion() const { return type == FieldType::Date; } // "<name>_D"
};

struct KeyPart {
    int field;
    bool descending;
    bool folded = false; // case and accents ignored: runs on the "<name>_K" companion
    bool numeric = false; // the number of a digits-only text ('#')
    bool operator==(const KeyPart &) const = default;
};

struct KeyDef {
    const char *name;  // "KEYPER03"
    bool unique;
    std::vector<KeyPart> parts;
    bool numeric() const; // some component is '#'
};

struct TableDef {
    const char *name;   // "QZNOMPER"
    const char *prefix; // "PER"
    Scope scope;
    std::vector<FieldDef> fields;
    std::vector<KeyDef> keys;
    // Generic access to a record buffer of this table.
    QVariant (*get)(const void *record, int field);
    void (*set)(void *record, int field, const QVariant &value);
    void (*clear)(void *record);
    // The field's member in a record buffer (its CppType), for readers that fill whole
    // rows without a QVariant per value; null for a table not declared by QZ_DEFINE_TABLE.
    void *(*address)(void *record, int field) = nullptr;

    int fieldIndex(const QString &name) const; // -1 when absent
    int keyIndex(const QString &name) const;   // -1 when absent
    // Some key ignores the field's case and accents: it has a "<name>_K" companion.
    bool hasFoldedCompanion(int field) const;
};

// "<name>_K", the companion column of a field that a '~' key component names.
QString foldedCompanionName(const FieldDef &f);

// Every declared table, in declaration order.
const std::vector<const TableDef *> &allTables();
const TableDef *findTable(const QString &name);

// Builds a KeyDef from "A,B,-C" against the fields (aborts on an unknown name:
// a dictionary mistake must not reach a user).
KeyDef makeKey(const char *name, bool unique, const char *components, const std::vector<FieldDef> &fields);

class StoredRow;

// A stored value as its field holds it, once checked (storedFits).
struct StoredValue {
    qint64 number = 0;   // a whole number, a date's day, a time; a decimal's units at the field's places
    QByteArrayView text; // a text field's UTF-8 bytes as stored, when `isText`
    bool isText = false; // (a text field holding no text is read through StoredRow::text)
};

// Reading a stored value into a field, checked: column `column` of `row` as field `f`
// holds it, in `*out`. False when the field cannot hold the value (a number beyond its
// type, an amount beyond its digits or places, a fraction or a text in a number, a text
// longer than the field): it is never read as another value. One look at the value,
// no allocation but for an amount stored as text.
bool storedFits(const FieldDef &f, const StoredRow &row, int column, StoredValue *out);

// Value conversions used by the generated accessors.
QVariant toVariant(const QString &v);
QVariant toVariant(qint32 v);
QVariant toVariant(qint16 v);
QVariant toVariant(quint8 v);
QVariant toVariant(const qz::Decimal &v);
void fromVariant(const QVariant &in, QString &out);
void fromVariant(const QVariant &in, qint32 &out);
void fromVariant(const QVariant &in, qint16 &out);
void fromVariant(const QVariant &in, quint8 &out);
void fromVariant(const QVariant &in, qz::Decimal &out);

} // namespace qz::data

Q_DECLARE_METATYPE(qz::Decimal)

// ---- generators -----------------------------------------------------------------
#define QZ_FIELD_MEMBER(name, ftype, size, scale) \
    typename ::qz::data::CppType<::qz::data::FieldType::ftype>::type name{};
#define QZ_FIELD_ENUM(name, type, size, scale) F_##name,
#define QZ_KEY_ENUM(name, kind, comps) name,
#define QZ_FIELD_DEF(name, type, size, scale) {#name, ::qz::data::FieldType::type, size, scale},
#define QZ_FIELD_GET(name, type, size, scale) \
    case F_##name: return ::qz::data::toVariant(r.name);
#define QZ_FIELD_SET(name, type, size, scale) \
    case F_##name: ::qz::data::fromVariant(v, r.name); break;
#define QZ_FIELD_ADDRESS(name, type, size, scale) \
    case F_##name: return &r.name;
#define QZ_KEY_DEF(name, kind, comps) \
    keys.push_back(::qz::data::makeKey(#name, ::qz::data::kind, comps, fields));

#define QZ_DECLARE_TABLE(NAME, PREFIX, SCOPE)                                          \
    struct NAME {                                                                      \
        NAME##_FIELDS(QZ_FIELD_MEMBER)                                                 \
        enum Field : int { NAME##_FIELDS(QZ_FIELD_ENUM) FIELD_COUNT };                 \
        enum Key : int { NAME##_KEYS(QZ_KEY_ENUM) KEY_COUNT };                         \
        static const ::qz::data::TableDef &def();                                      \
        void clear() { *this = NAME{}; }                                               \
    };                                                                                 \
    extern thread_local NAME PREFIX;

#define QZ_DEFINE_TABLE(NAME, PREFIX, SCOPE)                                           \
    thread_local NAME PREFIX;                                                          \
    const ::qz::data::TableDef &NAME::def() {                                          \
        static const ::qz::data::TableDef d = [] {                                     \
            using F = NAME;                                                            \
            std::vector<::qz::data::FieldDef> fields{NAME##_FIELDS(QZ_FIELD_DEF)};     \
            std::vector<::qz::data::KeyDef> keys;                                      \
            NAME##_KEYS(QZ_KEY_DEF)                                                    \
            ::qz::data::TableDef t{#NAME, #PREFIX, ::qz::data::Scope::SCOPE,           \
                                   std::move(fields), std::move(keys), nullptr,        \
                                   nullptr, nullptr};                                  \
            t.get = [](const void *p, int i) -> QVariant {                             \
                const F &r = *static_cast<const F *>(p);                               \
                switch (i) { NAME##_FIELDS(QZ_FIELD_GET) default: break; }             \
                return {};                                                             \
            };                                                                         \
            t.set = [](void *p, int i, const QVariant &v) {                            \
                F &r = *static_cast<F *>(p);                                           \
                switch (i) { NAME##_FIELDS(QZ_FIELD_SET) default: break; }             \
            };                                                                         \
            t.clear = [](void *p) { static_cast<F *>(p)->clear(); };                   \
            t.address = [](void *p, int i) -> void * {                                 \
                F &r = *static_cast<F *>(p);                                           \
                switch (i) { NAME##_FIELDS(QZ_FIELD_ADDRESS) default: break; }         \
                return nullptr;                                                        \
            };                                                                         \
            return t;                                                                  \
        }();                                                                           \
        return d;                                                                      \
    }                                                                                  \
    static const bool NAME##_registered = ::qz::data::registerTable(&NAME::def);

namespace qz::data {
bool registerTable(const TableDef &(*def)());
}
