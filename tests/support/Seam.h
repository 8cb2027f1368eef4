#pragma once
// What tests read back from the windows they drive through the test seam: the texts
// of the message boxes shown, and the list of a window with its rows.
#include "ui/Browse.h"
#include "ui/Form.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QStringList>
#include <QTableView>
#include <gtest/gtest.h>

namespace qz::test {

// The key right of "Ñ" on a Spanish keyboard, with `mods`, sent to `target` as the
// platform delivers it (its native codes; the dead accent it gives there).
inline void pressRepeatKey(QWidget *target, Qt::KeyboardModifiers mods = Qt::ControlModifier)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Dead_Acute, mods, ui::kRepeatKeyCode, ui::kRepeatVirtualKey, 0);
    QApplication::sendEvent(target, &press);
}

// Ctrl+H: the history key of the forms that recall their fields with it.
inline void pressCtrlH(QWidget *target)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_H, Qt::ControlModifier);
    QApplication::sendEvent(target, &press);
}

// Enter pressed on `control` (focused first): the name of the control that has the
// focus afterwards (the nearest named one holding it, for a box's inner entry).
inline QString focusAfterEnter(ui::Window &w, QWidget *control)
{
    w.focusControl(control);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(control, &enter);
    QWidget *at = QApplication::focusWidget();
    while (at && at->objectName().isEmpty())
        at = at->parentWidget();
    return at ? at->objectName() : QString();
}

// The texts of the message boxes shown so far, in order.
inline QStringList shownTexts()
{
    QStringList out;
    for (const ui::ShownMessage &m : ui::TestSeam::messages())
        out << m.text;
    return out;
}

// The window's list ("lista"), thirty rows a page so every row a test adds is shown.
inline ui::Browse *listOf(ui::Window &w)
{
    ui::Browse *b = w.findChild<ui::Browse *>(QStringLiteral("lista"));
    EXPECT_NE(b, nullptr);
    if (b)
        b->setPageSize(30);
    return b;
}

// One column of the list as shown, top to bottom, without the blanks around it.
inline QStringList columnTexts(ui::Browse *b, int column)
{
    QStringList out;
    for (int r = 0; r < b->rowCount(); ++r)
        out << b->cell(r, column).trimmed();
    return out;
}

// A character typed while the list has the focus; the text of the highlighted row's
// `column` afterwards.
inline QString typeInList(ui::Browse *b, const QString &character, int column)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
    QApplication::sendEvent(b->view(), &press);
    return b->cell(b->view()->currentIndex().row(), column).trimmed();
}

// Highlights the first row whose column shows `text`, as a click does: what the window
// does once the click is handled (its calls queued meanwhile) is done too. False when no
// row shows it.
inline bool selectRowWith(ui::Browse *b, int column, const QString &text)
{
    const int r = int(columnTexts(b, column).indexOf(text));
    if (r >= 0) {
        b->selectRow(r);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    return r >= 0;
}

// A form opened for the delete request shows its record and edits nothing: every entry,
// spin box and text box is read-only and a key typed into it changes nothing; every
// check box, radio button and drop list, every lookup ("...", "Boton") and calendar
// button is disabled.
inline void expectEditsNothing(ui::Window &w)
{
    for (QWidget *c : w.findChildren<QWidget *>()) {
        const QString name = c->objectName();
        QWidget *owner = c->parentWidget();
        if (auto *line = qobject_cast<QLineEdit *>(c)) {
            if (qobject_cast<QAbstractSpinBox *>(owner) || qobject_cast<QComboBox *>(owner))
                continue;
            EXPECT_TRUE(line->isReadOnly()) << name.toStdString();
            if (!line->isVisible() || !line->isEnabled() || !w.focusControl(line))
                continue;
            const QString before = line->text();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_9, Qt::NoModifier, QStringLiteral("9"));
            QApplication::sendEvent(line, &press);
            EXPECT_EQ(line->text(), before) << name.toStdString();
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(c)) {
            EXPECT_TRUE(spin->isReadOnly()) << name.toStdString();
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(c)) {
            EXPECT_TRUE(plain->isReadOnly()) << name.toStdString();
        } else if (auto *rich = qobject_cast<QTextEdit *>(c)) {
            EXPECT_TRUE(rich->isReadOnly()) << name.toStdString();
        } else if (qobject_cast<QComboBox *>(c)) {
            EXPECT_FALSE(c->isEnabled()) << name.toStdString();
        } else if (auto *b = qobject_cast<QAbstractButton *>(c)) {
            if (b->isCheckable() || b->text() == QLatin1String("...") || name.endsWith(QLatin1String("Boton"))
                || name.endsWith(QLatin1String("Calendario"))) {
                EXPECT_FALSE(b->isEnabled()) << name.toStdString() << " " << b->text().toStdString();
            }
        }
    }
}

} // namespace qz::test
