#include "TestTables.h"

#include "data/Table.h"
#include "data/Transaction.h"
#include "platform/Ini.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <sys/stat.h>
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
