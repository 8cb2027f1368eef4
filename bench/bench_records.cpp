// Side records at size: 100 000 employees, 1 000 000 suspension rows and 500 000 salary
// changes (QZ_BENCH_SCALE divides the sizes for a quick run). Each figure is set
// against hand-written SQL doing the least the job needs, and printed as a ratio:
//  - one employee's suspensions (a page) with its hours total, against the engine's own
//    floor (the page's statement through the C client, prepared once) and, for the
//    record, against a bare SUM (not the same work);
//  - processing a change (both rows written in one transaction), against two UPDATEs;
//  - the contracts-due page and count, against a bare COUNT, at 100 000 and at 10 000
//    employees (the page should cost the same at both sizes: a range on the end date).
// SQLite always; PostgreSQL too when QZ_TEST_PG_HOST is set.
#include "BenchSupport.h"
#include "EngineFloor.h"
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Keyset.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "personnel_records/Contratos.h"
#include "personnel_records/Logros.h"
#include "personnel_records/Suspensiones.h"
#include "platform/Fecha.h"
#include "ui/Message.h"
#include "ui/TestSeam.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRandomGenerator>
#include <QSqlQuery>

#include <cstdio>

using bench::die;
using bench::EngineSetup;
using namespace qz;
using qz::data::Database;
using qz::data::Engine;
using qz::data::Table;

namespace {

int kEmployees = 100000;
int kSmallEmployees = 10000;
const int kSuspensionsPer = 10; // 1 000 000 rows
const int kChangesPer = 5;      // 500 000 rows

bench::Engines engines;
const qint32 kHoy = today();

QString ficha(int i) { return QStringLiteral("E%1").arg(i, 7, 10, QLatin1Char('0')); }

// Contract employees (3 in 10) end from half a year ago to five years ahead; the rest are "Fijo".
qint32 fecfin(int i) { return i % 10 < 3 ? kHoy - 180 + (i * 7919) % 2005 : 0; }

void use(const EngineSetup &e, int code)
{
    engines.use(e, Database::typeDatabaseName(code));
}

QVariant stored(const data::TableDef &def, int field, const Decimal &d)
{
    return data::toStorage(def.fields[size_t(field)], QVariant::fromValue(d));
}

void fill(const EngineSetup &e, int code, int employees, bool sideRows)
{
    engines.connect(e);
    const QString name = Database::typeDatabaseName(code);
    QString error;
    if (!Database::createTypeDatabase(name, &error))
        die(error);
    const bool pg = e.settings.engine == Engine::PostgreSQL;
    const bool ok = Database::withTypeDatabase(name, [&] {
        QList<const data::TableDef *> defs{&QZNOMPER::def()};
        if (sideRows)
            defs << &QZNOMPPE::def() << &QZNOMPLO::def() << &QZNOMMPE::def();
        QStringList indexes;
        for (const data::TableDef *d : defs) {
            const QStringList ddl = Database::createStatements(*d, d->scope == data::Scope::Company ? QString() : name);
            if (!Database::exec(ddl.first(), {}, &error))
                return false;
            indexes += ddl.mid(1);
        }
        const QString per = Database::sqlName(QZNOMPER::def());
        const QString ppe = Database::sqlName(QZNOMPPE::def());
        const QString plo = Database::sqlName(QZNOMPLO::def());
        // The suspensions' one type, for the list's "Motivo".
        if (sideRows
            && !Database::exec(QStringLiteral("INSERT INTO %1 (\"CODIGO\", \"DESCRIP\") VALUES (1, 'Reposo medico')")
                                   .arg(Database::sqlName(QZNOMMPE::def())),
                               {}, &error))
            return false;
        const QVariant sueldo = stored(QZNOMPER::def(), QZNOMPER::F_SUESAL, Decimal::fromString(QStringLiteral("1000.00")));
        const QVariant nuevo = stored(QZNOMPLO::def(), QZNOMPLO::F_SUE_N, Decimal::fromString(QStringLiteral("1500.00")));
        if (pg) {
            // Server-side fill: a million round trips would measure the network.
            const QString ficha = QStringLiteral("'E' || lpad(g::text, 7, '0')");
            const QString fin = QStringLiteral("CASE WHEN g % 10 < 3 THEN %1 - 180 + (g * 7919) % 2005 ELSE 0 END").arg(kHoy);
            if (!Database::exec(QStringLiteral("INSERT INTO %1 (\"FICHA\", \"CEDULA\", \"APENOM\", \"TIPNOM\", \"ESTADO\", \"TIPEMP\", \"FECFIN\", \"FECING\", \"SUESAL\") "
                                               "SELECT %2, 'V-' || g, 'APELLIDO' || g || ',NOMBRE', 1, 'Activo', "
                                               "CASE WHEN g % 10 < 3 THEN 'Contratado' ELSE 'Fijo' END, %3, 4, ? FROM generate_series(0, ?) g")
                                    .arg(per, ficha, fin),
                                {sueldo, employees - 1}, &error))
                return false;
            if (sideRows
                && (!Database::exec(QStringLiteral("INSERT INTO %1 (\"FICHA\", \"FECHA\", \"CODIGO\", \"CANHORAS\", \"SUSPENDE\", \"JUSTIFICADO\") "
                                                   "SELECT 'E' || lpad((g / %2)::text, 7, '0'), %3 - (g % 700), 1, g % 9, 'No', 'Si' FROM generate_series(0, ?) g")
                                        .arg(ppe).arg(kSuspensionsPer).arg(kHoy),
                                    {employees * kSuspensionsPer - 1}, &error)
                    || !Database::exec(QStringLiteral("INSERT INTO %1 (\"FICHA\", \"CEDULA\", \"FECHA\", \"CODLOGRO\", \"TIPNOM_N\", \"SUC_N\", \"CAR_N\", \"SUE_N\", \"TIPNOM_O\", \"SUE_O\", \"ESTADO\") "
                                                      "SELECT 'E' || lpad((g / %2)::text, 7, '0'), 'V-' || (g / %2), %3 - (g % 400), 1, 1, 2, 'NEW', ?, 1, ?, 'Pendiente' FROM generate_series(0, ?) g")
                                           .arg(plo).arg(kChangesPer).arg(kHoy),
                                       {nuevo, sueldo, employees * kChangesPer - 1}, &error)))
                return false;
        } else {
            const auto fillAll = [&] {
                if (!bench::insertRows(QStringLiteral("INSERT INTO %1 (\"FICHA\", \"CEDULA\", \"APENOM\", \"TIPNOM\", \"ESTADO\", \"TIPEMP\", \"FECFIN\", \"FECING\", \"SUESAL\") "
                                                      "VALUES (?, ?, ?, 1, 'Activo', ?, ?, 4, ?)").arg(per),
                                       employees,
                                       [&](QSqlQuery &q, int i) {
                                           q.bindValue(0, ficha(i));
                                           q.bindValue(1, QStringLiteral("V-%1").arg(i));
                                           q.bindValue(2, QStringLiteral("APELLIDO%1,NOMBRE").arg(i));
                                           q.bindValue(3, fecfin(i) ? QStringLiteral("Contratado") : QStringLiteral("Fijo"));
                                           q.bindValue(4, fecfin(i));
                                           q.bindValue(5, sueldo);
                                       },
                                       &error))
                    return false;
                if (!sideRows)
                    return true;
                if (!bench::insertRows(QStringLiteral("INSERT INTO %1 (\"FICHA\", \"FECHA\", \"CODIGO\", \"CANHORAS\", \"SUSPENDE\", \"JUSTIFICADO\") "
                                                      "VALUES (?, ?, 1, ?, 'No', 'Si')").arg(ppe),
                                       employees * kSuspensionsPer,
                                       [&](QSqlQuery &q, int g) {
                                           q.bindValue(0, ficha(g / kSuspensionsPer));
                                           q.bindValue(1, kHoy - g % 700);
                                           q.bindValue(2, g % 9);
                                       },
                                       &error))
                    return false;
                return bench::insertRows(QStringLiteral("INSERT INTO %1 (\"FICHA\", \"CEDULA\", \"FECHA\", \"CODLOGRO\", \"TIPNOM_N\", \"SUC_N\", \"CAR_N\", \"SUE_N\", \"TIPNOM_O\", \"SUE_O\", \"ESTADO\") "
                                                        "VALUES (?, ?, ?, 1, 1, 2, 'NEW', ?, 1, ?, 'Pendiente')").arg(plo),
                                         employees * kChangesPer,
                                         [&](QSqlQuery &q, int g) {
                                             q.bindValue(0, ficha(g / kChangesPer));
                                             q.bindValue(1, QStringLiteral("V-%1").arg(g / kChangesPer));
                                             q.bindValue(2, kHoy - g % 400);
                                             q.bindValue(3, nuevo);
                                             q.bindValue(4, sueldo);
                                         },
                                         &error);
            };
            if (!bench::inOneTransaction(fillAll, &error))
                return false;
        }
        for (const QString &sql : indexes)
            if (!Database::exec(sql, {}, &error))
                return false;
        for (const data::TableDef *d : defs)
            if (!Database::exec(QStringLiteral("ANALYZE ") + (pg ? Database::sqlName(*d) : Database::quote(name)), {}, &error))
                return false;
        return true;
    }, &error);
    if (!ok)
        die(QStringLiteral("filling %1 employees: %2").arg(employees).arg(error));
}

// One employee's suspensions as the browse shows another employee: its list from the
// top (30 rows by PPE.KEYPPE03, with the window's columns), the total and the highlighted
// row's remarks.
void suspensions(benchmark::State &state, const EngineSetup *e)
{
    use(*e, 1);
    auto *rng = QRandomGenerator::global();
    Table t(PPE);
    ui::Browse list(t);
    list.addTab({QString(), QZNOMPPE::KEYPPE03, [&t](QVariantList &binds) {
                     binds << PER.FICHA;
                     return t.col(QZNOMPPE::F_FICHA) + QStringLiteral(" = ?");
                 }});
    personnel_records::addSuspensionColumns(list);
    list.setPageSize(30);
    for (auto _ : state) {
        PER.FICHA = ficha(int(rng->bounded(kEmployees)));
        list.showFirst();
        qint64 total = 0;
        if (!personnel_records::totalHoras(list, PER.FICHA, false, 0, 0, total) || list.rowCount() != kSuspensionsPer
            || list.cell(0, 4) != QLatin1String("Reposo medico"))
            state.SkipWithError("page or total");
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(list.selectedValue(QZNOMPPE::F_DETALLE));
    }
}

// The same page through the engine's own client: the list's statement (its fields, the
// reason looked up in the same statement, the tab's filter, KEYPPE03's order and the
// page with its read-ahead), prepared once, every value read, the hours summed.
void suspensionsFloor(benchmark::State &state, const EngineSetup *e)
{
    use(*e, 1);
    const data::TableDef &ppe = QZNOMPPE::def();
    const data::TableDef &mpe = QZNOMMPE::def();
    const auto col = [](const data::TableDef &t, int field) {
        return Database::quote(data::columnName(t.fields[size_t(field)]));
    };
    const QString sql = QStringLiteral("SELECT ") + data::rowSelectList(ppe) + QStringLiteral(", (SELECT j.")
        + col(mpe, QZNOMMPE::F_DESCRIP) + QStringLiteral(" FROM ") + Database::sqlName(mpe) + QStringLiteral(" j WHERE j.")
        + col(mpe, QZNOMMPE::F_CODIGO) + QStringLiteral(" = ") + Database::quote(QLatin1String(ppe.name))
        + QLatin1Char('.') + col(ppe, QZNOMPPE::F_CODIGO) + QStringLiteral(" ORDER BY j.") + data::rowIdColumn()
        + QStringLiteral(" LIMIT 1) FROM ") + Database::sqlName(ppe) + QStringLiteral(" WHERE (")
        + col(ppe, QZNOMPPE::F_FICHA) + QStringLiteral(" = ?) ORDER BY ") + col(ppe, QZNOMPPE::F_FICHA)
        + QStringLiteral(", ") + col(ppe, QZNOMPPE::F_FECHA) + QStringLiteral(", ") + data::rowIdColumn()
        + QStringLiteral(" LIMIT 40");
    bench::EngineFloor floor;
    floor.open(*e, {Database::typeDatabaseName(1)});
    const int page = floor.prepare(sql);
    auto *rng = QRandomGenerator::global();
    const int hours = 1 + QZNOMPPE::F_CANHORAS; // after the row id
    for (auto _ : state) {
        qint64 total = 0;
        const int rows = floor.run(page, {ficha(int(rng->bounded(kEmployees))).toStdString()},
                                   [&](const bench::FloorRow &r) { total += r.number(hours); });
        if (rows != kSuspensionsPer)
            state.SkipWithError("page");
        benchmark::DoNotOptimize(total);
    }
}

void suspensionsSum(benchmark::State &state, const EngineSetup *e)
{
    use(*e, 1);
    auto *rng = QRandomGenerator::global();
    const QString sql = QStringLiteral("SELECT SUM(\"CANHORAS\") FROM ") + Database::sqlName(QZNOMPPE::def())
        + QStringLiteral(" WHERE \"FICHA\" = ?");
    for (auto _ : state) {
        QSqlQuery q;
        Database::exec(q, sql, {ficha(int(rng->bounded(kEmployees)))}, nullptr);
        q.next();
        benchmark::DoNotOptimize(q.value(0));
    }
}

// Processing pending changes one after the other (each row once: ids run upwards).
qint64 nextChange = 0;

void processing(benchmark::State &state, const EngineSetup *e)
{
    use(*e, 1);
    for (auto _ : state) {
        ui::TestSeam::answer(ui::BtnYes); // "Esta Ud. Seguro de Procesar esta Variación"
        if (!personnel_records::procesarLogro(++nextChange, kHoy))
            state.SkipWithError("procesar");
    }
}

void processingByHand(benchmark::State &state, const EngineSetup *e)
{
    use(*e, 1);
    const QString per = QStringLiteral("UPDATE ") + Database::sqlName(QZNOMPER::def())
        + QStringLiteral(" SET \"TIPNOM\" = 1, \"CODSUC\" = 2, \"CODCARGO\" = 'NEW', \"SUELDOPRO\" = ?, \"FECSUELDOPRO\" = ?, \"APLICALOGRO\" = 1 WHERE \"FICHA\" = ?");
    const QString plo = QStringLiteral("UPDATE ") + Database::sqlName(QZNOMPLO::def())
        + QStringLiteral(" SET \"ESTADO\" = 'Procesado' WHERE \"QZ_ID\" = ?");
    const QVariant nuevo = stored(QZNOMPER::def(), QZNOMPER::F_SUELDOPRO, Decimal::fromString(QStringLiteral("1500.00")));
    for (auto _ : state) {
        const qint64 id = ++nextChange;
        data::Transaction t;
        Database::exec(per, {nuevo, kHoy, ficha(int((id - 1) / kChangesPer))});
        Database::exec(plo, {id});
        t.commit();
    }
}

// The contracts-due list: its first page in PER.KEYPER06 order, and with `count` also
// "Total Personal :".
void contracts(benchmark::State &state, const EngineSetup *e, int code, bool count)
{
    use(*e, code);
    Table t(PER);
    for (auto _ : state) {
        QVariantList binds;
        t.setFilter(personnel_records::contratosVencidosCondition(t, binds, kHoy, 30), binds);
        PER.clear();
        t.setStart(QZNOMPER::KEYPER06);
        for (int n = 0; n < 30 && t.next(); ++n) {
        }
        benchmark::DoNotOptimize(PER.FICHA);
        if (count)
            benchmark::DoNotOptimize(t.records());
    }
}

void contractsCount(benchmark::State &state, const EngineSetup *e, int code)
{
    use(*e, code);
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + Database::sqlName(QZNOMPER::def())
        + QStringLiteral(" WHERE \"FECFIN\" > 0 AND \"FECFIN\" <= ? AND \"ESTADO\" = 'Activo'");
    for (auto _ : state) {
        QSqlQuery q;
        Database::exec(q, sql, {kHoy + 30}, nullptr);
        q.next();
        benchmark::DoNotOptimize(q.value(0));
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (const int scale = qEnvironmentVariableIntValue("QZ_BENCH_SCALE"); scale > 1) {
        kEmployees /= scale;
        kSmallEmployees /= scale;
    }
    ui::TestSeam::install(); // the processing's question takes a queued Yes

    engines.setUp(QStringLiteral("qzbench_records_"));
    for (const EngineSetup &e : engines.list()) {
        std::fprintf(stderr, "filling %s: %d employees with their side rows, and %d...\n", qPrintable(e.label),
                     kEmployees, kSmallEmployees);
        fill(e, 1, kEmployees, true);
        fill(e, 2, kSmallEmployees, false);
    }

    for (const EngineSetup &e : engines.list()) {
        const std::string eng = e.label.toStdString();
        const EngineSetup *ep = &e;
        benchmark::RegisterBenchmark((eng + "/suspensiones_page_total").c_str(), [=](benchmark::State &s) { suspensions(s, ep); });
        benchmark::RegisterBenchmark((eng + "/suspensiones_page_floor").c_str(), [=](benchmark::State &s) { suspensionsFloor(s, ep); });
        benchmark::RegisterBenchmark((eng + "/suspensiones_sum_sql").c_str(), [=](benchmark::State &s) { suspensionsSum(s, ep); });
        benchmark::RegisterBenchmark((eng + "/procesar_logro").c_str(), [=](benchmark::State &s) { processing(s, ep); })->Iterations(2000);
        benchmark::RegisterBenchmark((eng + "/procesar_two_updates_sql").c_str(), [=](benchmark::State &s) { processingByHand(s, ep); })->Iterations(2000);
        benchmark::RegisterBenchmark((eng + "/contratos_page_count/100k").c_str(), [=](benchmark::State &s) { contracts(s, ep, 1, true); });
        benchmark::RegisterBenchmark((eng + "/contratos_count_sql/100k").c_str(), [=](benchmark::State &s) { contractsCount(s, ep, 1); });
        benchmark::RegisterBenchmark((eng + "/contratos_page/100k").c_str(), [=](benchmark::State &s) { contracts(s, ep, 1, false); });
        benchmark::RegisterBenchmark((eng + "/contratos_page/10k").c_str(), [=](benchmark::State &s) { contracts(s, ep, 2, false); });
    }

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // `note` says when the two sides are not the same work.
    const auto ratio = [&](const std::string &a, const std::string &b, const char *note = "") {
        const auto x = reporter.perIteration.find(a), y = reporter.perIteration.find(b);
        if (x != reporter.perIteration.end() && y != reporter.perIteration.end() && y->second > 0)
            std::printf("  %-58s %7.2f%s\n", (a + " / " + b.substr(b.find('/') + 1)).c_str(), x->second / y->second,
                        note);
    };
    std::printf("\nratios (time per iteration):\n");
    for (const EngineSetup &e : engines.list()) {
        const std::string eng = e.label.toStdString();
        ratio(eng + "/suspensiones_page_total", eng + "/suspensiones_page_floor");
        ratio(eng + "/suspensiones_page_total", eng + "/suspensiones_sum_sql",
              "   (not the same work: a bare SUM, prepared on every call)");
        ratio(eng + "/procesar_logro/iterations:2000", eng + "/procesar_two_updates_sql/iterations:2000");
        ratio(eng + "/contratos_page_count/100k", eng + "/contratos_count_sql/100k");
        ratio(eng + "/contratos_page/100k", eng + "/contratos_page/10k");
    }
    benchmark::Shutdown();
    ui::TestSeam::uninstall();
    engines.tearDown();
    return 0;
}
