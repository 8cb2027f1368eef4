#include "data/Database.h"

#include "data/RowClient.h"
#include "data/Search.h"
#include "data/StatementHook.h"
#include "data/Transaction.h"

#include "platform/Fecha.h"
#include "platform/Ini.h"
#include "platform/Strings.h"

#include <QAtomicInteger>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QSqlDriver>
#include <QUrl>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <map>
#include <memory>

namespace qz::data {

namespace {

const QString kMainName = QStringLiteral("QZNOMMSSQL");
const QString kOracleName = QStringLiteral("QZNOMORA");
constexpr int kMaxAttached = 10;     // SQLite's limit of attached databases
// What the program creates is its owner's only (the process's umask aside).
constexpr QFileDevice::Permissions kOwnerOnlyFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Process-wide state: the configuration and the active payroll type's database.
struct Shared {
    QMutex mutex;
    ConnectionSettings settings;
    quint64 generation = 1;     // bumped by configure(): every thread reopens
    QString activeType;
    quint64 activeVersion = 1;  // bumped by setActiveTypeDatabase()
};

Shared &shared()
{
    static Shared s;
    return s;
}

QAtomicInteger<quint64> connectionCounter;

// A statement that failed because the server ended the session (an administrator, a
// restart of the server) says so, not the driver's words for a closed connection.
const QString kConnectionLost = QStringLiteral("Se perdió la conexión con el servidor de base de datos.");

// A statement that waited out a colleague's lock (SQLite's busy file, PostgreSQL's lock
// timeout) says so: nothing of it was written, and trying again later works.
const QString kColleagueBusy =
    QStringLiteral("Otro usuario está modificando estos datos en este momento; intente de nuevo.");

// The server's codes for a session it ended or that cannot go on (SQLSTATE classes
// 57P, 08).
bool endsSession(const QSqlError &e)
{
    const QString code = e.nativeErrorCode();
    return code.startsWith(QLatin1String("57P")) || code.startsWith(QLatin1String("08"));
}

// SQLite's result code without its extended part (the engine's own client reports
// extended codes, Qt's driver the primary ones); -1 for an error without one.
int sqlitePrimaryCode(const QSqlError &e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : -1;
}

// SQLite: a file that is no database (SQLITE_NOTADB) or is damaged inside (SQLITE_CORRUPT).
bool damagedDatabase(const QSqlError &e)
{
    const int code = sqlitePrimaryCode(e);
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// The program's database files of `folder` that do not begin as an SQLite database does
// (an empty file is a database not written yet).
QStringList filesNotDatabases(const QString &folder)
{
    static const QByteArray header("SQLite format 3", 16); // with its closing zero
    QStringList out;
    const QDir dir(folder);
    const QStringList names = dir.entryList({kMainName + QStringLiteral("*.db"), kOracleName + QStringLiteral("*.db")},
                                            QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QFile f(dir.absoluteFilePath(name));
        if (f.size() > 0 && f.open(QIODevice::ReadOnly) && f.read(header.size()) != header)
            out << QDir::toNativeSeparators(f.fileName());
    }
    return out;
}

// What a clerk does about a damaged file: the README's restore of the copies.
QString damagedText(const QStringList &files)
{
    return (files.size() == 1 ? QStringLiteral("El archivo de base de datos ") + files.front()
                                    + QStringLiteral(" está dañado y no se puede leer.")
                              : QStringLiteral("Uno de los archivos de base de datos ") + files.join(QStringLiteral(", "))
                                    + QStringLiteral(" está dañado y no se puede leer."))
        + QStringLiteral(" Cierre el programa en todas las estaciones y restaure la última copia de los datos, como "
                         "indica el README (\"Backups and restoring\").");
}

// The clerk's sentence, then the driver's words (libpq's, often in English) on a line
// of their own for the administrator.
QString withDetail(const QString &sentence, const QString &detail)
{
    const QString d = detail.simplified();
    return d.isEmpty() ? sentence : sentence + QLatin1Char('|') + d;
}

// Why libpq found no password for a session that needs one: the password file is
// missing, unreadable, ignored for being open to others (libpq says so on stderr
// only), or has no line for this server and user.
QString passwordFileProblem(const QString &path, const QString &user, const QString &server)
{
    const QString where = QStringLiteral(" la clave del usuario ") + user + QStringLiteral(" para el servidor ") + server;
    if (path.isEmpty())
        return QStringLiteral("Falta el archivo de claves de PostgreSQL (~/.pgpass, o el que indique PGPASSFILE) con") + where
            + QLatin1Char('.');
    const QFileInfo file(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!file.exists())
        return QStringLiteral("Falta el archivo de claves de PostgreSQL ") + shown + QStringLiteral(" con") + where
            + QLatin1Char('.');
    if (!file.isFile() || !file.isReadable())
        return QStringLiteral("No se puede leer el archivo de claves de PostgreSQL ") + shown + QStringLiteral(", donde está")
            + where + QLatin1Char('.');
    constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (file.permissions() & others)
        return QStringLiteral("PostgreSQL no usa el archivo de claves ") + shown
            + QStringLiteral(" porque otros usuarios pueden leerlo: déjelo solo para su dueño con chmod 600 ") + shown
            + QLatin1Char('.');
    return QStringLiteral("El archivo de claves de PostgreSQL ") + shown + QStringLiteral(" no tiene") + where
        + QLatin1Char('.');
}

// What kept a session from opening, in the clerk's words. The driver's failure carries
// no code, so the server is asked again with libpq's own means: whether it answers,
// whether it takes sessions now, and what a session of these settings lacked.
QString serverOpenProblem(const ConnectionSettings &s)
{
    const QString server = s.pgHost + QLatin1Char(':') + QString::number(s.pgPort);
    const QByteArray host = s.pgHost.toUtf8(), port = QByteArray::number(s.pgPort), database = s.pgDatabase.toUtf8(),
                     user = s.pgUser.toUtf8();
    // As the driver connects (an empty value: libpq's default).
    const char *const keys[] = {"host", "port", "dbname", "user", "connect_timeout", nullptr};
    const char *const values[] = {host.constData(), port.constData(), database.constData(), user.constData(), "10", nullptr};
    switch (PQpingParams(keys, values, 0)) {
    case PQPING_NO_RESPONSE:
        return QStringLiteral("No hay respuesta del servidor de base de datos ") + server
            + QStringLiteral(": está detenido, o no se llega a él desde esta estación. El administrador debe iniciarlo "
                             "(o revisar la red hasta él); luego intente de nuevo.");
    case PQPING_REJECT:
        return QStringLiteral("El servidor de base de datos ") + server
            + QStringLiteral(" no acepta conexiones en este momento (se está deteniendo o iniciando); intente de nuevo en unos minutos.");
    case PQPING_NO_ATTEMPT:
        return QStringLiteral("Los datos de conexión de Sistemas.ini [BaseDatos] no sirven para el servidor ") + server
            + QLatin1Char('.');
    case PQPING_OK: break;
    }
    const QString refused = QStringLiteral("El servidor de base de datos ") + server;
    PGconn *probe = PQconnectdbParams(keys, values, 0);
    if (!probe)
        return QStringLiteral("No se pudo abrir ") + refused + QLatin1Char('.');
    QString problem;
    if (PQstatus(probe) == CONNECTION_OK) {
        problem = QStringLiteral("No se pudo abrir la base de datos ") + s.pgDatabase + QStringLiteral(" del servidor ") + server
            + QLatin1Char('.'); // the server has since come back
    } else {
        const QString role = QString::fromUtf8(PQuser(probe));
        QString passfile; // as libpq resolved it: the passfile setting, PGPASSFILE or ~/.pgpass
        if (PQconninfoOption *options = PQconninfo(probe)) {
            for (const PQconninfoOption *o = options; o->keyword; ++o)
                if (qstrcmp(o->keyword, "passfile") == 0 && o->val)
                    passfile = QString::fromLocal8Bit(o->val);
            PQconninfoFree(options);
        }
        if (PQconnectionNeedsPassword(probe))
            problem = passwordFileProblem(passfile, role, server);
        else if (PQconnectionUsedPassword(probe))
            problem = refused + QStringLiteral(" no aceptó la entrada del usuario ") + role
                + QStringLiteral(" a la base de datos ") + s.pgDatabase
                + QStringLiteral(" con la clave del archivo de claves de PostgreSQL ") + QDir::toNativeSeparators(passfile)
                + QStringLiteral(". Corrija la clave en la línea de ese archivo para el servidor ") + server
                + QStringLiteral(" y el usuario ") + role + QStringLiteral(", o pida la clave correcta al administrador.");
        else
            problem = refused + QStringLiteral(" no aceptó la entrada del usuario ") + role
                + QStringLiteral(" a la base de datos ") + s.pgDatabase
                + QStringLiteral(". Revise Usuario y BaseDatos en Sistemas.ini [BaseDatos], o pida al administrador que le dé "
                                 "acceso desde esta estación.");
    }
    PQfinish(probe);
    return problem;
}

// Names of per-type databases are the only identifiers built at run time: a fixed
// name and digits, nothing else reaches the SQL text.
bool validTypeName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^(QZNOMMSSQL|QZNOMORA)[0-9]{6,9}$"));
    return re.match(name).hasMatch();
}

QString typeFilePath(const ConnectionSettings &s, const QString &name)
{
    return QDir(s.dataFolder).absoluteFilePath(name + QStringLiteral(".db"));
}

// SQLite URI of a per-type file; mode=rw refuses to create a missing file, so a
// lost file is reported instead of silently replaced by an empty one.
QString typeFileUri(const ConnectionSettings &s, const QString &name, bool create)
{
    return QUrl::fromLocalFile(typeFilePath(s, name)).toString(QUrl::FullyEncoded)
        + (create ? QStringLiteral("?mode=rwc") : QStringLiteral("?mode=rw"));
}

// Runs one statement on `q`: straight when it has no values, else prepared with them
// bound in order. On failure `error` gets the database's own text.
bool runStatement(QSqlQuery &q, const QString &sql, const QVariantList &binds, QString *error)
{
    bool ok;
    if (binds.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant &b : binds)
                q.addBindValue(b);
            ok = q.exec();
        }
    }
    if (ok)
        return true;
    // errorText notes a colleague's lock for the step around, which may wait and try again.
    if (error)
        *error = Database::errorText(q.lastError());
    else
        noteLockWait(q.lastError());
    return false;
}

// The calling thread's connection and what is attached to it.
struct ThreadState {
    QString connName;
    QSqlDatabase db;
    quint64 generation = 0;
    ConnectionSettings settings;  // of this connection
    bool open = false;
    QString openError;
    quint64 activeVersion = 0;
    QString active;               // process-wide active type, as last seen here
    QStringList overrides;        // withTypeDatabase, innermost last
    QStringList attached;         // SQLite: per-type files attached now
    QString attachError;
    int txDepth = 0;
    std::map<QString, std::unique_ptr<QSqlQuery>> statements;
    RowClient rows; // readRows: the engine's own client under the Qt connection

    ~ThreadState() { close(); }

    // The server ended the session: it said so, or the driver has closed the connection.
    bool lost = false;
    bool dropped() const { return open && (lost || !db.isOpen()); }

    void close()
    {
        statements.clear();
        rows.dropStatements(false); // the engine's statements go before its connection
        rows.sqlite = nullptr;
        rows.pg = nullptr;
        attached.clear();
        txDepth = 0;
        open = false;
        lost = false;
        if (!connName.isEmpty()) {
            if (db.isOpen())
                db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connName);
            connName.clear();
        }
    }

    bool openConnection(const ConnectionSettings &s, quint64 gen)
    {
        close();
        generation = gen;
        settings = s;
        openError.clear();
        if (s.engine == Engine::SQLite && s.dataFolder.trimmed().isEmpty()) {
            // Never a database in whatever the current folder happens to be.
            openError = QStringLiteral("Error: Ruta en blanco");
            return false;
        }
        connName = QStringLiteral("qzdata-%1").arg(++connectionCounter);
        const QString mainFile = QDir(s.dataFolder).absoluteFilePath(kMainName + QStringLiteral(".db"));
        const bool created = s.engine == Engine::SQLite && !QFileInfo::exists(mainFile);
        if (s.engine == Engine::SQLite) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connName);
            db.setDatabaseName(mainFile);
            // Ordinary reads and single writes wait for a colleague's short transaction;
            // a batch's start waits less (Transaction).
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(kBusyTimeoutMs));
        } else {
            db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connName);
            db.setHostName(s.pgHost);
            db.setPort(s.pgPort);
            db.setDatabaseName(s.pgDatabase);
            db.setUserName(s.pgUser);
            // No password here: libpq reads the PostgreSQL password file itself.
            db.setConnectOptions(QStringLiteral("connect_timeout=10"));
        }
        db.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!db.open()) {
            openError = Database::errorText(db.lastError());
            if (s.engine == Engine::PostgreSQL)
                openError = withDetail(serverOpenProblem(s), openError);
            else if (openError.isEmpty())
                openError = QStringLiteral("No se pudo abrir la base de datos");
            return false;
        }
        if (created)
            QFile::setPermissions(mainFile, kOwnerOnlyFile); // its journals take the same
        QSqlQuery q(db);
        if (s.engine == Engine::SQLite) {
            // The rollback journal keeps a commit over the main and an attached file atomic.
            q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
            const QVariant handle = db.driver()->handle();
            if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0
                || !registerSqliteFold(*static_cast<sqlite3 *const *>(handle.constData()))) {
                openError = QStringLiteral("No se pudo preparar la búsqueda en la base de datos");
                q.finish();
                return false;
            }
            rows.sqlite = *static_cast<sqlite3 *const *>(handle.constData());
        } else {
            const QVariant handle = db.driver()->handle();
            if (handle.isValid()
                && (qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0))
                rows.pg = *static_cast<PGconn *const *>(handle.constData());
            q.exec(QStringLiteral("SET client_encoding TO 'UTF8'"));
            // The server's notices ("already exists, skipping"...) are not the user's business.
            q.exec(QStringLiteral("SET client_min_messages TO warning"));
            // A statement outside a transaction waits for a colleague's lock as long as on
            // SQLite, never without end; a transaction's SET LOCAL stands in for it while it
            // lasts. A session without the bound is not used.
            if (!q.exec(QStringLiteral("SET lock_timeout = %1").arg(kBusyTimeoutMs))) {
                openError = Database::errorText(q.lastError());
                q.finish();
                return false;
            }
        }
        q.finish();
        open = true;
        return true;
    }

    QString wanted() const { return overrides.isEmpty() ? active : overrides.last(); }

    bool execPlain(const QString &sql, const QVariantList &binds, QString *error)
    {
        QSqlQuery q(db);
        return runStatement(q, sql, binds, error);
    }

    bool attach(const QString &name, bool create, QString *error)
    {
        if (attached.contains(name))
            return true;
        if (attached.size() >= kMaxAttached) {
            if (error)
                *error = QStringLiteral("Demasiadas bases de datos abiertas a la vez");
            return false;
        }
        const bool created = create && !QFileInfo::exists(typeFilePath(settings, name));
        if (!execPlain(QStringLiteral("ATTACH DATABASE ? AS ") + Database::quote(name),
                       {typeFileUri(settings, name, create)}, error))
            return false;
        if (created)
            QFile::setPermissions(typeFilePath(settings, name), kOwnerOnlyFile);
        attached << name;
        return true;
    }

    bool detach(const QString &name)
    {
        if (txDepth > 0)
            return false; // SQLite refuses inside a transaction; done on a later call
        statements.clear(); // prepared statements may name the schema
        rows.dropStatements(true);
        if (!execPlain(QStringLiteral("DETACH DATABASE ") + Database::quote(name), {}, nullptr))
            return false;
        attached.removeAll(name);
        return true;
    }

    // SQLite: the active type and the withTypeDatabase ones attached, nothing else.
    void syncAttachments()
    {
        if (!open || settings.engine != Engine::SQLite || settings.sistema == 0)
            return;
        // Asked before every statement: mostly the active type alone, attached already.
        if (overrides.isEmpty()
            && (active.isEmpty() ? attached.isEmpty() : attached.size() == 1 && attached.front() == active))
            return;
        QStringList want;
        if (!active.isEmpty())
            want << active;
        for (const QString &o : overrides)
            if (!want.contains(o))
                want << o;
        if (want == attached)
            return;
        const QStringList current = attached;
        for (const QString &a : current)
            if (!want.contains(a))
                detach(a);
        attachError.clear();
        for (const QString &w : want)
            if (!attached.contains(w))
                attach(w, false, &attachError);
    }
};

thread_local ThreadState ts;

// Brings the calling thread's connection in line with the process-wide state.
ThreadState &syncedThread()
{
    ThreadState &t = ts;
    Shared &s = shared();
    ConnectionSettings settings;
    bool reopen = false;
    {
        QMutexLocker lock(&s.mutex);
        // A session the server ended is opened anew at the next step, never inside a
        // transaction: what it wrote went with the session, and the rest of it must not
        // be written on its own.
        if (t.generation != s.generation || !t.open || (t.dropped() && t.txDepth == 0)) {
            settings = s.settings;
            reopen = true;
        }
        if (t.activeVersion != s.activeVersion || reopen) {
            t.active = s.activeType;
            t.activeVersion = s.activeVersion;
        }
        if (reopen)
            t.generation = s.generation;
    }
    if (reopen)
        t.openConnection(settings, t.generation);
    t.syncAttachments();
    return t;
}

QString sqlType(const FieldDef &f, Engine e)
{
    const bool text = f.type == FieldType::Text || f.type == FieldType::FixedText;
    const bool pg = e == Engine::PostgreSQL;
    return columnType(f, e) + (text && pg ? QStringLiteral(" COLLATE \"C\"") : QString())
        + (text ? QStringLiteral(" NOT NULL DEFAULT ''") : QStringLiteral(" NOT NULL DEFAULT 0"));
}

QString nonNull(QString s)
{
    // A null QString would be bound as SQL NULL; text columns are NOT NULL.
    if (s.isNull())
        return QStringLiteral("");
    return s;
}

} // namespace

// ---- configuration ---------------------------------------------------------------

ConnectionSettings settingsFromIni(const QString &iniPath, const QString &dataFolder)
{
    ConnectionSettings s;
    s.dataFolder = dataFolder;
    // The same INI rules as every other section (names in any case, quotes dropped).
    const qz::IniFile ini(iniPath);
    const QString section = QStringLiteral("BaseDatos");
    auto text = [&](const char *key, const QString &def) {
        const QString t = ini.read(section, QLatin1String(key), QString()).trimmed();
        return t.isEmpty() ? def : t;
    };
    bool ok = false;
    const int sistema = text("Sistema", QStringLiteral("1")).toInt(&ok);
    s.sistema = (ok && sistema >= 0 && sistema <= 2) ? sistema : 1;
    const QString motorText = text("Motor", QStringLiteral("sqlite"));
    const QString motor = motorText.toLower();
    if (motor == QLatin1String("sqlite")) {
        s.engine = Engine::SQLite;
    } else if (motor == QLatin1String("postgresql") || motor == QLatin1String("postgres")
               || motor == QLatin1String("pgsql")) {
        s.engine = Engine::PostgreSQL;
    } else {
        // Never a silent local installation in place of the server that was meant.
        s.problem = QStringLiteral("Motor de base de datos desconocido en Sistemas.ini [BaseDatos]: ") + motorText;
    }
    s.pgHost = text("Servidor", s.pgHost);
    const int port = text("Puerto", QString::number(s.pgPort)).toInt(&ok);
    if (ok && port > 0)
        s.pgPort = port;
    s.pgDatabase = text("BaseDatos", s.pgDatabase);
    s.pgUser = text("Usuario", QString());
    s.scriptFolder = text("Scripts", QString());
    s.remoto = int(ini.readNumber(section, QStringLiteral("Remoto")));
    s.ownerRemoto = text("OwnerRemoto", QString());
    s.ownerRemoto1 = text("OwnerRemoto1", QString());
    return s;
}

namespace {

// Names of the payroll types' databases / schemas (never the main one).
const QString kTypeNamePattern = QStringLiteral("^(QZNOMMSSQL|QZNOMORA)[0-9]{6}$");

// The one refusal of a lost main database, for both engines: `main` names it, `where`
// says where it should be.
QString lostMainProblem(const QString &main, const QString &where)
{
    return QStringLiteral("falta la base de datos principal ") + main + QStringLiteral(" en ") + where
        + QStringLiteral(", donde están las de los tipos de nómina / planilla. Recupérela antes de entrar.");
}

QString unwritable(const QString &what)
{
    return QStringLiteral("no se puede escribir en ") + what;
}

// The PostgreSQL database as the user knows it.
QString serverDatabase(const ConnectionSettings &s)
{
    return QStringLiteral("la base de datos ") + s.pgDatabase + QStringLiteral(" del servidor ") + s.pgHost
        + QLatin1Char(':') + QString::number(s.pgPort);
}

// The data folder: made (owner-only) when missing, and writable.
bool checkFolder(const ConnectionSettings &s, QString *problem)
{
    const QString folder = s.dataFolder.trimmed();
    if (folder.isEmpty())
        return true; // the connection reports the blank folder itself
    QDir dir(folder);
    const QString shown = QDir::toNativeSeparators(dir.absolutePath());
    if (!dir.exists()) {
        if (!QDir().mkpath(dir.absolutePath())) {
            *problem = QStringLiteral("no se puede crear la carpeta de datos ") + shown;
            return false;
        }
        QFile::setPermissions(dir.absolutePath(), kOwnerOnlyFolder);
    }
    if (!QFileInfo(dir.absolutePath()).isWritable()) {
        *problem = unwritable(QStringLiteral("la carpeta de datos ") + shown);
        return false;
    }
    return true;
}

// Some payroll type's database file is in the folder.
bool hasTypeFiles(const QDir &dir)
{
    static const QRegularExpression typeFile(QStringLiteral("^(QZNOMMSSQL|QZNOMORA)[0-9]{6}\\.db$"));
    const QStringList files = dir.entryList({QStringLiteral("QZNOM*.db")}, QDir::Files);
    for (const QString &f : files)
        if (typeFile.match(f).hasMatch())
            return true;
    return false;
}

// Whether the main file, beside types' files, has lost its list of types (no table of
// them, or an empty one), as the server's check has it. Read on a read-only connection
// of its own: the start's check writes nothing. False, with the reason, when the file
// cannot be read as a database.
bool mainWithoutTypes(const QString &mainFile, bool *lost, QString *problem)
{
    const QString connection = QStringLiteral("qzcheck-%1").arg(++connectionCounter);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(mainFile);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
        QString error;
        QSqlError failure;
        if (db.open()) {
            QSqlQuery q(db);
            ok = runStatement(q, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'QZNOMTIP'"),
                              {}, &error)
                && q.next();
            *lost = ok && q.value(0).toInt() == 0;
            q.finish();
            if (ok && !*lost) {
                ok = runStatement(q, QStringLiteral("SELECT EXISTS (SELECT 1 FROM \"QZNOMTIP\")"), {}, &error) && q.next();
                *lost = ok && !q.value(0).toBool();
                q.finish();
            }
            failure = q.lastError();
        } else {
            failure = db.lastError();
            error = Database::errorText(failure);
        }
        if (!ok)
            // A damaged file's sentence names it already.
            *problem = damagedDatabase(failure) ? error
                                                : QStringLiteral("no se puede leer la base de datos ")
                    + QDir::toNativeSeparators(mainFile) + QStringLiteral(": ") + error;
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

bool checkSqliteFiles(const ConnectionSettings &s, QString *problem)
{
    const QString folder = s.dataFolder.trimmed();
    if (folder.isEmpty())
        return true;
    const QDir dir(folder);
    const QFileInfo main(dir.absoluteFilePath(kMainName + QStringLiteral(".db")));
    if (main.exists() && !main.isWritable()) {
        *problem = unwritable(QStringLiteral("la base de datos ") + QDir::toNativeSeparators(main.absoluteFilePath()));
        return false;
    }
    if (s.sistema == 0 || !hasTypeFiles(dir))
        return true;
    bool lost = !main.exists() || main.size() == 0;
    if (!lost && !mainWithoutTypes(main.absoluteFilePath(), &lost, problem))
        return false;
    if (lost) {
        *problem = lostMainProblem(kMainName + QStringLiteral(".db"),
                                   QStringLiteral("la carpeta ") + QDir::toNativeSeparators(dir.absolutePath()));
        return false;
    }
    return true;
}

// One value of a one-row query; false (with the database's text) when it fails.
bool queryValue(const QString &sql, const QVariantList &binds, QVariant *value, QString *problem)
{
    QSqlQuery q;
    QString error;
    if (!Database::exec(q, sql, binds, &error)) {
        *problem = error;
        return false;
    }
    *value = q.next() ? q.value(0) : QVariant();
    q.finish();
    return true;
}

// Whether the settings point where the program has no data at all (see
// checkInstallation); false, with the reason, when it cannot be told.
bool holdsNoData(const ConnectionSettings &s, bool *none, QString *problem)
{
    *none = false;
    if (s.engine == Engine::SQLite) {
        const QString folder = s.dataFolder.trimmed();
        if (folder.isEmpty())
            return true; // the connection reports the blank folder itself
        const QDir dir(folder);
        *none = !dir.exists()
            || (!QFileInfo::exists(dir.absoluteFilePath(kMainName + QStringLiteral(".db"))) && !hasTypeFiles(dir));
        return true;
    }
    QStringList marks;
    QVariantList binds;
    for (const TableDef *def : allTables()) {
        marks << QStringLiteral("?");
        binds << QString::fromLatin1(def->name);
    }
    binds << kTypeNamePattern;
    QVariant v;
    if (!queryValue(QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                   "WHERE n.nspname = 'public' AND c.relname IN (")
                        + marks.join(QLatin1Char(','))
                        + QStringLiteral(")) AND NOT EXISTS (SELECT 1 FROM pg_namespace WHERE nspname ~ ?)"),
                    binds, &v, problem))
        return false;
    *none = v.toBool();
    return true;
}

QString noDataProblem(const ConnectionSettings &s)
{
    const bool sqlite = s.engine == Engine::SQLite;
    return QStringLiteral("no se encontraron datos en ")
        + (sqlite ? QStringLiteral("la carpeta de datos ") + QDir::toNativeSeparators(QDir(s.dataFolder.trimmed()).absolutePath())
                + QStringLiteral(" (RutaDatos de Sistemas.ini). Si los datos están en otra carpeta, corrija RutaDatos")
                  : serverDatabase(s)
                + QStringLiteral(" (Sistemas.ini [BaseDatos]). Si los datos están en otra base de datos o servidor, "
                                 "corrija BaseDatos, Servidor o Puerto"))
        + QStringLiteral("; si es una instalación nueva, indique UsuarioInicial y ClaveInicial en la sección [Instalacion] "
                         "de Sistemas.ini.");
}

bool checkServer(const ConnectionSettings &s, QString *problem)
{
    QVariant v;
    // The main tables gone (or the type list emptied) while the types' schemas remain.
    if (s.sistema != 0) {
        if (!queryValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_namespace WHERE nspname ~ ?)"),
                        {kTypeNamePattern}, &v, problem))
            return false;
        if (v.toBool()) {
            if (!queryValue(QStringLiteral("SELECT to_regclass('\"public\".\"QZNOMTIP\"') IS NOT NULL"), {}, &v, problem))
                return false;
            bool lost = !v.toBool();
            if (!lost) {
                if (!queryValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM \"public\".\"QZNOMTIP\")"), {}, &v, problem))
                    return false;
                lost = !v.toBool();
            }
            if (lost) {
                *problem = lostMainProblem(kMainName + QStringLiteral(" (esquema public)"), serverDatabase(s));
                return false;
            }
        }
    }
    // Found now rather than at the first save: a read-only session (a setting of the
    // database or role, or a standby server)...
    if (!queryValue(QStringLiteral("SELECT current_setting('transaction_read_only')"), {}, &v, problem))
        return false;
    if (v.toString() == QLatin1String("on")) {
        *problem = unwritable(serverDatabase(s) + QStringLiteral(": la conexión es de solo lectura"));
        return false;
    }
    // ...or a table of the program the user may not change.
    QStringList marks;
    QVariantList binds{kTypeNamePattern};
    for (const TableDef *def : allTables()) {
        marks << QStringLiteral("?");
        binds << QString::fromLatin1(def->name);
    }
    if (!queryValue(QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                   "WHERE c.relkind IN ('r', 'p') AND (n.nspname = 'public' OR n.nspname ~ ?) "
                                   "AND c.relname IN (") + marks.join(QLatin1Char(','))
                        + QStringLiteral(") AND NOT (has_table_privilege(c.oid, 'INSERT') "
                                         "AND has_table_privilege(c.oid, 'UPDATE') AND has_table_privilege(c.oid, 'DELETE')) "
                                         "ORDER BY n.nspname <> 'public', n.nspname, c.relname LIMIT 1"),
                    binds, &v, problem))
        return false;
    if (!v.isNull()) {
        *problem = unwritable(serverDatabase(s) + QStringLiteral(": el usuario ") + s.pgUser
                              + QStringLiteral(" no tiene permiso para modificar la tabla ") + v.toString());
        return false;
    }
    return true;
}

} // namespace

bool checkInstallation(QString *problem, bool newAllowed)
{
    const ConnectionSettings s = Database::settings();
    if (!newAllowed) {
        // Before the folder is made: a start pointed at the wrong place leaves nothing there.
        if (s.engine == Engine::PostgreSQL && !Database::isOpen()) {
            *problem = Database::lastOpenError();
            return false;
        }
        bool none = false;
        if (!holdsNoData(s, &none, problem))
            return false;
        if (none) {
            *problem = noDataProblem(s);
            return false;
        }
    }
    if (!checkFolder(s, problem))
        return false;
    if (s.engine == Engine::SQLite)
        return checkSqliteFiles(s, problem);
    if (!Database::isOpen()) {
        *problem = Database::lastOpenError();
        return false;
    }
    return checkServer(s, problem);
}

// ---- the installation lock ---------------------------------------------------------------

namespace {

// "QZNOMINA" in ASCII: one lock per database, the same for every workstation.
constexpr qint64 kInstallLockKey = 0x515A4E4F4D494E41LL;
QAtomicInt installLockWait = -1;
// SQLite: how deep the calling thread holds the installation's lock file.
thread_local int installFileDepth = 0;

const QString kOtherStationPreparing = QStringLiteral(
    "otra estación está preparando la base de datos en este momento; intente entrar de nuevo en unos minutos");

} // namespace

void InstallLock::setWaitForTest(int ms)
{
    installLockWait = ms;
}

InstallLock::InstallLock()
{
    const int wait = installLockWait.loadRelaxed() >= 0 ? installLockWait.loadRelaxed() : kInstallLockWaitMs;
    if (Database::engine() != Engine::PostgreSQL) {
        if (installFileDepth > 0) {
            ++installFileDepth;
            nested_ = held_ = true;
            return;
        }
        const QString folder = Database::settings().dataFolder.trimmed();
        if (folder.isEmpty()) {
            error_ = QStringLiteral("Error: Ruta en blanco");
            return;
        }
        file_ = std::make_unique<QLockFile>(QDir(folder).absoluteFilePath(kMainName + QStringLiteral(".instalando")));
        file_->setStaleLockTime(0); // only a start whose process has gone leaves it stale
        if (!file_->tryLock(qMax(wait, 1))) {
            error_ = file_->error() == QLockFile::LockFailedError
                ? kOtherStationPreparing
                : QStringLiteral("no se puede crear el archivo de bloqueo en la carpeta de datos ")
                    + QDir::toNativeSeparators(QDir(folder).absolutePath());
            file_.reset();
            return;
        }
        ++installFileDepth;
        held_ = true;
        return;
    }
    if (!Database::isOpen()) {
        error_ = Database::lastOpenError();
        return;
    }
    QVariant previous;
    if (!queryValue(QStringLiteral("SELECT current_setting('lock_timeout')"), {}, &previous, &error_))
        return;
    QString error;
    QString state;
    Database::exec(QStringLiteral("SELECT set_config('lock_timeout', ?, false)"), {QStringLiteral("%1ms").arg(qMax(wait, 1))});
    {
        QSqlQuery q;
        taken_ = Database::exec(q, QStringLiteral("SELECT pg_advisory_lock(?)"), {kInstallLockKey}, &error);
        state = q.lastError().nativeErrorCode();
        q.finish();
    }
    Database::exec(QStringLiteral("SELECT set_config('lock_timeout', ?, false)"), {previous.toString()});
    if (!taken_) {
        // 55P03: a colleague's first start still holds it; say so rather than show the
        // server's words.
        error_ = state == QLatin1String("55P03") ? kOtherStationPreparing : error;
        return;
    }
    held_ = true;
}

InstallLock::~InstallLock()
{
    if (nested_ || file_)
        --installFileDepth;
    if (file_)
        file_->unlock();
    if (taken_)
        Database::exec(QStringLiteral("SELECT pg_advisory_unlock(?)"), {kInstallLockKey});
}

void Database::configure(const ConnectionSettings &s)
{
    {
        Shared &sh = shared();
        QMutexLocker lock(&sh.mutex);
        sh.settings = s;
        ++sh.generation;
        sh.activeType.clear();
        ++sh.activeVersion;
    }
    // Other threads reopen on their next use (a connection is closed by its own thread).
    ts.close();
    ts.overrides.clear();
}

const ConnectionSettings &Database::settings()
{
    return shared().settings;
}

Engine Database::engine()
{
    Shared &s = shared();
    QMutexLocker lock(&s.mutex);
    return s.settings.engine;
}

int Database::sistema()
{
    Shared &s = shared();
    QMutexLocker lock(&s.mutex);
    return s.settings.sistema;
}

// ---- connection --------------------------------------------------------------------

QSqlDatabase Database::connection()
{
    return syncedThread().db;
}

bool Database::isOpen()
{
    return syncedThread().open;
}

QString Database::lastOpenError()
{
    return ts.openError;
}

void Database::closeThreadConnection()
{
    ts.close();
    ts.generation = 0;
}

int Database::transactionDepth()
{
    return ts.txDepth;
}

void Database::setTransactionDepth(int depth)
{
    ts.txDepth = depth;
}

QSqlQuery *Database::prepared(const QString &sql, QSqlError *error)
{
    ThreadState &t = syncedThread();
    if (!t.open) {
        *error = QSqlError(QString(), t.openError, QSqlError::ConnectionError);
        return nullptr;
    }
    auto it = t.statements.find(sql);
    if (it != t.statements.end())
        return it->second.get();
    if (t.statements.size() >= kMaxStatements)
        t.statements.clear();
    auto q = std::make_unique<QSqlQuery>(t.db);
    q->setForwardOnly(true);
    // The server's own error, its code kept: a prepare that waited out a colleague's
    // lock (PostgreSQL parses under the tables' locks) is a busy wait like any other.
    if (!q->prepare(sql)) {
        *error = q->lastError();
        return nullptr;
    }
    return t.statements.emplace(sql, std::move(q)).first->second.get();
}

QSqlQuery *Database::runPrepared(const QString &sql, const QVariantList &binds, QSqlError *error)
{
    statementRun(sql, binds);
    QSqlQuery *q = prepared(sql, error);
    if (!q)
        return nullptr;
    for (int i = 0; i < binds.size(); ++i)
        q->bindValue(i, binds.at(i));
    if (!q->exec()) {
        *error = q->lastError();
        q->finish();
        return nullptr;
    }
    return q;
}

RowClient *threadRowClient(QString *openError)
{
    ThreadState &t = syncedThread();
    if (!t.open) {
        *openError = t.openError;
        return nullptr;
    }
    return &t.rows;
}

QString Database::errorText(const QSqlError &e)
{
    if (endsSession(e))
        ts.lost = true;
    else if (e.nativeErrorCode().isEmpty() && ts.open && ts.rows.pg)
        // A failure without the server's code is libpq's own: mostly a connection the
        // server left without a word (an immediate restart), which libpq may find closed
        // only at its next read. One read now makes the connection's state say so.
        PQconsumeInput(ts.rows.pg);
    const QString db = e.databaseText().trimmed();
    const QString text = db.isEmpty() ? e.text().trimmed() : db;
    if (ts.dropped())
        return withDetail(kConnectionLost, text);
    if (noteLockWait(e))
        return withDetail(kColleagueBusy, text);
    if (engine() == Engine::SQLite && damagedDatabase(e)) {
        // A file that is no database shows in its first bytes; damage further in cannot
        // be told so cheaply, and the files the connection reads are named instead.
        const ConnectionSettings s = settings();
        QStringList files = filesNotDatabases(s.dataFolder);
        if (files.isEmpty()) {
            files << QDir::toNativeSeparators(QDir(s.dataFolder).absoluteFilePath(kMainName + QStringLiteral(".db")));
            if (ts.open)
                for (const QString &name : ts.attached)
                    files << QDir::toNativeSeparators(typeFilePath(s, name));
        }
        return withDetail(damagedText(files), text);
    }
    return text;
}

QString Database::colleagueBusyText()
{
    return kColleagueBusy;
}

bool lockWaitExpired(const QSqlError &e)
{
    if (Database::engine() == Engine::PostgreSQL)
        return e.nativeErrorCode() == QLatin1String("55P03"); // lock_not_available
    const int code = sqlitePrimaryCode(e);
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

bool Database::exec(QSqlQuery &q, const QString &sql, const QVariantList &binds, QString *error)
{
    ThreadState &t = syncedThread();
    if (!t.open) {
        if (error)
            *error = t.openError;
        q = QSqlQuery();
        return false;
    }
    q = QSqlQuery(t.db);
    q.setForwardOnly(true);
    statementRun(sql, binds);
    return runStatement(q, sql, binds, error);
}

bool Database::exec(const QString &sql, const QVariantList &binds, QString *error)
{
    QSqlQuery q;
    const bool ok = exec(q, sql, binds, error);
    q.finish();
    return ok;
}

bool Database::execAll(const QStringList &statements, QString *error)
{
    ThreadState &t = syncedThread();
    if (!t.rows.pg) {
        for (const QString &sql : statements)
            if (!exec(sql, {}, error))
                return false;
        return true;
    }
    // libpq runs a text of several statements in one exchange, stops at the first that
    // fails and hands back its error.
    PGresult *r = PQexec(t.rows.pg, statements.join(QStringLiteral("; ")).toUtf8().constData());
    const ExecStatusType status = PQresultStatus(r);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        PQclear(r);
        return true;
    }
    QSqlError e;
    pgFailure(&e, r);
    if (error)
        *error = errorText(e);
    return false;
}

// ---- tables ------------------------------------------------------------------------

bool Database::ensureMainTables(QString *error)
{
    ThreadState &t = syncedThread();
    if (!t.open) {
        if (error)
            *error = t.openError;
        return false;
    }
    const bool everything = t.settings.sistema == 0;
    QStringList statements;
    QStringList objects; // the tables and indexes the statements make
    for (const TableDef *def : allTables()) {
        if (!everything && def->scope != Scope::Company)
            continue;
        statements << createStatements(*def, QString());
        objects << QLatin1String(def->name);
        for (const KeyDef &k : def->keys)
            objects << indexName(*def, k);
    }
    // An installed database is only read: a start takes no write lock.
    {
        const QString sql = t.settings.engine == Engine::SQLite
            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'index')")
            : QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                             "WHERE n.nspname = 'public'");
        QSqlQuery q;
        QString err;
        if (!exec(q, sql, {}, &err)) {
            if (error)
                *error = err;
            return false;
        }
        QSet<QString> present;
        while (q.next())
            present.insert(q.value(0).toString());
        q.finish();
        bool complete = true;
        for (const QString &o : objects)
            complete = complete && present.contains(o);
        if (complete)
            return true;
    }
    // A colleague's first start may be making them right now: one at a time.
    const InstallLock lock;
    if (!lock.held()) {
        if (error)
            *error = lock.error();
        return false;
    }
    // One transaction: a few hundred statements, one write to disk.
    const bool own = t.txDepth == 0;
    QString err;
    if (own && !exec(t.settings.engine == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"), {}, &err)) {
        if (error)
            *error = err;
        return false;
    }
    for (const QString &sql : statements) {
        if (!exec(sql, {}, &err)) {
            if (own)
                exec(QStringLiteral("ROLLBACK"));
            if (error)
                *error = err;
            return false;
        }
    }
    if (own && !exec(QStringLiteral("COMMIT"), {}, &err)) {
        exec(QStringLiteral("ROLLBACK"));
        if (error)
            *error = err;
        return false;
    }
    return true;
}

QString Database::quote(const QString &identifier)
{
    QString id = identifier;
    id.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + id + QLatin1Char('"');
}

QStringList Database::createStatements(const TableDef &t, const QString &schema)
{
    const Engine e = engine();
    const bool pg = e == Engine::PostgreSQL;
    const QString qualifier = schema.isEmpty() ? (pg ? QStringLiteral("\"public\".") : QString())
                                               : quote(schema) + QLatin1Char('.');
    const QString table = qualifier + quote(QLatin1String(t.name));

    QStringList cols;
    cols << (pg ? QStringLiteral("\"QZ_ID\" BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                : QStringLiteral("\"QZ_ID\" INTEGER PRIMARY KEY"));
    for (size_t i = 0; i < t.fields.size(); ++i) {
        const FieldDef &f = t.fields[i];
        cols << quote(columnName(f)) + QLatin1Char(' ') + sqlType(f, e);
        if (f.hasDateCompanion())
            cols << quote(dateCompanionName(f)) + (pg ? QStringLiteral(" DATE") : QStringLiteral(" TEXT"));
        if (t.hasFoldedCompanion(int(i)))
            cols << quote(foldedCompanionName(f)) + QLatin1Char(' ') + sqlType(f, e);
    }
    QStringList out;
    out << QStringLiteral("CREATE TABLE IF NOT EXISTS ") + table + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QLatin1Char(')');

    for (const KeyDef &k : t.keys) {
        QStringList parts;
        QStringList only; // a '#' key holds only the rows with digits-only texts
        for (const KeyPart &p : k.parts) {
            const FieldDef &f = t.fields[p.field];
            QString part = p.numeric ? numericKeyValue(f) : quote(p.folded ? foldedCompanionName(f) : columnName(f));
            if (p.numeric)
                only << numericKeyCondition(f);
            parts << part + (p.descending ? QStringLiteral(" DESC") : QString());
        }
        if (!k.unique)
            parts << QStringLiteral("\"QZ_ID\""); // ties in order of insertion, and the cursor's tie-break
        const QString index = quote(indexName(t, k));
        const QString head = k.unique ? QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ")
                                      : QStringLiteral("CREATE INDEX IF NOT EXISTS ");
        // SQLite names the index's schema and an unqualified table; PostgreSQL the reverse.
        const QString where = only.isEmpty() ? QString() : QStringLiteral(" WHERE ") + only.join(QStringLiteral(" AND "));
        if (pg)
            out << head + index + QStringLiteral(" ON ") + table + QStringLiteral(" (") + parts.join(QStringLiteral(", "))
                    + QLatin1Char(')') + where;
        else
            out << head + qualifier + index + QStringLiteral(" ON ") + quote(QLatin1String(t.name))
                    + QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')') + where;
    }
    return out;
}

QString Database::indexName(const TableDef &t, const KeyDef &k)
{
    return QLatin1String(t.name) + QLatin1Char('_') + QLatin1String(k.name);
}

QString Database::sqlName(const TableDef &t)
{
    // Lists ask for their tables' names on every page: the quoted name is kept per table
    // and schema.
    struct Named {
        bool pg = false;
        QString schema;
        QString name;
    };
    thread_local QHash<const TableDef *, Named> names;
    const auto named = [&t](bool pg, const QString &schema) {
        Named &n = names[&t];
        if (n.name.isEmpty() || n.pg != pg || n.schema != schema) {
            n.pg = pg;
            n.schema = schema;
            n.name = (schema.isEmpty() ? QString() : quote(schema) + QLatin1Char('.')) + quote(QLatin1String(t.name));
        }
        return n.name;
    };
    const bool pg = engine() == Engine::PostgreSQL;
    if (t.scope == Scope::Company || sistema() == 0)
        return named(pg, pg ? QStringLiteral("public") : QString());
    const QString type = currentTypeDatabase();
    if (type.isEmpty())
        return {};
    if (!pg) {
        // The file could not be attached (missing, or asked for inside a transaction).
        const ThreadState &ths = syncedThread();
        if (ths.open && !ths.attached.contains(type))
            return {};
    }
    return named(pg, type);
}

// ---- per-type databases ------------------------------------------------------------

QString Database::typeDatabaseName(int codtip)
{
    if (codtip < 0)
        return {};
    const QString digits = QStringLiteral("%1").arg(codtip, 6, 10, QLatin1Char('0'));
    return (sistema() == 2 ? kOracleName : kMainName) + digits;
}

QString Database::activeTypeDatabase()
{
    Shared &s = shared();
    QMutexLocker lock(&s.mutex);
    return s.activeType;
}

QString Database::currentTypeDatabase()
{
    if (!ts.overrides.isEmpty())
        return ts.overrides.last();
    return activeTypeDatabase();
}

bool Database::typeDatabaseExists(const QString &name, QString *error)
{
    if (error)
        error->clear();
    if (!validTypeName(name))
        return false;
    if (sistema() == 0)
        return true; // every table lives in the one database
    if (engine() == Engine::SQLite) {
        Shared &s = shared();
        ConnectionSettings copy;
        {
            QMutexLocker lock(&s.mutex);
            copy = s.settings;
        }
        return QFile::exists(typeFilePath(copy, name));
    }
    QSqlQuery q;
    QString failure;
    if (!exec(q, QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"), {name}, &failure)) {
        // A failed look is no answer: the database may well be there.
        if (error)
            *error = failure.isEmpty() ? QStringLiteral("No se pudo consultar la base de datos ") + name : failure;
        return false;
    }
    const bool found = q.next();
    q.finish();
    return found;
}

bool Database::checkTypeDatabase(const QString &name, QString *error)
{
    QString why;
    if (typeDatabaseExists(name, &why))
        return true;
    if (error)
        *error = why.isEmpty() ? QStringLiteral("No existe la base de datos ") + name : why;
    return false;
}

bool Database::createTypeDatabase(const QString &name, QString *error)
{
    if (!validTypeName(name)) {
        if (error)
            *error = QStringLiteral("Nombre de base de datos no valido: ") + name;
        return false;
    }
    if (sistema() == 0)
        return true;
    ThreadState &t = syncedThread();
    if (!t.open) {
        if (error)
            *error = t.openError;
        return false;
    }
    if (t.settings.engine == Engine::PostgreSQL)
        return exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + quote(name), {}, error);

    if (QFile::exists(typeFilePath(t.settings, name)))
        return true;
    if (t.txDepth > 0) {
        if (error)
            *error = QStringLiteral("No se puede crear una base de datos dentro de una transaccion");
        return false;
    }
    const bool wasAttached = t.attached.contains(name);
    if (!wasAttached && !t.attach(name, true, error))
        return false;
    // Writing the header makes the file a database of its own right away.
    bool ok = t.execPlain(QStringLiteral("PRAGMA ") + quote(name) + QStringLiteral(".user_version = 1"), {}, error);
    if (!wasAttached)
        t.detach(name);
    t.syncAttachments();
    return ok && QFile::exists(typeFilePath(t.settings, name));
}

bool Database::setActiveTypeDatabase(const QString &name, QString *error)
{
    if (!name.isEmpty()) {
        if (!validTypeName(name)) {
            if (error)
                *error = QStringLiteral("Nombre de base de datos no valido: ") + name;
            return false;
        }
        if (!checkTypeDatabase(name, error))
            return false;
    }
    QString previous;
    {
        Shared &s = shared();
        QMutexLocker lock(&s.mutex);
        previous = s.activeType;
        s.activeType = name;
        ++s.activeVersion;
    }
    ThreadState &t = syncedThread();
    if (!t.open) {
        if (error)
            *error = t.openError;
        return false;
    }
    if (t.settings.engine == Engine::SQLite && t.settings.sistema != 0 && !name.isEmpty()
        && !t.attached.contains(name)) {
        const QString err = t.attachError;
        {
            Shared &s = shared();
            QMutexLocker lock(&s.mutex);
            s.activeType = previous;
            ++s.activeVersion;
        }
        syncedThread();
        if (error)
            *error = err.isEmpty() ? QStringLiteral("No se pudo abrir la base de datos ") + name : err;
        return false;
    }
    return true;
}

bool Database::withTypeDatabase(const QString &name, const std::function<bool()> &fn, QString *error)
{
    if (!validTypeName(name)) {
        if (error)
            *error = QStringLiteral("Nombre de base de datos no valido: ") + name;
        return false;
    }
    const bool none = sistema() == 0;
    if (!none && engine() == Engine::PostgreSQL && !checkTypeDatabase(name, error))
        return false;
    ts.overrides << name;
    struct Pop {
        ~Pop()
        {
            ts.overrides.removeLast();
            ts.syncAttachments();
        }
    } pop;
    ThreadState &t = syncedThread();
    if (!t.open) {
        if (error)
            *error = t.openError;
        return false;
    }
    if (!none && t.settings.engine == Engine::SQLite && !t.attached.contains(name)) {
        if (error)
            *error = t.attachError.isEmpty() ? QStringLiteral("No se pudo abrir la base de datos ") + name : t.attachError;
        return false;
    }
    return fn();
}

// ---- values ------------------------------------------------------------------------

QString columnName(const FieldDef &f)
{
    return QLatin1String(f.name);
}

QString dateCompanionName(const FieldDef &f)
{
    return QLatin1String(f.name) + QStringLiteral("_D");
}

QString columnType(const FieldDef &f, Engine e)
{
    const bool pg = e == Engine::PostgreSQL;
    switch (f.type) {
    case FieldType::Text:
    case FieldType::FixedText: return pg && f.size > 0 ? QStringLiteral("VARCHAR(%1)").arg(f.size) : QStringLiteral("TEXT");
    case FieldType::Long:
    case FieldType::Date:
    case FieldType::Time: return QStringLiteral("INTEGER");
    case FieldType::Short:
    case FieldType::Byte: return pg ? QStringLiteral("SMALLINT") : QStringLiteral("INTEGER");
    case FieldType::Decimal: return pg ? QStringLiteral("NUMERIC(%1,%2)").arg(f.size).arg(f.scale) : QStringLiteral("INTEGER");
    }
    return {};
}

QString numericKeyValue(const FieldDef &f)
{
    return QStringLiteral("CAST(%1 AS BIGINT)").arg(Database::quote(columnName(f)));
}

QString numericKeyCondition(const FieldDef &f)
{
    const QString c = Database::quote(columnName(f));
    if (Database::engine() == Engine::PostgreSQL)
        return QStringLiteral("%1 ~ '^[0-9]{1,18}$'").arg(c);
    return QStringLiteral("%1 <> '' AND %1 NOT GLOB '*[^0-9]*' AND length(%1) <= 18").arg(c);
}

QVariant dateCompanionValue(int day)
{
    const QDate d = qz::dateFromDay(day); // invalid for 0 and outside the calendar's range
    if (!d.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return QVariant(d.toString(Qt::ISODate)); // yyyy-MM-dd, without the locale's machinery
}

QVariant toStorage(const FieldDef &f, const QVariant &v)
{
    switch (f.type) {
    case FieldType::Text:
    case FieldType::FixedText: {
        QString s;
        fromVariant(v, s);
        if (f.size > 0 && s.size() > f.size) {
            int n = f.size;
            // Cut by characters: never split a surrogate pair.
            if (s.at(n - 1).isHighSurrogate())
                --n;
            s.truncate(n);
        }
        if (f.type == FieldType::FixedText)
            s = clip(s);
        return QVariant(nonNull(s));
    }
    case FieldType::Long:
    case FieldType::Short:
    case FieldType::Byte:
    case FieldType::Date:
    case FieldType::Time:
        return QVariant(v.toLongLong());
    case FieldType::Decimal: {
        qz::Decimal d;
        fromVariant(v, d);
        const qint64 units = d.unitsAt(f.scale);
        if (Database::engine() == Engine::SQLite)
            return QVariant(units);
        return QVariant(qz::Decimal::fromUnits(units, f.scale).toString(f.scale));
    }
    }
    return v;
}

QVariant fromStorage(const FieldDef &f, const QVariant &v)
{
    switch (f.type) {
    case FieldType::Text:
    case FieldType::FixedText:
        return QVariant(nonNull(v.toString()));
    case FieldType::Long:
    case FieldType::Short:
    case FieldType::Byte:
    case FieldType::Date:
    case FieldType::Time:
        return QVariant(int(v.toLongLong()));
    case FieldType::Decimal:
        return QVariant::fromValue(decimalFromStorage(f, v));
    }
    return v;
}

qz::Decimal decimalFromStorage(const FieldDef &f, const QVariant &v)
{
    // SQLite keeps units of 10^-scale; PostgreSQL's NUMERIC arrives as text
    // (high-precision policy), never through double.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::ULongLong
        || v.typeId() == QMetaType::UInt)
        return qz::Decimal::fromUnits(v.toLongLong(), f.scale);
    bool ok = false;
    const qz::Decimal d = qz::Decimal::fromString(v.toString(), &ok);
    return ok ? d.rescaled(f.scale) : qz::Decimal::fromUnits(0, f.scale);
}

} // namespace qz::data
