// The dashboard count: sp_qznomcontador (through the pass-through service) against
// one hand-written statement computing the same fourteen counts, on 100 000
// employees and 2 000 payroll runs. The ratio printed at the end (procedure /
// statement) shows what the procedure's way of counting costs. SQLite always;
// PostgreSQL too when QZ_TEST_PG_HOST is set. QZ_BENCH_ROWS changes the size.
#include "BenchSupport.h"
#include "data/Database.h"
#include "data/Tables.h"
#include "server/PassThrough.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>

#include <cstdio>

using bench::die;
using bench::EngineSetup;
using qz::data::Database;

namespace {

int kEmployees = 100000;
const int kRuns = 2000;

bench::Engines engines;

const char *const kStates[] = {"Activo", "Activo", "Activo", "Activo", "Vacaciones", "Suspendido",
                               "Inactivo", "Nuevo", "Jubilado", "Transferido"};
const char *const kKinds[] = {"N", "N", "V", "E", "P"};

void fill(const EngineSetup &e)
{
    Database::configure(e.settings);
    const QString name = Database::typeDatabaseName(1);
    QString error;
    if (!Database::createTypeDatabase(name, &error))
        die(error);
    const bool ok = Database::withTypeDatabase(name, [&] {
        if (!bench::createTables({&qz::QZNOMPER::def(), &qz::QZNOMHMV::def()}, name, &error))
            return false;
        const QString employees = QStringLiteral("INSERT INTO ") + Database::sqlName(qz::QZNOMPER::def())
            + QStringLiteral(" (\"FICHA\", \"TIPNOM\", \"ESTADO\") VALUES (?, 1, ?)");
        const QString runs = QStringLiteral("INSERT INTO ") + Database::sqlName(qz::QZNOMHMV::def())
            + QStringLiteral(" (\"CODNOM\", \"CODTIP\", \"TIPONOM\", \"STATUS\") VALUES (?, 1, ?, ?)");
        const auto employee = [](QSqlQuery &q, int i) {
            q.bindValue(0, QString::number(i + 1));
            q.bindValue(1, QString::fromLatin1(kStates[i % 10]));
        };
        const auto run = [](QSqlQuery &q, int i) {
            q.bindValue(0, i + 1);
            q.bindValue(1, QString::fromLatin1(kKinds[i % 5]));
            q.bindValue(2, i % 7 == 0 ? QStringLiteral("A") : QStringLiteral("C"));
        };
        const bool filled = bench::inOneTransaction([&] {
            return bench::insertRows(employees, kEmployees, employee, &error)
                && bench::insertRows(runs, kRuns, run, &error);
        }, &error);
        return filled && Database::exec(QStringLiteral("ANALYZE"), {}, &error);
    }, &error);
    if (!ok)
        die(QStringLiteral("filling: %1").arg(error));
    if (!Database::setActiveTypeDatabase(name, &error))
        die(error);
}

void procedure(benchmark::State &state, const EngineSetup *e)
{
    Database::configure(e->settings);
    Database::setActiveTypeDatabase(Database::typeDatabaseName(1));
    for (auto _ : state) {
        const qz::server::CallResult r =
            qz::server::PassThrough::call(QStringLiteral("sp_qznomcontador"), {QStringLiteral("QZNOMMSSQL000001")});
        if (!r.ok || r.row.size() != 14)
            die(r.error);
        benchmark::DoNotOptimize(r.row);
    }
}

// What a DBA would type: one statement, conditional sums over the employees and a
// sub-select per run count.
void handWritten(benchmark::State &state, const EngineSetup *e)
{
    Database::configure(e->settings);
    Database::setActiveTypeDatabase(Database::typeDatabaseName(1));
    const QString per = Database::sqlName(qz::QZNOMPER::def());
    const QString hmv = Database::sqlName(qz::QZNOMHMV::def());
    auto runs = [&](const char *kind, const char *st) {
        return QStringLiteral("(SELECT COUNT(*) FROM %1 WHERE \"TIPONOM\" = '%2' AND \"STATUS\" = '%3')")
            .arg(hmv, QLatin1String(kind), QLatin1String(st));
    };
    const QString sql =
        QStringLiteral("SELECT COUNT(*), "
                       "SUM(CASE WHEN \"ESTADO\" = 'Activo' THEN 1 ELSE 0 END), "
                       "SUM(CASE WHEN \"ESTADO\" = 'Vacaciones' THEN 1 ELSE 0 END), "
                       "SUM(CASE WHEN \"ESTADO\" = 'Suspendido' THEN 1 ELSE 0 END), "
                       "SUM(CASE WHEN \"ESTADO\" NOT IN ('Activo','Vacaciones','Suspendido','Inactivo') THEN 1 ELSE 0 END), ")
        + QStringList{runs("N", "A"), runs("N", "C"), runs("E", "A"), runs("E", "C"), runs("V", "A"), runs("V", "C"),
                      runs("P", "A"), runs("P", "C")}
              .join(QStringLiteral(", "))
        + QStringLiteral(", SUM(CASE WHEN \"ESTADO\" = 'Inactivo' THEN 1 ELSE 0 END) FROM ") + per;
    for (auto _ : state) {
        QSqlQuery q;
        QString error;
        if (!Database::exec(q, sql, {}, &error) || !q.next())
            die(error);
        QStringList row;
        for (int i = 0; i < 14; ++i)
            row << q.value(i).toString();
        q.finish();
        benchmark::DoNotOptimize(row);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::initialize(&argc, argv);
    kEmployees = bench::sizeFromEnv("QZ_BENCH_ROWS", kEmployees);

    engines.setUp(QStringLiteral("qzbench_contador_"));

    for (const EngineSetup &e : engines.list()) {
        std::fprintf(stderr, "filling %s with %d employees...\n", qPrintable(e.label), kEmployees);
        fill(e);
    }
    for (const EngineSetup &e : engines.list()) {
        const std::string eng = e.label.toStdString();
        const EngineSetup *ep = &e;
        bench::add(eng + "/sp_qznomcontador", [=](benchmark::State &s) { procedure(s, ep); })
            ->Unit(benchmark::kMillisecond);
        bench::add(eng + "/hand_written", [=](benchmark::State &s) { handWritten(s, ep); })
            ->Unit(benchmark::kMillisecond);
    }

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    bench::RatioReporter::printHeader("ratio sp_qznomcontador / hand-written statement (time per call; 1 = as fast):");
    for (const EngineSetup &e : engines.list())
        reporter.printRatio(e.label.toStdString(), "sp_qznomcontador", "hand_written", "sp_qznomcontador / hand-written");
    benchmark::Shutdown();

    engines.tearDown();
    return 0;
}
