#include "TestTables.h"

#include "data/Table.h"
#include "data/Transaction.h"
#include "platform/Ini.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <sys/stat.h>
#include <functional>
#include <thread>

namespace {

using namespace qztest;
using qz::data::Database;
using qz::data::Engine;
using qz::data::Table;

QString mainName(const char *table)
{
    return (Database::engine() == Engine::PostgreSQL ? QStringLiteral("\"public\".\"") : QStringLiteral("\""))
        + QLatin1String(table) + QLatin1Char('"');
}

TEST(DataStorage, ModeZeroKeepsEveryTableInTheMainDatabase)
{
    QZ_REQUIRE_DB();
    qz::test::TestDatabase db(0);
    EXPECT_EQ(Database::sqlName(QZTSTPER::def()), mainName("QZTSTPER"));
    EXPECT_EQ(Database::sqlName(QZTSTCIA::def()), mainName("QZTSTCIA"));
    Table t(TSP);
    TSP.clear();
    TSP.FICHA = QStringLiteral("1");
    EXPECT_TRUE(t.add()) << qPrintable(t.errorText());
    EXPECT_EQ(t.records(), 1);
}

class DataTypeDatabases : public ::testing::TestWithParam<int> {};

TEST_P(DataTypeDatabases, PerTypeTablesFollowTheActiveType)
{
    QZ_REQUIRE_DB();
    const int sistema = GetParam();
    qz::test::TestDatabase db(sistema);
    const QString prefix = sistema == 2 ? QStringLiteral("QZNOMORA") : QStringLiteral("QZNOMMSSQL");
    const QString one = Database::typeDatabaseName(1), two = Database::typeDatabaseName(2);
    EXPECT_EQ(one, prefix + QStringLiteral("000001"));
    EXPECT_EQ(Database::typeDatabaseName(15), prefix + QStringLiteral("000015"));
    EXPECT_EQ(Database::sqlName(QZTSTCIA::def()), mainName("QZTSTCIA"));

    // No payroll type yet: per-type tables are not open.
    Table t(TSP);
    EXPECT_EQ(Database::sqlName(QZTSTPER::def()), QString());
    TSP.clear();
    TSP.FICHA = QStringLiteral("A");
    EXPECT_FALSE(t.add());
    EXPECT_EQ(t.errorCode(), 37);
    EXPECT_EQ(t.errorText(), QStringLiteral("El archivo no esta abierto"));
    EXPECT_FALSE(t.next());

    // A type whose database was never created is refused, and no file appears for it.
    QString error;
    EXPECT_FALSE(Database::typeDatabaseExists(one));
    EXPECT_FALSE(Database::setActiveTypeDatabase(one, &error));
    EXPECT_FALSE(error.isEmpty());
    if (Database::engine() == Engine::SQLite) {
        EXPECT_FALSE(QFile::exists(db.dataFolder() + QLatin1Char('/') + one + QStringLiteral(".db")));
    }
    EXPECT_FALSE(Database::setActiveTypeDatabase(QStringLiteral("QZNOMPER; DROP"), &error));

    ASSERT_TRUE(createTypeTables(1, &error)) << qPrintable(error);
    ASSERT_TRUE(createTypeTables(2, &error)) << qPrintable(error);
    EXPECT_TRUE(Database::typeDatabaseExists(one));
    if (Database::engine() == Engine::SQLite) {
        EXPECT_TRUE(QFile::exists(db.dataFolder() + QLatin1Char('/') + one + QStringLiteral(".db")));
    }

    ASSERT_TRUE(Database::setActiveTypeDatabase(one, &error)) << qPrintable(error);
    EXPECT_EQ(Database::activeTypeDatabase(), one);
    EXPECT_EQ(Database::sqlName(QZTSTPER::def()), QLatin1Char('"') + one + QStringLiteral("\".\"QZTSTPER\""));
    ASSERT_TRUE(t.add()) << qPrintable(t.errorText());
    EXPECT_EQ(t.records(), 1);

    ASSERT_TRUE(Database::setActiveTypeDatabase(two, &error)) << qPrintable(error);
    EXPECT_EQ(t.records(), 0);
    TSP.FICHA = QStringLiteral("B");
    ASSERT_TRUE(t.add());

    // Work on type one for a moment leaves the active type as it was.
    QStringList seen;
    EXPECT_TRUE(Database::withTypeDatabase(one, [&] {
        t.setStart(QZTSTPER::KEYTST01);
        while (t.next())
            seen << TSP.FICHA;
        return true;
    }, &error)) << qPrintable(error);
    EXPECT_EQ(seen, QStringList{QStringLiteral("A")});
    EXPECT_EQ(Database::currentTypeDatabase(), two);
    TSP.FICHA = QStringLiteral("A");
    EXPECT_FALSE(t.fetch(QZTSTPER::KEYTST01));
    EXPECT_EQ(t.errorCode(), 35);

    // Another thread attaches the active type on its own (its connection closes with it).
    qint64 elsewhere = -1;
    std::thread([&] {
        Table other(TSP);
        elsewhere = other.records();
    }).join();
    EXPECT_EQ(elsewhere, 1);

    // No type again: closed again.
    ASSERT_TRUE(Database::setActiveTypeDatabase(QString(), &error));
    EXPECT_FALSE(t.next());
    EXPECT_EQ(t.errorCode(), 37);
}

INSTANTIATE_TEST_SUITE_P(Modes, DataTypeDatabases, ::testing::Values(1, 2));

TEST(DataStorage, NoDataFolderOpensNothing)
{
    qz::data::ConnectionSettings s;
    s.engine = Engine::SQLite;
    s.dataFolder = QStringLiteral("  ");
    Database::configure(s);
    EXPECT_FALSE(Database::isOpen());
    EXPECT_EQ(Database::lastOpenError(), QStringLiteral("Error: Ruta en blanco"));
    Table t(TSC);
    EXPECT_EQ(t.records(), 0);
    EXPECT_EQ(t.errorCode(), 90);
    EXPECT_EQ(t.errorText(), QStringLiteral("Error: Ruta en blanco"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("QZNOMMSSQL.db")));
}

TEST(DataSettings, ReadsTheBaseDatosSection)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sistemas.ini"));
    auto defaults = qz::data::settingsFromIni(path, QStringLiteral("/datos"));
    EXPECT_EQ(defaults.sistema, 1);
    EXPECT_EQ(defaults.engine, Engine::SQLite);
    EXPECT_EQ(defaults.dataFolder, QStringLiteral("/datos"));
    EXPECT_EQ(defaults.remoto, 0); // no remote connection unless the installation sets one
    EXPECT_TRUE(defaults.ownerRemoto.isEmpty());
    EXPECT_TRUE(defaults.ownerRemoto1.isEmpty());

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream(&f) << "[Sistemas]\nRutaDatos=/x\n\n[BaseDatos]\nSistema=2\nMotor=PostgreSQL\n"
                       "Servidor=/run/postgresql\nPuerto=5433\nBaseDatos=nomina,prueba\nUsuario=nomina\nScripts=/opt/sql\n"
                       "remoto=1\nOwnerRemoto=SRV02  \nOWNERREMOTO1=\"nomina\"\n";
    f.close();
    const auto s = qz::data::settingsFromIni(path, QStringLiteral("/datos"));
    EXPECT_EQ(s.sistema, 2);
    EXPECT_EQ(s.engine, Engine::PostgreSQL);
    EXPECT_EQ(s.pgHost, QStringLiteral("/run/postgresql"));
    EXPECT_EQ(s.pgPort, 5433);
    EXPECT_EQ(s.pgDatabase, QStringLiteral("nomina,prueba"));
    EXPECT_EQ(s.pgUser, QStringLiteral("nomina"));
    EXPECT_EQ(s.scriptFolder, QStringLiteral("/opt/sql"));
    EXPECT_EQ(s.remoto, 1);
    EXPECT_EQ(s.ownerRemoto, QStringLiteral("SRV02"));
    EXPECT_EQ(s.ownerRemoto1, QStringLiteral("nomina"));
}

} // namespace

namespace {

// What the program creates, whatever the process's file mask: its data folder, its
// database files and its settings as it writes them are readable by their owner only.
TEST(DataFiles, WhatTheProgramCreatesIsItsOwnersOnly)
{
    QZ_REQUIRE_DB();
    qz::test::TestDatabase db(1);
    const mode_t mask = umask(022);
    auto ownerOnly = [](const QString &path) {
        const QFileDevice::Permissions p = QFileInfo(path).permissions();
        constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        return QFileInfo::exists(path) && (p & QFileDevice::ReadOwner) && !(p & others);
    };

    qz::data::ConnectionSettings s = db.settings();
    s.dataFolder = db.folder() + QStringLiteral("/nueva/datos"); // a first start: no folder yet
    Database::configure(s);
    QString error;
    ASSERT_TRUE(qz::data::checkInstallation(&error)) << error.toStdString();
    ASSERT_TRUE(Database::ensureMainTables(&error)) << error.toStdString();
    ASSERT_TRUE(Database::createTypeDatabase(Database::typeDatabaseName(1), &error)) << error.toStdString();
    QStringList created{s.dataFolder};
    if (Database::engine() == Engine::SQLite)
        created << s.dataFolder + QStringLiteral("/QZNOMMSSQL.db") << s.dataFolder + QStringLiteral("/QZNOMMSSQL000001.db");

    // Settings someone left readable by all become the owner's once the program writes them.
    const QString ini = db.folder() + QStringLiteral("/Sistemas.ini");
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                   | QFileDevice::ReadOther);
    ASSERT_TRUE(qz::IniFile(ini).write(QStringLiteral("Sistemas"), QStringLiteral("TipoNomina"), QStringLiteral("2")));
    created << ini;
    umask(mask);
    for (const QString &path : created)
        EXPECT_TRUE(ownerOnly(path)) << path.toStdString() << " " << std::hex << int(QFileInfo(path).permissions());
    Database::closeThreadConnection();
}

} // namespace

namespace {

// Settings that point where the program has no data (a data folder missing or holding
// none of its databases, a server database without its tables), when they give no first
// account (no new installation is meant), are refused naming the place, and nothing is
// made there; with the first account given, or with the data there, the start goes on.
TEST(DataFiles, NoDataWhereTheSettingsPointIsRefusedAndNothingIsMade)
{
    QZ_REQUIRE_DB();
    qz::test::TestDatabase db(1);
    const bool sqlite = Database::engine() == Engine::SQLite;
    const QString elsewhere = db.folder() + QStringLiteral("/otra/datos");
    const QString empty = db.folder() + QStringLiteral("/vacia");
    ASSERT_TRUE(QDir().mkpath(empty + QStringLiteral("/FOTOS")));
    const auto check = [&](const QString &folder, bool newAllowed) {
        qz::data::ConnectionSettings s = db.settings();
        s.dataFolder = folder;
        Database::configure(s);
        QString problem;
        const bool ok = qz::data::checkInstallation(&problem, newAllowed);
        return std::make_pair(ok, problem);
    };
    const QString head = QStringLiteral("no se encontraron datos en ");
    const QString tail = QStringLiteral("; si es una instalación nueva, indique UsuarioInicial y ClaveInicial en la sección "
                                        "[Instalacion] de Sistemas.ini.");
    // The data where it is: no refusal, whatever the settings say of a first account.
    EXPECT_EQ(check(db.dataFolder(), false), std::make_pair(true, QString()));
    if (sqlite) {
        for (const QString &folder : {elsewhere, empty}) {
            SCOPED_TRACE(folder.toStdString());
            const auto [ok, problem] = check(folder, false);
            EXPECT_FALSE(ok);
            EXPECT_EQ(problem, head + QStringLiteral("la carpeta de datos ") + folder
                                   + QStringLiteral(" (RutaDatos de Sistemas.ini). Si los datos están en otra carpeta, "
                                                    "corrija RutaDatos")
                                   + tail);
        }
        EXPECT_FALSE(QFileInfo::exists(db.folder() + QStringLiteral("/otra")));
        EXPECT_EQ(QDir(empty).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("FOTOS")});
    } else {
        QString error;
        ASSERT_TRUE(Database::exec(QStringLiteral("DROP SCHEMA public CASCADE"), {}, &error)) << qPrintable(error);
        ASSERT_TRUE(Database::exec(QStringLiteral("CREATE SCHEMA public"), {}, &error)) << qPrintable(error);
        const auto [ok, problem] = check(elsewhere, false);
        EXPECT_FALSE(ok);
        const qz::data::ConnectionSettings &s = db.settings();
        EXPECT_EQ(problem, head + QStringLiteral("la base de datos ") + s.pgDatabase + QStringLiteral(" del servidor ")
                               + s.pgHost + QLatin1Char(':') + QString::number(s.pgPort)
                               + QStringLiteral(" (Sistemas.ini [BaseDatos]). Si los datos están en otra base de datos o "
                                                "servidor, corrija BaseDatos, Servidor o Puerto")
                               + tail);
        EXPECT_FALSE(QFileInfo::exists(db.folder() + QStringLiteral("/otra")));
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                        "WHERE n.nspname = 'public'"))
                      .toInt(),
                  0);
    }
    // A new installation meant: the folder is made.
    EXPECT_EQ(check(elsewhere, true), std::make_pair(true, QString()));
    EXPECT_TRUE(QFileInfo(elsewhere).isDir());
    Database::closeThreadConnection();
}

// A database file that is none (overwritten, a copy gone wrong) is named to the clerk
// with the way back, wherever it is met: the main file at the start (beside the types'
// files, or alone), a payroll type's file when the type is opened. It is left as it was.
TEST(DataFiles, ADamagedDatabaseFileIsNamedWithTheWayBack)
{
    QZ_REQUIRE_DB();
    if (qz::test::usingPostgres())
        GTEST_SKIP() << "SQLite's files";
    const struct {
        const char *what;
        const char *file;
        bool withType;
        std::function<bool(QString *)> open;
    } cases[] = {
        {"the main file beside a type's", "QZNOMMSSQL.db", true,
         [](QString *error) { return qz::data::checkInstallation(error) && Database::ensureMainTables(error); }},
        {"the main file alone", "QZNOMMSSQL.db", false,
         [](QString *error) { return qz::data::checkInstallation(error) && Database::ensureMainTables(error); }},
        {"a type's file", "QZNOMMSSQL000001.db", true,
         [](QString *error) { return Database::setActiveTypeDatabase(Database::typeDatabaseName(1), error); }},
    };
    const QByteArray garbage(4096, 'x');
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        qz::test::TestDatabase db(1);
        QString error;
        if (c.withType) {
            ASSERT_TRUE(Database::createTypeDatabase(Database::typeDatabaseName(1), &error)) << qPrintable(error);
        }
        Database::closeThreadConnection();
        const QString path = db.dataFolder() + QLatin1Char('/') + QLatin1String(c.file);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(garbage);
        }
        Database::configure(db.settings());
        EXPECT_FALSE(c.open(&error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("El archivo de base de datos ") + path
                                     + QStringLiteral(" está dañado y no se puede leer. Cierre el programa en todas las "
                                                      "estaciones y restaure la última copia de los datos, como indica el "
                                                      "README (\"Backups and restoring\").|")))
            << qPrintable(error);
        Database::closeThreadConnection();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), garbage);
    }
}

} // namespace
