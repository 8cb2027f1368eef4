#include "ui/BrowseImpl.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QWheelEvent>

namespace qz::ui {

using namespace detail;

bool Browse::eventFilter(QObject *o, QEvent *e)
{
    const bool inList = o == d->view || o == d->view->viewport();
    if (e->type() == QEvent::Resize && o == d->view->viewport()) {
        d->fitPageToView();
        d->fitColumns();
        return false;
    }
    if (e->type() == QEvent::Wheel && o == d->view->viewport()) {
        const int steps = static_cast<QWheelEvent *>(e)->angleDelta().y() / 120;
        if (steps != 0)
            d->navigate([this, steps] { d->moveBy(-steps * 3); });
        return true;
    }
    if (e->type() != QEvent::KeyPress || !(inList || o == d->locator))
        return QWidget::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    switch (k->key()) {
    case Qt::Key_Up: d->navigate([this] { d->moveBy(-1); }); return true;
    case Qt::Key_Down: d->navigate([this] { d->moveBy(1); }); return true;
    case Qt::Key_PageUp: d->navigate([this] { d->pageBy(false); }); return true;
    case Qt::Key_PageDown: d->navigate([this] { d->pageBy(true); }); return true;
    case Qt::Key_Home:
        if (inList || (mods & Qt::ControlModifier)) {
            d->navigate([this] { d->loadTop(); });
            return true;
        }
        break;
    case Qt::Key_End:
        if (inList || (mods & Qt::ControlModifier)) {
            d->navigate([this] { d->loadBottom(); });
            return true;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (inList && mods == Qt::NoModifier) {
            d->ensureLoaded();
            emit rowActivated();
            return true;
        }
        break;
    default:
        if (inList && !(mods & (Qt::ControlModifier | Qt::AltModifier)) && !k->text().isEmpty()
            && k->text().at(0).isPrint()) {
            if (d->tab() >= 0 && d->locatorField() < 0) {
                d->ensureLoaded();
                d->jumpToInitial(k->text());
                return true;
            }
        }
        break;
    }
    return QWidget::eventFilter(o, e);
}

} // namespace qz::ui
