// The rules the cleaning windows share and their common window frame.
#include "payroll_setup/Limpieza.h"

#include "payroll_setup/AcumWidgets.h"
#include "payroll_setup/LimpiezaWindow.h"
#include "platform/Strings.h"
#include "ui/Entries.h"
#include "ui/Images.h"
#include "ui/Message.h"
#include "ui/PleaseWait.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qz::payroll_setup {

QStringList situacionesParaEliminar()
{
    return {QStringLiteral("Todos"),      QStringLiteral("Nuevo"),    QStringLiteral("Activo"),
            QStringLiteral("Suspendido"), QStringLiteral("Vacaciones"), QStringLiteral("Inactivo"),
            QStringLiteral("Jubilado")};
}

bool estadoParaEliminar(int choice, QString *estado)
{
    const QStringList choices = situacionesParaEliminar();
    if (choice < 1 || choice > choices.size())
        return false;
    *estado = choice == 1 ? QString() : choices[choice - 1];
    return true;
}

QString avisoLimpiezaHojas(qint32 desde, qint32 hasta)
{
    return desde == 0 || hasta == 0 ? QStringLiteral("No ha indicado alguna fecha") : QString();
}

QString avisoLimpiezaAcumulados(const LimpiezaAcumulados &p)
{
    QString text = avisoLimpiezaHojas(p.desde, p.hasta);
    if (text.isEmpty() && p.unSoloTipo && clip(p.tipo).isEmpty())
        text = QStringLiteral("No ha indicado el tipo de acumulado.");
    return text;
}

LimpiezaWindow::LimpiezaWindow(const QString &procedureName, const QString &heading)
    : ui::Form(procedureName)
{
    setWindowTitle(heading);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(heading, this);
    title->setObjectName(QStringLiteral("heading"));
    layout->addWidget(title);
    grid_ = new QGridLayout;
    layout->addLayout(grid_);
    desde_ = dateRow(0, QStringLiteral("Fecha Desde:"), QStringLiteral("fechaDesde"), &GLO.FECHADESDE);
    hasta_ = dateRow(1, QStringLiteral("Fecha Hasta:"), QStringLiteral("fechaHasta"), &GLO.FECHAHASTA);
}

ui::DateEntry *LimpiezaWindow::dateRow(int row, const QString &prompt, const QString &name, qint32 *binding)
{
    auto *entry = new ui::DateEntry(this);
    entry->setObjectName(name);
    auto *label = new QLabel(prompt, this);
    label->setBuddy(entry);
    grid_->addWidget(label, row, 0);
    grid_->addWidget(entry, row, 1);
    grid_->addWidget(ui::requiredMark(this), row, 2);
    addField(entry, [entry, binding](bool) {
        *binding = entry->value();
        return true;
    });
    return entry;
}

void LimpiezaWindow::addButtons()
{
    addOkCancel(static_cast<QVBoxLayout *>(layout()), QStringLiteral("&Procesar"));
}

bool LimpiezaWindow::init()
{
    GLO.ENTER = 1;
    desde_->setValue(GLO.FECHADESDE);
    hasta_->setValue(GLO.FECHAHASTA);
    return true;
}

bool LimpiezaWindow::completed()
{
    response = RequestCompleted;
    const QString text = aviso();
    if (!text.isEmpty()) {
        ui::message(text, QStringLiteral("Mensaje de advertencia"), ui::Icon::Exclamation);
        return true;
    }
    if (!ui::confirm(QStringLiteral("¿Está Ud. Seguro de ejecutar este Proceso?|Este proceso puede demorar."), true))
        return true;
    GLO.MENSAJE = QStringLiteral("Un Momento Por favor... ");
    GLO.MENSAJE2.clear();
    GLO.MENSAJE3.clear();
    ui::openWindowMen();
    ui::displayWindowMen();
    limpiar();
    ui::closeWindowMen();
    return true;
}

} // namespace qz::payroll_setup
