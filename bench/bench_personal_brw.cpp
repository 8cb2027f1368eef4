// The employees browse (Personal_Brw) on 10 000 and 100 000 employees, driven as a clerk
// drives it: opening the window (its first page, the tab's count, the summary of the
// highlighted employee), End and Home in the list (its last page and back to its first),
// and a number typed into the locator, each key's layout and paint run before the next.
// Each has a floor: per key, the reads the window was seen to send, each prepared once
// and run again through the engine's own client, and a bare window of plain Qt widgets
// brought to what the window showed and painted (WindowFloor.h). Beside them, on the list the window builds (setUpEmployeeList), a search by
// name and the tab's count alone. Printed at the end, as min / median / max of the
// ratios paired by repetition: window / floor at each size, and each case's growth
// 100k / 10k (pages and jumps are keyset reads and should not grow; the count reads the
// whole tab by definition). SQLite always; PostgreSQL too when QZ_TEST_PG_HOST is set.
// QZ_BENCH_ROWS changes the large size.
#include "BenchSupport.h"
#include "EngineFloor.h"
#include "WindowFloor.h"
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

// A case measured in an open window: where the clerk's focus stands before the first
// step, and the keys of step i.
struct WindowCase {
    std::function<void(qz::ui::Window &, qz::ui::Browse &)> setUp;
    std::vector<bench::Keys> steps; // kRecorded of them, run in turn
};

const int kRecorded = 32; // steps recorded, replayed in turn

// The steps measured in an open window. "open" is the opening itself (measured apart).
const std::map<std::string, WindowCase> &windowCases(int rows)
{
    static std::map<int, std::map<std::string, WindowCase>> cases;
    auto &s = cases[rows];
    if (s.empty()) {
        // End in the list, then Home.
        WindowCase &endHome = s["end_home"];
        endHome.setUp = [](qz::ui::Window &w, qz::ui::Browse &list) { w.focusControl(list.view()); };
        endHome.steps.assign(kRecorded, bench::Keys{{Qt::Key_End}, {Qt::Key_Home}});
        // A number somewhere in the table typed into the locator over the one before
        // (Ctrl+A, then the digits).
        WindowCase &locate = s["locate"];
        locate.setUp = [](qz::ui::Window &w, qz::ui::Browse &list) { w.focusControl(list.locator()); };
        for (int i = 0; i < kRecorded; ++i) {
            bench::Keys keys{{Qt::Key_A, Qt::ControlModifier}};
            for (const bench::Key &k : bench::typed(QString::number(1 + (qint64(i) * 104729) % rows)))
                keys.push_back(k);
            locate.steps.push_back(std::move(keys));
        }
    }
    return s;
}

// What the window sent and showed, by engine, size and case.
struct CaseSeen {
    bench::ShownWindow before;          // before the first step (of "open": the window opened)
    quintptr list = 0;                  // the list's view, in `before`
    std::vector<bench::StepSeen> steps; // kRecorded steps, key by key
    std::vector<bench::Statement> openReads;
};
std::map<std::string, CaseSeen> windowSeen;

std::string seenKey(const EngineSetup &e, int rows, const std::string &what)
{
    return e.label.toStdString() + "/" + std::to_string(rows) + "/" + what;
}

void recordWindow(const EngineSetup &e, int rows)
{
    use(e, rows);
    CaseSeen &open = windowSeen[seenKey(e, rows, "open")];
    inWindow([](qz::ui::Window &, qz::ui::Browse &) { bench::settle(); }); // the first opening reads what stays cached
    open.openReads = bench::recordReads([&] {
        inWindow([&](qz::ui::Window &w, qz::ui::Browse &list) {
            bench::settle();
            open.before = bench::shownWindow(&w);
            open.list = quintptr(list.view());
        });
    });
    // A window that sent no read would leave its floor empty, and its ratio meaningless.
    if (open.openReads.empty())
        die(QStringLiteral("Personal_Brw sent no read"));
    std::fprintf(stderr, "Personal_Brw shows %s\n", qPrintable(bench::describe(open.before)));
    for (const auto &[what, c] : windowCases(rows)) {
        CaseSeen &seen = windowSeen[seenKey(e, rows, what)];
        inWindow([&](qz::ui::Window &w, qz::ui::Browse &list) {
            c.setUp(w, list);
            bench::settle();
            for (const bench::Key &k : c.steps.back()) // the state the first step follows
                bench::press(k);
            seen.before = bench::shownWindow(&w);
            seen.list = quintptr(list.view());
            for (const bench::Keys &keys : c.steps) {
                seen.steps.push_back(bench::recordStep(&w, keys));
                if (list.rowCount() == 0)
                    die(QStringLiteral("the list is empty"));
            }
        });
    }
}

void openWindow(benchmark::State &state, const EngineSetup *e, int rows)
{
    use(*e, rows);
    for (auto _ : state)
        inWindow([](qz::ui::Window &, qz::ui::Browse &list) {
            bench::settle(); // its layout and paint, before the clerk's first key
            benchmark::DoNotOptimize(list.currentId());
        });
}

void openWindowFloor(benchmark::State &state, const EngineSetup *e, int rows)
{
    use(*e, rows);
    const CaseSeen &seen = windowSeen.at(seenKey(*e, rows, "open"));
    bench::Replay floor;
    floor.open(*e, {typeName(kSmall), typeName(kLarge)});
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::openFloor(floor, seen.openReads, seen.before));
}

void windowStep(benchmark::State &state, const EngineSetup *e, int rows, const std::string &what)
{
    use(*e, rows);
    const WindowCase &c = windowCases(rows).at(what);
    bool shown = true;
    inWindow([&](qz::ui::Window &w, qz::ui::Browse &list) {
        c.setUp(w, list);
        bench::settle();
        bench::PaintCounter paints;
        paints.watch(list.view()->viewport());
        size_t i = 0;
        for (auto _ : state) {
            for (const bench::Key &k : c.steps[i++ % c.steps.size()])
                bench::press(k);
            shown &= list.rowCount() > 0;
        }
        state.counters["paints"] = benchmark::Counter(paints.take(), benchmark::Counter::kAvgIterations);
    });
    if (!shown)
        state.SkipWithError("the list is empty");
}

void windowStepFloor(benchmark::State &state, const EngineSetup *e, int rows, const std::string &what)
{
    use(*e, rows);
    const CaseSeen &seen = windowSeen.at(seenKey(*e, rows, what));
    bench::StepFloor floor(*e, {typeName(kSmall), typeName(kLarge)}, seen.before, seen.list);
    floor.paints();
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(floor.run(seen.steps[i++ % seen.steps.size()]));
    state.counters["paints"] = benchmark::Counter(floor.paints(), benchmark::Counter::kAvgIterations);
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
            recordWindow(e, rows);

    const char *const windowCaseNames[] = {"open", "end_home", "locate"};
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
            add("open_floor", [=](benchmark::State &s) { openWindowFloor(s, ep, n); });
            for (const char *c : {"end_home", "locate"}) {
                const std::string what = c;
                add(what + "_floor", [=](benchmark::State &s) { windowStepFloor(s, ep, n, what); });
            }
            add("list_search_name", [=](benchmark::State &s) { search(s, ep, n); });
            add("list_count_activos", [=](benchmark::State &s) { count(s, ep, n, qz::personnel::TabActivos); });
        }
    }

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    bench::RatioReporter::printHeader("window / floor (the reads the window sent, through the engine's own client):", 40);
    for (const EngineSetup &e : engines.list())
        for (const char *c : windowCaseNames)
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
