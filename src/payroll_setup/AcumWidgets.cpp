#include "payroll_setup/AcumWidgets.h"

#include "platform/System.h"
#include "ui/Browse.h"
#include "ui/Images.h"
#include "ui/Window.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace qz::payroll_setup {

void fitList(QWidget *window, ui::Browse *list, int rows)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    fitList(window, list, rows, screen ? screen->availableGeometry() : QRect(0, 0, 1366, 728));
}

void fitList(QWidget *window, ui::Browse *list, int rows, const QRect &available)
{
    window->ensurePolished();
    window->resize(window->sizeHint());
    if (window->layout())
        window->layout()->activate();
    const QTableView *v = list->view();
    const int wantHeight = v->horizontalHeader()->sizeHint().height()
        + rows * v->verticalHeader()->defaultSectionSize() + 2 * v->frameWidth()
        + v->horizontalScrollBar()->sizeHint().height();
    const int wantWidth = list->columnsWidth();
    // Room for the window's frame and title bar, which the screen's free area includes.
    const int maxWidth = available.width() - ui::Window::kFrameWidth;
    const int maxHeight = available.height() - ui::Window::kFrameHeight;
    const int w = std::min(maxWidth, window->width() + std::max(0, wantWidth - v->width()));
    const int h = std::min(maxHeight, window->height() + std::max(0, wantHeight - v->height()));
    window->resize(w, h);
    // Still wider than the window, the list's widest columns give way (Browse).
}

void installCalculatorKey(QWidget *window)
{
    auto *s = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), window);
    s->setContext(Qt::WindowShortcut);
    QObject::connect(s, &QShortcut::activated, window, [] { ExternalPrograms::start(QStringLiteral("calc.exe"), {}); });
}

QPushButton *iconButton(QWidget *parent, const QString &objectName, const QString &tip, int standardIcon)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(objectName);
    b->setIcon(ui::standardIcon(QStyle::StandardPixmap(standardIcon)));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setAutoDefault(false);
    return b;
}

namespace {
class KeyFilter : public QObject {
public:
    KeyFilter(QWidget *w, std::function<bool(QKeyEvent *)> fn) : QObject(w), fn_(std::move(fn)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (fn_(k)) {
                e->accept();
                return true;
            }
        }
        return false;
    }

private:
    std::function<bool(QKeyEvent *)> fn_;
};
} // namespace

void onKey(QWidget *control, std::function<bool(QKeyEvent *)> fn)
{
    control->installEventFilter(new KeyFilter(control, std::move(fn)));
}

} // namespace qz::payroll_setup
