// The PostgreSQL deployment the README describes, started as a colleague starts it.
#include "AppFixture.h"

#include "data/Transaction.h"
#include "platform/Ini.h"
#include "setup/Seeding.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

using namespace apptest;

namespace {

// PGPASSFILE for the test's own connections, as it was afterwards.
class PasswordFileSetting {
public:
    explicit PasswordFileSetting(const QString &path)
        : had_(qEnvironmentVariableIsSet("PGPASSFILE")), old_(qgetenv("PGPASSFILE"))
    {
        qputenv("PGPASSFILE", path.toLocal8Bit());
    }
    ~PasswordFileSetting()
    {
        if (had_)
            qputenv("PGPASSFILE", old_);
        else
            qunsetenv("PGPASSFILE");
    }

private:
    bool had_;
    QByteArray old_;
};

// One column of a query's rows, as texts.
QStringList column(const QString &sql)
{
    QSqlQuery q;
    QString error;
    if (!qz::data::Database::exec(q, sql, {}, &error))
        return {QStringLiteral("<error> ") + error};
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace

// A role that is no superuser owns its database and reaches it over TCP with
// scram-sha-256, its password read from the PostgreSQL password file named by
// PGPASSFILE. A wrong password, a file others can read, a file without this server's
// line and no file at all end the start before the login with one message naming the
// cause in Spanish, libpq's words after it. The good file: the first start makes the
// tables, the payroll types' schemas and the first rows as that role, and a list and a
// batch work on them.
TEST_F(FrameTest, OwnerRoleWithItsPasswordFileOverTcp)
{
    using qz::data::Database;
    if (!qz::test::usingPostgres())
        GTEST_SKIP() << "PostgreSQL's deployment";
    const QString host = qz::test::scramHost();
    if (host.isEmpty())
        GTEST_SKIP() << "no address where the test server asks for passwords: QZ_TEST_PG_SCRAM_HOST names its TCP "
                        "address with scram-sha-256 (scripts/test.sh sets it)";
    const QString port = qEnvironmentVariable("QZ_TEST_PG_PORT", QStringLiteral("5432"));
    const QString owner = QStringLiteral("qzt_dueno_%1_%2")
                              .arg(QCoreApplication::applicationPid())
                              .arg(QRandomGenerator::system()->bounded(1000000));
    QString password;
    const QString letters = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    for (int i = 0; i < 24; ++i)
        password += letters.at(QRandomGenerator::system()->bounded(int(letters.size())));

    struct Drop {
        QString owner;
        ~Drop()
        {
            Database::closeThreadConnection();
            qz::test::asServerSuperuser(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(owner));
            qz::test::asServerSuperuser(QStringLiteral("DROP ROLE IF EXISTS %1").arg(owner));
        }
    } drop{owner};
    QString error;
    ASSERT_TRUE(qz::test::asServerSuperuser(
        QStringLiteral("CREATE ROLE %1 LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE PASSWORD '%2'").arg(owner, password), &error))
        << error.toStdString();
    ASSERT_TRUE(qz::test::asServerSuperuser(QStringLiteral("CREATE DATABASE %1 OWNER %1 ENCODING 'UTF8'").arg(owner), &error))
        << error.toStdString();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString datos = dir.filePath(QStringLiteral("datos"));
    QDir().mkpath(datos);
    {
        QFile f(dir.filePath(QStringLiteral("Sistemas.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream(&f) << "[Sistemas]\nRutaDatos=" << datos << "\nTipoNomina=1\n\n"
                        << "[Instalacion]\nUsuarioInicial=TEST\nClaveInicial=CLAVE1\n\n"
                        << "[BaseDatos]\nSistema=1\nScripts=" << QStringLiteral(QZ_SOURCE_DIR "/sql") << "\n"
                        << "Motor=postgresql\nServidor=" << host << "\nPuerto=" << port << "\nBaseDatos=" << owner
                        << "\nUsuario=" << owner << "\n";
    }
    QDir::setCurrent(dir.path());
    const QString passfile = dir.filePath(QStringLiteral("claves"));
    const PasswordFileSetting setting(passfile);
    const auto writePasswordFile = [&](const QString &line, QFileDevice::Permissions mode) {
        QFile f(passfile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(line.toUtf8() + '\n');
        f.close();
        ASSERT_TRUE(QFile::setPermissions(passfile, mode));
    };
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions readableByAll = ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const QString server = host + QLatin1Char(':') + port;
    const QString line = server + QLatin1Char(':') + owner + QLatin1Char(':') + owner + QLatin1Char(':');

    // Starts the program's frame; `login` stands for the login window.
    const auto start = [&](std::function<int()> login) {
        Database::closeThreadConnection();
        qz::resetGlobals();
        logins_ = 0;
        TestSeam::clear();
        qz::app::MainPersonal::setLoginForTest([&, login] {
            ++logins_;
            return login();
        });
        qz::app::Main_Personal();
        return TestSeam::messages();
    };

    const struct {
        const char *what;
        QString line; // empty: no file
        QFileDevice::Permissions mode;
        QString sentence;
    } refused[] = {
        {"a wrong password", line + QStringLiteral("x") + password, ownerOnly,
         QStringLiteral("El servidor de base de datos ") + server + QStringLiteral(" no aceptó la entrada del usuario ") + owner
             + QStringLiteral(" a la base de datos ") + owner
             + QStringLiteral(" con la clave del archivo de claves de PostgreSQL ") + passfile
             + QStringLiteral(". Corrija la clave en la línea de ese archivo para el servidor ") + server
             + QStringLiteral(" y el usuario ") + owner + QStringLiteral(", o pida la clave correcta al administrador.")},
        {"a file others can read", line + password, readableByAll,
         QStringLiteral("PostgreSQL no usa el archivo de claves ") + passfile
             + QStringLiteral(" porque otros usuarios pueden leerlo: déjelo solo para su dueño con chmod 600 ") + passfile
             + QLatin1Char('.')},
        {"no line for this server", QStringLiteral("otroservidor:5432:*:") + owner + QLatin1Char(':') + password, ownerOnly,
         QStringLiteral("El archivo de claves de PostgreSQL ") + passfile + QStringLiteral(" no tiene la clave del usuario ")
             + owner + QStringLiteral(" para el servidor ") + server + QLatin1Char('.')},
        {"no password file", QString(), ownerOnly,
         QStringLiteral("Falta el archivo de claves de PostgreSQL ") + passfile + QStringLiteral(" con la clave del usuario ")
             + owner + QStringLiteral(" para el servidor ") + server + QLatin1Char('.')},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.what);
        QFile::remove(passfile);
        if (!c.line.isEmpty())
            writePasswordFile(c.line, c.mode);
        const auto shown = start([] { return 0; });
        EXPECT_EQ(logins_, 0);
        ASSERT_EQ(shown.size(), 1);
        const QString head = QStringLiteral("Error: abriendo la base de datos. Error: ") + c.sentence + QLatin1Char('|');
        EXPECT_TRUE(shown.first().text.startsWith(head) && shown.first().text.size() > head.size())
            << shown.first().text.toStdString();
    }

    writePasswordFile(line + password, ownerOnly);
    bool seeded = false;
    const auto shown = start([&] {
        seeded = qz::setup::runFirstRunSeeding();
        return 0;
    });
    EXPECT_EQ(logins_, 1);
    EXPECT_TRUE(seeded);
    EXPECT_TRUE(shown.isEmpty()) << qz::test::shownTexts().join(QStringLiteral(" || ")).toStdString();

    // The session is the owner's, over TCP, and what the first start made is the owner's.
    EXPECT_EQ(column(QStringLiteral("SELECT current_user || ' ' || rolsuper || ' ' || (inet_client_addr() IS NOT NULL) "
                                    "FROM pg_roles WHERE rolname = current_user")),
              QStringList{owner + QStringLiteral(" false true")});
    EXPECT_EQ(column(QStringLiteral("SELECT nspname FROM pg_namespace WHERE nspname LIKE 'QZNOMMSSQL%' "
                                    "AND pg_get_userbyid(nspowner) = current_user ORDER BY nspname")),
              (QStringList{"QZNOMMSSQL000001", "QZNOMMSSQL000002", "QZNOMMSSQL000003", "QZNOMMSSQL999999"}));

    // A list reads the types through the engine's own client; a batch writes an employee.
    qz::data::Table tip(qz::TIP);
    tip.setStart(qz::QZNOMTIP::KEYTIP01);
    QStringList codes;
    while (tip.next())
        codes << QString::number(qz::TIP.CODTIP);
    EXPECT_EQ(tip.errorCode(), 33) << tip.errorText().toStdString();
    EXPECT_EQ(codes, (QStringList{"1", "2", "3", "999999"}));
    useType(1);
    {
        qz::data::Transaction tx;
        ASSERT_TRUE(tx.started()) << tx.errorText().toStdString();
        addEmployee(QStringLiteral("7"), QStringLiteral("F"), QStringLiteral("A"), 0);
        ASSERT_TRUE(tx.commit()) << tx.errorText().toStdString();
    }
    EXPECT_EQ(column(QStringLiteral("SELECT \"FICHA\" FROM \"QZNOMMSSQL000001\".\"QZNOMPER\"")), QStringList{"7"});
}
