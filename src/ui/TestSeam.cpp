#include "ui/TestSeam.h"

#include "data/Database.h"
#include "ui/PleaseWait.h"
#include "ui/Window.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QtGlobal>
#include <utility>

namespace qz::ui {

namespace {

using Script = std::function<void(Window &)>;

struct SeamState {
    bool active = false;
    QList<std::pair<QString, Script>> scripts; // in the order queued
    QList<int> answers;
    QList<ShownMessage> messages;
    QStringList opened;
    QStringList closed;
    std::function<void(const ShownMessage &)> check; // outlives clear()
    bool boxOpen = false; // a box is taking or handing back the focus
};

SeamState &seam()
{
    static SeamState s;
    return s;
}

Script takeScript(const QString &name, bool anyToo)
{
    auto &list = seam().scripts;
    for (int i = 0; i < list.size(); ++i)
        if (list[i].first == name)
            return list.takeAt(i).second;
    if (anyToo)
        for (int i = 0; i < list.size(); ++i)
            if (list[i].first == QLatin1String("*"))
                return list.takeAt(i).second;
    return {};
}

void runScript(QPointer<Window> w, Script script);

// What a box does to the window in front while it is shown: the window loses the
// focus, and gets it back on the same control as the box closes.
void boxTakesAndGivesBackTheFocus()
{
    const QPointer<QWidget> front = QApplication::activeWindow();
    if (!front || QApplication::activePopupWidget())
        return;
    seam().boxOpen = true;
    QApplication::setActiveWindow(nullptr);
    if (front && front->isVisible())
        QApplication::setActiveWindow(front);
    seam().boxOpen = false;
}

// Rejects a window still open once the events already queued have run.
void rejectWhenIdle(QPointer<Window> w, int hops)
{
    if (!w)
        return;
    QTimer::singleShot(0, w.data(), [w, hops] {
        if (!w || !w->isVisible())
            return;
        if (hops > 1) {
            rejectWhenIdle(w, hops - 1);
            return;
        }
        seam().closed << w->procedureName();
        qWarning("TestSeam: window %s left open by its script (or opened without one); rejected",
                 qPrintable(w->procedureName()));
        w->reject();
    });
}

void afterScript(QPointer<Window> w)
{
    if (!w || !w->isVisible())
        return;
    if (Script next = takeScript(w->procedureName(), false)) {
        QTimer::singleShot(0, w.data(), [w, next] { runScript(w, next); });
        return;
    }
    rejectWhenIdle(w, 3);
}

void runScript(QPointer<Window> w, Script script)
{
    if (!w || !w->isVisible())
        return;
    // A window that has just opened is the active one, as for a user.
    if (!w->isActiveWindow()) {
        w->activateWindow();
        QApplication::setActiveWindow(w);
    }
    if (script)
        script(*w);
    afterScript(w);
}

} // namespace

void TestSeam::install()
{
    clear();
    seam().active = true;
}

void TestSeam::uninstall()
{
    clear();
    seam().active = false;
}

bool TestSeam::active() { return seam().active; }

void TestSeam::onOpen(const QString &procedureName, std::function<void(Window &)> script)
{
    seam().scripts.append({procedureName, std::move(script)});
}

void TestSeam::answer(int button) { seam().answers.append(button); }

QList<ShownMessage> TestSeam::messages() { return seam().messages; }

QStringList TestSeam::openedWindows() { return seam().opened; }

QStringList TestSeam::closedBySeam() { return seam().closed; }

int TestSeam::pendingAnswers() { return int(seam().answers.size()); }

void TestSeam::clear()
{
    SeamState &s = seam();
    s.scripts.clear();
    s.answers.clear();
    s.messages.clear();
    s.opened.clear();
    s.closed.clear();
}

void TestSeam::setMessageCheck(std::function<void(const ShownMessage &)> check)
{
    seam().check = std::move(check);
}

void TestSeam::windowOpened(Window &w)
{
    if (!seam().active)
        return;
    seam().opened << w.procedureName();
    Script script = takeScript(w.procedureName(), true);
    QPointer<Window> p(&w);
    // After show: the window's own event loop is running when the script acts.
    QTimer::singleShot(0, &w, [p, script] { runScript(p, script); });
}

int TestSeam::messageShown(ShownMessage m)
{
    SeamState &s = seam();
    m.answer = s.answers.isEmpty() ? m.defaultButton : s.answers.takeFirst();
    m.openTransactions = data::Database::transactionDepth();
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (isWaitingWindow(w))
            m.coveredBy = w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName();
    m.cameBack = s.boxOpen;
    s.messages.append(m);
    if (s.check)
        s.check(m);
    if (!m.cameBack)
        boxTakesAndGivesBackTheFocus();
    return m.answer;
}

} // namespace qz::ui
