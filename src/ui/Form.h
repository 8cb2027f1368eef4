#pragma once
// Update forms: the action line, the accept-all pass of "&Aceptar", lookup entries
// (F2 presses the lookup button beside them) and field history (the repeat key puts
// back a field's value from the last record the same form saved on this thread).
//
// A registered field is "accepted" when the user leaves it for another control of
// the form after changing it (or after markChanged(); with Tab or Enter before the next
// field is chosen, so that rows its rule shows take their place), and once more in the
// accept-all pass. Its rule returns false to refuse: the focus goes back to the
// field (or to the field the rule named with goTo()) and an accept-all pass stops there.
// A change of tab page is no move of the user's: the focus Qt passes through fields
// and buttons on the way to the new page runs no rule and no focus-in check. Nor is
// the focus a closing message box or lookup list hands back.
#include "data/Table.h"
#include "ui/Entries.h"
#include "ui/Window.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

class QBoxLayout;
class QKeyEvent;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qz::ui {

// The field-repeat key: Ctrl with the key right of "Ñ" on a Spanish keyboard, matched
// by the physical key so that it works whatever character the layout gives it (the
// dead accent there, with Ctrl nothing). Windows names it by its virtual key DEh; X11
// and Wayland by its key code 48.
inline constexpr quint32 kRepeatVirtualKey = 0xDE;
inline constexpr quint32 kRepeatKeyCode = 48;
bool isRepeatKey(const QKeyEvent &e);

class Form : public Window {
    Q_OBJECT
public:
    using AcceptRule = std::function<bool(bool inAcceptAll)>;

    // An entry holding the key of another table.
    struct Lookup {
        QAbstractButton *button = nullptr; // beside the entry, out of the tab chain; F2 in the entry presses it
        bool required = false;             // looked up even when empty
        bool inAcceptAll = true;           // false: the accept-all pass skips the look-up
        std::function<bool(const QString &value)> isEmpty; // default: blank text
        // Whether a row has this value (it may load the other table's buffer). A row that
        // could not be read is shown (ui::readError) and the field keeps its value and
        // the focus: no list opens.
        std::function<data::Found(const QString &value)> find;
        // Opens the other table's list with the select request; true when a row was
        // chosen and its value copied back into the entry.
        std::function<bool()> choose;
    };

    explicit Form(const QString &procedureName, QWidget *parent = nullptr);
    ~Form() override;

    // The action line ("Agregando Obra", "Borrando registro"), at most 40 characters.
    // The label (object name "actionLine") is created on first use; the form lays it out.
    QLabel *actionLine();
    void setActionLine(const QString &text);
    // The action line by GlobalRequest (insert, change, delete, view). A form set for the
    // delete request shows its record and edits nothing: when it shows, its entries are
    // read-only, its check boxes, drop lists and lookup buttons disabled, the repeat key
    // and the accept-all pass change no value (no lookup list opens); "&Aceptar" confirms.
    void setActionLineFor(int request, const QString &insert, const QString &change,
                          const QString &remove = QStringLiteral("Borrando registro"),
                          const QString &view = QString());

    // Registers a field for acceptance, the accept-all pass and history, in field order.
    // A typed entry (ui/Entries.h) is read first: an unreadable text shows the entry's
    // message and is refused before `rule` runs; a read one is shown as the program
    // displays it.
    void addField(QWidget *field, AcceptRule rule = {});

    // A "caption  entry" row of a grid for a dictionary field: the label (its buddy the
    // entry) and the typed entry of the field's type and width, named `name`,
    // registered in field order.
    template <class T = TypedEntry>
    T *addEntry(QGridLayout *grid, const QString &caption, const data::TableDef &table, int field,
                const QString &name, AcceptRule rule = {})
    {
        T *e = entryFor<T>(table, field, name, this);
        addPromptRow(grid, caption, e);
        addField(e, std::move(rule));
        return e;
    }
    // The same with a lookup: the entry, then its button ("...", `tip` as its tip and
    // accessible name, named `name` + "Boton"), then `beside` (a description label...)
    // on the row. The button is the lookup's unless the lookup brings one.
    template <class T = TypedEntry>
    T *addLookupEntry(QGridLayout *grid, const QString &caption, const data::TableDef &table, int field,
                      const QString &name, Lookup lookup, AcceptRule after = {}, QWidget *beside = nullptr,
                      const QString &tip = QStringLiteral("Muestra ventana con datos disponibles."))
    {
        T *e = entryFor<T>(table, field, name, this);
        lookupRow(grid, caption, e, lookup, beside, tip);
        addLookup(e, std::move(lookup), std::move(after));
        return e;
    }
    // A lookup entry: the look-up runs first, then `after` (also after a choice made
    // with the button).
    void addLookup(QLineEdit *entry, Lookup lookup, AcceptRule after = {});
    // The look-up of `value` as leaving its entry makes it: true when found, or when the
    // list opened on an unknown one and a row was chosen; false when the list was
    // closed, or when nothing could be read (said, and no list opens).
    static bool lookUp(const Lookup &lookup, const QString &value);
    // Leaving the field next time runs its rule even when its value did not change.
    void markChanged(QWidget *field);
    // Shows or hides a control as the clerk's choices ask (a code that only a "No"
    // needs): its room is kept either way, so nothing around it moves, and hidden it is
    // disabled too, so the accept-all pass leaves it alone.
    static void showKeepingRoom(QWidget *control, bool shown);
    // onFocusIn (Window): the checks on a field's arrival, or on the OK button's, whose
    // arrival repeats the checks of the next-control rules.
    // The field a check sends the user to: its page is shown and it gets the focus. A
    // rule (or focus-in check) that calls it wins over the form's own return to the
    // field left; the field named counts as entered, with no focus-in check of its own.
    void goTo(QWidget *field);

    // Accepts every enabled registered field once more, in order; false (focus on
    // the refusing field) when one refuses.
    bool acceptAll();
    bool inAcceptAll() const { return inAcceptAll_; }

    // "&Aceptar": the accept-all pass, then completed(); true closes the window accepted.
    void setOkButton(QAbstractButton *b);
    // "&Cancelar": closes the window rejected. Moving to it does not accept the field
    // being left, so a refusing field never keeps the user from cancelling.
    void setCancelButton(QAbstractButton *b);

    // Layout helpers of the forms: a "prompt  control" row of a grid (the prompt's
    // buddy is the control), and the closing row of OK and cancel buttons (not
    // auto-default), made the form's OK and cancel buttons; cancel rejects the form.
    QLabel *addPromptRow(QGridLayout *grid, const QString &prompt, QWidget *control);
    QPushButton *addOkCancel(QBoxLayout *layout, const QString &ok = QStringLiteral("&Aceptar"),
                             const QString &cancel = QStringLiteral("&Cancelar"));

    // Field history of this form (by procedure name) on the calling thread.
    void setHistoryKeyCtrlH() { historyOnCtrlH_ = true; } // Ctrl+H recalls, not the repeat key
    void saveHistory();                   // after a successful save
    bool restoreHistory(QWidget *field);  // what the repeat key does; false when nothing saved
    static void clearHistory();           // forgets every form's history on this thread

    // A control's value as compared for "changed" and kept by the history; an option
    // group (a group box of radio buttons) is one field, the text of its chosen button.
    static QVariant valueOf(const QWidget *w);
    static void setValueOf(QWidget *w, const QVariant &v);

protected:
    // Saving step of "&Aceptar" after a passed accept-all pass.
    virtual bool completed() { return true; }
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    // Tab, Enter or an arrow on a field accepts it before the next field is chosen.
    bool acceptBeforeMove(QWidget *to) override;
    bool runsFocusHooksItself() const override { return true; }

private:
    void lookupRow(QGridLayout *grid, const QString &caption, QLineEdit *entry, Lookup &lookup, QWidget *beside,
                   const QString &tip);
    struct Field {
        QPointer<QWidget> widget;
        AcceptRule rule;
        bool isLookup = false;
        Lookup lookup;
        QVariant snapshot; // value when the focus arrived
        bool changed = false;
    };
    Field *fieldOf(QWidget *w);
    bool runAccept(Field &f, bool inAcceptAll);
    void refuse(Field &f);
    void focusMoved(QWidget *now);
    // Accepts `f`, left for `now` (null while the next field is still to be chosen).
    // True when it passed and named no field to go to; otherwise the focus is where its
    // refusal or its rule put it.
    bool leave(Field &f, QWidget *now);
    // The focus arrived on `now` as the user moved it: its focus-in checks run.
    void arrive(QWidget *now);
    void enter(QWidget *w);
    // `w` has the focus and counts as entered, with no check.
    void enteredQuietly(QWidget *w);
    // The field a refusing rule sent the focus to (goTo, or the focus moved to a
    // control that is neither of `here`); nullptr when it named none.
    QWidget *namedTarget(QWidget *here, QWidget *alsoHere);
    void settleOn(QWidget *w);
    void pageHiding(QWidget *page);
    void pageShown();
    void lookupButton(QLineEdit *entry);
    void okClicked();
    void showField(QWidget *w);
    void showOnly();

    QList<Field> fields_;
    QPointer<QWidget> lastFocus_;
    QPointer<QLabel> actionLine_;
    QPointer<QAbstractButton> cancel_;
    QPointer<QWidget> target_;       // named by goTo() while a rule runs
    bool busy_ = false;
    bool inAcceptAll_ = false;
    bool switching_ = false;         // a page of a tab sheet is being changed
    bool deleting_ = false;          // set for the delete request: shows, edits nothing
    bool historyOnCtrlH_ = false;
};

} // namespace qz::ui
