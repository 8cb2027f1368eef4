#include "ui/Window.h"

#include "ui/ReadsBeforeSizing.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <algorithm>

namespace qz::ui {

void Window::fitToScreen()
{
    QScreen *s = screen();
    if (!s)
        s = QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect free = s->availableGeometry();
    const QSize room(free.width() - kFrameWidth, free.height() - kFrameHeight);
    ensurePolished();
    // The lists that open with the window show their first rows, whose content sizes
    // their columns.
    for (QWidget *w : findChildren<QWidget *>())
        if (auto *reads = dynamic_cast<ReadsBeforeSizing *>(w); reads && w->isVisibleTo(this))
            reads->ensureRead();
    QLayout *l = layout();
    if (l)
        l->activate();
    // Qt's own first size stops at two thirds of the screen: a list window would open
    // showing a few rows and columns. The window asks for what it needs instead.
    QSize want = testAttribute(Qt::WA_Resized) ? size() : sizeHint();
    if (!want.isValid())
        return;
    want = want.boundedTo(room);
    if (l && l->hasHeightForWidth())
        want.setHeight(std::min(room.height(), l->totalHeightForWidth(want.width())));
    resize(want.expandedTo(minimumSize()));
    if (testAttribute(Qt::WA_Moved)) {
        // Placed by its own code: kept inside the free area all the same.
        const int left = std::clamp(x(), free.left(), std::max(free.left(), free.right() + 1 - width() - kFrameWidth));
        const int top = std::clamp(y(), free.top(), std::max(free.top(), free.bottom() + 1 - height() - kFrameHeight));
        move(left, top);
    }
}

} // namespace qz::ui
