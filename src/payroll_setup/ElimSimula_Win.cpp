// The reversal window of a salary projection: the run's control number, then the
// reversal.
#include "payroll_setup/ProyeccionSueldos.h"

#include "data/Globals.h"
#include "platform/Strings.h"
#include "data/Tables.h"
#include "payroll_setup/Common.h"
#include "ui/Entries.h"
#include "ui/Form.h"
#include "ui/Images.h"
#include "ui/Message.h"
#include "ui/PleaseWait.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::payroll_setup {

namespace {

class ReversalWindow : public ui::Form {
public:
    ReversalWindow() : ui::Form(QStringLiteral("ElimSimula_Win"))
    {
        setWindowTitle(QStringLiteral("Eliminar Simulación de aumento de sueldo"));
        auto *layout = new QVBoxLayout(this);
        auto *heading = new QLabel(QStringLiteral("Eliminar Simulación de aumento de sueldo"), this);
        heading->setObjectName(QStringLiteral("heading"));
        layout->addWidget(heading);
        auto *row = new QHBoxLayout;
        auto *prompt = new QLabel(QStringLiteral("Indique el Nro. de Control que desea eliminar :"), this);
        control_ = ui::criterionFor(QZNOMPLO::def(), QZNOMPLO::F_NUMCONTROL, QStringLiteral("numControl"), this);
        prompt->setBuddy(control_);
        auto *required = ui::requiredMark(this);
        row->addWidget(prompt);
        row->addWidget(control_, 1);
        row->addWidget(required);
        layout->addLayout(row);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto *procesar = new QPushButton(QStringLiteral("&Procesar"), this);
        procesar->setToolTip(QStringLiteral("Procesa la eliminación de la simulación indicada."));
        auto *cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
        procesar->setAutoDefault(false);
        cancelar->setAutoDefault(false);
        buttons->addWidget(procesar);
        buttons->addWidget(cancelar);
        layout->addLayout(buttons);
        addField(control_);
        connect(procesar, &QPushButton::clicked, this, [this] { process(); });
        connect(cancelar, &QPushButton::clicked, this, [this] { reject(); });
    }

    int response = RequestCancelled;

private:
    void process()
    {
        if (!ui::entryAccepted(control_))
            return;
        const QString control = clip(control_->text());
        if (control.isEmpty()) {
            // Rows written elsewhere may carry an empty number: never reverse those.
            ui::warningMessage(QStringLiteral("No ha indicado el número de control."));
            focusControl(control_);
            return;
        }
        if (ui::confirm(QStringLiteral("¿Está Ud. Seguro de ejecutar este Proceso?"), true)) {
            GLO.MENSAJE = QStringLiteral("Un Momento Por favor... ");
            GLO.MENSAJE2.clear();
            GLO.MENSAJE3.clear();
            ui::openWindowMen();
            ui::displayWindowMen();
            AvancePorFila avance;
            EliminarSimulacion(control, [&avance](const QString &ficha) {
                avance(QStringLiteral("Procesando Ficha Número ") + ficha);
            });
            ui::closeWindowMen();
        }
        response = RequestCompleted;
        accept();
    }

    ui::CriterionEntry *control_ = nullptr;
};

} // namespace

void ElimSimula_Win()
{
    ReversalWindow w;
    w.run();
    GlobalResponse = w.response;
}

} // namespace qz::payroll_setup
