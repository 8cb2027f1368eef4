#pragma once
// Table object: the verbs the windows use over one record buffer.
// Cursors are keyset queries (WHERE (k1,k2,id) > (?,?,?) ORDER BY ... LIMIT n),
// so a list or a scan costs what it reads.
//
// Error codes follow the runtime's numbers (texts in platform/Texts):
//   33 no more rows / record not available, 35 record not found, 37 table not open,
//   40 duplicate key, 89 the row was changed by another user since this table read it
//   (put() refuses; the buffer keeps what was typed), 90 driver error (errorText() has
//   the driver's text), or a read refused because a stored value is one its field
//   cannot hold (errorText() names the table, field and row; the buffer keeps what it
//   had and there is no current row: put() gives 33).
#include "data/Database.h"
#include "data/Dictionary.h"
#include "data/Keyset.h"
#include "data/Rows.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <deque>
#include <vector>

namespace qz::data {

class Table;

// The answer of a look-up of a code in its table: the row is there (and current), it is
// not, or it could not be read (server gone, session lost, a colleague's lock, a damaged
// file). Only No may say the code does not exist, open a list or clear a field; an
// unreadable one is shown in the data layer's words and the clerk's value is kept.
struct Found {
    enum State { Yes, No, Unreadable };
    Found(State s = No) : state(s) {}
    static Found unreadable(const Table &t);

    bool yes() const { return state == Yes; }
    bool no() const { return state == No; }
    bool failed() const { return state == Unreadable; }

    State state;
    QString table; // Unreadable: the table that could not be read
    QString error; // Unreadable: why, as Table::errorText() words it
};

class Table {
public:
    Table(const TableDef &def, void *record);
    template <class R>
    explicit Table(R &record) : Table(R::def(), &record) {}

    const TableDef &def() const { return *def_; }
    void *record() const { return record_; }
    void clearRecord() { def_->clear(record_); }

    // GET(file, key): exact match on all components of `key` taken from the buffer
    // (the first of equal rows of a non-unique key; the filter does not apply).
    // The row becomes current and the cursor stands on it: next()/previous() go on from it.
    bool fetch(int key);
    // fetch() as a look-up: found, not found, or not read (errorText() says why). Every
    // check of a code against its table asks this, never a bare fetch().
    Found lookup(int key);
    // What the read just made (`read` its result) found: a row, none (no such key, no
    // more rows), or nothing readable.
    Found found(bool read) const;
    // SET(key, key): the next next() returns the first row whose key >= the buffer's key
    // values; previous() the last row whose key <= them.
    void set(int key);
    // SET(key): from the first row (next) or the last row (previous) in key order.
    void setStart(int key);
    // Before the end: previous() returns the last row, next() none (33).
    void setEnd(int key);
    // Rows come relative to the last row read: a change of direction returns the row
    // before (after) it, never the same row again. No more rows: false, code 33.
    bool next();
    bool previous();

    bool add();     // INSERT the buffer; the row becomes current (the cursor stays where it was)
    // UPDATE the current row from the buffer (33 when there is none; 89 when another
    // user changed it since this table read or wrote it: nothing is written).
    bool put();
    bool remove();  // DELETE the current row (33 when there is none)
    qint64 records();  // rows passing the filter (0 with the error code on failure)

    // An extra condition for set/next/previous/records. `sql` may use columns
    // through col(); values only as '?' placeholders bound from `binds`.
    void setFilter(const QString &sql, const QVariantList &binds = {});
    void clearFilter();
    QString col(int field) const; // quoted column name
    // A key component's quoted column (the "_K" companion of a '~' component) and its
    // value as that column holds it, from a field's stored value.
    QString keyCol(const KeyPart &part) const;
    static QVariant keyValue(const KeyPart &part, const QVariant &stored);

    // The browses' search ("9DOS", "1DOS"): a wildcard match ("*" any run, "?" one
    // character) of a text field against a user's pattern that ignores case and
    // accents ("NÓMINA" finds "Nómina") alike on both engines (data/Search.h), as bound
    // SQL; the user's own LIKE characters are escaped.
    static QString matchCondition(const QString &column, QVariantList &binds, const QString &pattern);

    int errorCode() const { return errorCode_; }
    QString errorText() const; // driver text, or the runtime's message for the code
    qint64 currentId() const { return currentId_; }
    // The buffer's value of a field as the database stores it.
    QVariant storedValue(int field) const;
    // Reload the row with this id into the buffer (e.g. a list's highlighted row).
    bool fetchId(qint64 id);

    // Rows per keyset query.
    void setBatch(int n) { batch_ = n; }

    // Reads (fetch, next, previous, fetchId) fill only `fields` of the buffer, and the
    // fields of the key read by, which a cursor needs; the others are left cleared. For
    // scans that use a few fields of a wide row. A row read so is never rewritten: put()
    // refuses it (code 90). Empty: every field, as by default.
    void setReadFields(const std::vector<int> &fields);

    // For a caller that rolls its whole transaction back when a write of this table
    // fails: its writes then go without the savepoint that otherwise keeps a failure to
    // the one write on PostgreSQL (two round trips each).
    void setFailureEndsBatch() { guardWrites_ = false; }

private:
    bool fail(int code, const QString &driverText = {});
    bool readBatch(bool forward);
    QString qualified();
    QVariantList keyValuesFromBuffer(int key) const;
    QString selectList(int key);
    // A row as read into the buffer, its values checked against their fields first
    // (Table.cpp); readRow_ is made from a whole row only when asked for (currentRow()).
    bool loadStored(StoredRow &&row);
    void setField(int i, const StoredRow &from, int c, const StoredValue &v);
    bool refuseStored(const StoredRow &row, int i, int c);
    int columnOf(int field) const;
    const QVariantList &currentRow();
    // The position's row stands apart from the current row before the current row changes.
    void detachPosition();
    QVariant positionValue(int column);
    bool begin(QString &name);
    bool validKey(int key);
    std::vector<KeysetColumn> keysetColumns(int key, const QVariantList &values, bool withId, qint64 id) const;
    QString orderBy(int key, bool forward) const;
    void placeAfter(const QVariantList &row);
    bool run(QSqlQuery *&q, const QString &sql, const QVariantList &binds);
    bool step(bool forward);
    bool writeBegin();
    void writeEnd(bool ok);
    bool changeCurrent(const QString &sql, const QVariantList &binds);
    // The columns (when asked for) and stored values of a write, and writtenRow_; with
    // `unchangedFrom` (a row as read) its fields that hold the same value are left out.
    bool rowValues(QStringList *columns, QVariantList &values, const QVariantList *unchangedFrom = nullptr);
    bool rowExists(const QString &name);

    const TableDef *def_;
    void *record_;
    int errorCode_ = 0;
    QString driverText_;
    qint64 currentId_ = 0;
    QVariantList readRow_;    // the current row as read or last written: the id, then the fields (stored form)
    StoredRow storedRow_;     // the current row as read ahead, while readRow_ is not made yet
    bool rowStored_ = false;  // readRow_ is to be made from storedRow_
    QVariantList writtenRow_; // the same for the write being made
    bool partialRow_ = false; // the current row was read in part (setReadFields)
    std::vector<void *> fieldAddress_; // each field's member in the buffer (null: none), found once

    std::vector<bool> readMask_;   // setReadFields; empty: every field
    std::vector<int> readColumns_; // the fields the last select list reads, in its order
    int readListKey_ = -2;         // the key that list was made for (-1: none)
    QString readList_;

    QString filterSql_;
    QVariantList filterBinds_;

    // cursor
    int key_ = -1;
    enum class Pos { None, AtKey, Start, End, AfterRow } pos_ = Pos::None;
    bool startCursor(int key, Pos where);
    QVariantList posValues_; // AtKey: the key values of the position
    QVariantList posRow_;    // AfterRow: the row of the position (id first), unless posIsCurrent_
    bool posIsCurrent_ = false; // AfterRow: the position is the current row
    bool forward_ = true;
    // Rows read ahead, in the cursor's direction, as the engine gave them: a row becomes
    // QVariants only when it is used.
    std::deque<StoredRow> cache_;
    bool cacheHoldsRest_ = false;    // the cache holds every row left that way
    void dropCache()
    {
        cache_.clear();
        cacheHoldsRest_ = false;
    }
    int batch_ = 64;
    bool savepoint_ = false;
    bool guardWrites_ = true;
};

} // namespace qz::data
