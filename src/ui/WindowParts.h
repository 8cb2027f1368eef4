#pragma once
// What the window's own files (Window.cpp and the files of its jobs beside it) ask of
// each other. Nothing else includes it.
#include <QList>

class QLayout;
class QObject;
class QWidget;

namespace qz::ui::detail {

// Window.cpp
bool isMultiLine(const QWidget *w);

// TabOrder.cpp
bool isReadOnlyValue(const QWidget *w);
void collectWidget(QWidget *w, QList<QWidget *> &out);
void collectLayout(QLayout *l, QList<QWidget *> &out);
QList<QWidget *> tabOrderOf(const QWidget *window);
bool takesTab(QWidget *w);

// AccessibleNames.cpp
void settleAccessibleTexts(QWidget *window);
void nameDropListsByPrompt();

// FocusMarker.cpp
bool isMarker(const QObject *o);

} // namespace qz::ui::detail
