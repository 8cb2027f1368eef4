#include "app/Nacionalidad.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Strings.h"
#include "server/PassThrough.h"
#include "ui/Entries.h"
#include "ui/Images.h"
#include "ui/Message.h"
#include "ui/PleaseWait.h"
#include "ui/TestSeam.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qz::app {

PideNacionalidad::PideNacionalidad(QWidget *parent) : ui::Window(QStringLiteral("Pide_Nacionalidad"), parent)
{
    setWindowTitle(QStringLiteral("Indique la nacionalidad por defecto"));
    auto *lay = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Indique la nacionalidad por defecto"), this);
    titulo->setObjectName(QStringLiteral("titulo"));
    lay->addWidget(titulo);

    auto *fila = new QHBoxLayout;
    auto *prompt = new QLabel(QStringLiteral("Nacionalidad:"), this);
    entry_ = ui::entryFor<ui::TextEntry>(NACIONALIDADES::def(), NACIONALIDADES::F_NACIONALIDAD,
                                         QStringLiteral("NACIONALIDAD"), this);
    prompt->setBuddy(entry_);
    ui::fitToField(entry_);
    auto *requerido = ui::requiredMark(this);
    fila->addWidget(prompt);
    fila->addWidget(entry_, 1);
    fila->addWidget(requerido);
    lay->addLayout(fila);

    auto *aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("aceptar"));
    aceptar->setAutoDefault(false);
    connect(aceptar, &QPushButton::clicked, this, &PideNacionalidad::aceptar);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    lay->addLayout(botones);
}

bool PideNacionalidad::init()
{
    GlobalRequest = NoRequest;
    GlobalResponse = NoResponse;
    return true;
}

void PideNacionalidad::showEvent(QShowEvent *e)
{
    GLO.NACIONALIDAD.clear();
    entry_->clear();
    ui::Window::showEvent(e);
    entry_->setFocus(Qt::OtherFocusReason);
}

void PideNacionalidad::aceptar()
{
    GLO.NACIONALIDAD = clip(entry_->value());
    if (!GLO.NACIONALIDAD.isEmpty()) {
        accept();
        return;
    }
    ui::warningMessage(QStringLiteral("Indicar la nacionalidad por defecto que usará el sistema es obligatorio."));
    entry_->setFocus(Qt::OtherFocusReason);
}

void PideNacionalidad::reject()
{
    // Esc and the close box do not leave the question unanswered. Under the test
    // seam a window its script left open is still closed, so no test hangs.
    if (ui::TestSeam::active())
        ui::Window::reject();
}

void Pide_Nacionalidad()
{
    PideNacionalidad w;
    w.run();
}

void AsignarNacionalidad()
{
    data::Table nac(NAC);
    const qint64 rows = nac.records();
    if (nac.errorCode() != 0) {
        // A count that failed (a colleague's lock) is no empty table: the question
        // would add a second default nationality.
        ui::stepError(QStringLiteral("Error leyendo nacionalidades| Error: "), nac.errorText());
        return;
    }
    if (rows != 0)
        return; // already chosen

    Pide_Nacionalidad();
    if (GLO.NACIONALIDAD.isEmpty())
        return;

    GLO.MENSAJE = QStringLiteral("Un momento por favor, actualizando nacionalidad");
    GLO.MENSAJE2 = QStringLiteral("En integrantes...");
    GLO.MENSAJE3.clear();
    ui::openWindowMen();
    ui::displayWindowMen();

    const server::CallResult r =
        server::PassThrough::call(QStringLiteral("spu_AsignaNacionalidad"), {GLO.NACIONALIDAD});
    if (!r.ok) {
        ui::stepError(QStringLiteral("Error actualizando nacionalidades| Error: "), r.error);
    } else {
        ui::warningMessage(QStringLiteral("La actualización de nacionalidad fue ejecutada."));
        NAC.clear();
        NAC.NACIONALIDAD = GLO.NACIONALIDAD;
        nac.add();
    }
    ui::closeWindowMen();
}

} // namespace qz::app
