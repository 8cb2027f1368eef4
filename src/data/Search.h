#pragma once
// The browses' wildcard search ("9DOS", "1DOS"): one folding of letters shared by the
// pattern and both engines, so "NÓMINA", "nomina" and "Nómina" are the same word.
// Folding: ASCII letters to upper case; the accented and other Latin letters
// (U+00C0-U+024F) to their upper-case base letter ("ñ" -> "N", "é" -> "E");
// combining accents dropped; every other character kept as it is.
// SQLite runs this folding as the SQL function qz_fold (registered on each connection)
// and matches the folded column with LIKE; PostgreSQL matches the stored column with a
// bound regular expression whose letters are the classes of every character folding
// to them (the fastest form there: no function per row, no catalog object). Both are
// built from the one table, so both engines return the same rows.
#include <QString>
#include <QVariantList>

struct sqlite3;

namespace qz::data {

QString foldSearchText(const QString &text);

// The condition "column matches the wildcard pattern" ("*" any run, "?" one
// character; every other character literal) for the engine in use, its one value
// appended to `binds`.
QString foldedMatch(const QString &column, const QString &pattern, QVariantList &binds);

// Registers qz_fold on a SQLite connection; false when the driver refuses.
bool registerSqliteFold(sqlite3 *handle);

} // namespace qz::data
