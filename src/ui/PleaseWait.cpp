#include "ui/PleaseWait.h"

#include "data/Globals.h"
#include "ui/Images.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>

namespace qz::ui {

namespace {

constexpr int kShownWidth = 70; // the lines hold 80 characters, shown with 70

struct WindowMen {
    QPointer<QWidget> window;
    QLabel *lines[3] = {};
    int openCount = 0;
    int displayCount = 0;
};

WindowMen &men()
{
    static WindowMen m;
    return m;
}

void destroyWindowMen()
{
    delete men().window.data();
}

QWidget *windowMen()
{
    WindowMen &m = men();
    if (m.window)
        return m.window;
    auto *w = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    w->setObjectName(QStringLiteral("WINDOW_MEN"));
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    auto *row = new QHBoxLayout(w);
    auto *image = new QLabel(w);
    image->setObjectName(QStringLiteral("imagen")); // the process picture
    image->setFixedSize(64, 64);
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(programImage(QStringLiteral("Procesos.JPG")));
    image->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    row->addWidget(image, 0, Qt::AlignTop);
    auto *col = new QVBoxLayout;
    const QFontMetrics fm(w->font());
    for (int i = 0; i < 3; ++i) {
        m.lines[i] = new QLabel(w);
        m.lines[i]->setObjectName(QStringLiteral("mensaje%1").arg(i + 1));
        m.lines[i]->setMinimumWidth(fm.averageCharWidth() * kShownWidth);
        m.lines[i]->setTextFormat(Qt::PlainText);
        col->addWidget(m.lines[i]);
    }
    row->addLayout(col);
    m.window = w;
    // Top-level widgets must go before the application does.
    static bool routineAdded = false;
    if (!routineAdded) {
        qAddPostRoutine(destroyWindowMen);
        routineAdded = true;
    }
    return w;
}

void fillLines()
{
    WindowMen &m = men();
    const QString texts[3] = {GLO.MENSAJE, GLO.MENSAJE2, GLO.MENSAJE3};
    for (int i = 0; i < 3; ++i)
        m.lines[i]->setText(texts[i].left(kShownWidth));
}

void paintNow()
{
    // Long steps run on this thread: let the window paint before they go on.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The window manager puts a new window on the screen a moment after it is asked to; a
// step that holds this thread right away (a wait for a colleague's lock) would leave
// it an empty frame until the step ends. A short bound: a screen that never shows it
// does not hold the step up.
void paintOnceShown(QWidget *w)
{
    // Qt marks a window mapped when the screen shows it (hiding clears the mark at once,
    // so a window shown again is waited for too).
    const QDeadlineTimer deadline(500);
    while (!w->testAttribute(Qt::WA_Mapped) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
    w->repaint();
    paintNow();
}

} // namespace

void openWindowMen()
{
    QWidget *w = windowMen();
    fillLines();
    ++men().openCount;
    w->adjustSize();
    w->show();
    w->raise();
    paintOnceShown(w);
}

void displayWindowMen()
{
    if (!men().window)
        return;
    fillLines();
    ++men().displayCount;
    men().window->repaint();
    paintNow();
}

void closeWindowMen()
{
    if (!men().window || !men().window->isVisible())
        return;
    men().window->hide();
    paintNow();
}

bool windowMenOpen() { return men().window && men().window->isVisible(); }

bool isWaitingWindow(const QWidget *w)
{
    return w->isWindow() && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

WaitingWindowsAside::WaitingWindowsAside()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (isWaitingWindow(w))
            hidden_ << w;
    for (const QPointer<QWidget> &w : hidden_)
        w->hide();
}

WaitingWindowsAside::~WaitingWindowsAside()
{
    if (hidden_.isEmpty())
        return;
    for (const QPointer<QWidget> &w : hidden_)
        if (w) {
            w->show();
            w->raise();
        }
    paintNow();
}

int windowMenOpenCount() { return men().openCount; }

int windowMenDisplayCount() { return men().displayCount; }

QStringList windowMenLines()
{
    QStringList r;
    if (men().window)
        for (QLabel *l : men().lines)
            r << l->text();
    return r;
}

} // namespace qz::ui
