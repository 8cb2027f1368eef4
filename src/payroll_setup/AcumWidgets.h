#pragma once
// Small pieces shared by the accumulator windows: amount and date entries, the
// calculator key, the required-field marker.
#include "platform/Decimal.h"

#include <QString>
#include <functional>

class QKeyEvent;

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace qz::payroll_setup {

// An entry for a signed amount of `digits` digits with 2 decimals: a value with more
// whole digits than fit is refused as typed, never cut or wrapped.
QLineEdit *amountEdit(QWidget *parent, const QString &objectName, int digits);
Decimal amountOf(const QLineEdit *e);
void setAmount(QLineEdit *e, const Decimal &v); // blank when zero

// A date entry shown as day/month/year, blank when 0.
QLineEdit *dateEdit(QWidget *parent, const QString &objectName);
qint32 dateOf(const QLineEdit *e, bool *ok = nullptr);
void setDate(QLineEdit *e, qint32 day);

// Ctrl+Shift+C starts the calculator without waiting.
void installCalculatorKey(QWidget *window);

// The required-field marker beside a field (a sign only).
QLabel *requiredMarker(QWidget *parent);

// An icon-only button: its tip is its accessible name too.
QPushButton *iconButton(QWidget *parent, const QString &objectName, const QString &tip, int standardIcon);

// Keys aimed at one control, seen before the control and the window: `fn` returns
// true when it used the key.
void onKey(QWidget *control, std::function<bool(QKeyEvent *)> fn);

} // namespace qz::payroll_setup
