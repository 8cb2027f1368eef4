#include "platform/System.h"
#include "platform/Texts.h"

#include "platform/PrintQString.h"

#include <gtest/gtest.h>

using namespace qz;

TEST(Texts, RuntimeErrorsInSpanish)
{
    struct Case { int code; const char *text; };
    const Case cases[] = {
        {2, "El archivo no existe"},
        {32, "El archivo aun esta LOCKeado"},
        {40, "Cracion de claves duplicadas"},
        {90, "FileDriver: Error"},
        {801, "No existe una variable en el EVALUATE"},
        {999, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(runtimeErrorMessage(c.code), QString::fromUtf8(c.text)) << c.code;
}

TEST(Texts, InstalledInTheirOrder)
{
    installRuntimeTexts();
    const QStringList keys = installedRuntimeKeys();
    ASSERT_GE(keys.size(), 5);
    EXPECT_EQ(keys.mid(0, 5), (QStringList{"CLACHARSET", "CLAMONTH", "CLAMON", "CLABUTTON", "CLAMSG2"}));
    EXPECT_EQ(keys.last(), QStringLiteral("CLAMSG801"));
    EXPECT_EQ(runtimeText("CLACHARSET"), QStringLiteral("WINDOWS"));
    EXPECT_EQ(buttonCaptions(), (QStringList{"Aceptar", "&Si", "&No", "&Abortar", "&Reintentar", "&Ignorar",
                                             "Cancelar", "&Help"}));
}

TEST(System, MissingProgramIsReportedInSpanish)
{
    QString error;
    EXPECT_FALSE(ExternalPrograms::start(QStringLiteral("qznomina-no-existe.exe "), {}, &error));
    EXPECT_EQ(error, QStringLiteral("No se pudo ejecutar el programa qznomina-no-existe.exe"));
}

TEST(System, StarterSeesTheProgramAndItsArguments)
{
    QString seenProgram;
    QStringList seenArgs;
    ExternalPrograms::setStarter([&](const QString &p, const QStringList &a, QString *) {
        seenProgram = p;
        seenArgs = a;
        return true;
    });
    // The argument reaches the program whole, shell characters included.
    EXPECT_TRUE(ExternalPrograms::start(QStringLiteral("Velmiro.exe "), {QStringLiteral("I123,C:\\x; rm -rf\\\\")}));
    ExternalPrograms::setStarter(nullptr);
    EXPECT_EQ(seenProgram, QStringLiteral("Velmiro.exe"));
    EXPECT_EQ(seenArgs, QStringList{QStringLiteral("I123,C:\\x; rm -rf\\\\")});
}
