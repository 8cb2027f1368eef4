// The employees browse (Personal_Brw) on 10 000 and 100 000 employees, driven as a clerk
// drives it: opening the window (its first page, the tab's count, the summary of the
// highlighted employee), End and Home in the list (its last page and back to its first),
// and a number typed into the locator. Each has a floor: the reads the window was seen
// to send for the same steps, each prepared once and run again through the engine's own
// client. Beside them, on the list the window builds (setUpEmployeeList), a search by
// name and the tab's count alone. Printed at the end, as min / median / max of the
// ratios paired by repetition: window / floor at each size, and each case's growth
// 100k / 10k (pages and jumps are keyset reads and should not grow; the count reads the
// whole tab by definition). SQLite always; PostgreSQL too when QZ_TEST_PG_HOST is set.
// QZ_BENCH_ROWS changes the large size.
#include "BenchSupport.h"
#include "EngineFloor.h"
#include "data/Database.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "personnel/Personal_Brw.h"
#include "personnel/Register.h"
#include "ui/Browse.h"
#include "ui/Procedures.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QRandomGenerator>
#include <QSqlQuery>

#include <cstdio>
#include <map>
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
    if (!Database::ensureMainTables(&error))
        die(error);
    const bool ok = Database::withTypeDatabase(name, [&] {
        // Every table of the type, as an installation has them: the window reads the
        // highlighted employee's side records too.
        if (!bench::createTables(bench::perTypeTables(), name, &error))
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

// ---- the window ---------------------------------------------------------------------

// A clerk's step in an open window; `i` counts the steps.
using WindowStep = std::function<void(qz::ui::Window &, qz::ui::Browse &, int i)>;

// Opens Personal_Brw, runs `script` in it and closes it.
void inWindow(const std::function<void(qz::ui::Window &, qz::ui::Browse &)> &script)
{
    qz::ui::TestSeam::onOpen(QStringLiteral("Personal_Brw"), [&](qz::ui::Window &w) {
        auto *list = w.findChild<qz::ui::Browse *>();
        if (!list)
            die(QStringLiteral("Personal_Brw shows no list"));
        script(w, *list);
        w.press(QStringLiteral("&Cerrar"));
    });
    if (!qz::ui::callProcedure(QStringLiteral("Personal_Brw")))
        die(QStringLiteral("Personal_Brw did not open"));
}

void key(qz::ui::Browse &list, int k)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(list.view(), &press);
}

// The steps measured in an open window. "open" is the opening itself (measured apart).
const std::map<std::string, WindowStep> &windowSteps(int rows)
{
    static std::map<int, std::map<std::string, WindowStep>> steps;
    auto &s = steps[rows];
    if (s.empty()) {
        s["end_home"] = [](qz::ui::Window &, qz::ui::Browse &list, int) {
            key(list, Qt::Key_End);
            key(list, Qt::Key_Home);
            if (list.rowCount() == 0)
                die(QStringLiteral("the list is empty"));
        };
        s["locate"] = [rows](qz::ui::Window &, qz::ui::Browse &list, int i) {
            // A number somewhere in the table, typed into the locator.
            const QString number = QString::number(1 + (qint64(i) * 104729) % rows);
            qz::ui::Window::setControlText(list.locator(), number);
            if (list.rowCount() == 0)
                die(QStringLiteral("the list is empty"));
        };
    }
    return s;
}

// The reads the window sent per step, by engine, size and case; "open" too.
std::map<std::string, std::vector<std::vector<bench::Statement>>> windowReads;
const int kRecorded = 32; // steps recorded, replayed in turn

std::string readsKey(const EngineSetup &e, int rows, const std::string &what)
{
    return e.label.toStdString() + "/" + std::to_string(rows) + "/" + what;
}

void recordWindowReads(const EngineSetup &e, int rows)
{
    use(e, rows);
    auto &opens = windowReads[readsKey(e, rows, "open")];
    inWindow([](qz::ui::Window &, qz::ui::Browse &) {}); // the first opening reads what stays cached
    opens.push_back(bench::recordReads([] { inWindow([](qz::ui::Window &, qz::ui::Browse &) {}); }));
    for (const auto &[what, stepFn] : windowSteps(rows)) {
        auto &reads = windowReads[readsKey(e, rows, what)];
        inWindow([&](qz::ui::Window &w, qz::ui::Browse &list) {
            stepFn(w, list, 0);
            for (int i = 0; i < kRecorded; ++i)
                reads.push_back(bench::recordReads([&] { stepFn(w, list, i); }));
        });
    }
    // A window that sent no read would leave its floor empty, and its ratio meaningless.
    if (opens.front().empty())
        die(QStringLiteral("Personal_Brw sent no read"));
}

void openWindow(benchmark::State &state, const EngineSetup *e, int rows)
{
    use(*e, rows);
    for (auto _ : state)
        inWindow([](qz::ui::Window &, qz::ui::Browse &list) { benchmark::DoNotOptimize(list.currentId()); });
}

void windowStep(benchmark::State &state, const EngineSetup *e, int rows, const std::string &what)
{
    use(*e, rows);
    const WindowStep &stepFn = windowSteps(rows).at(what);
    inWindow([&](qz::ui::Window &w, qz::ui::Browse &list) {
        int i = 0;
        for (auto _ : state)
            stepFn(w, list, i++ % kRecorded);
    });
}

void windowFloor(benchmark::State &state, const EngineSetup *e, int rows, const std::string &what)
{
    use(*e, rows);
    const auto &reads = windowReads.at(readsKey(*e, rows, what));
    bench::Replay floor;
    floor.open(*e, {typeName(kSmall), typeName(kLarge)});
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(floor.run(reads[i++ % reads.size()]));
}

// ---- the list alone -----------------------------------------------------------------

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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::initialize(&argc, argv);
    qz::ui::TestSeam::install(); // windows run the benchmark's scripts
    qz::personnel::registerPersonnelProcedures();
    kLarge = bench::sizeFromEnv("QZ_BENCH_ROWS", kLarge, kSmall);

    engines.setUp(QStringLiteral("qzbench_brw_"));
    for (const EngineSetup &e : engines.list())
        for (int rows : {kSmall, kLarge}) {
            std::fprintf(stderr, "filling %s with %d employees...\n", qPrintable(e.label), rows);
            fill(e, rows);
        }

    const std::string large = bench::sizeLabel(kLarge); // QZ_BENCH_ROWS may change it
    const std::vector<std::pair<std::string, int>> sizes{{"10k", kSmall}, {large, kLarge}};
    for (const EngineSetup &e : engines.list())
        for (const auto &[label, rows] : sizes)
            recordWindowReads(e, rows);

    const char *const windowCases[] = {"open", "end_home", "locate"};
    for (const EngineSetup &e : engines.list()) {
        const std::string eng = e.label.toStdString();
        for (const auto &[label, rows] : sizes) {
            const EngineSetup *ep = &e;
            const int n = rows;
            const auto add = [&](const std::string &what, std::function<void(benchmark::State &)> fn) {
                bench::add(eng + "/" + what + "/" + label, std::move(fn));
            };
            add("open", [=](benchmark::State &s) { openWindow(s, ep, n); });
            for (const char *c : {"end_home", "locate"}) {
                const std::string what = c;
                add(what, [=](benchmark::State &s) { windowStep(s, ep, n, what); });
            }
            for (const char *c : windowCases) {
                const std::string what = c;
                add(what + "_floor", [=](benchmark::State &s) { windowFloor(s, ep, n, what); });
            }
            add("list_search_name", [=](benchmark::State &s) { search(s, ep, n); });
            add("list_count_activos", [=](benchmark::State &s) { count(s, ep, n, qz::personnel::TabActivos); });
        }
    }

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    bench::RatioReporter::printHeader("window / floor (the reads the window sent, through the engine's own client):", 40);
    for (const EngineSetup &e : engines.list())
        for (const char *c : windowCases)
            for (const auto &[label, rows] : sizes) {
                const std::string name = e.label.toStdString() + "/" + c + "/" + label;
                const std::string floor = e.label.toStdString() + "/" + c + "_floor/" + label;
                reporter.print(name, {name}, {floor}, {}, 1, 40);
            }
    reporter.printGrowth("10k", large, 40);
    benchmark::Shutdown();
    qz::ui::TestSeam::uninstall();
    engines.tearDown();
    return 0;
}
