#include "zundaril/Passwords.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The test runs ask for the cheap password hash; the program itself never does.
    if (qEnvironmentVariableIntValue("QZ_FAST_PWHASH") == 1)
        qz::setFastSecretHashing(true);
    return RUN_ALL_TESTS();
}
