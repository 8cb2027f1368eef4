#pragma once
// The creation scripts of a payroll type's database: CREADB.SQL, then
// CREATABLAS1.SQL to CREATABLAS4.SQL. They are generated from the dictionary and
// shipped in sql/<engine>/ beside the program; the word BASEDEDATOS stands for the
// type's database (schema) name and is replaced by the caller before they run.
#include "data/Database.h"

#include <QString>
#include <QStringList>

namespace qz::server {

// "CREADB.SQL", "CREATABLAS1.SQL" ... "CREATABLAS4.SQL", in the order they run.
QStringList creationScriptNames();

// The texts of the five scripts for `engine`, in the order of creationScriptNames().
// CREADB makes the database: PostgreSQL creates the schema; on SQLite the file is
// attached by the program before the scripts run, so CREADB only stamps it.
// CREATABLAS1..4 create the per-type tables, in dictionary order, split into four
// groups; each statement ends with ";" at the end of a line.
QStringList creationScripts(qz::data::Engine engine);

// "sqlite" or "postgresql".
QString engineFolderName(qz::data::Engine engine);

// Folder the scripts are read from: Database::settings().scriptFolder + "/<engine>"
// when set, otherwise "<folder of the executable>/sql/<engine>".
QString scriptFolder(qz::data::Engine engine);

// The statements of a script: split at ";" ending a line; blank lines and lines
// starting with "--" are left out. The ";" itself is not part of a statement.
QStringList splitStatements(const QString &script);

} // namespace qz::server
