#include "payroll_setup/AcumWidgets.h"

#include "platform/Fecha.h"
#include "platform/System.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QStyle>

namespace qz::payroll_setup {

QLineEdit *amountEdit(QWidget *parent, const QString &objectName, int digits)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(objectName);
    const int whole = digits - 2;
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^\\s*-?\\d{0,%1}([.,]\\d{0,2})?\\s*$").arg(whole)), e));
    e->setAlignment(Qt::AlignRight);
    e->setMaxLength(digits + 3);
    return e;
}

Decimal amountOf(const QLineEdit *e)
{
    bool ok = false;
    const Decimal d = Decimal::fromString(e->text(), &ok);
    return ok ? d.rescaled(2) : Decimal::fromUnits(0, 2);
}

void setAmount(QLineEdit *e, const Decimal &v) { e->setText(v.isZero() ? QString() : v.rescaled(2).toString(2)); }

QLineEdit *dateEdit(QWidget *parent, const QString &objectName)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setMaxLength(10);
    return e;
}

qint32 dateOf(const QLineEdit *e, bool *ok) { return parseDate(e->text(), ok); }

void setDate(QLineEdit *e, qint32 day) { e->setText(formatDate(day, QStringLiteral("d06b")).trimmed()); }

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
