#include "ui/Window.h"

#include "ui/Message.h"
#include "ui/TestSeam.h"
#include "ui/WindowParts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace qz::ui {

using namespace detail;

namespace detail {

bool isMultiLine(const QWidget *w)
{
    return qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
}

} // namespace detail

namespace {

// Controls whose Up and Down have a meaning of their own.
bool keepsArrows(const QWidget *w)
{
    return qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || isMultiLine(w);
}

bool sameText(const QString &candidate, const QString &wanted)
{
    return !candidate.isEmpty()
        && (candidate == wanted || Window::withoutAmpersand(candidate) == Window::withoutAmpersand(wanted));
}

} // namespace

Window::Window(const QString &procedureName, QWidget *parent)
    : QDialog(parent), procedureName_(procedureName)
{
    setObjectName(procedureName);
    nameDropListsByPrompt();
    qApp->installEventFilter(this);
    installFocusHighlight(this);
}

Window::~Window()
{
    if (qApp) {
        qApp->removeEventFilter(this);
        // The focus moves while the controls are torn down, when this is no longer the
        // form (or login...) whose handlers follow it: none of them runs from here on.
        disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    }
}

int Window::run()
{
    ErrorManager::setProcedureName(procedureName_);
    int result = QDialog::Rejected;
    if (init())
        result = exec();
    kill();
    ErrorManager::restoreProcedureName();
    return result;
}

void Window::setVisible(bool visible)
{
    if (visible && !fitted_ && !isVisible()) {
        fitted_ = true;
        settleAccessibleTexts(this);
        fitToScreen();
        // Unless the window put the cursor somewhere itself, it opens on its first field
        // (Qt would pick the first control made, a tab strip as often as not).
        if (!focusWidget())
            if (QWidget *first = firstField())
                first->setFocus(Qt::OtherFocusReason);
    }
    QDialog::setVisible(visible);
}

void Window::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!announced_) {
        announced_ = true;
        opening_ = true;
        TestSeam::windowOpened(*this);
    }
}

void Window::hideEvent(QHideEvent *e)
{
    QDialog::hideEvent(e);
    if (!e->spontaneous())
        announced_ = false;
}

bool Window::handleNavigationKey(QWidget *focus, QKeyEvent *e)
{
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier)
        return false;

    if (key == Qt::Key_Insert || key == Qt::Key_Delete) {
        auto *list = qobject_cast<QAbstractItemView *>(focus);
        QAbstractButton *b = list ? listButton(list, key) : nullptr;
        if (!b)
            return false;
        if (b->isEnabled() && b->isVisible())
            b->click();
        return true;
    }

    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && enterAsTab_) {
        if (qobject_cast<QPushButton *>(focus) || qobject_cast<QToolButton *>(focus)) {
            auto *b = static_cast<QAbstractButton *>(focus);
            if (b->isEnabled())
                b->click();
            return true;
        }
        if (isMultiLine(focus) || qobject_cast<QAbstractItemView *>(focus))
            return false;
        focusNextPrevChild(true);
        return true;
    }
    if (!arrowNavigation_)
        return false;
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        if (keepsArrows(focus))
            return false;
        focusNextPrevChild(key == Qt::Key_Down);
        return true;
    }
    if (key == Qt::Key_Escape) {
        focusNextPrevChild(false);
        return true;
    }
    return false;
}

bool Window::clickBroughtFocus(QObject *o, QEvent *e)
{
    const auto ours = [this](QObject *w) { return w->isWidgetType() && static_cast<QWidget *>(w)->window() == this; };
    switch (e->type()) {
    case QEvent::FocusAboutToChange:
        // Sent to the control losing the focus before anything runs on the move.
        if (static_cast<QFocusEvent *>(e)->reason() == Qt::MouseFocusReason && ours(o))
            messagesAtClick_ = messagesShown();
        return false;
    case QEvent::FocusIn: {
        auto *b = qobject_cast<QAbstractButton *>(o);
        const bool plainButton = b && !b->isCheckable() && ours(o);
        // A check of the arrival moving the focus on leaves the click pending; a click
        // elsewhere ends it.
        if (static_cast<QFocusEvent *>(e)->reason() != Qt::MouseFocusReason || !ours(o))
            return false;
        if (plainButton) {
            clickFocused_ = b;
            if (messagesAtClick_ < 0)
                messagesAtClick_ = messagesShown();
        } else {
            clickFocused_ = nullptr;
            messagesAtClick_ = -1;
        }
        return false;
    }
    case QEvent::MouseButtonPress: {
        if (!clickFocused_ || !ours(o))
            return false;
        const QPointer<QAbstractButton> b = clickFocused_;
        const bool boxShown = messagesShown() != messagesAtClick_;
        clickFocused_ = nullptr;
        messagesAtClick_ = -1;
        if (o != b)
            return false;
        // The focus reached the button before its press did, and the checks of that
        // arrival have run. A box they showed took the rest of the click (a tap sends
        // press and release together): when the focus stayed, the click goes on now.
        // When a check sent the focus elsewhere, the click is over.
        // The window's own focus child: after the box closes, the desktop gives the
        // window back its activation later, so the application's focus may lag.
        const bool stayed = focusWidget() == b;
        if (stayed && !boxShown)
            return false; // nothing happened on the way: the button takes its own click
        if (stayed && b->isEnabled() && b->isVisible())
            b->click();
        return true;
    }
    default: return false;
    }
}

namespace {

// The focus a window coming back to the front gives its control (a message box, a
// lookup list or another window closing), and the focus a closing drop-down or menu
// gives back: no move of the user's.
bool isGivenBack(Qt::FocusReason r)
{
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || r == Qt::MenuBarFocusReason;
}

} // namespace

void Window::onFocusIn(QWidget *control, std::function<void()> fn) { focusHooks_.append({control, std::move(fn)}); }

void Window::runFocusHooks(QWidget *w)
{
    const auto hooks = focusHooks_; // a hook may add hooks
    for (const auto &[control, fn] : hooks)
        if (control && control == w && fn)
            fn();
}

bool Window::eventFilter(QObject *o, QEvent *e)
{
    if (tabOrderKnown_) {
        // What the order is made of: the controls, their layouts, the marks of setTabAfter.
        const QEvent::Type t = e->type();
        if (((t == QEvent::ChildAdded || t == QEvent::ChildRemoved) && (o->isWidgetType() || qobject_cast<QLayout *>(o)))
            || (t == QEvent::DynamicPropertyChange && o->isWidgetType()))
            tabOrderKnown_ = false;
    }
    if (clickBroughtFocus(o, e))
        return true;
    // Where the focus arrives and how; the window opening on a control is an arrival
    // like any other. Only a control that has the focus counts: a dialog being shown
    // tells its focus child of a focus that comes with the window's activation.
    if (e->type() == QEvent::FocusIn && o != this && o == QApplication::focusWidget()
        && static_cast<QWidget *>(o)->window() == this) {
        auto *w = static_cast<QWidget *>(o);
        arrival_ = w;
        arrivalByMove_ = std::exchange(opening_, false) || !isGivenBack(static_cast<QFocusEvent *>(e)->reason());
        if (arrivalByMove_ && !runsFocusHooksItself())
            runFocusHooks(w);
    }
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::Shortcut) {
        // The focus stays in a spin box over such a click or shortcut: its typed number
        // must count before the click or shortcut acts on it.
        auto *at = qobject_cast<QWidget *>(o->isWidgetType() ? o : o->parent());
        QWidget *focus = QApplication::focusWidget();
        auto *spin = qobject_cast<QAbstractSpinBox *>(focus);
        if (!spin && focus)
            spin = qobject_cast<QAbstractSpinBox *>(focus->parentWidget());
        if (at && spin && at->window() == this && spin->window() == this && at != spin && !spin->isAncestorOf(at))
            takeTypedNumbers();
    }
    // Installed on the application: only the first delivery of a key to a control of
    // this window counts (propagation to parents comes through here again).
    if (e->type() == QEvent::KeyPress && o == QApplication::focusWidget()) {
        auto *w = static_cast<QWidget *>(o);
        if (w->window() == this && w != this && !QApplication::activePopupWidget())
            return handleNavigationKey(w, static_cast<QKeyEvent *>(e));
    }
    return QDialog::eventFilter(o, e);
}

void Window::keyPressEvent(QKeyEvent *e)
{
    const int key = e->key();
    const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter) && enterAsTab_) {
        // An Enter a control left unused (a list) still means "next field".
        focusNextPrevChild(true);
        e->accept();
        return;
    }
    if (plain && key == Qt::Key_Escape && arrowNavigation_) {
        focusNextPrevChild(false);
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

QString Window::withoutAmpersand(const QString &text)
{
    QString r;
    r.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                r += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        r += text[i];
    }
    return r;
}

QWidget *Window::control(const QString &nameOrText) const
{
    const QList<QWidget *> all = findChildren<QWidget *>();
    for (QWidget *w : all)
        if (w->objectName() == nameOrText && !isMarker(w))
            return w;
    if (QAbstractButton *b = button(nameOrText))
        return b;
    for (QWidget *w : all) {
        if (auto *l = qobject_cast<QLabel *>(w); l && !isMarker(l) && sameText(l->text(), nameOrText))
            return l;
        if (auto *g = qobject_cast<QGroupBox *>(w); g && sameText(g->title(), nameOrText))
            return g;
    }
    return nullptr;
}

QAbstractButton *Window::button(const QString &text) const
{
    const QList<QAbstractButton *> all = findChildren<QAbstractButton *>();
    for (QAbstractButton *b : all)
        if (b->objectName() == text)
            return b;
    // A visible button first: windows keep hidden twins ("&Seleccionar" outside select mode).
    for (int pass = 0; pass < 2; ++pass)
        for (QAbstractButton *b : all)
            if ((pass == 1 || b->isVisible()) && sameText(b->text(), text))
                return b;
    return nullptr;
}

bool Window::focusControl(QWidget *w)
{
    if (!w)
        return false;
    if (!isActiveWindow()) {
        activateWindow();
        QApplication::setActiveWindow(this);
    }
    w->setFocus(Qt::OtherFocusReason);
    QWidget *f = QApplication::focusWidget();
    return f == w || (f && w->isAncestorOf(f)) || (f && f == w->focusProxy());
}

bool Window::takeTypedNumbers()
{
    const int shown = messagesShown();
    for (QAbstractSpinBox *box : findChildren<QAbstractSpinBox *>())
        box->interpretText();
    return messagesShown() == shown;
}

void Window::press(const QString &buttonText)
{
    QPointer<QAbstractButton> b = button(buttonText);
    if (!b) {
        qWarning("Window %s: no button \"%s\"", qPrintable(procedureName_), qPrintable(buttonText));
        return;
    }
    if (!b->isEnabled() || !b->isVisible()) {
        qWarning("Window %s: button \"%s\" cannot be pressed (disabled or hidden)", qPrintable(procedureName_),
                 qPrintable(buttonText));
        return;
    }
    // The focus arrives first, so checks tied to it run; a check that keeps the focus
    // elsewhere stops the click, as its message box would stop a user's click.
    if (b->focusPolicy() != Qt::NoFocus && !focusControl(b))
        return;
    if (b && b->isEnabled() && b->isVisible())
        b->click();
}
void Window::setControlText(QWidget *w, const QString &text)
{
    if (auto *le = qobject_cast<QLineEdit *>(w)) {
        if (le->isReadOnly())
            return; // as typed: a read-only entry takes nothing
        le->selectAll();
        le->insert(text); // as typed: textEdited, modified, validator and length apply
        if (text.isEmpty())
            le->setModified(true);
    } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
        if (cb->isEditable() && cb->lineEdit()) {
            setControlText(cb->lineEdit(), text);
        } else {
            int i = cb->findText(text);
            for (int k = 0; i < 0 && k < cb->count(); ++k)
                if (withoutAmpersand(cb->itemText(k)) == withoutAmpersand(text))
                    i = k;
            if (i >= 0) {
                cb->setCurrentIndex(i);
                emit cb->activated(i);
                emit cb->textActivated(cb->itemText(i));
            }
        }
    } else if (auto *sb = qobject_cast<QAbstractSpinBox *>(w)) {
        if (auto *le = sb->findChild<QLineEdit *>())
            setControlText(le, text);
    } else if (auto *pt = qobject_cast<QPlainTextEdit *>(w)) {
        if (!pt->isReadOnly())
            pt->setPlainText(text);
    } else if (auto *te = qobject_cast<QTextEdit *>(w)) {
        if (!te->isReadOnly())
            te->setPlainText(text);
    }
}

void Window::type(const QString &fieldName, const QString &text)
{
    QWidget *w = control(fieldName);
    if (!w) {
        qWarning("Window %s: no field \"%s\"", qPrintable(procedureName_), qPrintable(fieldName));
        return;
    }
    if (!focusControl(w))
        return;
    setControlText(w, text);
    // Leaving the field is what accepts it.
    QWidget *f = QApplication::focusWidget();
    if (f && (f == w || w->isAncestorOf(f)))
        focusNextPrevChild(true);
}

QString Window::text(const QString &nameOrText) const
{
    QWidget *w = control(nameOrText);
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *le = qobject_cast<QLineEdit *>(w))
        return le->text();
    if (auto *cb = qobject_cast<QComboBox *>(w))
        return cb->currentText();
    if (auto *sb = qobject_cast<QAbstractSpinBox *>(w))
        return sb->text();
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *pt = qobject_cast<QPlainTextEdit *>(w))
        return pt->toPlainText();
    if (auto *te = qobject_cast<QTextEdit *>(w))
        return te->toPlainText();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title();
    return {};
}

} // namespace qz::ui
