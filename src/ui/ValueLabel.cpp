#include "ui/ValueLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace qz::ui {

ValueLabel::ValueLabel(int chars, QWidget *parent) : QLabel(parent), chars_(std::max(1, chars))
{
    setTextFormat(Qt::PlainText); // a value, never markup
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize ValueLabel::sizeHint() const
{
    // Digits are wider than the font's average character: the room is sized by the wider.
    const QFontMetrics fm = fontMetrics();
    const QMargins m = contentsMargins();
    const int perChar = std::max(fm.averageCharWidth(), fm.horizontalAdvance(QLatin1Char('0')));
    return {chars_ * perChar + 2 * margin() + m.left() + m.right(),
            fm.height() + 2 * margin() + m.top() + m.bottom()};
}

QSize ValueLabel::minimumSizeHint() const { return sizeHint(); }

QRect ValueLabel::textRect() const { return contentsRect().adjusted(margin(), margin(), -margin(), -margin()); }

bool ValueLabel::isCut() const { return fontMetrics().horizontalAdvance(text()) > textRect().width(); }

bool ValueLabel::event(QEvent *e)
{
    // A cut text shows whole in the tip, unless the window gave the label a tip of its own.
    if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (isCut())
            QToolTip::showText(static_cast<QHelpEvent *>(e)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(e);
}

void ValueLabel::paintEvent(QPaintEvent *e)
{
    if (!pixmap().isNull() || textFormat() == Qt::RichText) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    const QRect r = textRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
    style()->drawItemText(&p, r, QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(),
                          shown, foregroundRole());
}

} // namespace qz::ui
