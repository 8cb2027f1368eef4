// The parameters of the consolidation of movements: the payroll types and pay
// frequencies marked, and the period of the movements.
#include "payroll_setup/Consolidacion.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Fecha.h"
#include "ui/Browse.h"
#include "ui/Entries.h"
#include "ui/Form.h"
#include "ui/Images.h"
#include "ui/ListWindow.h"
#include "ui/Message.h"
#include "ui/PleaseWait.h"
#include "ui/Procedures.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qz::payroll_setup {

namespace {

const QString kMarcasError = QStringLiteral("Error: Actualizando marcas de consolidación, Error : ");

class GeneraConsolidado : public ui::ListWindow {
public:
    GeneraConsolidado()
        : ui::ListWindow(QStringLiteral("GeneraConsolidado_Frm"), QZNOMTIP::def(), &TIP), fre_(FRE)
    {
        setWindowTitle(QStringLiteral("Parámetros de Consolidación"));
        setHeading(QStringLiteral("Parámetros de Consolidación"));
        using T = QZNOMTIP;
        browse()->addColumn({QString(), T::F_MARKAR, QString(), 2, {}, true});
        browse()->addColumn({QStringLiteral("Grupo"), T::F_CODGRUPO, QStringLiteral("s6"), 6});
        browse()->addColumn({QStringLiteral("Código"), T::F_CODTIP, QStringLiteral("n06b"), 6});
        browse()->addColumn({QStringLiteral("Descripción"), T::F_DESCRIP, QStringLiteral("s60"), 60});
        browse()->addColumn({QString(), T::F_BDGENERADA, QString(), 1});
        const auto noConsolidado = [this](QVariantList &binds) {
            binds << kTipoConsolidado;
            return table().col(QZNOMTIP::F_CODTIP) + QStringLiteral(" <> ?");
        };
        browse()->addTab({QStringLiteral("Por &Código"), T::KEYTIP01,
                          [this](QVariantList &binds) {
                              binds << 100000;
                              return table().col(QZNOMTIP::F_CODTIP) + QStringLiteral(" < ?");
                          },
                          T::F_CODTIP});
        browse()->addTab({QStringLiteral("Por &Descripción"), T::KEYTIP02, noConsolidado, T::F_DESCRIP});
        browse()->addTab({QStringLiteral("Por &Grupo y Código"), T::KEYTIP03,
                          [this, noConsolidado](QVariantList &binds) {
                              // The group now in the QZNOMGTI buffer.
                              binds << data::toStorage(QZNOMTIP::def().fields[QZNOMTIP::F_CODGRUPO], GTI.CODGRUPO);
                              return table().col(QZNOMTIP::F_CODGRUPO) + QStringLiteral(" = ? AND ") + noConsolidado(binds);
                          },
                          T::F_CODTIP});
        prompt_ = addLocatorPrompt(QStringLiteral("Código Tipo de Nomina / Planilla"));
        connect(browse()->tabBar(), &QTabBar::currentChanged, this, [this](int tab) { tabChanged(tab); });

        // Under the list: its tab's "&Elegir Grupo", then the buttons of the marks; the
        // period and the frequencies follow, "&Cerrar" last.
        auto *v = static_cast<QVBoxLayout *>(layout());
        int at = v->count() - 1; // before the row of buttons
        auto *fila = new QHBoxLayout;
        const auto boton = [this, fila](const QString &text) {
            auto *b = new QPushButton(text, this);
            b->setAutoDefault(false);
            fila->addWidget(b);
            return b;
        };
        elegirGrupo_ = boton(QStringLiteral("&Elegir Grupo"));
        auto *aceptar = boton(QStringLiteral("&Aceptar"));
        auto *marcar = boton(QStringLiteral("Marcar Todos"));
        auto *desmarcar = boton(QStringLiteral("Desmarcar Todos"));
        fila->addStretch(1);
        v->insertLayout(at++, fila);
        auto *grupo = new QGroupBox(QStringLiteral("Transacciones"), this);
        auto *grid = new QGridLayout(grupo);
        desde_ = dateRow(grid, 0, QStringLiteral("Fecha Inicio periodo Nómina / Planilla (Desde):"),
                         QStringLiteral("ftrandesde"));
        hasta_ = dateRow(grid, 1, QStringLiteral("Fecha Final periodo Nomina / Planilla (Hasta):"),
                         QStringLiteral("ftranhasta"));
        v->insertWidget(at++, grupo);

        auto *hojas = new QTabWidget(this);
        frecuencias_ = new ui::Browse(fre_, hojas);
        frecuencias_->setObjectName(QStringLiteral("frecuencias"));
        frecuencias_->addColumn({QString(), QZNOMFRE::F_MARKAR, QString(), 2, {}, true});
        frecuencias_->addColumn({QStringLiteral("Código"), QZNOMFRE::F_CODFRE, QStringLiteral("n06b"), 6});
        frecuencias_->addColumn({QStringLiteral("Descripción"), QZNOMFRE::F_DESCRIP, QStringLiteral("s60"), 60});
        frecuencias_->addTab({QString(), QZNOMFRE::KEYFRE01, {}, -1});
        frecuencias_->tabBar()->hide();
        hojas->addTab(frecuencias_, QStringLiteral("Frecuencias"));
        v->insertWidget(at++, hojas, 1);

        connect(elegirGrupo_, &QPushButton::clicked, this, [this] { chooseGroup(); });
        connect(aceptar, &QPushButton::clicked, this, [this] { closeWith(RequestCompleted); });
        connect(marcar, &QPushButton::clicked, this, [this] { marcarTodos(true); });
        connect(desmarcar, &QPushButton::clicked, this, [this] { marcarTodos(false); });
    }

protected:
    bool init() override
    {
        if (!ui::ListWindow::init())
            return false;
        frecuencias_->setCurrentTab(0);
        GLO.MENSAJE = QStringLiteral("Un momento por favor....");
        GLO.MENSAJE2.clear();
        GLO.MENSAJE3.clear();
        ui::openWindowMen();
        ui::displayWindowMen();
        QString error;
        const bool ok = limpiarMarcasTiposYFrecuencias(&error);
        ui::closeWindowMen();
        if (!ok)
            ui::errorMessage(kMarcasError + error);
        browse()->refresh();
        frecuencias_->refresh();
        FTRANDESDE = FTRANHASTA = today();
        desde_->setValue(FTRANDESDE);
        hasta_->setValue(FTRANHASTA);
        tabChanged(browse()->currentTab());
        return true;
    }

    // Every way out hands the dates to the consolidation that follows: a date that
    // cannot be read keeps the window open with its message, so the period is never
    // today's by default.
    void done(int result) override
    {
        if (!ui::entryAccepted(desde_) || !ui::entryAccepted(hasta_))
            return;
        takeDates();
        ui::ListWindow::done(result);
    }

private:
    ui::DateEntry *dateRow(QGridLayout *grid, int row, const QString &prompt, const QString &name)
    {
        auto *label = new QLabel(prompt, this);
        auto *entry = new ui::DateEntry(this);
        entry->setObjectName(name);
        label->setBuddy(entry);
        QToolButton *calendar = entry->calendarButton(QStringLiteral("Seleccione fecha"));
        calendar->setIcon(ui::standardIcon(QStyle::SP_FileDialogDetailedView));
        grid->addWidget(label, row, 0);
        grid->addWidget(entry, row, 1);
        grid->addWidget(calendar, row, 2);
        return entry;
    }

    // The dates as read, without any test of the period.
    void takeDates()
    {
        FTRANDESDE = desde_->value();
        FTRANHASTA = hasta_->value();
    }

    void tabChanged(int tab)
    {
        ui::Form::showKeepingRoom(elegirGrupo_, tab == 2); // the buttons beside it stay put
        prompt_->setVisible(tab == 1);
        browse()->locator()->setToolTip(tab == 1 ? QStringLiteral("Descripción")
                                                 : QStringLiteral("Código Tipo de Nomina / Planilla"));
    }

    void chooseGroup()
    {
        const int saved = GlobalRequest;
        GlobalRequest = SelectRecord;
        ui::callProcedureOrNotice(QStringLiteral("SelectQzNomGti"));
        GlobalRequest = saved;
        browse()->refresh();
    }

    // Every payroll type, also those the current tab leaves out (the consolidated one
    // among them).
    void marcarTodos(bool marcar)
    {
        QString error;
        if (!marcarTodosLosTipos(marcar, false, &error))
            ui::errorMessage(kMarcasError + error);
        browse()->refresh();
        focusList();
    }

    data::Table fre_;
    ui::Browse *frecuencias_ = nullptr;
    QLabel *prompt_ = nullptr;
    QPushButton *elegirGrupo_ = nullptr;
    ui::DateEntry *desde_ = nullptr;
    ui::DateEntry *hasta_ = nullptr;
};

} // namespace

void GeneraConsolidado_Frm() { ui::runListWindow<GeneraConsolidado>(); }

} // namespace qz::payroll_setup
