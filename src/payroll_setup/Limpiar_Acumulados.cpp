// Deletes the accumulator rows of a period: every type or one, the employees of every
// situation or of one.
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "payroll_setup/Common.h"
#include "payroll_setup/Limpieza.h"
#include "payroll_setup/LimpiezaWindow.h"
#include "platform/Strings.h"
#include "server/Batches.h"
#include "ui/Procedures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include "ui/Entries.h"
#include <QRadioButton>
#include <QVBoxLayout>

namespace qz::payroll_setup {

bool LimpiarAcumulados(const LimpiezaAcumulados &p)
{
    QString estado;
    const bool borra = estadoParaEliminar(p.situacion, &estado);
    const QString tipo = p.unSoloTipo ? clip(p.tipo) : QString();
    AvancePorFila avance;
    const auto cadaFila = [&avance](const QString &ficha) {
        avance(QStringLiteral("Procesando Ficha Número ") + ficha, GLO.MENSAJE3);
    };
    const bool ok = runBatch(
        [&](QString *error) {
            return !borra || server::deleteAccumulatorsOfPeriod(p.desde, p.hasta, tipo, estado, error, cadaFila);
        },
        QStringLiteral("Error eliminando acumulados| Error: "));
    avance.mostrarUltima();
    return ok;
}

namespace {

class LimpiarAcumuladosWindow : public LimpiezaWindow {
public:
    LimpiarAcumuladosWindow()
        : LimpiezaWindow(QStringLiteral("Limpiar_Acumulados"), QStringLiteral("Eliminar acumulados"))
    {
        unSoloTipo_ = new QCheckBox(QStringLiteral("Un solo tipo de acumulado?"), this);
        unSoloTipo_->setObjectName(QStringLiteral("unSoloTipo"));
        grid()->addWidget(unSoloTipo_, 2, 1, 1, 2);
        tipoPrompt_ = new QLabel(QStringLiteral("Tipo acumulado:"), this);
        tipo_ = new ui::CriterionEntry(19, this); // LOC:TIP_ACU, 19 characters
        tipo_->setObjectName(QStringLiteral("tipoAcumulado"));
        tipoPrompt_->setBuddy(tipo_);
        grid()->addWidget(tipoPrompt_, 3, 0);
        grid()->addWidget(tipo_, 3, 1);

        auto *box = new QGroupBox(QStringLiteral("Situación actual del integrante"), this);
        auto *boxLayout = new QVBoxLayout(box);
        situaciones_ = new QButtonGroup(this);
        const QStringList choices = situacionesParaEliminar();
        for (int i = 0; i < choices.size(); ++i) {
            auto *b = new QRadioButton(choices[i], box);
            b->setObjectName(QStringLiteral("situacion%1").arg(i + 1));
            situaciones_->addButton(b, i + 1);
            boxLayout->addWidget(b);
        }
        grid()->addWidget(box, 4, 0, 1, 3);
        addButtons();

        addField(unSoloTipo_);
        addLookup(tipo_, tipoLookup());
        connect(unSoloTipo_, &QCheckBox::toggled, this, [this] { showTipo(); });
        connect(situaciones_, &QButtonGroup::idToggled, this, [](int id, bool on) {
            if (on)
                GLO.EDOPARAELIMINAR = quint8(id);
        });
    }

protected:
    bool init() override
    {
        if (QAbstractButton *b = situaciones_->button(GLO.EDOPARAELIMINAR))
            b->setChecked(true);
        showTipo();
        return LimpiezaWindow::init();
    }

    QString aviso() override
    {
        p_.desde = GLO.FECHADESDE;
        p_.hasta = GLO.FECHAHASTA;
        p_.unSoloTipo = unSoloTipo_->isChecked();
        p_.tipo = p_.unSoloTipo ? tipo_->text() : QString();
        if (!p_.unSoloTipo)
            tipo_->clear();
        p_.situacion = GLO.EDOPARAELIMINAR;
        return avisoLimpiezaAcumulados(p_);
    }

    void limpiar() override { LimpiarAcumulados(p_); }

private:
    // The type is asked for only while the box is checked; hidden, it is out of the
    // accept-all pass too.
    void showTipo()
    {
        const bool on = unSoloTipo_->isChecked();
        for (QWidget *w : {static_cast<QWidget *>(tipoPrompt_), static_cast<QWidget *>(tipo_)}) {
            w->setVisible(on);
            w->setEnabled(on);
        }
    }

    ui::Form::Lookup tipoLookup()
    {
        ui::Form::Lookup l;
        l.find = [this](const QString &v) {
            TAC.COD_TAC = clip(v);
            const data::Found found = tac_.lookup(QZNOMTAC::KEYTAC01);
            // The key is read at the code's width: a longer text is no type, not the
            // type it starts with.
            return found.yes() && clip(TAC.COD_TAC) != clip(v) ? data::Found(data::Found::No) : found;
        };
        l.choose = [this] {
            TAC.COD_TAC = clip(tipo_->text());
            const int saved = GlobalRequest;
            GlobalRequest = SelectRecord;
            GlobalResponse = RequestCancelled;
            const bool ran = ui::callProcedureOrNotice(QStringLiteral("SelectQzNomTacxxx"));
            GlobalRequest = saved;
            if (!ran || GlobalResponse != RequestCompleted)
                return false;
            tipo_->setText(clip(TAC.COD_TAC));
            return true;
        };
        return l;
    }

    QCheckBox *unSoloTipo_ = nullptr;
    QLabel *tipoPrompt_ = nullptr;
    ui::CriterionEntry *tipo_ = nullptr;
    QButtonGroup *situaciones_ = nullptr;
    data::Table tac_{TAC};
    LimpiezaAcumulados p_;
};

} // namespace

void Limpiar_Acumulados() { runLimpieza<LimpiarAcumuladosWindow>(); }

} // namespace qz::payroll_setup
