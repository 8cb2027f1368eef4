#include "payroll_setup/AcumWidgets.h"

#include "platform/System.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

namespace qz::payroll_setup {

void installCalculatorKey(QWidget *window)
{
    auto *s = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), window);
    s->setContext(Qt::WindowShortcut);
    QObject::connect(s, &QShortcut::activated, window, [] { ExternalPrograms::start(QStringLiteral("calc.exe"), {}); });
}

QLabel *requiredMarker(QWidget *parent)
{
    auto *l = new QLabel(QStringLiteral("*"), parent);
    l->setToolTip(QStringLiteral("Requerido"));
    l->setAccessibleName(QStringLiteral("Requerido"));
    return l;
}

QPushButton *iconButton(QWidget *parent, const QString &objectName, const QString &tip, int standardIcon)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(objectName);
    b->setIcon(parent->style()->standardIcon(QStyle::StandardPixmap(standardIcon)));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setAutoDefault(false);
    return b;
}

namespace {
class KeyFilter : public QObject {
public:
    KeyFilter(QWidget *w, std::function<bool(QKeyEvent *)> fn) : QObject(w), fn_(std::move(fn)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (fn_(k)) {
                e->accept();
                return true;
            }
        }
        return false;
    }

private:
    std::function<bool(QKeyEvent *)> fn_;
};
} // namespace

void onKey(QWidget *control, std::function<bool(QKeyEvent *)> fn)
{
    control->installEventFilter(new KeyFilter(control, std::move(fn)));
}

} // namespace qz::payroll_setup
