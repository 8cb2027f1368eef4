// Side records at size: 100 000 employees, 1 090 000 suspension rows and 500 000 salary
// changes (QZ_BENCH_SCALE divides the sizes for a quick run). Each figure is printed as
// min / median / max of the ratios paired by repetition:
//  - the suspensions window (Suspensiones_Brw) moving to another employee: Alt+F, the
//    number typed in "&Ficha:" and Tab, each key's layout and paint run before the next
//    (the employee read, the list's page, the hours total and the highlighted row's
//    remarks); one employee in eight has 100 rows, past one page (the window then adds
//    the total by a statement of its own). Against its floor: per key, the reads the
//    window was seen to send, each prepared once through the C client, and a bare window
//    of plain Qt widgets brought to what the window showed and painted (WindowFloor.h);
//  - processing a change (both rows written in one transaction), against two UPDATEs;
//  - the contracts-due page and count, against a bare COUNT, at 100 000 and at 10 000
//    employees (the page should cost the same at both sizes: a range on the end date).
// SQLite always; PostgreSQL too when QZ_TEST_PG_HOST is set.
#include "BenchSupport.h"
#include "EngineFloor.h"
#include "WindowFloor.h"
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Keyset.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "personnel_records/Contratos.h"
#include "personnel_records/Logros.h"
#include "personnel_records/Register.h"
#include "personnel_records/Suspensiones.h"
#include "platform/Fecha.h"
#include "ui/Message.h"
#include "ui/Browse.h"
#include "ui/Procedures.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <map>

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
// One employee in kLongEvery has kLongExtra rows more, dated before the others: a list
// longer than a page.
const int kLongEvery = 100;
const int kLongExtra = 90;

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
                    || !Database::exec(QStringLiteral("INSERT INTO %1 (\"FICHA\", \"FECHA\", \"CODIGO\", \"CANHORAS\", \"SUSPENDE\", \"JUSTIFICADO\") "
                                                      "SELECT 'E' || lpad((g / %2 * %3)::text, 7, '0'), %4 - 700 - (g % %2), 1, g % 9, 'No', 'Si' FROM generate_series(0, ?) g")
                                           .arg(ppe).arg(kLongExtra).arg(kLongEvery).arg(kHoy),
                                       {employees / kLongEvery * kLongExtra - 1}, &error)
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
                if (!bench::insertRows(QStringLiteral("INSERT INTO %1 (\"FICHA\", \"FECHA\", \"CODIGO\", \"CANHORAS\", \"SUSPENDE\", \"JUSTIFICADO\") "
                                                      "VALUES (?, ?, 1, ?, 'No', 'Si')").arg(ppe),
                                       employees / kLongEvery * kLongExtra,
                                       [&](QSqlQuery &q, int g) {
                                           q.bindValue(0, ficha(g / kLongExtra * kLongEvery));
                                           q.bindValue(1, kHoy - 700 - g % kLongExtra);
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

// The employees the suspensions cases move to, in turn: one in eight with a list longer
// than a page.
std::vector<QString> suspensionSample()
{
    std::vector<QString> out;
    const int longOnes = std::max(1, kEmployees / kLongEvery);
    for (int j = 0; j < 64; ++j) {
        int i = int((qint64(j) * 104729) % kEmployees);
        if (j % 8 == 7)
            i = int((qint64(j) * 7919) % longOnes) * kLongEvery;
        else if (i % kLongEvery == 0)
            ++i;
        out.push_back(ficha(i));
    }
    return out;
}

// What Suspensiones_Brw sent and showed for each employee of suspensionSample(), per engine.
struct SuspensionsSeen {
    bench::ShownWindow before; // before the first employee of the sample
    quintptr list = 0;         // the list's view, in `before`
    std::vector<bench::StepSeen> steps;
};
std::map<std::string, SuspensionsSeen> suspensionsSeen;

// Runs `script` in an open Suspensiones_Brw, which it leaves open.
void inSuspensionsControls(const std::function<void(ui::Window &)> &script)
{
    ui::TestSeam::onOpen(QStringLiteral("Suspensiones_Brw"), [&](ui::Window &w) {
        script(w);
        w.press(QStringLiteral("&Cerrar"));
    });
    ui::callProcedure(QStringLiteral("Suspensiones_Brw"));
}

// The window's controls this benchmark checks, found once: the test seam's look-ups by
// name are no part of the window's work.
struct SuspensionsControls {
    explicit SuspensionsControls(ui::Window &window)
        : w(window), list(window.findChild<ui::Browse *>(QStringLiteral("lista"))),
          total(qobject_cast<QLabel *>(window.control(QStringLiteral("totalHoras"))))
    {
        if (!list || !total)
            die(QStringLiteral("Suspensiones_Brw lacks its list or total"));
    }
    // What the employee's step showed: the list's first row and the hours total.
    bool shown() const
    {
        return list->rowCount() > 0 && list->cell(0, 4) == QLatin1String("Reposo medico") && !total->text().isEmpty();
    }
    ui::Window &w;
    ui::Browse *list;
    QLabel *total;
};

// Another employee in the window, as a clerk moves to one: Alt+F to "&Ficha:" (its
// number selected), the number typed over it, Tab to leave the field.
bench::Keys employeeKeys(const QString &number)
{
    bench::Keys keys{{Qt::Key_F, Qt::AltModifier}};
    for (const bench::Key &k : bench::typed(number))
        keys.push_back(k);
    keys.push_back({Qt::Key_Tab});
    return keys;
}

std::vector<bench::Keys> suspensionSteps()
{
    std::vector<bench::Keys> out;
    for (const QString &f : suspensionSample())
        out.push_back(employeeKeys(f));
    return out;
}

void showEmployee(const bench::Keys &keys)
{
    for (const bench::Key &k : keys)
        bench::press(k);
}

// What the window reads and shows for each employee of the sample (once round first,
// so each step follows the employee before it, as in the timed loop).
void recordSuspensions(const EngineSetup &e)
{
    use(e, 1);
    const std::vector<bench::Keys> steps = suspensionSteps();
    SuspensionsSeen &seen = suspensionsSeen[e.label.toStdString()];
    inSuspensionsControls([&](ui::Window &w) {
        SuspensionsControls window(w);
        bench::settle();
        for (const bench::Keys &keys : steps)
            showEmployee(keys);
        seen.before = bench::shownWindow(&w);
        seen.list = quintptr(window.list->view());
        for (const bench::Keys &keys : steps) {
            seen.steps.push_back(bench::recordStep(&w, keys));
            if (!window.shown())
                die(QStringLiteral("Suspensiones_Brw showed nothing for a number of the sample"));
        }
    });
    std::fprintf(stderr, "Suspensiones_Brw shows %s\n", qPrintable(bench::describe(seen.before)));
}

void suspensionsCase(benchmark::State &state, const EngineSetup *e)
{
    use(*e, 1);
    const std::vector<bench::Keys> steps = suspensionSteps();
    bool shown = true;
    inSuspensionsControls([&](ui::Window &w) {
        SuspensionsControls window(w);
        bench::settle();
        bench::PaintCounter paints;
        paints.watch(window.list->view()->viewport());
        size_t j = 0;
        for (auto _ : state) {
            showEmployee(steps[j++ % steps.size()]);
            shown &= window.shown();
        }
        state.counters["paints"] = benchmark::Counter(paints.take(), benchmark::Counter::kAvgIterations);
    });
    if (!shown)
        state.SkipWithError("page or total");
}

void suspensionsFloorCase(benchmark::State &state, const EngineSetup *e)
{
    use(*e, 1);
    const SuspensionsSeen &seen = suspensionsSeen.at(e->label.toStdString());
    bench::StepFloor floor(*e, {Database::typeDatabaseName(1), Database::typeDatabaseName(2)}, seen.before, seen.list);
    floor.paints();
    size_t j = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(floor.run(seen.steps[j++ % seen.steps.size()]));
    state.counters["paints"] = benchmark::Counter(floor.paints(), benchmark::Counter::kAvgIterations);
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
    bench::initialize(&argc, argv);
    if (const int scale = qEnvironmentVariableIntValue("QZ_BENCH_SCALE"); scale > 1) {
        kEmployees /= scale;
        kSmallEmployees /= scale;
    }
    ui::TestSeam::install(); // the processing's question takes a queued Yes; windows run scripts
    personnel_records::registerPersonnelRecordsProcedures();

    engines.setUp(QStringLiteral("qzbench_records_"));
    for (const EngineSetup &e : engines.list()) {
        std::fprintf(stderr, "filling %s: %d employees with their side rows, and %d...\n", qPrintable(e.label),
                     kEmployees, kSmallEmployees);
        fill(e, 1, kEmployees, true);
        fill(e, 2, kSmallEmployees, false);
    }

    for (const EngineSetup &e : engines.list())
        recordSuspensions(e);

    for (const EngineSetup &e : engines.list()) {
        const std::string eng = e.label.toStdString();
        const EngineSetup *ep = &e;
        bench::add(eng + "/suspensiones_window", [=](benchmark::State &s) { suspensionsCase(s, ep); });
        bench::add(eng + "/suspensiones_floor", [=](benchmark::State &s) { suspensionsFloorCase(s, ep); });
        bench::add(eng + "/procesar_logro", [=](benchmark::State &s) { processing(s, ep); })->Iterations(2000);
        bench::add(eng + "/procesar_two_updates_sql", [=](benchmark::State &s) { processingByHand(s, ep); })->Iterations(2000);
        bench::add(eng + "/contratos_page_count/100k", [=](benchmark::State &s) { contracts(s, ep, 1, true); });
        bench::add(eng + "/contratos_count_sql/100k", [=](benchmark::State &s) { contractsCount(s, ep, 1); });
        bench::add(eng + "/contratos_page/100k", [=](benchmark::State &s) { contracts(s, ep, 1, false); });
        bench::add(eng + "/contratos_page/10k", [=](benchmark::State &s) { contracts(s, ep, 2, false); });
    }

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    bench::RatioReporter::printHeader("ratios (time per iteration):");
    for (const EngineSetup &e : engines.list()) {
        const std::string eng = e.label.toStdString() + "/";
        reporter.print(eng + "suspensiones window / floor", {eng + "suspensiones_window"}, {eng + "suspensiones_floor"});
        reporter.print(eng + "procesar_logro / two UPDATEs", {eng + "procesar_logro"}, {eng + "procesar_two_updates_sql"});
        reporter.print(eng + "contratos page and count / bare COUNT", {eng + "contratos_page_count/100k"},
                       {eng + "contratos_count_sql/100k"}, "(not the same work: the COUNT alone)");
        reporter.print(eng + "contratos page 100k / 10k", {eng + "contratos_page/100k"}, {eng + "contratos_page/10k"});
    }
    benchmark::Shutdown();
    ui::TestSeam::uninstall();
    engines.tearDown();
    return 0;
}
