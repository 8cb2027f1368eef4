#include "security/Login.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Fecha.h"
#include "platform/Ini.h"
#include "platform/Strings.h"
#include "platform/System.h"
#include "setup/Company.h"
#include "setup/Seeding.h"
#include "setup/TipoNomina.h"
#include "ui/Entries.h"
#include "ui/GlobalWindows.h"
#include "ui/Images.h"
#include "ui/Message.h"
#include "ui/PleaseWait.h"
#include "ui/Procedures.h"
#include "ui/Window.h"
#include "zundaril/Passwords.h"
#include "zundaril/Zundaril.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <utility>
#include <vector>

namespace qz::security {

namespace {

// Swallows the keystrokes already waiting, up to and including the first Enter. Only
// keystrokes: a pointer event that comes by meanwhile (the release of the click that
// moved the focus here, a touchpad tap sends both at once) belongs after the event
// being handled, so it is handed back to the queue in its order, never dropped.
class TypeAheadEater : public QObject {
public:
    ~TypeAheadEater() override
    {
        for (auto &[receiver, event] : deferred_)
            if (receiver)
                QCoreApplication::postEvent(receiver, event.release());
    }

    bool eventFilter(QObject *receiver, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            if (done_)
                return false;
            if (e->type() == QEvent::KeyPress) {
                const auto *k = static_cast<QKeyEvent *>(e);
                if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                    done_ = true;
            }
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
            deferred_.emplace_back(receiver, std::unique_ptr<QEvent>(e->clone()));
            return true;
        default:
            return false;
        }
    }

private:
    bool done_ = false;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> deferred_;
};

void discardTypedAhead()
{
    TypeAheadEater eater;
    qApp->installEventFilter(&eater);
    // Delivers what the window system and the queue already hold, through the eater.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    qApp->removeEventFilter(&eater);
}

const QString kVersion = QStringLiteral("1.0");

const QString kNoRegistrado = QStringLiteral(" Ud. no está registrado como usuario");
const QString kSinAccesoAlEntrar = QStringLiteral(" Ud. no tiene acceso al tipo de Nómina / Planilla Seleccionado.");
const QString kSinAccesoAlVerificar = QStringLiteral(" Ud. no tiene acceso al tipo de Nómina / Planilla Selccionado.");
const QString kErrorLeyendoTipos = QStringLiteral("Error: Leyendo Tabla de Tipos de Nómina / Planilla ");
const QString kSinUsuario = QStringLiteral("No ha indicado el Usuario");
const QString kSinClave = QStringLiteral("No ha indicado la clave de acceso");
const QString kClaveErrada = QStringLiteral("La clave indicada no existe");
const QString kIntentosExcedidos = QStringLiteral("Número de intentos excedido. Cancelando programa....");
const QString kExpiradaForzada = QStringLiteral(
    "Su clave de acceso al sistema ha expirado.|No se permitirá el acceso al sistema.|¿Desea Ud. cambiarla ahora?");
const QString kExpirada = QStringLiteral("Su clave de acceso al sistema ha expirado.|¿Desea Ud. cambiarla ahora?");
const QString kErrorActualizandoUsuario = QStringLiteral("Error: Actualizando Usuario ");

// Company record 1 into the program-wide values.
void loadCompanySettings()
{
    data::Table par(PAR);
    PAR.clear();
    PAR.CODEMP = 1;
    par.fetch(QZNOMPAR::KEYEMP01);
    setup::copyCompanyLevels();
    GLO.EMPRESA = PAR.NOM_EMP;
    EdadMaxGuarderia = PAR.EDADMAXGUARDERIA;
    GLO.TIPOPRES = PAR.TIPOPRES;
    DCT.NOSUELDOCERO = PAR.NOSUELDOCERO;
    DCT.MEDIAJORNADA = PAR.MEDIAJORNADA;
    DCT.NUEVASSITUACIONES = PAR.NUEVASSITUACIONES;
}

class LoginWindow : public ui::Window {
public:
    LoginWindow() : ui::Window(QStringLiteral("Login")), sec_(SEC), tip_(TIP)
    {
        setWindowTitle(QStringLiteral("Inicio de sesión"));
        auto *layout = new QVBoxLayout(this);
        auto *grid = new QGridLayout;

        auto *userLabel = new QLabel(QStringLiteral("&Usuario:"), this);
        user_ = ui::entryFor<ui::TextEntry>(QZNOMSEC::def(), QZNOMSEC::F_CODUSER, QStringLiteral("usuario"), this);
        userLabel->setBuddy(user_);
        grid->addWidget(userLabel, 0, 0);
        grid->addWidget(user_, 0, 1);

        auto *claveLabel = new QLabel(QStringLiteral("C&lave:"), this);
        clave_ = new ui::TextEntry(8, this);
        clave_->setObjectName(QStringLiteral("clave"));
        clave_->setEchoMode(QLineEdit::Password);
        clave_->setAttribute(Qt::WA_InputMethodEnabled, false);
        claveLabel->setBuddy(clave_);
        grid->addWidget(claveLabel, 1, 0);
        grid->addWidget(clave_, 1, 1);
        layout->addLayout(grid);

        olvido_ = new QPushButton(QStringLiteral("¿Olvidó su clave?"), this);
        olvido_->setObjectName(QStringLiteral("olvido"));
        olvido_->setFlat(true);
        olvido_->setAutoDefault(false);
        // Tab goes from the password straight to "&Iniciar sesión".
        olvido_->setFocusPolicy(Qt::ClickFocus);
        layout->addWidget(olvido_, 0, Qt::AlignRight);

        iniciar_ = new QPushButton(QStringLiteral("&Iniciar sesión"), this);
        iniciar_->setObjectName(QStringLiteral("iniciar"));
        iniciar_->setAutoDefault(false);
        layout->addWidget(iniciar_);

        auto *bottom = new QHBoxLayout;
        bottom->addWidget(new QLabel(QStringLiteral("Versión:"), this));
        version_ = new QLabel(this);
        version_->setObjectName(QStringLiteral("version"));
        bottom->addWidget(version_);
        bottom->addStretch(1);
        salir_ = new QToolButton(this);
        salir_->setObjectName(QStringLiteral("salir"));
        salir_->setIcon(ui::standardIcon(QStyle::SP_DialogCloseButton));
        salir_->setFocusPolicy(Qt::ClickFocus);
        salir_->setAccessibleName(QStringLiteral("Salir")); // shows only an image
        bottom->addWidget(salir_);
        layout->addLayout(bottom);

        cambiar_ = new QPushButton(QStringLiteral("Cambiar clave"), this);
        cambiar_->setObjectName(QStringLiteral("cambiarClave"));
        cambiar_->setToolTip(QStringLiteral("Permite cambiar la clave de acceso."));
        cambiar_->setAutoDefault(false);
        cambiar_->hide();
        layout->addWidget(cambiar_);

        auto *company = new QHBoxLayout;
        company->addWidget(new QLabel(QStringLiteral("Empresa:"), this));
        empresa_ = new QLabel(this);
        empresa_->setObjectName(QStringLiteral("empresa"));
        company->addWidget(empresa_, 1);
        layout->addLayout(company);

        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusArrived(now); });
        // A new user code or password is a new attempt: it must be checked again.
        connect(user_, &QLineEdit::textChanged, this, [this] { checked_ = arrivalFailed_ = false; });
        connect(clave_, &QLineEdit::textChanged, this, [this] { checked_ = arrivalFailed_ = false; });
        connect(iniciar_, &QPushButton::clicked, this, [this] { iniciarPressed(); });
        connect(olvido_, &QPushButton::clicked, this, [this] { olvidoPressed(); });
        connect(cambiar_, &QPushButton::clicked, this, [this] { cambiarPressed(); });
        connect(salir_, &QToolButton::clicked, this, [this] { finish(0); });
    }

    int result() const { return result_; }

protected:
    bool init() override
    {
        GlobalRequest = NoRequest;
        GlobalResponse = NoResponse;
        GLO.ENTER = 1;
        GLO.CODUSER.clear();

        DCT.NOMBREEQUIPO = computerName().left(60);

        // The frame fixed the start-up folder before the login; on its own the login
        // takes the folder Sistemas.ini is read from.
        if (clip(GLO.RUTAPROG).isEmpty())
            GLO.RUTAPROG = startupFolder();
        const IniFile ini = setup::sistemasIniFile();
        GLO.RUTA = clip(ini.read(kSeccionSistemas, QStringLiteral("RutaDatos")));
        ValorRectext = quint8(ini.readNumber(kSeccionSistemas, QStringLiteral("Rectext")));
        GLO.REPORTES = clip(ini.read(kSeccionSistemas, QStringLiteral("Reportes"), GLO.RUTA + QStringLiteral("/Reportes")));

        const QString icon = QDir(clip(GLO.RUTAPROG)).filePath(QStringLiteral("Imagenes/QzNom.ico"));
        if (QFileInfo::exists(icon))
            setWindowIcon(QIcon(icon));

        GLO.MENSAJE2 = QStringLiteral("Configurando archivos para inicio de sesión");
        if (ui::windowMenOpen())
            ui::displayWindowMen();

        DCT.VERSION = kVersion;
        GLO.DB = QStringLiteral("Versión ") + DCT.VERSION;

        // A failed checked insertion has shown its message: no login.
        if (!setup::runFirstRunSeeding())
            return false;

        loadCompanySettings();
        GLO.VERSION = DCT.VERSION;

        version_->setText(DCT.VERSION);
        empresa_->setText(PAR.NOM_EMP);
        // The start-up notice gives way to the login window.
        ui::closeVentanaInicio();
        user_->setFocus(Qt::OtherFocusReason);
        return true;
    }

    void kill() override
    {
        // No typed password outlives the window.
        clave_->clear();
    }

private:
    // Focus arriving on a control: the rules tied to the user and password fields and
    // the password check on "&Iniciar sesión". A return from a message box or another
    // window does not count as an arrival.
    void focusArrived(QWidget *now)
    {
        if (closing_ || !now || now->window() != this || now == this)
            return;
        if (now == lastFocus_)
            return;
        lastFocus_ = now;
        if (now == user_ || now == clave_) {
            cambiar_->hide();
            checked_ = false;
        }
        if (now == clave_)
            lookUpUser(false);
        else if (now == iniciar_)
            arrivalFailed_ = !passwordCheck();
    }

    void moveFocus(QWidget *w)
    {
        if (!closing_)
            focusControl(w);
    }

    void finish(int result)
    {
        if (closing_)
            return;
        closing_ = true;
        result_ = result;
        if (result == 1)
            accept();
        else
            reject();
    }

    // Reads the user row of the typed code. False when the user is unknown (the focus
    // goes back to the user code) or the login ended on the single-type path.
    bool lookUpUser(bool duringCheck)
    {
        cambiar_->hide();
        if (!readUserRow(sec_, user_->text())) {
            // A user row that could not be read is no unknown user.
            if (const data::Found why = sec_.found(false); !clip(user_->text()).isEmpty() && why.failed()) {
                ui::readError(why);
                result_ = 0;
                moveFocus(user_);
                return false;
            }
            ui::beep();
            ui::warningMessage(kNoRegistrado);
            result_ = 0;
            moveFocus(user_);
            return false;
        }
        GLO.CODUSER = SEC.CODUSER;
        GLO.CLAVE.clear(); // the password stays a hash in the user row, nowhere else
        GLO.NIVEL = quint8(SEC.NIVEL);
        GLO.ACCUSU = quint8(SEC.ACCUSU);
        PermisoFoto = quint8(SEC.PERMISOFOTO);
        GLO.ACCEDISENIO = quint8(SEC.ACCEDISENIO);
        DCT.BORRAPER = quint8(SEC.BORRAPER);
        TipoNominaEnLogin = 0;
        return singleTypePath(duringCheck);
    }

    // With exactly one payroll type the login makes it the active one, so the frame
    // skips its own choice; a user without access to it cannot work at all.
    bool singleTypePath(bool duringCheck)
    {
        tip_.clearFilter();
        if (tip_.records() != 1)
            return true;
        TIP.clear();
        TIP.CODTIP = 0;
        tip_.set(QZNOMTIP::KEYTIP01);
        bool ok = tip_.next();
        if (ok)
            ok = tip_.fetch(QZNOMTIP::KEYTIP01);
        if (!ok) {
            ui::stepError(kErrorLeyendoTipos, tip_.errorText());
            finish(0);
            return false;
        }
        GLO.CODTIP = TIP.CODTIP;
        GLO.NOMTIP = TIP.DESCRIP;
        IniFile ini = setup::sistemasIniFile();
        ini.write(kSeccionSistemas, QStringLiteral("TipoNomina"), QString::number(TIP.CODTIP));
        if (const data::Found access = setup::userHasTypeAccess(GLO.CODUSER, TIP.CODTIP); !access.yes()) {
            if (access.failed())
                ui::readError(access);
            else
                ui::warningMessage(duringCheck ? kSinAccesoAlVerificar : kSinAccesoAlEntrar);
            finish(0);
            return false;
        }
        // The same connection values the choice windows set, so the frame can attach
        // the type's database whichever way the type was fixed.
        setup::applyActiveType(true);
        TipoNominaEnLogin = 1;
        return true;
    }

    // Runs when the focus arrives on "&Iniciar sesión" and before a click completes.
    // Whatever the outcome, keys typed ahead while it ran are dropped, so a password
    // typed blind after a wrong one neither lands in another field nor presses a button.
    bool passwordCheck()
    {
        const bool ok = passwordCheckSteps();
        discardTypedAhead();
        return ok;
    }

    bool passwordCheckSteps()
    {
        checked_ = false;
        if (clip(user_->text()).isEmpty()) {
            ui::warningMessage(kSinUsuario);
            moveFocus(user_);
            return false;
        }
        if (clip(clave_->text()).isEmpty()) {
            ui::warningMessage(kSinClave);
            moveFocus(clave_);
            return false;
        }
        if (!lookUpUser(true))
            return false;
        if (passwordMatches(SEC.CLAVE, clave_->text())) {
            cambiar_->show();
            checked_ = true;
            return true;
        }
        --attemptsLeft_;
        ui::beep();
        ui::warningMessage(kClaveErrada);
        result_ = 0;
        if (attemptsLeft_ <= 0) {
            ui::warningMessage(kIntentosExcedidos);
            finish(0);
            return false;
        }
        moveFocus(clave_);
        return false;
    }

    void iniciarPressed()
    {
        if (closing_)
            return;
        // The click that brought the focus here belongs to the check that just failed
        // on its arrival (its message box stopped the click): it is not a new attempt.
        if (arrivalFailed_) {
            arrivalFailed_ = false;
            return;
        }
        // A click that did not bring the focus through the fields still checks first;
        // a completion never follows a failed check.
        if (!checked_ && !passwordCheck())
            return;
        complete();
    }

    void complete()
    {
        if (clip(user_->text()).isEmpty()) {
            ui::warningMessage(kSinUsuario);
            moveFocus(user_);
            return;
        }
        if (clip(clave_->text()).isEmpty()) {
            ui::warningMessage(kSinClave);
            moveFocus(clave_);
            return;
        }
        switch (expiryState(SEC.EXPIRA, SEC.POSTERGACIONES, SEC.FECHACAMBIO, SEC.DIASVALIDEZ, today())) {
        case Expiry::NotExpiring:
        case Expiry::Valid:
            break;
        case Expiry::MustChange:
            if (ui::confirm(kExpiradaForzada, true))
                cambiarPressed();
            else
                moveFocus(iniciar_);
            return;
        case Expiry::Expired:
            if (ui::confirm(kExpirada, true)) {
                cambiarPressed();
                return;
            }
            if (!countPostponement())
                return;
            break;
        }
        ui::beep();
        finish(1);
    }

    // No to the expiry question: one more postponement, written at once; a login whose
    // postponement could not be recorded is not completed.
    bool countPostponement()
    {
        ++SEC.POSTERGACIONES;
        scrambleUserRecord();
        const bool ok = sec_.put();
        unscrambleUserRecord();
        if (!ok) {
            --SEC.POSTERGACIONES;
            ui::stepError(kErrorActualizandoUsuario, sec_.errorText());
            moveFocus(iniciar_);
        }
        return ok;
    }

    void cambiarPressed()
    {
        GlobalRequest = ChangeRecord;
        ui::callProcedureOrNotice(QStringLiteral("CambiaClave"));
        GlobalRequest = NoRequest;
        // The user row may hold a new password: the next press checks again.
        checked_ = false;
        empresa_->setText(PAR.NOM_EMP);
    }

    void olvidoPressed()
    {
        const QString code = clip(user_->text());
        if (code.isEmpty()) {
            ui::warningMessage(kSinUsuario);
            moveFocus(user_);
            return;
        }
        GLO.CODUSER = code;
        ui::callProcedureOrNotice(QStringLiteral("ClaveOlvidada"));
        moveFocus(clave_);
    }

    data::Table sec_;
    data::Table tip_;
    ui::TextEntry *user_ = nullptr;
    ui::TextEntry *clave_ = nullptr;
    QPushButton *olvido_ = nullptr;
    QPushButton *iniciar_ = nullptr;
    QPushButton *cambiar_ = nullptr;
    QToolButton *salir_ = nullptr;
    QLabel *version_ = nullptr;
    QLabel *empresa_ = nullptr;
    QPointer<QWidget> lastFocus_;
    int attemptsLeft_ = kAttempts;
    int result_ = 0;
    bool checked_ = false;       // the password check passed for the current attempt
    bool arrivalFailed_ = false; // the check run by the focus's arrival failed
    bool closing_ = false;
};

} // namespace

bool passwordMatches(const QString &storedHash, const QString &typed) { return verifySecret(storedHash, typed); }

Expiry expiryState(qint16 expires, qint16 postponements, qint32 lastChange, qint16 days, qint32 today)
{
    if (expires != 1)
        return Expiry::NotExpiring;
    if (postponements >= kMaxPostponements)
        return Expiry::MustChange;
    if (qint64(today) >= qint64(lastChange) + days)
        return Expiry::Expired;
    return Expiry::Valid;
}

void unscrambleUserRecord()
{
    SEC.DESCRIP = zundaril::FCRIPT(SEC.DESCRIP);
    SEC.PREGUNTA = zundaril::FCRIPT(SEC.PREGUNTA);
}

bool readUserRow(data::Table &sec, const QString &code)
{
    SEC.clear();
    SEC.CODUSER = clip(code);
    if (SEC.CODUSER.isEmpty() || !sec.fetch(QZNOMSEC::KEYSEC01))
        return false;
    unscrambleUserRecord();
    return true;
}

void scrambleUserRecord()
{
    SEC.ENCRIPTADO = 1;
    SEC.DESCRIP = zundaril::FCRIPT(SEC.DESCRIP);
    SEC.PREGUNTA = zundaril::FCRIPT(SEC.PREGUNTA);
}

int Login()
{
    LoginWindow w;
    w.run();
    return w.result();
}

} // namespace qz::security
