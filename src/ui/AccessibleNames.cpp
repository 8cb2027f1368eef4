#include "ui/Window.h"

#include "ui/WindowParts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <algorithm>

namespace qz::ui {

using namespace detail;

namespace {

// A control a clerk types or chooses a value in (a drop list's or spin box's own line
// is part of it).
bool isEntry(const QWidget *w)
{
    const QWidget *p = w->parentWidget();
    if (qobject_cast<const QLineEdit *>(w))
        return !qobject_cast<const QComboBox *>(p) && !qobject_cast<const QAbstractSpinBox *>(p);
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) || isMultiLine(w);
}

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

} // namespace

namespace detail {

void nameDropListsByPrompt()
{
    static const bool installed = (QAccessible::installFactory(&dropListAccessible), true);
    Q_UNUSED(installed);
}

} // namespace detail

namespace {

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

} // namespace

namespace detail {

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

} // namespace detail

void Window::setImageTip(QWidget *w, const QString &tip)
{
    w->setToolTip(tip);
    w->setAccessibleDescription(tip);
    w->setAccessibleName(shownCaption(w).isEmpty() ? tip : QString());
}

} // namespace qz::ui
