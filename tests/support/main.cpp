#include "zundaril/Passwords.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // No display: the offscreen platform, with the laptop screen the program is made
    // for (1366x768), so windows open at the size a clerk sees them.
    QTemporaryFile screens(QDir::tempPath() + QStringLiteral("/qz_screens_XXXXXX.json"));
    if (screens.open()) {
        screens.write(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true,
            "screens": [{"name": "Pantalla", "x": 0, "y": 0, "width": 1366, "height": 768,
                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The test runs ask for the cheap password hash; the program itself never does.
    if (qEnvironmentVariableIntValue("QZ_FAST_PWHASH") == 1)
        qz::setFastSecretHashing(true);
    return RUN_ALL_TESTS();
}
