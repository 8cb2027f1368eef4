#include "platform/Ini.h"
#include "platform/System.h"
#include "platform/Texts.h"

#include "platform/PrintQString.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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

// The desktop's opener gets the file as one argument and its exit status is read: a
// desktop with no program for the kind says so by failing. A stand-in opener beside
// the program plays the desktop.
TEST(System, OpeningAFileTellsWhetherAProgramTookIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = startupFolder();
    setStartupFolder(dir.path());
    const QString file = dir.filePath(QStringLiteral("Hoja 1; $(x) 'y'.xlsx"));
    const QString seen = dir.filePath(QStringLiteral("visto"));
    struct Case {
        const char *what;
        int status;
        bool opened;
    } cases[] = {{"a program took it", 0, true}, {"no program for the kind", 3, false}};
    for (const Case &c : cases) {
        QFile opener(dir.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly | QIODevice::Truncate));
        opener.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n").arg(seen).arg(c.status).toUtf8());
        opener.close();
        opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::remove(seen);
        QString error;
        EXPECT_EQ(ExternalPrograms::openFile(file, &error), c.opened) << c.what;
        QFile got(seen);
        ASSERT_TRUE(got.open(QIODevice::ReadOnly)) << c.what;
        EXPECT_EQ(QString::fromUtf8(got.readAll()), file) << c.what;
    }
    setStartupFolder(previous);
}
