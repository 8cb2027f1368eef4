#pragma once
// Connections, storage modes and engines.
//  - one connection per thread (opened on first use, closed when the thread ends);
//  - DCT.SISTEMA 0: one embedded database holds every table;
//    1: a main database plus one per payroll type ("QZNOMMSSQL" + six digits);
//    2: the same, schemas named "QZNOMORA" + six digits;
//  - SQLite: files in the data folder, the type's file ATTACHed under its name;
//    PostgreSQL: one database, main tables in "public", one schema per payroll type.
#include "data/Dictionary.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class QLockFile;

namespace qz::data {

enum class Engine { SQLite, PostgreSQL };

struct ConnectionSettings {
    int sistema = 1;                 // DCT.SISTEMA
    Engine engine = Engine::SQLite;
    QString dataFolder;              // GLO.RUTA: SQLite files live here
    QString scriptFolder;            // where CREADB.SQL... are read (per engine subfolder chosen by the caller)
    // PostgreSQL: host may be a socket folder; the password comes from the
    // PostgreSQL password file, never from here.
    QString pgHost = QStringLiteral("localhost");
    int pgPort = 5432;
    QString pgDatabase = QStringLiteral("qznomina");
    QString pgUser;
    // DCT.REMOTO, DCT.OWNERREMOTO, DCT.OWNERREMOTO1: the remote-connection mode and the
    // server part and trailing part of the per-type connection string it builds (off and
    // empty unless set). The trailing part names the user only: passwords come from the
    // PostgreSQL password file.
    int remoto = 0;
    QString ownerRemoto, ownerRemoto1;
    // Why these settings cannot be used (an unknown engine...); empty when they can.
    QString problem;
};

// Reads section "BaseDatos" of an INI file: Sistema (default 1), Motor ("sqlite" or
// "postgresql", default sqlite; any other value sets `problem`), Servidor, Puerto,
// BaseDatos, Usuario, Scripts, Remoto (a number, default 0), OwnerRemoto, OwnerRemoto1.
ConnectionSettings settingsFromIni(const QString &iniPath, const QString &dataFolder);

// How long an ordinary statement waits for a colleague's lock (SQLite's busy timeout,
// PostgreSQL's session lock_timeout), and how long a batch waits to start its transaction.
constexpr int kBusyTimeoutMs = 5000;
constexpr int kBatchStartTimeoutMs = 1000;

// The start's check of an installation, after configure() and before the main tables
// are made: the data folder is made (owner-only) when missing; refused, with the reason
// in *problem, when the data folder or the database cannot be written (SQLite: the
// folder and the main file; PostgreSQL: a read-only session, or a table of the program
// that the user may not write), or when the main database is missing or empty while
// payroll types' databases are there (a lost main database must not start a new
// company). SQLite opens no connection here: opening would create the main file.
// Without `newAllowed` (the settings give no first account: no new installation is
// meant) a place that holds no data of the program (SQLite: no database of it in the
// data folder, or no such folder; PostgreSQL: no table or payroll type's schema of it in
// the database) is refused, naming where no data was found, before anything is made.
bool checkInstallation(QString *problem, bool newAllowed = true);

// Serialises the first start of an installation among workstations: the creation of
// the main tables and the first-run seeding run under it, so a colleague's start at
// the same moment waits instead of racing it, and then finds the installation done.
// Waited for at most kInstallLockWaitMs, after which the start is refused plainly
// (error()). PostgreSQL: a session-level advisory lock of the database. SQLite: a lock
// file beside the main database (the seeding's rows are not one transaction, and the
// types' files cannot be made inside one); a start that ended without releasing it is
// recognised by its process having gone. Nested locks on one thread are fine.
constexpr int kInstallLockWaitMs = 60000;
class InstallLock {
public:
    InstallLock();
    ~InstallLock();
    InstallLock(const InstallLock &) = delete;
    InstallLock &operator=(const InstallLock &) = delete;
    bool held() const { return held_; }
    const QString &error() const { return error_; }
    // Tests: how long the next locks wait (-1: kInstallLockWaitMs again).
    static void setWaitForTest(int ms);

private:
    bool held_ = false;
    bool taken_ = false; // PostgreSQL: to release
    bool nested_ = false; // SQLite: this thread holds the file already
    std::unique_ptr<QLockFile> file_;
    QString error_;
};

class Database {
public:
    // Process-wide configuration; closes every thread's connection on change.
    static void configure(const ConnectionSettings &s);
    static const ConnectionSettings &settings();
    static Engine engine();
    static int sistema();

    // The calling thread's connection (opened on first use).
    static QSqlDatabase connection();
    static bool isOpen();
    static QString lastOpenError();
    static void closeThreadConnection();

    // Creates the company-wide tables (every table in mode 0) when missing; writes
    // nothing when they are all there.
    static bool ensureMainTables(QString *error = nullptr);

    // Name of the payroll type's database / schema: "QZNOMMSSQL000001" (mode 0/1),
    // "QZNOMORA000001" (mode 2). Built only from digits and a fixed name.
    static QString typeDatabaseName(int codtip);
    // Makes `name` (a typeDatabaseName result, or empty) the schema of per-type tables.
    // SQLite: ATTACHes the file (detaching the previous one); PostgreSQL: checks the schema.
    static bool setActiveTypeDatabase(const QString &name, QString *error = nullptr);
    static QString activeTypeDatabase();
    // Creates the per-type database (SQLite: attach a new file; PostgreSQL: CREATE SCHEMA).
    static bool createTypeDatabase(const QString &name, QString *error = nullptr);
    // False also when it cannot be told (the server's session lost...): then *error
    // says why; it is emptied when the database is simply not there.
    static bool typeDatabaseExists(const QString &name, QString *error = nullptr);
    // True when it exists; else false with *error "No existe la base de datos " and the
    // name, or why it could not be told.
    static bool checkTypeDatabase(const QString &name, QString *error);
    // Runs `fn` with `name` temporarily the per-type database, then restores the active one.
    static bool withTypeDatabase(const QString &name, const std::function<bool()> &fn, QString *error = nullptr);
    // The per-type database the calling thread's per-type tables use right now: the one
    // withTypeDatabase set, else the active one (empty when none; mode 0 ignores it).
    static QString currentTypeDatabase();

    // Quoted, qualified SQL name of a table for the current thread:
    //   company tables: "QZNOMSEC" (SQLite main) / "public"."QZNOMSEC"
    //   per-type tables: "QZNOMMSSQL000001"."QZNOMPER" (mode 1/2), "QZNOMPER" in mode 0.
    // Empty when a per-type table is asked for and no type database is active.
    static QString sqlName(const TableDef &t);
    static QString quote(const QString &identifier);

    // DDL of one table for the current engine; `schema` empty = main. The table comes
    // first, then one index per key, in the table's key order.
    static QStringList createStatements(const TableDef &t, const QString &schema);
    // The name of the index that serves key `k` of `t` (unquoted).
    static QString indexName(const TableDef &t, const KeyDef &k);

    // Executes a statement with bound values; returns false and the driver's text on failure.
    // A colleague's lock it waited out is noted for the transaction around (noteLockWait).
    static bool exec(QSqlQuery &q, const QString &sql, const QVariantList &binds, QString *error);
    static bool exec(const QString &sql, const QVariantList &binds = {}, QString *error = nullptr);
    // Runs statements without values in order, sent to the server in one exchange where
    // the engine takes several at once (PostgreSQL); stops at the first that fails, with
    // its text in `error`.
    static bool execAll(const QStringList &statements, QString *error = nullptr);
    // The text shown for a failed statement: the database's own message when there is one,
    // after a Spanish sentence when the session was lost, a colleague's lock was waited
    // out (noted for the transaction open on this thread, see noteLockWait) or an SQLite
    // file is damaged (naming it and pointing at the copies).
    static QString errorText(const QSqlError &e);
    // The clerk's sentence for a colleague's lock waited out, on its own.
    static QString colleagueBusyText();

    // Transactions open on the calling thread (Transaction keeps it; 0 = autocommit).
    static int transactionDepth();

    // Runs `sql` with `binds` through its statement prepared once per thread and
    // connection (forward only), for statements run again and again with other values.
    // The query holds the result until the connection closes: read it to the end and
    // finish() it before anything else could run the same text. Null on failure, with
    // the database's error in `error` (the statement already finished).
    static QSqlQuery *runPrepared(const QString &sql, const QVariantList &binds, QSqlError *error);

private:
    friend class Transaction;
    static void setTransactionDepth(int depth);
    static QSqlQuery *prepared(const QString &sql, QSqlError *error);
};

// Whether a statement failed because a colleague held the lock it waited for: PostgreSQL's
// lock timeout (the session's, a transaction's, at a prepare too), SQLite's busy or locked
// database. The one test of a busy wait, whatever ran the statement.
bool lockWaitExpired(const QSqlError &e);

// Helpers for generated SQL: column names and their values as stored.
QString columnName(const FieldDef &f);             // "FICHA"
QString dateCompanionName(const FieldDef &f);      // "FECNAC_D"
// The SQL type of a field's column on engine `e` ("VARCHAR(40)", "NUMERIC(15,2)"), without
// its collation, NOT NULL or default.
QString columnType(const FieldDef &f, Engine e);
// A '#' key component: its value, CAST("FICHA" AS BIGINT), and the condition that
// puts a row in the key ("FICHA" made only of digits, at most 18), both exactly as the
// key's index has them, so a query with them is answered from the index.
QString numericKeyValue(const FieldDef &f);
QString numericKeyCondition(const FieldDef &f);
QVariant toStorage(const FieldDef &f, const QVariant &v);   // decimals as units on SQLite, texts cut to size
QVariant fromStorage(const FieldDef &f, const QVariant &v);
// A decimal field's stored value as the decimal itself, without a QVariant around it.
qz::Decimal decimalFromStorage(const FieldDef &f, const QVariant &v);
// Value of a date's "_D" companion column: NULL for day 0, else the day as 'yyyy-MM-dd'
// (a DATE on PostgreSQL, text on SQLite).
QVariant dateCompanionValue(int day);

} // namespace qz::data
