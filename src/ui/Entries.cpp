#include "ui/Entries.h"

#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "ui/DatePicker.h"
#include "ui/Message.h"
#include "ui/Window.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QToolButton>
#include <limits>

namespace qz::ui {

namespace {

const QString kBadAmount = QStringLiteral(
    "El monto indicado no es válido.|Escriba solo dígitos, el punto como separador decimal y la coma para "
    "separar los miles (1,500.50).");
const QString kCommaAsDecimal = QStringLiteral(
    "Use el punto como separador decimal.|La coma solo separa los miles en grupos de tres (1,500.50).");
const QString kBadDate = QStringLiteral("La fecha indicada no es válida.");

// "1234567" -> "1,234,567"
QString grouped(const QString &digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

} // namespace

QString showAmount(const Decimal &v, int places)
{
    const QString plain = v.rescaled(places).toString(places);
    const bool negative = plain.startsWith(u'-');
    const QString body = negative ? plain.mid(1) : plain;
    const int dot = body.indexOf(u'.');
    const QString whole = dot < 0 ? body : body.left(dot);
    const QString rest = dot < 0 ? QString() : body.mid(dot);
    return (negative ? QStringLiteral("-") : QString()) + grouped(whole) + rest;
}

Reading readAmount(const QString &text, int precision, int places, bool allowNegative)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {QVariant::fromValue(Decimal::fromUnits(0, places)), {}};
    const bool negative = t.startsWith(u'-');
    const QString body = negative ? t.mid(1) : t;
    // A thousands group never starts with 0: "0,500" is a decimal comma, not 500.
    static const QRegularExpression shape(QStringLiteral("^([1-9]\\d{0,2}(?:,\\d{3})+|\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = shape.match(body);
    const QString whole = m.hasMatch() ? m.captured(1).remove(u',') : QString();
    const QString fraction = m.hasMatch() ? m.captured(2) : QString();
    if (!m.hasMatch() || (whole.isEmpty() && fraction.isEmpty())) {
        static const QRegularExpression digitsAndMarks(QStringLiteral("^[\\d.,]+$"));
        return {{}, body.contains(u',') && digitsAndMarks.match(body).hasMatch() ? kCommaAsDecimal : kBadAmount};
    }
    if (negative && !allowNegative)
        return {{}, QStringLiteral("El monto no puede ser negativo.")};
    if (fraction.size() > places)
        return {{}, places == 0 ? QStringLiteral("Este monto no admite decimales.")
                                : QStringLiteral("El monto admite como máximo %1 decimales.").arg(places)};
    QString significant = whole;
    while (significant.startsWith(u'0'))
        significant.remove(0, 1);
    const int maxWhole = precision - places;
    if (significant.size() > maxWhole) {
        const Decimal largest = Decimal::fromString(QString(maxWhole, u'9') + u'.' + QString(places, u'9'));
        return {{}, QStringLiteral("El monto excede el máximo que admite el campo (%1).").arg(showAmount(largest, places))};
    }
    bool ok = false;
    const QString plain = (negative ? QStringLiteral("-") : QString()) + (significant.isEmpty() ? QStringLiteral("0") : significant)
                          + u'.' + fraction.leftJustified(places, u'0');
    const Decimal d = Decimal::fromString(plain, &ok);
    if (!ok)
        return {{}, kBadAmount};
    return {QVariant::fromValue(d.rescaled(places)), {}};
}

Reading readDate(const QString &text)
{
    bool ok = false;
    const int day = parseDate(text.trimmed(), &ok);
    if (!ok)
        return {{}, kBadDate};
    return {QVariant(static_cast<qint32>(day)), {}};
}

Reading readWhole(const QString &text, qint64 min, qint64 max)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {QVariant(qint64(0)), {}};
    static const QRegularExpression digits(QStringLiteral("^-?\\d+$"));
    const auto outOfRange = [&] {
        return Reading{{}, QStringLiteral("El número debe estar entre %1 y %2.").arg(min).arg(max)};
    };
    if (!digits.match(t).hasMatch() || (t.startsWith(u'-') && min >= 0)) {
        if (t.startsWith(u'-') && min >= 0 && digits.match(t).hasMatch())
            return outOfRange();
        return {{}, QStringLiteral("El número indicado no es válido: escriba solo dígitos.")};
    }
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok || v < min || v > max)
        return outOfRange();
    return {QVariant(v), {}};
}

qint64 wholeMin(data::FieldType t)
{
    switch (t) {
    case data::FieldType::Byte: return 0;
    case data::FieldType::Short: return std::numeric_limits<qint16>::min();
    default: return std::numeric_limits<qint32>::min();
    }
}

qint64 wholeMax(data::FieldType t)
{
    switch (t) {
    case data::FieldType::Byte: return std::numeric_limits<quint8>::max();
    case data::FieldType::Short: return std::numeric_limits<qint16>::max();
    default: return std::numeric_limits<qint32>::max();
    }
}

TypedEntry::TypedEntry(QWidget *parent) : QLineEdit(parent) {}

QSize TypedEntry::minimumSizeHint() const
{
    QSize size = QLineEdit::minimumSizeHint();
    constexpr int kShort = 24; // longer entries hold names and remarks: they may scroll
    if (chars_ > kShort)
        return size;
    // The frame and margins as the entry's own size hint counts them (for 17 'x').
    const QFontMetrics fm = fontMetrics();
    const int frame = QLineEdit::sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x'));
    const int chars = chars_ * std::max(fm.horizontalAdvance(QLatin1Char('0')), fm.averageCharWidth());
    size.setWidth(std::max(size.width(), chars + frame));
    return size;
}

// ---- amounts ---------------------------------------------------------------------

AmountEntry::AmountEntry(int precision, int places, QWidget *parent)
    : TypedEntry(parent), precision_(precision), places_(places)
{
    setAlignment(Qt::AlignRight);
    // Room for the digits, the grouping commas, the point and a sign.
    setFieldChars(precision + precision / 3 + 2);
}

Reading AmountEntry::read() const { return readAmount(text(), precision_, places_, allowNegative_); }

void AmountEntry::normalize()
{
    const Reading r = read();
    if (r.ok())
        setValue(r.value.value<Decimal>());
}

Decimal AmountEntry::value() const
{
    const Reading r = read();
    return r.ok() ? r.value.value<Decimal>() : Decimal::fromUnits(0, places_);
}

void AmountEntry::setValue(const Decimal &v)
{
    setText(blankZero_ && v.isZero() ? QString() : showAmount(v, places_));
}

// ---- dates -----------------------------------------------------------------------

DateEntry::DateEntry(QWidget *parent) : TypedEntry(parent) { setFieldChars(10); }

Reading DateEntry::read() const { return readDate(text()); }

void DateEntry::normalize()
{
    const Reading r = read();
    if (r.ok())
        setValue(r.value.toInt());
}

qint32 DateEntry::value() const
{
    const Reading r = read();
    return r.ok() ? r.value.toInt() : 0;
}

void DateEntry::setValue(qint32 day) { setText(formatDate(day, QStringLiteral("d06b")).trimmed()); }

QToolButton *DateEntry::calendarButton(const QString &tip)
{
    auto *b = new QToolButton(parentWidget());
    b->setObjectName(objectName() + QStringLiteral("Calendario"));
    b->setText(QStringLiteral("..."));
    Window::setImageTip(b, tip);
    b->setFocusPolicy(Qt::NoFocus);
    b->setEnabled(!isReadOnly());
    calendar_ = b;
    connect(b, &QToolButton::clicked, this, [this, b] {
        qint32 day = value();
        const QPoint at = b->mapTo(b->window(), QPoint(0, 0));
        SelectCalendarDate(day, b->window()->x() + at.x(), 0);
        setValue(day);
        setModified(true);
        emit picked();
    });
    return b;
}

void DateEntry::changeEvent(QEvent *e)
{
    TypedEntry::changeEvent(e);
    if (e->type() == QEvent::ReadOnlyChange && calendar_)
        calendar_->setEnabled(!isReadOnly());
}

// ---- whole numbers ---------------------------------------------------------------

WholeEntry::WholeEntry(qint64 min, qint64 max, QWidget *parent) : TypedEntry(parent), min_(min), max_(max)
{
    setAlignment(Qt::AlignRight);
    setFieldChars(int(std::max(QString::number(min).size(), QString::number(max).size())));
}

Reading WholeEntry::read() const { return readWhole(text(), min_, max_); }

void WholeEntry::normalize()
{
    const Reading r = read();
    if (r.ok() && !text().trimmed().isEmpty())
        setValue(r.value.toLongLong());
}

qint64 WholeEntry::value() const
{
    const Reading r = read();
    return r.ok() ? r.value.toLongLong() : 0;
}

void WholeEntry::setValue(qint64 v) { setText(QString::number(v)); }

// ---- text and formulas -----------------------------------------------------------

TextEntry::TextEntry(int width, QWidget *parent) : TypedEntry(parent)
{
    setMaxLength(width);
    setFieldChars(width);
}

CriterionEntry::CriterionEntry(int width, QWidget *parent) : TextEntry(width, parent)
{
    setMaxLength(32767); // QLineEdit's own default: no cut at the field's width
}

Reading CriterionEntry::read() const
{
    if (qz::clip(text()).size() > fieldChars())
        return {{}, QStringLiteral("El texto indicado excede el largo del campo (%1 caracteres).").arg(fieldChars())};
    return TextEntry::read();
}

FormulaEntry::FormulaEntry(int width, std::function<QString(const QString &)> check, QWidget *parent)
    : TypedEntry(parent), check_(std::move(check))
{
    setMaxLength(width);
    setFieldChars(width);
}

Reading FormulaEntry::read() const
{
    const QString refusal = check_ ? check_(text()) : QString();
    return {text(), refusal};
}

TextBox::TextBox(int width, QWidget *parent) : QPlainTextEdit(parent), width_(width)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &TextBox::clip);
}

void TextBox::clip()
{
    const QString t = toPlainText();
    if (t.size() <= width_)
        return;
    // What was just typed or pasted sits before the cursor: keep only what fits.
    int excess = t.size() - width_;
    QTextCursor c = textCursor();
    const int pos = c.position();
    const int from = std::max(0, pos - excess);
    c.setPosition(from);
    c.setPosition(pos, QTextCursor::KeepAnchor);
    excess -= pos - from;
    c.removeSelectedText();
    if (excess > 0) {
        c.movePosition(QTextCursor::End);
        c.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, excess);
        c.removeSelectedText();
    }
    beep();
}

// ---- binding to the dictionary ---------------------------------------------------

TypedEntry *entryFor(const data::FieldDef &field, const QString &name, QWidget *parent)
{
    TypedEntry *e = nullptr;
    switch (field.type) {
    case data::FieldType::Decimal: e = new AmountEntry(field.size, field.scale, parent); break;
    case data::FieldType::Date: e = new DateEntry(parent); break;
    case data::FieldType::Byte:
    case data::FieldType::Short:
    case data::FieldType::Long: e = new WholeEntry(wholeMin(field.type), wholeMax(field.type), parent); break;
    case data::FieldType::Time:
        qFatal("no typed entry for the time field %s", field.name);
    case data::FieldType::Text:
    case data::FieldType::FixedText: e = new TextEntry(field.size, parent); break;
    }
    e->setObjectName(name);
    return e;
}

CriterionEntry *criterionFor(const data::TableDef &table, int field, const QString &name, QWidget *parent)
{
    const data::FieldDef &f = table.fields.at(field);
    if (f.type != data::FieldType::Text && f.type != data::FieldType::FixedText)
        qFatal("criterion entry of %s.%s is not of a text field", table.name, f.name);
    auto *e = new CriterionEntry(f.size, parent);
    e->setObjectName(name);
    return e;
}

bool entryAccepted(QWidget *w)
{
    auto *e = qobject_cast<TypedEntry *>(w);
    if (!e)
        return true;
    const Reading r = e->read();
    if (!r.ok()) {
        warningMessage(r.refusal);
        if (auto *win = qobject_cast<Window *>(e->window()))
            win->focusControl(e);
        else
            e->setFocus();
        return false;
    }
    e->normalize();
    return true;
}

void showText(QPlainTextEdit *box, const QString &text)
{
    if (box->toPlainText() != text)
        box->setPlainText(text);
}

void fitToField(QLineEdit *entry)
{
    const auto *typed = qobject_cast<const TypedEntry *>(entry);
    const int chars = std::min(typed ? typed->fieldChars() : entry->maxLength(), 100);
    const QFontMetrics fm = entry->fontMetrics();
    entry->setFixedWidth(chars * fm.averageCharWidth() + 2 * fm.horizontalAdvance(QLatin1Char(' ')) + 8);
}

} // namespace qz::ui
