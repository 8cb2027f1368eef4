#pragma once
// Main_Personal: the application frame. Its menu and image buttons reach every
// function of the program; its dashboard shows the employees by state and the
// payroll runs by kind for the active payroll type.
//
// Life of the frame (runFrame):
//  Init    settings (Sistemas.ini), database, login, default nationality;
//  opens   level rows, contracts, import and SQL-connection rows, menu set-up by
//          country, user and company, the start-up splash, the start-up sequence
//          (payroll type, its database, consolidated menu, counters, contracts due,
//          notes, employee states);
//  runs    until "&Salir", the exit button or the close box;
//  Kill.
// The frame tells the test seam it has opened only once its start-up sequence is
// done, so a test script finds it ready.
#include "app/Dashboard.h"
#include "app/MenuReportes.h"
#include "security/Permissions.h"
#include "ui/Window.h"

#include <QHash>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QShortcut;
class QToolButton;

namespace qz::server {
struct CallResult;
}

namespace qz::app {

class MainPersonal : public ui::Window {
    Q_OBJECT
public:
    explicit MainPersonal(QWidget *parent = nullptr);
    ~MainPersonal() override;

    enum class Outcome {
        NotOpened,  // ended before its window opened (blank data folder, database, login)
        Cancelled,  // the payroll-type choice was not completed
        Abandoned,  // the company record could not be read
        Closed,     // closed by the user
    };
    // Runs the frame to its end.
    Outcome runFrame();
    Outcome outcome() const { return outcome_; }

    // Dispatch of an accepted menu row or button (its number).
    void takeAccepted(int number);
    // A short-cut key ("F5", "Ctrl+Shift+C") as the user presses it.
    void pressKey(const QString &key);
    bool keyActive(const QString &key) const;

    // The fourteen counters and their totals.
    void ActualizarContadores();
    const Counters &counters() const { return counters_; }
    QString displayText(const QString &name) const; // "LOC.TODOS", "LOC.DESCRIPCIONMENU"...

    QString descripcionMenu() const { return descripcionMenu_; }
    QString fechaMenu() const { return fechaMenu_; }
    QString horaMenu() const { return horaMenu_; }
    quint8 herramientas() const { return herramientas_; }

    // Rows and buttons, by number.
    QAction *rowAction(int number) const;
    QToolButton *buttonControl(int number) const;
    // Shown and reachable: the row or button and every menu above it are visible.
    bool isReachable(int number) const;
    QString itemText(int number) const;
    const security::FrameVisibility &visibility() const { return visibility_; }

    // The clock.
    void onTimer();
    int timerIntervalMs() const { return timer_.interval(); }
    bool timerActive() const { return timer_.isActive(); }
    // The window's timer period in hundredths before the loop starts (the rule
    // keeps 1..100, anything else becomes 100).
    void setTimerPeriod(int hundredths) { timerPeriod_ = hundredths; }

    // The "Reportes y formatos especiales" menu of row 192 (built when "CanTMenu" is non-zero).
    MenuReportes *menuReportes() const { return reports_.get(); }
    // User event posted by another component when the report definitions changed.
    static constexpr int kReportsChangedEvent = 1025;

    // How the frame logs a user in (tests may replace the login window).
    using LoginFunction = std::function<int()>;
    static void setLoginForTest(LoginFunction f); // nullptr: the real login

protected:
    bool init() override;
    void kill() override;
    void showEvent(QShowEvent *e) override;
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override;

private:
    // Init steps.
    bool readSettings();
    bool openDatabase();
    // After the window opened.
    bool openWindowSequence();
    bool ConfigurarMenu();
    bool CargarEmpresa(QString *error, bool atOpen);
    void CopiarParametrosEmpresa();
    void VerificacionesInicio();
    bool AsignarNombresSQL();
    void MenuConsolidado();
    void ask();

    void buildWindow();
    void buildMenu();
    void buildButtons(QWidget *host);
    void buildDashboard(QWidget *host);
    void applyTexts();
    void applyLevelTexts();
    void recomputeVisibility();
    void applyVisibility();
    void showCounters();

    // Row and button actions.
    void callByName(const QString &procedure, int request, bool refreshAfter);
    void companyForm();
    void startExternal(const QString &program, const QStringList &args);
    void reportGenerator(const QString &program, const QString &suffix);
    void editAction(const char *slot);
    void toggleToolbar();
    void consolidarMovimientos();
    void consolidarIntegrantes();
    // What both consolidations share: the parameter window (or the notice), the
    // confirmation, the mode check, the please-wait window, the call and its result.
    // `call` sends the procedure and names the text shown when it succeeds.
    void consolidar(const QString &parametros, const QString &espera, const QString &errorHead,
                    const std::function<server::CallResult(QString *done)> &call);
    void closeFrame();
    void abandon();
    void reportAdministrator(const QString &procedure);
    void reportsChanged();

    Outcome outcome_ = Outcome::NotOpened;
    bool cancelledChoice_ = false;
    bool closing_ = false;
    bool consolidated_ = false;
    std::optional<QString> permissions_;
    security::FrameVisibility visibility_;
    Counters counters_;
    QString descripcionMenu_, fechaMenu_, horaMenu_;
    quint8 herramientas_ = 0;
    int timerPeriod_ = 100;
    QTimer timer_;

    QMenuBar *menuBar_ = nullptr;
    QHash<int, QAction *> actions_;
    QHash<int, QMenu *> menus_;
    QHash<int, QToolButton *> buttons_;
    QHash<QString, QLabel *> displays_;
    QHash<int, QLabel *> numberedLabels_;
    QHash<QString, QShortcut *> keys_;
    std::unique_ptr<MenuReportes> reports_;
};

// The window procedure "Main_Personal".
MainPersonal::Outcome Main_Personal();

} // namespace qz::app
