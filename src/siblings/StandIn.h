#pragma once
// The window a sibling library's procedure opens in this program.
#include "ui/Window.h"

namespace qz::siblings {

class StandInWindow : public ui::Window {
public:
    StandInWindow(const QString &procedure, const QString &library, QWidget *parent = nullptr);
};

// Runs the stand-in of `procedure` modally; GlobalResponse is left cancelled, since
// nothing was chosen or changed.
void runStandIn(const QString &procedure, const QString &library);

} // namespace qz::siblings
