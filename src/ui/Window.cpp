#include "ui/Window.h"

#include "ui/TestSeam.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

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

} // namespace

Window::Window(const QString &procedureName, QWidget *parent)
    : QDialog(parent), procedureName_(procedureName)
{
    setObjectName(procedureName);
    qApp->installEventFilter(this);
    installFocusHighlight(this);
}

Window::~Window()
{
    if (qApp)
        qApp->removeEventFilter(this);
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

void Window::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!announced_) {
        announced_ = true;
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

bool Window::eventFilter(QObject *o, QEvent *e)
{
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
        pt->setPlainText(text);
    } else if (auto *te = qobject_cast<QTextEdit *>(w)) {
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

void installFocusHighlight(QWidget *window)
{
    if (!window || window->findChild<QLabel *>(QLatin1String(kMarkerName), Qt::FindDirectChildrenOnly))
        return;
    auto *marker = new QLabel(QStringLiteral("»"), window);
    marker->setObjectName(QLatin1String(kMarkerName));
    marker->setFocusPolicy(Qt::NoFocus);
    marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f = marker->font();
    f.setBold(true);
    marker->setFont(f);
    marker->setStyleSheet(QStringLiteral("color: rgb(0,0,255);"));
    marker->adjustSize();
    marker->hide();
    QObject::connect(qApp, &QApplication::focusChanged, marker, [window, marker](QWidget *, QWidget *now) {
        if (!now || now->window() != window || now == window)
            return;
        const QPoint at = now->mapTo(window, QPoint(0, 0));
        const int x = qMax(0, at.x() - marker->width() - 1);
        const int y = at.y() + (now->height() - marker->height()) / 2;
        marker->move(x, qMax(0, y));
        marker->show();
        marker->raise();
    });
}

} // namespace qz::ui
