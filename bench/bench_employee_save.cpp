// Saving one new employee (company counter, additional-field rows, the employee row,
// one transaction) on a payroll type that already has 100 000 employees with their
// additional fields, and the next-number proposal of both numbering modes on it.
// SQLite always; PostgreSQL too when QZ_TEST_PG_HOST is set. QZ_BENCH_ROWS changes
// the size. Printed at the end: each figure against the save on the same engine, and
// the time of the next number in mode 1.
#include "BenchSupport.h"
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "personnel/EmployeeSave.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>

#include <cstdio>

using bench::die;
using bench::EngineSetup;
using qz::data::Database;

namespace {

int kEmployees = 100000;
const int kFields = 4;

bench::Engines engines;

void fill(const EngineSetup &e)
{
    Database::configure(e.settings);
    QString error;
    const QString name = Database::typeDatabaseName(1);
    bench::createMainAndType(name);
    const bool ok = Database::withTypeDatabase(name, [&] {
        if (!bench::createTables(bench::perTypeTables(), name, &error))
            return false;
        const QString employees = QStringLiteral("INSERT INTO ") + Database::sqlName(qz::QZNOMPER::def())
            + QStringLiteral(" (\"FICHA\", \"TIPNOM\", \"CEDULA\", \"APENOM\", \"ESTADO\") VALUES (?, 1, ?, ?, 'Activo')");
        const QString values = QStringLiteral("INSERT INTO ") + Database::sqlName(qz::QZNOMPCA::def())
            + QStringLiteral(" (\"FICHA\", \"ID\", \"VALOR\", \"TIPO\") VALUES (?, ?, '', 'N')");
        const QString fields = QStringLiteral("INSERT INTO ") + Database::sqlName(qz::QZNOMCAM::def())
            + QStringLiteral(" (\"TABLA\", \"ID\", \"TIPO\") VALUES ('QzNomPer', ?, 'N')");
        const QString company = QStringLiteral("INSERT INTO ") + Database::sqlName(qz::QZNOMPAR::def())
            + QStringLiteral(" (\"CODEMP\", \"PROXFICHA\") VALUES (1, ?)");
        const bool filled = bench::inOneTransaction([&] {
            return bench::insertRows(employees, kEmployees, [](QSqlQuery &q, int i) {
                       q.bindValue(0, QString::number(i + 1));
                       q.bindValue(1, QStringLiteral("V-%1").arg(i + 1));
                       q.bindValue(2, QStringLiteral("APELLIDO %1,NOMBRE").arg(i));
                   }, &error)
                && bench::insertRows(values, kEmployees * kFields, [](QSqlQuery &q, int i) {
                       q.bindValue(0, QString::number(i / kFields + 1));
                       q.bindValue(1, i % kFields + 1);
                   }, &error)
                && bench::insertRows(fields, kFields, [](QSqlQuery &q, int i) { q.bindValue(0, i + 1); }, &error)
                && bench::insertRows(company, 1, [](QSqlQuery &q, int) { q.bindValue(0, kEmployees + 1); }, &error);
        }, &error);
        return filled && Database::exec(QStringLiteral("ANALYZE"), {}, &error);
    }, &error);
    if (!ok)
        die(QStringLiteral("filling: %1").arg(error));
    if (!Database::setActiveTypeDatabase(name, &error))
        die(error);
}

void activate(const EngineSetup *e)
{
    Database::configure(e->settings);
    Database::setActiveTypeDatabase(Database::typeDatabaseName(1));
    qz::GLO.CODTIP = 1;
}

void saveNew(benchmark::State &state, const EngineSetup *e)
{
    activate(e);
    static int next = kEmployees + 1000000; // every run of the benchmark adds new numbers
    for (auto _ : state) {
        qz::PER.clear();
        qz::PER.FICHA = QString::number(next++);
        qz::PER.TIPNOM = 1;
        qz::PER.CEDULA = QStringLiteral("V-NEW");
        qz::PER.APELLIDOS = QStringLiteral("NUEVO");
        qz::PER.NOMBRES = QStringLiteral("INTEGRANTE");
        qz::PER.FECNAC = 69000;
        qz::PER.FECING = 80000;
        qz::data::Table per(qz::PER);
        qz::personnel::SaveRequest req;
        QString error;
        if (!qz::personnel::guardarIntegrante(per, req, {}, &error))
            die(error);
    }
}

void proxima(benchmark::State &state, const EngineSetup *e, quint8 mode)
{
    activate(e);
    qz::GLO.TIPOFICHA = mode;
    for (auto _ : state)
        benchmark::DoNotOptimize(qz::personnel::ProximaFicha());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::initialize(&argc, argv);
    kEmployees = bench::sizeFromEnv("QZ_BENCH_ROWS", kEmployees);
    qz::DCT.SISTEMA = 1;

    engines.setUp(QStringLiteral("qzbench_empsave_"));
    for (const EngineSetup &e : engines.list()) {
        std::fprintf(stderr, "filling %s with %d employees...\n", qPrintable(e.label), kEmployees);
        fill(e);
    }
    for (const EngineSetup &e : engines.list()) {
        const std::string eng = e.label.toStdString();
        const EngineSetup *ep = &e;
        bench::add(eng + "/save_new_employee", [=](benchmark::State &s) { saveNew(s, ep); })
            ->Unit(benchmark::kMillisecond);
        bench::add(eng + "/proxima_ficha_mode0", [=](benchmark::State &s) { proxima(s, ep, 0); })
            ->Unit(benchmark::kMillisecond);
        bench::add(eng + "/proxima_ficha_mode1", [=](benchmark::State &s) { proxima(s, ep, 1); })
            ->Unit(benchmark::kMillisecond);
    }
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    bench::RatioReporter::printHeader("against the save of one employee (time per call) on " + std::to_string(kEmployees)
                                      + " employees:");
    for (const EngineSetup &e : engines.list()) {
        const std::string eng = e.label.toStdString();
        reporter.printRatio(eng, "proxima_ficha_mode0", "save_new_employee", "proposal mode 0 / save");
        reporter.printRatio(eng, "proxima_ficha_mode1", "save_new_employee", "proposal mode 1 / save");
    }
    // The per-type proposal reads the highest number from its index: its time does not
    // grow with the type (goal: at most 5 ms at 100 000 employees).
    std::printf("\nnext number in mode 1 on %d employees (goal: at most 5 ms):\n", kEmployees);
    for (const EngineSetup &e : engines.list()) {
        const std::string eng = e.label.toStdString();
        const bench::Spread s = reporter.spread({eng + "/proxima_ficha_mode1"}, {}, false, 1000);
        std::printf("  %-12s %8.3f %8.3f %8.3f ms (min / median / max)\n", eng.c_str(), s.min, s.median, s.max);
    }
    benchmark::Shutdown();
    engines.tearDown();
    return 0;
}
