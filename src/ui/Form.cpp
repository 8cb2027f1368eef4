#include "ui/Form.h"

#include "data/Globals.h"
#include "ui/Message.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QPushButton>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace qz::ui {

namespace {

// procedure name -> field key -> value of the last record saved
using History = QHash<QString, QHash<QString, QVariant>>;
History &history()
{
    thread_local History h;
    return h;
}

QString fieldKey(const QWidget *w, int index)
{
    return w->objectName().isEmpty() ? QStringLiteral("#%1").arg(index) : w->objectName();
}

} // namespace

Form::Form(const QString &procedureName, QWidget *parent) : Window(procedureName, parent)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });
}

Form::~Form() = default;

QLabel *Form::actionLine()
{
    if (!actionLine_) {
        actionLine_ = new QLabel(this);
        actionLine_->setObjectName(QStringLiteral("actionLine"));
    }
    return actionLine_;
}

void Form::setActionLine(const QString &text) { actionLine()->setText(text.left(40)); }

void Form::setActionLineFor(int request, const QString &insert, const QString &change, const QString &remove,
                            const QString &view)
{
    deleting_ = request == DeleteRecord;
    switch (request) {
    case InsertRecord: setActionLine(insert); break;
    case ChangeRecord: setActionLine(change); break;
    case DeleteRecord: setActionLine(remove); break;
    case ViewRecord: setActionLine(view); break;
    default: setActionLine(QString()); break;
    }
}

void Form::addField(QWidget *field, AcceptRule rule)
{
    Field f;
    f.widget = field;
    f.rule = std::move(rule);
    f.snapshot = valueOf(field);
    fields_.append(std::move(f));
    if (auto *date = qobject_cast<DateEntry *>(field))
        connect(date, &DateEntry::picked, this, [this, date] { markChanged(date); });
}

void Form::lookupRow(QGridLayout *grid, const QString &caption, QLineEdit *entry, Lookup &lookup, QWidget *beside,
                     const QString &tip)
{
    auto *row = new QWidget(this);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(entry);
    if (!lookup.button) {
        auto *b = new QToolButton(row);
        b->setObjectName(entry->objectName() + QStringLiteral("Boton"));
        b->setText(QStringLiteral("..."));
        setImageTip(b, tip);
        lookup.button = b;
    }
    h->addWidget(lookup.button);
    if (beside)
        h->addWidget(beside, 1);
    else
        h->addStretch(1);
    QLabel *label = addPromptRow(grid, caption, row);
    label->setBuddy(entry);
}

void Form::addLookup(QLineEdit *entry, Lookup lookup, AcceptRule after)
{
    Field f;
    f.widget = entry;
    f.rule = std::move(after);
    f.isLookup = true;
    f.lookup = std::move(lookup);
    f.snapshot = valueOf(entry);
    if (f.lookup.button) {
        // Out of the tab chain: Tab goes from the entry to the next field (which accepts
        // the entry), and a click leaves the focus in the entry.
        f.lookup.button->setFocusPolicy(Qt::NoFocus);
        QPointer<QLineEdit> e(entry);
        connect(f.lookup.button, &QAbstractButton::clicked, this, [this, e] {
            if (e)
                lookupButton(e);
        });
    }
    fields_.append(std::move(f));
}

void Form::showKeepingRoom(QWidget *control, bool shown)
{
    QSizePolicy p = control->sizePolicy();
    if (!p.retainSizeWhenHidden()) {
        p.setRetainSizeWhenHidden(true);
        control->setSizePolicy(p);
    }
    control->setVisible(shown);
    control->setEnabled(shown);
}

void Form::markChanged(QWidget *field)
{
    if (Field *f = fieldOf(field))
        f->changed = true;
}

Form::Field *Form::fieldOf(QWidget *w)
{
    // The focus may sit on an inner part (a spin box's entry).
    for (; w && w != this; w = w->parentWidget())
        for (Field &f : fields_)
            if (f.widget == w)
                return &f;
    return nullptr;
}

bool Form::lookUp(const Lookup &lookup, const QString &value)
{
    const data::Found found = lookup.find ? lookup.find(value) : data::Found::No;
    if (found.failed()) {
        readError(found);
        return false;
    }
    return found.yes() || (lookup.choose && lookup.choose());
}

bool Form::runAccept(Field &f, bool inAcceptAll)
{
    QWidget *w = f.widget;
    if (!w)
        return true;
    if (auto *typed = qobject_cast<TypedEntry *>(w)) {
        const Reading r = typed->read();
        if (!r.ok()) {
            warningMessage(r.refusal);
            return false;
        }
        typed->normalize();
    }
    if (f.isLookup && !deleting_ && !(inAcceptAll && !f.lookup.inAcceptAll)) {
        const QString v = valueOf(w).toString();
        const bool empty = f.lookup.isEmpty ? f.lookup.isEmpty(v) : v.trimmed().isEmpty();
        if (!empty || f.lookup.required) {
            if (!lookUp(f.lookup, v))
                return false; // the field keeps its value and the focus
        }
    }
    return !f.rule || f.rule(inAcceptAll);
}

void Form::showField(QWidget *w)
{
    // A field on a page of a tab sheet that is not shown: show that page first.
    for (QWidget *p = w; p && p != this; p = p->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(p->parentWidget());
        if (!stack)
            continue;
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
            tabs->setCurrentWidget(p);
        else
            stack->setCurrentWidget(p);
    }
}

void Form::refuse(Field &f)
{
    if (!f.widget)
        return;
    settleOn(f.widget);
    f.changed = true; // leaving it again runs its rule again
}

void Form::settleOn(QWidget *w)
{
    const bool wasBusy = busy_;
    busy_ = true;
    showField(w);
    focusControl(w);
    busy_ = wasBusy;
    enteredQuietly(w);
}

void Form::goTo(QWidget *field)
{
    if (!field)
        return;
    target_ = field;
    settleOn(field);
}

QWidget *Form::namedTarget(QWidget *here, QWidget *alsoHere)
{
    const auto within = [](QWidget *outer, QWidget *w) { return outer && w && (outer == w || outer->isAncestorOf(w)); };
    if (target_ && !within(here, target_))
        return target_;
    // A rule that put the focus on another control itself named it just the same.
    QWidget *cur = QApplication::focusWidget();
    if (!cur || cur == this || cur->window() != this || within(here, cur) || within(alsoHere, cur))
        return nullptr;
    Field *f = fieldOf(cur);
    return f ? f->widget.data() : cur;
}

void Form::enter(QWidget *w)
{
    // A field still to be accepted (refused, or left by a page change) keeps the value
    // it is judged against.
    if (Field *f = fieldOf(w); f && !f->changed)
        f->snapshot = valueOf(f->widget);
    runFocusHooks(w);
}

void Form::enteredQuietly(QWidget *w)
{
    lastFocus_ = w;
    if (Field *f = fieldOf(w); f && !f->changed)
        f->snapshot = valueOf(f->widget);
}

bool Form::leave(Field &f, QWidget *now)
{
    const bool ok = runAccept(f, false);
    f.changed = false;
    if (!ok) {
        if (QWidget *named = namedTarget(f.widget, now)) {
            f.changed = true; // still to be accepted
            settleOn(named);
        } else {
            refuse(f);
        }
        return false;
    }
    f.snapshot = valueOf(f.widget);
    if (target_) {
        settleOn(target_); // entered at the rule's word: no focus-in check
        return false;
    }
    return true;
}

void Form::arrive(QWidget *now)
{
    lastFocus_ = now;
    enter(now);
    if (QWidget *cur = QApplication::focusWidget(); cur && cur->window() == this && cur != now)
        enteredQuietly(cur); // a focus-in hook sent the focus on
}

void Form::focusMoved(QWidget *now)
{
    if (busy_ || inAcceptAll_ || !now || now == this || now->window() != this || !isVisible())
        return; // a closing window passes its focus on as it goes: nothing is judged then
    QWidget *prev = lastFocus_;
    if (switching_) {
        // Qt hands the focus on because its page is going: no move of the user's. The
        // field left is accepted when the user leaves it, or by the accept-all pass.
        if (Field *f = fieldOf(prev); f && valueOf(f->widget) != f->snapshot)
            f->changed = true;
        return;
    }
    if (now == cancel_)
        return; // the field being left is judged when the user goes on elsewhere
    if (prev == now)
        return; // back from a message box, a list or a drop-down
    if (!arrivedByMove(now)) {
        // Handed back (a message or list closing) where a check had put it while the
        // window was behind: nothing is judged and nothing checked on the way.
        enteredQuietly(now);
        return;
    }
    lastFocus_ = now;

    busy_ = true;
    target_ = nullptr;
    if (Field *f = fieldOf(prev); f && fieldOf(now) != f) {
        if (f->changed || valueOf(f->widget) != f->snapshot) {
            if (!leave(*f, now)) {
                busy_ = false;
                return;
            }
            // The rule may have moved the focus itself.
            if (QWidget *cur = QApplication::focusWidget(); cur && cur->window() == this && cur != now)
                now = cur;
        }
    }
    arrive(now);
    busy_ = false;
}

bool Form::acceptBeforeMove(QWidget *to)
{
    QWidget *from = QApplication::focusWidget();
    Field *f = fieldOf(from);
    // Tab to "&Cancelar" accepts nothing, as a click on it does not.
    if (busy_ || inAcceptAll_ || switching_ || !f || to == cancel_ || fieldOf(to) == f
        || !(f->changed || valueOf(f->widget) != f->snapshot))
        return true;
    busy_ = true;
    target_ = nullptr;
    bool goOn = leave(*f, nullptr);
    if (goOn) {
        // The rule may have moved the focus itself: that is where the move ends.
        QWidget *cur = QApplication::focusWidget();
        if (cur && cur->window() == this && cur != f->widget && !f->widget->isAncestorOf(cur)) {
            arrive(cur);
            goOn = false;
        }
    }
    busy_ = false;
    return goOn;
}

void Form::pageHiding(QWidget *page)
{
    auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
    if (!stack || !stack->isVisible() || !isAncestorOf(stack))
        return;
    switching_ = true;
    connect(stack, &QStackedWidget::currentChanged, this, &Form::pageShown, Qt::UniqueConnection);
    // However the switch ends, the next turn of the event loop finds it ended.
    QTimer::singleShot(0, this, &Form::pageShown);
}

void Form::pageShown()
{
    if (!switching_)
        return;
    switching_ = false;
    QWidget *cur = QApplication::focusWidget();
    if (!cur || cur == this || cur->window() != this)
        return;
    // Where Qt put the focus on the new page counts as entered, with no check.
    enteredQuietly(cur);
}

bool Form::acceptAll()
{
    inAcceptAll_ = true;
    QWidget *here = QApplication::focusWidget();
    bool ok = true;
    for (int i = 0; i < fields_.size(); ++i) {
        Field &f = fields_[i];
        if (!f.widget || !f.widget->isEnabled())
            continue;
        target_ = nullptr;
        if (!runAccept(f, true)) {
            ok = false;
            inAcceptAll_ = false;
            if (QWidget *named = namedTarget(here, f.widget)) {
                f.changed = true;
                settleOn(named);
            } else {
                refuse(f);
            }
            break;
        }
        f.changed = false;
    }
    inAcceptAll_ = false;
    return ok;
}

void Form::setOkButton(QAbstractButton *b)
{
    connect(b, &QAbstractButton::clicked, this, &Form::okClicked);
}

void Form::setCancelButton(QAbstractButton *b)
{
    cancel_ = b;
    connect(b, &QAbstractButton::clicked, this, &QDialog::reject);
}

QLabel *Form::addPromptRow(QGridLayout *grid, const QString &prompt, QWidget *control)
{
    auto *label = new QLabel(prompt, this);
    label->setBuddy(control);
    const int row = grid->count() == 0 ? 0 : grid->rowCount(); // an empty grid reports one row
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1);
    return label;
}

QPushButton *Form::addOkCancel(QBoxLayout *layout, const QString &ok, const QString &cancel)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *okButton = new QPushButton(ok, this);
    auto *cancelButton = new QPushButton(cancel, this);
    for (QPushButton *b : {okButton, cancelButton}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    layout->addLayout(row);
    setOkButton(okButton);
    setCancelButton(cancelButton);
    return okButton;
}

void Form::okClicked()
{
    if (!acceptAll())
        return;
    if (completed())
        accept();
}

void Form::lookupButton(QLineEdit *entry)
{
    Field *f = fieldOf(entry);
    if (!f || !f->lookup.choose)
        return;
    const QPointer<QLineEdit> e(entry);
    busy_ = true;
    const bool chosen = f->lookup.choose();
    busy_ = false;
    if (!e)
        return;
    f = fieldOf(e);
    if (chosen && f && f->rule && !f->rule(false)) {
        refuse(*f);
        return;
    }
    // Back in the entry: a chosen value counts as accepted; after a cancelled list the
    // entry keeps its text, still to be accepted when the user leaves it.
    busy_ = true;
    focusControl(e);
    busy_ = false;
    lastFocus_ = e;
    if (f && chosen) {
        f->snapshot = valueOf(e);
        f->changed = false;
    }
}

bool isRepeatKey(const QKeyEvent &e)
{
    if ((e.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
#ifdef Q_OS_WIN
    return e.nativeVirtualKey() == kRepeatVirtualKey;
#else
    return e.nativeScanCode() == kRepeatKeyCode;
#endif
}

// The history key of the forms that recall their fields with Ctrl+H.
static bool isCtrlH(const QKeyEvent &e)
{
    return e.key() == Qt::Key_H && (e.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

bool Form::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Hide && o->isWidgetType() && !busy_) {
        auto *w = static_cast<QWidget *>(o);
        if (!w->isWindow() && qobject_cast<QStackedWidget *>(w->parentWidget()))
            pageHiding(w);
    }
    if (e->type() == QEvent::KeyPress && o == QApplication::focusWidget()) {
        auto *w = static_cast<QWidget *>(o);
        auto *k = static_cast<QKeyEvent *>(e);
        const auto mods = k->modifiers() & ~Qt::KeypadModifier;
        if (w->window() == this && !QApplication::activePopupWidget()) {
            if (k->key() == Qt::Key_F2 && mods == Qt::NoModifier) {
                if (Field *f = fieldOf(w); f && f->isLookup && f->lookup.button) {
                    if (f->lookup.button->isEnabled())
                        f->lookup.button->click();
                    return true;
                }
            }
            if (historyOnCtrlH_ ? isCtrlH(*k) : isRepeatKey(*k)) {
                if (Field *f = fieldOf(w)) {
                    restoreHistory(f->widget);
                    return true;
                }
            }
        }
    }
    return Window::eventFilter(o, e);
}

void Form::saveHistory()
{
    QHash<QString, QVariant> &h = history()[procedureName()];
    h.clear();
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].widget)
            h.insert(fieldKey(fields_[i].widget, i), valueOf(fields_[i].widget));
}

bool Form::restoreHistory(QWidget *field)
{
    if (deleting_)
        return false;
    const auto it = history().constFind(procedureName());
    if (it == history().constEnd())
        return false;
    for (int i = 0; i < fields_.size(); ++i) {
        Field &f = fields_[i];
        if (f.widget != field)
            continue;
        const auto v = it->constFind(fieldKey(field, i));
        if (v == it->constEnd())
            return false;
        setValueOf(field, *v);
        f.changed = true;
        return true;
    }
    return false;
}

void Form::clearHistory() { history().clear(); }

void Form::showEvent(QShowEvent *e)
{
    if (deleting_)
        showOnly(); // before the window counts as open: nothing can be typed first
    Window::showEvent(e);
}

void Form::showOnly()
{
    for (QWidget *w : findChildren<QWidget *>()) {
        QWidget *owner = w->parentWidget();
        if (auto *line = qobject_cast<QLineEdit *>(w)) {
            // A spin box's or a drop list's own line goes with its owner.
            if (!qobject_cast<QAbstractSpinBox *>(owner) && !qobject_cast<QComboBox *>(owner))
                line->setReadOnly(true);
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
            spin->setReadOnly(true);
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
            plain->setReadOnly(true);
        } else if (auto *rich = qobject_cast<QTextEdit *>(w)) {
            rich->setReadOnly(true);
        } else if (qobject_cast<QComboBox *>(w)) {
            w->setEnabled(false);
        } else if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isCheckable()) {
            b->setEnabled(false);
        }
    }
    for (const Field &f : std::as_const(fields_))
        if (f.isLookup && f.lookup.button)
            f.lookup.button->setEnabled(false);
}

QVariant Form::valueOf(const QWidget *w)
{
    if (auto *le = qobject_cast<const QLineEdit *>(w))
        return le->text();
    if (auto *cb = qobject_cast<const QComboBox *>(w))
        return cb->currentText();
    if (auto *sb = qobject_cast<const QAbstractSpinBox *>(w))
        return sb->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->isCheckable() ? QVariant(b->isChecked()) : QVariant();
    if (auto *g = qobject_cast<const QGroupBox *>(w)) {
        // An option group: the text of its chosen radio button, empty when none is.
        for (const QRadioButton *r : g->findChildren<QRadioButton *>())
            if (r->isChecked())
                return r->text();
        return QString();
    }
    if (auto *pt = qobject_cast<const QPlainTextEdit *>(w))
        return pt->toPlainText();
    if (auto *te = qobject_cast<const QTextEdit *>(w))
        return te->toPlainText();
    return {};
}

void Form::setValueOf(QWidget *w, const QVariant &v)
{
    if (auto *g = qobject_cast<QGroupBox *>(w)) {
        // The radio button of that text is chosen; another text leaves none chosen.
        for (QRadioButton *r : g->findChildren<QRadioButton *>()) {
            const bool on = r->text() == v.toString();
            r->setAutoExclusive(on);
            r->setChecked(on);
            r->setAutoExclusive(true);
        }
        return;
    }
    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        if (b->isCheckable())
            b->setChecked(v.toBool());
        return;
    }
    setControlText(w, v.toString());
}

} // namespace qz::ui
