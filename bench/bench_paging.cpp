// Paging through the employee table: one 30-row page from a key position, and
// next/previous steps, on 10 000 and 1 000 000 rows. Keyset cursors should make the
// cost of a page independent of the table's size; the ratios printed at the end
// (1M / 10k) show it. SQLite always; PostgreSQL too when QZ_TEST_PG_HOST is set.
// QZ_BENCH_ROWS changes the large size (for a quick run).
#include "BenchSupport.h"
#include "data/Database.h"
#include "data/Table.h"
#include "data/Tables.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlQuery>

#include <cstdio>

using bench::die;
using bench::EngineSetup;
using qz::QZNOMPER;
using qz::data::Database;
using qz::data::Engine;
using qz::data::Table;

namespace {

const int kSmall = 10000;
int kLarge = 1000000;

bench::Engines engines;

QString typeName(int rows)
{
    // Each size lives in its own payroll type's database.
    return Database::typeDatabaseName(rows == kSmall ? 1 : 2);
}

void use(const EngineSetup &e, int rows)
{
    engines.use(e, typeName(rows));
}

QString ficha(int i)
{
    return QString::number(i * 7 + 1); // text order differs from number order
}

void fill(const EngineSetup &e, int rows)
{
    engines.connect(e);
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
            const QString insert = QStringLiteral("INSERT INTO ") + table
                + QStringLiteral(" (\"FICHA\", \"APENOM\", \"TIPNOM\", \"ESTADO\") VALUES (?, ?, 1, 'Activo')");
            const auto employee = [](QSqlQuery &q, int i) {
                q.bindValue(0, ficha(i));
                q.bindValue(1, QStringLiteral("APELLIDO%1,NOMBRE").arg(i % 5000, 5, 10, QLatin1Char('0')));
            };
            if (!bench::inOneTransaction([&] { return bench::insertRows(insert, rows, employee, &error); }, &error))
                return false;
        }
        for (int i = 1; i < ddl.size(); ++i)
            if (!Database::exec(ddl[i], {}, &error))
                return false;
        // PostgreSQL: vacuumed as well, as autovacuum leaves a table in use; the first reads of
        // freshly loaded rows would otherwise pay for marking them visible.
        return Database::exec(e.settings.engine == Engine::PostgreSQL ? QStringLiteral("VACUUM ANALYZE ") + table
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    kLarge = bench::sizeFromEnv("QZ_BENCH_ROWS", kLarge, kSmall);

    engines.setUp(QStringLiteral("qzbench_"));

    for (const EngineSetup &e : engines.list())
        for (int rows : {kSmall, kLarge}) {
            std::fprintf(stderr, "filling %s with %d rows...\n", qPrintable(e.label), rows);
            fill(e, rows);
        }

    const std::vector<std::pair<std::string, int>> sizes{{"10k", kSmall}, {"1M", kLarge}};
    for (const EngineSetup &e : engines.list()) {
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

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    reporter.printGrowth("10k", "1M");
    benchmark::Shutdown();

    engines.tearDown();
    return 0;
}
