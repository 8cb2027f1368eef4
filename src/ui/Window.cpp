#include "ui/Window.h"

#include "ui/Message.h"
#include "ui/ReadsBeforeSizing.h"
#include "ui/TestSeam.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QScrollArea>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <tuple>
#include <utility>

namespace qz::ui {

namespace {

const char *const kMarkerName = "qzFocusMarker";

bool isMarker(const QObject *o) { return o->objectName() == QLatin1String(kMarkerName); }

bool isMultiLine(const QWidget *w)
{
    return qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
}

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

void settleAccessibleTexts(QWidget *window);
void nameDropListsByPrompt();
void collectWidget(QWidget *w, QList<QWidget *> &out);
void collectLayout(QLayout *l, QList<QWidget *> &out);
QList<QWidget *> tabOrderOf(const QWidget *window);
bool takesTab(QWidget *w);
QWidget *deepestProxy(QWidget *w);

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

// A control a clerk types or chooses a value in (a drop list's or spin box's own line
// is part of it).
bool isEntry(const QWidget *w)
{
    const QWidget *p = w->parentWidget();
    if (qobject_cast<const QLineEdit *>(w))
        return !qobject_cast<const QComboBox *>(p) && !qobject_cast<const QAbstractSpinBox *>(p);
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) || isMultiLine(w);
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

namespace {

// A text with a letter or a digit in it (not "...", not ":").
bool saysSomething(const QString &t)
{
    return std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

// The caption a control shows, "" for an image (or a bare "..." button).
QString shownCaption(const QWidget *w)
{
    QString t;
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        t = b->text();
    else if (auto *l = qobject_cast<const QLabel *>(w); l && l->pixmap().isNull())
        t = l->text();
    t = Window::withoutAmpersand(t).trimmed();
    return saysSomething(t) ? t : QString();
}

// Qt on Linux names a drop list by the choice it shows ("Si", "Femenino") and leaves its
// prompt to a relation few desktop tools follow. The program's drop lists are named as
// every other entry is, by their accessible name (their prompt); the choice stays their
// value, and the list of choices and the drop-down action stay what Qt gives.
class DropListAccessible : public QAccessibleWidget {
public:
    explicit DropListAccessible(QComboBox *c) : QAccessibleWidget(c, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value || (t == QAccessible::Name && widget()->accessibleName().isEmpty()))
            return combo()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view()->isVisible();
        s.editable = combo()->isEditable();
        return s;
    }
    int childCount() const override { return combo()->isEditable() ? 2 : 1; }
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *c) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (child(i) == c)
                return i;
        return -1;
    }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return QAccessibleWidget::doAction(action);
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *dropListAccessible(const QString &className, QObject *o)
{
    if (className == QLatin1String("QComboBox") && o && o->isWidgetType())
        return new DropListAccessible(static_cast<QComboBox *>(o));
    return nullptr;
}

void nameDropListsByPrompt()
{
    static const bool installed = (QAccessible::installFactory(&dropListAccessible), true);
    Q_UNUSED(installed);
}

// A prompt's text: a label (not a picture) ending as prompts do, with ":" or "?".
bool isPrompt(const QLabel *l)
{
    const QString t = Window::withoutAmpersand(l->text()).trimmed();
    return l->pixmap().isNull() && (t.endsWith(QLatin1Char(':')) || t.endsWith(QLatin1Char('?')));
}

// The control a prompt laid out before `item` names: the first control of the item
// that Tab stops on or that shows a value to read. A prompt names no push button (it
// keeps its own text), nor a box's parts when the box is its own stop.
QWidget *promptedIn(QLayoutItem *item)
{
    QList<QWidget *> inside;
    if (!item)
        return nullptr;
    if (QWidget *w = item->widget())
        collectWidget(w, inside);
    else if (QLayout *l = item->layout())
        collectLayout(l, inside);
    const auto it = std::find_if(inside.cbegin(), inside.cend(), [](QWidget *w) {
        return takesTab(w) || (isReadOnlyValue(w) && isEntry(w));
    });
    if (it == inside.cend())
        return nullptr;
    auto *b = qobject_cast<QAbstractButton *>(*it);
    return b && !b->isCheckable() ? nullptr : *it;
}

// The layout item just after `i` in its row (a grid's next cell to the right, a box's
// next item), which a prompt at `i` stands for.
QLayoutItem *itemAfter(QLayout *l, int i)
{
    if (auto *grid = qobject_cast<QGridLayout *>(l)) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        for (int c = column + columnSpan; c < grid->columnCount(); ++c)
            if (QLayoutItem *next = grid->itemAtPosition(row, c))
                return next;
        return nullptr;
    }
    return qobject_cast<QBoxLayout *>(l) ? l->itemAt(i + 1) : nullptr;
}

// The choices a prompt stands for with `b`: its button group, else the check boxes and
// radio buttons laid out on its row.
QList<QAbstractButton *> choicesWith(QAbstractButton *b, const QWidget *window)
{
    if (b->group())
        return b->group()->buttons();
    for (QLayout *l : window->findChildren<QLayout *>()) {
        const int at = l->indexOf(b);
        if (at < 0)
            continue;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        auto *grid = qobject_cast<QGridLayout *>(l);
        if (grid)
            grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
        QList<QAbstractButton *> onRow;
        for (int i = 0; i < l->count(); ++i) {
            int r = row, c = 0, rs = 0, cs = 0;
            if (grid)
                grid->getItemPosition(i, &r, &c, &rs, &cs);
            auto *other = qobject_cast<QAbstractButton *>(l->itemAt(i)->widget());
            if (other && other->isCheckable() && r == row)
                onRow << other;
        }
        return onRow;
    }
    return {b};
}

// `name` told apart from the others it shares a prompt with by its number ("Concepto:"
// -> "Concepto 3:").
QString numbered(const QString &name, int n)
{
    const QString number = QLatin1Char(' ') + QString::number(n);
    if (name.endsWith(QLatin1Char(':')) || name.endsWith(QLatin1Char('?')))
        return name.chopped(1) + number + name.back();
    return name + number;
}

// Tips are descriptions; a control that shows a caption is named by it, also where a
// window set its tip as the name, and one that shows none (an image, an entry without a
// prompt) by its tip. A prompt names the control it stands for: the prompt of a form
// row, or a prompt laid out just before a control, is tied to the first control of its
// row (not to the box holding an entry and its lookup button), so that its name and its
// Alt key reach the entry itself. Prompts name entries and the values shown read-only:
// a button keeps its own text, a choice (a radio button, a check box) reads as its
// prompt and its own text ("Sexo: Masculino"), a label showing a value keeps the value
// (the prompt stays its label for the screen reader). Entries of one window that would
// share a name are numbered in Tab order, a drop list's own line is named as the drop
// list, and a list without a name is named by the titled group around it, else by its
// window's title.
void settleAccessibleTexts(QWidget *window)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const QString tip = w->toolTip();
        if (tip.isEmpty())
            continue;
        if (w->accessibleDescription().isEmpty())
            w->setAccessibleDescription(tip);
        if (w->accessibleName() == tip && !shownCaption(w).isEmpty())
            w->setAccessibleName(QString());
        else if (w->accessibleName().isEmpty() && shownCaption(w).isEmpty())
            w->setAccessibleName(tip);
    }
    for (QFormLayout *form : window->findChildren<QFormLayout *>()) {
        for (int r = 0; r < form->rowCount(); ++r) {
            QLayoutItem *prompt = form->itemAt(r, QFormLayout::LabelRole);
            auto *label = prompt ? qobject_cast<QLabel *>(prompt->widget()) : nullptr;
            if (label && !label->buddy())
                if (QWidget *control = promptedIn(form->itemAt(r, QFormLayout::FieldRole)))
                    label->setBuddy(control);
        }
    }
    for (QLayout *l : window->findChildren<QLayout *>()) {
        for (int i = 0; i < l->count(); ++i) {
            auto *label = qobject_cast<QLabel *>(l->itemAt(i)->widget());
            if (label && !label->buddy() && isPrompt(label))
                if (QWidget *control = promptedIn(itemAfter(l, i)))
                    label->setBuddy(control);
        }
    }
    for (QLabel *label : window->findChildren<QLabel *>()) {
        QWidget *control = label->buddy();
        if (control && !takesTab(control) && !isReadOnlyValue(control)) {
            QWidgetItem box(control);
            if (QWidget *inner = promptedIn(&box)) {
                label->setBuddy(inner);
                control = inner;
            }
        }
        const QString name = Window::withoutAmpersand(label->text()).trimmed();
        if (!control || name.isEmpty() || qobject_cast<QLabel *>(control))
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(control)) {
            if (b->isCheckable())
                for (QAbstractButton *choice : choicesWith(b, window))
                    choice->setAccessibleName(name + QLatin1Char(' ') + Window::withoutAmpersand(choice->text()).trimmed());
            continue;
        }
        control->setAccessibleName(name);
    }
    QHash<QString, QList<QWidget *>> byName;
    QList<QWidget *> order;
    QSet<QWidget *> seen;
    for (QWidget *w : tabOrderOf(window)) { // a form's spanning row lists its control twice
        if (!seen.contains(w))
            order << w;
        seen.insert(w);
    }
    for (QWidget *w : order)
        if (isEntry(w) && !isReadOnlyValue(w) && (w->focusPolicy() & Qt::TabFocus) && saysSomething(w->accessibleName()))
            byName[w->accessibleName()] << w;
    for (const QList<QWidget *> &same : std::as_const(byName))
        for (qsizetype i = 0; same.size() > 1 && i < same.size(); ++i)
            same[i]->setAccessibleName(numbered(same[i]->accessibleName(), int(i + 1)));
    for (QWidget *w : order) {
        if (auto *box = qobject_cast<QComboBox *>(w); box && box->lineEdit())
            box->lineEdit()->setAccessibleName(box->accessibleName());
        if (!w->accessibleName().isEmpty() || !(w->focusPolicy() & Qt::TabFocus)
            || !qobject_cast<QAbstractItemView *>(w))
            continue;
        QString name = window->windowTitle();
        for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (auto *g = qobject_cast<QGroupBox *>(p); g && !g->title().isEmpty()) {
                name = Window::withoutAmpersand(g->title());
                break;
            }
        w->setAccessibleName(name);
    }
}

} // namespace

void Window::setImageTip(QWidget *w, const QString &tip)
{
    w->setToolTip(tip);
    w->setAccessibleDescription(tip);
    w->setAccessibleName(shownCaption(w).isEmpty() ? tip : QString());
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

// ---- tab order ------------------------------------------------------------------------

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

void collectWidget(QWidget *w, QList<QWidget *> &out)
{
    // A control placed after another is listed there, not where its layout has it. The
    // mark is looked for among the dynamic properties only: property() would search the
    // class's own first, for every control on every Tab.
    if (w->isWindow() || w->dynamicPropertyNames().contains(kTabAfterName))
        return;
    collectPlaced(w, out);
}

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

QWidget *deepestProxy(QWidget *w)
{
    while (w->focusProxy())
        w = w->focusProxy();
    return w;
}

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

// ---- the list's insert, change and delete keys ----------------------------------------

namespace {

const char *const kListButtonsName = "qzListButtons";

struct ListButtons : QObject {
    using QObject::QObject;
    QPointer<QAbstractButton> insert, change, remove;
};

QString captionFor(int key)
{
    switch (key) {
    case Qt::Key_Insert: return QStringLiteral("Agregar");
    case Qt::Key_Delete: return QStringLiteral("Borrar");
    default: return QStringLiteral("Modificar");
    }
}

bool isUpdateCaption(const QString &text)
{
    const QString t = Window::withoutAmpersand(text).trimmed();
    for (int key : {Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Return})
        if (t.compare(captionFor(key), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The nearest container around the list holding update buttons, and its button of
// that caption (the visible one when it holds several).
QAbstractButton *nearestButton(QAbstractItemView *list, const QString &caption)
{
    for (QWidget *level = list->parentWidget(); level; level = level->parentWidget()) {
        QList<QAbstractButton *> found;
        bool holdsUpdates = false;
        for (QAbstractButton *b : level->findChildren<QAbstractButton *>()) {
            if (list->isAncestorOf(b) || !isUpdateCaption(b->text()))
                continue;
            holdsUpdates = true;
            if (Window::withoutAmpersand(b->text()).trimmed().compare(caption, Qt::CaseInsensitive) == 0)
                found << b;
        }
        if (holdsUpdates) {
            if (found.size() > 1)
                found.removeIf([](QAbstractButton *b) { return !b->isVisible(); });
            return found.size() == 1 ? found.first() : nullptr;
        }
        if (level->isWindow())
            break;
    }
    return nullptr;
}

} // namespace

void bindListButtons(QAbstractItemView *list, QAbstractButton *insert, QAbstractButton *change,
                     QAbstractButton *remove)
{
    auto *b = list->findChild<ListButtons *>(QLatin1String(kListButtonsName), Qt::FindDirectChildrenOnly);
    if (!b) {
        b = new ListButtons(list);
        b->setObjectName(QLatin1String(kListButtonsName));
    }
    b->insert = insert;
    b->change = change;
    b->remove = remove;
}

QAbstractButton *listButton(QAbstractItemView *list, int key)
{
    if (auto *b = list->findChild<ListButtons *>(QLatin1String(kListButtonsName), Qt::FindDirectChildrenOnly))
        return key == Qt::Key_Insert ? b->insert.data() : key == Qt::Key_Delete ? b->remove.data() : b->change.data();
    return nearestButton(list, captionFor(key));
}

// ---- ErrorManager ---------------------------------------------------------------

namespace {
QStringList &procedureStack()
{
    thread_local QStringList stack;
    return stack;
}
} // namespace

void ErrorManager::setProcedureName(const QString &name) { procedureStack().append(name); }

void ErrorManager::restoreProcedureName()
{
    if (!procedureStack().isEmpty())
        procedureStack().removeLast();
}

QString ErrorManager::procedureName()
{
    return procedureStack().isEmpty() ? QString() : procedureStack().constLast();
}

// ---- focus highlight --------------------------------------------------------------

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
