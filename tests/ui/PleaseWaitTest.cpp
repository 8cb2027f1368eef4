// WINDOW_MEN: three lines bound to the please-wait globals, shown with 70 characters.
#include "UiTest.h"

#include "data/Globals.h"
#include "ui/Message.h"
#include "ui/PleaseWait.h"

using namespace qz::ui;

TEST(PleaseWaitTest, ShowsTheGlobalsCutTo70AndCountsOpenings)
{
    const int opened = windowMenOpenCount();
    qz::GLO.MENSAJE = QStringLiteral("Un momento por favor, ") + QString(58, QLatin1Char('x')); // 80 characters
    qz::GLO.MENSAJE2 = QStringLiteral("Segunda línea");
    qz::GLO.MENSAJE3.clear();
    openWindowMen();
    EXPECT_TRUE(windowMenOpen());
    EXPECT_EQ(windowMenOpenCount(), opened + 1);
    QStringList lines = windowMenLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], qz::GLO.MENSAJE.left(70));
    EXPECT_EQ(lines[1], QStringLiteral("Segunda línea"));
    EXPECT_EQ(lines[2], QString());

    // The lines follow the globals only when redisplayed.
    qz::GLO.MENSAJE3 = QStringLiteral("Procesando ficha 0001");
    EXPECT_EQ(windowMenLines()[2], QString());
    const int displays = windowMenDisplayCount();
    displayWindowMen();
    EXPECT_EQ(windowMenDisplayCount(), displays + 1);
    EXPECT_EQ(windowMenLines()[2], QStringLiteral("Procesando ficha 0001"));

    closeWindowMen();
    EXPECT_FALSE(windowMenOpen());
    closeWindowMen(); // closing a closed window is harmless
    openWindowMen();
    EXPECT_EQ(windowMenOpenCount(), opened + 2);
    closeWindowMen();
    qz::GLO.MENSAJE.clear();
    qz::GLO.MENSAJE2.clear();
    qz::GLO.MENSAJE3.clear();
}

// The window stays on top of everything, so it steps aside while a message waits for
// the clerk (the seam records what covered a message), and comes back after it.
class PleaseWaitMessages : public qz::test::SeamTest {};

TEST_F(PleaseWaitMessages, StepsAsideWhileAMessageWaits)
{
    qz::GLO.MENSAJE = QStringLiteral("Un momento por favor, actualizando nacionalidad");
    openWindowMen();
    TestSeam::answer(BtnOk);
    warningMessage(QStringLiteral("La actualización de nacionalidad fue ejecutada."));
    ASSERT_EQ(TestSeam::messages().size(), 1);
    EXPECT_EQ(TestSeam::messages().first().coveredBy, QString());
    EXPECT_TRUE(windowMenOpen()) << "the step goes on under its window";
    const int opened = windowMenOpenCount();
    closeWindowMen();

    // A closed window is not brought back by a message.
    warningMessage(QStringLiteral("Otro aviso"));
    EXPECT_FALSE(windowMenOpen());
    EXPECT_EQ(windowMenOpenCount(), opened);
    qz::GLO.MENSAJE.clear();
}
