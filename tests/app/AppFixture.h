#pragma once
// What the frame's tests share: an installation with a company, a user, payroll
// types and their databases; stand-in procedures that record their calls; a frame
// run with a scripted login.
#include "app/MainPersonal.h"
#include "app/Splash.h"
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/System.h"
#include "server/PassThrough.h"
#include "support/Seam.h"
#include "support/TestDb.h"
#include "ui/PleaseWait.h"
#include "ui/Procedures.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QHash>
#include <QSet>
#include <functional>
#include <memory>

namespace apptest {

using qz::ui::TestSeam;

inline QStringList &fakeCalls()
{
    static QStringList calls;
    return calls;
}

inline QHash<QString, std::function<void()>> &fakeHandlers()
{
    static QHash<QString, std::function<void()>> h;
    return h;
}

// Registers `name` as a procedure that records its call and runs `handler`.
inline void fake(const QString &name, std::function<void()> handler = {})
{
    // Registered again every time: another test may have put a real procedure there.
    fakeHandlers()[name] = std::move(handler);
    qz::ui::registerProcedure(name, [name] {
        fakeCalls() << name;
        if (auto h = fakeHandlers().value(name))
            h();
    });
}

// The per-type tables of a payroll type, in its own database (modes 1 and 2).
inline void createTypeTables(qint32 codtip)
{
    using qz::data::Database;
    if (Database::sistema() == 0)
        return;
    const QString name = Database::typeDatabaseName(codtip);
    QString error;
    ASSERT_TRUE(Database::createTypeDatabase(name, &error)) << error.toStdString();
    ASSERT_TRUE(Database::setActiveTypeDatabase(name, &error)) << error.toStdString();
    for (const qz::data::TableDef *def : qz::data::allTables()) {
        if (def->scope != qz::data::Scope::PerType)
            continue;
        for (const QString &sql : Database::createStatements(*def, name))
            ASSERT_TRUE(Database::exec(sql, {}, &error)) << error.toStdString();
    }
}

// Rows of the active payroll type's tables.
inline void addEmployee(const QString &ficha, const QString &tipemp, const QString &estado, qint32 fecfin,
                        const QString &nacionalidad = QStringLiteral("Venezolana"))
{
    qz::data::Table per(qz::PER);
    qz::PER.clear();
    qz::PER.FICHA = ficha;
    qz::PER.CEDULA = QStringLiteral("V-") + ficha;
    qz::PER.APENOM = QStringLiteral("Integrante ") + ficha;
    qz::PER.TIPNOM = 1;
    qz::PER.TIPEMP = tipemp;
    qz::PER.ESTADO = estado;
    qz::PER.FECFIN = fecfin;
    qz::PER.NACIONALIDAD = nacionalidad;
    ASSERT_TRUE(per.add()) << per.errorText().toStdString();
}

inline void addNote(qint32 number, const QString &ficha, qint16 notificar, qint32 apartir)
{
    qz::data::Table nta(qz::NTA);
    qz::NTA.clear();
    qz::NTA.NRONOTA = number;
    qz::NTA.FICHA = ficha;
    qz::NTA.DESNOTA = QStringLiteral("Nota");
    qz::NTA.NOTIFICAR = notificar;
    qz::NTA.APARTIR = apartir;
    ASSERT_TRUE(nta.add()) << nta.errorText().toStdString();
}

inline void useType(qint32 codtip)
{
    using qz::data::Database;
    if (Database::sistema() == 0)
        return;
    QString error;
    ASSERT_TRUE(Database::setActiveTypeDatabase(Database::typeDatabaseName(codtip), &error)) << error.toStdString();
}

struct Installation {
    QString permisos = QString(100, QLatin1Char('1'));
    bool company = true;
    quint8 manejacon = 1;
    quint8 diasVencimiento = 5;
    QList<std::pair<qint32, QString>> types = {{1, QStringLiteral("Semanal")}, {999999, QStringLiteral("Consolidado")}};
    bool nationality = true;
};

inline void install(const Installation &in)
{
    using qz::data::Table;
    if (in.company) {
        Table par(qz::PAR);
        qz::PAR.clear();
        qz::PAR.CODEMP = 1;
        qz::PAR.NOM_EMP = QStringLiteral("Empresa de Pruebas C.A.");
        qz::PAR.RIF = QStringLiteral("J-12345678-9");
        qz::PAR.USANIVEL1 = 1;
        qz::PAR.USANIVEL2 = 1;
        qz::PAR.USANIVEL3 = 1;
        qz::PAR.USANIVEL4 = 0;
        qz::PAR.USANIVEL5 = 0;
        qz::PAR.NOMNIV1 = QStringLiteral("Sucursal");
        qz::PAR.NOMNIV2 = QStringLiteral("Dirección");
        qz::PAR.NOMNIV3 = QStringLiteral("Gerencia");
        qz::PAR.MANEJACON = in.manejacon;
        qz::PAR.DIASVENCCONTRATOS = in.diasVencimiento;
        ASSERT_TRUE(par.add()) << par.errorText().toStdString();
    }
    Table sec(qz::SEC);
    qz::SEC.clear();
    qz::SEC.CODUSER = QStringLiteral("TEST");
    qz::SEC.PERMISOS = in.permisos;
    qz::SEC.ACCUSU = 1;
    ASSERT_TRUE(sec.add()) << sec.errorText().toStdString();
    Table tip(qz::TIP);
    for (const auto &[code, name] : in.types) {
        qz::TIP.clear();
        qz::TIP.CODTIP = code;
        qz::TIP.DESCRIP = name;
        ASSERT_TRUE(tip.add()) << tip.errorText().toStdString();
        createTypeTables(code);
    }
    if (in.nationality) {
        Table nac(qz::NAC);
        qz::NAC.clear();
        qz::NAC.NACIONALIDAD = QStringLiteral("Venezolana");
        ASSERT_TRUE(nac.add());
    }
}

// A frame test: a fresh installation in a folder that is the current one.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QZ_REQUIRE_DB();
        oldCwd_ = QDir::currentPath();
        fakeCalls().clear();
        fakeHandlers().clear();
        TestSeam::install();
        qz::app::SplashBase::setPeriodOverrideForTest(0);
    }

    void TearDown() override
    {
        TestSeam::uninstall();
        qz::server::PassThrough::clearOverrides();
        qz::app::MainPersonal::setLoginForTest(nullptr);
        qz::ExternalPrograms::setStarter(nullptr);
        qz::app::SplashBase::setPeriodOverrideForTest(-1);
        qz::ReportKit::desktopThread = 0;
        qz::ReportKit::closeDownPosted = false;
        QDir::setCurrent(oldCwd_);
        db_.reset();
        qz::resetGlobals();
    }

    // Creates the database in mode `sistema`, makes its folder the current one.
    void prepare(int sistema, const Installation &in = {})
    {
        db_ = std::make_unique<qz::test::TestDatabase>(sistema);
        QDir::setCurrent(db_->folder());
        install(in);
    }

    // The login: user TEST; with `singleType` the login fixes type 1 itself.
    void login(quint8 administrator = 1, bool singleType = true, int result = 1)
    {
        qz::app::MainPersonal::setLoginForTest([=, this] {
            ++logins_;
            qz::GLO.CODUSER = QStringLiteral("TEST");
            qz::GLO.ACCUSU = administrator;
            qz::GLO.VERSION = QStringLiteral("1.0");
            qz::TipoNominaEnLogin = singleType ? 1 : 0;
            if (singleType) {
                qz::GLO.CODTIP = 1;
                qz::GLO.NOMTIP = QStringLiteral("Semanal");
            }
            return result;
        });
    }

    // The counter procedure answers `row` and counts its calls.
    void counters(QStringList row)
    {
        counterRow_ = std::move(row);
        qz::server::PassThrough::overrideForTest(QStringLiteral("sp_qznomcontador"), [this](const QVariantList &a) {
            ++counterCalls_;
            counterArgs_ = a;
            return counterFails_ ? qz::server::CallResult::failure(QStringLiteral("fallo del servidor"))
                                 : qz::server::CallResult::success(counterRow_);
        });
    }

    static QStringList row14(int base = 1)
    {
        QStringList r;
        for (int i = 0; i < 14; ++i)
            r << QString::number(base + i);
        return r;
    }

    // Runs the frame; `script` acts once it has opened (and should close it).
    qz::app::MainPersonal::Outcome runFrame(std::function<void(qz::app::MainPersonal &)> script = {})
    {
        TestSeam::onOpen(QStringLiteral("Main_Personal"), [script](qz::ui::Window &w) {
            auto &f = dynamic_cast<qz::app::MainPersonal &>(w);
            if (script)
                script(f);
            f.takeAccepted(77);
        });
        return qz::app::Main_Personal();
    }

    std::unique_ptr<qz::test::TestDatabase> db_;
    QString oldCwd_;
    int logins_ = 0;
    int counterCalls_ = 0;
    bool counterFails_ = false;
    QStringList counterRow_;
    QVariantList counterArgs_;
};

} // namespace apptest
