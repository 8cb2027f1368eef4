#pragma once
// WINDOW_MEN: the program-wide please-wait window with three lines bound to
// GLO.MENSAJE, GLO.MENSAJE2 and GLO.MENSAJE3 (80 characters, shown with 70).
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace qz::ui {

void openWindowMen();      // creates/shows the window (no event loop)
void displayWindowMen();   // redisplays the three lines from the globals
void closeWindowMen();
bool windowMenOpen();
int windowMenOpenCount();  // times opened since start, for tests
int windowMenDisplayCount(); // times redisplayed since start, for tests
QStringList windowMenLines(); // the three lines as shown (empty before the first open)

// The waiting windows (this one, an export's information window) are kept on top of
// everything while a long step runs. While one of these lives they are out of sight,
// so none sits over a message box waiting for the clerk; those that were shown come
// back afterwards.
bool isWaitingWindow(const QWidget *w); // a waiting window on the screen now
class WaitingWindowsAside {
public:
    WaitingWindowsAside();
    ~WaitingWindowsAside();
    WaitingWindowsAside(const WaitingWindowsAside &) = delete;
    WaitingWindowsAside &operator=(const WaitingWindowsAside &) = delete;

private:
    QList<QPointer<QWidget>> hidden_;
};

} // namespace qz::ui
