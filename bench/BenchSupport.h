#pragma once
// What the benchmarks share: the engines to measure (SQLite in a temporary folder
// always, PostgreSQL too when QZ_TEST_PG_HOST is set, in a database of its own that
// is dropped at the end), bulk inserts for the fill, a case's own peak memory, and the
// reporter that keeps every repetition of every case so that each benchmark prints its
// ratios alike: min / median / max of the ratios paired by repetition. Messages name the
// benchmark's executable.
#include "data/Database.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <malloc.h>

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

// A table size as the benchmarks name it: "10k", "1M".
inline std::string sizeLabel(int rows)
{
    return rows % 1000000 == 0 ? std::to_string(rows / 1000000) + "M" : std::to_string(rows / 1000) + "k";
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

// A function that runs a case, kept out of line so that a profiler can collect from its
// entry to its exit (callgrind's --toggle-collect names it; see README.md).
#define BENCH_CASE [[gnu::noinline]]

// Registers case `name`. CPU time is the whole process's, so that on SQLite, where all
// the work is in the process, a ratio of CPU times can be set beside the wall-clock one.
// QZ_BENCH_ITERATIONS=N runs every case exactly N iterations (once per repetition), so
// that a profiler's counts divide by a known number.
inline benchmark::internal::Benchmark *add(const std::string &name, std::function<void(benchmark::State &)> fn)
{
    benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(name.c_str(), std::move(fn))->MeasureProcessCPUTime();
    if (const int n = qEnvironmentVariableIntValue("QZ_BENCH_ITERATIONS"); n > 0)
        b->Iterations(n);
    return b;
}

// benchmark::Initialize with two defaults a ratio needs: several repetitions, and the
// repetitions of all cases interleaved in random order, so that a case and the case it
// is set against meet the same load (--benchmark_repetitions=N and
// --benchmark_enable_random_interleaving=false on the command line still decide).
inline void initialize(int *argc, char **argv, int repetitions = 5)
{
    static std::vector<std::string> added;
    static std::vector<char *> args;
    bool repetitionsGiven = false, interleavingGiven = false;
    for (int i = 1; i < *argc; ++i) {
        const std::string a = argv[i];
        repetitionsGiven |= a.rfind("--benchmark_repetitions", 0) == 0;
        interleavingGiven |= a.rfind("--benchmark_enable_random_interleaving", 0) == 0;
    }
    if (!repetitionsGiven)
        added.push_back("--benchmark_repetitions=" + std::to_string(repetitions));
    if (!interleavingGiven)
        added.push_back("--benchmark_enable_random_interleaving=true");
    args.assign(argv, argv + *argc);
    for (std::string &a : added)
        args.push_back(a.data());
    args.push_back(nullptr);
    *argc = int(args.size()) - 1;
    benchmark::Initialize(argc, args.data());
}

// The peak resident memory of one case: the memory earlier cases freed is handed back
// to the system (the allocator keeps it otherwise, and a case reusing it would show no
// growth at all) and the process's high-water mark is reset when the case starts
// (Linux's clear_refs), so what it reports is the case's own, above what the process
// held when it started.
class CasePeak {
public:
    CasePeak()
    {
        malloc_trim(0);
        if (FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f);
            std::fclose(f);
        }
        start_ = status("VmRSS:");
    }
    // kB above the resident memory at the start.
    double growthKb() const { return double(status("VmHWM:") - start_); }

private:
    static long status(const char *field)
    {
        long kb = 0;
        if (FILE *f = std::fopen("/proc/self/status", "r")) {
            char line[256];
            const size_t n = std::strlen(field);
            while (std::fgets(line, sizeof line, f))
                if (std::strncmp(line, field, n) == 0)
                    kb = std::strtol(line + n, nullptr, 10);
            std::fclose(f);
        }
        return kb;
    }
    long start_ = 0;
};

// The least, middle and greatest of a figure over the repetitions.
struct Spread {
    double min = 0, median = 0, max = 0;
    int count = 0;
};

inline Spread spreadOf(std::vector<double> v)
{
    Spread s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    s.count = int(v.size());
    s.min = v.front();
    s.max = v.back();
    s.median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    return s;
}

// Keeps every repetition of every case (seconds per iteration, wall clock and process
// CPU, and the case's counters), so that a benchmark prints each ratio as the spread of
// the ratios paired by repetition: repetition i of a case against repetition i of the
// case it is set against, which with interleaving ran side by side under the same load.
// The console shows each case's aggregates only (or its one run without repetitions).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Sample {
        double real = 0, cpu = 0; // seconds per iteration
        std::map<std::string, double> counters;
    };

    void ReportRuns(const std::vector<Run> &runs) override
    {
        // The library hands a case's repetitions over first and its aggregates after them;
        // with repetitions, only the aggregates are shown.
        std::vector<Run> shown;
        for (const Run &r : runs) {
            if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !r.error_occurred) {
                Sample s;
                s.real = r.real_accumulated_time / double(r.iterations);
                s.cpu = r.cpu_accumulated_time / double(r.iterations);
                for (const auto &[k, c] : r.counters)
                    s.counters[k] = c.value;
                auto &v = samples_[r.run_name.function_name];
                const size_t i = size_t(std::max<int64_t>(0, r.repetition_index));
                if (v.size() <= i)
                    v.resize(i + 1);
                v[i] = s;
            }
            if (r.repetitions <= 1 || r.run_type == Run::RT_Aggregate || r.error_occurred)
                shown.push_back(r);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    // Whether case `name` (as registered) ran.
    bool ran(const std::string &name) const { return samples_.count(name) != 0; }

    // The median wall-clock seconds per iteration of a case (0 when it did not run).
    double median(const std::string &name) const { return spread({name}, {}).median; }

    // Over the repetitions that every case ran: the product of the `over` cases' times
    // over the product of the `under` cases', times `scale` (so a growth over a floor's
    // growth is {large, floorSmall} over {small, floorLarge}); CPU time when `cpu`, the
    // case's counter `counter` in place of a time when given.
    Spread spread(const std::vector<std::string> &over, const std::vector<std::string> &under, bool cpu = false,
                  double scale = 1, const std::string &counter = {}) const
    {
        size_t reps = SIZE_MAX;
        for (const auto *names : {&over, &under})
            for (const std::string &n : *names) {
                const auto it = samples_.find(n);
                reps = std::min(reps, it == samples_.end() ? size_t(0) : it->second.size());
            }
        std::vector<double> ratios;
        for (size_t i = 0; i < reps && reps != SIZE_MAX; ++i) {
            double r = scale;
            bool ok = true;
            const auto value = [&](const std::string &n) {
                const Sample &s = samples_.at(n)[i];
                if (!counter.empty()) {
                    const auto c = s.counters.find(counter);
                    return c == s.counters.end() ? 0.0 : c->second;
                }
                return cpu ? s.cpu : s.real;
            };
            for (const std::string &n : over)
                r *= value(n);
            for (const std::string &n : under) {
                const double v = value(n);
                ok &= v > 0;
                r /= ok ? v : 1;
            }
            // A counter of one case may be 0 (a case that grew no memory); a time never is.
            if (ok && (r > 0 || (under.empty() && !counter.empty())))
                ratios.push_back(r);
        }
        return spreadOf(std::move(ratios));
    }

    // The column heads of the lines print() writes, under `title`.
    static void printHeader(const std::string &title, int width = 56)
    {
        std::printf("\n%s\n  %-*s %8s %8s %8s   %s\n", title.c_str(), width, "", "min", "median", "max",
                    "(sqlite: process CPU min / median / max)");
    }

    // One figure: `label`, then the spread of spread(over, under, scale) paired by
    // repetition; when every case named ran on SQLite, the spread of their process CPU
    // times' ratios too. Of the cases' `counter` in place of their times when given.
    // Nothing when a case did not run. `note` follows the figures.
    void print(const std::string &label, const std::vector<std::string> &over, const std::vector<std::string> &under,
               const std::string &note = {}, double scale = 1, int width = 56, const std::string &counter = {}) const
    {
        const Spread s = spread(over, under, false, scale, counter);
        if (s.count == 0)
            return;
        std::printf("  %-*s %8.2f %8.2f %8.2f", width, label.c_str(), s.min, s.median, s.max);
        bool sqlite = counter.empty();
        for (const auto *names : {&over, &under})
            for (const std::string &n : *names)
                sqlite &= n.rfind("sqlite/", 0) == 0;
        if (sqlite && !under.empty()) {
            const Spread c = spread(over, under, true, scale);
            if (c.count > 0)
                std::printf("   cpu %5.2f %5.2f %5.2f", c.min, c.median, c.max);
        }
        std::printf("   (%d pairs)%s%s\n", s.count, note.empty() ? "" : "  ", note.c_str());
    }

    // A counter of one case over its repetitions: min / median / max.
    void printCounter(const std::string &label, const std::string &name, const std::string &counter,
                      int width = 56) const
    {
        const Spread s = spread({name}, {}, false, 1, counter);
        if (s.count > 0)
            std::printf("  %-*s %8.0f %8.0f %8.0f   (%d runs)\n", width, label.c_str(), s.min, s.median, s.max, s.count);
    }

    // Case "<engine>/<a>" over "<engine>/<b>", labelled "<engine>  <what>".
    void printRatio(const std::string &engine, const char *a, const char *b, const char *what, int width = 56) const
    {
        print(engine + "  " + what, {engine + "/" + a}, {engine + "/" + b}, {}, 1, width);
    }

    // Of every case "<base>/<small>" with a "<base>/<large>" beside it: large over small,
    // near 1 when the cost does not grow with the table.
    void printGrowth(const std::string &small, const std::string &large, int width = 56) const
    {
        printHeader("growth " + large + " / " + small + " (time per iteration; near 1: the cost does not grow with the table):",
                    width);
        const std::string suffix = "/" + small;
        for (const auto &[name, unused] : samples_) {
            if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const std::string base = name.substr(0, name.size() - suffix.size());
            print(base, {base + "/" + large}, {name}, {}, 1, width);
        }
    }

private:
    std::map<std::string, std::vector<Sample>> samples_;
};

} // namespace bench
