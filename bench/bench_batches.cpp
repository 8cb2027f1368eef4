// The payroll batches against hand-written SQL doing the same, on 100 000 employees:
//  - the salary projection "SUELDO * 1.2" with salary-change rows;
//  - the relocation of one unit on two levels;
//  - creating one employee's calendar year with 1 000 and with 10 000 employees' years
//    already stored (the cost should stay flat).
// Ratios are printed at the end (1 = as fast). SQLite always; PostgreSQL too when
// QZ_TEST_PG_HOST is set. QZ_BENCH_ROWS changes the number of employees,
// QZ_BENCH_YEARS the larger number of stored years.
#include "BenchSupport.h"
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Tables.h"
#include "payroll_setup/Calendario.h"
#include "platform/Fecha.h"
#include "payroll_setup/Cambia_Lotes_Niveles.h"
#include "payroll_setup/ProyeccionSueldos.h"
#include "ui/TestSeam.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlQuery>

#include <cstdio>

using bench::die;
using bench::EngineSetup;
using qz::data::Database;

namespace {

int kEmployees = 100000;
int kYearsLarge = 10000;
const int kYearsSmall = 1000;
const int kFecha = 82000;
const int kYear = 2030;

bench::Engines engines;

bool sqlite() { return Database::engine() == qz::data::Engine::SQLite; }

void use(const EngineSetup &e)
{
    Database::configure(e.settings);
    QString error;
    if (!Database::setActiveTypeDatabase(Database::typeDatabaseName(1), &error))
        die(error);
    qz::GLO.CODTIP = 1;
}

// `count` employees' calendar years of 365 days, numbered from `from`, in one statement.
void storeYears(int from, int count)
{
    const QString fip = Database::sqlName(qz::QZNOMFIP::def());
    const int first = qz::dayOf(2020, 1, 1);
    QString error;
    const QString sql =
        QStringLiteral("INSERT INTO %1 (\"FICHA\", \"FECHA\", \"TIPODIA\", \"DESCRIP\") "
                       "WITH RECURSIVE e(n) AS (SELECT %2 UNION ALL SELECT n + 1 FROM e WHERE n < %3), "
                       "d(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM d WHERE x < 364) "
                       "SELECT 'Y' || CAST(n AS VARCHAR(10)), %4 + x, 0, '' FROM e, d")
            .arg(fip)
            .arg(from)
            .arg(from + count - 1)
            .arg(first);
    if (!bench::inOneTransaction([&] { return Database::exec(sql, {}, &error); }, &error)
        || !Database::exec(QStringLiteral("ANALYZE"), {}, &error))
        die(QStringLiteral("storing years: %1").arg(error));
}

void fill(const EngineSetup &e)
{
    Database::configure(e.settings);
    const QString name = Database::typeDatabaseName(1);
    QString error;
    if (!Database::createTypeDatabase(name, &error))
        die(error);
    const bool ok = Database::withTypeDatabase(name, [&] {
        if (!bench::createTables({&qz::QZNOMPER::def(), &qz::QZNOMPLO::def(), &qz::QZNOMFIP::def()}, name, &error))
            return false;
        const QString employees = QStringLiteral("INSERT INTO ") + Database::sqlName(qz::QZNOMPER::def())
            + QStringLiteral(" (\"FICHA\", \"CEDULA\", \"TIPNOM\", \"ESTADO\", \"SUESAL\", \"CODSUC\", \"CODDIR\") "
                             "VALUES (?, ?, 1, 'Activo', ?, ?, ?)");
        const bool units = Database::engine() == qz::data::Engine::SQLite; // decimals as units of 0.01
        const auto employee = [units](QSqlQuery &q, int i) {
            q.bindValue(0, QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
            q.bindValue(1, QStringLiteral("V-%1").arg(i + 1));
            const qint64 cents = 100000 + (i % 5000) * 10;
            q.bindValue(2, units ? QVariant(cents) : QVariant(QString::number(cents / 100.0, 'f', 2)));
            q.bindValue(3, i % 10);
            q.bindValue(4, i % 5);
        };
        return bench::inOneTransaction([&] { return bench::insertRows(employees, kEmployees, employee, &error); },
                                       &error);
    }, &error);
    if (!ok)
        die(QStringLiteral("filling: %1").arg(error));
    use(e);
    storeYears(1, kYearsSmall);
}

void projection(benchmark::State &state, const EngineSetup *e)
{
    use(*e);
    for (auto _ : state) {
        qz::payroll_setup::Proyeccion p;
        p.formula = QStringLiteral("SUELDO * 1.2");
        p.genera = true;
        p.fecha = kFecha;
        p.numControl = QStringLiteral("BENCH");
        if (!qz::payroll_setup::ProyectarSueldos(p))
            die(QStringLiteral("projection failed"));
    }
}

// What a DBA would type: the date's rows out, one UPDATE, one INSERT ... SELECT.
void projectionHand(benchmark::State &state, const EngineSetup *e)
{
    use(*e);
    const QString per = Database::sqlName(qz::QZNOMPER::def());
    const QString plo = Database::sqlName(qz::QZNOMPLO::def());
    // SQLite keeps amounts as integer units of 0.01.
    const QString projected = sqlite() ? QStringLiteral("(\"SUESAL\" * 12 + 5) / 10")
                                       : QStringLiteral("ROUND(\"SUESAL\" * 1.2, 2)");
    const QString dateValue = sqlite() ? QStringLiteral("'2125-07-04'") : QStringLiteral("DATE '2125-07-04'");
    const QString update = QStringLiteral("UPDATE %1 SET \"SUELDOPRO\" = %2, \"FECSUELDOPRO\" = %3, "
                                          "\"FECSUELDOPRO_D\" = %4, \"APLICALOGRO\" = 1 WHERE \"SUESAL\" <> 0")
                               .arg(per, projected)
                               .arg(kFecha)
                               .arg(dateValue);
    const QString insert =
        QStringLiteral("INSERT INTO %1 (\"CEDULA\", \"FICHA\", \"FECHA\", \"FECHA_D\", \"CODLOGRO\", \"TIPNOM_N\", "
                       "\"SUC_N\", \"DIR_N\", \"VPR_N\", \"GER_N\", \"DEP_N\", \"CAR_N\", \"SUE_N\", \"TIPNOM_O\", "
                       "\"SUC_O\", \"DIR_O\", \"VPR_O\", \"GER_O\", \"DEP_O\", \"CAR_O\", \"SUE_O\", \"ESTADO\", "
                       "\"NUMCONTROL\", \"DETLOGRO\", \"REPORTENOV\", \"CODCAT_N\", \"CODCAT_O\") "
                       "SELECT \"CEDULA\", \"FICHA\", %3, %4, 1, \"TIPNOM\", \"CODSUC\", \"CODDIR\", \"CODVP\", "
                       "\"CODGER\", \"CODDEP\", \"CODCARGO\", \"SUELDOPRO\", \"TIPNOM\", \"CODSUC\", \"CODDIR\", "
                       "\"CODVP\", \"CODGER\", \"CODDEP\", \"CODCARGO\", \"SUESAL\", 'Procesado', 'HAND', '', 0, '', '' "
                       "FROM %2 WHERE \"SUESAL\" <> 0")
            .arg(plo, per)
            .arg(kFecha)
            .arg(dateValue);
    for (auto _ : state) {
        QString error;
        const bool ok = bench::inOneTransaction([&] {
            return Database::exec(QStringLiteral("DELETE FROM %1 WHERE \"FECHA\" = %2").arg(plo).arg(kFecha), {}, &error)
                && Database::exec(update, {}, &error) && Database::exec(insert, {}, &error);
        }, &error);
        if (!ok)
            die(error);
    }
}

// The first rewrite of freshly filled rows on PostgreSQL finds their pages full and
// moves them (with a new entry in every index); the ones after find room in place. A
// round trip before timing puts both contenders on the same footing, whichever runs first.
void relocateOnce(bool forth)
{
    std::array<qz::payroll_setup::NivelLote, 5> n;
    n[0] = {QLatin1Char('N'), forth ? 3 : 13, forth ? 13 : 3};
    n[1] = {QLatin1Char('N'), forth ? 2 : 12, forth ? 12 : 2};
    if (!qz::payroll_setup::CambiaLotes(n))
        die(QStringLiteral("relocation failed"));
}

void relocation(benchmark::State &state, const EngineSetup *e)
{
    use(*e);
    relocateOnce(true);
    relocateOnce(false);
    bool forth = true;
    for (auto _ : state) {
        relocateOnce(forth);
        forth = !forth;
    }
}

void relocationHand(benchmark::State &state, const EngineSetup *e)
{
    use(*e);
    const QString per = Database::sqlName(qz::QZNOMPER::def());
    const auto relocate = [&](bool forth) {
        QString error;
        const bool ok = bench::inOneTransaction([&] {
            return Database::exec(QStringLiteral("UPDATE %1 SET \"CODSUC\" = ? WHERE \"CODSUC\" = ?").arg(per),
                                  {forth ? 13 : 3, forth ? 3 : 13}, &error)
                && Database::exec(QStringLiteral("UPDATE %1 SET \"CODDIR\" = ? WHERE \"CODDIR\" = ?").arg(per),
                                  {forth ? 12 : 2, forth ? 2 : 12}, &error);
        }, &error);
        if (!ok)
            die(error);
    };
    relocate(true);
    relocate(false);
    bool forth = true;
    for (auto _ : state) {
        relocate(forth);
        forth = !forth;
    }
}

void createYear(benchmark::State &state, const EngineSetup *e, bool large)
{
    use(*e);
    static int next = 0;
    if (large && state.thread_index() == 0) {
        static std::map<QString, bool> grown;
        if (!grown[e->label]) {
            std::fprintf(stderr, "storing %d more years on %s...\n", kYearsLarge - kYearsSmall, qPrintable(e->label));
            storeYears(kYearsSmall + 1, kYearsLarge - kYearsSmall);
            grown[e->label] = true;
        }
    }
    for (auto _ : state) {
        const QString ficha = QStringLiteral("N%1").arg(++next);
        if (!qz::payroll_setup::CrearAnioPersonal(ficha, 1, kYear, qz::payroll_setup::YearBase::WorkingDays))
            die(QStringLiteral("year creation failed"));
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::initialize(&argc, argv);
    kEmployees = bench::sizeFromEnv("QZ_BENCH_ROWS", kEmployees);
    kYearsLarge = bench::sizeFromEnv("QZ_BENCH_YEARS", kYearsLarge, kYearsSmall);
    qz::ui::TestSeam::install(); // a failure's message box must not wait for a user

    engines.setUp(QStringLiteral("qzbench_batches_"));
    for (const EngineSetup &e : engines.list()) {
        std::fprintf(stderr, "filling %s with %d employees...\n", qPrintable(e.label), kEmployees);
        fill(e);
    }
    for (const EngineSetup &e : engines.list()) {
        const std::string eng = e.label.toStdString();
        const EngineSetup *ep = &e;
        auto reg = [&](const std::string &name, std::function<void(benchmark::State &)> fn, int iterations) {
            bench::add(eng + "/" + name, fn)->Unit(benchmark::kMillisecond)->Iterations(iterations);
        };
        reg("projection", [=](benchmark::State &s) { projection(s, ep); }, 2);
        reg("projection_hand", [=](benchmark::State &s) { projectionHand(s, ep); }, 2);
        reg("relocation", [=](benchmark::State &s) { relocation(s, ep); }, 4);
        reg("relocation_hand", [=](benchmark::State &s) { relocationHand(s, ep); }, 4);
        reg("year_1000", [=](benchmark::State &s) { createYear(s, ep, false); }, 10);
        reg("year_10000", [=](benchmark::State &s) { createYear(s, ep, true); }, 10);
    }

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    bench::RatioReporter::printHeader("ratios (time per run; 1 = as fast):");
    for (const EngineSetup &e : engines.list()) {
        const std::string eng = e.label.toStdString();
        reporter.printRatio(eng, "projection", "projection_hand", "projection / hand-written SQL", 44);
        reporter.printRatio(eng, "relocation", "relocation_hand", "relocation / hand-written SQL", 44);
        reporter.printRatio(eng, "year_10000", "year_1000", "year with 10 000 years / with 1 000 stored", 44);
    }
    benchmark::Shutdown();
    qz::ui::TestSeam::uninstall();
    engines.tearDown();
    return 0;
}
