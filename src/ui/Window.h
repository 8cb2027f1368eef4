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

protected:
    virtual bool init() { return true; }
    virtual void kill() {}
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QString procedureName_;
    bool enterAsTab_ = true;
    bool arrowNavigation_ = false;
};

// Procedure-name stack of the error object: registered on entry, withdrawn on exit.
struct ErrorManager {
    static void setProcedureName(const QString &name);
    static void restoreProcedureName();
    static QString procedureName();
};

// The focus highlight: the control with the focus is marked with "»".
void installFocusHighlight(QWidget *window);

} // namespace qz::ui
