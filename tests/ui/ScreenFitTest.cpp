// Every window procedure of the program, opened on the 1366x768 screen the tests run
// on: the window lies on the screen and so does every button of every tab page.
#include "UiTest.h"

#include "app/AppFixture.h"
#include "app/Program.h"
#include "ui/Procedures.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>

namespace {

using qz::ui::TestSeam;
using qz::ui::Window;

QString nameOf(const QAbstractButton *b)
{
    if (!b->text().isEmpty())
        return Window::withoutAmpersand(b->text());
    return b->objectName().isEmpty() ? b->toolTip() : b->objectName();
}

// What of the window lies outside the screen, every page of its tab sheets shown in turn.
QStringList outside(Window &w)
{
    QStringList out;
    const QRect screen = w.screen()->geometry();
    if (!screen.contains(w.frameGeometry()))
        out << QStringLiteral("la ventana %1x%2").arg(w.frameGeometry().width()).arg(w.frameGeometry().height());
    const auto buttons = [&] {
        for (QAbstractButton *b : w.findChildren<QAbstractButton *>()) {
            if (!b->isVisible())
                continue;
            // A button inside a scrolled area is reached by scrolling: the area must show.
            const QWidget *shown = b;
            for (const QWidget *p = b->parentWidget(); p && p != &w; p = p->parentWidget())
                if (qobject_cast<const QAbstractScrollArea *>(p))
                    shown = p;
            const QRect r(shown->mapToGlobal(QPoint(0, 0)), shown->size());
            if (!screen.contains(r) && !out.contains(nameOf(b)))
                out << nameOf(b);
        }
    };
    buttons();
    for (QTabWidget *sheet : w.findChildren<QTabWidget *>()) {
        if (!sheet->isVisible())
            continue;
        for (int i = 0; i < sheet->count(); ++i) {
            sheet->setCurrentIndex(i);
            buttons();
        }
    }
    return out;
}

// Required marks that show no picture: the program's images must be found wherever it runs.
QStringList blankMarks(Window &w)
{
    QStringList out;
    for (QLabel *l : w.findChildren<QLabel *>())
        if (l->toolTip() == QStringLiteral("Requerido") && l->pixmap().isNull())
            out << (l->objectName().isEmpty() ? QStringLiteral("Requerido") : l->objectName());
    return out;
}

class ScreenFitTest : public apptest::FrameTest {};

TEST_F(ScreenFitTest, EveryWindowAndItsButtonsLieInsideA1366x768ScreenWithItsRequiredMarksShown)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1366, 768));
    prepare(1);
    apptest::useType(1);
    apptest::addEmployee(QStringLiteral("1"), QStringLiteral("Fijo"), QStringLiteral("Activo"), 0);
    qz::app::registerAppProcedures();
    QStringList names = qz::ui::registeredProcedures();
    names.sort();
    // The frame is the program itself; the splash windows close on their own.
    for (const char *skip : {"Main_Personal"})
        names.removeAll(QLatin1String(skip));

    QStringList failing, opened, unmarked;
    for (const QString &name : names) {
        TestSeam::clear();
        QStringList problems;
        for (int i = 0; i < 8; ++i)
            TestSeam::onOpen(QStringLiteral("*"), [&](Window &w) {
                for (const QString &p : outside(w))
                    problems << w.procedureName() + QStringLiteral(": ") + p;
                if (!blankMarks(w).isEmpty())
                    unmarked << w.procedureName();
                w.reject();
            });
        qz::GLO.CODUSER = QStringLiteral("TEST");
        qz::GLO.CODTIP = 1;
        qz::GLO.NOMTIP = QStringLiteral("Semanal");
        qz::GlobalRequest = qz::InsertRecord;
        qz::GlobalResponse = qz::NoResponse;
        qz::ui::callProcedure(name);
        opened << TestSeam::openedWindows();
        if (!problems.isEmpty())
            failing << name + QStringLiteral(" (") + problems.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    TestSeam::clear();
    std::cout << "windows opened: " << opened.size() << "\n";
    EXPECT_TRUE(failing.isEmpty()) << "outside the screen:\n  " << failing.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(unmarked.isEmpty()) << "required marks without their picture: " << unmarked.join(QStringLiteral(", ")).toStdString();
}

} // namespace
