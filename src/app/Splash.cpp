#include "app/Splash.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "ui/Images.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace qz::app {

namespace {

int &periodOverride()
{
    static int ms = -1;
    return ms;
}

constexpr int kProgressSteps = 5000;

QLabel *pictureLabel(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QStringLiteral("imagen"));
    l->setAlignment(Qt::AlignCenter);
    // Without its picture the window shows no empty strip where the picture would be.
    const QPixmap picture = ui::programImage(QStringLiteral("SplashNomina.jpg"));
    l->setPixmap(picture);
    l->setVisible(!picture.isNull());
    return l;
}

} // namespace

SplashBase::SplashBase(const QString &procedureName, int periodHundredths, QWidget *parent)
    : ui::Window(procedureName, parent), periodHundredths_(periodHundredths)
{
    setEnterAsTab(false);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &SplashBase::onTimer);
}

void SplashBase::setPeriodOverrideForTest(int ms) { periodOverride() = ms; }

int SplashBase::periodMs() const
{
    return periodOverride() >= 0 ? periodOverride() : periodHundredths_ * 10;
}

bool SplashBase::init()
{
    GlobalRequest = NoRequest;
    GlobalResponse = NoResponse;
    return true;
}

void SplashBase::kill() { timer_.stop(); }

void SplashBase::startTimer() { timer_.start(periodMs()); }

void SplashBase::onTimer() { closeSplash(); }

void SplashBase::closeSplash()
{
    if (closing_ || !isVisible())
        return;
    closing_ = true;
    timer_.stop();
    accept();
}

void SplashBase::readCompany()
{
    // A record that cannot be read leaves the buffer as it was; nothing is reported.
    data::Table par(PAR);
    PAR.CODEMP = 1;
    QZNOMPAR keep = PAR;
    if (!par.fetch(QZNOMPAR::KEYEMP01))
        PAR = keep;
}

void SplashBase::showCompany()
{
    empresa_->setText(PAR.NOM_EMP.left(55));
    rif_->setText(PAR.RIF.left(20));
}

void SplashBase::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton) {
        closeSplash();
        return;
    }
    ui::Window::mousePressEvent(e);
}

void SplashBase::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        closeSplash();
        return;
    }
    ui::Window::mouseDoubleClickEvent(e);
}

void SplashBase::changeEvent(QEvent *e)
{
    ui::Window::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !isVisible())
        return;
    if (isActiveWindow())
        wasActive_ = true;
    else if (wasActive_)
        // Losing the focus closes the splash (the window must have had it first).
        QTimer::singleShot(0, this, [this] { closeSplash(); });
}

// ---- Splashit ----------------------------------------------------------------------

Splashit::Splashit(QWidget *parent) : SplashBase(QStringLiteral("Splashit"), 500, parent)
{
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(pictureLabel(this));
    empresa_ = new QLabel(this);
    empresa_->setObjectName(QStringLiteral("PAR.NOM_EMP"));
    lay->addWidget(empresa_);
    auto *fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Identificador fiscal:"), this));
    rif_ = new QLabel(this);
    rif_->setObjectName(QStringLiteral("PAR.RIF"));
    fila->addWidget(rif_);
    fila->addStretch();
    lay->addLayout(fila);
    lay->addWidget(new QLabel(QStringLiteral("Fecha compilación: 17/06/2019"), this));
    showCompany();
}

void Splashit::showEvent(QShowEvent *e)
{
    // The company is read before the window's own open handling.
    readCompany();
    showCompany();
    startTimer();
    SplashBase::showEvent(e);
}

// ---- SplashitEspecial ----------------------------------------------------------------

SplashitEspecial::SplashitEspecial(QWidget *parent) : SplashBase(QStringLiteral("SplashitEspecial"), 200, parent)
{
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(pictureLabel(this));
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("progreso"));
    bar_->setRange(0, kProgressSteps);
    bar_->setValue(0);
    bar_->setFocusPolicy(Qt::StrongFocus);
    bar_->setAccessibleName(QStringLiteral("Progreso")); // it has the focus: a screen reader names it
    lay->addWidget(bar_);
    empresa_ = new QLabel(this);
    empresa_->setObjectName(QStringLiteral("PAR.NOM_EMP"));
    lay->addWidget(empresa_);
    rif_ = new QLabel(this);
    rif_->setObjectName(QStringLiteral("PAR.RIF"));
    lay->addWidget(rif_);
    db_ = new QLabel(this);
    db_->setObjectName(QStringLiteral("GLO.DB"));
    lay->addWidget(db_);
    lay->addWidget(new QLabel(QStringLiteral("Fecha: 17/06/2019"), this));
    showCompany();
    db_->setText(GLO.DB.left(40));
}

void SplashitEspecial::showEvent(QShowEvent *e)
{
    // The bar fills once the window is up, before anything else reaches it.
    QTimer::singleShot(0, this, &SplashitEspecial::fill);
    SplashBase::showEvent(e);
}

void SplashitEspecial::fill()
{
    if (!isVisible())
        return;
    bar_->setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < kProgressSteps; ++i)
        bar_->setValue(bar_->value() + 1);
    readCompany();
    showCompany();
    db_->setText(GLO.DB.left(40));
    // The timer counts from the full bar.
    startTimer();
}

void runSplashit()
{
    Splashit w;
    w.run();
}

void runSplashitEspecial()
{
    SplashitEspecial w;
    w.run();
}

} // namespace qz::app
