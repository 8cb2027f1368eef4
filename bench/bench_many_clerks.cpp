// Many clerks at once on one company: 8 and 16 clerks, each on a connection of its
// own, saving new employees back to back under the proposed number, as the employee
// form does (the proposal, the server's check, the save that takes the number), in
// both numbering modes; and 12 clerks taking control numbers back to back. SQLite
// always; PostgreSQL too when QZ_TEST_PG_HOST is set. QZ_BENCH_SAVES (default 20) and
// QZ_BENCH_CONTROLS (default 150) change what each clerk does. Printed at the end:
// saves per second, refusals and repeated numbers (both must be 0).
#include "BenchSupport.h"
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "personnel/EmployeeSave.h"
#include "zundaril/Zundaril.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMutex>
#include <QSqlQuery>

#include <atomic>
#include <cstdio>
#include <string>

using bench::die;
using bench::EngineSetup;
using qz::data::Database;

namespace {

int kSaves = 20;
int kControls = 150;
const int kEmployees = 1000;
const int kFields = 4;

bench::Engines engines;

struct Tally {
    std::atomic<long> done{0}, refused{0};
    QMutex mutex;
    QString firstRefusal;
    void refuse(const QString &why)
    {
        ++refused;
        QMutexLocker lock(&mutex);
        if (firstRefusal.isEmpty())
            firstRefusal = why;
    }
};
std::map<std::string, Tally> tallies;

void fill(const EngineSetup &e)
{
    Database::configure(e.settings);
    QString error;
    const QString name = Database::typeDatabaseName(1);
    bench::createMainAndType(name);
    const QString company = QStringLiteral("INSERT INTO ") + Database::sqlName(qz::QZNOMPAR::def())
        + QStringLiteral(" (\"CODEMP\", \"PROXFICHA\") VALUES (1, ?)");
    const QString types = QStringLiteral("INSERT INTO ") + Database::sqlName(qz::QZNOMTIP::def())
        + QStringLiteral(" (\"CODTIP\", \"DESCRIP\") VALUES (1, 'Semanal')");
    if (!bench::inOneTransaction([&] {
            return bench::insertRows(company, 1, [](QSqlQuery &q, int) { q.bindValue(0, kEmployees + 1); }, &error)
                && Database::exec(types, {}, &error);
        }, &error))
        die(QStringLiteral("filling: %1").arg(error));
    const bool ok = Database::withTypeDatabase(name, [&] {
        if (!bench::createTables(bench::perTypeTables(), name, &error))
            return false;
        const QString employees = QStringLiteral("INSERT INTO ") + Database::sqlName(qz::QZNOMPER::def())
            + QStringLiteral(" (\"FICHA\", \"TIPNOM\", \"CEDULA\", \"APENOM\", \"ESTADO\") VALUES (?, 1, ?, ?, 'Activo')");
        const QString fields = QStringLiteral("INSERT INTO ") + Database::sqlName(qz::QZNOMCAM::def())
            + QStringLiteral(" (\"TABLA\", \"ID\", \"TIPO\") VALUES ('QzNomPer', ?, 'N')");
        return bench::inOneTransaction([&] {
            return bench::insertRows(employees, kEmployees, [](QSqlQuery &q, int i) {
                       q.bindValue(0, QString::number(i + 1));
                       q.bindValue(1, QStringLiteral("V-%1").arg(i + 1));
                       q.bindValue(2, QStringLiteral("APELLIDO %1,NOMBRE").arg(i));
                   }, &error)
                && bench::insertRows(fields, kFields, [](QSqlQuery &q, int i) { q.bindValue(0, i + 1); }, &error);
        }, &error);
    }, &error);
    if (!ok)
        die(QStringLiteral("filling: %1").arg(error));
}

void activate(const EngineSetup *e)
{
    Database::configure(e->settings);
    if (!Database::setActiveTypeDatabase(Database::typeDatabaseName(1)))
        die(QStringLiteral("no payroll type database"));
    qz::GLO.CODTIP = 1;
    qz::DCT.SISTEMA = 1;
}

// One clerk: the form's proposal, its check on the server, then the save.
void saveNew(benchmark::State &state, const std::string &name, quint8 mode)
{
    Tally &tally = tallies[name];
    static std::atomic<int> cedula{0};
    for (auto _ : state) {
        using namespace qz::personnel;
        qz::PER.clear();
        qz::PER.FICHA = fichaPropuestaVigente(ProximaFicha(mode), mode);
        qz::PER.TIPNOM = 1;
        qz::PER.CEDULA = QStringLiteral("V-N%1").arg(++cedula);
        qz::PER.APELLIDOS = QStringLiteral("NUEVO");
        qz::PER.NOMBRES = QStringLiteral("INTEGRANTE");
        qz::PER.FECNAC = 69000;
        qz::PER.FECING = 80000;
        const FichaCheckResult check = checkNewNumber(qz::PER.FICHA, mode, true, [](const QString &f) { return buscaFicha(f, 1); });
        if (check.answer != FichaCheck::Free) {
            tally.refuse(QStringLiteral("check: ") + (check.answer == FichaCheck::Exists ? QStringLiteral("exists") : check.error));
            continue;
        }
        qz::data::Table per(qz::PER);
        SaveRequest req;
        req.tipoFicha = mode;
        req.takeNumber = true;
        req.check = [](const QString &ficha) { return buscaFicha(ficha, 1); };
        QString error;
        if (guardarIntegrante(per, req, {}, &error))
            ++tally.done;
        else
            tally.refuse(error);
    }
    state.SetItemsProcessed(state.iterations());
}

void controlNumbers(benchmark::State &state, const std::string &name)
{
    Tally &tally = tallies[name];
    for (auto _ : state) {
        if (qz::zundaril::GETNUMCONTROL().isEmpty())
            tally.refuse(qz::zundaril::lastError());
        else
            ++tally.done;
    }
    state.SetItemsProcessed(state.iterations());
}

// Employees of the type, and distinct numbers among them.
std::pair<qint64, qint64> employeeNumbers()
{
    QSqlQuery q;
    if (!Database::exec(q, QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT \"FICHA\") FROM ") + Database::sqlName(qz::QZNOMPER::def()),
                        {}, nullptr)
        || !q.next())
        return {0, 0};
    return {q.value(0).toLongLong(), q.value(1).toLongLong()};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::initialize(&argc, argv);
    kSaves = bench::sizeFromEnv("QZ_BENCH_SAVES", kSaves);
    kControls = bench::sizeFromEnv("QZ_BENCH_CONTROLS", kControls);

    engines.setUp(QStringLiteral("qzbench_clerks_"));
    for (const EngineSetup &e : engines.list()) {
        std::fprintf(stderr, "filling %s...\n", qPrintable(e.label));
        fill(e);
    }
    std::vector<std::string> saveRuns, controlRuns;
    for (const EngineSetup &e : engines.list()) {
        const EngineSetup *ep = &e;
        for (const quint8 mode : {quint8(0), quint8(1)}) {
            for (const int clerks : {8, 16}) {
                const std::string name = e.label.toStdString() + "/save_new_mode" + std::to_string(mode) + "/clerks:"
                    + std::to_string(clerks);
                tallies[name];
                saveRuns.push_back(name);
                bench::add(name, [=](benchmark::State &s) {
                    if (s.thread_index() == 0)
                        activate(ep);
                    saveNew(s, name, mode);
                })
                    ->Threads(clerks)
                    ->Iterations(kSaves)
                    ->UseRealTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
        const std::string name = e.label.toStdString() + "/control_numbers/clerks:12";
        tallies[name];
        controlRuns.push_back(name);
        bench::add(name, [=](benchmark::State &s) {
            if (s.thread_index() == 0)
                activate(ep);
            controlNumbers(s, name);
        })
            ->Threads(12)
            ->Iterations(kControls)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Real time per save or call of one clerk, ms (the median of the repetitions).
    const auto perIteration = [&reporter](const std::string &name) { return reporter.median(name) * 1000; };
    std::printf("\nmany clerks at once (each clerk %d saves or %d control numbers):\n", kSaves, kControls);
    for (const std::string &name : saveRuns) {
        const Tally &t = tallies[name];
        const double perSave = perIteration(name); // real time per save of one clerk, ms
        const int clerks = std::stoi(name.substr(name.rfind(':') + 1));
        std::printf("  %-40s %8.1f saves/s  refused %ld\n", name.c_str(), perSave > 0 ? clerks * 1000.0 / perSave : 0.0,
                    long(t.refused));
        if (!t.firstRefusal.isEmpty())
            std::printf("      first refusal: %s\n", qPrintable(t.firstRefusal));
    }
    for (const std::string &name : controlRuns) {
        const Tally &t = tallies[name];
        const double perCall = perIteration(name);
        std::printf("  %-40s %8.1f numbers/s  failed %ld\n", name.c_str(), perCall > 0 ? 12 * 1000.0 / perCall : 0.0,
                    long(t.refused));
        if (!t.firstRefusal.isEmpty())
            std::printf("      first failure: %s\n", qPrintable(t.firstRefusal));
    }
    for (const EngineSetup &e : engines.list()) {
        activate(&e);
        const auto [rows, distinct] = employeeNumbers();
        std::printf("  %-12s employees %lld, repeated numbers %lld\n", qPrintable(e.label), rows, rows - distinct);
    }
    benchmark::Shutdown();
    engines.tearDown();
    return 0;
}
