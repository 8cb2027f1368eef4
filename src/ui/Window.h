#pragma once
// Window procedures: a modal window with Init (open tables, register the procedure
// name) and Kill (close them), run through one runner so tests can act on it.
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QLineEdit;

namespace qz::ui {

class Window : public QDialog {
    Q_OBJECT
public:
    explicit Window(const QString &procedureName, QWidget *parent = nullptr);
    ~Window() override;

    const QString &procedureName() const { return procedureName_; }

    // Before it first shows, the window takes the size its layout asks for (a list the
    // room for its columns and rows), never more than the screen's free area, and lies
    // inside that area.
    void setVisible(bool visible) override;
    // What the frame a window manager puts around a window takes (title bar, borders)
    // before the platform can say: a window never opens larger than the screen's free
    // area less this.
    static constexpr int kFrameWidth = 16;
    static constexpr int kFrameHeight = 40;
    void fitToScreen();

    // Runs the procedure: init(); when it succeeds the window is shown modally
    // (test scripts act once it is open); kill() always runs after init().
    // Returns the dialog's result.
    int run();

    // Enter moves to the next field (every data window).
    void setEnterAsTab(bool on) { enterAsTab_ = on; }
    // Up = Shift+Tab, Down = Tab, Esc = Shift+Tab while the window has the focus
    // (lists and drop lists keep their arrows).
    void setArrowNavigation(bool on) { arrowNavigation_ = on; }

    // Test and script helpers: find controls by object name or visible text
    // ("&Aceptar" and "Aceptar" both match a button captioned "&Aceptar").
    QWidget *control(const QString &nameOrText) const;
    QAbstractButton *button(const QString &text) const;
    void press(const QString &buttonText);            // focus moves to it first, then click
    void type(const QString &fieldName, const QString &text); // focus in, set text, focus out (accept)
    QString text(const QString &nameOrText) const;    // a label's / entry's text

    // Tab and Shift+Tab (Enter, and the arrows where they stand for them, too) follow
    // the window's layout: rows top to bottom, each from left to right, the pages of a
    // tab sheet one after another. Past the last field of a page the next page shows,
    // its first field taking the focus (Shift+Tab: the page before, on its last one);
    // the field left is accepted first, as on any move. A sheet's tab strip is no stop.
    bool focusNextPrevChild(bool next) override;
    // The controls Tab stops on among those shown, in the order Tab visits them from the
    // field the window opens on: the window as a keyboard user (or a test) meets it.
    QList<QWidget *> tabChain() const;

    // Gives `w` the focus as a user would (the window becomes the active one first),
    // so focus-in and leave checks run. False when something moved the focus elsewhere.
    bool focusControl(QWidget *w);
    // Runs `fn` when the focus arrives on `control` by a move of the user's: Tab or
    // Shift+Tab (and the keys that stand for them), a click, a shortcut, focusControl(),
    // or the window opening on it. Never for the focus a closing message box, lookup
    // list or drop-down hands back, so a check that shows a message does not bring it
    // back by itself. A Form runs them once the field left is judged.
    void onFocusIn(QWidget *control, std::function<void()> fn);
    // A spin box reads a typed number when the typing ends (leaving it, Enter), so a
    // year half typed lays nothing out. What acts on the number shown takes it first: a
    // click on a control that takes no focus, a shortcut, or a key or click a window
    // handles itself (calling this). False when taking it showed a message (a year
    // refused): the click or key is then over.
    bool takeTypedNumbers();
    // Puts `text` into an entry, drop list or spin box as typed by the user (a read-only
    // one takes nothing).
    static void setControlText(QWidget *w, const QString &text);
    // The tip of a control: also its accessible description. Its accessible name is what
    // it shows (a button's caption); a control showing only an image (or "...") is
    // named by its tip, so screen readers and desktop test tools can name it.
    static void setImageTip(QWidget *w, const QString &tip);
    // "&Aceptar" -> "Aceptar" ("&&" stays a literal '&').
    static QString withoutAmpersand(const QString &text);

protected:
    virtual bool init() { return true; }
    virtual void kill() {}
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    // Tab is about to move the focus to `to`: the control with the focus is accepted
    // first. False when it is refused, or its check sent the focus elsewhere: the move
    // ends there.
    virtual bool acceptBeforeMove(QWidget *to)
    {
        Q_UNUSED(to);
        return true;
    }
    // Enter, arrow and Esc handling for a key aimed at `focus`; true when consumed.
    bool handleNavigationKey(QWidget *focus, QKeyEvent *e);
    // Whether the focus last arrived on `w` by a move of the user's (see onFocusIn):
    // false when a window coming back to the front (a message or list closing) or a
    // drop-down closing handed it back.
    bool arrivedByMove(const QWidget *w) const { return w && w == arrival_ && arrivalByMove_; }
    // The focus-in checks of `w`: a Form runs them itself, in its order.
    void runFocusHooks(QWidget *w);
    virtual bool runsFocusHooksItself() const { return false; }

private:
    // The field the window opens on: the first one in Tab's order (a button or a tab
    // only when there is nothing else). Null when the window shows no control at all.
    QWidget *firstField() const;
    // The window's controls in Tab's order, kept from one Tab to the next until a control
    // or layout of the application is added or removed, or a control is placed after
    // another (see eventFilter): working it out walks every control of the window.
    QList<QWidget *> tabOrder() const;
    // A click whose press brought a button the focus: what the checks run on that
    // arrival did decides whether the press goes on (see eventFilter).
    bool clickBroughtFocus(QObject *o, QEvent *e);

    QString procedureName_;
    QList<std::pair<QPointer<QWidget>, std::function<void()>>> focusHooks_;
    QPointer<QWidget> arrival_;              // where the focus last arrived
    bool arrivalByMove_ = false;             // and whether by a move of the user's
    bool opening_ = true;                    // no focus has arrived since it showed
    QPointer<QAbstractButton> clickFocused_; // focused by the press still to come
    int messagesAtClick_ = -1;               // messagesShown() when that focus began to move
    bool enterAsTab_ = true;
    bool arrowNavigation_ = false;
    bool fitted_ = false;
    bool announced_ = false; // the seam was told this showing opened
    mutable QList<QWidget *> tabOrder_; // tabOrder(), while tabOrderKnown_
    mutable bool tabOrderKnown_ = false;
};

// Tab reaches `w` (with the controls inside it) right after `after`, wherever the
// layout shows it: a list's locator, laid out above the list, is reached by Tab from
// the list and left back to it by Shift+Tab.
void setTabAfter(QWidget *w, QWidget *after);

// The list's insert, change and delete keys: Insert and Delete on `list` press
// `insert` and `remove` (not while hidden or disabled); `change` is what a window that
// asks for it presses on Enter. A list bound to none takes the "&Agregar",
// "&Modificar" and "&Borrar" of its window nearest to it (a list inside a panel with
// buttons of its own takes those, even hidden ones, never those of another list).
void bindListButtons(QAbstractItemView *list, QAbstractButton *insert, QAbstractButton *change,
                     QAbstractButton *remove);
// The button `key` (Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Return for change) stands
// for on `list`; nullptr when it has none.
QAbstractButton *listButton(QAbstractItemView *list, int key);

// Procedure-name stack of the error object: registered on entry, withdrawn on exit.
struct ErrorManager {
    static void setProcedureName(const QString &name);
    static void restoreProcedureName();
    static QString procedureName();
};

// The focus highlight: the control with the focus is marked with "»" (a label named
// "qzFocusMarker" placed just left of it, in a gap the window's layouts keep wide
// enough for it, so it never covers nor touches the control beside); beside a list it
// stands at the highlighted row, beside a text box at its first line. It moves with the
// control when rows shown or hidden around it move it. Every Window installs it.
void installFocusHighlight(QWidget *window);

} // namespace qz::ui
