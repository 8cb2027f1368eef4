#pragma once
// Shared bits of the window-framework tests: readable QStrings in failures, a fixture
// with the test seam installed, and key/mouse events sent the way the platform does.
#include "platform/PrintQString.h"
#include "ui/TestSeam.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace qz::test {

class SeamTest : public ::testing::Test {
protected:
    void SetUp() override { ui::TestSeam::install(); }
    void TearDown() override { ui::TestSeam::uninstall(); }
};

// A key press (and release) delivered to the focus widget, through the application.
inline void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {})
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no widget to send the key to";
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(target, &press);
    if (QWidget *now = QApplication::focusWidget()) {
        QKeyEvent release(QEvent::KeyRelease, k, mods, text);
        QApplication::sendEvent(now, &release);
    }
}

inline void click(QWidget *w, Qt::MouseButton b = Qt::LeftButton)
{
    ASSERT_NE(w, nullptr);
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), b, b, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), b, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

} // namespace qz::test
