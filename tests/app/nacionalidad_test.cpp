// The default-nationality question of the first start, and the splash windows.
#include "AppFixture.h"

#include "app/Nacionalidad.h"
#include "server/Procedures.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>

using namespace apptest;

class Nationality : public ::testing::Test {
protected:
    void SetUp() override
    {
        QZ_REQUIRE_DB();
        db_ = std::make_unique<qz::test::TestDatabase>(1);
        createTypeTables(1);
        TestSeam::install();
    }
    void TearDown() override
    {
        TestSeam::uninstall();
        qz::server::PassThrough::clearOverrides();
    }
    static QStringList nationalities()
    {
        QStringList out;
        qz::data::Table nac(qz::NAC);
        nac.setStart(qz::NACIONALIDADES::KEYNAC01);
        while (nac.next())
            out << qz::NAC.NACIONALIDAD;
        return out;
    }
    // The prompt: first refused blank, then the nationality typed.
    static void answerPrompt(const QString &typed)
    {
        TestSeam::onOpen(QStringLiteral("Pide_Nacionalidad"), [typed](qz::ui::Window &w) {
            w.press(QStringLiteral("&Aceptar"));
            EXPECT_TRUE(w.isVisible()); // a blank nationality is refused
            w.type(QStringLiteral("NACIONALIDAD"), typed);
            w.press(QStringLiteral("&Aceptar"));
        });
    }
    std::unique_ptr<qz::test::TestDatabase> db_;
};

TEST_F(Nationality, TypedValueReachesTheProcedureUnchangedAndBecomesTheFirstRow)
{
    const QString typed = QStringLiteral("Panameña d'Ávila; --");
    QVariantList sent;
    qz::server::PassThrough::overrideForTest(QStringLiteral("spu_AsignaNacionalidad"), [&](const QVariantList &a) {
        sent = a;
        return qz::server::CallResult::success();
    });
    answerPrompt(typed);
    qz::app::AsignarNacionalidad();
    EXPECT_EQ(sent, QVariantList{typed});
    EXPECT_EQ(nationalities(), QStringList{typed});
    const auto shown = TestSeam::messages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].text, QStringLiteral("Indicar la nacionalidad por defecto que usará el sistema es obligatorio."));
    EXPECT_EQ(shown[0].caption, QStringLiteral("Mensaje de Advertencia"));
    EXPECT_EQ(shown[1].text, QStringLiteral("La actualización de nacionalidad fue ejecutada."));
    EXPECT_FALSE(qz::ui::windowMenOpen());

    // Later starts ask nothing and send nothing.
    sent.clear();
    TestSeam::clear();
    qz::app::AsignarNacionalidad();
    EXPECT_TRUE(TestSeam::openedWindows().isEmpty());
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(Nationality, FailedAssignmentIsReportedAndAskedAgainNextTime)
{
    qz::server::PassThrough::overrideForTest(QStringLiteral("spu_AsignaNacionalidad"), [](const QVariantList &) {
        return qz::server::CallResult::failure(QStringLiteral("sin conexión"));
    });
    answerPrompt(QStringLiteral("Venezolana"));
    qz::app::AsignarNacionalidad();
    EXPECT_TRUE(nationalities().isEmpty());
    ASSERT_FALSE(TestSeam::messages().isEmpty());
    EXPECT_EQ(TestSeam::messages().last().text, QStringLiteral("Error actualizando nacionalidades| Error: sin conexión"));
    EXPECT_EQ(TestSeam::messages().last().caption, QStringLiteral("Mensaje de Error"));

    qz::server::PassThrough::clearOverrides();
    TestSeam::clear();
    answerPrompt(QStringLiteral("Venezolana"));
    qz::app::AsignarNacionalidad();
    EXPECT_EQ(TestSeam::openedWindows(), QStringList{"Pide_Nacionalidad"});
}

// A count that fails (here the table cannot be read at all) is reported and is no
// empty table: nothing is asked, sent or added.
TEST_F(Nationality, AFailedCountAsksNothing)
{
    bool sent = false;
    qz::server::PassThrough::overrideForTest(QStringLiteral("spu_AsignaNacionalidad"), [&](const QVariantList &) {
        sent = true;
        return qz::server::CallResult::success();
    });
    ASSERT_TRUE(qz::data::Database::exec(QStringLiteral("DROP TABLE ") + qz::data::Database::sqlName(qz::NACIONALIDADES::def())));
    qz::app::AsignarNacionalidad();
    EXPECT_TRUE(TestSeam::openedWindows().isEmpty());
    EXPECT_FALSE(sent);
    ASSERT_EQ(TestSeam::messages().size(), 1);
    EXPECT_TRUE(TestSeam::messages().first().text.startsWith(QStringLiteral("Error leyendo nacionalidades| Error: ")));
}

TEST_F(Nationality, EmployeesWithoutOneGetIt)
{
    qz::data::Table tip(qz::TIP);
    qz::TIP.clear();
    qz::TIP.CODTIP = 1;
    qz::TIP.DESCRIP = QStringLiteral("Semanal");
    ASSERT_TRUE(tip.add());
    useType(1);
    addEmployee(QStringLiteral("1"), QStringLiteral("Fijo"), QStringLiteral("Activo"), 0, QString());
    addEmployee(QStringLiteral("2"), QStringLiteral("Fijo"), QStringLiteral("Activo"), 0, QStringLiteral("Colombiana"));
    const QString typed = QStringLiteral("O'Higgins");
    answerPrompt(typed);
    qz::app::AsignarNacionalidad();
    EXPECT_EQ(nationalities(), QStringList{typed});
    qz::data::Table per(qz::PER);
    qz::PER.FICHA = QStringLiteral("1");
    ASSERT_TRUE(per.fetch(qz::QZNOMPER::KEYPER03));
    EXPECT_EQ(qz::PER.NACIONALIDAD, typed);
    qz::PER.FICHA = QStringLiteral("2");
    ASSERT_TRUE(per.fetch(qz::QZNOMPER::KEYPER03));
    EXPECT_EQ(qz::PER.NACIONALIDAD, QStringLiteral("Colombiana"));
}

class Splash : public Nationality {};

TEST_F(Splash, StartUpSplashFillsItsBarThenClosesOnItsTimer)
{
    install(Installation{});
    qz::GLO.DB = QStringLiteral("Versión 1.0");
    TestSeam::onOpen(QStringLiteral("SplashitEspecial"), [](qz::ui::Window &w) {
        auto &s = dynamic_cast<qz::app::SplashitEspecial &>(w);
        EXPECT_EQ(s.progressBar()->value(), s.progressBar()->maximum());
        EXPECT_EQ(s.progressBar()->maximum(), 5000);
        EXPECT_TRUE(s.timerRunning());
        EXPECT_EQ(s.periodMs(), 2000);
        EXPECT_EQ(w.text(QStringLiteral("PAR.NOM_EMP")), QStringLiteral("Empresa de Pruebas C.A."));
        EXPECT_EQ(w.text(QStringLiteral("PAR.RIF")), QStringLiteral("J-12345678-9"));
        EXPECT_EQ(w.text(QStringLiteral("GLO.DB")), QStringLiteral("Versión 1.0"));
        s.onTimer();
        EXPECT_FALSE(w.isVisible());
    });
    qz::app::runSplashitEspecial();
    EXPECT_TRUE(TestSeam::closedBySeam().isEmpty());
}

TEST_F(Splash, AboutWindowClosesOnAClick)
{
    install(Installation{});
    TestSeam::onOpen(QStringLiteral("Splashit"), [](qz::ui::Window &w) {
        auto &s = dynamic_cast<qz::app::Splashit &>(w);
        EXPECT_EQ(s.periodMs(), 5000);
        EXPECT_TRUE(s.timerRunning());
        EXPECT_EQ(w.text(QStringLiteral("PAR.NOM_EMP")), QStringLiteral("Empresa de Pruebas C.A."));
        QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&w, &click);
        EXPECT_FALSE(w.isVisible());
    });
    qz::app::runSplashit();
    EXPECT_TRUE(TestSeam::closedBySeam().isEmpty());
    EXPECT_EQ(qz::GlobalResponse, 0);
}
