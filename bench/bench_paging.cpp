// The cursors of data::Table, the path every batch and form reads through, on the
// employee table at 10 000 and 1 000 000 rows: one 30-row page from a key position (set
// and 30 next), and next / previous steps. Each case has a floor beside it: the same
// statements through the engine's own C client, prepared once, every column of every
// row read. Printed at the end, each as min / median / max of the ratios paired by
// repetition: program / floor at each size (what the program adds to the engine's own
// work), each case's growth 1M / 10k (keyset cursors should not grow with the table),
// and that growth over its floor's. SQLite always; PostgreSQL too when QZ_TEST_PG_HOST
// is set. QZ_BENCH_ROWS changes the large size (for a quick run).
#include "BenchSupport.h"
#include "EngineFloor.h"
#include "data/Database.h"
#include "data/Keyset.h"
#include "data/Table.h"
#include "data/Tables.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlQuery>

#include <cstdio>

using bench::die;
using bench::EngineSetup;
using qz::QZNOMPER;
using qz::data::Database;
using qz::data::Engine;
using qz::data::Table;

namespace {

const int kSmall = 10000;
int kLarge = 1000000;
const quint32 kSeed = 41;

bench::Engines engines;

QString typeName(int rows)
{
    // Each size lives in its own payroll type's database.
    return Database::typeDatabaseName(rows == kSmall ? 1 : 2);
}

void use(const EngineSetup &e, int rows)
{
    engines.use(e, typeName(rows));
}

QString ficha(int i)
{
    return QString::number(i * 7 + 1); // text order differs from number order
}

void fill(const EngineSetup &e, int rows)
{
    engines.connect(e);
    const QString name = typeName(rows);
    QString error;
    if (!Database::createTypeDatabase(name, &error))
        die(error);
    const bool ok = Database::withTypeDatabase(name, [&] {
        const QStringList ddl = Database::createStatements(QZNOMPER::def(), name);
        if (!Database::exec(ddl.first(), {}, &error))
            return false;
        const QString table = Database::quote(name) + QStringLiteral(".\"QZNOMPER\"");
        if (e.settings.engine == Engine::PostgreSQL) {
            // Server-side fill: a million round trips would measure the network, not paging.
            if (!Database::exec(QStringLiteral("INSERT INTO ") + table
                                    + QStringLiteral(" (\"FICHA\", \"APENOM\", \"TIPNOM\", \"ESTADO\") "
                                                     "SELECT (g * 7 + 1)::text, 'APELLIDO' || lpad((g % 5000)::text, 5, '0') || ',NOMBRE', "
                                                     "1, 'Activo' FROM generate_series(0, ?) g"),
                                {rows - 1}, &error))
                return false;
        } else {
            const QString insert = QStringLiteral("INSERT INTO ") + table
                + QStringLiteral(" (\"FICHA\", \"APENOM\", \"TIPNOM\", \"ESTADO\") VALUES (?, ?, 1, 'Activo')");
            const auto employee = [](QSqlQuery &q, int i) {
                q.bindValue(0, ficha(i));
                q.bindValue(1, QStringLiteral("APELLIDO%1,NOMBRE").arg(i % 5000, 5, 10, QLatin1Char('0')));
            };
            if (!bench::inOneTransaction([&] { return bench::insertRows(insert, rows, employee, &error); }, &error))
                return false;
        }
        for (int i = 1; i < ddl.size(); ++i)
            if (!Database::exec(ddl[i], {}, &error))
                return false;
        // PostgreSQL: vacuumed as well, as autovacuum leaves a table in use; the first reads of
        // freshly loaded rows would otherwise pay for marking them visible.
        return Database::exec(e.settings.engine == Engine::PostgreSQL ? QStringLiteral("VACUUM ANALYZE ") + table
                                                                       : QStringLiteral("ANALYZE ") + Database::quote(name),
                              {}, &error);
    }, &error);
    if (!ok)
        die(QStringLiteral("filling %1 rows: %2").arg(rows).arg(error));
}

// One page of a browse: position on a key value, read 30 rows.
void pageFromKey(benchmark::State &state, const EngineSetup *e, int rows, int key)
{
    use(*e, rows);
    Table t(qz::PER);
    QRandomGenerator rng(kSeed); // the floor reads the same positions
    for (auto _ : state) {
        qz::PER.clear();
        const int i = int(rng.bounded(rows));
        if (key == QZNOMPER::KEYPER03)
            qz::PER.FICHA = ficha(i);
        else
            qz::PER.APENOM = QStringLiteral("APELLIDO%1").arg(i % 5000, 5, 10, QLatin1Char('0'));
        t.set(key);
        for (int n = 0; n < 30; ++n)
            if (!t.next())
                break;
        benchmark::DoNotOptimize(qz::PER.FICHA);
    }
}

// The statements the table reads by in `key`'s order (a batch of 64 rows, as Table
// reads), through the engine's own client.
class FloorReader {
public:
    FloorReader(const EngineSetup &e, int rows, int key)
    {
        floor_.open(e, {typeName(kSmall), typeName(kLarge)});
        const qz::data::TableDef &def = QZNOMPER::def();
        const qz::data::KeyDef &k = def.keys[size_t(key)];
        for (const qz::data::KeyPart &p : k.parts) {
            columns_.push_back({Database::quote(qz::data::columnName(def.fields[size_t(p.field)])), {}, p.descending});
            keyFields_.push_back(p.field);
        }
        std::vector<qz::data::KeysetColumn> withId = columns_;
        if (!k.unique)
            withId.push_back({qz::data::rowIdColumn(), {}, false});
        const QString from = QStringLiteral("SELECT ") + qz::data::rowSelectList(def) + QStringLiteral(" FROM ")
            + Database::quote(typeName(rows)) + QStringLiteral(".\"QZNOMPER\"");
        const auto statement = [&](const QString &where, bool forward) {
            return from + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) + QStringLiteral(" ORDER BY ")
                + qz::data::keysetOrderBy(withId, forward) + QStringLiteral(" LIMIT 64");
        };
        QVariantList unused;
        atKey_ = floor_.prepare(statement(qz::data::keysetCondition(columns_, true, true, unused), true));
        for (const bool forward : {true, false}) {
            fromEnd_[forward] = floor_.prepare(statement({}, forward));
            beyond_[forward] = floor_.prepare(statement(qz::data::keysetCondition(withId, forward, false, unused), forward));
        }
        unique_ = k.unique;
    }

    // A batch from the key value `value` on (set and next); the rows read.
    int atKey(const std::string &value) { return floor_.run(atKey_, {value}, [](const bench::FloorRow &) {}); }

    // Stepping a row: a batch is read when the last one is used up, from the row after
    // (before) the last row read, or from the start (the end) when none is left.
    void step(bool forward)
    {
        if (left_ > 0) {
            --left_;
            return;
        }
        const auto keep = [&](const bench::FloorRow &r) {
            last_.clear();
            for (const int field : keyFields_) // a text key; the row id is column 0
                last_.push_back(r.text(1 + field));
            if (!unique_)
                last_.push_back(r.number(0));
        };
        int rows = last_.empty() ? 0 : floor_.run(beyond_[forward], last_, keep);
        if (rows == 0)
            rows = floor_.run(fromEnd_[forward], {}, keep);
        left_ = rows - 1;
    }

private:
    bench::EngineFloor floor_;
    std::vector<qz::data::KeysetColumn> columns_;
    std::vector<int> keyFields_;
    bool unique_ = true;
    int atKey_ = 0;
    int fromEnd_[2] = {0, 0};
    int beyond_[2] = {0, 0};
    std::vector<bench::FloorValue> last_;
    int left_ = 0;
};

void pageFromKeyFloor(benchmark::State &state, const EngineSetup *e, int rows, int key)
{
    FloorReader floor(*e, rows, key);
    QRandomGenerator rng(kSeed);
    for (auto _ : state) {
        const int i = int(rng.bounded(rows));
        const QString value = key == QZNOMPER::KEYPER03 ? ficha(i)
                                                        : QStringLiteral("APELLIDO%1").arg(i % 5000, 5, 10, QLatin1Char('0'));
        benchmark::DoNotOptimize(floor.atKey(value.toStdString()));
    }
}

void stepFloor(benchmark::State &state, const EngineSetup *e, int rows, bool forward)
{
    FloorReader floor(*e, rows, QZNOMPER::KEYPER03);
    for (auto _ : state)
        floor.step(forward);
}

// Stepping row by row (read-ahead included), forward or back, wrapping at the ends.
void step(benchmark::State &state, const EngineSetup *e, int rows, bool forward)
{
    use(*e, rows);
    Table t(qz::PER);
    t.setStart(QZNOMPER::KEYPER03);
    for (auto _ : state) {
        if (!(forward ? t.next() : t.previous())) {
            t.setStart(QZNOMPER::KEYPER03);
            forward ? t.next() : t.previous();
        }
        benchmark::DoNotOptimize(qz::PER.FICHA);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::initialize(&argc, argv);
    kLarge = bench::sizeFromEnv("QZ_BENCH_ROWS", kLarge, kSmall);

    engines.setUp(QStringLiteral("qzbench_"));

    for (const EngineSetup &e : engines.list())
        for (int rows : {kSmall, kLarge}) {
            std::fprintf(stderr, "filling %s with %d rows...\n", qPrintable(e.label), rows);
            fill(e, rows);
        }

    const std::string large = bench::sizeLabel(kLarge); // QZ_BENCH_ROWS may change it
    const std::vector<std::pair<std::string, int>> sizes{{"10k", kSmall}, {large, kLarge}};
    const char *const cases[] = {"page30_ficha", "page30_apenom", "next", "previous"};
    for (const EngineSetup &e : engines.list()) {
        const std::string eng = e.label.toStdString();
        for (const auto &[label, rows] : sizes) {
            const EngineSetup *ep = &e;
            const int n = rows;
            const auto add = [&](const char *what, std::function<void(benchmark::State &)> fn) {
                bench::add(eng + "/" + what + "/" + label, std::move(fn));
            };
            add("page30_ficha_floor", [=](benchmark::State &s) { pageFromKeyFloor(s, ep, n, QZNOMPER::KEYPER03); });
            add("page30_ficha", [=](benchmark::State &s) { pageFromKey(s, ep, n, QZNOMPER::KEYPER03); });
            add("page30_apenom_floor", [=](benchmark::State &s) { pageFromKeyFloor(s, ep, n, QZNOMPER::KEYPER02); });
            add("page30_apenom", [=](benchmark::State &s) { pageFromKey(s, ep, n, QZNOMPER::KEYPER02); });
            add("next_floor", [=](benchmark::State &s) { stepFloor(s, ep, n, true); });
            add("next", [=](benchmark::State &s) { step(s, ep, n, true); });
            add("previous_floor", [=](benchmark::State &s) { stepFloor(s, ep, n, false); });
            add("previous", [=](benchmark::State &s) { step(s, ep, n, false); });
        }
    }

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    bench::RatioReporter::printHeader("program / floor (the same statements through the engine's own client):", 40);
    for (const EngineSetup &e : engines.list())
        for (const char *c : cases)
            for (const auto &[label, rows] : sizes) {
                const std::string name = e.label.toStdString() + "/" + c;
                reporter.print(name + "/" + label, {name + "/" + label}, {name + "_floor/" + label}, {}, 1, 40);
            }
    reporter.printGrowth("10k", large, 40);
    bench::RatioReporter::printHeader("growth " + large + " / 10k of each case over its floor's (near 1: the program adds no growth):", 40);
    for (const EngineSetup &e : engines.list())
        for (const char *c : cases) {
            const std::string name = e.label.toStdString() + "/" + c;
            reporter.print(name, {name + "/" + large, name + "_floor/10k"}, {name + "/10k", name + "_floor/" + large}, {}, 1,
                           40);
        }
    benchmark::Shutdown();

    engines.tearDown();
    return 0;
}
