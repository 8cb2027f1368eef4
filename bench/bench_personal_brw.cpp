// The employees browse on 10 000 and 100 000 employees: opening a tab (its first
// page), the tab's count, a search by name on the tab, a locator jump and the count
// alone, on the list the window itself builds. Pages and jumps are keyset reads and
// should cost the same on both sizes; the count reads the whole tab by definition.
// The ratios printed at the end are 100k / 10k. SQLite always; PostgreSQL too when
// QZ_TEST_PG_HOST is set. QZ_BENCH_ROWS changes the large size.
#include "BenchSupport.h"
#include "data/Database.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "personnel/Personal_Brw.h"
#include "ui/Browse.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRandomGenerator>
#include <QSqlQuery>

#include <cstdio>
#include <memory>

using bench::die;
using bench::EngineSetup;
using qz::QZNOMPER;
using qz::data::Database;
using qz::data::Engine;

namespace {

const int kSmall = 10000;
int kLarge = 100000;

bench::Engines engines;

QString typeName(int rows) { return Database::typeDatabaseName(rows == kSmall ? 1 : 2); }

void use(const EngineSetup &e, int rows)
{
    engines.use(e, typeName(rows));
}

// States: nine in ten active, the rest spread over the other tabs.
const char *const kStates[] = {"Nuevo", "Suspendido", "Vacaciones", "Inactivo", "Jubilado", "Transferido", "Comision"};

void fill(const EngineSetup &e, int rows)
{
    engines.connect(e);
    const QString name = typeName(rows);
    QString error;
    if (!Database::createTypeDatabase(name, &error))
        die(error);
    const bool ok = Database::withTypeDatabase(name, [&] {
        const QStringList ddl = Database::createStatements(QZNOMPER::def(), name);
        for (const QString &sql : ddl)
            if (!Database::exec(sql, {}, &error))
                return false;
        const QString table = Database::quote(name) + QStringLiteral(".\"QZNOMPER\"");
        const QString columns = QStringLiteral(" (\"FICHA\", \"CEDULA\", \"APELLIDOS\", \"NOMBRES\", \"APENOM\", \"TIPNOM\", \"ESTADO\") ");
        if (e.settings.engine == Engine::PostgreSQL) {
            if (!Database::exec(QStringLiteral("INSERT INTO ") + table + columns
                                    + QStringLiteral("SELECT g::text, 'V-' || g, 'APELLIDO' || lpad((g % 5000)::text, 5, '0'), 'NOMBRE', "
                                                     "'APELLIDO' || lpad((g % 5000)::text, 5, '0') || ',NOMBRE', 1, "
                                                     "CASE WHEN g % 10 <> 0 THEN 'Activo' ELSE (ARRAY['Nuevo','Suspendido','Vacaciones',"
                                                     "'Inactivo','Jubilado','Transferido','Comision'])[1 + (g / 10) % 7] END "
                                                     "FROM generate_series(1, ?) g"),
                                {rows}, &error))
                return false;
        } else {
            const QString insert = QStringLiteral("INSERT INTO ") + table + columns + QStringLiteral("VALUES (?, ?, ?, 'NOMBRE', ?, 1, ?)");
            const auto employee = [](QSqlQuery &q, int i) {
                const int g = i + 1;
                const QString ape = QStringLiteral("APELLIDO%1").arg(g % 5000, 5, 10, QLatin1Char('0'));
                q.bindValue(0, QString::number(g));
                q.bindValue(1, QStringLiteral("V-%1").arg(g));
                q.bindValue(2, ape);
                q.bindValue(3, ape + QStringLiteral(",NOMBRE"));
                q.bindValue(4, g % 10 != 0 ? QStringLiteral("Activo") : QString::fromLatin1(kStates[(g / 10) % 7]));
            };
            if (!bench::inOneTransaction([&] { return bench::insertRows(insert, rows, employee, &error); }, &error))
                return false;
        }
        return Database::exec(QStringLiteral("ANALYZE ") + (e.settings.engine == Engine::PostgreSQL ? table : Database::quote(name)),
                              {}, &error);
    }, &error);
    if (!ok)
        die(QStringLiteral("filling %1 rows: %2").arg(rows).arg(error));
}

// The list as the window builds it, 30 rows a page.
struct List {
    qz::data::Table per{qz::PER};
    std::unique_ptr<qz::ui::Browse> browse;
    List()
    {
        browse = std::make_unique<qz::ui::Browse>(per);
        qz::personnel::setUpEmployeeList(*browse, per);
        browse->setPageSize(30);
    }
};

void openTab(benchmark::State &state, const EngineSetup *e, int rows, int tab)
{
    use(*e, rows);
    List l;
    const int other = tab == qz::personnel::TabActivos ? qz::personnel::TabNuevos : qz::personnel::TabActivos;
    for (auto _ : state) {
        state.PauseTiming();
        l.browse->setCurrentTab(other);
        state.ResumeTiming();
        l.browse->setCurrentTab(tab); // re-reads its first page; the count is measured apart
        benchmark::DoNotOptimize(l.browse->currentId());
    }
}

void count(benchmark::State &state, const EngineSetup *e, int rows, int tab)
{
    use(*e, rows);
    List l;
    l.browse->setCurrentTab(tab);
    for (auto _ : state)
        benchmark::DoNotOptimize(l.browse->records());
}

void search(benchmark::State &state, const EngineSetup *e, int rows)
{
    use(*e, rows);
    List l;
    l.browse->setCurrentTab(qz::personnel::TabActivos);
    auto *rng = QRandomGenerator::global();
    for (auto _ : state) {
        const QString text = QStringLiteral("apellido%1*").arg(rng->bounded(5000), 5, 10, QLatin1Char('0'));
        qz::personnel::searchEmployeeList(*l.browse, l.per, QStringLiteral("N"), text); // re-reads the page
        benchmark::DoNotOptimize(l.browse->rowCount());
    }
}

void locator(benchmark::State &state, const EngineSetup *e, int rows)
{
    use(*e, rows);
    List l;
    l.browse->setCurrentTab(qz::personnel::TabActivos);
    auto *rng = QRandomGenerator::global();
    for (auto _ : state) {
        l.browse->locate(QString::number(1 + rng->bounded(rows)));
        benchmark::DoNotOptimize(l.browse->currentId());
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    kLarge = bench::sizeFromEnv("QZ_BENCH_ROWS", kLarge, kSmall);

    engines.setUp(QStringLiteral("qzbench_brw_"));
    for (const EngineSetup &e : engines.list())
        for (int rows : {kSmall, kLarge}) {
            std::fprintf(stderr, "filling %s with %d employees...\n", qPrintable(e.label), rows);
            fill(e, rows);
        }

    const std::vector<std::pair<std::string, int>> sizes{{"10k", kSmall}, {"100k", kLarge}};
    for (const EngineSetup &e : engines.list()) {
        const std::string eng = e.label.toStdString();
        for (const auto &[label, rows] : sizes) {
            const EngineSetup *ep = &e;
            const int n = rows;
            benchmark::RegisterBenchmark((eng + "/open_activos/" + label).c_str(),
                                         [=](benchmark::State &s) { openTab(s, ep, n, qz::personnel::TabActivos); });
            benchmark::RegisterBenchmark((eng + "/open_otros/" + label).c_str(),
                                         [=](benchmark::State &s) { openTab(s, ep, n, qz::personnel::TabOtros); });
            benchmark::RegisterBenchmark((eng + "/search_name/" + label).c_str(),
                                         [=](benchmark::State &s) { search(s, ep, n); });
            benchmark::RegisterBenchmark((eng + "/locator/" + label).c_str(),
                                         [=](benchmark::State &s) { locator(s, ep, n); });
            benchmark::RegisterBenchmark((eng + "/count_activos/" + label).c_str(),
                                         [=](benchmark::State &s) { count(s, ep, n, qz::personnel::TabActivos); });
        }
    }

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    reporter.printGrowth("10k", "100k");
    benchmark::Shutdown();
    engines.tearDown();
    return 0;
}
