// Paging through the employee table: one 30-row page from a key position, and
// next/previous steps, on 10 000 and 1 000 000 rows. Keyset cursors should make the
// cost of a page independent of the table's size; the ratios printed at the end
// (1M / 10k) show it. SQLite always; PostgreSQL too when QZ_TEST_PG_HOST is set.
// QZ_BENCH_ROWS changes the large size (for a quick run).
#include "data/Database.h"
#include "data/Table.h"
#include "data/Tables.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>

using qz::QZNOMPER;
using qz::data::ConnectionSettings;
using qz::data::Database;
using qz::data::Engine;
using qz::data::Table;

namespace {

const int kSmall = 10000;
int kLarge = 1000000;

struct EngineSetup {
    QString label;
    ConnectionSettings settings;
};

std::vector<EngineSetup> engines;
std::unique_ptr<QTemporaryDir> folder;
QString pgDatabase;
const EngineSetup *current = nullptr;

void die(const QString &what)
{
    std::fprintf(stderr, "bench_paging: %s\n", qPrintable(what));
    std::exit(1);
}

QString typeName(int rows)
{
    // Each size lives in its own payroll type's database.
    return Database::typeDatabaseName(rows == kSmall ? 1 : 2);
}

void use(const EngineSetup &e, int rows)
{
    if (current != &e) {
        Database::configure(e.settings);
        current = &e;
    }
    QString error;
    if (!Database::setActiveTypeDatabase(typeName(rows), &error))
        die(error);
}

QString ficha(int i)
{
    return QString::number(i * 7 + 1); // text order differs from number order
}

void fill(const EngineSetup &e, int rows)
{
    Database::configure(e.settings);
    current = &e;
    const QString name = typeName(rows);
    QString error;
    if (!Database::createTypeDatabase(name, &error))
        die(error);
    const bool ok = Database::withTypeDatabase(name, [&] {
        const QStringList ddl = Database::createStatements(QZNOMPER::def(), name);
        if (!Database::exec(ddl.first(), {}, &error))
            return false;
        const QString table = Database::quote(name) + QStringLiteral(".\"QZNOMPER\"");
        if (e.settings.engine == Engine::PostgreSQL) {
            // Server-side fill: a million round trips would measure the network, not paging.
            if (!Database::exec(QStringLiteral("INSERT INTO ") + table
                                    + QStringLiteral(" (\"FICHA\", \"APENOM\", \"TIPNOM\", \"ESTADO\") "
                                                     "SELECT (g * 7 + 1)::text, 'APELLIDO' || lpad((g % 5000)::text, 5, '0') || ',NOMBRE', "
                                                     "1, 'Activo' FROM generate_series(0, ?) g"),
                                {rows - 1}, &error))
                return false;
        } else {
            if (!Database::exec(QStringLiteral("BEGIN IMMEDIATE"), {}, &error))
                return false;
            QSqlQuery q(Database::connection());
            if (!q.prepare(QStringLiteral("INSERT INTO ") + table
                           + QStringLiteral(" (\"FICHA\", \"APENOM\", \"TIPNOM\", \"ESTADO\") VALUES (?, ?, 1, 'Activo')")))
                return false;
            for (int i = 0; i < rows; ++i) {
                q.bindValue(0, ficha(i));
                q.bindValue(1, QStringLiteral("APELLIDO%1,NOMBRE").arg(i % 5000, 5, 10, QLatin1Char('0')));
                if (!q.exec()) {
                    error = q.lastError().text();
                    return false;
                }
            }
            q.finish();
            if (!Database::exec(QStringLiteral("COMMIT"), {}, &error))
                return false;
        }
        for (int i = 1; i < ddl.size(); ++i)
            if (!Database::exec(ddl[i], {}, &error))
                return false;
        return Database::exec(e.settings.engine == Engine::PostgreSQL ? QStringLiteral("ANALYZE ") + table
                                                                       : QStringLiteral("ANALYZE ") + Database::quote(name),
                              {}, &error);
    }, &error);
    if (!ok)
        die(QStringLiteral("filling %1 rows: %2").arg(rows).arg(error));
}

// One page of a browse: position on a key value, read 30 rows.
void pageFromKey(benchmark::State &state, const EngineSetup *e, int rows, int key)
{
    use(*e, rows);
    Table t(qz::PER);
    auto *rng = QRandomGenerator::global();
    for (auto _ : state) {
        qz::PER.clear();
        const int i = int(rng->bounded(rows));
        if (key == QZNOMPER::KEYPER03)
            qz::PER.FICHA = ficha(i);
        else
            qz::PER.APENOM = QStringLiteral("APELLIDO%1").arg(i % 5000, 5, 10, QLatin1Char('0'));
        t.set(key);
        for (int n = 0; n < 30; ++n)
            if (!t.next())
                break;
        benchmark::DoNotOptimize(qz::PER.FICHA);
    }
}

// Stepping row by row (read-ahead included), forward or back, wrapping at the ends.
void step(benchmark::State &state, const EngineSetup *e, int rows, bool forward)
{
    use(*e, rows);
    Table t(qz::PER);
    t.setStart(QZNOMPER::KEYPER03);
    for (auto _ : state) {
        if (!(forward ? t.next() : t.previous())) {
            t.setStart(QZNOMPER::KEYPER03);
            forward ? t.next() : t.previous();
        }
        benchmark::DoNotOptimize(qz::PER.FICHA);
    }
}

// Remembers each run's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perIteration;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                perIteration[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

bool maintenance(const QString &sql)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench-maintenance"));
        db.setHostName(qEnvironmentVariable("QZ_TEST_PG_HOST"));
        db.setPort(qEnvironmentVariableIsEmpty("QZ_TEST_PG_PORT") ? 5432 : qEnvironmentVariable("QZ_TEST_PG_PORT").toInt());
        db.setUserName(qEnvironmentVariable("QZ_TEST_PG_USER"));
        db.setDatabaseName(QStringLiteral("postgres"));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok)
                std::fprintf(stderr, "bench_paging: %s\n", qPrintable(q.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-maintenance"));
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIntValue("QZ_BENCH_ROWS") > kSmall)
        kLarge = qEnvironmentVariableIntValue("QZ_BENCH_ROWS");

    folder = std::make_unique<QTemporaryDir>();
    ConnectionSettings sqlite;
    sqlite.sistema = 1;
    sqlite.engine = Engine::SQLite;
    sqlite.dataFolder = folder->path();
    engines.push_back({QStringLiteral("sqlite"), sqlite});

    if (!qEnvironmentVariableIsEmpty("QZ_TEST_PG_HOST")) {
        pgDatabase = QStringLiteral("qzbench_%1").arg(QCoreApplication::applicationPid());
        if (maintenance(QStringLiteral("CREATE DATABASE \"%1\" ENCODING 'UTF8'").arg(pgDatabase))) {
            ConnectionSettings pg = sqlite;
            pg.engine = Engine::PostgreSQL;
            pg.pgHost = qEnvironmentVariable("QZ_TEST_PG_HOST");
            pg.pgPort = qEnvironmentVariableIsEmpty("QZ_TEST_PG_PORT") ? 5432 : qEnvironmentVariable("QZ_TEST_PG_PORT").toInt();
            pg.pgUser = qEnvironmentVariable("QZ_TEST_PG_USER");
            pg.pgDatabase = pgDatabase;
            engines.push_back({QStringLiteral("postgresql"), pg});
        } else {
            pgDatabase.clear();
        }
    }

    for (const EngineSetup &e : engines)
        for (int rows : {kSmall, kLarge}) {
            std::fprintf(stderr, "filling %s with %d rows...\n", qPrintable(e.label), rows);
            fill(e, rows);
        }

    const std::vector<std::pair<std::string, int>> sizes{{"10k", kSmall}, {"1M", kLarge}};
    for (const EngineSetup &e : engines) {
        const std::string eng = e.label.toStdString();
        for (const auto &[label, rows] : sizes) {
            const EngineSetup *ep = &e;
            const int n = rows;
            benchmark::RegisterBenchmark((eng + "/page30_ficha/" + label).c_str(),
                                         [=](benchmark::State &s) { pageFromKey(s, ep, n, QZNOMPER::KEYPER03); });
            benchmark::RegisterBenchmark((eng + "/page30_apenom/" + label).c_str(),
                                         [=](benchmark::State &s) { pageFromKey(s, ep, n, QZNOMPER::KEYPER02); });
            benchmark::RegisterBenchmark((eng + "/next/" + label).c_str(),
                                         [=](benchmark::State &s) { step(s, ep, n, true); });
            benchmark::RegisterBenchmark((eng + "/previous/" + label).c_str(),
                                         [=](benchmark::State &s) { step(s, ep, n, false); });
        }
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nratio 1M / 10k (time per iteration; near 1 means the cost does not grow with the table):\n");
    for (const auto &[name, t] : reporter.perIteration) {
        const auto pos = name.rfind("/10k");
        if (pos == std::string::npos || pos + 4 != name.size())
            continue;
        const std::string large = name.substr(0, pos) + "/1M";
        const auto it = reporter.perIteration.find(large);
        if (it != reporter.perIteration.end() && t > 0)
            std::printf("  %-32s %6.2f\n", name.substr(0, pos).c_str(), it->second / t);
    }
    benchmark::Shutdown();

    Database::closeThreadConnection();
    if (!pgDatabase.isEmpty())
        maintenance(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(pgDatabase));
    return 0;
}
