#include "ui/Window.h"

#include "ui/WindowParts.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>
#include <tuple>
#include <utility>

namespace qz::ui {

using namespace detail;

namespace detail {

// A value shown to be read (an entry made read-only): a screen reader reads it, Tab
// passes over it.
bool isReadOnlyValue(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->isReadOnly();
    if (auto *e = qobject_cast<const QAbstractSpinBox *>(w))
        return e->isReadOnly();
    if (auto *e = qobject_cast<const QPlainTextEdit *>(w))
        return e->isReadOnly();
    if (auto *e = qobject_cast<const QTextEdit *>(w))
        return e->isReadOnly();
    return false;
}

} // namespace detail

namespace {

bool isSheetStrip(const QWidget *w)
{
    return qobject_cast<const QTabBar *>(w) && qobject_cast<const QTabWidget *>(w->parentWidget());
}

// A widget whose controls are placed inside it (by its layout, or as pages or contents).
bool isContainer(const QWidget *w)
{
    return w->layout() || qobject_cast<const QTabWidget *>(w) || qobject_cast<const QStackedWidget *>(w)
        || qobject_cast<const QScrollArea *>(w) || qobject_cast<const QSplitter *>(w);
}

const char *const kTabAfterName = "qzTabAfter";

// Kept by the control that another one follows in Tab's order (setTabAfter).
struct TabFollower : QObject {
    using QObject::QObject;
    QPointer<QWidget> follower;
};

QWidget *tabFollowerOf(const QWidget *w)
{
    auto *f = w->findChild<TabFollower *>(QLatin1String(kTabAfterName), Qt::FindDirectChildrenOnly);
    return f ? f->follower.data() : nullptr;
}

void collectPlaced(QWidget *w, QList<QWidget *> &out);

} // namespace

namespace detail {

void collectWidget(QWidget *w, QList<QWidget *> &out)
{
    // A control placed after another is listed there, not where its layout has it. The
    // mark is looked for among the dynamic properties only: property() would search the
    // class's own first, for every control on every Tab.
    if (w->isWindow() || w->dynamicPropertyNames().contains(kTabAfterName))
        return;
    collectPlaced(w, out);
}

} // namespace detail

namespace {

void collectPlaced(QWidget *w, QList<QWidget *> &out)
{
    out << w;
    if (auto *sheet = qobject_cast<QTabWidget *>(w)) {
        out << sheet->tabBar();
        for (int i = 0; i < sheet->count(); ++i)
            collectWidget(sheet->widget(i), out);
    } else if (auto *stack = qobject_cast<QStackedWidget *>(w)) {
        for (int i = 0; i < stack->count(); ++i)
            collectWidget(stack->widget(i), out);
    } else if (auto *area = qobject_cast<QScrollArea *>(w)) {
        if (area->widget())
            collectWidget(area->widget(), out);
    } else if (auto *splitter = qobject_cast<QSplitter *>(w)) {
        for (int i = 0; i < splitter->count(); ++i)
            collectWidget(splitter->widget(i), out);
    } else if (w->layout()) {
        collectLayout(w->layout(), out);
    }
    if (QWidget *next = tabFollowerOf(w); next && !next->isWindow())
        collectPlaced(next, out);
}

} // namespace

namespace detail {

void collectLayout(QLayout *l, QList<QWidget *> &out)
{
    const auto collectItem = [&out](QLayoutItem *item) {
        if (!item)
            return;
        if (QWidget *w = item->widget())
            collectWidget(w, out);
        else if (QLayout *inner = item->layout())
            collectLayout(inner, out);
    };
    if (auto *grid = qobject_cast<QGridLayout *>(l)) {
        // Row by row, each from left to right, whatever order the cells were filled in.
        QList<std::tuple<int, int, int>> cells;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            cells.append({row, column, i});
        }
        std::sort(cells.begin(), cells.end());
        for (const auto &[row, column, i] : cells)
            collectItem(grid->itemAt(i));
    } else if (auto *form = qobject_cast<QFormLayout *>(l)) {
        for (int r = 0; r < form->rowCount(); ++r)
            for (QFormLayout::ItemRole role : {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
                collectItem(form->itemAt(r, role));
    } else {
        auto *box = qobject_cast<QBoxLayout *>(l);
        const bool reversed = box
            && (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop);
        for (int i = 0; i < l->count(); ++i)
            collectItem(l->itemAt(reversed ? l->count() - 1 - i : i));
    }
}

// The window's controls in the order its layouts show them; controls placed outside
// any layout follow in the order they were made. The parts of a control (a spin box's
// entry, a list's viewport) are not listed: the control stands for them.
QList<QWidget *> tabOrderOf(const QWidget *window)
{
    QList<QWidget *> out;
    if (QLayout *l = window->layout())
        collectLayout(l, out);
    QSet<QWidget *> placed(out.cbegin(), out.cend());
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (placed.contains(w))
            continue;
        bool part = false;
        for (QWidget *p = w; p && p != window && !part; p = p->parentWidget())
            part = p->isWindow() || (p != w && placed.contains(p) && !isContainer(p));
        if (!part) {
            out << w;
            placed.insert(w);
        }
    }
    return out;
}

} // namespace detail

namespace {

QWidget *deepestProxy(QWidget *w)
{
    while (w->focusProxy())
        w = w->focusProxy();
    return w;
}

} // namespace

namespace detail {

// A control Tab stops on while it is enabled and shown. A box whose focus goes to one
// of its parts (a list with its locator) is entered at that part.
bool takesTab(QWidget *w)
{
    QWidget *p = deepestProxy(w);
    if (isSheetStrip(p))
        return false; // its pages are reached by Tab, the strip by Ctrl+Tab or a click
    if (isReadOnlyValue(p))
        return false; // read by the screen reader, typed in by nobody
    return (p->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

} // namespace detail

namespace {

// A control Tab stops on now, or once shown.
bool isStop(QWidget *w) { return takesTab(w) && w->isEnabled() && deepestProxy(w)->isEnabled(); }

// The pages of tab sheets to show for `w` to show: every hidden widget on its way up is
// a page of a sheet whose current page holds `from`. False when anything else hides it.
bool pagesToShow(QWidget *w, const QWidget *from, const QWidget *window, QList<std::pair<QTabWidget *, int>> &pages)
{
    for (QWidget *p = w; p && p != window; p = p->parentWidget()) {
        if (!p->isHidden())
            continue;
        auto *stack = qobject_cast<QStackedWidget *>(p->parentWidget());
        auto *sheet = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        const int index = sheet ? sheet->indexOf(p) : -1;
        if (index < 0 || !sheet->isTabEnabled(index) || !sheet->isTabVisible(index) || !sheet->currentWidget()
            || !sheet->currentWidget()->isAncestorOf(from))
            return false;
        pages.prepend({sheet, index});
    }
    return !pages.isEmpty();
}

// Where Tab (`next`) or Shift+Tab goes from `from`: the next stop in the window's order,
// with the pages to show for it (empty when it shows). Pages turn only on a move of the
// user's, from a page of the same sheet. `from` itself when it is the only stop; null
// when `from` is outside the order or no control takes the focus.
QWidget *nextStop(const QWidget *window, const QList<QWidget *> &order, QWidget *from, bool next, bool userMove,
                  QList<std::pair<QTabWidget *, int>> &pages)
{
    qsizetype at = -1;
    for (QWidget *w = from; w && w != window && at < 0; w = w->parentWidget())
        at = order.indexOf(w);
    if (at < 0)
        return nullptr;
    const qsizetype n = order.size();
    for (qsizetype step = 1; step < n; ++step) {
        QWidget *c = order[(at + (next ? step : n - step)) % n];
        QWidget *proxy = deepestProxy(c);
        // Backwards a box is left through its parts, not entered again at its proxy.
        if (!isStop(c) || proxy == from || (!next && proxy != c && isContainer(c) && c->isAncestorOf(proxy)))
            continue;
        pages.clear();
        if (c->isVisibleTo(window) || (userMove && pagesToShow(c, from, window, pages)))
            return c;
    }
    // The only stop: Tab stays there (Qt's own order would go on to values shown
    // read-only).
    pages.clear();
    return isStop(order[at]) && order[at]->isVisibleTo(window) ? order[at] : nullptr;
}

} // namespace

bool Window::focusNextPrevChild(bool next)
{
    QWidget *from = QApplication::focusWidget();
    if (!from || from->window() != this)
        from = focusWidget();
    // A control being hidden hands its focus on: no move of the user's, no page turns.
    const bool userMove = from && from->isVisible();
    QList<std::pair<QTabWidget *, int>> pages;
    QWidget *to = nextStop(this, tabOrder(), from, next, userMove, pages);
    if (!to)
        return QDialog::focusNextPrevChild(next);
    // The field is accepted before the next one is chosen, so that the rows its rule
    // shows or hides take their place in the order (or are skipped).
    if (userMove) {
        if (!acceptBeforeMove(to))
            return true;
        to = nextStop(this, tabOrder(), from, next, userMove, pages);
        if (!to)
            return true;
    }
    if (!pages.isEmpty()) {
        // Turned with the focus on the sheet's strip, where the move passes by: nothing on
        // the page left or the page shown takes the focus on the way.
        if (!focusControl(pages.first().first->tabBar()))
            return true;
        for (const auto &[sheet, index] : pages)
            sheet->setCurrentIndex(index);
    }
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QList<QWidget *> Window::tabChain() const
{
    QList<QWidget *> chain;
    QList<std::pair<QTabWidget *, int>> pages;
    QWidget *first = firstField();
    if (!first)
        return chain;
    first = deepestProxy(first);
    if (isStop(first))
        chain << first;
    const QList<QWidget *> order = tabOrder();
    for (QWidget *w = nextStop(this, order, first, true, false, pages); w && !chain.contains(deepestProxy(w));
         w = nextStop(this, order, deepestProxy(w), true, false, pages))
        chain << deepestProxy(w);
    return chain;
}

QList<QWidget *> Window::tabOrder() const
{
    if (!tabOrderKnown_) {
        tabOrder_ = tabOrderOf(this);
        tabOrderKnown_ = true;
    }
    return tabOrder_;
}

QWidget *Window::firstField() const
{
    QWidget *first = nullptr, *firstValue = nullptr;
    for (QWidget *w : tabOrder()) {
        if (!w->isVisibleTo(this) || !w->isEnabled())
            continue;
        // A form that only shows its record (view, delete) opens on its first value,
        // not on the button that would end it.
        QWidget *p = deepestProxy(w);
        if (!firstValue && isReadOnlyValue(p) && (p->focusPolicy() & Qt::TabFocus))
            firstValue = w;
        if (!isStop(w))
            continue;
        auto *b = qobject_cast<QAbstractButton *>(w);
        if (!qobject_cast<QTabBar *>(w) && !(b && !b->isCheckable()))
            return w;
        if (!first)
            first = w;
    }
    return firstValue ? firstValue : first;
}

void setTabAfter(QWidget *w, QWidget *after)
{
    auto *f = after->findChild<TabFollower *>(QLatin1String(kTabAfterName), Qt::FindDirectChildrenOnly);
    if (!f) {
        f = new TabFollower(after);
        f->setObjectName(QLatin1String(kTabAfterName));
    }
    f->follower = w;
    w->setProperty(kTabAfterName, true);
}

} // namespace qz::ui
