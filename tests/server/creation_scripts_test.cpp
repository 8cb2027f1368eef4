// The creation scripts shipped in sql/ must be the ones the dictionary gives, and
// they must build a working payroll-type database on the engine in use.
// QZ_REGENERATE_SQL=1 rewrites the shipped files instead of comparing them.
#include "server/CreationScripts.h"

#include "data/Database.h"
#include "data/Dictionary.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <gtest/gtest.h>

using qz::data::Database;
using qz::data::Engine;
using qz::server::creationScriptNames;
using qz::server::creationScripts;
using qz::server::splitStatements;

namespace {

std::string s(const QString &q) { return q.toStdString(); }

QString shippedPath(Engine engine, const QString &name)
{
    return QStringLiteral(QZ_SOURCE_DIR "/sql/") + qz::server::engineFolderName(engine) + QLatin1Char('/') + name;
}

std::vector<const qz::data::TableDef *> perTypeTables()
{
    (void)qz::QZNOMPER::def();
    std::vector<const qz::data::TableDef *> out;
    for (const qz::data::TableDef *t : qz::data::allTables())
        if (t->scope == qz::data::Scope::PerType)
            out.push_back(t);
    return out;
}

// Keeps the process-wide configuration of the other tests in this executable intact.
struct SettingsGuard {
    qz::data::ConnectionSettings saved = Database::settings();
    ~SettingsGuard() { Database::configure(saved); }
};

} // namespace

TEST(CreationScripts, ShippedFilesAreTheDictionarys)
{
    SettingsGuard guard;
    const bool regenerate = qgetenv("QZ_REGENERATE_SQL") == "1";
    for (Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        const QStringList texts = creationScripts(engine);
        const QStringList names = creationScriptNames();
        ASSERT_EQ(texts.size(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            const QString path = shippedPath(engine, names[i]);
            if (regenerate) {
                QDir().mkpath(QFileInfo(path).absolutePath());
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << s(path);
                f.write(texts[i].toUtf8());
                continue;
            }
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << s(path) << " is missing; run with QZ_REGENERATE_SQL=1";
            EXPECT_EQ(s(QString::fromUtf8(f.readAll())), s(texts[i]))
                << s(path) << " differs from the dictionary; run with QZ_REGENERATE_SQL=1";
        }
    }
}

TEST(CreationScripts, EveryPerTypeTableOnceInOrderAndNothingCut)
{
    SettingsGuard guard;
    const auto tables = perTypeTables();
    ASSERT_EQ(tables.size(), 35u); // the tables the frame gives per-type names

    for (Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        const QStringList texts = creationScripts(engine);
        ASSERT_EQ(texts.size(), 5);

        // CREADB makes the database and nothing else.
        const QStringList creadb = splitStatements(texts[0]);
        ASSERT_EQ(creadb.size(), 1);
        EXPECT_TRUE(creadb[0].contains(QStringLiteral("\"BASEDEDATOS\""))) << s(creadb[0]);

        // The four table scripts hold exactly the dictionary's statements, whole, with
        // the tables in dictionary order and the groups balanced.
        QStringList expected;
        {
            Database::configure([&] { auto c = Database::settings(); c.engine = engine; return c; }());
            for (const auto *t : tables)
                for (const QString &st : Database::createStatements(*t, QStringLiteral("BASEDEDATOS")))
                    expected << st.trimmed();
        }
        QStringList got;
        QList<qsizetype> groupSizes;
        for (int i = 1; i <= 4; ++i) {
            const QStringList part = splitStatements(texts[i]);
            qsizetype tablesInPart = 0;
            for (const QString &st : part) {
                EXPECT_TRUE(st.contains(QStringLiteral("\"BASEDEDATOS\"."))) << s(st);
                if (st.startsWith(QStringLiteral("CREATE TABLE")))
                    ++tablesInPart;
            }
            groupSizes << tablesInPart;
            got << part;
        }
        EXPECT_EQ(got, expected);
        for (qsizetype n : groupSizes) {
            EXPECT_GE(n, 8);
            EXPECT_LE(n, 9);
        }
        // No company table is created in a payroll type's database.
        for (const QString &text : texts)
            EXPECT_FALSE(text.contains(QStringLiteral("\"QZNOMSEC\""))) << "company table in a type script";
    }
}

TEST(CreationScripts, SplitStatements)
{
    struct Case {
        const char *name;
        QString script;
        QStringList statements;
    };
    const QList<Case> cases{
        {"empty", QString(), {}},
        {"comments and blank lines only", QStringLiteral("-- a\n\n   -- b\n\n"), {}},
        {"one per line", QStringLiteral("A;\nB;\n"), {QStringLiteral("A"), QStringLiteral("B")}},
        {"multi-line statement keeps its lines", QStringLiteral("CREATE TABLE x (\n  a INT\n);\n"),
         {QStringLiteral("CREATE TABLE x (\n  a INT\n)")}},
        {"comment inside a statement is dropped", QStringLiteral("SELECT\n-- note\n1;\n"),
         {QStringLiteral("SELECT\n1")}},
        {"semicolon inside a line does not split", QStringLiteral("SELECT ';' AS x;\n"),
         {QStringLiteral("SELECT ';' AS x")}},
        {"windows line ends and trailing blanks", QStringLiteral("A;  \r\nB ;\r\n"),
         {QStringLiteral("A"), QStringLiteral("B")}},
        {"last statement without semicolon still runs", QStringLiteral("A;\nB"),
         {QStringLiteral("A"), QStringLiteral("B")}},
        {"lone semicolon line adds nothing", QStringLiteral("A;\n;\n"), {QStringLiteral("A")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(splitStatements(c.script), c.statements) << c.name;
}

TEST(CreationScripts, ScriptFolder)
{
    SettingsGuard guard;
    qz::data::ConnectionSettings c = Database::settings();
    c.scriptFolder.clear();
    Database::configure(c);
    EXPECT_EQ(s(qz::server::scriptFolder(Engine::SQLite)),
              s(QCoreApplication::applicationDirPath() + QStringLiteral("/sql/sqlite")));
    EXPECT_EQ(s(qz::server::scriptFolder(Engine::PostgreSQL)),
              s(QCoreApplication::applicationDirPath() + QStringLiteral("/sql/postgresql")));

    c.scriptFolder = QStringLiteral("/opt/qznomina/scripts/");
    Database::configure(c);
    EXPECT_EQ(s(qz::server::scriptFolder(Engine::PostgreSQL)), "/opt/qznomina/scripts/postgresql");
}

// The shipped scripts, with BASEDEDATOS replaced, build a type database whose tables
// work; running them again (a pending type retried) changes nothing.
TEST(CreationScripts, ScriptsBuildAWorkingTypeDatabase)
{
    QZ_REQUIRE_DB();
    qz::test::TestDatabase db(1);
    const Engine engine = db.engine();
    const QString name = Database::typeDatabaseName(77);
    QString error;
    ASSERT_TRUE(Database::createTypeDatabase(name, &error)) << s(error);

    QStringList statements;
    for (const QString &file : creationScriptNames()) {
        QFile f(shippedPath(engine, file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << s(f.fileName());
        QString text = QString::fromUtf8(f.readAll());
        text.replace(QStringLiteral("BASEDEDATOS"), name);
        statements << splitStatements(text);
    }
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Database::withTypeDatabase(name, [&] {
            for (const QString &st : statements)
                if (!Database::exec(st, {}, &error)) {
                    error = st + QStringLiteral(" -> ") + error;
                    return false;
                }
            return true;
        }, &error)) << "round " << round << ": " << s(error);
    }

    ASSERT_TRUE(Database::setActiveTypeDatabase(name, &error)) << s(error);
    for (const auto *t : perTypeTables()) {
        QSqlQuery q(Database::connection());
        EXPECT_TRUE(Database::exec(q, QStringLiteral("SELECT COUNT(*) FROM ") + Database::sqlName(*t), {}, &error))
            << t->name << ": " << s(error);
    }

    // An employee row with dates and amounts goes in and comes back by its key.
    qz::data::Table per(qz::PER);
    qz::PER.clear();
    qz::PER.FICHA = QStringLiteral("A0001");
    qz::PER.APENOM = QStringLiteral("PEREZ,JUAN");
    qz::PER.FECNAC = 80000;
    qz::PER.SUESAL = qz::Decimal::fromString(QStringLiteral("1234567.89"));
    qz::PER.TIPNOM = 77;
    ASSERT_TRUE(per.add()) << s(per.errorText());
    qz::PER.clear();
    qz::PER.FICHA = QStringLiteral("A0001");
    ASSERT_TRUE(per.fetch(qz::QZNOMPER::KEYPER03)) << s(per.errorText());
    EXPECT_EQ(s(qz::PER.APENOM), "PEREZ,JUAN");
    EXPECT_EQ(qz::PER.FECNAC, 80000);
    EXPECT_EQ(s(qz::PER.SUESAL.toString(2)), "1234567.89");

    // The employee number is unique within the type's database.
    qz::PER.APENOM = QStringLiteral("OTRO");
    EXPECT_FALSE(per.add());
    EXPECT_EQ(per.errorCode(), 40);
}
