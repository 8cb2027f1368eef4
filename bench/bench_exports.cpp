// Spreadsheet exports at two sizes: the one-concept inventory of a run
// (ExcelNomina1_Win) and the active staff list (Excel_Tavrel_Activo), each driven
// through its window, against its floor: the same work as the program, its own
// statements (the list's emptying, fill and pages read back, the inventory's pages of
// lines and employees, each prepared once) run through the engine's own C client
// (sqlite3, libpq) on the program's connection, and the same cells written straight
// with libxlsxwriter; and the QZNOMDET rebuild against one INSERT ... SELECT. Each case
// is one export per repetition. Printed at the end, each as min / median / max of the
// ratios paired by repetition:
//   - program / floor at each size: the cost of the program's own layers (the data
//     layer, the kit, the windows) over the engine's and the workbook's own;
//   - large / small per line (near 1 means the cost per line does not grow);
//   - each case's peak memory above what the process held when it started (the
//     process's high-water mark is reset at the start of every case), and its growth
//     large / small (near 1 means constant memory).
// SQLite always; PostgreSQL too when QZ_TEST_PG_HOST is set. QZ_BENCH_EMPLOYEES
// changes the large size (10 lines per employee).
#include "BenchSupport.h"
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Rows.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "exports/Easyexcel.h"
#include "exports/Export.h"
#include "exports/Register.h"
#include "platform/Fecha.h"
#include "server/ExportScratch.h"
#include "ui/Procedures.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <libpq-fe.h>
#include <sqlite3.h>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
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
    const bench::CasePeak peak;
    for (auto _ : state)
        runWindow(QStringLiteral("ExcelNomina1_Win"), [](qz::ui::Window &w) {
            w.type(QStringLiteral("nomina"), QStringLiteral("1"));
            w.type(QStringLiteral("concepto"), QStringLiteral("1"));
            w.press(QStringLiteral("&Aceptar"));
        });
    state.counters["lines"] = double(employees) * kLinesPerEmployee;
    state.counters["peak_kB"] = peak.growthKb();
}

void programActivo(benchmark::State &state, const EngineSetup *e, int employees)
{
    use(*e, employees);
    const bench::CasePeak peak;
    for (auto _ : state)
        runWindow(QStringLiteral("Excel_Tavrel_Activo"), [](qz::ui::Window &w) { w.press(QStringLiteral("&Aceptar")); });
    state.counters["peak_kB"] = peak.growthKb();
}

// ---- the floor: the program's statements through the engine's own client --------------

// One of the program's statements on the program's own connection through the engine's
// C client: prepared once, run with its values bound as text (libpq) or by type
// (sqlite3), its rows read as text or numbers; on PostgreSQL a statement's rows come back
// in one result, as the program reads them.
class Native {
public:
    explicit Native(const QString &sql)
    {
        const QVariant handle = Database::connection().driver()->handle();
        if (pg()) {
            pg_ = *static_cast<PGconn *const *>(handle.constData());
            name_ = "floor_" + std::to_string(++count_);
            PGresult *r = PQprepare(pg_, name_.c_str(), qz::data::numberedPlaceholders(sql).constData(), 0, nullptr);
            check(r && PQresultStatus(r) == PGRES_COMMAND_OK, r);
            PQclear(r);
        } else {
            lite_ = *static_cast<sqlite3 *const *>(handle.constData());
            if (sqlite3_prepare_v2(lite_, sql.toUtf8().constData(), -1, &stmt_, nullptr) != SQLITE_OK)
                die(QString::fromUtf8(sqlite3_errmsg(lite_)));
        }
    }
    ~Native()
    {
        if (stmt_)
            sqlite3_finalize(stmt_);
        clear();
        if (pg_)
            PQclear(PQexec(pg_, ("DEALLOCATE " + name_).c_str()));
    }
    Native(const Native &) = delete;
    Native &operator=(const Native &) = delete;

    void run(const QVariantList &binds)
    {
        if (pg_) {
            clear();
            std::vector<QByteArray> texts;
            std::vector<const char *> values;
            for (const QVariant &v : binds)
                texts.push_back(v.toString().toUtf8());
            for (const QByteArray &t : texts)
                values.push_back(t.constData());
            result_ = PQexecPrepared(pg_, name_.c_str(), int(values.size()), values.data(), nullptr, nullptr, 0);
            const ExecStatusType st = PQresultStatus(result_);
            check(st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK, result_);
            row_ = -1;
            return;
        }
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        for (int i = 0; i < binds.size(); ++i) {
            const QVariant &v = binds[i];
            if (v.typeId() == QMetaType::QString) {
                const QByteArray t = v.toString().toUtf8();
                sqlite3_bind_text(stmt_, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(stmt_, i + 1, v.toLongLong());
            }
        }
    }
    // A statement that returns no rows.
    void exec(const QVariantList &binds = {})
    {
        run(binds);
        while (next()) {
        }
    }
    bool next()
    {
        if (pg_)
            return ++row_ < PQntuples(result_);
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            die(QString::fromUtf8(sqlite3_errmsg(lite_)));
        return false;
    }
    const char *text(int c) const
    {
        if (pg_)
            return PQgetvalue(result_, row_, c);
        const unsigned char *t = sqlite3_column_text(stmt_, c);
        return t ? reinterpret_cast<const char *>(t) : "";
    }
    qint64 integer(int c) const { return pg_ ? std::strtoll(text(c), nullptr, 10) : sqlite3_column_int64(stmt_, c); }
    // An amount as the program stores it: cents on SQLite, the number on PostgreSQL.
    double amount(int c) const { return pg_ ? std::strtod(text(c), nullptr) : double(sqlite3_column_int64(stmt_, c)) / 100; }

private:
    void check(bool ok, PGresult *r)
    {
        if (!ok)
            die(QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(pg_)));
    }
    void clear()
    {
        if (result_)
            PQclear(result_);
        result_ = nullptr;
    }
    PGconn *pg_ = nullptr;
    std::string name_;
    PGresult *result_ = nullptr;
    int row_ = -1;
    sqlite3 *lite_ = nullptr;
    sqlite3_stmt *stmt_ = nullptr;
    static inline int count_ = 0;
};

// The workbook of a floor case, with the program's formats.
struct FloorBook {
    lxw_workbook *wb = nullptr;
    lxw_worksheet *ws = nullptr;
    QString path;
    std::map<std::string, lxw_format *> formats;
    FloorBook()
    {
        path = QDir(qz::exports::EASYEXCELA::folder()).filePath(QStringLiteral("floor.xlsx"));
        QDir().mkpath(qz::exports::EASYEXCELA::folder());
        lxw_workbook_options o{};
        o.constant_memory = LXW_TRUE;
        wb = workbook_new_opt(QFile::encodeName(path).constData(), &o);
        ws = workbook_add_worksheet(wb, "Hoja1");
    }
    ~FloorBook()
    {
        workbook_close(wb);
        QFile::remove(path);
    }
    // Arial of `size`, bold or not, with a number format or none.
    lxw_format *format(int size, bool bold, const char *number = nullptr)
    {
        const std::string key = std::to_string(size) + (bold ? "b" : "") + (number ? number : "");
        lxw_format *&f = formats[key];
        if (!f) {
            f = workbook_add_format(wb);
            format_set_font_name(f, "Arial");
            format_set_font_size(f, size);
            if (bold)
                format_set_bold(f);
            if (number)
                format_set_num_format(f, number);
        }
        return f;
    }
    void text(int row, int col, const char *t, lxw_format *f)
    {
        if (*t)
            worksheet_write_string(ws, lxw_row_t(row - 1), lxw_col_t(col - 1), t, f);
        else
            worksheet_write_blank(ws, lxw_row_t(row - 1), lxw_col_t(col - 1), f);
    }
    void number(int row, int col, double v, lxw_format *f) { worksheet_write_number(ws, lxw_row_t(row - 1), lxw_col_t(col - 1), v, f); }
    void width(int col, int w) { worksheet_set_column(ws, lxw_col_t(col - 1), lxw_col_t(col - 1), w, nullptr); }
};

// A code table's names by code, read once.
std::unordered_map<std::string, std::string> names(const QString &table, const char *code, const char *name)
{
    Native q(QStringLiteral("SELECT %1, %2 FROM %3").arg(Database::quote(QLatin1String(code)), Database::quote(QLatin1String(name)), table));
    q.run({});
    std::unordered_map<std::string, std::string> out;
    while (q.next())
        out.emplace(q.text(0), q.text(1));
    return out;
}

// ExcelNomina1_Win's work: its pages of lines and employees, the names beside them, and
// its cells.
void floorNomina1(benchmark::State &state, const EngineSetup *e, int employees)
{
    use(*e, employees);
    const bench::CasePeak peak;
    const qz::exports::InventoryStatements sql = qz::exports::inventoryStatements();
    for (auto _ : state) {
        FloorBook book;
        Native company(QStringLiteral("SELECT \"NOM_EMP\" FROM %1 WHERE \"CODEMP\" = ?").arg(t(qz::QZNOMPAR::def())));
        Native conceptRow(QStringLiteral("SELECT \"DESCRIP\" FROM %1 WHERE \"CODCON\" = ?").arg(t(qz::QZNOMCON::def())));
        Native first(sql.firstLines), lines(sql.lines), people(sql.employees);
        const auto positions = names(t(qz::QZNOMCAR::def()), "COD_CAR", "DES_CAR");
        const auto units = names(t(qz::QZNOMSUC::def()), "CODSUC", "DESCRIP");
        const auto types = names(t(qz::QZNOMTIP::def()), "CODTIP", "DESCRIP");
        lxw_format *title = book.format(10, true), *plain = book.format(10, false),
                   *money = book.format(10, false, "#,##0.00"), *date = book.format(10, false, "dd/mm/yyyy");
        company.run({1});
        book.text(1, 1, company.next() ? company.text(0) : "", book.format(12, true));
        book.text(2, 1, "Inventario de Personal", title);
        book.text(4, 1, "Numero ", title);
        conceptRow.run({1});
        const std::string conceptName = conceptRow.next() ? conceptRow.text(0) : "";
        const char *titles[] = {"Nombre", "Doc.Identidad", "Sexo", "Nacionalidad", "Fecha Ingreso", "Cargo o puesto",
                                "Area Administrativa", "Localidad", conceptName.c_str(), "Incidencias", "Costo Total",
                                "Forma de calculo", "Observaciones"};
        for (int c = 0; c < 13; ++c)
            book.text(7, c + 1, titles[c], title);
        for (const auto &[col, w] : std::vector<std::pair<int, int>>{{1, 40}, {3, 6}, {5, 16}, {6, 40}, {7, 40}, {8, 40}, {13, 40}})
            book.width(col, w);
        struct Person {
            std::string apenom, cedula, sexo, nacionalidad, codcargo, tipnom, codsuc;
            qint64 fecing = 0;
        };
        int row = 8;
        QString after = QStringLiteral("");
        for (bool firstPage = true;; firstPage = false) {
            Native &page = firstPage ? first : lines;
            page.run({1, 1, 1, QStringLiteral("A"), after});
            struct Line {
                std::string ficha;
                double amount, others;
            };
            std::vector<Line> read;
            while (page.next())
                read.push_back({page.text(0), page.amount(1), page.amount(2)});
            if (read.empty())
                break;
            people.run({QString::fromStdString(read.front().ficha), QString::fromStdString(read.back().ficha), 1,
                        QStringLiteral("A")});
            std::unordered_map<std::string, Person> byFicha;
            while (people.next())
                byFicha[people.text(0)] = {people.text(1), people.text(2), people.text(3), people.text(4),
                                           people.text(6), people.text(7), people.text(8), people.integer(5)};
            for (const Line &l : read) {
                const Person &p = byFicha[l.ficha];
                const auto name = [](const auto &map, const std::string &code) {
                    const auto it = map.find(code);
                    return it == map.end() ? "" : it->second.c_str();
                };
                ++row;
                book.text(row, 1, p.apenom.c_str(), plain);
                book.text(row, 2, p.cedula.c_str(), plain);
                book.text(row, 3, p.sexo.substr(0, 1).c_str(), plain);
                book.text(row, 4, p.nacionalidad.substr(0, 1).c_str(), plain);
                book.number(row, 5, double(p.fecing - qz::exports::kSerialOffset), date);
                book.text(row, 6, name(positions, p.codcargo), plain);
                book.text(row, 7, name(units, p.codsuc), plain);
                book.text(row, 8, name(types, p.tipnom), plain);
                book.number(row, 9, l.amount, money);
                book.number(row, 10, l.others, money);
                book.number(row, 11, l.amount + l.others, money);
                book.text(row, 12, "", plain);
                book.text(row, 13, "", plain);
            }
            if (int(read.size()) < qz::exports::kPageRows)
                break;
            after = QString::fromStdString(read.back().ficha);
        }
        }
    state.counters["peak_kB"] = peak.growthKb();
}

// Excel_Tavrel_Activo's work: its transaction, the scratch list emptied and filled by
// the program's statements (its keys made again after the fill), read back by the
// program's statement, and its cells.
void floorActivo(benchmark::State &state, const EngineSetup *e, int employees)
{
    use(*e, employees);
    const bench::CasePeak peak;
    for (auto _ : state) {
        FloorBook book;
        const qz::server::ScratchStatements scratch = qz::server::scratchStatements(qz::TMNOMPER::def());
        exec(pg() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
        if (pg())
            exec(QStringLiteral("SET LOCAL lock_timeout = '%1ms'").arg(qz::data::kBatchStartTimeoutMs));
        if (!scratch.take.isEmpty())
            exec(scratch.take);
        for (const QString &drop : scratch.dropKeys)
            exec(drop);
        {
            Native empty(scratch.empty), fill(qz::server::tmNomPerFillStatement());
            empty.exec();
            fill.exec(qz::server::tmNomPerStates());
        }
        for (const QString &build : scratch.buildKeys)
            exec(build);
        if (!scratch.analyze.isEmpty())
            exec(scratch.analyze);
        Native company(QStringLiteral("SELECT \"NOM_EMP\" FROM %1 WHERE \"CODEMP\" = ?").arg(t(qz::QZNOMPAR::def())));
        company.run({1});
        lxw_format *bold = book.format(8, true), *plain = book.format(8, false),
                   *whole = book.format(8, false, "#,##0"), *money = book.format(8, false, "#,##0.00");
        book.text(1, 1, company.next() ? company.text(0) : "", bold);
        const char *titles[] = {"Cliente", "Zona", "Ficha", "Trabajador", "Do.Ident.", "F.Nacimiento", "Cargo",
                                "F.Ingreso", "Sueldo", "Estado", "Sexo"};
        for (int c = 0; c < 11; ++c)
            book.text(4, c + 1, titles[c], bold);
        const qz::exports::ActiveStaffStatements sql = qz::exports::activeStaffStatements();
        Native first(sql.first), next(sql.next);
        QVariantList after;
        int row = 5;
        for (Native *page = &first;; page = &next) {
            page->run(after);
            int rows = 0;
            while (page->next()) {
                ++row;
                for (int c : {0, 1, 2, 3})
                    book.text(row, c + 1, page->text(c), plain);
                book.text(row, 5, page->text(4), whole);
                book.text(row, 6, qz::formatDate(int(page->integer(5)), QStringLiteral("d06b")).toUtf8().constData(), plain);
                book.text(row, 7, page->text(6), plain);
                book.text(row, 8, qz::formatDate(int(page->integer(7)), QStringLiteral("d06b")).toUtf8().constData(), plain);
                book.number(row, 9, page->amount(8), money);
                book.text(row, 10, page->text(9), plain);
                book.text(row, 11, page->text(10), plain);
                if (++rows == qz::exports::kPageRows)
                    after = {page->integer(11), page->integer(12), QString::fromUtf8(page->text(13)),
                             QString::fromUtf8(page->text(14)), page->integer(15)};
            }
            if (rows < qz::exports::kPageRows)
                break;
        }
        exec(QStringLiteral("COMMIT"));
    }
    state.counters["peak_kB"] = peak.growthKb();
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
    bench::initialize(&argc, argv);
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
    const std::vector<std::pair<std::string, int>> sizes{{"small", kSmall}, {"large", kLarge}};
    for (const EngineSetup &e : engines.list()) {
        const std::string eng = e.label.toStdString();
        for (const auto &[label, n] : sizes) {
            const EngineSetup *ep = &e;
            const int employees = n;
            auto reg = [&](const std::string &what, void (*fn)(benchmark::State &, const EngineSetup *, int)) {
                bench::add(eng + "/" + what + "/" + label, [=](benchmark::State &s) { fn(s, ep, employees); })
                    ->Iterations(1)
                    ->Unit(benchmark::kMillisecond);
            };
            reg("nomina1_program", programNomina1);
            reg("nomina1_floor", floorNomina1);
            reg("activo_program", programActivo);
            reg("activo_floor", floorActivo);
            reg("det_rebuild_program", programRebuild);
            reg("det_rebuild_one_insert", singleInsertRebuild);
        }
    }

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nsmall = %d employees / %d lines, large = %d employees / %d lines\n", kSmall,
                kSmall * kLinesPerEmployee, kLarge, kLarge * kLinesPerEmployee);
    bench::RatioReporter::printHeader("program / floor (time per export):");
    for (const EngineSetup &e : engines.list()) {
        const std::string eng = e.label.toStdString() + "/";
        for (const char *size : {"small", "large"}) {
            const std::string sz = size;
            reporter.print(eng + "nomina1 " + sz + " program / floor", {eng + "nomina1_program/" + sz},
                           {eng + "nomina1_floor/" + sz});
            reporter.print(eng + "activo " + sz + " program / floor", {eng + "activo_program/" + sz},
                           {eng + "activo_floor/" + sz});
            reporter.print(eng + "det_rebuild " + sz + " program / one INSERT", {eng + "det_rebuild_program/" + sz},
                           {eng + "det_rebuild_one_insert/" + sz});
        }
    }
    bench::RatioReporter::printHeader("cost per line, large / small (near 1: the cost per line does not grow):");
    for (const EngineSetup &e : engines.list())
        for (const char *what : {"nomina1", "activo", "det_rebuild"}) {
            const std::string name = e.label.toStdString() + "/" + what + "_program";
            reporter.print(name, {name + "/large"}, {name + "/small"}, {}, double(kSmall) / kLarge);
        }
    std::printf("\npeak memory of each case above the process's at its start, kB (min / median / max):\n");
    for (const EngineSetup &e : engines.list())
        for (const char *what : {"nomina1_program", "nomina1_floor", "activo_program", "activo_floor"})
            for (const char *size : {"small", "large"}) {
                const std::string name = e.label.toStdString() + "/" + what + "/" + size;
                reporter.printCounter(name, name, "peak_kB");
            }
    bench::RatioReporter::printHeader("peak memory large / small (near 1: constant memory):");
    for (const EngineSetup &e : engines.list())
        for (const char *what : {"nomina1_program", "activo_program"}) {
            const std::string name = e.label.toStdString() + "/" + what;
            reporter.print(name, {name + "/large"}, {name + "/small"}, {}, 1, 56, "peak_kB");
        }
    benchmark::Shutdown();
    qz::ui::TestSeam::uninstall();
    engines.tearDown();
    return 0;
}
