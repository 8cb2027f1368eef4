// The employees of one crew: the employees browse's seven state tabs, colours, count
// and search over the crew's employees in employee-number order.
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "personnel/EmployeeBrowse.h"
#include "personnel/Personal_Brw.h"
#include "personnel/TransferDelete.h"
#include "personnel_records/Crews.h"
#include "platform/Strings.h"
#include "setup/Company.h"
#include "ui/Browse.h"
#include "ui/Message.h"
#include "ui/Procedures.h"
#include "ui/Window.h"
#include "zundaril/Lookups.h"
#include "zundaril/Search.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace qz::personnel_records {

namespace {

using personnel::TabActivos;

} // namespace

void setUpCuadrillaList(ui::Browse &list, const data::Table &per, const QString *crew)
{
    using F = QZNOMPER;
    list.addColumn({QStringLiteral("Ficha"), F::F_FICHA, QStringLiteral("s10"), 10});
    list.addColumn({QStringLiteral("Doc.Identidad"), F::F_CEDULA, QStringLiteral("n14b"), 14});
    list.addColumn({QStringLiteral("Apellidos y Nombres"), F::F_APENOM, QStringLiteral("s60"), 60});
    list.addColumn({QStringLiteral("Situacion"), F::F_ESTADO, QStringLiteral("s20"), 20});
    list.addColumn({QStringLiteral("Cuadrilla"), F::F_NROCUADRILLA, QStringLiteral("s10"), 10});
    list.view()->setContextMenuPolicy(Qt::NoContextMenu);
    const QString column = per.col(F::F_NROCUADRILLA);
    personnel::addEstadoTabs(list, per, {F::KEYPER20, F::F_FICHA}, {F::KEYPER20, F::F_FICHA},
                             [crew, column](QVariantList &b) {
                                 b << *crew;
                                 return column + QStringLiteral(" = ?");
                             });
}

namespace {

class CuadrillaBrowse : public personnel::EmployeeBrowseWindow {
public:
    CuadrillaBrowse() : personnel::EmployeeBrowseWindow(QStringLiteral("Personal_Cuadrilla_Brw"))
    {
        setWindowTitle(QStringLiteral("Datos Básicos del Integrante (Personal)"));
        auto *main = new QVBoxLayout(this);
        auto *heading = new QLabel(QStringLiteral("Datos Básicos del Integrante (Personal)"), this);
        heading->setObjectName(QStringLiteral("heading"));
        main->addWidget(heading);

        auto *crew = new QGridLayout;
        crew->addWidget(new QLabel(QStringLiteral("Cuadrilla:"), this), 0, 0);
        crew->addWidget(valueLabel("NROCUADRILLA", this, 10), 0, 1);
        crew->addWidget(valueLabel("NOMCUADRILLA", this, 40), 0, 2);
        crew->addWidget(new QLabel(QStringLiteral("Obra:"), this), 1, 0);
        crew->addWidget(valueLabel("NROOBRA", this, 10), 1, 1);
        crew->addWidget(new QLabel(QStringLiteral("Fase:"), this), 2, 0);
        crew->addWidget(valueLabel("NROFASE", this, 10), 2, 1);
        crew->setColumnStretch(2, 1);
        main->addLayout(crew);

        makeList(this, 10);
        main->addWidget(list_, 1);
        setUpCuadrillaList(*list_, per_, &crew_);

        main->addLayout(listButtons(this));
        main->addLayout(buildSearch());

        auto *bottom = new QHBoxLayout;
        auto *tools = new QGroupBox(QStringLiteral("Herramientas"), this);
        auto *t = new QHBoxLayout(tools);
        auto *acumulados = newButton(QStringLiteral("Ver Acumulados"), tools);
        auto *vacaciones = newButton(QStringLiteral("Ver Vacaciones"), tools);
        auto *cuadrilla = newButton(QStringLiteral("Seleccionar Cuadrilla"), tools);
        for (QPushButton *b : {acumulados, vacaciones, cuadrilla})
            t->addWidget(b);
        bottom->addWidget(tools);
        bottom->addStretch(1);
        auto *cerrar = newButton(QStringLiteral("&Cerrar"), this);
        bottom->addWidget(cerrar);
        main->addLayout(bottom);

        connect(acumulados, &QPushButton::clicked, this, [this] { viewer(QStringLiteral("CONSULTARACUMTIPO_BR")); });
        connect(vacaciones, &QPushButton::clicked, this, [this] { viewer(QStringLiteral("CONSULTAMOVVAC_BRW")); });
        connect(cuadrilla, &QPushButton::clicked, this, [this] { chooseCrew(); });
        connect(cerrar, &QPushButton::clicked, this, [this] { accept(); });
        connect(list_, &ui::Browse::currentRowChanged, this, [this] { loadHighlighted(); });
        connect(list_, &ui::Browse::rowActivated, this, [this] { loadHighlighted(); });
        connect(list_->tabBar(), &QTabBar::currentChanged, this, [this] {
            // The browse has switched to the tab's order and re-read its page.
            recount();
            loadHighlighted();
        });
        list_->view()->installEventFilter(this);
    }

protected:
    bool init() override
    {
        resetSearch();
        enableSearch(false);
        personnel::fillSituaciones();
        showCrew();
        list_->setCurrentTab(TabActivos);
        reset();
        list_->selectRow(0);
        loadHighlighted();
        personnel::rereadCompany();
        borrar_->setVisible(DCT.BORRAPER != 0);
        transferir_->setVisible(DCT.SISTEMA != 2);
        focusList();
        return true;
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The search group is for one search: the list taking the focus ends it.
        if (list_ && o == list_->view() && e->type() == QEvent::FocusIn)
            enableSearch(false);
        return personnel::EmployeeBrowseWindow::eventFilter(o, e);
    }

private:
    // ---- construction -------------------------------------------------------------

    QLayout *buildSearch()
    {
        auto *row = new QHBoxLayout;
        auto *group = new QGroupBox(QStringLiteral("Busquedas"), this);
        // The choices four to a row and the box below them: the window stays within a
        // laptop screen's width.
        auto *g = new QGridLayout(group);
        addSearchChoices(group, g,
                         {QStringLiteral("Ficha"), QStringLiteral("Doc.Id."), QStringLiteral("Contrato"),
                          QStringLiteral("Apellidos y Nombres"), QStringLiteral("Nombres"), QStringLiteral("Apellidos"),
                          QStringLiteral("Constante")});
        makeSearchBox(group);
        g->addWidget(search_, 2, 0, 1, 4);
        row->addWidget(group, 1);

        auto *buscarOrdenar = newButton(QStringLiteral("Buscar y ordenar"), this);
        buscarOrdenar->setToolTip(QStringLiteral("Activa opciones de buscar y ordenar."));
        auto *asistida = newButton(QStringLiteral("Buscar Asistida"), this);
        auto *avanzada = newButton(QStringLiteral("Buscar Avanzada"), this);
        transferir_ = newButton(QStringLiteral("Transferir"), this);
        for (QPushButton *b : {buscarOrdenar, asistida, avanzada, transferir_})
            row->addWidget(b);
        connectSearch(buscarOrdenar, asistida, avanzada);
        return row;
    }

    // ---- opening --------------------------------------------------------------------

    // The crew of the CUA buffer becomes the list's range and the header.
    void showCrew()
    {
        // A crew never loaded is the blank crew number: bound as an empty text, never as
        // NULL, it lists the employees without a crew.
        crew_ = clip(CUA.NROCUADRILLA);
        if (crew_.isNull())
            crew_ = QStringLiteral("");
        const auto set = [this](const char *name, const QString &text) {
            findChild<QLabel *>(QString::fromLatin1(name))->setText(clip(text));
        };
        set("NROCUADRILLA", CUA.NROCUADRILLA);
        set("NOMCUADRILLA", CUA.NOMCUADRILLA);
        set("NROOBRA", CUA.NROOBRA);
        set("NROFASE", CUA.NROFASE);
    }

    // ---- the list ---------------------------------------------------------------------

    // The highlighted employee's whole row in PER, with its profession, position and
    // level-1 unit in their buffers; false when the list is empty.
    bool loadHighlighted() override
    {
        if (!list_->loadSelected())
            return false;
        PRO.clear();
        PRO.CODORG = PER.CODPRO;
        data::Table(PRO).fetch(QZNOMPRO::KEYPRO01);
        CAR.clear();
        CAR.COD_CAR = PER.CODCARGO;
        data::Table(CAR).fetch(QZNOMCAR::KEYCAR01);
        SUC.clear();
        SUC.CODSUC = PER.CODSUC;
        data::Table(SUC).fetch(QZNOMSUC::KEYSUC01);
        return true;
    }

    void showHighlighted() override { loadHighlighted(); }

    // ---- list buttons ----------------------------------------------------------------

    void runList(int request) override
    {
        if (request != InsertRecord && !loadHighlighted()) {
            focusList(); // an empty list: nothing to change or delete
            return;
        }
        if (request == DeleteRecord) {
            if (DCT.BORRAPER == 0)
                return;
            personnel::EliminarIntegrante();
            reset();
            loadHighlighted();
            focusList();
            return;
        }
        if (request == ChangeRecord && refuseTransferred())
            return;
        if (request == InsertRecord) {
            PER.clear();
            PER.NROCUADRILLA = crew_;
        }
        openForm(request);
    }

    void openForm(int request)
    {
        callForm(request);
        loadHighlighted();
        focusList();
    }

    // ---- search -----------------------------------------------------------------------

    void enableSearch(bool on)
    {
        searchGroup_->setEnabled(on);
    }

    // "Buscar Asistida" / "Buscar Avanzada": the employee the search window answers
    // opens in the form, whichever row the list can show.
    void locateBySearch(bool advanced) override
    {
        loadHighlighted();
        const QString ficha = clip(advanced ? zundaril::ADVSEARCH() : zundaril::ASISEARCH()).left(10);
        list_->refresh();
        loadHighlighted();
        if (ficha.isEmpty())
            return;
        if (!personnel::fetchLocatedEmployee(per_, ficha))
            return;
        const qint64 found = per_.currentId();
        list_->locateFromBuffer();
        // Another crew's or another tab's employee is not in the list: the form opens on
        // the one found, never on the row the list stopped at.
        if (!per_.fetchId(found))
            return;
        if (refuseTransferred())
            return;
        openForm(ChangeRecord);
    }

    // ---- tools -----------------------------------------------------------------------

    // A viewer of the highlighted employee: in PER and in GLO.FICHAUNO.
    void viewer(const QString &procedure)
    {
        if (!loadHighlighted())
            return;
        GLO.FICHAUNO = clip(PER.FICHA);
        ui::callProcedureOrNotice(procedure);
        list_->refresh();
        loadHighlighted();
    }

    void chooseCrew()
    {
        loadHighlighted();
        GlobalRequest = SelectRecord;
        ui::callProcedureOrNotice(QStringLiteral("Cuadrillas_Brw"));
        GlobalRequest = NoRequest;
        const QString before = crew_;
        showCrew();
        if (crew_ != before)
            reset();
        else
            list_->refresh();
        loadHighlighted();
        focusList();
    }

    QString crew_;
};

} // namespace

void Personal_Cuadrilla_Brw()
{
    CuadrillaBrowse w;
    w.run();
}

} // namespace qz::personnel_records
