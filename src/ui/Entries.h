#pragma once
// Typed entries: every value a clerk types is read here, and only here. An entry is
// bound to the dictionary field it edits (type, width, places) and reads back exactly
// what the program displays:
//  - amounts: "." is the decimal mark, "," groups thousands by three ("1,500.50");
//  - dates: day/month/four-digit year, or eight digits (ddmmyyyy);
//  - whole numbers: digits only, inside the type's range;
//  - text: typing stops at the field's width (multi-line boxes too);
//  - criteria (a user, a code that selects what a batch changes): never cut, a text
//    longer than the field is refused;
//  - formulas: whatever the formula checker of the entry refuses.
// Anything else is refused with a Spanish message: a form's rule for the entry never
// runs on an unreadable text, the focus stays, nothing is written. Nothing is ever
// rounded, clipped, cut or turned into 0 or an empty date: only stored text stops
// typing at its width, every other entry takes what is typed and judges it whole.
#include "data/Dictionary.h"
#include "platform/Decimal.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

class QToolButton;

namespace qz::ui {

// What a typed text means: its value, or the message that refuses it.
struct Reading {
    QVariant value;  // Decimal, qint32 day, qint64 or QString
    QString refusal; // empty when the text was read
    bool ok() const { return refusal.isEmpty(); }
};

// The readers, without a window. A blank text is 0 / no date / 0.
// `precision` and `places` are the field's (decimal 17.2: 15 whole digits).
Reading readAmount(const QString &text, int precision, int places, bool allowNegative = true);
Reading readDate(const QString &text);
Reading readWhole(const QString &text, qint64 min, qint64 max);

// An amount as every entry shows it: grouped, with the field's places ("1,500.00").
QString showAmount(const Decimal &v, int places);

// The smallest and largest value of a whole-number field type.
qint64 wholeMin(data::FieldType t);
qint64 wholeMax(data::FieldType t);

// A one-line entry whose text is read by a reader.
class TypedEntry : public QLineEdit {
    Q_OBJECT
public:
    explicit TypedEntry(QWidget *parent = nullptr);
    // The text read now.
    virtual Reading read() const = 0;
    // After a successful read: shows the value as the program displays it.
    virtual void normalize() {}
    // A short entry (a date, a code, an amount) never narrower than what it holds: a
    // layout squeezed by a long name beside it must not hide part of a value.
    QSize minimumSizeHint() const override;
    // The characters of the field the entry is sized for (a date's ten, the digits of a
    // number's range, a text's width).
    int fieldChars() const { return chars_; }

protected:
    void setFieldChars(int chars) { chars_ = chars; }

private:
    int chars_ = 0;
};

class AmountEntry : public TypedEntry {
    Q_OBJECT
public:
    AmountEntry(int precision, int places, QWidget *parent = nullptr);
    Reading read() const override;
    void normalize() override;
    // The amount typed, at the field's places; 0 for a blank or unreadable text (a
    // form reads it only once the entry was accepted).
    Decimal value() const;
    void setValue(const Decimal &v);
    // Shows 0 as a blank entry (the forms whose amounts start empty).
    void setBlankWhenZero(bool on) { blankZero_ = on; }
    void setAllowNegative(bool on) { allowNegative_ = on; }
    int places() const { return places_; }

private:
    int precision_;
    int places_;
    bool blankZero_ = false;
    bool allowNegative_ = true;
};

class DateEntry : public TypedEntry {
    Q_OBJECT
public:
    explicit DateEntry(QWidget *parent = nullptr);
    Reading read() const override;
    void normalize() override;
    qint32 value() const; // 0 for blank (or unreadable: read it only once accepted)
    void setValue(qint32 day);
    // The calendar button beside the entry (out of the tab chain): it opens the date
    // picker on the entry's date and puts the chosen one back, as if typed. A read-only
    // entry's button is disabled.
    QToolButton *calendarButton(const QString &tip = QStringLiteral("Calendario"));

signals:
    // A date was chosen with the calendar button.
    void picked();

protected:
    void changeEvent(QEvent *e) override;

private:
    QPointer<QToolButton> calendar_;
};

class WholeEntry : public TypedEntry {
    Q_OBJECT
public:
    WholeEntry(qint64 min, qint64 max, QWidget *parent = nullptr);
    Reading read() const override;
    void normalize() override;
    qint64 value() const;
    void setValue(qint64 v);

private:
    qint64 min_, max_;
};

class TextEntry : public TypedEntry {
    Q_OBJECT
public:
    TextEntry(int width, QWidget *parent = nullptr);
    Reading read() const override { return {text(), {}}; }
    QString value() const { return text(); }
    void setValue(const QString &v) { setText(v.left(maxLength())); }
};

// A text that selects what a batch changes or deletes (a user code, a control number):
// typing does not stop at the field's width, and a text longer than the field (trailing
// blanks aside) is refused, never cut into another's code.
class CriterionEntry : public TextEntry {
    Q_OBJECT
public:
    CriterionEntry(int width, QWidget *parent = nullptr);
    Reading read() const override;
};

// A formula: `check` gives the refusal of a formula (empty when it can be evaluated).
class FormulaEntry : public TypedEntry {
    Q_OBJECT
public:
    FormulaEntry(int width, std::function<QString(const QString &)> check, QWidget *parent = nullptr);
    Reading read() const override;

private:
    std::function<QString(const QString &)> check_;
};

// A multi-line text of a limited width: typing and pasting stop at the width.
class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    TextBox(int width, QWidget *parent = nullptr);
    int width() const { return width_; }
    QString value() const { return toPlainText(); }
    void setValue(const QString &v) { setPlainText(v.left(width_)); }

private:
    void clip();
    int width_;
    QString last_;
};

// Shows `text` in a read-only box that follows a list's highlight. The same text again
// leaves the box as it is, scrolled where the clerk left it: setting it would lay the
// whole document out anew.
void showText(QPlainTextEdit *box, const QString &text);

// An entry as wide as its field's characters, no wider (the widest entries stop at
// about 100 characters, so every window fits a 1366x768 screen).
void fitToField(QLineEdit *entry);

// The entry of a dictionary field: its type, width and places; named `name`.
TypedEntry *entryFor(const data::FieldDef &field, const QString &name, QWidget *parent);
// The same, as the entry class the caller expects (a mismatch is a dictionary
// mistake in the program and stops it, like an unknown key component).
template <class T>
T *entryFor(const data::TableDef &table, int field, const QString &name, QWidget *parent)
{
    auto *e = qobject_cast<T *>(entryFor(table.fields.at(field), name, parent));
    if (!e)
        qFatal("entry of %s.%s is not of the class asked for", table.name, table.fields.at(field).name);
    return e;
}
// The criterion entry of a text field of the dictionary, named `name`.
CriterionEntry *criterionFor(const data::TableDef &table, int field, const QString &name, QWidget *parent);

// The check of a typed entry outside a form (a list's filter, a parameter window): on
// an unreadable text the entry's message is shown, the entry gets the focus, false.
// Any other widget passes.
bool entryAccepted(QWidget *w);

} // namespace qz::ui
