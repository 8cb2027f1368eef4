#pragma once
// Creation of a payroll type's own database, at the login.
//  - mode 1: the database (SQLite: its file; PostgreSQL: its schema) and its tables
//    from the five creation scripts CREADB.SQL, CREATABLAS1..4.SQL read from
//    scriptFolder(engine), with "BASEDEDATOS" replaced by its name; then the report
//    dictionary learns its tables (sp_qznominsertdicc);
//  - mode 2: SP_CREA_USER and SP_CREA_TABLASNOM make the schema and its tables;
//  - mode 0: every table lives in the one database; nothing is created.
#include <QString>
#include <QtGlobal>

namespace qz::setup {

// Database (schema) name and owner string of a payroll type in the database mode
// DCT.SISTEMA, from DCT.OWNER:
//  mode 0: both empty;
//  mode 1: "QZNOMMSSQL" + six digits; DCT.OWNER (trimmed) with its first "QZNOMMSSQL"
//          replaced by that name, trimmed; without "QZNOMMSSQL" the trimmed DCT.OWNER;
//  mode 2: "QZNOMORA" + six digits; that name, "/", "*" when the installation has a
//          schema password (Sistemas.ini [Instalacion] ClaveEsquemas) or nothing when
//          it has none, then DCT.OWNER from its first "@" to the end (nothing when it has
//          no "@"), trimmed. The password itself is never stored in a table.
struct TypeDatabase {
    QString baseDatosTipo;
    QString owner;
};
TypeDatabase typeDatabaseFor(qint32 code);

// Creates the database of the type in the QZNOMTIP buffer (TIP.CODTIP), whose name is
// already in BaseDatosTipo. Shows the failures; returns true when every script or
// statement was accepted (the error flag stayed 0). A creation script that cannot be
// read is reported with its file name and nothing is sent, so the type stays pending.
bool createOneDatabase();

// Modes 1 and 2: creates the database of every type still marked BDGENERADA 1, each
// once, in TIP.KEYTIP04 order; a created type is set to 0 and written with its owner
// string. A type whose creation failed stays pending for the next login.
void passOverPendingDatabases();

} // namespace qz::setup
