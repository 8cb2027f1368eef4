#include "data/Rows.h"

#include "data/RowClient.h"
#include "data/StatementHook.h"

#include <QVarLengthArray>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace qz::data {

struct PgRows {
    using Kind = StoredRow::Kind;
    explicit PgRows(PGresult *r) : result(r), columns(PQnfields(r)), kinds(size_t(columns))
    {
        for (int i = 0; i < columns; ++i) {
            switch (PQftype(r, i)) {
            case 20: kinds[size_t(i)] = Kind::Int64; break; // BIGINT
            case 21:                                        // SMALLINT
            case 23: kinds[size_t(i)] = Kind::Int32; break; // INTEGER
            case 16: kinds[size_t(i)] = Kind::Bool; break;  // BOOLEAN
            case 700:                                       // REAL
            case 701: kinds[size_t(i)] = Kind::Real; break; // DOUBLE PRECISION
            default: kinds[size_t(i)] = Kind::Text;         // texts, NUMERIC
            }
        }
    }
    PgRows(const PgRows &) = delete;
    PgRows &operator=(const PgRows &) = delete;
    ~PgRows() { PQclear(result); }

    PGresult *result;
    int columns;
    std::vector<Kind> kinds; // by column, the same for every row: what its values are read as
};

struct RowSource {
    static void at(RowValues &row, sqlite3_stmt *stmt)
    {
        row.stmt_ = stmt;
        row.count_ = sqlite3_column_count(stmt);
    }
    static void at(RowValues &row, const std::shared_ptr<const PgRows> &result, int i)
    {
        row.result_ = result->result;
        row.held_ = &result;
        row.count_ = result->columns;
        row.row_ = i;
    }
};

namespace {

// NULL as Qt's drivers bind it: a null variant, or a null text or bytes.
bool boundAsNull(const QVariant &v)
{
    if (v.isNull())
        return true;
    if (v.typeId() == QMetaType::QString)
        return static_cast<const QString *>(v.constData())->isNull();
    if (v.typeId() == QMetaType::QByteArray)
        return static_cast<const QByteArray *>(v.constData())->isNull();
    return false;
}

bool isWholeNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Bool: return true;
    default: return false;
    }
}

bool rowsFailure(QSqlError *error, const QString &text, const QString &code)
{
    if (error)
        *error = QSqlError(QString(), text, QSqlError::StatementError, code);
    return false;
}

bool sqliteFailure(QSqlError *error, sqlite3 *db)
{
    return rowsFailure(error, QString::fromUtf8(sqlite3_errmsg(db)), QString::number(sqlite3_extended_errcode(db)));
}

// A kept statement keeps its values from one run to the next: a call binding fewer would
// run with the previous call's values in the rest, so a count that differs is refused.
bool countDiffers(qsizetype wanted, qsizetype given, QSqlError *error)
{
    if (wanted == given)
        return false;
    rowsFailure(error, QStringLiteral("La instrucción lleva %1 valores y se dieron %2").arg(wanted).arg(given), QString());
    return true;
}

bool sqliteRows(RowClient &t, const QString &sql, const QVariantList &binds,
                const std::function<void(const RowValues &)> &onRow, RowValues &row, QSqlError *error)
{
    sqlite3_stmt *&stmt = t.sqliteRows[sql];
    if (!stmt) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v3(t.sqlite, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr)
            != SQLITE_OK) {
            t.sqliteRows.erase(sql);
            return sqliteFailure(error, t.sqlite);
        }
    }
    if (countDiffers(sqlite3_bind_parameter_count(stmt), binds.size(), error))
        return false;
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant &b = binds.at(i);
        int rc;
        if (boundAsNull(b)) {
            rc = sqlite3_bind_null(stmt, i + 1);
        } else if (isWholeNumber(b)) {
            rc = sqlite3_bind_int64(stmt, i + 1, b.toLongLong());
        } else if (b.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(stmt, i + 1, b.toDouble());
        } else if (b.typeId() == QMetaType::QByteArray) {
            const QByteArray bytes = b.toByteArray();
            rc = sqlite3_bind_blob(stmt, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        } else {
            const QString text = b.toString();
            rc = sqlite3_bind_text16(stmt, i + 1, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) {
            sqlite3_reset(stmt);
            return sqliteFailure(error, t.sqlite);
        }
    }
    RowSource::at(row, stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        onRow(row);
    // Reset at once: a statement left stepping would keep the database's read lock.
    const bool ok = rc == SQLITE_DONE;
    if (!ok)
        sqliteFailure(error, t.sqlite);
    sqlite3_reset(stmt);
    return ok;
}

bool pgRows(RowClient &t, const QString &sql, const QVariantList &binds,
            const std::function<void(const RowValues &)> &onRow, RowValues &row, QSqlError *error)
{
    auto it = t.pgRows.find(sql);
    if (it == t.pgRows.end()) {
        RowClient::PgStatement made{"qzrows_" + QByteArray::number(++t.pgRowsMade), 0};
        PGresult *r = PQprepare(t.pg, made.name.constData(), numberedPlaceholders(sql, &made.params).constData(), 0, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            return pgFailure(error, r);
        PQclear(r);
        it = t.pgRows.emplace(sql, made).first;
    }
    // The server would take a count that differs as a fault of the exchange (SQLSTATE
    // 08P01), as if the session were gone.
    if (countDiffers(it->second.params, binds.size(), error))
        return false;
    // Values as text, as the server reads a literal of the parameter's type.
    std::vector<QByteArray> texts(size_t(binds.size()));
    std::vector<const char *> values(size_t(binds.size()), nullptr);
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant &b = binds.at(i);
        if (boundAsNull(b))
            continue;
        if (b.typeId() == QMetaType::Bool)
            texts[size_t(i)] = b.toBool() ? "true" : "false";
        else if (isWholeNumber(b))
            texts[size_t(i)] = QByteArray::number(b.toLongLong());
        else if (b.typeId() == QMetaType::Double)
            texts[size_t(i)] = QByteArray::number(b.toDouble(), 'g', 17);
        else
            texts[size_t(i)] = b.toString().toUtf8();
        values[size_t(i)] = texts[size_t(i)].constData();
    }
    PGresult *r = PQexecPrepared(t.pg, it->second.name.constData(), int(values.size()), values.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        return pgFailure(error, r);
    // Freed here, or by the last row kept from it (StoredRow).
    const auto held = std::make_shared<const PgRows>(r);
    const int rows = PQntuples(r);
    for (int i = 0; i < rows; ++i) {
        RowSource::at(row, held, i);
        onRow(row);
    }
    return true;
}

} // namespace

bool pgFailure(QSqlError *error, PGresult *r)
{
    // Both read before the result is freed: they point into it.
    const char *code = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    const QString state = code ? QString::fromLatin1(code) : QString();
    const QString text = QString::fromUtf8(PQresultErrorMessage(r));
    PQclear(r);
    return rowsFailure(error, text, state);
}

void RowClient::dropStatements(bool deallocate)
{
    for (const auto &[sql, stmt] : sqliteRows)
        sqlite3_finalize(stmt);
    sqliteRows.clear();
    for (const auto &[sql, made] : pgRows)
        if (pg && deallocate)
            PQclear(PQexec(pg, ("DEALLOCATE " + made.name).constData()));
    pgRows.clear();
}

namespace {

// A whole number as the server writes an integer column's (an optional sign, then
// digits): strtoll's generality costs a list more than the number itself.
qint64 wholeNumber(const char *text)
{
    const bool negative = *text == '-';
    if (negative || *text == '+')
        ++text;
    quint64 n = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        n = n * 10 + quint64(*text - '0');
    return qint64(negative ? quint64(0) - n : n);
}

} // namespace

// Inline: a row's every value goes through it.
Q_ALWAYS_INLINE StoredRow::Cell StoredRow::readPg(const PgRows &r, int row, int i, const char **data)
{
    Cell c;
    *data = nullptr;
    const char *text = PQgetvalue(r.result, row, i);
    // A NULL reads as an empty text: only then is it told apart.
    if (!*text && PQgetisnull(r.result, row, i))
        return c;
    c.kind = r.kinds[size_t(i)];
    switch (c.kind) {
    case Kind::Int64: c.number = wholeNumber(text); break;
    case Kind::Int32: c.number = qint32(wholeNumber(text)); break;
    case Kind::Bool: c.number = text[0] == 't'; break;
    case Kind::Real: c.number = std::bit_cast<qint64>(std::strtod(text, nullptr)); break;
    default:
        *data = text;
        c.length = *text ? PQgetlength(r.result, row, i) : 0; // a text value holds no NUL
    }
    return c;
}

// Inline: a row's every value goes through it.
Q_ALWAYS_INLINE StoredRow::Cell StoredRow::readSqlite(sqlite3_stmt *stmt, int i, const char **data)
{
    // One look-up of the column, then its value read in place: each sqlite3_column_*
    // call finds the column again. The value is read on the thread stepping its
    // statement, on a connection no other thread uses.
    Cell c;
    *data = nullptr;
    sqlite3_value *value = sqlite3_column_value(stmt, i);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        c.kind = Kind::Int64;
        c.number = sqlite3_value_int64(value);
        break;
    case SQLITE_FLOAT:
        c.kind = Kind::Real;
        c.number = std::bit_cast<qint64>(sqlite3_value_double(value));
        break;
    case SQLITE_NULL: break;
    case SQLITE_BLOB:
        c.kind = Kind::Bytes;
        *data = static_cast<const char *>(sqlite3_value_blob(value));
        c.length = sqlite3_value_bytes(value);
        break;
    default:
        c.kind = Kind::Text;
        *data = reinterpret_cast<const char *>(sqlite3_value_text(value));
        c.length = sqlite3_value_bytes(value);
    }
    return c;
}

StoredRow::Cell StoredRow::read(const RowValues &v, int i, const char **data)
{
    if (v.stmt_)
        return readSqlite(v.stmt_, i, data);
    return readPg(**v.held_, v.row_, i, data);
}


QVariant StoredRow::variant(const Cell &c, const char *data)
{
    switch (c.kind) {
    case Kind::Null: return QVariant(QMetaType::fromType<QString>()); // null, and read
    case Kind::Int64: return QVariant(qlonglong(c.number));
    case Kind::Int32: return QVariant(int(c.number));
    case Kind::Bool: return QVariant(c.number != 0);
    case Kind::Real: return QVariant(std::bit_cast<double>(c.number));
    case Kind::Bytes: return QByteArray(data, c.length);
    case Kind::Text: break;
    }
    return QString::fromUtf8(data, c.length);
}

QVariant RowValues::value(int i) const
{
    const char *data;
    const StoredRow::Cell c = StoredRow::read(*this, i, &data);
    return StoredRow::variant(c, data);
}

qint64 RowValues::integer(int i) const
{
    if (stmt_)
        return sqlite3_column_int64(stmt_, i);
    return std::strtoll(PQgetvalue(result_, row_, i), nullptr, 10);
}

void StoredRow::assign(const RowValues &v, int first, int count)
{
    count = std::max(count, 0);
    count_ = count;
    if (v.held_) {
        // The texts stay where the client's result holds them.
        result_ = *v.held_;
        resultRow_ = v.row_;
        first_ = first;
        unread_ = true;
        return;
    }
    // Without a client's result to hold, the row comes from a SQLite statement.
    result_.reset();
    unread_ = false;
    // The cells, then the texts' bytes in the cells after them: one allocation per row
    // (none once a row kept for reuse holds as many). The client's pointers stay good
    // until the next row.
    const size_t n = size_t(count);
    cells_.resize(n);
    QVarLengthArray<const char *, 128> data(count);
    size_t total = 0;
    for (int k = 0; k < count; ++k) {
        Cell &c = cells_[size_t(k)];
        c = readSqlite(v.stmt_, first + k, &data[k]);
        total += size_t(c.length);
    }
    const size_t all = n + (total + sizeof(Cell) - 1) / sizeof(Cell);
    cells_.resize(all);
    char *bytes = reinterpret_cast<char *>(cells_.data() + n);
    qint64 at = 0;
    for (size_t k = 0; k < n; ++k) {
        Cell &c = cells_[k];
        if (c.kind == Kind::Text || c.kind == Kind::Bytes) {
            c.number = at;
            if (c.length > 0)
                std::memcpy(bytes + at, data[qsizetype(k)], size_t(c.length));
            at += c.length;
        }
    }
}

void StoredRow::readResult() const
{
    cells_.resize(size_t(count_));
    for (int k = 0; k < count_; ++k) {
        const char *data;
        Cell &c = cells_[size_t(k)];
        c = readPg(*result_, resultRow_, first_ + k, &data);
        if (data)
            c.number = qint64(quintptr(data));
    }
    unread_ = false;
}

void StoredRow::clear()
{
    count_ = 0; // the cells' storage stays
    result_.reset();
    unread_ = false;
}

StoredRow::Cell StoredRow::cell(int i, const char **data) const
{
    if (unread_)
        readResult();
    const Cell &c = cells_[size_t(i)];
    *data = bytes(c);
    return c;
}

bool StoredRow::isNull(int i) const
{
    if (i < 0 || i >= size())
        return true;
    if (unread_)
        readResult();
    return cells_[size_t(i)].kind == Kind::Null;
}

QVariant StoredRow::value(int i) const
{
    if (i < 0 || i >= size())
        return {};
    const char *data;
    const Cell c = cell(i, &data);
    return variant(c, data);
}

qint64 StoredRow::integer(int i) const
{
    if (i < 0 || i >= size())
        return 0;
    if (unread_)
        readResult();
    const Cell &c = cells_[size_t(i)];
    switch (c.kind) {
    case Kind::Int64:
    case Kind::Int32:
    case Kind::Bool: return c.number;
    case Kind::Null: return 0;
    default: return value(i).toLongLong();
    }
}

QString StoredRow::text(int i) const
{
    if (const std::optional<QByteArrayView> b = utf8(i))
        return QString::fromUtf8(*b);
    return value(i).toString();
}

std::optional<QByteArrayView> StoredRow::utf8(int i) const
{
    if (i < 0 || i >= size())
        return std::nullopt;
    if (unread_)
        readResult();
    const Cell &c = cells_[size_t(i)];
    if (c.kind == Kind::Null)
        return QByteArrayView();
    if (c.kind != Kind::Text)
        return std::nullopt;
    return QByteArrayView(bytes(c), c.length);
}

bool readRows(const QString &sql, const QVariantList &binds, const std::function<void(const RowValues &)> &onRow,
              QSqlError *error)
{
    statementRun(sql, binds);
    QString openError;
    RowClient *client = threadRowClient(&openError);
    if (!client)
        return rowsFailure(error, openError, QString());
    RowClient &t = *client;
    if (t.sqliteRows.size() + t.pgRows.size() >= kMaxStatements)
        t.dropStatements(true);
    RowValues row;
    if (t.sqlite)
        return sqliteRows(t, sql, binds, onRow, row, error);
    if (t.pg)
        return pgRows(t, sql, binds, onRow, row, error);
    return rowsFailure(error, QStringLiteral("Motor de base de datos sin acceso directo"), QString());
}

// '?' placeholders as PostgreSQL numbers them; quoted texts and names are left alone.
QByteArray numberedPlaceholders(const QString &sql, int *count)
{
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote;
    int n = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            out += u'$' + QString::number(++n);
            continue;
        }
        out += c;
    }
    if (count)
        *count = n;
    return out.toUtf8();
}


} // namespace qz::data
