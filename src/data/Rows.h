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
// A PostgreSQL result as the rows read from it keep it (Rows.cpp): freed with the last of
// them, its columns' types looked up once for all its rows.
struct PgRows;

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
    const std::shared_ptr<const PgRows> *held_ = nullptr; // result_, for a row kept past the read
    int row_ = 0;
    int count_ = 0;
};

// A row's values kept as the engine gave them (numbers as numbers, texts as their UTF-8
// bytes, all in one allocation), made into QVariants or QStrings only when asked for: a
// list keeps whole rows but shows a few of their fields. A PostgreSQL row's texts are not
// copied: it keeps the client's result it came in (shared by the rows of one read, freed
// with the last of them), and its values are looked at, once, when the row is first
// asked for one (a cursor reads ahead rows it may never use).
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
    // No values; the client's result a PostgreSQL row kept is let go, the storage stays
    // to be read into again.
    void clear();

private:
    friend class RowValues; // its values are read the same way
    friend struct PgRows;   // knows what each of its columns is read as
    enum class Kind : quint8 { Null, Int64, Int32, Bool, Real, Text, Bytes };
    struct Cell {
        // Int64, Int32, Bool; Real's bits; Text's and Bytes' offset once kept (a PostgreSQL
        // row: their address in the result)
        qint64 number = 0;
        qint32 length = 0; // Text's and Bytes' length
        Kind kind = Kind::Null;
    };
    // Column `i` of the row being read; a text's or bytes' data at `*data` (the client's).
    static Cell read(const RowValues &v, int i, const char **data);
    // As Qt SQL's driver gives it; `data` holds the text or bytes.
    static QVariant variant(const Cell &c, const char *data);
    static Cell readPg(const PgRows &r, int row, int i, const char **data);
    static Cell readSqlite(sqlite3_stmt *stmt, int i, const char **data);
    const char *bytes(const Cell &c) const; // a text's or bytes' data; inline below
    Cell cell(int i, const char **data) const; // value i (in range) and its data
    static Value storedValue(const Cell &c, const char *data);
    void readResult() const; // a PostgreSQL row's cells, where its values lie in the result
    // The values, then the texts' bytes (SQLite); a PostgreSQL row's made when first asked.
    mutable std::vector<Cell> cells_;
    int count_ = 0;
    std::shared_ptr<const PgRows> result_; // a PostgreSQL row: the result its texts lie in
    int resultRow_ = 0;
    int first_ = 0;
    mutable bool unread_ = false; // a PostgreSQL row whose cells are not made yet
};

inline const char *StoredRow::bytes(const Cell &c) const
{
    if (c.kind != Kind::Text && c.kind != Kind::Bytes)
        return nullptr;
    if (result_)
        return reinterpret_cast<const char *>(quintptr(c.number));
    return reinterpret_cast<const char *>(cells_.data() + count_) + c.number;
}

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
    if (i < 0 || i >= count_)
        return {};
    if (unread_)
        readResult();
    const Cell &c = cells_[size_t(i)];
    return storedValue(c, bytes(c));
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
