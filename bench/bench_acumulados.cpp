// The accumulator windows' work against the same work written by hand, on 100 000
// employees with 500 000 and 5 000 000 accumulator rows (SQLite always, PostgreSQL too
// when QZ_TEST_PG_HOST is set):
//  - a list page (30 rows through the keyset reader) plus the totals of one employee's
//    concept and year, against one hand-written page and one SUM(CASE ...);
//  - "P&róximo" with the next employee having the concept in the year near (the next
//    employee) and 50 000 employees away, against SELECT MIN(FICHA) ...;
//  - the cascade of a concept feeding four types, against the same statements written
//    by hand in one transaction, each prepared once, the rows' control numbers taken
//    as one block.
// Ratios (ours / hand-written, and 5M / 500k) are printed at the end.
// QZ_BENCH_ACUM_ROWS changes the large size (rows per employee = size / 100 000).
#include "BenchSupport.h"
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "payroll_setup/Acumulados.h"
#include "platform/Fecha.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QRandomGenerator>
#include <QSqlQuery>

#include <cstdio>

using bench::die;
using bench::EngineSetup;
using qz::QZNOMPTA;
using qz::data::Database;
using qz::data::Engine;
using qz::data::Table;
namespace ps = qz::payroll_setup;

namespace {

const int kEmployees = 100000;
const int kSmall = 500000;
int kLarge = 5000000;
const qint32 kStepConcept = 77;
// Employees with the step concept in 2024: 10 and 11 are neighbours, 50 011 is far.
const int kNear = 10, kNext = 11, kFar = 50011;

bench::Engines engines;

QString typeName(int rows) { return Database::typeDatabaseName(rows == kSmall ? 1 : 2); }

QString ficha(int e) { return QStringLiteral("%1").arg(e, 6, 10, QLatin1Char('0')); }

void use(const EngineSetup &e, int rows)
{
    engines.use(e, typeName(rows));
}

QString c(const char *name) { return Database::quote(QLatin1String(name)); }

void fill(const EngineSetup &e, int rows)
{
    engines.connect(e);
    QString error;
    const QString name = typeName(rows);
    bench::createMainAndType(name);
    const int perEmployee = rows / kEmployees;
    const bool ok = Database::withTypeDatabase(name, [&] {
        const QStringList ddl = Database::createStatements(QZNOMPTA::def(), name);
        if (!Database::exec(ddl.first(), {}, &error))
            return false;
        const QString table = Database::sqlName(QZNOMPTA::def());
        // Row g: employee g / perEmployee; its j-th row: year 2020..2024, concept 1..10,
        // type CON, SI, PA, IP; amounts in cents so both engines store the same values.
        const bool pg = e.settings.engine == Engine::PostgreSQL;
        const QString series = pg ? QStringLiteral("generate_series(0, %1) g").arg(rows - 1)
                                  : QStringLiteral("s");
        const QString with = pg ? QString()
                                : QStringLiteral("WITH RECURSIVE s(g) AS (SELECT 0 UNION ALL SELECT g + 1 FROM s WHERE g < %1) ")
                                      .arg(rows - 1);
        const QString amount = pg ? QStringLiteral("((g % 1000) * 1.25)::numeric(17,2)") : QStringLiteral("((g % 1000) * 125)");
        const QString fichaExpr = pg ? QStringLiteral("lpad((g / %1)::text, 6, '0')").arg(perEmployee)
                                     : QStringLiteral("substr('000000' || (g / %1), -6, 6)").arg(perEmployee);
        const QString j = QStringLiteral("(g % %1)").arg(perEmployee);
        const QString year = QStringLiteral("(2020 + %1 % 5)").arg(j);
        const QString day = pg ? QStringLiteral("(%1 + (%2 / 5) * 3)").arg(qz::dayOf(2020, 1, 1)).arg(j)
                               : QStringLiteral("(%1 + (%2 / 5) * 3)").arg(qz::dayOf(2020, 1, 1)).arg(j);
        const QString sql = with + QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12) SELECT ")
                                       .arg(table, c("CEDULA"), c("FICHA"), c("ANIOA"), c("MESA"), c("DIAA"), c("FECHA"))
                                       .arg(c("COD_TAC"), c("CODCON"), c("OPERACION"), c("MONTORESUL"), c("CONTROL"))
            + QStringLiteral("%1, %1, %2, 1, 1, %3 + (%2 - 2020) * 365, "
                             "CASE %4 %% 4 WHEN 0 THEN 'CON' WHEN 1 THEN 'SI' WHEN 2 THEN 'PA' ELSE 'IP' END, "
                             "1 + (%4 / 5) %% 10, CASE WHEN g %% 7 = 0 THEN 'R' ELSE 'S' END, %5, %6 FROM %7")
                  .arg(fichaExpr, year, day, j, amount, pg ? QStringLiteral("'B' || g") : QStringLiteral("'B' || g"), series);
        if (!bench::inOneTransaction([&] { return Database::exec(QString(sql).replace(QStringLiteral("%%"), QStringLiteral("%")), {}, &error); }, &error))
            return false;
        // The step concept in 2024 for three employees.
        for (const int emp : {kNear, kNext, kFar})
            if (!Database::exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8) VALUES (?, ?, 2024, ?, 'CON', ?, 'S')")
                                    .arg(table, c("CEDULA"), c("FICHA"), c("ANIOA"), c("FECHA"), c("COD_TAC"), c("CODCON"))
                                    .arg(c("OPERACION")),
                                {ficha(emp), ficha(emp), qz::dayOf(2024, 6, 1), kStepConcept}, &error))
                return false;
        for (int i = 1; i < ddl.size(); ++i)
            if (!Database::exec(ddl[i], {}, &error))
                return false;
        return Database::exec(QStringLiteral("ANALYZE ") + (pg ? table : Database::quote(name)), {}, &error);
    }, &error);
    if (!ok)
        die(QStringLiteral("filling %1 rows: %2").arg(rows).arg(error));
}

// Concept 900 feeds four types.
void relations()
{
    Table cta(qz::CTA);
    for (const char *tac : {"CON", "SI", "PA", "IP"}) {
        qz::CTA.clear();
        qz::CTA.CODCON = 900;
        qz::CTA.COD_TAC = QLatin1String(tac);
        qz::CTA.OPERACION = QStringLiteral("S");
        if (!cta.add() && cta.errorCode() != 40)
            die(cta.errorText());
    }
}

ps::AcumSeleccion seleccion(int employee)
{
    ps::AcumSeleccion s;
    s.ficha = ficha(employee);
    s.codcon = 3;
    s.anio = 2024;
    return s;
}

void pageAndTotals(benchmark::State &state, const EngineSetup *e, int rows)
{
    use(*e, rows);
    QZNOMPTA buffer;
    Table t(buffer);
    auto *rng = QRandomGenerator::global();
    for (auto _ : state) {
        const ps::AcumSeleccion s = seleccion(int(rng->bounded(kEmployees)));
        QVariantList binds;
        t.setFilter(ps::acumCondition(s, binds), binds);
        buffer.clear();
        buffer.FICHA = s.ficha;
        t.set(QZNOMPTA::KEYPTA04);
        for (int n = 0; n < 30 && t.next(); ++n)
            benchmark::DoNotOptimize(buffer.MONTORESUL);
        ps::AcumTotales tot;
        if (!ps::acumTotales(s, tot))
            die(QStringLiteral("totals"));
        benchmark::DoNotOptimize(tot);
    }
}

void pageAndTotalsByHand(benchmark::State &state, const EngineSetup *e, int rows)
{
    use(*e, rows);
    const QString table = Database::sqlName(QZNOMPTA::def());
    const QString where = QStringLiteral(" WHERE %1 = ? AND %2 = 'CON' AND %3 = ? AND %4 = ?")
                              .arg(c("FICHA"), c("COD_TAC"), c("CODCON"), c("ANIOA"));
    const QString page = QStringLiteral("SELECT * FROM ") + table + where
        + QStringLiteral(" ORDER BY %1, %2, %3, %4 LIMIT 30").arg(c("FICHA"), c("ANIOA"), c("CODCON"), c("FECHA"));
    const QString sum = QStringLiteral("SELECT SUM(CASE WHEN s > 0 THEN s ELSE 0 END), SUM(CASE WHEN s < 0 THEN s ELSE 0 END), "
                                       "SUM(s) FROM (SELECT CASE WHEN %1 = 'R' THEN -%2 ELSE %2 END AS s FROM ")
                            .arg(c("OPERACION"), c("MONTORESUL"))
        + table + where + QStringLiteral(") t");
    auto *rng = QRandomGenerator::global();
    for (auto _ : state) {
        const QVariantList binds{ficha(int(rng->bounded(kEmployees))), 3, 2024};
        QSqlQuery q;
        if (!Database::exec(q, page, binds, nullptr))
            die(QStringLiteral("page"));
        while (q.next())
            benchmark::DoNotOptimize(q.value(0));
        QSqlQuery t;
        if (!Database::exec(t, sum, binds, nullptr) || !t.next())
            die(QStringLiteral("sum"));
        benchmark::DoNotOptimize(t.value(2));
    }
}

void step(benchmark::State &state, const EngineSetup *e, int rows, int from, int expect)
{
    use(*e, rows);
    for (auto _ : state) {
        const auto found = ps::siguienteFicha(ficha(from), 2024, false, kStepConcept, {}, true);
        if (found.value_or(QString()) != ficha(expect))
            die(QStringLiteral("step from %1").arg(from));
    }
}

void stepByHand(benchmark::State &state, const EngineSetup *e, int rows, int from, int expect)
{
    use(*e, rows);
    const QString sql = QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %1 > ? AND %3 = ? AND %4 = ?")
                            .arg(c("FICHA"), Database::sqlName(QZNOMPTA::def()), c("ANIOA"), c("CODCON"));
    for (auto _ : state) {
        QSqlQuery q;
        if (!Database::exec(q, sql, {ficha(from), 2024, kStepConcept}, nullptr) || !q.next()
            || q.value(0).toString() != ficha(expect))
            die(QStringLiteral("step by hand"));
    }
}

void cascade(benchmark::State &state, const EngineSetup *e, int rows)
{
    use(*e, rows);
    qz::QZNOMPER per;
    per.FICHA = ficha(kEmployees - 1);
    per.CEDULA = per.FICHA;
    qz::QZNOMCON con;
    con.CODCON = 900;
    con.UNIDAD = QStringLiteral("M");
    QZNOMPTA row;
    row.CODCON = 900;
    row.FECHA = qz::dayOf(2024, 6, 1);
    row.MONTORESUL = qz::Decimal::fromUnits(12345, 2);
    for (auto _ : state) {
        QString error;
        int written = 0;
        if (!ps::cascadaInsertar(row, per, con, &error, &written) || written != 4)
            die(error);
    }
}

void cascadeByHand(benchmark::State &state, const EngineSetup *e, int rows)
{
    use(*e, rows);
    const bool sqlite = Database::engine() == Engine::SQLite;
    const QString cta = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? ORDER BY %1")
                            .arg(c("COD_TAC"), c("OPERACION"), Database::sqlName(qz::QZNOMCTA::def()), c("CODCON"));
    // The counter row is made by the first number ever taken, whichever cascade runs first.
    const QString counter = QStringLiteral("INSERT INTO %1 AS n (%2, %3) VALUES (1, ?) ON CONFLICT (%2) DO UPDATE "
                                           "SET %3 = n.%3 + EXCLUDED.%3 RETURNING %3")
                                .arg(Database::sqlName(qz::QZNOMNUMCTL::def()), c("ID"), c("VALOR"));
    QStringList columns;
    for (const char *name : {"CEDULA", "FICHA", "FECHA", "FECHA_D", "MESA", "DIAA", "ANIOA", "COD_TAC", "OPERACION",
                             "CODCON", "MONTORESUL", "CONTROL", "UNIDAD"})
        columns << c(name);
    const QString insert = QStringLiteral("INSERT INTO ") + Database::sqlName(QZNOMPTA::def()) + QStringLiteral(" (")
        + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (?, ?, ?, ?, 6, 1, ?, ?, ?, ?, ?, ?, 'M')");
    const qz::data::FieldDef &monto = QZNOMPTA::def().fields[QZNOMPTA::F_MONTORESUL];
    const QVariant amount = qz::data::toStorage(monto, QVariant::fromValue(qz::Decimal::fromUnits(12345, 2)));
    const qint32 day = qz::dayOf(2024, 6, 1);
    // Each statement prepared once, as the program's own are.
    const auto prepared = [](const QString &sql) {
        QSqlQuery q(Database::connection());
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            die(q.lastError().text());
        return q;
    };
    QSqlQuery rel = prepared(cta), n = prepared(counter), ins = prepared(insert);
    const QVariantList row{ficha(kEmployees - 1), ficha(kEmployees - 1), day, qz::dateFromDay(day), 2024};
    for (auto _ : state) {
        if (!Database::exec(sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN")))
            die(QStringLiteral("begin"));
        rel.bindValue(0, 900);
        if (!rel.exec())
            die(QStringLiteral("cta"));
        std::vector<std::pair<QString, QString>> types;
        while (rel.next())
            types.emplace_back(rel.value(0).toString(), rel.value(1).toString());
        rel.finish();
        // One block of control numbers for the rows, as the program takes it.
        n.bindValue(0, qint64(types.size()));
        if (!n.exec() || !n.next())
            die(QStringLiteral("counter"));
        qint64 control = n.value(0).toLongLong() - qint64(types.size());
        n.finish();
        for (const auto &[tac, op] : types) {
            const QVariantList values = row + QVariantList{tac, op, 900, amount, QString::number(++control)};
            for (int i = 0; i < values.size(); ++i)
                ins.bindValue(i, values[i]);
            if (!ins.exec())
                die(QStringLiteral("insert"));
        }
        if (!Database::exec(QStringLiteral("COMMIT")))
            die(QStringLiteral("commit"));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::initialize(&argc, argv);
    kLarge = bench::sizeFromEnv("QZ_BENCH_ACUM_ROWS", kLarge, kEmployees - 1);

    engines.setUp(QStringLiteral("qzbench_acum_"));
    for (const EngineSetup &e : engines.list()) {
        for (int rows : {kSmall, kLarge}) {
            std::fprintf(stderr, "filling %s with %d accumulator rows...\n", qPrintable(e.label), rows);
            fill(e, rows);
        }
        relations();
    }

    const std::vector<std::pair<std::string, int>> sizes{{"500k", kSmall}, {"5M", kLarge}};
    for (const EngineSetup &e : engines.list()) {
        const std::string eng = e.label.toStdString();
        for (const auto &[label, rows] : sizes) {
            const EngineSetup *ep = &e;
            const int n = rows;
            const auto reg = [&](const std::string &what, std::function<void(benchmark::State &)> fn) {
                bench::add(eng + "/" + what + "/" + label, fn);
            };
            reg("page_totals", [=](benchmark::State &s) { pageAndTotals(s, ep, n); });
            reg("page_totals_hand", [=](benchmark::State &s) { pageAndTotalsByHand(s, ep, n); });
            reg("step_near", [=](benchmark::State &s) { step(s, ep, n, kNear, kNext); });
            reg("step_near_hand", [=](benchmark::State &s) { stepByHand(s, ep, n, kNear, kNext); });
            reg("step_far", [=](benchmark::State &s) { step(s, ep, n, kNext, kFar); });
            reg("step_far_hand", [=](benchmark::State &s) { stepByHand(s, ep, n, kNext, kFar); });
            reg("cascade4", [=](benchmark::State &s) { cascade(s, ep, n); });
            reg("cascade4_hand", [=](benchmark::State &s) { cascadeByHand(s, ep, n); });
        }
    }

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    bench::RatioReporter::printHeader("ratios (time per iteration): ours / hand-written, and 5M / 500k (near 1: no growth with the table)");
    for (const EngineSetup &e : engines.list())
        for (const char *what : {"page_totals", "step_near", "step_far", "cascade4"}) {
            const std::string base = e.label.toStdString() + "/" + what;
            for (const auto &[size, rows] : sizes)
                reporter.print(base + "/" + size + " ours / hand", {base + "/" + size}, {base + "_hand/" + size});
            reporter.print(base + " 5M / 500k", {base + "/5M"}, {base + "/500k"});
        }
    benchmark::Shutdown();
    engines.tearDown();
    return 0;
}
