#include "security/CambiaClave.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Fecha.h"
#include "platform/Ini.h"
#include "platform/Strings.h"
#include "security/Login.h"
#include "ui/Form.h"
#include "ui/Message.h"
#include "ui/Procedures.h"
#include "zundaril/Passwords.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::security {

namespace {

QPushButton *pushButton(QWidget *parent, QBoxLayout *row, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

QLineEdit *display(QWidget *parent, const QString &name, const QString &text)
{
    auto *e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

class CambiaClaveForm : public ui::Form {
public:
    CambiaClaveForm() : ui::Form(QStringLiteral("CambiaClave"))
    {
        setWindowTitle(QStringLiteral("Cambio de clave"));
        auto *layout = new QVBoxLayout(this);
        setActionLineFor(request_, QString(), QStringLiteral("Cambiando clave"), QString(), QStringLiteral("Ver registro"));
        layout->addWidget(actionLine());
        auto *grid = new QGridLayout;
        user_ = display(this, QStringLiteral("usuario"), SEC.CODUSER);
        name_ = display(this, QStringLiteral("nombre"), SEC.DESCRIP);
        // Shown, not typed in: the focus starts on the new password; the name takes
        // it only when a rule points at it.
        user_->setFocusPolicy(Qt::NoFocus);
        name_->setFocusPolicy(Qt::ClickFocus);
        name_->setMinimumWidth(name_->fontMetrics().averageCharWidth() * 40);
        clave1_ = secretEntry(QStringLiteral("clave1"),
                              QStringLiteral("Indique la nueva clave.\nOcho posiciones."));
        clave2_ = secretEntry(QStringLiteral("clave2"),
                              QStringLiteral("Indique la nueva clave, para confirmación.\nOcho posiciones."));
        addPromptRow(grid, QStringLiteral("Usuario:"), user_);
        addPromptRow(grid, QStringLiteral("Nombre:"), name_);
        addPromptRow(grid, QStringLiteral("Nueva Clave:"), clave1_);
        addPromptRow(grid, QStringLiteral("Confirmación Clave:"), clave2_);
        layout->addLayout(grid);
        ok_ = addOkCancel(layout);

        addField(clave1_, [this](bool) { return passes(false); });
        onFocusIn(clave2_, [this] {
            if (clip(clave1_->text()).isEmpty()) {
                ui::warningMessage(QStringLiteral("No ha indicado la nueva clave."));
                focusControl(clave1_);
            }
        });
        addField(clave2_, [this](bool inAcceptAll) {
            if (inAcceptAll || clip(clave2_->text()) == clip(clave1_->text()))
                return true;
            return passes(true);
        });
        // Arriving on the button repeats every rule, so a click never skips them.
        onFocusIn(ok_, [this] { passes(true); });
    }

    int response() const { return response_; }

protected:
    bool init() override
    {
        if (request_ == InsertRecord || request_ == DeleteRecord) {
            ui::errorMessage(request_ == InsertRecord ? QStringLiteral("No se permite agregar registros en esta ventana.")
                                                      : QStringLiteral("No se permite borrar registros en esta ventana."));
            return false;
        }
        const bool view = request_ == ViewRecord;
        clave1_->setReadOnly(view);
        clave2_->setReadOnly(view);
        ok_->setEnabled(!view);
        clave1_->setFocus(Qt::OtherFocusReason);
        return true;
    }

    bool completed() override
    {
        if (!passes(true))
            return false;
        const QString hash = hashSecret(clave1_->text());
        if (hash.isEmpty()) {
            ui::errorMessage(QStringLiteral("Error: Actualizando Usuario "));
            return false;
        }
        const QZNOMSEC before = SEC;
        data::Table sec(SEC);
        // The row as stored now, so its write goes to the user's own row.
        if (!readUserRow(sec, before.CODUSER)) {
            ui::stepError(QStringLiteral("Error: Actualizando Usuario "), sec.errorText());
            SEC = before;
            return false;
        }
        if (SEC.EXPIRA == 1)
            SEC.FECHACAMBIO = today();
        else
            SEC.FECHACAMBIO = 0;
        SEC.POSTERGACIONES = 0;
        SEC.CLAVEANT = SEC.CLAVE;
        SEC.CLAVE = hash;
        scrambleUserRecord();
        const bool written = sec.put();
        unscrambleUserRecord();
        if (!written) {
            const QString error = sec.errorText();
            SEC = before;
            ui::stepError(QStringLiteral("Error: Actualizando Usuario "), error);
            return false;
        }
        clave1_->clear();
        clave2_->clear();
        response_ = RequestCompleted;
        return true;
    }

private:
    ui::TextEntry *secretEntry(const QString &name, const QString &tip)
    {
        auto *e = new ui::TextEntry(8, this);
        e->setObjectName(name);
        e->setEchoMode(QLineEdit::Password);
        e->setToolTip(tip);
        return e;
    }

    bool passes(bool withConfirmation)
    {
        const PasswordRefusal r = checkNewPassword({clave1_->text(), clave2_->text(), SEC.CODUSER, SEC.DESCRIP,
                                                    SEC.CLAVE, SEC.CLAVEANT, shortPasswordUser()},
                                                   withConfirmation);
        if (r.rule == 0)
            return true;
        ui::warningMessage(r.message);
        if (r.clearBoth) {
            clave1_->clear();
            clave2_->clear();
        }
        focusControl(r.focus == PasswordFocus::Name ? static_cast<QWidget *>(name_) : clave1_);
        return false;
    }

    QLineEdit *user_ = nullptr;
    QLineEdit *name_ = nullptr;
    ui::TextEntry *clave1_ = nullptr;
    ui::TextEntry *clave2_ = nullptr;
    QPushButton *ok_ = nullptr;
    int request_ = GlobalRequest;
    int response_ = RequestCancelled;
};

class ClaveOlvidadaWindow : public ui::Window {
public:
    ClaveOlvidadaWindow() : ui::Window(QStringLiteral("ClaveOlvidada"))
    {
        setWindowTitle(QStringLiteral("Se me olvidó la clave..."));
        auto *layout = new QVBoxLayout(this);
        auto *heading = new QLabel(QStringLiteral("Se me olvidó la clave..."), this);
        heading->setObjectName(QStringLiteral("heading"));
        layout->addWidget(heading);
        auto *text = new QLabel(QStringLiteral("Con el propósito de informarle sobre su clave olvidada, es necesario "
                                               "que responda correctamente a la pregunta siguiente:"),
                                this);
        text->setWordWrap(true);
        layout->addWidget(text);
        auto *grid = new QGridLayout;
        question_ = display(this, QStringLiteral("pregunta"), QString());
        answer_ = new ui::TextEntry(200, this);
        answer_->setObjectName(QStringLiteral("respuesta"));
        answer_->setToolTip(QStringLiteral("Indique la respuesta correcta a la pregunta"));
        result_ = display(this, QStringLiteral("clave"), QString());
        question_->setFocusPolicy(Qt::NoFocus);
        result_->setFocusPolicy(Qt::NoFocus);
        question_->setMinimumWidth(question_->fontMetrics().averageCharWidth() * 50);
        result_->setMaxLength(30);
        const std::pair<const char *, QWidget *> rows[] = {
            {"Pregunta:", question_}, {"Respuesta:", answer_}, {"&Clave:", result_}};
        int r = 0;
        for (const auto &[prompt, w] : rows) {
            auto *l = new QLabel(QString::fromUtf8(prompt), this);
            l->setBuddy(w);
            grid->addWidget(l, r, 0);
            grid->addWidget(w, r++, 1);
        }
        layout->addLayout(grid);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto *close = pushButton(this, buttons, QStringLiteral("&Cerrar"));
        layout->addLayout(buttons);
        connect(answer_, &QLineEdit::editingFinished, this, [this] { answerAccepted(); });
        connect(close, &QPushButton::clicked, this, [this] { reject(); });
    }

    int response() const { return response_; }

protected:
    bool init() override
    {
        data::Table sec(SEC);
        found_ = readUserRow(sec, GLO.CODUSER);
        if (!found_)
            SEC.clear();
        question_->setText(SEC.PREGUNTA);
        return true;
    }

private:
    void answerAccepted()
    {
        if (busy_)
            return;
        answer_->setText(answer_->text().toUpper());
        if (!found_ || !answerMatches(SEC.RESPUESTA, answer_->text())) {
            result_->setText(QStringLiteral("Respuesta Inválida"));
            return;
        }
        result_->clear();
        response_ = RequestCompleted;
        busy_ = true;
        const int saved = GlobalRequest;
        GlobalRequest = ChangeRecord;
        CambiaClave();
        GlobalRequest = saved;
        busy_ = false;
        GlobalResponse = response_;
    }

    QLineEdit *question_ = nullptr;
    ui::TextEntry *answer_ = nullptr;
    QLineEdit *result_ = nullptr;
    bool found_ = false;
    bool busy_ = false;
    int response_ = RequestCancelled;
};

} // namespace

PasswordRefusal checkNewPassword(const PasswordChangeInput &in, bool withConfirmation)
{
    // The rules judge the password as it will be stored and compared at the login:
    // without its trailing blanks (and in upper case where the comparison ignores
    // letter case). Eight blanks are no password at all, and "abcd    " has four
    // characters, whatever the entry shows.
    const QString pw = clip(in.newPassword);
    if (pw.isEmpty() || (pw.size() < 8 && in.userCode != in.shortPasswordUser))
        return {1, QStringLiteral("La clave debe contener ocho (8) caracteres."), PasswordFocus::NewPassword, false};
    if (normaliseSecret(pw) == normaliseSecret(in.userCode))
        return {2, QStringLiteral("El usuario y la clave no pueden ser iguales."), PasswordFocus::NewPassword, false};
    if (in.userName.contains(pw))
        return {3, QStringLiteral("Ud. esta utilizando palabras similares para la clave y el nombre del usuario."),
                PasswordFocus::Name, false};
    if (verifySecret(in.currentHash, pw))
        return {4, QStringLiteral("La nueva clave no puede ser igual a la clave actual."), PasswordFocus::NewPassword,
                false};
    if (verifySecret(in.previousHash, pw))
        return {5, QStringLiteral("Esta clave fué utilizada anteriormente."), PasswordFocus::NewPassword, false};
    if (withConfirmation && clip(in.confirmation) != pw)
        return {6, QStringLiteral("Diferencia entre las claves.|Intentelo de nuevo."), PasswordFocus::NewPassword, true};
    return {};
}

QString shortPasswordUser()
{
    return sistemasIni().read(kSeccionInstalacion, QStringLiteral("UsuarioClaveCorta"), QString()).trimmed();
}

bool answerMatches(const QString &storedHash, const QString &typed)
{
    if (clip(typed).isEmpty())
        return false;
    return verifySecret(storedHash, typed);
}

void CambiaClave()
{
    CambiaClaveForm f;
    f.run();
    GlobalResponse = f.response();
}

void ClaveOlvidada()
{
    ClaveOlvidadaWindow w;
    w.run();
    GlobalResponse = w.response();
}

void registerPasswordProcedures()
{
    ui::registerProcedure(QStringLiteral("CambiaClave"), &CambiaClave);
    ui::registerProcedure(QStringLiteral("ClaveOlvidada"), &ClaveOlvidada);
}

} // namespace qz::security
