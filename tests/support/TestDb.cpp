#include "support/TestDb.h"

#include "data/Globals.h"
#include "platform/Ini.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <arpa/inet.h>
#include <libpq-fe.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qz::test {

namespace {

QAtomicInteger<int> databaseCounter;

QString env(const char *name)
{
    return qEnvironmentVariable(name).trimmed();
}

// Runs one statement on the server's maintenance database "postgres"; `answer` gets
// the first value of its first row.
bool maintenance(const QString &sql, QString *error, QVariant *answer = nullptr)
{
    const QString name = QStringLiteral("qztest-maintenance-%1").arg(++databaseCounter);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(env("QZ_TEST_PG_HOST"));
        db.setPort(env("QZ_TEST_PG_PORT").isEmpty() ? 5432 : env("QZ_TEST_PG_PORT").toInt());
        db.setUserName(env("QZ_TEST_PG_USER"));
        db.setDatabaseName(QStringLiteral("postgres"));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok && error)
                *error = q.lastError().text();
            if (ok && answer)
                *answer = q.next() ? q.value(0) : QVariant();
        } else if (error) {
            *error = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

bool usingPostgres()
{
    return env("QZ_TEST_ENGINE").compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0;
}

bool postgresAvailable()
{
    return !env("QZ_TEST_PG_HOST").isEmpty();
}

bool endThisSession(QString *error)
{
    QSqlQuery q;
    if (!data::Database::exec(q, QStringLiteral("SELECT pg_backend_pid()"), {}, error) || !q.next())
        return false;
    const qint64 pid = q.value(0).toLongLong();
    q.finish();
    // With a timeout the server answers once the session has ended, not when it was told to.
    QVariant ended;
    if (!maintenance(QStringLiteral("SELECT pg_terminate_backend(%1, 30000)").arg(pid), error, &ended))
        return false;
    if (!ended.toBool() && error)
        *error = QStringLiteral("the session %1 did not end").arg(pid);
    return ended.toBool();
}

bool cutThisSession(QString *error)
{
    const QVariant handle = data::Database::connection().driver()->handle();
    PGconn *conn = handle.isValid()
            && (qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0)
        ? *static_cast<PGconn *const *>(handle.constData())
        : nullptr;
    int ends[2];
    if (!conn || PQsocket(conn) < 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) {
        if (error)
            *error = QStringLiteral("no PostgreSQL session to cut");
        return false;
    }
    // The far end says what a server stopped at once says (a warning, not an error),
    // then goes; put in the place of the server's connection (which ends the session),
    // it is what libpq finds at its next exchange.
    QByteArray fields = QByteArray("SWARNING") + '\0' + "C57P01" + '\0'
        + "Mterminating connection due to immediate shutdown command" + '\0' + '\0';
    const quint32 length = htonl(quint32(fields.size() + 4));
    const QByteArray notice = QByteArray(1, 'N') + QByteArray(reinterpret_cast<const char *>(&length), 4) + fields;
    const bool said = ::write(ends[1], notice.constData(), size_t(notice.size())) == notice.size();
    ::close(ends[1]);
    const bool put = said && ::dup2(ends[0], PQsocket(conn)) >= 0;
    ::close(ends[0]);
    if (!put && error)
        *error = QStringLiteral("the session could not be cut");
    return put;
}

bool asServerSuperuser(const QString &sql, QString *error)
{
    return maintenance(sql, error);
}

QString scramHost()
{
    return env("QZ_TEST_PG_SCRAM_HOST");
}

struct TestDatabase::Impl {
    QTemporaryDir dir;
    QString folder;
    QString pgDatabase; // empty on SQLite
    data::ConnectionSettings settings;
};

TestDatabase::TestDatabase(int sistema) : d(std::make_unique<Impl>())
{
    if (!d->dir.isValid())
        qFatal("TestDatabase: no temporary folder");
    d->folder = d->dir.path();
    const QString datos = d->folder + QStringLiteral("/datos");
    QDir().mkpath(datos);

    const bool pg = usingPostgres();
    if (pg) {
        if (!postgresAvailable())
            qFatal("TestDatabase: QZ_TEST_ENGINE=postgresql without QZ_TEST_PG_HOST (use QZ_REQUIRE_DB())");
        // Letters, digits and '_' only: the name goes into the statement as an identifier.
        d->pgDatabase = QStringLiteral("qzt_%1_%2_%3")
                            .arg(QCoreApplication::applicationPid())
                            .arg(++databaseCounter)
                            .arg(QRandomGenerator::global()->generate() % 1000000);
        QString error;
        if (!maintenance(QStringLiteral("CREATE DATABASE \"%1\" ENCODING 'UTF8'").arg(d->pgDatabase), &error))
            qFatal("TestDatabase: cannot create %s: %s", qPrintable(d->pgDatabase), qPrintable(error));
    }

    const QString ini = d->folder + QStringLiteral("/Sistemas.ini");
    {
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
            qFatal("TestDatabase: cannot write Sistemas.ini");
        QTextStream out(&f);
        out << "[Sistemas]\n"
            << "RutaDatos=" << datos << "\n"
            << "TipoNomina=1\n\n"
            << "[Instalacion]\n"
            << "UsuarioInicial=TEST\n"
            << "ClaveInicial=CLAVE1\n\n"
            << "[BaseDatos]\n"
            << "Sistema=" << sistema << "\n"
            << "Scripts=" << QStringLiteral(QZ_SOURCE_DIR "/sql") << "\n";
        if (pg) {
            out << "Motor=postgresql\n"
                << "Servidor=" << env("QZ_TEST_PG_HOST") << "\n"
                << "Puerto=" << (env("QZ_TEST_PG_PORT").isEmpty() ? QStringLiteral("5432") : env("QZ_TEST_PG_PORT")) << "\n"
                << "BaseDatos=" << d->pgDatabase << "\n"
                << "Usuario=" << env("QZ_TEST_PG_USER") << "\n";
        } else {
            out << "Motor=sqlite\n";
        }
    }

    qz::resetGlobals();
    qz::GLO.RUTAPROG = d->folder;
    qz::setStartupFolder(d->folder);
    qz::GLO.RUTA = datos;
    qz::DCT.SISTEMA = quint8(sistema);

    d->settings = data::settingsFromIni(ini, datos);
    data::Database::configure(d->settings);
    QString error;
    if (!data::Database::ensureMainTables(&error))
        qFatal("TestDatabase: cannot create the main tables: %s", qPrintable(error));
}

TestDatabase::~TestDatabase()
{
    data::Database::closeThreadConnection();
    if (!d->pgDatabase.isEmpty()) {
        QString error;
        if (!maintenance(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(d->pgDatabase), &error))
            qWarning("TestDatabase: cannot drop %s: %s", qPrintable(d->pgDatabase), qPrintable(error));
    }
}

const QString &TestDatabase::folder() const
{
    return d->folder;
}

QString TestDatabase::dataFolder() const
{
    return d->folder + QStringLiteral("/datos");
}

data::Engine TestDatabase::engine() const
{
    return d->settings.engine;
}

const data::ConnectionSettings &TestDatabase::settings() const
{
    return d->settings;
}

} // namespace qz::test
