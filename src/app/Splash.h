#pragma once
// The about window (Splashit) and the start-up splash (SplashitEspecial) over the
// company record. Both close at the first of: their timer, a mouse click, or the
// window losing the focus.
#include "ui/Window.h"

#include <QTimer>

class QLabel;
class QProgressBar;

namespace qz::app {

class SplashBase : public ui::Window {
    Q_OBJECT
public:
    // Runs the timer's work now (tests need not wait for the period).
    void onTimer();
    // The period the timer is (or will be) started with, in milliseconds.
    int periodMs() const;
    bool timerRunning() const { return timer_.isActive(); }

    // Periods in milliseconds for every splash opened from now on; a negative
    // value restores the windows' own periods.
    static void setPeriodOverrideForTest(int ms);

protected:
    SplashBase(const QString &procedureName, int periodHundredths, QWidget *parent);
    bool init() override;
    void kill() override;
    void startTimer();
    void showCompany();
    void readCompany();

    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void changeEvent(QEvent *e) override;

    QLabel *empresa_ = nullptr;
    QLabel *rif_ = nullptr;

private:
    void closeSplash();
    int periodHundredths_;
    QTimer timer_;
    bool wasActive_ = false;
    bool closing_ = false;
};

class Splashit : public SplashBase {
    Q_OBJECT
public:
    explicit Splashit(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *e) override;
};

class SplashitEspecial : public SplashBase {
    Q_OBJECT
public:
    explicit SplashitEspecial(QWidget *parent = nullptr);
    QProgressBar *progressBar() const { return bar_; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void fill();
    QProgressBar *bar_ = nullptr;
    QLabel *db_ = nullptr;
};

// The window procedures.
void runSplashit();
void runSplashitEspecial();

} // namespace qz::app
