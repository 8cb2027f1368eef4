// The login: passwords compared without regard to case and trailing blanks, three
// wrong passwords, unknown users, password expiry with its postponements, the
// single-type path, and a click on "&Iniciar sesión" that never skips the check.
#include "security/Login.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Fecha.h"
#include "platform/Ini.h"
#include "platform/PrintQString.h"
#include "setup/Seeding.h"
#include "support/Seam.h"
#include "support/TestDb.h"
#include "ui/GlobalWindows.h"
#include "ui/Message.h"
#include "ui/Procedures.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"
#include "zundaril/Passwords.h"
#include "zundaril/Zundaril.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>

using namespace qz;
using qz::security::Expiry;
using qz::test::shownTexts;
using qz::ui::TestSeam;
using qz::ui::Window;

namespace {

const QString kIniciar = QStringLiteral("&Iniciar sesión");
const QString kClaveErrada = QStringLiteral("La clave indicada no existe");
const QString kNoRegistrado = QStringLiteral(" Ud. no está registrado como usuario");
const QString kIntentos = QStringLiteral("Número de intentos excedido. Cancelando programa....");
const QString kExpiradaForzada = QStringLiteral(
    "Su clave de acceso al sistema ha expirado.|No se permitirá el acceso al sistema.|¿Desea Ud. cambiarla ahora?");
const QString kExpirada = QStringLiteral("Su clave de acceso al sistema ha expirado.|¿Desea Ud. cambiarla ahora?");

struct UserRow {
    QString code;
    QString password;
    qint16 expira = 0;
    qint16 dias = 0;
    qint16 postergaciones = 0;
    qint32 fechaCambio = 0;
};

void addUser(const UserRow &u)
{
    data::Table sec(SEC);
    SEC.clear();
    SEC.CODUSER = u.code;
    SEC.DESCRIP = zundaril::FCRIPT(QStringLiteral("Usuario ") + u.code);
    SEC.NIVEL = 1;
    SEC.CLAVE = hashSecret(u.password);
    SEC.PERMISOS = QString(53, QLatin1Char('1'));
    SEC.EXPIRA = u.expira;
    SEC.DIASVALIDEZ = u.dias;
    SEC.POSTERGACIONES = u.postergaciones;
    SEC.FECHACAMBIO = u.fechaCambio;
    SEC.ENCRIPTADO = 1;
    ASSERT_TRUE(sec.add()) << sec.errorText().toStdString();
}

void addType(qint32 code, const QString &name)
{
    data::Table tip(TIP);
    TIP.clear();
    TIP.CODTIP = code;
    TIP.DESCRIP = name;
    TIP.CONCEPTOSGLO = QStringLiteral("G");
    ASSERT_TRUE(tip.add()) << tip.errorText().toStdString();
}

// The user row as stored.
QZNOMSEC storedUser(const QString &code)
{
    data::Table sec(SEC);
    SEC.clear();
    SEC.CODUSER = code;
    EXPECT_TRUE(sec.fetch(QZNOMSEC::KEYSEC01));
    return SEC;
}

// Types the code and the password into the fields as the user does (no focus moves:
// the click alone must run the check), then clicks "&Iniciar sesión".
void clickLogin(Window &w, const QString &user, const QString &password)
{
    Window::setControlText(w.control(QStringLiteral("usuario")), user);
    Window::setControlText(w.control(QStringLiteral("clave")), password);
    w.button(kIniciar)->click();
}

class LoginTest : public ::testing::Test {
protected:
    void start(int sistema = 1)
    {
        setFastSecretHashing(true);
        db_ = std::make_unique<test::TestDatabase>(sistema);
        TestSeam::install();
    }
    // The default account TEST / CLAVE1 and its access to the four default types.
    void seed()
    {
        ASSERT_TRUE(setup::seedPayrollTypes());
        ASSERT_TRUE(setup::seedRemaining());
    }
    void TearDown() override
    {
        TestSeam::uninstall();
        db_.reset();
        setStartupFolder(QString());
    }
    // Queues a script for the login window and runs the login.
    int login(std::function<void(Window &)> script)
    {
        TestSeam::onOpen(QStringLiteral("Login"), std::move(script));
        return security::Login();
    }
    std::unique_ptr<test::TestDatabase> db_;
};

} // namespace

TEST(LoginRules, ExpiryState)
{
    const qint32 hoy = dayOf(2024, 6, 15);
    struct Case {
        const char *what;
        qint16 expira, postergaciones;
        qint32 fechaCambio;
        qint16 dias;
        Expiry want;
    };
    const Case cases[] = {
        {"not expiring, whatever the dates", 0, 9, hoy - 400, 30, Expiry::NotExpiring},
        {"flag other than 1 does not expire", 2, 0, hoy - 400, 30, Expiry::NotExpiring},
        {"within the period", 1, 0, hoy - 29, 30, Expiry::Valid},
        {"on the last day of the period it has expired", 1, 0, hoy - 30, 30, Expiry::Expired},
        {"long expired", 1, 4, hoy - 400, 30, Expiry::Expired},
        {"0 days of validity: expired from the day of the change on", 1, 0, hoy, 0, Expiry::Expired},
        {"five postponements: must change, whatever the dates", 1, 5, hoy, 365, Expiry::MustChange},
        {"more than five too", 1, 7, hoy - 400, 30, Expiry::MustChange},
    };
    for (const Case &c : cases)
        EXPECT_EQ(security::expiryState(c.expira, c.postergaciones, c.fechaCambio, c.dias, hoy), c.want) << c.what;
}

TEST(LoginRules, PasswordIgnoresCaseAndTrailingBlanks)
{
    setFastSecretHashing(true);
    const QString hash = hashSecret(QStringLiteral("Clave1"));
    for (const char *typed : {"Clave1", "CLAVE1", "clave1", "clave1  "})
        EXPECT_TRUE(security::passwordMatches(hash, QString::fromUtf8(typed))) << typed;
    for (const char *typed : {"Clave2", " Clave1", "Clave", ""})
        EXPECT_FALSE(security::passwordMatches(hash, QString::fromUtf8(typed))) << typed;
}

TEST_F(LoginTest, FirstLoginSeedsAndCompletesWithTheSettings)
{
    QZ_REQUIRE_DB();
    start();
    ui::openVentanaInicio();
    bool noticeClosed = false, echoHidden = false, cambiarHiddenInFields = false, cambiarShownAfterCheck = false;
    const int result = login([&](Window &w) {
        noticeClosed = !ui::ventanaInicioOpen(); // the start-up notice gives way to the login
        auto *clave = qobject_cast<QLineEdit *>(w.control(QStringLiteral("clave")));
        echoHidden = clave && clave->echoMode() == QLineEdit::Password;
        w.type(QStringLiteral("usuario"), QStringLiteral("TEST  "));
        cambiarHiddenInFields = !w.button(QStringLiteral("Cambiar clave"))->isVisible();
        // Leaving the password field brings the focus to "&Iniciar sesión": the check.
        w.type(QStringLiteral("clave"), QStringLiteral("clave1  "));
        cambiarShownAfterCheck = w.button(QStringLiteral("Cambiar clave"))->isVisible();
        EXPECT_EQ(w.text(QStringLiteral("version")), QStringLiteral("1.0"));
        EXPECT_EQ(w.text(QStringLiteral("empresa")), QStringLiteral("Empresa para Pruebas"));
        w.press(kIniciar);
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(noticeClosed);
    EXPECT_TRUE(echoHidden);
    EXPECT_TRUE(cambiarHiddenInFields);
    EXPECT_TRUE(cambiarShownAfterCheck);
    EXPECT_TRUE(TestSeam::messages().isEmpty()) << shownTexts().join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(GLO.CODUSER, QStringLiteral("TEST")); // as stored, not as typed
    EXPECT_TRUE(GLO.CLAVE.isEmpty());                // no password leaves the user row
    EXPECT_EQ(GLO.ENTER, 1);
    EXPECT_EQ(GLO.ACCUSU, 1);
    EXPECT_EQ(GLO.DB, QStringLiteral("Versión 1.0"));
    EXPECT_EQ(GLO.VERSION, QStringLiteral("1.0"));
    EXPECT_FALSE(DCT.NOMBREEQUIPO.isEmpty());
    EXPECT_EQ(GLO.MENSAJE2, QStringLiteral("Configurando archivos para inicio de sesión"));
    EXPECT_EQ(GLO.RUTA, db_->dataFolder());
    EXPECT_EQ(GLO.REPORTES, db_->dataFolder() + QStringLiteral("/Reportes"));
    EXPECT_EQ(GLO.EMPRESA, QStringLiteral("Empresa para Pruebas"));
    EXPECT_EQ(GLO.RUTACONTAB, QStringLiteral("MSQL"));
    EXPECT_EQ(GLO.RUTADATOSCONTAB, QStringLiteral("MSQL"));
    EXPECT_EQ(GLO.SUCURSAL, 1);
    EXPECT_EQ(GLO.DIRECCION, 1);
    EXPECT_EQ(DCT.NOMNIV1, QStringLiteral("Unidades"));
    EXPECT_EQ(TipoNominaEnLogin, 0); // four types: the frame chooses
}

// Attempts one after another, each a click with the code and the password filled in,
// or the password typed and the button pressed (the focus arriving on it checks
// once, then the click): what the login ends with and says. Unknown users use no
// attempt; the third wrong password ends the login; a wrong one never completes it.
TEST_F(LoginTest, AttemptsEndTheLoginOrComplete)
{
    QZ_REQUIRE_DB();
    start();
    seed();
    struct Attempt {
        const char *user, *password;
        bool typed = false;
    };
    const struct Case {
        const char *what;
        std::vector<Attempt> attempts;
        int result;
        QStringList messages;
    } cases[] = {
        {"three wrong passwords end the login",
         {{"TEST", "CLAVE2"}, {"TEST", "clave3"}, {"TEST", "x"}},
         0,
         {kClaveErrada, kClaveErrada, kClaveErrada, kIntentos}},
        {"unknown users use no attempt",
         {{"NADIE", "CLAVE1"}, {"NADIE", "CLAVE1"}, {"NADIE", "CLAVE1"}, {"NADIE", "CLAVE1"}, {"TEST", "mala"},
          {"TEST", "mala"}, {"TEST", "CLAVE1"}},
         1,
         {kNoRegistrado, kNoRegistrado, kNoRegistrado, kNoRegistrado, kClaveErrada, kClaveErrada}},
        {"a click with a wrong password never completes",
         {{"TEST", "OTRA"}, {"TEST", "clave1", true}},
         1,
         {kClaveErrada}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TestSeam::clear();
        int openBeforeTheLast = 0;
        const int result = login([&](Window &w) {
            for (size_t i = 0; i < c.attempts.size(); ++i) {
                const Attempt &a = c.attempts[i];
                if (a.typed) {
                    w.type(QStringLiteral("clave"), QString::fromUtf8(a.password));
                    w.press(kIniciar);
                } else {
                    clickLogin(w, QString::fromUtf8(a.user), QString::fromUtf8(a.password));
                }
                if (i + 1 < c.attempts.size())
                    openBeforeTheLast += w.isVisible();
            }
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(shownTexts(), c.messages);
        EXPECT_EQ(openBeforeTheLast, int(c.attempts.size()) - 1) << "each attempt but the last leaves the window open";
        EXPECT_TRUE(TestSeam::closedBySeam().isEmpty()) << "the login closed itself";
    }
}

TEST_F(LoginTest, EnteringThePasswordFieldLooksUpTheUser)
{
    QZ_REQUIRE_DB();
    start();
    seed();
    QString focusAfter;
    const int result = login([&](Window &w) {
        w.type(QStringLiteral("usuario"), QStringLiteral("NADIE"));
        focusAfter = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        w.press(QStringLiteral("salir"));
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(shownTexts(), QStringList({kNoRegistrado}));
    EXPECT_EQ(focusAfter, QStringLiteral("usuario"));
}

// Each message of the check leaves the focus on the field the user must correct.
TEST_F(LoginTest, TheFocusGoesWhereTheUserMustAct)
{
    QZ_REQUIRE_DB();
    start();
    seed();
    struct Case {
        const char *user, *password;
        QString message;
        QString focus;
    };
    const Case cases[] = {
        {"", "CLAVE1", QStringLiteral("No ha indicado el Usuario"), QStringLiteral("usuario")},
        {"TEST", "", QStringLiteral("No ha indicado la clave de acceso"), QStringLiteral("clave")},
        {"NADIE", "CLAVE1", kNoRegistrado, QStringLiteral("usuario")},
        {"TEST", "MALA", kClaveErrada, QStringLiteral("clave")},
    };
    QStringList focusAfter, wantMessages, wantFocus;
    const int result = login([&](Window &w) {
        for (const Case &c : cases) {
            clickLogin(w, QString::fromUtf8(c.user), QString::fromUtf8(c.password));
            focusAfter << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
            wantMessages << c.message;
            wantFocus << c.focus;
        }
        w.press(QStringLiteral("salir"));
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(shownTexts(), wantMessages);
    EXPECT_EQ(focusAfter, wantFocus);
}

// A mouse click brings the focus (the check runs and fails) and then clicks: one
// attempt, not two.
TEST_F(LoginTest, AMouseClickIsOneAttempt)
{
    QZ_REQUIRE_DB();
    start();
    seed();
    bool openAfterTwo = false;
    const int result = login([&](Window &w) {
        w.type(QStringLiteral("usuario"), QStringLiteral("TEST"));
        Window::setControlText(w.control(QStringLiteral("clave")), QStringLiteral("MALA"));
        for (int i = 0; i < 2; ++i) {
            QWidget *b = w.button(kIniciar);
            // What the platform does with a press on a control that takes the focus.
            w.activateWindow();
            b->setFocus(Qt::MouseFocusReason);
            const QPointF at(b->width() / 2.0, b->height() / 2.0);
            QMouseEvent press(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(b, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, b->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            QApplication::sendEvent(b, &release);
        }
        openAfterTwo = w.isVisible();
        w.press(QStringLiteral("salir"));
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(openAfterTwo);
    EXPECT_EQ(shownTexts(), QStringList({kClaveErrada, kClaveErrada}));
}

// A tap sends the press and the release at once: the release is already waiting when
// the press moves the focus to the button and the password check runs. The check
// drops only keystrokes; the release still reaches the button after its press, and
// the tap logs in.
TEST_F(LoginTest, ATapLogsIn)
{
    QZ_REQUIRE_DB();
    start();
    seed();
    bool openAfterTap = true;
    const int result = login([&](Window &w) {
        w.type(QStringLiteral("usuario"), QStringLiteral("TEST"));
        Window::setControlText(w.control(QStringLiteral("clave")), QStringLiteral("clave1"));
        QWidget *b = w.button(kIniciar);
        const QPointF at(b->width() / 2.0, b->height() / 2.0);
        QCoreApplication::postEvent(b, new QMouseEvent(QEvent::MouseButtonRelease, at, b->mapToGlobal(at),
                                                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        // What the platform does with the press: the focus first, then the press.
        w.activateWindow();
        b->setFocus(Qt::MouseFocusReason);
        QMouseEvent press(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(b, &press);
        QCoreApplication::processEvents();
        openAfterTap = w.isVisible();
        if (openAfterTap)
            w.press(QStringLiteral("salir"));
    });
    EXPECT_FALSE(openAfterTap);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(shownTexts().isEmpty());
}

// What the password change saw (it is built elsewhere; here it only records).
struct CambiaClaveSpy {
    static inline int calls = 0;
    static inline int request = -1;
};

TEST_F(LoginTest, RecoveryNeedsAUserCodeAndOpensForIt)
{
    QZ_REQUIRE_DB();
    start();
    seed();
    QString userSeen;
    ui::registerProcedure(QStringLiteral("ClaveOlvidada"), [&] { userSeen = GLO.CODUSER; });
    const int result = login([&](Window &w) {
        w.press(QStringLiteral("¿Olvidó su clave?"));
        Window::setControlText(w.control(QStringLiteral("usuario")), QStringLiteral("TEST"));
        w.press(QStringLiteral("¿Olvidó su clave?"));
        w.press(QStringLiteral("salir"));
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(shownTexts(), QStringList({QStringLiteral("No ha indicado el Usuario")}));
    EXPECT_EQ(userSeen, QStringLiteral("TEST"));
}

// A password's expiry at the login. The user's answers to the questions in order, one
// login attempt each (a click, then "&Iniciar sesión" again): what the login ends
// with and says, whether the password change opened, and the postponements written.
// The user row keeps its scrambled name and its password hash.
TEST_F(LoginTest, ExpiryAsksAndCountsThePostponements)
{
    QZ_REQUIRE_DB();
    start();
    seed();
    const qint32 hoy = today();
    const struct Case {
        const char *what;
        qint16 dias, postergaciones;
        qint32 fechaCambio;
        QList<int> answers;
        int result;
        QStringList messages;
        int changes;            // calls of the password change
        qint16 storedPostergaciones;
        const char *focusAfterFirst; // nullptr: not looked at
    } cases[] = {
        {"within its period nothing is asked", 30, 4, hoy - 29, {}, 1, {}, 0, 4, nullptr},
        {"expired and postponed: counted, written, the login completes", 30, 2, hoy - 31, {ui::BtnNo}, 1, {kExpirada}, 0,
         3, nullptr},
        {"expired and changed now: the change opens, the login waits", 30, 2, hoy - 31, {ui::BtnYes}, 0, {kExpirada}, 1,
         2, nullptr},
        {"five postponements force the change: not now is asked again", 365, 5, hoy, {ui::BtnNo, ui::BtnYes}, 0,
         {kExpiradaForzada, kExpiradaForzada}, 1, 5, "iniciar"},
    };
    const QString table = data::Database::sqlName(QZNOMSEC::def());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(data::Database::exec(QStringLiteral("DELETE FROM %1 WHERE \"CODUSER\" = 'LUIS'").arg(table)));
        addUser({QStringLiteral("LUIS"), QStringLiteral("Luis2024"), 1, c.dias, c.postergaciones, c.fechaCambio});
        TestSeam::clear();
        for (int answer : c.answers)
            TestSeam::answer(answer);
        CambiaClaveSpy::calls = 0;
        CambiaClaveSpy::request = -1;
        ui::registerProcedure(QStringLiteral("CambiaClave"), [] {
            ++CambiaClaveSpy::calls;
            CambiaClaveSpy::request = GlobalRequest;
        });
        QString focusAfterFirst;
        int attempts = 0, openAfter = 0;
        const int result = login([&](Window &w) {
            clickLogin(w, QStringLiteral("LUIS"), QStringLiteral("luis2024"));
            focusAfterFirst = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            for (;;) {
                ++attempts;
                openAfter += w.isVisible();
                if (attempts >= c.answers.size() || !w.isVisible())
                    break;
                w.press(kIniciar);
            }
            if (w.isVisible())
                w.press(QStringLiteral("salir"));
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(openAfter, c.result == 0 ? attempts : 0) << "a login not completed waits after each attempt";
        EXPECT_EQ(shownTexts(), c.messages);
        EXPECT_EQ(CambiaClaveSpy::calls, c.changes);
        if (c.changes > 0) {
            EXPECT_EQ(CambiaClaveSpy::request, int(ChangeRecord));
        }
        if (c.focusAfterFirst) {
            EXPECT_EQ(focusAfterFirst, QString::fromUtf8(c.focusAfterFirst));
        }
        const QZNOMSEC row = storedUser(QStringLiteral("LUIS"));
        EXPECT_EQ(row.POSTERGACIONES, c.storedPostergaciones);
        EXPECT_EQ(row.ENCRIPTADO, 1);
        EXPECT_EQ(row.DESCRIP, QStringLiteral("I+)=,5/~RIUK")); // "Usuario LUIS" scrambled
        EXPECT_TRUE(verifySecret(row.CLAVE, QStringLiteral("Luis2024")));
    }
}

TEST_F(LoginTest, SingleTypeMadeActiveByTheLogin)
{
    QZ_REQUIRE_DB();
    start();
    addType(999999, QStringLiteral("Nomina / Planilla Consolidada")); // the only type
    seed();                                                           // TEST may use it
    const int result = login([](Window &w) {
        w.type(QStringLiteral("usuario"), QStringLiteral("TEST"));
        w.type(QStringLiteral("clave"), QStringLiteral("CLAVE1"));
        w.press(kIniciar);
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(TestSeam::messages().isEmpty()) << shownTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(TipoNominaEnLogin, 1);
    EXPECT_EQ(GLO.CODTIP, 999999);
    EXPECT_EQ(GLO.NOMTIP, QStringLiteral("Nomina / Planilla Consolidada"));
    EXPECT_EQ(BaseDatosTipo, QStringLiteral("QZNOMMSSQL999999"));
    EXPECT_EQ(sistemasIni().read(kSeccionSistemas, QStringLiteral("TipoNomina")), QStringLiteral("999999"));
}

TEST_F(LoginTest, SingleTypeWithoutAccessEndsTheLogin)
{
    QZ_REQUIRE_DB();
    start();
    addType(999999, QStringLiteral("Nomina / Planilla Consolidada")); // the only type
    seed();
    // A user without an access row for it.
    addUser({QStringLiteral("OTRO"), QStringLiteral("OTRACLAV")});

    struct Case {
        bool byClick;
        QString message;
    };
    for (const Case &c : {Case{false, QStringLiteral(" Ud. no tiene acceso al tipo de Nómina / Planilla Seleccionado.")},
                          Case{true, QStringLiteral(" Ud. no tiene acceso al tipo de Nómina / Planilla Selccionado.")}}) {
        TestSeam::clear();
        const int result = login([&](Window &w) {
            if (c.byClick) {
                clickLogin(w, QStringLiteral("OTRO"), QStringLiteral("OTRACLAV"));
            } else {
                // Entering the password field already ends it.
                w.type(QStringLiteral("usuario"), QStringLiteral("OTRO"));
            }
        });
        EXPECT_EQ(result, 0) << c.byClick;
        EXPECT_EQ(shownTexts(), QStringList({c.message})) << c.byClick;
        EXPECT_EQ(TipoNominaEnLogin, 0) << c.byClick;
        EXPECT_TRUE(TestSeam::closedBySeam().isEmpty()) << c.byClick;
    }
}

// Keys typed ahead while the password was being checked are dropped up to and including
// an Enter, so they neither land in the password field nor run a second check; keys after
// that Enter stay.
TEST_F(LoginTest, KeysTypedAheadOfThePasswordCheckAreDropped)
{
    QZ_REQUIRE_DB();
    start();
    seed();
    QString afterCheck;
    QString afterQueue;
    const int result = login([&](Window &w) {
        QWidget *clave = w.control(QStringLiteral("clave"));
        const auto post = [clave](int key, const QString &text) {
            QCoreApplication::postEvent(clave, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
            QCoreApplication::postEvent(clave, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
        };
        post(Qt::Key_X, QStringLiteral("x"));
        post(Qt::Key_Return, QStringLiteral("\r"));
        post(Qt::Key_Z, QStringLiteral("z"));
        clickLogin(w, QStringLiteral("TEST"), QStringLiteral("OTRA"));
        afterCheck = w.text(QStringLiteral("clave"));
        QCoreApplication::processEvents();
        afterQueue = w.text(QStringLiteral("clave"));
    });
    EXPECT_EQ(result, 0);
    // The "x" and the Enter went; the "z" typed after the Enter was typed into the
    // password field, where the focus went back, after what it held.
    EXPECT_EQ(afterCheck, QStringLiteral("OTRAz"));
    EXPECT_EQ(afterQueue, QStringLiteral("OTRAz"));
    EXPECT_EQ(shownTexts(), QStringList({kClaveErrada})) << "the Enter typed ahead ran no second check";
}
