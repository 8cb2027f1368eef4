// The crew browse and the curriculum reads at two sizes each; ratios large / small.
//  - crew browse, one crew of 2 000, on 10 000 and 100 000 employees (5 and 50 to a
//    crew): opening the first tab, its count, a search by name, a locator jump, and the
//    count beside a hand-written COUNT(*) of the same rows;
//  - one work's phases among 10 000 and 100 000 phases (the phase lookup's read);
//  - one person's studies among 50 000 and 500 000 curriculum rows (the list's read);
//  - a vocabulary check (its name key, case and accents ignored) in 1 000 and 10 000 values;
//  - the transfer's open-run check (20 open runs among 40) on 50 000 and 500 000 run
//    lines, beside one hand-written EXISTS.
// SQLite always; PostgreSQL too when QZ_TEST_PG_HOST is set.
#include "BenchSupport.h"
#include "data/Database.h"
#include "data/Search.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "personnel/Personal_Brw.h"
#include "personnel/TransferDelete.h"
#include "personnel_records/Crews.h"
#include "personnel_records/Vocabularios.h"
#include "ui/Browse.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRandomGenerator>
#include <QSqlQuery>

#include <cstdio>
#include <memory>

using bench::die;
using bench::EngineSetup;
using namespace qz;
using qz::data::Database;
using qz::data::Engine;

namespace {

const int kCrews = 2000;
bench::Engines engines;

// Size index 0 small, 1 large: the per-type database 1 or 2, and the company tables'
// rows told apart by a prefix.
QString typeName(int size) { return Database::typeDatabaseName(size + 1); }
QString prefix(int size) { return size == 0 ? QStringLiteral("s") : QStringLiteral("L"); }

void use(const EngineSetup &e, int size)
{
    engines.use(e, typeName(size));
}

bool exec(const QString &sql, QString *error) { return Database::exec(sql, {}, error); }

bool fillTable(const data::TableDef &def, const QString &schema, const QString &insert, int rows,
               const std::function<void(QSqlQuery &, int)> &bind, QString *error)
{
    if (!bench::createTables({&def}, schema, error))
        return false;
    return bench::inOneTransaction([&] { return bench::insertRows(insert, rows, bind, error); }, error);
}

void fill(const EngineSetup &e)
{
    engines.connect(e);
    QString error;
    if (!Database::ensureMainTables(&error))
        die(error);
    const bool pg = e.settings.engine == Engine::PostgreSQL;
    for (int size : {0, 1}) {
        const int employees = size == 0 ? 10000 : 100000;
        const int phases = size == 0 ? 10000 : 100000;
        const QString name = typeName(size);
        if (!Database::createTypeDatabase(name, &error))
            die(error);
        const bool ok = Database::withTypeDatabase(name, [&] {
            const QString per = Database::quote(name) + QStringLiteral(".\"QZNOMPER\"");
            if (!fillTable(QZNOMPER::def(), name,
                           QStringLiteral("INSERT INTO ") + per
                               + QStringLiteral(" (\"FICHA\", \"CEDULA\", \"APELLIDOS\", \"NOMBRES\", \"APENOM\", \"TIPNOM\", "
                                                "\"ESTADO\", \"NROCUADRILLA\") VALUES (?, ?, ?, 'NOMBRE', ?, 1, ?, ?)"),
                           employees,
                           [](QSqlQuery &q, int i) {
                               const QString ape = QStringLiteral("APELLIDO%1").arg(i % 5000, 5, 10, QLatin1Char('0'));
                               q.bindValue(0, QString::number(i + 1));
                               q.bindValue(1, QStringLiteral("V-%1").arg(i + 1));
                               q.bindValue(2, ape);
                               q.bindValue(3, ape + QStringLiteral(",NOMBRE"));
                               q.bindValue(4, i % 10 != 0 ? QStringLiteral("Activo") : QStringLiteral("Nuevo"));
                               q.bindValue(5, QStringLiteral("C%1").arg(i % kCrews, 4, 10, QLatin1Char('0')));
                           },
                           &error))
                return false;
            const QString obrf = Database::quote(name) + QStringLiteral(".\"QZNOMOBRF\"");
            if (!fillTable(QZNOMOBRF::def(), name,
                           QStringLiteral("INSERT INTO ") + obrf
                               + QStringLiteral(" (\"NROOBRA\", \"NROFASE\", \"NOMFASE\") VALUES (?, ?, 'FASE')"),
                           phases,
                           [](QSqlQuery &q, int i) {
                               q.bindValue(0, QStringLiteral("OB%1").arg(i / 10, 5, 10, QLatin1Char('0')));
                               q.bindValue(1, QString::number(i % 10));
                           },
                           &error))
                return false;
            const QString hmv = Database::quote(name) + QStringLiteral(".\"QZNOMHMV\"");
            if (!fillTable(QZNOMHMV::def(), name,
                           QStringLiteral("INSERT INTO ") + hmv + QStringLiteral(" (\"CODNOM\", \"STATUS\") VALUES (?, ?)"), 40,
                           [](QSqlQuery &q, int i) {
                               q.bindValue(0, i + 1);
                               q.bindValue(1, i % 2 == 0 ? QStringLiteral("A") : QStringLiteral("C"));
                           },
                           &error))
                return false;
            const QString mdt = Database::quote(name) + QStringLiteral(".\"QZNOMMDT\"");
            if (!fillTable(QZNOMMDT::def(), name,
                           QStringLiteral("INSERT INTO ") + mdt + QStringLiteral(" (\"CODNOM\", \"CODCON\", \"FICHA\") VALUES (?, ?, ?)"),
                           employees * 5,
                           [employees](QSqlQuery &q, int i) {
                               q.bindValue(0, 1 + i % 40);
                               q.bindValue(1, i / employees);
                               q.bindValue(2, QString::number(1 + (i / 40) % employees));
                           },
                           &error))
                return false;
            return exec(QStringLiteral("ANALYZE ") + (pg ? per : Database::quote(name)), &error)
                && (!pg || (exec(QStringLiteral("ANALYZE ") + obrf, &error) && exec(QStringLiteral("ANALYZE ") + mdt, &error)
                            && exec(QStringLiteral("ANALYZE ") + hmv, &error)));
        }, &error);
        if (!ok)
            die(QStringLiteral("filling the type tables: %1").arg(error));
    }
    // Company-wide: curriculum rows (ten a person) and a vocabulary, both sizes side by side.
    const QString kxes = Database::sqlName(KXELEGIBLESEST::def());
    const QString kxpa = Database::sqlName(KXPAISES::def());
    const bool ok = bench::inOneTransaction([&] {
        for (int size : {0, 1}) {
            const QString p = prefix(size);
            if (!bench::insertRows(QStringLiteral("INSERT INTO ") + kxes
                                       + QStringLiteral(" (\"CEDULA\", \"CONTROL\", \"PAIS\", \"CARRERA\") VALUES (?, ?, 'Perú', 'Derecho')"),
                                   size == 0 ? 50000 : 500000,
                                   [&p](QSqlQuery &q, int i) {
                                       q.bindValue(0, p + QString::number(i / 10));
                                       q.bindValue(1, QString::number(i));
                                   },
                                   &error))
                return false;
            if (!bench::insertRows(QStringLiteral("INSERT INTO ") + kxpa + QStringLiteral(" (\"PAIS\", \"PAIS_K\") VALUES (?, ?)"),
                                   size == 0 ? 1000 : 10000,
                                   [&p](QSqlQuery &q, int i) {
                                       const QString v = p + QStringLiteral("aís %1").arg(i);
                                       q.bindValue(0, v);
                                       q.bindValue(1, data::foldSearchText(v));
                                   },
                                   &error))
                return false;
        }
        return true;
    }, &error);
    if (!ok || !exec(QStringLiteral("ANALYZE"), &error))
        die(QStringLiteral("filling the curriculum: %1").arg(error));
}

// The crew list as the window builds it, 30 rows a page, on crew C0007.
struct CrewList {
    data::Table per{PER};
    QString crew = QStringLiteral("C0007");
    std::unique_ptr<ui::Browse> browse;
    CrewList()
    {
        browse = std::make_unique<ui::Browse>(per);
        personnel_records::setUpCuadrillaList(*browse, per, &crew);
        browse->setPageSize(30);
    }
};

void openTab(benchmark::State &state, const EngineSetup *e, int size)
{
    use(*e, size);
    CrewList l;
    for (auto _ : state) {
        state.PauseTiming();
        l.browse->setCurrentTab(personnel::TabNuevos);
        state.ResumeTiming();
        l.browse->setCurrentTab(personnel::TabActivos);
        benchmark::DoNotOptimize(l.browse->currentId());
    }
}

void count(benchmark::State &state, const EngineSetup *e, int size)
{
    use(*e, size);
    CrewList l;
    l.browse->setCurrentTab(personnel::TabActivos);
    for (auto _ : state)
        benchmark::DoNotOptimize(l.browse->records());
}

void handCount(benchmark::State &state, const EngineSetup *e, int size)
{
    use(*e, size);
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + Database::sqlName(QZNOMPER::def())
        + QStringLiteral(" WHERE \"NROCUADRILLA\" = ? AND \"ESTADO\" = ?");
    for (auto _ : state) {
        QSqlQuery q(Database::connection());
        q.prepare(sql);
        q.bindValue(0, QStringLiteral("C0007"));
        q.bindValue(1, QStringLiteral("Activo"));
        if (!q.exec() || !q.next())
            die(q.lastError().text());
        benchmark::DoNotOptimize(q.value(0).toLongLong());
    }
}

void search(benchmark::State &state, const EngineSetup *e, int size)
{
    use(*e, size);
    CrewList l;
    l.browse->setCurrentTab(personnel::TabActivos);
    auto *rng = QRandomGenerator::global();
    for (auto _ : state) {
        const QString text = QStringLiteral("apellido%1*").arg(rng->bounded(5000), 5, 10, QLatin1Char('0'));
        personnel::searchEmployeeList(*l.browse, l.per, QStringLiteral("N"), text);
        benchmark::DoNotOptimize(l.browse->rowCount());
    }
}

void locator(benchmark::State &state, const EngineSetup *e, int size)
{
    use(*e, size);
    CrewList l;
    l.browse->setCurrentTab(personnel::TabActivos);
    auto *rng = QRandomGenerator::global();
    for (auto _ : state) {
        l.browse->locate(QString::number(1 + rng->bounded(1000)));
        benchmark::DoNotOptimize(l.browse->currentId());
    }
}

void phases(benchmark::State &state, const EngineSetup *e, int size)
{
    use(*e, size);
    auto *rng = QRandomGenerator::global();
    const int works = size == 0 ? 1000 : 10000;
    data::Table t(OBRF);
    for (auto _ : state) {
        t.setFilter(t.col(QZNOMOBRF::F_NROOBRA) + QStringLiteral(" = ?"),
                    {QStringLiteral("OB%1").arg(rng->bounded(works), 5, 10, QLatin1Char('0'))});
        OBRF.clear();
        t.setStart(QZNOMOBRF::KEYOBRF01);
        int n = 0;
        while (t.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

void curriculum(benchmark::State &state, const EngineSetup *e, int size)
{
    use(*e, size);
    auto *rng = QRandomGenerator::global();
    const int people = size == 0 ? 5000 : 50000;
    data::Table t(KXES);
    for (auto _ : state) {
        t.setFilter(t.col(KXELEGIBLESEST::F_CEDULA) + QStringLiteral(" = ?"),
                    {prefix(size) + QString::number(rng->bounded(people))});
        KXES.clear();
        t.setStart(KXELEGIBLESEST::KEYKXES01);
        int n = 0;
        while (t.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

void vocabulary(benchmark::State &state, const EngineSetup *e, int size)
{
    use(*e, size);
    auto *rng = QRandomGenerator::global();
    const personnel_records::Vocabulario &v = *personnel_records::vocabularioNamed(QStringLiteral("KX_Paises_Brw"));
    const int values = size == 0 ? 1000 : 10000;
    for (auto _ : state) {
        // Typed in other capitals and without the accent: still found by the key.
        const QString typed = (size == 0 ? QStringLiteral("SAIS ") : QStringLiteral("LAIS ")) + QString::number(rng->bounded(values));
        if (!personnel_records::buscarVocablo(v, typed).yes())
            die(QStringLiteral("vocabulary value not found: ") + typed);
    }
}

void openRun(benchmark::State &state, const EngineSetup *e, int size)
{
    use(*e, size);
    auto *rng = QRandomGenerator::global();
    const int employees = size == 0 ? 10000 : 100000;
    for (auto _ : state)
        benchmark::DoNotOptimize(personnel::integranteEnNominaAbierta(QString::number(1 + rng->bounded(employees))));
}

void openRunHandWritten(benchmark::State &state, const EngineSetup *e, int size)
{
    use(*e, size);
    auto *rng = QRandomGenerator::global();
    const int employees = size == 0 ? 10000 : 100000;
    const QString sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 m JOIN %2 h ON h.\"CODNOM\" = m.\"CODNOM\" "
                                       "WHERE h.\"STATUS\" = 'A' AND m.\"FICHA\" = ?)")
                            .arg(Database::sqlName(QZNOMMDT::def()), Database::sqlName(QZNOMHMV::def()));
    for (auto _ : state) {
        QSqlQuery q(Database::connection());
        q.prepare(sql);
        q.bindValue(0, QString::number(1 + rng->bounded(employees)));
        if (!q.exec() || !q.next())
            die(q.lastError().text());
        benchmark::DoNotOptimize(q.value(0).toBool());
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::initialize(&argc, argv);
    engines.setUp(QStringLiteral("qzbench_crews_"));
    for (const EngineSetup &e : engines.list()) {
        std::fprintf(stderr, "filling %s...\n", qPrintable(e.label));
        fill(e);
    }
    using Fn = void (*)(benchmark::State &, const EngineSetup *, int);
    const std::pair<const char *, Fn> cases[] = {
        {"crew_open_activos", openTab}, {"crew_count", count},         {"crew_count_hand_written", handCount},
        {"crew_search_name", search},   {"crew_locator", locator},     {"work_phases", phases},
        {"person_studies", curriculum}, {"vocabulary_check", vocabulary}, {"open_run_check", openRun},
        {"open_run_check_hand_written", openRunHandWritten},
    };
    for (const EngineSetup &e : engines.list())
        for (const auto &[name, fn] : cases)
            for (int size : {0, 1}) {
                const EngineSetup *ep = &e;
                const Fn f = fn;
                bench::add(e.label.toStdString() + "/" + name + (size == 0 ? "/small" : "/large"), [=](benchmark::State &s) { f(s, ep, size); });
            }
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    reporter.printGrowth("small", "large", 42);
    bench::RatioReporter::printHeader("against the hand-written statement:", 42);
    for (const EngineSetup &e : engines.list())
        for (const std::string what : {"/crew_count/", "/open_run_check/"})
            for (const char *size : {"small", "large"}) {
                const std::string name = e.label.toStdString() + what + size;
                const std::string hand = e.label.toStdString() + what.substr(0, what.size() - 1) + "_hand_written/" + size;
                reporter.print(name, {name}, {hand}, {}, 1, 42);
            }
    benchmark::Shutdown();
    engines.tearDown();
    return 0;
}
