#pragma once
// Small pieces shared by the accumulator windows: the calculator key, icon buttons,
// a window sized to its list, and keys aimed at one control.
#include <QString>
#include <functional>

class QKeyEvent;

class QPushButton;
class QRect;
class QWidget;

namespace qz::ui {
class Browse;
}

namespace qz::payroll_setup {

// Ctrl+Shift+C starts the calculator without waiting.
void installCalculatorKey(QWidget *window);

// An icon-only button: its tip is its accessible name too.
QPushButton *iconButton(QWidget *parent, const QString &objectName, const QString &tip, int standardIcon);

// Sizes `window` so that `list` shows every column whole and at least `rows` rows,
// as far as `available` (the screen's free area; by default the window's screen)
// allows; the list takes what the window gains when the clerk enlarges it.
void fitList(QWidget *window, ui::Browse *list, int rows = 15);
void fitList(QWidget *window, ui::Browse *list, int rows, const QRect &available);

// Keys aimed at one control, seen before the control and the window: `fn` returns
// true when it used the key.
void onKey(QWidget *control, std::function<bool(QKeyEvent *)> fn);

} // namespace qz::payroll_setup
