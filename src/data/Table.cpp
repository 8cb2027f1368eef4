#include "data/Table.h"

#include "data/Rows.h"
#include "data/Search.h"
#include "data/Transaction.h"
#include "platform/Texts.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <mutex>
#include <unordered_map>

namespace qz::data {

namespace {

constexpr int kNoMoreRows = 33;
constexpr int kNotFound = 35;
constexpr int kNotOpen = 37;
constexpr int kDuplicateKey = 40;
constexpr int kChangedElsewhere = 89;
constexpr int kDriverError = 90;

QString runtimeMessage(int code)
{
    QString text = qz::runtimeErrorMessage(code);
    if (text.isEmpty()) {
        static std::once_flag once;
        std::call_once(once, [] { qz::installRuntimeTexts(); });
        text = qz::runtimeErrorMessage(code);
    }
    return text;
}

bool isUniqueViolation(const QSqlError &e)
{
    const QString code = e.nativeErrorCode();
    if (code == QLatin1String("23505")) // PostgreSQL unique_violation
        return true;
    // SQLite: SQLITE_CONSTRAINT or its extended UNIQUE / PRIMARYKEY codes; NOT NULL
    // and CHECK share the primary code, so the message decides.
    return e.databaseText().contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive);
}

// PostgreSQL refuses a decimal wider than NUMERIC(p,s); SQLite would keep it. Both refuse.
bool fitsPrecision(const FieldDef &f, const QVariant &v)
{
    qz::Decimal d;
    fromVariant(v, d);
    if (f.size > 18)
        return true;
    qint64 limit = 1;
    for (int i = 0; i < f.size; ++i)
        limit *= 10;
    const qint64 units = d.unitsAt(f.scale);
    return units < limit && units > -limit;
}

} // namespace

Table::Table(const TableDef &def, void *record) : def_(&def), record_(record) {}

bool Table::fail(int code, const QString &driverText)
{
    errorCode_ = code;
    driverText_ = driverText;
    return false;
}

QString Table::errorText() const
{
    if (errorCode_ == 0)
        return {};
    if (errorCode_ == kDriverError && !driverText_.isEmpty())
        return driverText_;
    const QString text = runtimeMessage(errorCode_);
    return text.isEmpty() ? driverText_ : text;
}

QString Table::col(int field) const
{
    // Statements are built again and again (a list's filters, every page): each quoted
    // name is made once per thread.
    thread_local QHash<const FieldDef *, QString> quoted;
    const FieldDef *f = &def_->fields[size_t(field)];
    QString &q = quoted[f];
    if (q.isEmpty())
        q = Database::quote(columnName(*f));
    return q;
}

QString Table::qualified()
{
    return Database::sqlName(*def_);
}

// Starts a verb: clears the error, checks the connection and the table's database.
bool Table::begin(QString &name)
{
    errorCode_ = 0;
    driverText_.clear();
    if (!Database::isOpen())
        return fail(kDriverError, Database::lastOpenError());
    name = qualified();
    if (name.isEmpty())
        return fail(kNotOpen);
    return true;
}

bool Table::validKey(int key)
{
    if (key >= 0 && size_t(key) < def_->keys.size() && !def_->keys[size_t(key)].numeric())
        return true;
    return fail(kDriverError, QStringLiteral("Clave no valida en ") + QLatin1String(def_->name));
}

QVariant Table::storedValue(int field) const
{
    return toStorage(def_->fields[size_t(field)], def_->get(record_, field));
}

QVariant Table::keyValue(const KeyPart &part, const QVariant &stored)
{
    return part.folded ? QVariant(foldSearchText(stored.toString())) : stored;
}

QString Table::keyCol(const KeyPart &part) const
{
    return part.folded ? Database::quote(foldedCompanionName(def_->fields[size_t(part.field)])) : col(part.field);
}

QVariantList Table::keyValuesFromBuffer(int key) const
{
    QVariantList values;
    for (const KeyPart &p : def_->keys[size_t(key)].parts)
        values << keyValue(p, storedValue(p.field));
    return values;
}

namespace {

// A row read as the id, then every field in record order (invalid for a field not read):
// `value(i)` is the i-th column of a select list of every field, or of the id and
// `readColumns` when `partial`.
template <class Value>
QVariantList rowFrom(int fields, bool partial, const std::vector<int> &readColumns, const Value &value)
{
    QVariantList row(fields + 1);
    QVariant *v = row.data();
    v[0] = value(0);
    if (!partial)
        for (int i = 1; i <= fields; ++i)
            v[i] = value(i);
    else
        for (size_t j = 0; j < readColumns.size(); ++j)
            v[readColumns[j] + 1] = value(int(j) + 1);
    return row;
}

// Storage of rows used up, kept for the next batches on this thread: a scan reads its
// rows into the same memory again instead of allocating each one anew.
constexpr size_t kSpareRows = 256;

std::vector<StoredRow> &spareRows()
{
    thread_local std::vector<StoredRow> spare;
    return spare;
}

void keepSpare(StoredRow &&row)
{
    std::vector<StoredRow> &spare = spareRows();
    if (spare.size() < kSpareRows) {
        row.clear(); // a PostgreSQL row's result is freed with the last row that keeps it
        spare.push_back(std::move(row));
    }
}

// The row `sql` gives (at most one: LIMIT 1, or an id), read straight from the engine's
// client as a cursor's batches are: 1 when there is one, 0 when none, -1 on failure.
int readOne(const QString &sql, const QVariantList &binds, StoredRow &row, QSqlError &e)
{
    bool found = false;
    const bool ok = readRows(sql, binds,
                             [&](const RowValues &v) {
                                 row.assign(v, 0, v.count());
                                 found = true;
                             },
                             &e);
    return !ok ? -1 : found ? 1 : 0;
}

} // namespace

namespace {

// storedFits() for the values a row mostly holds, inline (a row's every value goes through
// it): a whole number within a number field's type, a text no longer in bytes than its
// field is in characters (UTF-8 has at least a byte per character). Anything else, and
// every value that does not fit, has storedFits() look at it whole.
Q_ALWAYS_INLINE bool fitsStored(const FieldDef &f, const StoredRow &row, int c, StoredValue *out)
{
    const StoredRow::Value v = row.stored(c);
    const auto whole = [&](qint64 min, qint64 max) {
        if (v.kind != StoredRow::Stored::Whole || v.number < min || v.number > max)
            return false;
        out->number = v.number;
        out->isText = false;
        return true;
    };
    switch (f.type) {
    case FieldType::Text:
    case FieldType::FixedText:
        if (v.kind == StoredRow::Stored::Text && (f.size <= 0 || v.bytes.size() <= f.size)) {
            out->number = 0;
            out->text = v.bytes;
            out->isText = true;
            return true;
        }
        break;
    case FieldType::Long:
    case FieldType::Date:
    case FieldType::Time:
        if (whole(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()))
            return true;
        break;
    case FieldType::Short:
        if (whole(std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()))
            return true;
        break;
    default: break;
    }
    return storedFits(f, row, c, out);
}

} // namespace

// Field `i` from column `c` of `from`, as storedFits() found it holds it (`v`). Inline:
// a row's every value goes through it.
Q_ALWAYS_INLINE void Table::setField(int i, const StoredRow &from, int c, const StoredValue &v)
{
    const FieldDef &f = def_->fields[size_t(i)];
    void *field = fieldAddress_[size_t(i)];
    if (!field) {
        def_->set(record_, i,
                  f.type == FieldType::Text || f.type == FieldType::FixedText
                      ? QVariant(from.text(c))
                      : f.type == FieldType::Decimal ? QVariant::fromValue(qz::Decimal::fromUnits(v.number, f.scale))
                                                     : QVariant(qlonglong(v.number)));
        return;
    }
    switch (f.type) {
    case FieldType::Text:
    case FieldType::FixedText: {
        QString &value = *static_cast<QString *>(field);
        if (v.isText && v.text.isEmpty()) {
            // Most texts of a row are empty: an empty text, never a null one (the
            // column is NOT NULL), as a read through a QVariant gives it.
            if (!value.isEmpty() || value.isNull())
                value = QStringLiteral("");
        } else {
            value = v.isText ? QString::fromUtf8(v.text) : from.value(c).toString();
            if (value.isNull())
                value = QStringLiteral("");
        }
        break;
    }
    case FieldType::Long:
    case FieldType::Date:
    case FieldType::Time: *static_cast<qint32 *>(field) = qint32(v.number); break;
    case FieldType::Short: *static_cast<qint16 *>(field) = qint16(v.number); break;
    case FieldType::Byte: *static_cast<quint8 *>(field) = quint8(v.number); break;
    case FieldType::Decimal: *static_cast<qz::Decimal *>(field) = qz::Decimal::fromUnits(v.number, f.scale); break;
    }
}

// The row as read (the id, then every field, or the fields of setReadFields by the
// select list it was read by) into the buffer, straight into its fields without a
// QVariant per value. Every value is checked against its field first: one the field
// cannot hold refuses the whole row (code 90, the table, field and row named), the
// buffer keeps what it had and the table has no current row, so no put() can write a
// misread value back. `row` is left as it was then.
bool Table::loadStored(StoredRow &&row)
{
    const int n = int(def_->fields.size());
    const bool partial = !readMask_.empty();
    const int read = partial ? int(readColumns_.size()) : n;
    // The values as their fields hold them, each looked at once: kept from the check to
    // the load (a text's bytes stay where the row keeps them), the storage from row to row.
    thread_local std::vector<StoredValue> values;
    values.resize(size_t(n));
    for (int j = 0; j < read; ++j) {
        const int i = partial ? readColumns_[size_t(j)] : j;
        if (!fitsStored(def_->fields[size_t(i)], row, j + 1, &values[size_t(i)]))
            return refuseStored(row, i, j + 1);
    }
    if (partial) {
        readRow_ = rowFrom(n, true, readColumns_, [&row](int c) { return row.value(c); });
        rowStored_ = false;
        partialRow_ = read < n;
        if (partialRow_)
            def_->clear(record_);
    } else {
        std::swap(storedRow_, row);
        rowStored_ = true;
        readRow_.clear();
        partialRow_ = false;
    }
    const StoredRow &from = partial ? row : storedRow_;
    currentId_ = from.integer(0);
    if (fieldAddress_.empty()) {
        fieldAddress_.resize(size_t(n));
        for (int i = 0; i < n; ++i)
            fieldAddress_[size_t(i)] = def_->address ? def_->address(record_, i) : nullptr;
    }
    for (int j = 0; j < read; ++j) {
        const int i = partial ? readColumns_[size_t(j)] : j;
        setField(i, from, j + 1, values[size_t(i)]);
    }
    keepSpare(std::move(row));
    return true;
}

// Field `field`'s column in the rows read (0 is the id); -1 when they do not have it.
int Table::columnOf(int field) const
{
    if (readMask_.empty())
        return field + 1;
    const auto at = std::find(readColumns_.cbegin(), readColumns_.cend(), field);
    return at == readColumns_.cend() ? -1 : int(at - readColumns_.cbegin()) + 1;
}

// A row whose field `i` (column `c`) holds a value the field cannot: refused by name.
bool Table::refuseStored(const StoredRow &row, int i, int c)
{
    const FieldDef &f = def_->fields[size_t(i)];
    // The row by its id, and by its first key's texts when that key names one row.
    QString which = QString::number(row.integer(0));
    QStringList key;
    if (!def_->keys.empty() && def_->keys.front().unique) {
        for (const KeyPart &p : def_->keys.front().parts) {
            const FieldDef &kf = def_->fields[size_t(p.field)];
            const int kc = columnOf(p.field);
            StoredValue unused;
            if (kc < 0 || (kf.type != FieldType::Text && kf.type != FieldType::FixedText)
                || !storedFits(kf, row, kc, &unused)) {
                key.clear();
                break;
            }
            key << columnName(kf) + QLatin1Char(' ') + row.text(kc).trimmed();
        }
    }
    if (!key.isEmpty())
        which += QStringLiteral(" (") + key.join(QStringLiteral(", ")) + QLatin1Char(')');
    QString stored = row.value(c).toString();
    if (stored.size() > 40)
        stored = stored.left(40) + QChar(0x2026);
    detachPosition(); // the position stays where it was, apart from the current row
    currentId_ = 0;
    readRow_.clear();
    rowStored_ = false;
    partialRow_ = false;
    return fail(kDriverError, QStringLiteral("El valor guardado en %1.%2 de la fila %3 no cabe en el campo: %4. La fila "
                                             "no se leyó; hay que corregir ese valor en la base de datos.")
                                  .arg(QLatin1String(def_->name), columnName(f), which, stored));
}

const QVariantList &Table::currentRow()
{
    if (rowStored_) {
        readRow_ = rowFrom(int(def_->fields.size()), false, readColumns_, [this](int i) { return storedRow_.value(i); });
        rowStored_ = false;
    }
    return readRow_;
}

void Table::detachPosition()
{
    if (!posIsCurrent_)
        return;
    posRow_ = currentRow();
    posIsCurrent_ = false;
}

// Column `column` (0: the id) of the position's row.
QVariant Table::positionValue(int column)
{
    if (!posIsCurrent_)
        return posRow_.value(column);
    return rowStored_ ? storedRow_.value(column) : readRow_.value(column);
}

// What a read by `key` (-1: none) selects: the id and every field, or the fields of
// setReadFields and the key's.
QString Table::selectList(int key)
{
    if (readMask_.empty())
        return rowSelectList(*def_);
    if (readListKey_ != key) {
        std::vector<bool> mask = readMask_;
        if (key >= 0)
            for (const KeyPart &p : def_->keys[size_t(key)].parts)
                mask[size_t(p.field)] = true;
        readColumns_.clear();
        QStringList cols{rowIdColumn()};
        for (size_t i = 0; i < mask.size(); ++i)
            if (mask[i]) {
                readColumns_.push_back(int(i));
                cols << col(int(i));
            }
        readList_ = cols.join(QStringLiteral(", "));
        readListKey_ = key;
    }
    return readList_;
}

void Table::setReadFields(const std::vector<int> &fields)
{
    readMask_.clear();
    if (!fields.empty()) {
        readMask_.assign(def_->fields.size(), false);
        for (int f : fields)
            if (f >= 0 && size_t(f) < readMask_.size())
                readMask_[size_t(f)] = true;
    }
    readListKey_ = -2;
    dropCache();
}

// The key's columns with `values` (may be empty) at a position; a non-unique key reads
// equal keys in row id order.
std::vector<KeysetColumn> Table::keysetColumns(int key, const QVariantList &values, bool withId, qint64 id) const
{
    const KeyDef &k = def_->keys[size_t(key)];
    std::vector<KeysetColumn> cols;
    for (size_t i = 0; i < k.parts.size(); ++i)
        cols.push_back({keyCol(k.parts[i]), values.value(int(i)), k.parts[i].descending});
    if (withId && !k.unique)
        cols.push_back({rowIdColumn(), QVariant(id), false});
    return cols;
}

QString Table::orderBy(int key, bool forward) const
{
    return keysetOrderBy(keysetColumns(key, {}, true, 0), forward);
}

void Table::placeAfter(const QVariantList &row)
{
    dropCache();
    if (key_ < 0)
        return;
    pos_ = Pos::AfterRow;
    posRow_ = row;
    posIsCurrent_ = false;
}

// Runs one statement; the query stays valid until finish().
bool Table::run(QSqlQuery *&q, const QString &sql, const QVariantList &binds)
{
    QSqlError e;
    q = Database::runPrepared(sql, binds, &e);
    if (!q) // errorText notes a colleague's lock: the step around may wait and try again
        return fail(isUniqueViolation(e) ? kDuplicateKey : kDriverError, Database::errorText(e));
    return true;
}

// ---- reading -----------------------------------------------------------------------

bool Table::fetch(int key)
{
    QString name;
    if (!begin(name) || !validKey(key))
        return false;
    QStringList where;
    QVariantList binds = keyValuesFromBuffer(key);
    for (const KeyPart &p : def_->keys[size_t(key)].parts)
        where << keyCol(p) + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("SELECT ") + selectList(key) + QStringLiteral(" FROM ") + name
        + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ")
        + orderBy(key, true) + QStringLiteral(" LIMIT 1");
    StoredRow row;
    QSqlError e;
    const int found = readOne(sql, binds, row, e);
    if (found < 0)
        return fail(kDriverError, Database::errorText(e));
    if (found == 0)
        return fail(kNotFound);
    if (!loadStored(std::move(row)))
        return false;
    key_ = key;
    placeAfter(currentRow());
    return true;
}

Found Found::unreadable(const Table &t)
{
    Found f(Unreadable);
    f.table = QLatin1String(t.def().name);
    f.error = t.errorText();
    return f;
}

Found Table::found(bool read) const
{
    if (read)
        return Found::Yes;
    if (errorCode_ == kNotFound || errorCode_ == kNoMoreRows)
        return Found::No;
    return Found::unreadable(*this);
}

Found Table::lookup(int key) { return found(fetch(key)); }

bool Table::fetchId(qint64 id)
{
    QString name;
    if (!begin(name))
        return false;
    const QString sql = QStringLiteral("SELECT ") + selectList(-1) + QStringLiteral(" FROM ") + name
        + QStringLiteral(" WHERE \"QZ_ID\" = ?");
    StoredRow row;
    QSqlError e;
    const int found = readOne(sql, {id}, row, e);
    if (found < 0)
        return fail(kDriverError, Database::errorText(e));
    if (found == 0)
        return fail(kNotFound);
    if (!loadStored(std::move(row)))
        return false;
    placeAfter(currentRow());
    return true;
}

// A new cursor on `key` at `where`; false (code 90) for a key the table does not have.
bool Table::startCursor(int key, Pos where)
{
    errorCode_ = 0;
    if (!validKey(key))
        return false;
    key_ = key;
    pos_ = where;
    posValues_.clear();
    posRow_.clear();
    posIsCurrent_ = false;
    dropCache();
    return true;
}

void Table::set(int key)
{
    if (!startCursor(key, Pos::AtKey))
        return;
    posValues_ = keyValuesFromBuffer(key);
}

void Table::setStart(int key)
{
    startCursor(key, Pos::Start);
}

void Table::setEnd(int key)
{
    startCursor(key, Pos::End);
}

bool Table::readBatch(bool forward)
{
    QString name;
    if (!begin(name))
        return false;
    if (cacheHoldsRest_)
        return true; // none left
    QStringList where;
    QVariantList binds;
    if (pos_ == Pos::AtKey || pos_ == Pos::AfterRow) {
        const bool inclusive = pos_ == Pos::AtKey;
        // Equal keys of a non-unique key are told apart by the row id. After a row, the
        // position's values are taken from it only here, once per batch.
        QVariantList values = posValues_;
        qint64 id = 0;
        if (!inclusive) {
            values.clear();
            for (const KeyPart &p : def_->keys[size_t(key_)].parts)
                values << keyValue(p, positionValue(1 + p.field));
            id = positionValue(0).toLongLong();
        }
        const QString cond = keysetCondition(keysetColumns(key_, values, !inclusive, id), forward, inclusive, binds);
        if (!cond.isEmpty())
            where << cond;
    }
    if (!filterSql_.isEmpty()) {
        where << QLatin1Char('(') + filterSql_ + QLatin1Char(')');
        binds += filterBinds_;
    }
    QString sql = QStringLiteral("SELECT ") + selectList(key_) + QStringLiteral(" FROM ") + name;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + orderBy(key_, forward) + QStringLiteral(" LIMIT ")
        + QString::number(qMax(1, batch_));
    // A cursor's batches are the same statement again and again: read straight from the
    // engine's client.
    QSqlError e;
    std::vector<StoredRow> &spare = spareRows();
    const bool ok = readRows(sql, binds,
                             [&](const RowValues &v) {
                                 if (spare.empty()) {
                                     cache_.emplace_back();
                                 } else {
                                     cache_.push_back(std::move(spare.back()));
                                     spare.pop_back();
                                 }
                                 cache_.back().assign(v, 0, v.count());
                             },
                             &e);
    if (!ok) {
        dropCache();
        return fail(kDriverError, Database::errorText(e));
    }
    // Fewer rows than asked for: these are the last ones this way, and the step after
    // them needs no query that would come back empty.
    cacheHoldsRest_ = int(cache_.size()) < qMax(1, batch_);
    return true;
}

bool Table::step(bool forward)
{
    errorCode_ = 0;
    driverText_.clear();
    if (key_ < 0 || pos_ == Pos::None)
        return fail(kNoMoreRows);
    if (forward_ != forward) {
        dropCache();
        forward_ = forward;
    }
    if (cache_.empty()) {
        if (pos_ == Pos::End && forward)
            return fail(kNoMoreRows);
        if (!readBatch(forward))
            return false;
        if (cache_.empty())
            return fail(kNoMoreRows);
    }
    StoredRow row = std::move(cache_.front());
    cache_.pop_front();
    if (!loadStored(std::move(row))) {
        // The cursor goes on past the row refused.
        posRow_ = rowFrom(int(def_->fields.size()), !readMask_.empty(), readColumns_,
                          [&row](int c) { return row.value(c); });
        pos_ = Pos::AfterRow;
        posIsCurrent_ = false;
        keepSpare(std::move(row));
        return false;
    }
    pos_ = Pos::AfterRow;
    posIsCurrent_ = true;
    posRow_.clear();
    return true;
}

bool Table::next()
{
    return step(true);
}

bool Table::previous()
{
    return step(false);
}

qint64 Table::records()
{
    QString name;
    if (!begin(name))
        return 0;
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + name;
    if (!filterSql_.isEmpty())
        sql += QStringLiteral(" WHERE (") + filterSql_ + QLatin1Char(')');
    QSqlQuery *q = nullptr;
    if (!run(q, sql, filterBinds_))
        return 0;
    const qint64 n = q->next() ? q->value(0).toLongLong() : 0;
    q->finish();
    return n;
}

void Table::setFilter(const QString &sql, const QVariantList &binds)
{
    filterSql_ = sql.trimmed();
    filterBinds_ = binds;
    dropCache();
}

void Table::clearFilter()
{
    setFilter(QString());
}

QString Table::matchCondition(const QString &column, QVariantList &binds, const QString &pattern)
{
    // Both sides folded alike (case and accents); the condition only narrows the rows
    // the order's index yields, so a list still reads a page at a time.
    return foldedMatch(column, pattern, binds);
}

// ---- writing -----------------------------------------------------------------------

// Inside a PostgreSQL transaction a failed statement would poison the whole batch;
// a savepoint keeps the failure to this one write, as on SQLite.
bool Table::writeBegin()
{
    cacheHoldsRest_ = false; // the row written may lie past the last one read
    savepoint_ = guardWrites_ && Database::engine() == Engine::PostgreSQL && Database::transactionDepth() > 0;
    if (!savepoint_)
        return true;
    QString error;
    if (!Database::exec(QStringLiteral("SAVEPOINT qz_w"), {}, &error)) {
        savepoint_ = false;
        return fail(kDriverError, error);
    }
    return true;
}

void Table::writeEnd(bool ok)
{
    if (!savepoint_)
        return;
    if (!ok)
        Database::exec(QStringLiteral("ROLLBACK TO SAVEPOINT qz_w"));
    Database::exec(QStringLiteral("RELEASE SAVEPOINT qz_w"));
    savepoint_ = false;
}

// Rewrites or deletes the current row; a row no longer there is code 33.
bool Table::changeCurrent(const QString &sql, const QVariantList &binds)
{
    if (!writeBegin())
        return false;
    QSqlQuery *q = nullptr;
    if (!run(q, sql, binds)) {
        writeEnd(false);
        return false;
    }
    const int affected = q->numRowsAffected();
    q->finish();
    writeEnd(true);
    if (affected == 0)
        return fail(kNoMoreRows);
    return true;
}

bool Table::rowValues(QStringList *columns, QVariantList &values, const QVariantList *unchangedFrom)
{
    writtenRow_.clear();
    writtenRow_ << QVariant(currentId_); // the id, as a row read begins
    for (size_t i = 0; i < def_->fields.size(); ++i) {
        const FieldDef &f = def_->fields[i];
        const QVariant raw = def_->get(record_, int(i));
        if (f.type == FieldType::Decimal && !fitsPrecision(f, raw))
            return fail(kDriverError, QStringLiteral("Valor fuera de rango en ") + QLatin1String(def_->prefix)
                            + QLatin1Char(':') + columnName(f));
        const QVariant v = toStorage(f, raw);
        writtenRow_ << v;
        if (unchangedFrom && unchangedFrom->at(int(i) + 1) == v)
            continue;
        if (columns)
            *columns << Database::quote(columnName(f));
        values << v;
        if (f.hasDateCompanion()) {
            if (columns)
                *columns << Database::quote(dateCompanionName(f));
            values << dateCompanionValue(int(v.toLongLong()));
        }
        if (def_->hasFoldedCompanion(int(i))) {
            if (columns)
                *columns << Database::quote(foldedCompanionName(f));
            values << QVariant(foldSearchText(v.toString()));
        }
    }
    return true;
}

bool Table::add()
{
    QString name;
    if (!begin(name))
        return false;
    QVariantList values;
    if (!rowValues(nullptr, values))
        return false;
    const bool pg = Database::engine() == Engine::PostgreSQL;
    // Every field goes in, so the statement depends only on where the table lives:
    // made once per thread, not for every row a batch adds.
    thread_local std::unordered_map<QString, QString> inserts;
    QString &sql = inserts[name + (pg ? QStringLiteral("|pg") : QString())];
    if (sql.isEmpty()) {
        QStringList columns;
        QVariantList unused;
        rowValues(&columns, unused);
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        sql = QStringLiteral("INSERT INTO ") + name + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
            + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')')
            + (pg ? QStringLiteral(" RETURNING \"QZ_ID\"") : QString());
    }
    if (!writeBegin())
        return false;
    QSqlQuery *q = nullptr;
    if (!run(q, sql, values)) {
        writeEnd(false);
        return false;
    }
    qint64 id = 0;
    if (pg)
        id = q->next() ? q->value(0).toLongLong() : 0;
    else
        id = q->lastInsertId().toLongLong();
    q->finish();
    writeEnd(true);
    currentId_ = id;
    writtenRow_[0] = QVariant(id);
    detachPosition(); // the cursor goes on from where it was
    readRow_ = writtenRow_;
    rowStored_ = false;
    partialRow_ = false;
    return true;
}

bool Table::put()
{
    QString name;
    if (!begin(name))
        return false;
    if (currentId_ == 0)
        return fail(kNoMoreRows);
    if (partialRow_) // the fields not read would be written empty
        return fail(kDriverError, QStringLiteral("El registro de ") + QLatin1String(def_->name)
                                      + QStringLiteral(" se leyó en parte y no se puede grabar."));
    // Only the row as this table read (or last wrote) it is rewritten: a colleague's
    // change since then is never overwritten silently.
    const QVariantList &read = currentRow();
    const bool watched = read.size() == int(def_->fields.size()) + 1;
    QStringList columns;
    QVariantList values;
    // Of a row read whole, only the fields that changed are set: every index on a
    // column set is rewritten, changed or not, and journaled with it.
    if (!rowValues(&columns, values, watched ? &read : nullptr))
        return false;
    if (columns.isEmpty() && !rowValues(&columns, values)) // nothing changed: still checked
        return false;
    QStringList sets;
    for (const QString &c : columns)
        sets << c + QStringLiteral(" = ?");
    QVariantList binds = values;
    binds << currentId_;
    QString sql = QStringLiteral("UPDATE ") + name + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
        + QStringLiteral(" WHERE \"QZ_ID\" = ?");
    if (watched) {
        for (size_t i = 0; i < def_->fields.size(); ++i) {
            sql += QStringLiteral(" AND ") + col(int(i)) + QStringLiteral(" = ?");
            binds << read.at(int(i) + 1);
        }
    }
    if (changeCurrent(sql, binds)) {
        detachPosition(); // the cursor goes on from the row as it was read
        readRow_ = writtenRow_;
        return true;
    }
    if (errorCode_ == kNoMoreRows && watched && rowExists(name))
        return fail(kChangedElsewhere);
    return false;
}

bool Table::rowExists(const QString &name)
{
    QSqlQuery *q = nullptr;
    const int code = errorCode_;
    if (!run(q, QStringLiteral("SELECT 1 FROM ") + name + QStringLiteral(" WHERE \"QZ_ID\" = ?"), {currentId_}))
        return false;
    const bool found = q->next();
    q->finish();
    errorCode_ = code;
    return found;
}

bool Table::remove()
{
    QString name;
    if (!begin(name))
        return false;
    if (currentId_ == 0)
        return fail(kNoMoreRows);
    const QString sql = QStringLiteral("DELETE FROM ") + name + QStringLiteral(" WHERE \"QZ_ID\" = ?");
    if (!changeCurrent(sql, {currentId_}))
        return false;
    currentId_ = 0;
    return true;
}

} // namespace qz::data
