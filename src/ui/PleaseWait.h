#pragma once
// WINDOW_MEN: the program-wide please-wait window with three lines bound to
// GLO.MENSAJE, GLO.MENSAJE2 and GLO.MENSAJE3 (80 characters, shown with 70).
#include <QStringList>

namespace qz::ui {

void openWindowMen();      // creates/shows the window (no event loop)
void displayWindowMen();   // redisplays the three lines from the globals
void closeWindowMen();
bool windowMenOpen();
int windowMenOpenCount();  // times opened since start, for tests
int windowMenDisplayCount(); // times redisplayed since start, for tests
QStringList windowMenLines(); // the three lines as shown (empty before the first open)

} // namespace qz::ui
