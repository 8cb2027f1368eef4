// Period housekeeping against one hand-written statement doing the same (two for the
// run deletion, one per table, in one transaction):
//  - cleaning a month of accumulator rows for one type and one situation;
//  - cleaning a month of time sheets with their lines;
//  - sp_qznomeliminarnominas keeping 20 of 200 runs.
// Sizes are scaled down from a large company's (100 000 employees, 5 000 000 accumulator
// rows, runs of 100 000 lines) so a run takes a few minutes: 20 000 employees with 50
// accumulator rows each, 50 000 time sheets of 4 lines, 200 runs of 1 000 lines.
// QZ_BENCH_ACUM_ROWS (employees = rows / 50) and QZ_BENCH_RUN_LINES change them.
// The deleted rows are put back outside the timed part before each run. Ratios (ours /
// hand-written; 1 = as fast) are printed at the end. SQLite always; PostgreSQL too when
// QZ_TEST_PG_HOST is set.
#include "BenchSupport.h"
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Tables.h"
#include "payroll_setup/Limpieza.h"
#include "platform/Fecha.h"
#include "server/Procedures.h"
#include "ui/TestSeam.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>

using bench::die;
using bench::EngineSetup;
using qz::data::Database;

namespace {

int kAcumRows = 1000000;
const int kRowsPerEmployee = 50;
const int kSheets = 50000;
const int kLinesPerSheet = 4;
const int kRuns = 200;
int kRunLines = 1000;

// Dates: twelve 30-day months from 1 January 2029; the cleaning takes the seventh.
const qint32 kBase = qz::dayOf(2029, 1, 1);
const qint32 kDesde = kBase + 6 * 30, kHasta = kDesde + 29;

bench::Engines engines;

bool pg() { return Database::engine() == qz::data::Engine::PostgreSQL; }
QString c(const char *name) { return Database::quote(QLatin1String(name)); }
QString t(const qz::data::TableDef &def) { return Database::sqlName(def); }
// The copy of the rows a benchmark deletes, beside the payroll type's tables.
QString copy(const char *name)
{
    return Database::quote(Database::typeDatabaseName(1)) + QLatin1Char('.') + Database::quote(QLatin1String(name));
}

// "WITH ... INSERT ... SELECT ... FROM <series>" over g = 0 .. n - 1 on either engine.
QString insertSeries(int n, const QString &insert, const QString &select)
{
    if (pg())
        return insert + QStringLiteral(" SELECT ") + select + QStringLiteral(" FROM generate_series(0, %1) g").arg(n - 1);
    return QStringLiteral("WITH RECURSIVE s(g) AS (SELECT 0 UNION ALL SELECT g + 1 FROM s WHERE g < %1) ").arg(n - 1)
        + insert + QStringLiteral(" SELECT ") + select + QStringLiteral(" FROM s");
}

QString ficha(const QString &number)
{
    return pg() ? QStringLiteral("lpad((%1)::text, 6, '0')").arg(number)
                : QStringLiteral("substr('000000' || (%1), -6, 6)").arg(number);
}

void use(const EngineSetup &e)
{
    Database::configure(e.settings);
    QString error;
    if (!Database::setActiveTypeDatabase(Database::typeDatabaseName(1), &error))
        die(error);
    qz::GLO.CODTIP = 1;
}

void exec(const QString &sql)
{
    QString error;
    if (!Database::exec(sql, {}, &error))
        die(error + QStringLiteral("\n") + sql);
}

void fill(const EngineSetup &e)
{
    Database::configure(e.settings);
    QString error;
    const QString name = Database::typeDatabaseName(1);
    bench::createMainAndType(name);
    use(e);
    const QList<const qz::data::TableDef *> tables{&qz::QZNOMPER::def(), &qz::QZNOMPTA::def(), &qz::QZNOMHTH::def(),
                                                   &qz::QZNOMHTD::def(), &qz::QZNOMHMV::def(), &qz::QZNOMMDT::def()};
    QStringList indexes;
    for (const qz::data::TableDef *def : tables) {
        const QStringList ddl = Database::createStatements(*def, name);
        exec(ddl.first());
        indexes << ddl.mid(1);
    }
    const int employees = kAcumRows / kRowsPerEmployee;
    const bool ok = bench::inOneTransaction([&] {
        // Employees by fives: Activo, Suspendido, Vacaciones, Inactivo and a situation of the users.
        exec(insertSeries(employees,
                          QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5)").arg(t(qz::QZNOMPER::def()), c("FICHA"), c("CEDULA"), c("TIPNOM"), c("ESTADO")),
                          QStringLiteral("%1, 'V-' || g, 1, CASE g %% 5 WHEN 0 THEN 'Activo' WHEN 1 THEN 'Suspendido' "
                                         "WHEN 2 THEN 'Vacaciones' WHEN 3 THEN 'Inactivo' ELSE 'Contratista' END")
                              .arg(ficha(QStringLiteral("g")))
                              .replace(QStringLiteral("%%"), QStringLiteral("%"))));
        // Row g: employee g / 50; its k-th row: type k % 4, month (k / 4) % 12, day g % 28.
        const QString k = QStringLiteral("(g % %1)").arg(kRowsPerEmployee);
        exec(insertSeries(kAcumRows,
                          QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8)")
                              .arg(t(qz::QZNOMPTA::def()), c("FICHA"), c("CEDULA"), c("COD_TAC"), c("CODCON"), c("FECHA"), c("CONTROL"))
                              .arg(c("OPERACION")),
                          QStringLiteral("%1, %1, CASE %2 % 4 WHEN 0 THEN 'CON' WHEN 1 THEN 'SI' WHEN 2 THEN 'PA' ELSE 'IP' END, "
                                         "1, %3 + ((%2 / 4) % 12) * 30 + g % 28, 'B' || g, 'S'")
                              .arg(ficha(QStringLiteral("g / %1").arg(kRowsPerEmployee)), k)
                              .arg(kBase)));
        // Sheet g + 1 dated g % 360 days from the first month; its lines, 4 employees each.
        exec(insertSeries(kSheets,
                          QStringLiteral("INSERT INTO %1 (%2, %3, %4)").arg(t(qz::QZNOMHTH::def()), c("NUMHOJA"), c("CODTIP"), c("FECHA")),
                          QStringLiteral("g + 1, 1, %1 + g % 360").arg(kBase)));
        exec(insertSeries(kSheets * kLinesPerSheet,
                          QStringLiteral("INSERT INTO %1 (%2, %3)").arg(t(qz::QZNOMHTD::def()), c("NUMHOJA"), c("FICHA")),
                          QStringLiteral("g / %1 + 1, %2").arg(kLinesPerSheet).arg(ficha(QStringLiteral("g % %1").arg(employees)))));
        // Runs 1..200, every tenth kept; lines spread over employees and concepts.
        exec(insertSeries(kRuns,
                          QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5)").arg(t(qz::QZNOMHMV::def()), c("CODNOM"), c("CODTIP"), c("STATUS"), c("MARKAR")),
                          QStringLiteral("g + 1, 1, 'C', CASE WHEN (g + 1) % 10 = 0 THEN 1 ELSE 0 END")));
        exec(insertSeries(kRuns * kRunLines,
                          QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5)").arg(t(qz::QZNOMMDT::def()), c("CODNOM"), c("CODCON"), c("FICHA"), c("TIPO")),
                          QStringLiteral("g / %1 + 1, 1 + g % 20, %2, 'A'").arg(kRunLines).arg(ficha(QStringLiteral("(g / 20) % %1").arg(employees)))));
        return true;
    }, &error);
    if (!ok)
        die(error);
    for (const QString &sql : indexes)
        exec(sql);
    // The rows the benchmarks delete, kept to be put back.
    const QString month = QStringLiteral("%1 >= %2 AND %1 <= %3").arg(c("FECHA")).arg(kDesde).arg(kHasta);
    exec(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2 WHERE %3").arg(copy("BENCH_PTA"), t(qz::QZNOMPTA::def()), month));
    exec(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2 WHERE %3").arg(copy("BENCH_HTH"), t(qz::QZNOMHTH::def()), month));
    exec(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2 WHERE %3 IN (SELECT %3 FROM %4)")
             .arg(copy("BENCH_HTD"), t(qz::QZNOMHTD::def()), c("NUMHOJA"), copy("BENCH_HTH")));
    exec(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2 WHERE %3 <> 1").arg(copy("BENCH_HMV"), t(qz::QZNOMHMV::def()), c("MARKAR")));
    exec(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2 WHERE %3 IN (SELECT %3 FROM %4)")
             .arg(copy("BENCH_MDT"), t(qz::QZNOMMDT::def()), c("CODNOM"), copy("BENCH_HMV")));
    exec(pg() ? QStringLiteral("ANALYZE") : QStringLiteral("ANALYZE ") + Database::quote(name));
}

// Puts the deleted rows back (outside the timed part).
void restore(const qz::data::TableDef &def, const char *copyName, const QString &condition)
{
    QString error;
    const bool ok = bench::inOneTransaction([&] {
        return Database::exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(t(def), condition), {}, &error)
            && Database::exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(t(def), copy(copyName)), {}, &error);
    }, &error);
    if (!ok)
        die(error);
}

void restoreAcum()
{
    restore(qz::QZNOMPTA::def(), "BENCH_PTA", QStringLiteral("%1 >= %2 AND %1 <= %3").arg(c("FECHA")).arg(kDesde).arg(kHasta));
}

void restoreSheets()
{
    restore(qz::QZNOMHTD::def(), "BENCH_HTD", QStringLiteral("%1 IN (SELECT %1 FROM %2)").arg(c("NUMHOJA"), copy("BENCH_HTH")));
    restore(qz::QZNOMHTH::def(), "BENCH_HTH", QStringLiteral("%1 IN (SELECT %1 FROM %2)").arg(c("NUMHOJA"), copy("BENCH_HTH")));
}

void restoreRuns()
{
    restore(qz::QZNOMMDT::def(), "BENCH_MDT", QStringLiteral("%1 IN (SELECT %1 FROM %2)").arg(c("CODNOM"), copy("BENCH_HMV")));
    restore(qz::QZNOMHMV::def(), "BENCH_HMV", QStringLiteral("%1 IN (SELECT %1 FROM %2)").arg(c("CODNOM"), copy("BENCH_HMV")));
}

// Runs `body` once per iteration after `before`, which is not timed.
void timed(benchmark::State &state, const EngineSetup *e, void (*before)(), const std::function<bool()> &body)
{
    use(*e);
    for (auto _ : state) {
        state.PauseTiming();
        before();
        state.ResumeTiming();
        if (!body())
            die(QStringLiteral("a benchmarked cleaning failed"));
    }
}

bool handInTransaction(const QStringList &statements)
{
    QString error;
    const bool ok = bench::inOneTransaction([&] {
        for (const QString &sql : statements)
            if (!Database::exec(sql, {}, &error))
                return false;
        return true;
    }, &error);
    if (!ok)
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return ok;
}

void acum(benchmark::State &s, const EngineSetup *e)
{
    timed(s, e, restoreAcum, [] {
        return qz::payroll_setup::LimpiarAcumulados({kDesde, kHasta, true, QStringLiteral("SI"), 3});
    });
}

void acumHand(benchmark::State &s, const EngineSetup *e)
{
    timed(s, e, restoreAcum, [] {
        return handInTransaction({QStringLiteral("DELETE FROM %1 AS a WHERE a.%2 BETWEEN %3 AND %4 AND a.%5 = 'SI' AND EXISTS "
                                                 "(SELECT 1 FROM %6 p WHERE p.%7 = a.%7 AND p.%8 = 'Activo')")
                                      .arg(t(qz::QZNOMPTA::def()), c("FECHA"))
                                      .arg(kDesde)
                                      .arg(kHasta)
                                      .arg(c("COD_TAC"), t(qz::QZNOMPER::def()), c("FICHA"), c("ESTADO"))});
    });
}

void sheets(benchmark::State &s, const EngineSetup *e)
{
    timed(s, e, restoreSheets, [] { return qz::payroll_setup::LimpiarHojasTiempo(kDesde, kHasta); });
}

void sheetsHand(benchmark::State &s, const EngineSetup *e)
{
    timed(s, e, restoreSheets, [] {
        const QString hth = t(qz::QZNOMHTH::def());
        return handInTransaction({QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT %2 FROM %3 WHERE %4 BETWEEN %5 AND %6)")
                                      .arg(t(qz::QZNOMHTD::def()), c("NUMHOJA"), hth, c("FECHA"))
                                      .arg(kDesde)
                                      .arg(kHasta),
                                  QStringLiteral("DELETE FROM %1 WHERE %2 BETWEEN %3 AND %4").arg(hth, c("FECHA")).arg(kDesde).arg(kHasta)});
    });
}

void runs(benchmark::State &s, const EngineSetup *e)
{
    timed(s, e, restoreRuns, [] { return qz::server::sp_qznomeliminarnominas({}).ok; });
}

void runsHand(benchmark::State &s, const EngineSetup *e)
{
    timed(s, e, restoreRuns, [] {
        const QString hmv = t(qz::QZNOMHMV::def());
        return handInTransaction({QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT %2 FROM %3 WHERE %4 <> 1)")
                                      .arg(t(qz::QZNOMMDT::def()), c("CODNOM"), hmv, c("MARKAR")),
                                  QStringLiteral("DELETE FROM %1 WHERE %2 <> 1").arg(hmv, c("MARKAR"))});
    });
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::initialize(&argc, argv);
    if (qEnvironmentVariableIntValue("QZ_BENCH_ACUM_ROWS") >= kRowsPerEmployee * 10)
        kAcumRows = qEnvironmentVariableIntValue("QZ_BENCH_ACUM_ROWS");
    if (qEnvironmentVariableIntValue("QZ_BENCH_RUN_LINES") > 0)
        kRunLines = qEnvironmentVariableIntValue("QZ_BENCH_RUN_LINES");
    qz::ui::TestSeam::install(); // a failure's message box must not wait for a user

    engines.setUp(QStringLiteral("qzbench_cleaning_"));
    for (const EngineSetup &e : engines.list()) {
        std::fprintf(stderr, "filling %s: %d accumulator rows, %d sheets, %d run lines...\n", qPrintable(e.label),
                     kAcumRows, kSheets, kRuns * kRunLines);
        fill(e);
    }
    for (const EngineSetup &e : engines.list()) {
        const std::string eng = e.label.toStdString();
        const EngineSetup *ep = &e;
        auto reg = [&](const std::string &name, void (*fn)(benchmark::State &, const EngineSetup *)) {
            bench::add(eng + "/" + name, [=](benchmark::State &s) { fn(s, ep); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        };
        reg("acum_month", acum);
        reg("acum_month_hand", acumHand);
        reg("sheets_month", sheets);
        reg("sheets_month_hand", sheetsHand);
        reg("runs_keep_20", runs);
        reg("runs_keep_20_hand", runsHand);
    }

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    bench::RatioReporter::printHeader("ratios (time per run; 1 = as fast):");
    for (const EngineSetup &e : engines.list()) {
        const std::string eng = e.label.toStdString();
        reporter.printRatio(eng, "acum_month", "acum_month_hand", "accumulator month, one type and situation / hand");
        reporter.printRatio(eng, "sheets_month", "sheets_month_hand", "time-sheet month / hand");
        reporter.printRatio(eng, "runs_keep_20", "runs_keep_20_hand", "sp_qznomeliminarnominas keeping 20 of 200 / hand");
    }
    benchmark::Shutdown();
    qz::ui::TestSeam::uninstall();
    engines.tearDown();
    return 0;
}
