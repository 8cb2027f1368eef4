// The browses' search ("9DOS") over 100 000 employees' names: the case- and
// accent-folding match against the same match without folding (the column as stored),
// as a count over the whole table (the worst case: every row is read) and as the
// first 30-row page of the name order (what a browse shows). The ratios printed at
// the end (folded / plain) are the price of the folding. SQLite always; PostgreSQL
// too when QZ_TEST_PG_HOST is set. QZ_BENCH_ROWS changes the size.
#include "BenchSupport.h"
#include "data/Database.h"
#include "data/Table.h"
#include "data/Tables.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>

#include <cstdio>

using bench::die;
using bench::EngineSetup;
using qz::QZNOMPER;
using qz::data::Database;
using qz::data::Engine;
using qz::data::Table;

namespace {

int kRows = 100000;
bench::Engines engines;

const char *const kSurnames[] = {"García", "MUÑOZ", "Pérez", "RODRIGUEZ", "Gómez", "Fernández", "LOPEZ",
                                 "Martínez", "Sánchez", "DIAZ", "Hernández", "Álvarez", "Romero", "NUÑEZ",
                                 "Castillo", "Suárez", "Ortega", "Jiménez", "Rivas", "Peña"};
const char *const kNames[] = {"José", "MARIA", "Ángel", "Luis", "Inés", "CARLOS", "Sofía", "Andrés", "Ana",
                              "Raúl", "Jesús", "ELENA", "Iván", "Lucía", "Pedro", "Nicolás"};

QString name(int i)
{
    const int s = int(std::size(kSurnames)), n = int(std::size(kNames));
    return QString::fromUtf8(kSurnames[i % s]) + QLatin1Char(' ') + QString::fromUtf8(kSurnames[(i / s) % s])
        + QStringLiteral(", ") + QString::fromUtf8(kNames[(i / 7) % n]);
}

void use(const EngineSetup &e)
{
    engines.use(e, Database::typeDatabaseName(1));
}

void fill(const EngineSetup &e)
{
    engines.connect(e);
    const QString db = Database::typeDatabaseName(1);
    QString error;
    if (!Database::createTypeDatabase(db, &error))
        die(error);
    const bool ok = Database::withTypeDatabase(db, [&] {
        const QStringList ddl = Database::createStatements(QZNOMPER::def(), db);
        for (const QString &sql : ddl)
            if (!Database::exec(sql, {}, &error))
                return false;
        const QString insert = QStringLiteral("INSERT INTO ") + Database::sqlName(QZNOMPER::def())
            + QStringLiteral(" (\"FICHA\", \"APENOM\", \"TIPNOM\", \"ESTADO\") VALUES (?, ?, 1, 'Activo')");
        const auto employee = [](QSqlQuery &q, int i) {
            q.bindValue(0, QString::number(i + 1));
            q.bindValue(1, name(i));
        };
        if (!bench::inOneTransaction([&] { return bench::insertRows(insert, kRows, employee, &error); }, &error))
            return false;
        return Database::exec(QStringLiteral("ANALYZE"), {}, &error);
    }, &error);
    if (!ok)
        die(QStringLiteral("filling %1 rows: %2").arg(kRows).arg(error));
}

// The search "*MUÑOZ*" the way a user types it: folded (finds "Muñoz", "MUNOZ" and
// "muñoz") or against the stored text only (finds "MUÑOZ" as written).
void filterFor(Table &t, bool folded)
{
    QVariantList binds;
    QString sql;
    if (folded) {
        sql = Table::matchCondition(t.col(QZNOMPER::F_APENOM), binds, QStringLiteral("*muñoz*"));
    } else {
        sql = t.col(QZNOMPER::F_APENOM) + QStringLiteral(" LIKE ? ESCAPE '!'");
        binds << QStringLiteral("%MUÑOZ%");
    }
    t.setFilter(sql, binds);
}

void count(benchmark::State &state, const EngineSetup *e, bool folded)
{
    use(*e);
    Table t(qz::PER);
    filterFor(t, folded);
    qint64 n = 0;
    for (auto _ : state) {
        n = t.records();
        if (t.errorCode() != 0)
            die(t.errorText());
        benchmark::DoNotOptimize(n);
    }
    state.counters["rows"] = double(n);
}

void firstPage(benchmark::State &state, const EngineSetup *e, bool folded)
{
    use(*e);
    Table t(qz::PER);
    filterFor(t, folded);
    t.setBatch(30);
    for (auto _ : state) {
        t.setStart(QZNOMPER::KEYPER02);
        for (int n = 0; n < 30; ++n)
            if (!t.next())
                break;
        benchmark::DoNotOptimize(qz::PER.FICHA);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::initialize(&argc, argv);
    kRows = bench::sizeFromEnv("QZ_BENCH_ROWS", kRows);

    engines.setUp(QStringLiteral("qzbench_search_"));
    for (const EngineSetup &e : engines.list()) {
        std::fprintf(stderr, "filling %s with %d names...\n", qPrintable(e.label), kRows);
        fill(e);
    }
    for (const EngineSetup &e : engines.list()) {
        const std::string eng = e.label.toStdString();
        const EngineSetup *ep = &e;
        for (const bool folded : {true, false}) {
            const std::string kind = folded ? "/folded" : "/plain";
            bench::add(eng + "/count" + kind, [=](benchmark::State &s) { count(s, ep, folded); })
                ->Unit(benchmark::kMillisecond);
            bench::add(eng + "/page30" + kind, [=](benchmark::State &s) { firstPage(s, ep, folded); })
                ->Unit(benchmark::kMicrosecond);
        }
    }

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    bench::RatioReporter::printHeader("ratio folded / plain (time per iteration) over " + std::to_string(kRows) + " names:", 24);
    for (const EngineSetup &e : engines.list())
        for (const char *what : {"/count", "/page30"}) {
            const std::string name = e.label.toStdString() + what;
            reporter.print(name, {name + "/folded"}, {name + "/plain"}, {}, 1, 24);
        }
    benchmark::Shutdown();
    engines.tearDown();
    return 0;
}
