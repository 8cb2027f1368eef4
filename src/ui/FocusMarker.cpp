#include "ui/Window.h"

#include "ui/WindowParts.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>

namespace qz::ui {

using namespace detail;

namespace {

const char *const kMarkerName = "qzFocusMarker";

} // namespace

namespace detail {

bool isMarker(const QObject *o) { return o->objectName() == QLatin1String(kMarkerName); }

} // namespace detail

namespace {

// A control the user can reach with Tab, or a container holding one.
bool holdsFocusable(QLayoutItem *item)
{
    const auto focusable = [](const QWidget *w) { return (w->focusPolicy() & Qt::TabFocus) != 0; };
    if (QWidget *w = item->widget()) {
        const QList<QWidget *> inner = w->findChildren<QWidget *>();
        return focusable(w) || std::any_of(inner.begin(), inner.end(), focusable);
    }
    if (QLayout *l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            if (holdsFocusable(l->itemAt(i)))
                return true;
    return false;
}

// A layout without spacings of its own takes its parent's: widening a row's gap for the
// marker would widen the gaps between the rows of a form nested in it, and a grid
// whose two spacings then differ would leave a row of labels nested in it none at all
// (an age and its unit would touch). The layouts nested in one about to widen keep
// what they have.
void keepNestedSpacing(QLayout *outer)
{
    for (int i = 0; i < outer->count(); ++i) {
        QLayout *inner = outer->itemAt(i)->layout();
        if (auto *box = qobject_cast<QBoxLayout *>(inner)) {
            box->setSpacing(box->spacing());
        } else if (auto *grid = qobject_cast<QGridLayout *>(inner)) {
            grid->setHorizontalSpacing(grid->horizontalSpacing());
            grid->setVerticalSpacing(grid->verticalSpacing());
        } else if (auto *form = qobject_cast<QFormLayout *>(inner)) {
            form->setHorizontalSpacing(form->horizontalSpacing());
            form->setVerticalSpacing(form->verticalSpacing());
        }
    }
}

// The marker sits in the gap left of the focused control: every layout where such a
// control has a neighbour on its left gets a gap wide enough, so the marker never
// covers the neighbour (the colon of a field's prompt, the button before). Layouts
// cache their sizes: when a gap changed they are all measured again, so the window
// takes its first size from what it will show.
void reserveMarkerRoom(QWidget *window, int room)
{
    bool changed = false;
    const auto widen = [&](QLayout *l, auto &&set) {
        keepNestedSpacing(l);
        set();
        changed = true;
    };
    for (QLayout *l : window->findChildren<QLayout *>()) {
        if (auto *box = qobject_cast<QBoxLayout *>(l)) {
            const QBoxLayout::Direction dir = box->direction();
            if ((dir != QBoxLayout::LeftToRight && dir != QBoxLayout::RightToLeft) || box->spacing() >= room)
                continue;
            const int leftmost = dir == QBoxLayout::LeftToRight ? 0 : box->count() - 1;
            for (int i = 0; i < box->count(); ++i)
                if (i != leftmost && holdsFocusable(box->itemAt(i))) {
                    widen(box, [&] { box->setSpacing(room); });
                    break;
                }
        } else if (auto *grid = qobject_cast<QGridLayout *>(l)) {
            if (grid->horizontalSpacing() >= room)
                continue;
            for (int i = 0; i < grid->count(); ++i) {
                int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
                grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
                if (column > 0 && holdsFocusable(grid->itemAt(i))) {
                    widen(grid, [&] { grid->setHorizontalSpacing(room); });
                    break;
                }
            }
        } else if (auto *form = qobject_cast<QFormLayout *>(l)) {
            if (form->horizontalSpacing() >= room)
                continue;
            for (int r = 0; r < form->rowCount(); ++r) {
                QLayoutItem *field = form->itemAt(r, QFormLayout::FieldRole);
                if (field && form->itemAt(r, QFormLayout::LabelRole) && holdsFocusable(field)) {
                    widen(form, [&] { form->setHorizontalSpacing(room); });
                    break;
                }
            }
        }
    }
    if (changed)
        for (QLayout *l : window->findChildren<QLayout *>())
            l->invalidate();
}

// The marker stands this close to its control, and at least this far from whatever is
// on its left (a prompt's colon, the radio button before), so it reads as the mark of
// the control on its right.
constexpr int kMarkerGapRight = 1;
constexpr int kMarkerGapLeft = 4;

class FocusMarker : public QLabel {
public:
    explicit FocusMarker(QWidget *window) : QLabel(QStringLiteral("»"), window), window_(window)
    {
        setObjectName(QLatin1String(kMarkerName));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont f = font();
        f.setBold(true);
        setFont(f);
        setStyleSheet(QStringLiteral("color: rgb(0,0,255);"));
        adjustSize();
        hide();
        // Before the window is first sized (polish) and again when shown, for controls
        // added after that.
        window->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { follow(now); });
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == window_ && (e->type() == QEvent::Polish || e->type() == QEvent::Show))
            reserveMarkerRoom(window_, kMarkerGapLeft + width() + kMarkerGapRight);
        // The control, or a box around it, moved or changed size (rows shown or hidden
        // above it): the marker goes along.
        if (o != window_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize))
            place();
        return QLabel::eventFilter(o, e);
    }

private:
    void follow(QWidget *now)
    {
        if (!now || now->window() != window_ || now == window_)
            return;
        for (const QPointer<QWidget> &w : std::as_const(watched_))
            if (w)
                w->removeEventFilter(this);
        watched_.clear();
        for (const QMetaObject::Connection &c : std::as_const(rowMoves_))
            disconnect(c);
        rowMoves_.clear();
        for (QWidget *w = now; w && w != window_; w = w->parentWidget()) {
            w->installEventFilter(this);
            watched_ << w;
        }
        // Beside a list the marker stands at the highlighted row, wherever it moves.
        if (auto *list = qobject_cast<QAbstractItemView *>(now)) {
            if (list->selectionModel())
                rowMoves_ << connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
                                     [this] { place(); });
            rowMoves_ << connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
            if (QAbstractItemModel *m = list->model())
                rowMoves_ << connect(m, &QAbstractItemModel::layoutChanged, this, [this] { place(); })
                          << connect(m, &QAbstractItemModel::rowsInserted, this, [this] { place(); })
                          << connect(m, &QAbstractItemModel::rowsRemoved, this, [this] { place(); })
                          << connect(m, &QAbstractItemModel::modelReset, this, [this] { place(); });
        }
        target_ = now;
        place();
    }

    // The band of the target the marker stands beside: a list's highlighted row (its
    // headings when none shows), a text box's first line, any other control whole.
    std::pair<int, int> band() const
    {
        if (auto *list = qobject_cast<QAbstractItemView *>(target_.data())) {
            const QRect row = list->visualRect(list->currentIndex());
            const QRect shown = list->viewport()->rect();
            if (row.isValid() && shown.intersects(row)) {
                const QRect r = row.intersected(shown);
                return {list->viewport()->mapTo(list, r.topLeft()).y(), r.height()};
            }
        }
        const int line = target_->fontMetrics().height() + 10; // a line with an entry's frame
        if (auto *area = qobject_cast<QAbstractScrollArea *>(target_.data())) // its headings, or its first line
            return {0, std::min(area->height(), std::max(line, area->viewport()->mapTo(area, QPoint(0, 0)).y()))};
        return {0, target_->height()};
    }

    void place()
    {
        if (!target_)
            return;
        const QPoint at = target_->mapTo(window_, QPoint(0, 0));
        const auto [top, high] = band();
        move(qMax(0, at.x() - width() - kMarkerGapRight), qMax(0, at.y() + top + (high - height()) / 2));
        show();
        raise();
    }

    QWidget *window_;
    QPointer<QWidget> target_;          // the control with the focus
    QList<QPointer<QWidget>> watched_;  // it and the boxes around it
    QList<QMetaObject::Connection> rowMoves_; // a list's highlighted row moving
};

} // namespace

void installFocusHighlight(QWidget *window)
{
    if (!window || window->findChild<QLabel *>(QLatin1String(kMarkerName), Qt::FindDirectChildrenOnly))
        return;
    new FocusMarker(window);
}

} // namespace qz::ui
