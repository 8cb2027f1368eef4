#pragma once
// Reading the rows of a statement that runs again and again (a list's pages, a cursor's
// batches) straight from the engine's own client on the calling thread's connection:
// SQLite's statements and PostgreSQL's prepared statements, each prepared once per
// connection, and every value taken from the client as the type it arrives in. Qt SQL's
// drivers would turn each value into a QVariant through a row cache (SQLite: UTF-16 text
// made by the engine for every text), which costs a list more than the engine's own
// work. Values come out as those drivers give them, so callers see no difference.
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;
struct pg_result;

namespace qz::data {

class StoredRow;

// The row being read.
class RowValues {
public:
    int count() const { return count_; }
    // Column `i`'s value as Qt SQL's driver of the engine gives it: whole numbers as
    // qlonglong (int for PostgreSQL's INTEGER and SMALLINT), texts and NUMERIC as QString,
    // NULL as a null (but valid) QVariant.
    QVariant value(int i) const;
    qint64 integer(int i) const;

private:
    friend struct RowSource; // the reader that points it at each row
    friend class StoredRow;
    sqlite3_stmt *stmt_ = nullptr;
    pg_result *result_ = nullptr;
    const std::shared_ptr<pg_result> *held_ = nullptr; // result_, for a row kept past the read
    int row_ = 0;
    int count_ = 0;
};

// A row's values kept as the engine gave them (numbers as numbers, texts as their UTF-8
// bytes, all in one allocation), made into QVariants or QStrings only when asked for: a
// list keeps whole rows but shows a few of their fields. A PostgreSQL row is not copied:
// it keeps the client's result it came in (shared by the rows of one read, freed with
// the last of them), whose values are already text in one block.
class StoredRow {
public:
    // Columns `first` to `first + count - 1` of the row being read, as values 0 to count - 1.
    void assign(const RowValues &v, int first, int count);
    int size() const { return count_; }
    bool isNull(int i) const;
    // As RowValues::value gives it; out of range: an invalid QVariant.
    QVariant value(int i) const;
    // A whole number, a date's day, a time (a text holding one is read as one); NULL: 0.
    qint64 integer(int i) const;
    // Value i as the engine gave it, with no conversion: what it is, and the whole
    // number or the text's or bytes' data (the row's own, or the client's result). Out
    // of range: Null.
    enum class Stored : quint8 { Null, Whole, Fraction, Text, Bytes };
    struct Value {
        Stored kind = Stored::Null;
        qint64 number = 0;    // Whole
        QByteArrayView bytes; // Text, Bytes
    };
    Value stored(int i) const; // inline below: a list's or a cursor's every value
    QString text(int i) const;
    // A text's UTF-8 bytes as stored (NULL: none); nullopt when the value is no text.
    std::optional<QByteArrayView> utf8(int i) const;
    // The row keeps a PostgreSQL result (no storage of its own to reuse).
    bool keepsResult() const { return bool(result_); }

private:
    friend class RowValues; // its values are read the same way
    enum class Kind : quint8 { Null, Int64, Int32, Bool, Real, Text, Bytes };
    struct Cell {
        qint64 number = 0; // Int64, Int32, Bool; Real's bits; Text's and Bytes' offset once kept
        qint32 length = 0; // Text's and Bytes' length
        Kind kind = Kind::Null;
    };
    // Column `i` of the row being read; a text's or bytes' data at `*data` (the client's).
    static Cell read(const RowValues &v, int i, const char **data);
    // As Qt SQL's driver gives it; `data` holds the text or bytes.
    static QVariant variant(const Cell &c, const char *data);
    static Cell readPg(const pg_result *r, int row, int i, const char **data);
    const char *bytes(const Cell &c) const; // a text's or bytes' data
    Cell cell(int i, const char **data) const; // value i (in range) and its data
    static Value storedValue(const Cell &c, const char *data);
    Value storedInResult(int i) const; // stored() of a PostgreSQL row, or out of range
    std::vector<Cell> cells_;               // the values, then the texts' bytes
    int count_ = 0;
    std::shared_ptr<pg_result> result_;     // a PostgreSQL row: its result, row and first column
    int resultRow_ = 0;
    int first_ = 0;
};

inline StoredRow::Value StoredRow::storedValue(const Cell &c, const char *data)
{
    Value v;
    switch (c.kind) {
    case Kind::Null: break;
    case Kind::Int64:
    case Kind::Int32:
    case Kind::Bool:
        v.kind = Stored::Whole;
        v.number = c.number;
        break;
    case Kind::Real: v.kind = Stored::Fraction; break;
    case Kind::Text:
    case Kind::Bytes:
        v.kind = c.kind == Kind::Text ? Stored::Text : Stored::Bytes;
        v.bytes = QByteArrayView(data, c.length);
        break;
    }
    return v;
}

inline StoredRow::Value StoredRow::stored(int i) const
{
    if (result_ || i < 0 || i >= count_)
        return storedInResult(i);
    const Cell &c = cells_[size_t(i)];
    // A text's or bytes' data follow the cells, as bytes() finds them.
    const bool data = c.kind == Kind::Text || c.kind == Kind::Bytes;
    return storedValue(c, data ? reinterpret_cast<const char *>(cells_.data() + count_) + c.number : nullptr);
}

// Runs `sql` (values as '?', bound from `binds` in order) and hands each row to `onRow`,
// which must not run statements of its own. False on failure, with the database's error
// in `error`; the rows handed over before a failure are to be dropped.
bool readRows(const QString &sql, const QVariantList &binds, const std::function<void(const RowValues &)> &onRow,
              QSqlError *error);

// `sql` with its '?' placeholders numbered as libpq takes them ($1, $2...); quoted texts
// and names are left alone. `count` gets how many there are.
QByteArray numberedPlaceholders(const QString &sql, int *count = nullptr);

} // namespace qz::data
