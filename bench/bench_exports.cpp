// Spreadsheet exports at two sizes: the one-concept inventory of a run
// (ExcelNomina1_Win) and the active staff list (Excel_Tavrel_Activo), each driven
// through its window, against raw libxlsxwriter writing the same cells from one
// hand-written query; the QZNOMDET rebuild against one INSERT ... SELECT; and the
// process's peak memory after each size. Ratios printed at the end:
//   - program / raw at each size (the cost of the table verbs and the kit layer);
//   - large / small per line (near 1 means the cost per line does not grow);
//   - peak memory before and after the large size (flat means constant memory).
// SQLite always; PostgreSQL too when QZ_TEST_PG_HOST is set. QZ_BENCH_EMPLOYEES
// changes the large size (10 lines per employee).
#include "BenchSupport.h"
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "exports/Easyexcel.h"
#include "exports/Register.h"
#include "platform/Fecha.h"
#include "server/ExportScratch.h"
#include "ui/Procedures.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <cstdio>
#include <xlsxwriter.h>

using bench::die;
using bench::EngineSetup;
using qz::data::Database;
using qz::data::Engine;
using qz::dayOf;

namespace {

const int kSmall = 10000;
int kLarge = 100000;
const int kLinesPerEmployee = 10;

bench::Engines engines;
std::map<std::string, long> peakKb;

long maxRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

QString typeName(int employees) { return Database::typeDatabaseName(employees == kSmall ? 1 : 2); }

void use(const EngineSetup &e, int employees)
{
    engines.use(e, typeName(employees));
    qz::GLO.CODTIP = 1;
}

bool pg() { return Database::engine() == Engine::PostgreSQL; }

void exec(const QString &sql, const QVariantList &binds = {})
{
    QString error;
    if (!Database::exec(sql, binds, &error))
        die(sql.left(200) + QStringLiteral(": ") + error);
}

QString t(const qz::data::TableDef &d) { return Database::sqlName(d); }

// Numbers 1..n as rows "g(i)".
QString series(int n)
{
    return pg() ? QStringLiteral("(SELECT generate_series(1, %1) AS i) g").arg(n)
                : QStringLiteral("(WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1) "
                                 "SELECT i FROM s) g")
                      .arg(n);
}
QString ficha(const QString &i) { return pg() ? QStringLiteral("lpad((%1)::text, 7, '0')").arg(i) : QStringLiteral("substr('0000000' || (%1), -7)").arg(i); }
QString text(const QString &prefix, const QString &i) { return pg() ? QStringLiteral("'%1' || (%2)::text").arg(prefix, i) : QStringLiteral("'%1' || (%2)").arg(prefix, i); }
QString money(const QString &cents) { return pg() ? QStringLiteral("((%1) / 100.0)").arg(cents) : QStringLiteral("(%1)").arg(cents); }

void fillCompany()
{
    QString error;
    if (!Database::ensureMainTables(&error))
        die(error);
    using namespace qz;
    data::Table par(PAR), car(CAR), suc(SUC), vip(VIP), tip(TIP), con(CON), hmv(HMV);
    PAR.clear();
    PAR.CODEMP = 1;
    PAR.NOM_EMP = QStringLiteral("Empresa de prueba, C.A.");
    par.add();
    for (int i = 1; i <= 50; ++i) {
        CAR.clear();
        CAR.COD_CAR = QStringLiteral("C%1").arg(i);
        CAR.DES_CAR = QStringLiteral("Cargo numero %1").arg(i);
        car.add();
    }
    for (int i = 1; i <= 20; ++i) {
        SUC.clear();
        SUC.CODSUC = i;
        SUC.DESCRIP = QStringLiteral("Cliente %1").arg(i);
        suc.add();
        VIP.clear();
        VIP.CODVIP = i;
        VIP.DESCRIP = QStringLiteral("Zona %1").arg(i);
        vip.add();
    }
    TIP.clear();
    TIP.CODTIP = 1;
    TIP.DESCRIP = QStringLiteral("Quincenal");
    tip.add();
    for (int i = 1; i <= kLinesPerEmployee; ++i) {
        CON.clear();
        CON.CODCON = i;
        CON.DESCRIP = QStringLiteral("Concepto %1").arg(i);
        con.add();
    }
}

void fill(const EngineSetup &e, int employees)
{
    engines.connect(e);
    const QString name = typeName(employees);
    QString error;
    if (!Database::createTypeDatabase(name, &error))
        die(error);
    const bool ok = Database::withTypeDatabase(name, [&] {
        QStringList indexes;
        for (const qz::data::TableDef *d : qz::data::allTables()) {
            if (d->scope != qz::data::Scope::PerType)
                continue;
            const QStringList ddl = Database::createStatements(*d, name);
            exec(ddl.first());
            indexes << ddl.mid(1);
        }
        using namespace qz;
        const QString i = QStringLiteral("g.i");
        exec(QStringLiteral("INSERT INTO %1 (\"FICHA\", \"APENOM\", \"CEDULA\", \"SEXO\", \"NACIONALIDAD\", \"FECING\", "
                            "\"ESTADO\", \"CODSUC\", \"CODVP\", \"CODCARGO\", \"TIPNOM\", \"SUESAL\") SELECT %2, %3, %4, "
                            "'Femenino', 'Venezolana', 80000 + (g.i % 5000), CASE WHEN g.i % 10 < 7 THEN 'Activo' "
                            "WHEN g.i % 10 = 7 THEN 'Vacaciones' ELSE 'Suspendido' END, 1 + g.i % 20, 1 + g.i % 13, "
                            "%5, 1, %6 FROM %7")
                 .arg(t(QZNOMPER::def()), ficha(i), text(QStringLiteral("APELLIDO NOMBRE "), QStringLiteral("g.i % 9973")),
                      text(QStringLiteral("V-"), i), text(QStringLiteral("C"), QStringLiteral("1 + g.i % 50")),
                      money(QStringLiteral("100000 + g.i % 7777")), series(employees)));
        const QString n = QStringLiteral("g.i");
        exec(QStringLiteral("INSERT INTO %1 (\"CODNOM\", \"FICHA\", \"CODCON\", \"TIPO\", \"MONTO\", \"CANTIDAD\") "
                            "SELECT 1, %2, 1 + (g.i - 1) % %3, 'A', %4, 0 FROM %5")
                 .arg(t(QZNOMMDT::def()), ficha(QStringLiteral("(g.i - 1) / %1 + 1").arg(kLinesPerEmployee)))
                 .arg(kLinesPerEmployee)
                 .arg(money(QStringLiteral("1 + g.i % 100000")), series(employees * kLinesPerEmployee)));
        exec(QStringLiteral("INSERT INTO %1 (\"CODNOM\", \"DESCRIP\", \"FECHAPAGO\", \"CODTIP\", \"STATUS\") "
                            "VALUES (1, 'Primera quincena', ?, 1, 'C')")
                 .arg(t(QZNOMHMV::def())),
             {dayOf(2024, 1, 15)});
        for (const QString &sql : indexes)
            exec(sql);
        // VACUUM as a live server's autovacuum would have: otherwise whichever export reads
        // the fresh rows first pays for setting their hint bits, and the order decides the ratio.
        exec(pg() ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE ") + Database::quote(name));
        return true;
    }, &error);
    if (!ok)
        die(error);
}

// ---- the program's exports, through their windows -------------------------------------

void runWindow(const QString &procedure, std::function<void(qz::ui::Window &)> script)
{
    qz::ui::TestSeam::onOpen(procedure, std::move(script));
    qz::ui::callProcedure(procedure);
    if (qz::exports::DesktopOpener::opened().isEmpty())
        die(procedure + QStringLiteral(" wrote no workbook"));
    for (const QString &p : qz::exports::DesktopOpener::opened())
        QFile::remove(p);
    qz::exports::DesktopOpener::clear();
}

void programNomina1(benchmark::State &state, const EngineSetup *e, int employees)
{
    use(*e, employees);
    for (auto _ : state)
        runWindow(QStringLiteral("ExcelNomina1_Win"), [](qz::ui::Window &w) {
            w.type(QStringLiteral("nomina"), QStringLiteral("1"));
            w.type(QStringLiteral("concepto"), QStringLiteral("1"));
            w.press(QStringLiteral("&Aceptar"));
        });
    state.counters["lines"] = double(employees) * kLinesPerEmployee;
    peakKb[e->label.toStdString() + "/" + std::to_string(employees)] = maxRssKb();
}

void programActivo(benchmark::State &state, const EngineSetup *e, int employees)
{
    use(*e, employees);
    for (auto _ : state)
        runWindow(QStringLiteral("Excel_Tavrel_Activo"), [](qz::ui::Window &w) { w.press(QStringLiteral("&Aceptar")); });
    peakKb[e->label.toStdString() + "/" + std::to_string(employees)] = maxRssKb();
}

// ---- raw libxlsxwriter from one query ----------------------------------------------------

void rawSheet(const QString &sql, const QVariantList &binds, int numberFrom)
{
    const QString path = QDir(qz::exports::EASYEXCELA::folder()).filePath(QStringLiteral("raw.xlsx"));
    QDir().mkpath(qz::exports::EASYEXCELA::folder());
    lxw_workbook_options o{};
    o.constant_memory = LXW_TRUE;
    lxw_workbook *wb = workbook_new_opt(QFile::encodeName(path).constData(), &o);
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    lxw_format *f = workbook_add_format(wb);
    format_set_font_name(f, "Arial");
    format_set_font_size(f, 10);
    lxw_format *amount = workbook_add_format(wb);
    format_set_font_name(amount, "Arial");
    format_set_num_format(amount, "#,##0.00");
    QSqlQuery q(Database::connection());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds[i]);
    if (!q.exec())
        die(q.lastError().text());
    const int columns = q.record().count();
    lxw_row_t row = 8;
    while (q.next()) {
        for (int c = 0; c < columns; ++c) {
            if (c >= numberFrom)
                worksheet_write_number(ws, row, lxw_col_t(c), q.value(c).toDouble() / (pg() ? 1 : 100), amount);
            else
                worksheet_write_string(ws, row, lxw_col_t(c), q.value(c).toString().toUtf8().constData(), f);
        }
        ++row;
    }
    workbook_close(wb);
    QFile::remove(path);
}

void rawNomina1(benchmark::State &state, const EngineSetup *e, int employees)
{
    use(*e, employees);
    const QString sql =
        QStringLiteral("SELECT p.\"APENOM\", p.\"CEDULA\", substr(p.\"SEXO\", 1, 1), substr(p.\"NACIONALIDAD\", 1, 1), "
                       "p.\"FECING\", c.\"DES_CAR\", s.\"DESCRIP\", t.\"DESCRIP\", "
                       "SUM(CASE WHEN m.\"CODCON\" = ? THEN m.\"MONTO\" ELSE 0 END), "
                       "SUM(CASE WHEN m.\"CODCON\" <> ? THEN m.\"MONTO\" ELSE 0 END), SUM(m.\"MONTO\") "
                       "FROM %1 m LEFT JOIN %2 p ON p.\"FICHA\" = m.\"FICHA\" LEFT JOIN %3 c ON c.\"COD_CAR\" = p.\"CODCARGO\" "
                       "LEFT JOIN %4 s ON s.\"CODSUC\" = p.\"CODSUC\" LEFT JOIN %5 t ON t.\"CODTIP\" = p.\"TIPNOM\" "
                       "WHERE m.\"CODNOM\" = ? AND m.\"TIPO\" = 'A' "
                       "GROUP BY m.\"FICHA\", p.\"APENOM\", p.\"CEDULA\", p.\"SEXO\", p.\"NACIONALIDAD\", p.\"FECING\", "
                       "c.\"DES_CAR\", s.\"DESCRIP\", t.\"DESCRIP\" ORDER BY m.\"FICHA\"")
            .arg(t(qz::QZNOMMDT::def()), t(qz::QZNOMPER::def()), t(qz::QZNOMCAR::def()), t(qz::QZNOMSUC::def()),
                 t(qz::QZNOMTIP::def()));
    for (auto _ : state)
        rawSheet(sql, {1, 1, 1}, 8);
}

void rawActivo(benchmark::State &state, const EngineSetup *e, int employees)
{
    use(*e, employees);
    const QString sql =
        QStringLiteral("SELECT s.\"DESCRIP\", v.\"DESCRIP\", p.\"FICHA\", p.\"APENOM\", p.\"CEDULA\", p.\"FECNAC\", "
                       "c.\"DES_CAR\", p.\"FECING\", p.\"ESTADO\", p.\"SEXO\", p.\"SUESAL\" "
                       "FROM %1 p LEFT JOIN %2 s ON s.\"CODSUC\" = p.\"CODSUC\" LEFT JOIN %3 v ON v.\"CODVIP\" = p.\"CODVP\" "
                       "LEFT JOIN %4 c ON c.\"COD_CAR\" = p.\"CODCARGO\" WHERE p.\"ESTADO\" IN ('Activo', 'Eventual', 'Vacaciones') "
                       "ORDER BY p.\"CODSUC\", p.\"CODVP\", p.\"ESTADO\", p.\"APENOM\", p.\"FICHA\"")
            .arg(t(qz::QZNOMPER::def()), t(qz::QZNOMSUC::def()), t(qz::QZNOMVIP::def()), t(qz::QZNOMCAR::def()));
    for (auto _ : state)
        rawSheet(sql, {}, 10);
}

// ---- the QZNOMDET rebuild --------------------------------------------------------------

void programRebuild(benchmark::State &state, const EngineSetup *e, int employees)
{
    use(*e, employees);
    const int from = dayOf(2024, 1, 1);
    const int to = dayOf(2024, 3, 31);
    for (auto _ : state) {
        qz::data::Transaction tr;
        if (!tr.started())
            die(tr.errorText());
        const auto r = qz::server::rebuildQzNomDet(from, to, [](const QString &) {});
        if (!r.ok)
            die(r.message());
        tr.commit();
    }
}

void singleInsertRebuild(benchmark::State &state, const EngineSetup *e, int employees)
{
    use(*e, employees);
    using namespace qz;
    const QString sql = QStringLiteral("INSERT INTO %1 (\"CODTIP\", \"CODCON\", \"ANIO\", \"MES\", \"MONTO\") "
                                       "SELECT h.\"CODTIP\", m.\"CODCON\", 2024, 1, m.\"MONTO\" FROM %2 m JOIN %3 h "
                                       "ON h.\"CODNOM\" = m.\"CODNOM\" WHERE h.\"FECHAPAGO\" BETWEEN ? AND ? "
                                       "AND m.\"TIPO\" = 'A' AND m.\"MONTO\" <> 0")
                            .arg(t(QZNOMDET::def()), t(QZNOMMDT::def()), t(QZNOMHMV::def()));
    for (auto _ : state) {
        data::Transaction tr;
        exec(QStringLiteral("DELETE FROM ") + t(QZNOMDET::def()));
        exec(sql, {dayOf(2024, 1, 1), dayOf(2024, 3, 31)});
        tr.commit();
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    kLarge = bench::sizeFromEnv("QZ_BENCH_EMPLOYEES", kLarge, kSmall);

    QTemporaryDir exportsFolder;
    qz::GLO.RUTA = exportsFolder.path();
    qz::ui::TestSeam::install(); // windows run their scripts; workbooks are not opened
    qz::exports::registerExportProcedures();

    engines.setUp(QStringLiteral("qzbench_exports_"));
    for (const EngineSetup &e : engines.list()) {
        engines.connect(e);
        fillCompany();
        for (int employees : {kSmall, kLarge}) {
            std::fprintf(stderr, "filling %s with %d employees and %d lines...\n", qPrintable(e.label), employees,
                         employees * kLinesPerEmployee);
            fill(e, employees);
        }
    }
    const long afterFill = maxRssKb();

    const std::vector<std::pair<std::string, int>> sizes{{"small", kSmall}, {"large", kLarge}};
    for (const EngineSetup &e : engines.list()) {
        const std::string eng = e.label.toStdString();
        for (const auto &[label, n] : sizes) {
            const EngineSetup *ep = &e;
            const int employees = n;
            auto reg = [&](const std::string &what, void (*fn)(benchmark::State &, const EngineSetup *, int)) {
                benchmark::RegisterBenchmark((eng + "/" + what + "/" + label).c_str(),
                                             [=](benchmark::State &s) { fn(s, ep, employees); })
                    ->Iterations(1)
                    ->Unit(benchmark::kMillisecond);
            };
            reg("nomina1_program", programNomina1);
            reg("nomina1_raw", rawNomina1);
            reg("activo_program", programActivo);
            reg("activo_raw", rawActivo);
            reg("det_rebuild_program", programRebuild);
            reg("det_rebuild_one_insert", singleInsertRebuild);
        }
    }

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto time = [&](const std::string &name) {
        const auto it = reporter.perIteration.find(name + "/iterations:1");
        return it == reporter.perIteration.end() ? 0.0 : it->second;
    };
    std::printf("\nsmall = %d employees / %d lines, large = %d employees / %d lines\n", kSmall,
                kSmall * kLinesPerEmployee, kLarge, kLarge * kLinesPerEmployee);
    for (const EngineSetup &e : engines.list()) {
        const std::string eng = e.label.toStdString();
        std::printf("%s:\n", eng.c_str());
        for (const char *what : {"nomina1", "activo", "det_rebuild"}) {
            const std::string w = what;
            const std::string raw = w == "det_rebuild" ? "_one_insert" : "_raw";
            for (const char *size : {"small", "large"}) {
                const double p = time(eng + "/" + w + "_program/" + size), r = time(eng + "/" + w + raw + "/" + size);
                if (p > 0 && r > 0)
                    std::printf("  %-12s %-5s program / %-10s %6.2f\n", what, size, raw.c_str() + 1, p / r);
            }
            const double s = time(eng + "/" + w + "_program/small"), l = time(eng + "/" + w + "_program/large");
            if (s > 0 && l > 0)
                std::printf("  %-12s cost per line large / small %6.2f\n", what, (l / kLarge) / (s / kSmall));
        }
    }
    std::printf("peak memory (max RSS, kB): after the fill %ld", afterFill);
    for (const auto &[k, v] : peakKb)
        std::printf(", after %s %ld", k.c_str(), v);
    std::printf("\n");
    benchmark::Shutdown();
    qz::ui::TestSeam::uninstall();
    engines.tearDown();
    return 0;
}
