#pragma once
// What the benchmarks share: the engines to measure (SQLite in a temporary folder
// always, PostgreSQL too when QZ_TEST_PG_HOST is set, in a database of its own that
// is dropped at the end), bulk inserts for the fill, and a reporter that keeps each
// run's time so a benchmark can print its ratios. Messages name the benchmark's
// executable.
#include "data/Database.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace bench {

[[noreturn]] inline void die(const QString &what)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(what));
    std::exit(1);
}

// A benchmark's size from the environment variable `name` when it is above `above`,
// else `fallback`.
inline int sizeFromEnv(const char *name, int fallback, int above = 0)
{
    const int v = qEnvironmentVariableIntValue(name);
    return v > above ? v : fallback;
}

// The test server of QZ_TEST_PG_HOST, QZ_TEST_PG_PORT (default 5432) and QZ_TEST_PG_USER.
inline bool pgConfigured() { return !qEnvironmentVariableIsEmpty("QZ_TEST_PG_HOST"); }
inline QString pgHost() { return qEnvironmentVariable("QZ_TEST_PG_HOST"); }
inline int pgPort()
{
    return qEnvironmentVariableIsEmpty("QZ_TEST_PG_PORT") ? 5432 : qEnvironmentVariable("QZ_TEST_PG_PORT").toInt();
}
inline QString pgUser() { return qEnvironmentVariable("QZ_TEST_PG_USER"); }

// One statement on the server's "postgres" database (creating or dropping a database).
inline bool maintenance(const QString &sql)
{
    const QString connection = QStringLiteral("bench-maintenance");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(pgHost());
        db.setPort(pgPort());
        db.setUserName(pgUser());
        db.setDatabaseName(QStringLiteral("postgres"));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok)
                std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                             qPrintable(q.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

// A new database `prefix` + the process id on the test server; empty when it could not be made.
inline QString createPgDatabase(const QString &prefix)
{
    const QString name = prefix + QString::number(QCoreApplication::applicationPid());
    return maintenance(QStringLiteral("CREATE DATABASE \"%1\" ENCODING 'UTF8'").arg(name)) ? name : QString();
}

inline void dropPgDatabase(const QString &name)
{
    if (!name.isEmpty())
        maintenance(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
}

struct EngineSetup {
    QString label; // "sqlite", "postgresql"
    qz::data::ConnectionSettings settings;
};

// The engines a benchmark measures, in the normal storage mode (a main database plus
// one per payroll type).
class Engines {
public:
    // `pgPrefix` names the PostgreSQL database (the process id follows).
    void setUp(const QString &pgPrefix)
    {
        folder_ = std::make_unique<QTemporaryDir>();
        qz::data::ConnectionSettings sqlite;
        sqlite.sistema = 1;
        sqlite.engine = qz::data::Engine::SQLite;
        sqlite.dataFolder = folder_->path();
        list_.push_back({QStringLiteral("sqlite"), sqlite});
        if (!pgConfigured())
            return;
        pgDatabase_ = createPgDatabase(pgPrefix);
        if (pgDatabase_.isEmpty())
            return;
        qz::data::ConnectionSettings pg = sqlite;
        pg.engine = qz::data::Engine::PostgreSQL;
        pg.pgHost = pgHost();
        pg.pgPort = pgPort();
        pg.pgUser = pgUser();
        pg.pgDatabase = pgDatabase_;
        list_.push_back({QStringLiteral("postgresql"), pg});
    }

    // Closes this thread's connection and drops the PostgreSQL database.
    void tearDown()
    {
        qz::data::Database::closeThreadConnection();
        dropPgDatabase(pgDatabase_);
        pgDatabase_.clear();
    }

    const std::vector<EngineSetup> &list() const { return list_; }

    // Connects the calling thread to `e`'s engine.
    void connect(const EngineSetup &e)
    {
        qz::data::Database::configure(e.settings);
        current_ = &e;
    }

    // Connects to `e` (again only when the engine changed) and makes `typeDatabase`
    // the active payroll type's database.
    void use(const EngineSetup &e, const QString &typeDatabase)
    {
        if (current_ != &e)
            connect(e);
        QString error;
        if (!qz::data::Database::setActiveTypeDatabase(typeDatabase, &error))
            die(error);
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::vector<EngineSetup> list_;
    QString pgDatabase_;
    const EngineSetup *current_ = nullptr;
};

// The tables `defs` with their keys in `schema` (the database or schema of their
// payroll type), on the calling thread's connection.
inline bool createTables(const std::vector<const qz::data::TableDef *> &defs, const QString &schema, QString *error)
{
    for (const qz::data::TableDef *t : defs)
        for (const QString &sql : qz::data::Database::createStatements(*t, schema))
            if (!qz::data::Database::exec(sql, {}, error))
                return false;
    return true;
}

// Every per-type table of the dictionary.
inline std::vector<const qz::data::TableDef *> perTypeTables()
{
    std::vector<const qz::data::TableDef *> out;
    for (const qz::data::TableDef *t : qz::data::allTables())
        if (t->scope == qz::data::Scope::PerType)
            out.push_back(t);
    return out;
}

// Runs `fill` in one transaction on the calling thread's connection (BEGIN IMMEDIATE
// on SQLite); a failed fill is rolled back.
inline bool inOneTransaction(const std::function<bool()> &fill, QString *error)
{
    using qz::data::Database;
    const bool sqlite = Database::engine() == qz::data::Engine::SQLite;
    if (!Database::exec(sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"), {}, error))
        return false;
    if (!fill()) {
        Database::exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    return Database::exec(QStringLiteral("COMMIT"), {}, error);
}

// `count` rows through one prepared INSERT on the calling thread's connection;
// `bind` sets the values of row i.
inline bool insertRows(const QString &sql, int count, const std::function<void(QSqlQuery &, int)> &bind,
                       QString *error)
{
    QSqlQuery q(qz::data::Database::connection());
    if (!q.prepare(sql)) {
        *error = q.lastError().text();
        return false;
    }
    for (int i = 0; i < count; ++i) {
        bind(q, i);
        if (!q.exec()) {
            *error = q.lastError().text();
            return false;
        }
    }
    q.finish();
    return true;
}

// The main tables on the connected engine and the payroll-type database `name`.
inline void createMainAndType(const QString &name)
{
    QString error;
    if (!qz::data::Database::ensureMainTables(&error) || !qz::data::Database::createTypeDatabase(name, &error))
        die(error);
}

// Remembers each run's time per iteration so the ratios can be printed at the end. Run
// with --benchmark_repetitions=N (and --benchmark_enable_random_interleaving=true on a
// busy machine, so that a case and its floor meet the same load), a case's median counts.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perIteration;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !medians_.count(r.run_name.str()))
                perIteration[r.benchmark_name()] = r.GetAdjustedRealTime();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                medians_.insert(r.run_name.str());
                perIteration[r.run_name.str()] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Time per iteration of run `a` over run `b` of one engine (runs are named
    // "<engine>/<name>/..."); nothing when either did not run.
    void printRatio(const std::string &engine, const char *a, const char *b, const char *what, int width = 52) const
    {
        auto find = [&](const char *name) {
            const std::string prefix = engine + "/" + name + "/";
            for (const auto &[key, value] : perIteration)
                if (key.rfind(prefix, 0) == 0)
                    return value;
            return 0.0;
        };
        const double x = find(a), y = find(b);
        if (x > 0 && y > 0)
            std::printf("  %-12s %-*s %8.2f\n", engine.c_str(), width, what, x / y);
    }

    // For every run named ".../<small>", its time at ".../<large>" over its own: near 1
    // when the cost does not grow with the table.
    void printGrowth(const std::string &small, const std::string &large, int width = 32) const
    {
        std::printf("\nratio %s / %s (time per iteration; near 1 means the cost does not grow with the table):\n",
                    large.c_str(), small.c_str());
        const std::string suffix = "/" + small;
        for (const auto &[name, t] : perIteration) {
            if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const std::string base = name.substr(0, name.size() - suffix.size());
            const auto it = perIteration.find(base + "/" + large);
            if (it != perIteration.end() && t > 0)
                std::printf("  %-*s %6.2f\n", width, base.c_str(), it->second / t);
        }
    }

private:
    std::set<std::string> medians_;
};

} // namespace bench
