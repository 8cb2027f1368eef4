// The weekday toggle of a personal calendar year: one weekday's days switch between
// working and non-working.
#include "payroll_setup/Calendario.h"

#include "data/Globals.h"
#include "data/Tables.h"
#include "ui/Window.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qz::payroll_setup {

namespace {

class WeekdayWindow : public ui::Window {
public:
    WeekdayWindow() : ui::Window(QStringLiteral("GenDiaFerPer"))
    {
        setWindowTitle(QStringLiteral("Feriados"));
        auto *layout = new QVBoxLayout(this);
        auto *box = new QGroupBox(QStringLiteral("Seleccione el día a actualizar"), this);
        auto *boxLayout = new QVBoxLayout(box);
        group_ = new QButtonGroup(this);
        const std::pair<const char *, int> days[] = {{"Lunes", 1},   {"Martes", 2}, {"Miércoles", 3}, {"Jueves", 4},
                                                     {"Viernes", 5}, {"Sabado", 6}, {"Domingo", 0}};
        for (const auto &[name, value] : days) {
            auto *r = new QRadioButton(QString::fromUtf8(name), box);
            group_->addButton(r, value);
            boxLayout->addWidget(r);
        }
        group_->button(1)->setChecked(true);
        layout->addWidget(box);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto *ok = new QPushButton(QStringLiteral("&Aceptar"), this);
        auto *cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
        ok->setAutoDefault(false);
        cancel->setAutoDefault(false);
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        layout->addLayout(buttons);
        connect(ok, &QPushButton::clicked, this, [this] {
            CambiarDiaSemana(PER.FICHA, GLO.ANIOCALEN, group_->checkedId());
            response = RequestCompleted;
            accept();
        });
        connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    }

    int response = RequestCancelled;

private:
    QButtonGroup *group_ = nullptr;
};

} // namespace

void GenDiaFerPer()
{
    WeekdayWindow w;
    w.run();
    GlobalResponse = w.response;
}

} // namespace qz::payroll_setup
