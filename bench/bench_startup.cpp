// Start-up on an installation with 100 000 employees:
//  - start to the login window: settings, database, the login's preparation
//    (first-run checks on an installed database) until its window opens;
//  - login to the frame: from an accepted login to the frame ready with its
//    counters (nationality check, menu set-up, splash, payroll type's database,
//    counters, contracts and notes checks, the daily state update);
//  - the counter procedure alone, which the two are compared with;
//  - SQLite: start to the frame (login accepted at once), alone and while a colleague
//    holds a write transaction for 500 ms from the moment the start begins.
// SQLite always; PostgreSQL too when QZ_TEST_PG_HOST is set. QZ_BENCH_EMPLOYEES
// changes the number of employees. Windows run on the offscreen platform, driven
// by the test seam.
#include "BenchSupport.h"
#include "app/MainPersonal.h"
#include "app/Program.h"
#include "app/Splash.h"
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "server/PassThrough.h"
#include "siblings/Libraries.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <thread>

using bench::die;
using qz::data::Database;
using qz::ui::TestSeam;

namespace {

int employees = 100000;

struct Installation {
    QString label;
    std::unique_ptr<QTemporaryDir> folder;
    QString pgDatabase; // empty on SQLite
};

std::vector<std::unique_ptr<Installation>> installations;

QString sourceSqlFolder()
{
    return QDir(QStringLiteral(QZ_SOURCE_DIR)).absoluteFilePath(QStringLiteral("sql"));
}

void writeSettings(const Installation &in, bool pg)
{
    const QString dir = in.folder->path();
    QDir().mkpath(dir + QStringLiteral("/datos"));
    QFile f(dir + QStringLiteral("/Sistemas.ini"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        die(QStringLiteral("cannot write Sistemas.ini"));
    QTextStream out(&f);
    out << "[Sistemas]\nRutaDatos=" << dir << "/datos\nTipoNomina=1\n\n"
        << "[Instalacion]\nUsuarioInicial=BENCH\nClaveInicial=BENCH1\n\n"
        << "[BaseDatos]\nSistema=1\nScripts=" << sourceSqlFolder() << "\n";
    if (pg)
        out << "Motor=postgresql\nServidor=" << bench::pgHost() << "\nPuerto=" << bench::pgPort()
            << "\nBaseDatos=" << in.pgDatabase << "\nUsuario=" << bench::pgUser() << "\n";
    else
        out << "Motor=sqlite\n";
}

// The login of the benchmark: accepted at once, the only payroll type fixed.
int quickLogin()
{
    qz::GLO.CODUSER = QStringLiteral("BENCH");
    qz::GLO.ACCUSU = 1;
    qz::TipoNominaEnLogin = 1;
    qz::GLO.CODTIP = 1;
    qz::GLO.NOMTIP = QStringLiteral("Semanal");
    return 1;
}

// First start on an empty folder (the real login prepares the databases, then
// its window is left), then the employees of payroll type 1.
void prepare(Installation &in)
{
    QDir::setCurrent(in.folder->path());
    TestSeam::clear();
    TestSeam::onOpen(QStringLiteral("Login"), [](qz::ui::Window &w) { w.press(QStringLiteral("salir")); });
    qz::app::Main_Personal();
    if (!TestSeam::openedWindows().contains(QStringLiteral("Login")))
        die(QStringLiteral("the first start did not reach the login window"));

    QString error;
    const QString type = Database::typeDatabaseName(1);
    if (!Database::setActiveTypeDatabase(type, &error)) {
        for (const auto &m : TestSeam::messages())
            error += QStringLiteral("\n  shown: ") + m.text;
        die(error);
    }
    const QString per = Database::sqlName(qz::QZNOMPER::def());
    const bool pg = Database::engine() == qz::data::Engine::PostgreSQL;
    const QString cols = QStringLiteral(" (\"FICHA\", \"CEDULA\", \"APENOM\", \"TIPNOM\", \"ESTADO\", \"TIPEMP\", "
                                        "\"FECFIN\", \"NACIONALIDAD\") ");
    if (pg) {
        if (!Database::exec(QStringLiteral("INSERT INTO ") + per + cols
                                + QStringLiteral("SELECT g::text, 'V-' || g, 'APELLIDO' || g || ',NOMBRE', 1, "
                                                 "(ARRAY['Activo','Activo','Activo','Vacaciones','Suspendido','Inactivo'])"
                                                 "[1 + g % 6], CASE WHEN g % 4 = 0 THEN 'Contratado' ELSE 'Fijo' END, "
                                                 "CASE WHEN g % 4 = 0 THEN 90000 + g % 1000 ELSE 0 END, 'Venezolana' "
                                                 "FROM generate_series(1, ?) g"),
                            {employees}, &error))
            die(error);
    } else {
        static const char *const states[] = {"Activo", "Activo", "Activo", "Vacaciones", "Suspendido", "Inactivo"};
        const QString insert =
            QStringLiteral("INSERT INTO ") + per + cols + QStringLiteral("VALUES (?, ?, ?, 1, ?, ?, ?, 'Venezolana')");
        const auto employee = [](QSqlQuery &q, int row) {
            const int i = row + 1;
            q.bindValue(0, QString::number(i));
            q.bindValue(1, QStringLiteral("V-%1").arg(i));
            q.bindValue(2, QStringLiteral("APELLIDO%1,NOMBRE").arg(i));
            q.bindValue(3, QLatin1String(states[i % 6]));
            q.bindValue(4, i % 4 == 0 ? QStringLiteral("Contratado") : QStringLiteral("Fijo"));
            q.bindValue(5, i % 4 == 0 ? 90000 + i % 1000 : 0);
        };
        if (!bench::inOneTransaction([&] { return bench::insertRows(insert, employees, employee, &error); }, &error))
            die(error);
    }
    Database::exec(QStringLiteral("ANALYZE"), {}, nullptr);

    // The default nationality was chosen at the first start.
    qz::data::Table nac(qz::NAC);
    qz::NAC.clear();
    qz::NAC.NACIONALIDAD = QStringLiteral("Venezolana");
    if (!nac.add())
        die(nac.errorText());
}

void startToLogin(benchmark::State &state, Installation *in)
{
    QDir::setCurrent(in->folder->path());
    qz::app::MainPersonal::setLoginForTest(nullptr);
    for (auto _ : state) {
        TestSeam::clear();
        QElapsedTimer t;
        qint64 ns = 0;
        TestSeam::onOpen(QStringLiteral("Login"), [&](qz::ui::Window &w) {
            ns = t.nsecsElapsed();
            w.press(QStringLiteral("salir"));
        });
        t.start();
        qz::app::Main_Personal();
        if (ns == 0)
            state.SkipWithError("the login window did not open");
        state.SetIterationTime(double(ns) / 1e9);
    }
}

void loginToFrame(benchmark::State &state, Installation *in)
{
    QDir::setCurrent(in->folder->path());
    QElapsedTimer t;
    qz::app::MainPersonal::setLoginForTest([&t] {
        const int r = quickLogin();
        t.start();
        return r;
    });
    for (auto _ : state) {
        TestSeam::clear();
        qint64 ns = 0;
        qint32 todos = -1;
        TestSeam::onOpen(QStringLiteral("Main_Personal"), [&](qz::ui::Window &w) {
            ns = t.nsecsElapsed();
            auto &f = dynamic_cast<qz::app::MainPersonal &>(w);
            todos = f.counters().TODOS;
            f.takeAccepted(77);
        });
        qz::app::Main_Personal();
        if (ns == 0 || todos != employees)
            state.SkipWithError("the frame did not open with its counters");
        state.SetIterationTime(double(ns) / 1e9);
    }
    qz::app::MainPersonal::setLoginForTest(nullptr);
}

// A colleague's program: its own connection to the main database, a write
// transaction held for `ms` from the moment `holding` is set.
void colleagueHolding(const QString &file, int ms, std::promise<void> &holding)
{
    const QString name = QStringLiteral("bench-colleague");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("BEGIN IMMEDIATE"));
        q.exec(QStringLiteral("UPDATE \"QZNOMPAR\" SET \"PROXFICHA\" = \"PROXFICHA\""));
        holding.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        q.exec(QStringLiteral("COMMIT"));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void startToFrame(benchmark::State &state, Installation *in, bool colleague)
{
    QDir::setCurrent(in->folder->path());
    qz::app::MainPersonal::setLoginForTest(&quickLogin);
    const QString file = in->folder->path() + QStringLiteral("/datos/QZNOMMSSQL.db");
    for (auto _ : state) {
        TestSeam::clear();
        qint64 ns = 0;
        QElapsedTimer t;
        TestSeam::onOpen(QStringLiteral("Main_Personal"), [&](qz::ui::Window &w) {
            ns = t.nsecsElapsed();
            dynamic_cast<qz::app::MainPersonal &>(w).takeAccepted(77);
        });
        std::thread holder;
        if (colleague) {
            std::promise<void> holding;
            holder = std::thread([&] { colleagueHolding(file, 500, holding); });
            holding.get_future().wait();
        }
        t.start();
        qz::app::Main_Personal();
        if (holder.joinable())
            holder.join();
        if (ns == 0)
            state.SkipWithError("the frame did not open");
        state.SetIterationTime(double(ns) / 1e9);
    }
    qz::app::MainPersonal::setLoginForTest(nullptr);
}

void counterAlone(benchmark::State &state, Installation *in)
{
    QDir::setCurrent(in->folder->path());
    // The frame left the settings configured; the type's database is made active here.
    QString error;
    if (!Database::setActiveTypeDatabase(Database::typeDatabaseName(1), &error))
        die(error);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const auto r = qz::server::PassThrough::call(QStringLiteral("sp_qznomcontador"), {QStringLiteral("QZNOMMSSQL000001")});
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        if (!r.ok)
            state.SkipWithError(qPrintable(r.error));
        benchmark::DoNotOptimize(r.row);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::initialize(&argc, argv);
    employees = bench::sizeFromEnv("QZ_BENCH_EMPLOYEES", employees);
    const QString startFolder = QDir::currentPath();

    TestSeam::install();
    qz::app::SplashBase::setPeriodOverrideForTest(0);
    qz::app::registerAppProcedures();
    qz::siblings::Libraries::init();

    auto sqlite = std::make_unique<Installation>();
    sqlite->label = QStringLiteral("sqlite");
    sqlite->folder = std::make_unique<QTemporaryDir>();
    writeSettings(*sqlite, false);
    installations.push_back(std::move(sqlite));
    if (bench::pgConfigured()) {
        auto pg = std::make_unique<Installation>();
        pg->label = QStringLiteral("postgresql");
        pg->folder = std::make_unique<QTemporaryDir>();
        pg->pgDatabase = bench::createPgDatabase(QStringLiteral("qzbench_start_"));
        if (!pg->pgDatabase.isEmpty()) {
            writeSettings(*pg, true);
            installations.push_back(std::move(pg));
        }
    }
    for (auto &in : installations) {
        std::fprintf(stderr, "preparing %s with %d employees...\n", qPrintable(in->label), employees);
        prepare(*in);
    }

    for (auto &in : installations) {
        const std::string eng = in->label.toStdString();
        Installation *p = in.get();
        bench::add(eng + "/start_to_login_window", [p](benchmark::State &s) { startToLogin(s, p); })
            ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
        bench::add(eng + "/login_to_frame_with_counters", [p](benchmark::State &s) { loginToFrame(s, p); })
            ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
        if (in->pgDatabase.isEmpty()) {
            bench::add(eng + "/start_to_frame", [p](benchmark::State &s) { startToFrame(s, p, false); })
                ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
            bench::add(eng + "/start_to_frame_colleague_500ms", [p](benchmark::State &s) { startToFrame(s, p, true); })
                ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
        }
        bench::add(eng + "/counter_procedure_alone", [p](benchmark::State &s) { counterAlone(s, p); })
            ->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
    }

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    bench::RatioReporter::printHeader("compared with the counter procedure alone (time per iteration):");
    for (auto &in : installations) {
        const std::string eng = in->label.toStdString();
        for (const char *what : {"start_to_login_window", "login_to_frame_with_counters"})
            reporter.printRatio(eng, what, "counter_procedure_alone", (std::string(what) + " / counter procedure").c_str());
    }
    reporter.printRatio("sqlite", "start_to_frame_colleague_500ms", "start_to_frame",
                        "start to frame with a colleague's 500 ms transaction / alone");
    benchmark::Shutdown();

    qz::siblings::Libraries::kill();
    TestSeam::uninstall();
    QDir::setCurrent(startFolder);
    Database::closeThreadConnection();
    for (auto &in : installations)
        bench::dropPgDatabase(in->pgDatabase);
    return 0;
}
