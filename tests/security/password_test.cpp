// Password change under its six rules and recovery by the security question.
#include "security/CambiaClave.h"
#include "security/Login.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Fecha.h"
#include "platform/PrintQString.h"
#include "support/Seam.h"
#include "support/TestDb.h"
#include "ui/Message.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"
#include "zundaril/Passwords.h"
#include "zundaril/Zundaril.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

using namespace qz;
using qz::security::PasswordChangeInput;
using qz::test::shownTexts;
using qz::ui::TestSeam;
using qz::ui::Window;

namespace {

TEST(PasswordRules, OrderAndComparisons)
{
    setFastSecretHashing(true);
    const QString current = hashSecret(QStringLiteral("ACTUAL01"));
    const QString previous = hashSecret(QStringLiteral("ANTES002"));
    struct Case {
        const char *user, *newPassword, *confirmation;
        bool withConfirmation;
        int rule;
    } cases[] = {
        {"ANA", "corta", "corta", true, 1},
        {"ANA", "", "", true, 1},           // empty, even for the exempt user below
        {"JEFE", "", "", true, 1},
        {"JEFE", "corta", "corta", true, 0}, // the exempt user may be shorter
        {"ANAMARIA", "anamaria", "anamaria", true, 2}, // the user code in other letter case
        {"ANA", "Gonzalez", "Gonzalez", true, 3},      // part of "Ana Gonzalez Perez"
        {"ANA", "GONZALEZ", "GONZALEZ", true, 0},      // the same part in other case passes
        {"ANA", "actual01", "actual01", true, 4},      // current password, other case
        {"ANA", "antes002", "antes002", true, 5},
        {"ANA", "NUEVA123", "NUEVA124", false, 0},     // leaving the field: no confirmation yet
        {"ANA", "NUEVA123", "NUEVA124", true, 6},
        {"ANA", "NUEVA123", "NUEVA123", true, 0},
        // The rules judge the password as stored: without its trailing blanks.
        {"ANA", "        ", "        ", true, 1},  // eight blanks: no password at all
        {"JEFE", "        ", "        ", true, 1}, // not even for the exempt user
        {"ANA", "abcd    ", "abcd    ", true, 1},  // four characters
        {"JEFE", "jefe    ", "jefe    ", true, 2}, // the user code once clipped
        {"JEFE", "Perez   ", "Perez   ", true, 3}, // a part of the name once clipped
        {"JEFE", "abcd    ", "abcd", true, 0},     // the same stored password confirmed
        {"ANA", " NUEVA12", " NUEVA12", true, 0},  // a leading blank is part of it
    };
    for (const Case &c : cases) {
        const PasswordChangeInput in{QString::fromUtf8(c.newPassword), QString::fromUtf8(c.confirmation),
                                     QString::fromUtf8(c.user), QStringLiteral("Ana Gonzalez Perez"), current,
                                     previous, QStringLiteral("JEFE")};
        const auto r = security::checkNewPassword(in, c.withConfirmation);
        EXPECT_EQ(r.rule, c.rule) << c.user << " " << c.newPassword;
        if (c.rule == 3) {
            EXPECT_EQ(r.focus, security::PasswordFocus::Name);
        }
        if (c.rule == 6) {
            EXPECT_TRUE(r.clearBoth);
        }
    }
}

class PasswordWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        QZ_REQUIRE_DB();
        setFastSecretHashing(true);
        db_ = std::make_unique<test::TestDatabase>(1);
        TestSeam::install();
        data::Table sec(SEC);
        SEC.clear();
        SEC.CODUSER = QStringLiteral("ANA");
        SEC.DESCRIP = zundaril::FCRIPT(QStringLiteral("Ana Gonzalez"));
        SEC.PREGUNTA = zundaril::FCRIPT(QStringLiteral("Nombre de su mascota?"));
        SEC.RESPUESTA = hashSecret(QStringLiteral("Firulais"));
        SEC.CLAVE = hashSecret(QStringLiteral("ACTUAL01"));
        SEC.CLAVEANT = hashSecret(QStringLiteral("ANTES002"));
        SEC.EXPIRA = 1;
        SEC.DIASVALIDEZ = 30;
        SEC.POSTERGACIONES = 3;
        SEC.FECHACAMBIO = 100;
        SEC.ENCRIPTADO = 1;
        ASSERT_TRUE(sec.add()) << sec.errorText().toStdString();
        security::unscrambleUserRecord(); // as the login leaves it
    }
    void TearDown() override
    {
        TestSeam::uninstall();
        db_.reset();
    }
    static QZNOMSEC stored()
    {
        data::Table sec(SEC);
        SEC.clear();
        SEC.CODUSER = QStringLiteral("ANA");
        EXPECT_TRUE(sec.fetch(QZNOMSEC::KEYSEC01));
        return SEC;
    }
    std::unique_ptr<test::TestDatabase> db_;
};

TEST_F(PasswordWindows, AClickOnAceptarRunsTheRulesThenWritesTheHashes)
{
    GlobalRequest = ChangeRecord;
    bool openAfterMismatch = false;
    TestSeam::onOpen(QStringLiteral("CambiaClave"), [&](Window &w) {
        Window::setControlText(w.control(QStringLiteral("clave1")), QStringLiteral("NUEVA123"));
        Window::setControlText(w.control(QStringLiteral("clave2")), QStringLiteral("NUEVA999"));
        w.press(QStringLiteral("&Aceptar"));
        openAfterMismatch = w.isVisible();
        Window::setControlText(w.control(QStringLiteral("clave1")), QStringLiteral("NUEVA123"));
        Window::setControlText(w.control(QStringLiteral("clave2")), QStringLiteral("NUEVA123"));
        w.press(QStringLiteral("&Aceptar"));
    });
    security::CambiaClave();
    EXPECT_TRUE(openAfterMismatch);
    EXPECT_EQ(GlobalResponse, int(RequestCompleted));
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("Diferencia entre las claves.|Intentelo de nuevo.")));
    EXPECT_EQ(SEC.DESCRIP, QStringLiteral("Ana Gonzalez")); // the copy in memory stays unscrambled
    const QZNOMSEC row = stored();
    EXPECT_TRUE(verifySecret(row.CLAVE, QStringLiteral("nueva123")));
    EXPECT_TRUE(verifySecret(row.CLAVEANT, QStringLiteral("ACTUAL01")));
    EXPECT_FALSE(row.CLAVE.contains(QStringLiteral("NUEVA123")));
    EXPECT_EQ(row.POSTERGACIONES, 0);
    EXPECT_EQ(row.FECHACAMBIO, today());
    EXPECT_EQ(zundaril::FCRIPT(row.DESCRIP), QStringLiteral("Ana Gonzalez"));
}

// Eight blanks would store an empty password and lock the user out: refused, and the
// row keeps its password.
TEST_F(PasswordWindows, EightBlanksAreRefusedAndNothingIsWritten)
{
    GlobalRequest = ChangeRecord;
    bool stillOpen = false;
    TestSeam::onOpen(QStringLiteral("CambiaClave"), [&](Window &w) {
        Window::setControlText(w.control(QStringLiteral("clave1")), QStringLiteral("        "));
        Window::setControlText(w.control(QStringLiteral("clave2")), QStringLiteral("        "));
        w.press(QStringLiteral("&Aceptar"));
        stillOpen = w.isVisible();
        w.press(QStringLiteral("&Cancelar"));
    });
    security::CambiaClave();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(GlobalResponse, int(RequestCancelled));
    ASSERT_FALSE(shownTexts().isEmpty());
    for (const QString &t : shownTexts())
        EXPECT_EQ(t, QStringLiteral("La clave debe contener ocho (8) caracteres."));
    const QZNOMSEC row = stored();
    EXPECT_TRUE(verifySecret(row.CLAVE, QStringLiteral("ACTUAL01")));
    EXPECT_TRUE(verifySecret(row.CLAVEANT, QStringLiteral("ANTES002")));
}

// After a refusal the cursor goes where the rule says, so the next typing lands there.
TEST_F(PasswordWindows, RulesThreeAndSixPutTheCursorWhereTheySay)
{
    GlobalRequest = ChangeRecord;
    QString afterRule3, afterRule6, first, second;
    TestSeam::onOpen(QStringLiteral("CambiaClave"), [&](Window &w) {
        const auto focused = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
        w.type(QStringLiteral("clave1"), QStringLiteral("Gonzalez"));
        afterRule3 = focused();
        w.type(QStringLiteral("clave1"), QStringLiteral("NUEVA123"));
        w.type(QStringLiteral("clave2"), QStringLiteral("NUEVA999"));
        afterRule6 = focused();
        first = w.text(QStringLiteral("clave1"));
        second = w.text(QStringLiteral("clave2"));
        w.press(QStringLiteral("&Cancelar"));
    });
    security::CambiaClave();
    EXPECT_EQ(shownTexts(), QStringList({QStringLiteral("Ud. esta utilizando palabras similares para la clave y el nombre "
                                                        "del usuario."),
                                         QStringLiteral("Diferencia entre las claves.|Intentelo de nuevo.")}));
    EXPECT_EQ(afterRule3, QStringLiteral("nombre"));
    EXPECT_EQ(afterRule6, QStringLiteral("clave1"));
    EXPECT_TRUE(first.isEmpty());
    EXPECT_TRUE(second.isEmpty());
}

TEST_F(PasswordWindows, RecoveryRightWrongAndEmptyAnswers)
{
    GLO.CODUSER = QStringLiteral("ANA");
    int changeOpened = 0;
    QStringList results;
    TestSeam::onOpen(QStringLiteral("CambiaClave"), [&](Window &w) {
        ++changeOpened;
        w.press(QStringLiteral("&Cancelar"));
    });
    TestSeam::onOpen(QStringLiteral("ClaveOlvidada"), [&](Window &w) {
        EXPECT_EQ(w.text(QStringLiteral("pregunta")), QStringLiteral("Nombre de su mascota?"));
        for (const char *answer : {"", "perro", "firulais  "}) {
            w.type(QStringLiteral("respuesta"), QString::fromUtf8(answer));
            results << w.text(QStringLiteral("clave"));
        }
        EXPECT_EQ(w.text(QStringLiteral("respuesta")), QStringLiteral("FIRULAIS  "));
        w.press(QStringLiteral("&Cerrar"));
    });
    security::ClaveOlvidada();
    EXPECT_EQ(results, QStringList({QStringLiteral("Respuesta Inválida"), QStringLiteral("Respuesta Inválida"), QString()}));
    EXPECT_EQ(changeOpened, 1);
    EXPECT_EQ(GlobalResponse, int(RequestCompleted));
}

} // namespace
