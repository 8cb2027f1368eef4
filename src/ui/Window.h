#pragma once
// Window procedures: a modal window with Init (open tables, register the procedure
// name) and Kill (close them), run through one runner so tests can act on it.
#include <QDialog>
#include <QString>
#include <functional>

class QAbstractButton;
class QLineEdit;

namespace qz::ui {

class Window : public QDialog {
    Q_OBJECT
public:
    explicit Window(const QString &procedureName, QWidget *parent = nullptr);
    ~Window() override;

    const QString &procedureName() const { return procedureName_; }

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

    // Gives `w` the focus as a user would (the window becomes the active one first),
    // so focus-in and leave checks run. False when something moved the focus elsewhere.
    bool focusControl(QWidget *w);
    // Puts `text` into an entry, drop list or spin box as typed by the user.
    static void setControlText(QWidget *w, const QString &text);
    // A control that shows only an image: its tip is its accessible name as well, so
    // screen readers and desktop test tools can name it.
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
    // Enter, arrow and Esc handling for a key aimed at `focus`; true when consumed.
    bool handleNavigationKey(QWidget *focus, QKeyEvent *e);

private:
    QString procedureName_;
    bool enterAsTab_ = true;
    bool arrowNavigation_ = false;
    bool announced_ = false; // the seam was told this showing opened
};

// Procedure-name stack of the error object: registered on entry, withdrawn on exit.
struct ErrorManager {
    static void setProcedureName(const QString &name);
    static void restoreProcedureName();
    static QString procedureName();
};

// The focus highlight: the control with the focus is marked with "»" (a label named
// "qzFocusMarker" placed just left of it, in a gap the window's layouts keep wide
// enough for it, so it never covers the control beside). Every Window installs it.
void installFocusHighlight(QWidget *window);

} // namespace qz::ui
