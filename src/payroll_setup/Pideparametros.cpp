// The parameters of the consolidation of employees: the situations and payroll types
// marked, or every situation (GLO.ESTADOTODOS).
#include "payroll_setup/Consolidacion.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "ui/Browse.h"
#include "ui/ListWindow.h"
#include "ui/Message.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qz::payroll_setup {

namespace {

const QString kMarcasError = QStringLiteral("Error: Actualizando marcas de consolidación, Error : ");

class PideParametros : public ui::ListWindow {
public:
    PideParametros() : ui::ListWindow(QStringLiteral("Pideparametros"), QZNOMTIP::def(), &TIP), sit_(SIT)
    {
        setWindowTitle(QStringLiteral("Parámetros de Consolidación"));
        heading()->hide();
        using T = QZNOMTIP;
        browse()->addColumn({QString(), T::F_MARKAR, QString(), 2, {}, true});
        browse()->addColumn({QStringLiteral("Código"), T::F_CODTIP, QStringLiteral("n06b"), 6});
        browse()->addColumn({QStringLiteral("Descripción"), T::F_DESCRIP, QStringLiteral("s60"), 60});
        browse()->addTab({QStringLiteral("&1) Por Situación"), T::KEYTIP01,
                          [this](QVariantList &binds) {
                              binds << kTipoConsolidado;
                              return table().col(QZNOMTIP::F_CODTIP) + QStringLiteral(" <> ?");
                          },
                          T::F_CODTIP});
        addLocatorPrompt(QStringLiteral("Código Tipo de Nomina / Planilla"))->setText(QStringLiteral("&Buscar:"));

        auto *v = static_cast<QVBoxLayout *>(layout());
        situacionesGrupo_ = new QWidget(this);
        auto *sv = new QVBoxLayout(situacionesGrupo_);
        sv->setContentsMargins(0, 0, 0, 0);
        sv->addWidget(new QLabel(QStringLiteral("Situaciones del personal"), situacionesGrupo_));
        situaciones_ = new ui::Browse(sit_, situacionesGrupo_);
        situaciones_->setObjectName(QStringLiteral("situaciones"));
        situaciones_->addColumn({QString(), QZNOMSIT::F_MARKAR, QString(), 2, {}, true});
        situaciones_->addColumn({QStringLiteral("Situación"), QZNOMSIT::F_SITUACION, QStringLiteral("s20"), 20});
        situaciones_->addTab({QString(), QZNOMSIT::KEYSIT01, {}, -1});
        situaciones_->tabBar()->hide();
        sv->addWidget(situaciones_);
        todos_ = new QCheckBox(QStringLiteral("Aplica a todos los estados?"), this);
        todos_->setObjectName(QStringLiteral("estadotodos"));
        todos_->setToolTip(QStringLiteral("Genera un archivo consolidado de todo el personal\n"
                                          "de todas las nominas / planillas,\nson todos los estados."));
        v->insertWidget(1, situacionesGrupo_, 1);
        v->insertWidget(2, todos_);
        v->insertWidget(3, new QLabel(QStringLiteral("Aplicar a los tipos de nomina / planilla:"), this));

        auto *marcar = addButton(QStringLiteral("Marcar todos"));
        auto *desmarcar = addButton(QStringLiteral("Desmarcar todos"));
        connect(marcar, &QPushButton::clicked, this, [this] { marcarTodos(true); });
        connect(desmarcar, &QPushButton::clicked, this, [this] { marcarTodos(false); });
        connect(todos_, &QCheckBox::toggled, this, [this](bool on) {
            GLO.ESTADOTODOS = on ? 1 : 0;
            situacionesGrupo_->setVisible(!on);
            limpiar();
        });
    }

protected:
    bool init() override
    {
        {
            const QSignalBlocker quiet(todos_);
            todos_->setChecked(GLO.ESTADOTODOS == 1);
        }
        situacionesGrupo_->setVisible(GLO.ESTADOTODOS != 1);
        if (!ui::ListWindow::init())
            return false;
        situaciones_->setCurrentTab(0);
        limpiar();
        return true;
    }

private:
    // What opening and the check box do: the marks of both lists go.
    void limpiar()
    {
        QString error;
        if (!limpiarMarcasSituacionesYTipos(&error))
            ui::errorMessage(kMarcasError + error);
        situaciones_->refresh();
        browse()->refresh();
    }

    // The consolidated type is never marked here and keeps its mark.
    void marcarTodos(bool marcar)
    {
        QString error;
        if (!marcarTodosLosTipos(marcar, true, &error))
            ui::errorMessage(kMarcasError + error);
        browse()->refresh();
        focusList();
    }

    data::Table sit_;
    QWidget *situacionesGrupo_ = nullptr;
    ui::Browse *situaciones_ = nullptr;
    QCheckBox *todos_ = nullptr;
};

} // namespace

void Pideparametros() { ui::runListWindow<PideParametros>(); }

} // namespace qz::payroll_setup
