// Transfer and deletion of one employee, and the start-up check for pending notes.
//  - transfer: sp_qznomtransferirficha + sp_qznomcambiaficha (the two steps in one
//    transaction, as the employee lists send them) against the same copy and update
//    statements written by hand in one transaction;
//  - deletion: sp_qznomeliminaficha against hand-written DELETEs of the employee's rows;
//  - notes: the frame's RevisarNotas (one keyed read) against one EXISTS statement.
// Each transfer or deletion is rolled back, so every iteration works on the same data.
// Two sizes: a large company (QZ_BENCH_ROWS employees, default 20 000, with 50
// accumulator rows each and one row of each side record) and a small one (a tenth of it):
// the time of one transfer should stay flat from one to the other. SQLite always;
// PostgreSQL too when QZ_TEST_PG_HOST is set.
#include "BenchSupport.h"
#include "app/StartupChecks.h"
#include "data/Database.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "platform/Fecha.h"
#include "server/EmployeeRows.h"
#include "server/PassThrough.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>

#include <cstdio>

using bench::die;
using bench::EngineSetup;
using qz::data::Database;

namespace {

constexpr int kAccumulatorsPerEmployee = 50;

struct Company {
    std::string size; // "large", "small"
    int employees = 0;
    bench::Engines engines;
};

QString origin() { return Database::typeDatabaseName(1); }
QString target() { return Database::typeDatabaseName(2); }

bool exec(const QString &sql, QString *error, const QVariantList &binds = {})
{
    return Database::exec(sql, binds, error);
}

void makeType(int code)
{
    QString error;
    const QString name = Database::typeDatabaseName(code);
    if (!Database::createTypeDatabase(name, &error))
        die(error);
    const bool ok = Database::withTypeDatabase(name, [&] {
        return bench::inOneTransaction([&] { return bench::createTables(bench::perTypeTables(), name, &error); }, &error);
    }, &error);
    if (!ok)
        die(QStringLiteral("tables of %1: %2").arg(name, error));
}

void fill(const EngineSetup &e, int employees)
{
    Database::configure(e.settings);
    QString error;
    if (!Database::ensureMainTables(&error))
        die(error);
    makeType(1);
    makeType(2);
    const bool ok = Database::withTypeDatabase(origin(), [&] {
        auto table = [](const qz::data::TableDef &t) { return qz::server::typeTable(origin(), t); };
        const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
        const QString per = table(qz::QZNOMPER::def());
        return bench::inOneTransaction([&] {
            return exec(QStringLiteral("INSERT INTO %1 (\"FICHA\", \"CEDULA\", \"APENOM\", \"ESTADO\", \"TIPNOM\") ").arg(per)
                            + numbers.arg(employees)
                            + QStringLiteral("SELECT CAST(i AS TEXT), CAST(i + 1000000 AS TEXT), 'EMPLEADO', 'Activo', 1 FROM n"),
                        &error)
                && exec(QStringLiteral("INSERT INTO %1 (\"FICHA\", \"CEDULA\", \"FECHA\", \"CODCON\", \"COD_TAC\", \"MONTOTOTAL\") ")
                                .arg(table(qz::QZNOMPTA::def()))
                            + numbers.arg(kAccumulatorsPerEmployee)
                            + QStringLiteral("SELECT p.\"FICHA\", p.\"CEDULA\", 80000 + n.i, n.i, 'CON', 100000 FROM %1 p CROSS JOIN n").arg(per),
                        &error)
                && exec(QStringLiteral("INSERT INTO %1 (\"FICHA\", \"ID\", \"VALOR\", \"TIPO\") SELECT \"FICHA\", 1, 'x', 'A' FROM %2")
                            .arg(table(qz::QZNOMPCA::def()), per),
                        &error)
                && exec(QStringLiteral("INSERT INTO %1 (\"FICHA\", \"NOM_FAM\", \"CONTROL\") SELECT \"FICHA\", 'HIJO', \"QZ_ID\" FROM %2")
                            .arg(table(qz::QZNOMFAM::def()), per),
                        &error)
                && exec(QStringLiteral("INSERT INTO %1 (\"FICHA\", \"NRONOTA\", \"DESNOTA\", \"NOTIFICAR\", \"APARTIR\") "
                                       "SELECT \"FICHA\", \"QZ_ID\", 'nota', 0, 0 FROM %2")
                            .arg(table(qz::QZNOMNOT::def()), per),
                        &error)
                && exec(QStringLiteral("INSERT INTO %1 (\"FICHA\", \"FECHA\", \"CODIGO\") SELECT \"FICHA\", 80000, 1 FROM %2")
                            .arg(table(qz::QZNOMPPE::def()), per),
                        &error)
                && exec(QStringLiteral("INSERT INTO %1 (\"FICHA\", \"FECHA\", \"CODLOGRO\") SELECT \"FICHA\", 80000, 1 FROM %2")
                            .arg(table(qz::QZNOMPLO::def()), per),
                        &error)
                && exec(QStringLiteral("INSERT INTO %1 (\"CODNOM\", \"CODCON\", \"FICHA\") SELECT 1, 1, \"FICHA\" FROM %2")
                            .arg(table(qz::QZNOMMDT::def()), per),
                        &error);
        }, &error) && exec(QStringLiteral("ANALYZE"), &error);
    }, &error);
    if (!ok)
        die(QStringLiteral("filling: %1").arg(error));
}

void activate(const EngineSetup *e)
{
    Database::configure(e->settings);
    QString error;
    if (!Database::setActiveTypeDatabase(origin(), &error))
        die(error);
}

// Runs `work` in a transaction over both types' databases and rolls it back.
void undone(const std::function<bool(QString *)> &work)
{
    QString error;
    bool ok = false;
    Database::withTypeDatabase(target(), [&] {
        qz::data::Transaction tr;
        ok = tr.started() && work(&error);
        if (!tr.started())
            error = tr.errorText();
        tr.rollback();
        return true;
    }, &error);
    if (!ok)
        die(error);
}

QString middle(int employees) { return QString::number(employees / 2); }

void transferProcedure(benchmark::State &state, const EngineSetup *e, int employees)
{
    activate(e);
    const QString ficha = middle(employees);
    for (auto _ : state)
        undone([&](QString *error) {
            using qz::server::PassThrough;
            auto r = PassThrough::call(QStringLiteral("sp_qznomtransferirficha"), {ficha, 1, 2});
            if (r.ok)
                r = PassThrough::call(QStringLiteral("sp_qznomcambiaficha"), {ficha, 1});
            *error = r.error;
            return r.ok;
        });
}

void transferHand(benchmark::State &state, const EngineSetup *e, int employees)
{
    activate(e);
    const QVariant ficha = middle(employees);
    QStringList statements;
    for (const qz::data::TableDef *t : qz::server::employeeRecordTables()) {
        const QStringList cols = qz::server::storedColumns(*t);
        QStringList select = cols;
        const QString to = qz::server::typeTable(target(), *t);
        if (t == &qz::QZNOMPER::def())
            select[cols.indexOf(QStringLiteral("\"TIPNOM\""))] = QStringLiteral("2");
        if (t == &qz::QZNOMNOT::def())
            select[cols.indexOf(QStringLiteral("\"NRONOTA\""))] =
                QStringLiteral("(SELECT COALESCE(MAX(\"NRONOTA\"), 0) FROM %1) + ROW_NUMBER() OVER (ORDER BY \"NRONOTA\")").arg(to);
        statements << QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE \"FICHA\" = ?")
                          .arg(to, cols.join(QStringLiteral(", ")), select.join(QStringLiteral(", ")),
                               qz::server::typeTable(origin(), *t));
    }
    statements << QStringLiteral("UPDATE %1 SET \"ESTADO\" = 'Transferido' WHERE \"FICHA\" = ?")
                      .arg(qz::server::typeTable(origin(), qz::QZNOMPER::def()));
    for (auto _ : state)
        undone([&](QString *error) {
            for (const QString &sql : statements)
                if (!exec(sql, error, {ficha}))
                    return false;
            return true;
        });
}

void deleteProcedure(benchmark::State &state, const EngineSetup *e, int employees)
{
    activate(e);
    const QString ficha = middle(employees);
    for (auto _ : state)
        undone([&](QString *error) {
            const auto r = qz::server::PassThrough::call(QStringLiteral("sp_qznomeliminaficha"), {ficha, 1});
            *error = r.error;
            return r.ok;
        });
}

void deleteHand(benchmark::State &state, const EngineSetup *e, int employees)
{
    activate(e);
    const QVariant ficha = middle(employees);
    QStringList statements;
    for (const qz::data::TableDef *t : qz::data::allTables())
        if (t->scope == qz::data::Scope::PerType && t->fieldIndex(QStringLiteral("FICHA")) >= 0)
            statements << QStringLiteral("DELETE FROM %1 WHERE \"FICHA\" = ?").arg(qz::server::typeTable(origin(), *t));
    for (auto _ : state)
        undone([&](QString *error) {
            for (const QString &sql : statements)
                if (!exec(sql, error, {ficha}))
                    return false;
            return true;
        });
}

void notesCheck(benchmark::State &state, const EngineSetup *e)
{
    activate(e);
    for (auto _ : state)
        benchmark::DoNotOptimize(qz::app::RevisarNotas());
}

void notesExists(benchmark::State &state, const EngineSetup *e)
{
    activate(e);
    const QString sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE \"NOTIFICAR\" = 1)")
                            .arg(Database::sqlName(qz::QZNOMNOT::def()));
    for (auto _ : state) {
        QSqlQuery q;
        QString error;
        if (!Database::exec(q, sql, {}, &error) || !q.next())
            die(error);
        benchmark::DoNotOptimize(q.value(0).toBool());
        q.finish();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::initialize(&argc, argv);
    const int large = bench::sizeFromEnv("QZ_BENCH_ROWS", 20000);
    Company companies[2];
    companies[0].size = "large";
    companies[0].employees = large;
    companies[1].size = "small";
    companies[1].employees = large / 10;
    for (Company &c : companies) {
        c.engines.setUp(QStringLiteral("qzbench_transfer_%1_").arg(QString::fromStdString(c.size)));
        for (const EngineSetup &e : c.engines.list()) {
            std::fprintf(stderr, "filling %s/%s with %d employees, %d accumulator rows...\n", qPrintable(e.label),
                         c.size.c_str(), c.employees, c.employees * kAccumulatorsPerEmployee);
            fill(e, c.employees);
        }
    }
    for (Company &c : companies)
        for (const EngineSetup &e : c.engines.list()) {
            const std::string name = e.label.toStdString() + "/" + c.size;
            const EngineSetup *ep = &e;
            const int n = c.employees;
            auto reg = [&](const char *what, std::function<void(benchmark::State &)> fn) {
                bench::add(name + "/" + what, std::move(fn))->Unit(benchmark::kMillisecond);
            };
            reg("transfer_procedures", [=](benchmark::State &s) { transferProcedure(s, ep, n); });
            reg("transfer_hand_written", [=](benchmark::State &s) { transferHand(s, ep, n); });
            reg("delete_procedure", [=](benchmark::State &s) { deleteProcedure(s, ep, n); });
            reg("delete_hand_written", [=](benchmark::State &s) { deleteHand(s, ep, n); });
            reg("notes_RevisarNotas", [=](benchmark::State &s) { notesCheck(s, ep); });
            reg("notes_exists", [=](benchmark::State &s) { notesExists(s, ep); });
        }

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    bench::RatioReporter::printHeader("ratios (time per call; 1 = as fast; large / small: flat = 1):");
    for (const EngineSetup &e : companies[0].engines.list()) {
        const std::string eng = e.label.toStdString();
        for (const std::string &size : {std::string("large"), std::string("small")}) {
            const std::string k = eng + "/" + size + "/";
            reporter.print(k + "transfer procedures / hand-written", {k + "transfer_procedures"}, {k + "transfer_hand_written"});
            reporter.print(k + "deletion / hand-written", {k + "delete_procedure"}, {k + "delete_hand_written"});
            reporter.print(k + "RevisarNotas / EXISTS", {k + "notes_RevisarNotas"}, {k + "notes_exists"});
        }
        for (const char *what : {"transfer_procedures", "delete_procedure", "notes_RevisarNotas"})
            reporter.print(eng + " large / small " + what, {eng + "/large/" + what}, {eng + "/small/" + what});
    }
    benchmark::Shutdown();
    for (Company &c : companies)
        c.engines.tearDown();
    return 0;
}
