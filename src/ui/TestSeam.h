#pragma once
// Test seam: scripts that act on windows when they open, and queued answers for
// message boxes. The real event loops run; nothing sleeps.
#include "ui/Message.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace qz::ui {

class Window;

struct ShownMessage {
    QString text;
    QString caption;
    Icon icon;
    int buttons;
    int defaultButton;
    int answer;
    int openTransactions = 0; // transactions open when it was shown (none should be)
    QString coveredBy{};      // a waiting window kept above it when it was shown (none should be)
    // Shown by nothing but the box before it taking the focus or handing it back as it
    // closed (none should be: on a desktop it would come back for ever).
    bool cameBack = false;
};

// A script acts on its window and should close it (usually with a final press()).
// A window left open after its script runs the next script queued under its own
// name, on the same window; with none queued, the seam rejects the window once
// the event loop is idle, so a forgotten close never hangs a test. A window that
// opens with no script at all is rejected the same way. Both are listed by
// closedBySeam(). Each message box takes the next queued answer, whatever its
// buttons; the recorded text keeps its "|" line breaks. As a box on a desktop does, it
// takes the focus from the active window and hands it back when it is answered.
struct TestSeam {
    // Scripted mode on: message boxes take queued answers (the default button when
    // none is queued) and never block; windows run their scripts once open.
    static void install();
    static void uninstall();
    static bool active();

    // The next window that opens with this procedure name runs `script` (once).
    // Scripts queue in order per name; "*" matches any window.
    static void onOpen(const QString &procedureName, std::function<void(Window &)> script);
    static void answer(int button);           // next message box answer
    static QList<ShownMessage> messages();    // in order shown
    static QStringList openedWindows();       // procedure names in order opened
    static QStringList closedBySeam();        // windows the seam had to reject
    static int pendingAnswers();              // queued answers not yet taken
    static void clear();
    // Called with every message as it is shown (kept by clear(), install() and
    // uninstall()): the test support fails a test whose message waits while a
    // transaction is open or under a waiting window, or comes back by itself.
    static void setMessageCheck(std::function<void(const ShownMessage &)> check);

    // Called by the framework.
    static void windowOpened(Window &w);
    static int messageShown(ShownMessage m);
};

} // namespace qz::ui
