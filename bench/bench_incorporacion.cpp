// Incorporating one concept of 24 closed runs into 3 accumulator types, against one
// hand-written INSERT ... SELECT doing the same. Scaled down from 200 runs of 100 000
// lines so that a run takes a few minutes: 48 runs (24 closed and paid in the period,
// 24 outside it or open) of QZ_BENCH_ROWS employees (default 2 000) times 4 concepts,
// so 384 000 lines and 144 000 accumulator rows added per incorporation.
// Ratios are printed at the end (1 = as fast). SQLite always; PostgreSQL too when
// QZ_TEST_PG_HOST is set.
#include "BenchSupport.h"
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Tables.h"
#include "payroll_setup/Incorporacion.h"
#include "platform/Fecha.h"
#include "ui/TestSeam.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlQuery>

#include <cstdio>

using bench::die;
using bench::EngineSetup;
using qz::data::Database;

namespace {

int kEmployees = 2000;
const int kRuns = 48;
const int kConcepts = 4;
const qint32 kConcepto = 102;
const qint32 kDesde = qz::dayOf(2024, 1, 1);
const qint32 kHasta = qz::dayOf(2024, 12, 31);

bench::Engines engines;

bool sqlite() { return Database::engine() == qz::data::Engine::SQLite; }

void use(const EngineSetup &e)
{
    Database::configure(e.settings);
    QString error;
    if (!Database::ensureMainTables(&error) || !Database::setActiveTypeDatabase(Database::typeDatabaseName(1), &error))
        die(error);
    qz::GLO.CODTIP = 1;
}

void exec(const QString &sql, const QVariantList &binds = {})
{
    QString error;
    if (!Database::exec(sql, binds, &error))
        die(error + QStringLiteral(" in ") + sql.left(200));
}

// Run r (1..48): the even runs are closed and paid in the period, twice a month; the
// odd runs are paid the year before, some of them still open.
qint32 payDate(int r) { return r % 2 == 0 ? kDesde + (r / 2 - 1) * 15 : kDesde - 400 + r; }
QString status(int r) { return r % 2 == 0 || r % 4 != 1 ? QStringLiteral("C") : QStringLiteral("A"); }

void fill(const EngineSetup &e)
{
    Database::configure(e.settings);
    const QString name = Database::typeDatabaseName(1);
    QString error;
    bench::createMainAndType(name);
    const bool ok = Database::withTypeDatabase(name, [&] {
        for (const qz::data::TableDef *t : {&qz::QZNOMPER::def(), &qz::QZNOMHMV::def(), &qz::QZNOMMDT::def(),
                                             &qz::QZNOMPTA::def()})
            for (const QString &sql : Database::createStatements(*t, name))
                if (!Database::exec(sql, {}, &error))
                    return false;
        return true;
    }, &error);
    if (!ok)
        die(error);
    use(e);
    const QString per = Database::sqlName(qz::QZNOMPER::def()), hmv = Database::sqlName(qz::QZNOMHMV::def()),
                  mdt = Database::sqlName(qz::QZNOMMDT::def()), cta = Database::sqlName(qz::QZNOMCTA::def());
    const bool filled = bench::inOneTransaction([&] {
        exec(QStringLiteral("INSERT INTO %1 (\"FICHA\", \"CEDULA\", \"TIPNOM\", \"ESTADO\") "
                            "WITH RECURSIVE e(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM e WHERE n < %2) "
                            "SELECT 'F' || CAST(n AS VARCHAR(10)), 'V-' || CAST(n AS VARCHAR(10)), 1, 'Activo' FROM e")
                 .arg(per)
                 .arg(kEmployees));
        for (int r = 1; r <= kRuns; ++r)
            exec(QStringLiteral("INSERT INTO %1 (\"CODNOM\", \"DESCRIP\", \"FECHAPAGO\", \"FECHAPAGO_D\", \"CODTIP\", "
                                "\"STATUS\") VALUES (?, ?, ?, ?, 1, ?)")
                     .arg(hmv),
                 {r, QStringLiteral("Nomina %1").arg(r), payDate(r), qz::data::dateCompanionValue(payDate(r)), status(r)});
        exec(QStringLiteral("INSERT INTO %1 (\"CODNOM\", \"CODCON\", \"FICHA\", \"TIPO\", \"CANTIDAD\", \"MONTO\", "
                            "\"UNIDAD\", \"MONTOTOTAL\", \"REF1\") "
                            "WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r WHERE x < %2), "
                            "e(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM e WHERE n < %3), "
                            "c(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM c WHERE k < %4) "
                            "SELECT x, 100 + k, 'F' || CAST(n AS VARCHAR(10)), 'A', 15, n + k, 'D', n * 2, k FROM r, e, c")
                 .arg(mdt)
                 .arg(kRuns)
                 .arg(kEmployees)
                 .arg(kConcepts));
        for (const char *tac : {"SI", "PA", "IP"})
            exec(QStringLiteral("INSERT INTO %1 (\"CODCON\", \"COD_TAC\", \"OPERACION\", \"EE\") VALUES (?, ?, 'S', 0)")
                     .arg(cta),
                 {kConcepto, QString::fromLatin1(tac)});
        return true;
    }, &error);
    if (!filled)
        die(error);
    exec(QStringLiteral("ANALYZE"));
}

void marcar()
{
    exec(QStringLiteral("UPDATE %1 SET \"EE\" = 1 WHERE \"CODCON\" = ?").arg(Database::sqlName(qz::QZNOMCTA::def())),
         {kConcepto});
}

void incorporation(benchmark::State &state, const EngineSetup *e)
{
    use(*e);
    for (auto _ : state) {
        marcar();
        const qz::payroll_setup::Incorporacion r = qz::payroll_setup::incorporarConcepto(kConcepto, kDesde, kHasta);
        if (!r.iniciada || r.fallo || r.filas != qint64(24) * kEmployees * 3)
            die(QStringLiteral("incorporation failed (%1 rows): %2").arg(r.filas).arg(r.error));
    }
}

// What a DBA would type: one INSERT ... SELECT over the lines, the runs, the employees
// and the marked relation rows, the date parts from the run's date column, the control
// numbers from the row order.
void incorporationHand(benchmark::State &state, const EngineSetup *e)
{
    use(*e);
    const QString part = sqlite() ? QStringLiteral("CAST(strftime('%1', h.\"FECHAPAGO_D\") AS INTEGER)")
                                  : QStringLiteral("CAST(EXTRACT(%1 FROM h.\"FECHAPAGO_D\") AS INTEGER)");
    const auto datePart = [&](const char *sqliteFmt, const char *pgField) {
        return part.arg(QLatin1String(sqlite() ? sqliteFmt : pgField));
    };
    const QString sql =
        QStringLiteral("INSERT INTO %1 (\"CEDULA\", \"FICHA\", \"FECHA\", \"FECHA_D\", \"ANIOA\", \"MESA\", \"DIAA\", "
                       "\"CONTROL\", \"COD_TAC\", \"OPERACION\", \"UNIDAD\", \"MONTOTOTAL\", \"MONTOBASE\", \"REFER\", "
                       "\"MONTORESUL\", \"CODNOM\", \"CODCON\", \"TIPCON\", \"MONTOOTROS\", \"REF1\", \"REF2\", \"REF3\", "
                       "\"REF4\", \"REF5\", \"REF6\", \"REF7\") "
                       "SELECT p.\"CEDULA\", p.\"FICHA\", h.\"FECHAPAGO\", h.\"FECHAPAGO_D\", %6, %7, %8, "
                       "CAST(900000000 + ROW_NUMBER() OVER (ORDER BY m.\"CODNOM\", m.\"FICHA\", m.\"QZ_ID\", c.\"COD_TAC\") AS TEXT), "
                       "c.\"COD_TAC\", c.\"OPERACION\", SUBSTR(m.\"UNIDAD\", 1, 10), m.\"MONTOTOTAL\", m.\"MONTOBASE\", "
                       "m.\"CANTIDAD\", m.\"MONTO\", m.\"CODNOM\", m.\"CODCON\", m.\"TIPO\", m.\"MONTOOTROS\", m.\"REF1\", "
                       "m.\"REF2\", m.\"REF3\", m.\"REF4\", m.\"REF5\", m.\"REF6\", m.\"REF7\" "
                       "FROM %2 m JOIN %3 h ON h.\"CODNOM\" = m.\"CODNOM\" JOIN %4 p ON p.\"FICHA\" = m.\"FICHA\" "
                       "JOIN %5 c ON c.\"CODCON\" = m.\"CODCON\" AND c.\"EE\" = 1 "
                       "WHERE m.\"CODCON\" = ? AND h.\"STATUS\" = 'C' AND h.\"FECHAPAGO\" >= ? AND h.\"FECHAPAGO\" <= ?")
            .arg(Database::sqlName(qz::QZNOMPTA::def()), Database::sqlName(qz::QZNOMMDT::def()),
                 Database::sqlName(qz::QZNOMHMV::def()), Database::sqlName(qz::QZNOMPER::def()),
                 Database::sqlName(qz::QZNOMCTA::def()), datePart("%Y", "YEAR"), datePart("%m", "MONTH"),
                 datePart("%d", "DAY"));
    for (auto _ : state) {
        marcar();
        QString error;
        if (!bench::inOneTransaction([&] { return Database::exec(sql, {kConcepto, kDesde, kHasta}, &error); }, &error))
            die(error);
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::initialize(&argc, argv);
    if (qEnvironmentVariableIntValue("QZ_BENCH_ROWS") > 0)
        kEmployees = qEnvironmentVariableIntValue("QZ_BENCH_ROWS");
    qz::ui::TestSeam::install(); // a failure's message box must not wait for a user

    engines.setUp(QStringLiteral("qzbench_incorporacion_"));
    for (const EngineSetup &e : engines.list()) {
        std::fprintf(stderr, "filling %s with %d runs of %d lines...\n", qPrintable(e.label), kRuns,
                     kEmployees * kConcepts);
        fill(e);
    }
    for (const EngineSetup &e : engines.list()) {
        const std::string eng = e.label.toStdString();
        const EngineSetup *ep = &e;
        auto reg = [&](const std::string &name, std::function<void(benchmark::State &)> fn, int iterations) {
            bench::add(eng + "/" + name, fn)->Unit(benchmark::kMillisecond)->Iterations(iterations);
        };
        reg("incorporation", [=](benchmark::State &s) { incorporation(s, ep); }, 2);
        reg("incorporation_hand", [=](benchmark::State &s) { incorporationHand(s, ep); }, 2);
    }

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    bench::RatioReporter::printHeader("ratios (time per run; 1 = as fast):");
    for (const EngineSetup &e : engines.list())
        reporter.printRatio(e.label.toStdString(), "incorporation", "incorporation_hand",
                            "incorporation of 24 runs into 3 types / hand-written SQL", 44);
    benchmark::Shutdown();
    qz::ui::TestSeam::uninstall();
    engines.tearDown();
    return 0;
}
