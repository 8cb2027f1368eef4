// The employees of one crew: the employees browse's seven state tabs, colours, count
// and search over the crew's employees in employee-number order.
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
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

const QString kTransferido = QStringLiteral("Transferido");

struct SearchChoice {
    const char *letter;
    const char *caption;
};
const SearchChoice kChoices[] = {{"F", "Ficha"},     {"C", "Doc.Id."},   {"T", "Contrato"},
                                 {"N", "Apellidos y Nombres"}, {"Y", "Nombres"}, {"X", "Apellidos"},
                                 {"O", "Constante"}};

QPushButton *newButton(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    return b;
}

QLabel *valueLabel(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

void setUpCuadrillaList(ui::Browse &list, const data::Table &per, const QString *crew)
{
    using F = QZNOMPER;
    list.addColumn({QStringLiteral("Ficha"), F::F_FICHA, QStringLiteral("s10"), 10});
    list.addColumn({QStringLiteral("Doc.Identidad"), F::F_CEDULA, QStringLiteral("s20"), 14});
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

class CuadrillaBrowse : public ui::Window {
public:
    CuadrillaBrowse() : ui::Window(QStringLiteral("Personal_Cuadrilla_Brw")), per_(PER)
    {
        setWindowTitle(QStringLiteral("Datos Básicos del Integrante (Personal)"));
        auto *main = new QVBoxLayout(this);
        auto *heading = new QLabel(QStringLiteral("Datos Básicos del Integrante (Personal)"), this);
        heading->setObjectName(QStringLiteral("heading"));
        main->addWidget(heading);

        auto *crew = new QGridLayout;
        crew->addWidget(new QLabel(QStringLiteral("Cuadrilla:"), this), 0, 0);
        crew->addWidget(valueLabel("NROCUADRILLA", this), 0, 1);
        crew->addWidget(valueLabel("NOMCUADRILLA", this), 0, 2);
        crew->addWidget(new QLabel(QStringLiteral("Obra:"), this), 1, 0);
        crew->addWidget(valueLabel("NROOBRA", this), 1, 1);
        crew->addWidget(new QLabel(QStringLiteral("Fase:"), this), 2, 0);
        crew->addWidget(valueLabel("NROFASE", this), 2, 1);
        crew->setColumnStretch(2, 1);
        main->addLayout(crew);

        list_ = new ui::Browse(per_, this);
        list_->setObjectName(QStringLiteral("lista"));
        auto *prompt = new QLabel(QStringLiteral("&Localizar:"), this);
        prompt->setBuddy(list_->locator());
        list_->locator()->setMaxLength(10);
        list_->locator()->setToolTip(QStringLiteral("Numero Ficha Empleado (Carnet, Código)"));
        main->addWidget(prompt);
        main->addWidget(list_, 1);
        setUpCuadrillaList(*list_, per_, &crew_);

        auto *rows = new QHBoxLayout;
        agregar_ = newButton(QStringLiteral("&Agregar"), this);
        modificar_ = newButton(QStringLiteral("&Modificar"), this);
        borrar_ = newButton(QStringLiteral("&Borrar"), this);
        for (QPushButton *b : {agregar_, modificar_, borrar_})
            rows->addWidget(b);
        rows->addStretch(1);
        rows->addWidget(new QLabel(QStringLiteral("Total Integrantes:"), this));
        total_ = valueLabel("totalActivos", this);
        rows->addWidget(total_);
        main->addLayout(rows);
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

        connect(agregar_, &QPushButton::clicked, this, [this] { runList(InsertRecord); });
        connect(modificar_, &QPushButton::clicked, this, [this] { runList(ChangeRecord); });
        connect(borrar_, &QPushButton::clicked, this, [this] { runList(DeleteRecord); });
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
        GLO.SELINFO = QStringLiteral("F");
        GLO.CAMPOINFO.clear();
        radios_.front()->setChecked(true);
        search_->reload();
        enableSearch(false);
        fillSituaciones();
        showCrew();
        list_->setCurrentTab(TabActivos);
        reset();
        list_->selectRow(0);
        loadHighlighted();
        rereadCompany();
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
        return ui::Window::eventFilter(o, e);
    }

private:
    // ---- construction -------------------------------------------------------------

    QLayout *buildSearch()
    {
        auto *row = new QHBoxLayout;
        searchGroup_ = new QGroupBox(QStringLiteral("Busquedas"), this);
        auto *g = new QHBoxLayout(searchGroup_);
        auto *buttons = new QButtonGroup(this);
        for (const SearchChoice &s : kChoices) {
            auto *r = new QRadioButton(QString::fromUtf8(s.caption), searchGroup_);
            r->setObjectName(QStringLiteral("busqueda") + QLatin1String(s.letter));
            r->setProperty("letter", QString::fromLatin1(s.letter));
            buttons->addButton(r);
            g->addWidget(r);
            radios_ << r;
        }
        connect(buttons, &QButtonGroup::buttonClicked, this,
                [](QAbstractButton *b) { GLO.SELINFO = b->property("letter").toString(); });
        search_ = new zundaril::SearchBox(searchGroup_);
        search_->setObjectName(QStringLiteral("buscar"));
        search_->setToolTip(QStringLiteral("Indique al valor a buscar."));
        g->addWidget(search_, 1);
        // Enter on a search choice moves on to the text.
        QWidget::setTabOrder(radios_.back(), search_);
        row->addWidget(searchGroup_, 1);

        auto *buscarOrdenar = newButton(QStringLiteral("Buscar y ordenar"), this);
        buscarOrdenar->setToolTip(QStringLiteral("Activa opciones de buscar y ordenar."));
        auto *asistida = newButton(QStringLiteral("Buscar Asistida"), this);
        auto *avanzada = newButton(QStringLiteral("Buscar Avanzada"), this);
        transferir_ = newButton(QStringLiteral("Transferir"), this);
        for (QPushButton *b : {buscarOrdenar, asistida, avanzada, transferir_})
            row->addWidget(b);

        connect(search_, &zundaril::SearchBox::searched, this, [this](const QString &p) { runSearch(p); });
        connect(search_, &zundaril::SearchBox::escaped, this, [this] { focusList(); });
        connect(buscarOrdenar, &QPushButton::clicked, this, [this] { prepareSearch(); });
        connect(asistida, &QPushButton::clicked, this, [this] { locateBySearch(false); });
        connect(avanzada, &QPushButton::clicked, this, [this] { locateBySearch(true); });
        connect(transferir_, &QPushButton::clicked, this, [this] { transfer(); });
        const auto key = [this](Qt::Key k, auto fn) {
            connect(new QShortcut(QKeySequence(k), this), &QShortcut::activated, this, fn);
        };
        key(Qt::Key_F2, [this] { prepareSearch(); });
        key(Qt::Key_F3, [this] { locateBySearch(false); });
        key(Qt::Key_F4, [this] { locateBySearch(true); });
        return row;
    }

    // ---- opening --------------------------------------------------------------------

    void fillSituaciones()
    {
        ColaSituaciones.clear();
        data::Table sit(SIT);
        SIT.clear();
        sit.setStart(QZNOMSIT::KEYSIT01);
        while (sit.next())
            ColaSituaciones << SIT.SITUACION.leftJustified(20, QLatin1Char(' '), true);
    }

    void rereadCompany()
    {
        data::Table par(PAR);
        PAR.clear();
        PAR.CODEMP = 1;
        if (!par.fetch(QZNOMPAR::KEYEMP01)) {
            ui::errorMessage(QStringLiteral("Error: releyendo datos de la empresa. Error: ") + par.errorText());
            return;
        }
        setup::copyCompanyLevels();
    }

    // The crew of the CUA buffer becomes the list's range and the header.
    void showCrew()
    {
        crew_ = clip(CUA.NROCUADRILLA);
        const auto set = [this](const char *name, const QString &text) {
            findChild<QLabel *>(QString::fromLatin1(name))->setText(clip(text));
        };
        set("NROCUADRILLA", CUA.NROCUADRILLA);
        set("NOMCUADRILLA", CUA.NOMCUADRILLA);
        set("NROOBRA", CUA.NROOBRA);
        set("NROFASE", CUA.NROFASE);
    }

    // ---- the list ---------------------------------------------------------------------

    void reset()
    {
        list_->refresh();
        recount();
    }

    void recount()
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const qint64 n = list_->records();
        QApplication::restoreOverrideCursor();
        total_->setText(n == 0 ? QString() : QString::number(n));
    }

    void focusList() { list_->view()->setFocus(Qt::OtherFocusReason); }

    // The highlighted employee's whole row in PER, with its profession, position and
    // level-1 unit in their buffers; false when the list is empty.
    bool loadHighlighted()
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

    // ---- list buttons ----------------------------------------------------------------

    void runList(int request)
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
        if (request == ChangeRecord && clip(PER.ESTADO) == kTransferido) {
            ui::warningMessage(QStringLiteral("El integrante no puede ser modificado.|Se encuentra en estado (Transferido)."));
            focusList();
            return;
        }
        if (request == InsertRecord) {
            PER.clear();
            PER.NROCUADRILLA = crew_;
        }
        callForm(request);
    }

    void callForm(int request)
    {
        GlobalRequest = request;
        GlobalResponse = NoResponse;
        ui::callProcedureOrNotice(QStringLiteral("UpdateQzNomPer"));
        const int response = GlobalResponse;
        GlobalRequest = NoRequest;
        if (response == RequestCompleted && request == InsertRecord) {
            recount();
            list_->locateFromBuffer(); // on the new employee, when the current tab lists it
        } else {
            reset();
        }
        loadHighlighted();
        focusList();
    }

    void transfer()
    {
        if (!loadHighlighted())
            return; // an empty list: no one to transfer
        personnel::TransferirIntegrante();
        reset();
        loadHighlighted();
        focusList();
    }

    // ---- search -----------------------------------------------------------------------

    void enableSearch(bool on)
    {
        searchGroup_->setEnabled(on);
    }

    void prepareSearch()
    {
        GLO.CAMPOINFO.clear();
        GLO.SELINFO = QStringLiteral("F");
        search_->reload();
        enableSearch(true);
        radios_.front()->setChecked(true);
        focusControl(radios_.front());
    }

    void runSearch(const QString &pattern)
    {
        // "Constante" searches nothing of its own: the list is only read again.
        personnel::searchEmployeeList(*list_, per_, GLO.SELINFO, pattern);
        reset();
        list_->selectRow(0);
        loadHighlighted();
        focusList();
    }

    // "Buscar Asistida" / "Buscar Avanzada": the employee the search window answers
    // opens in the form, whichever row the list can show.
    void locateBySearch(bool advanced)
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
        if (clip(PER.ESTADO) == kTransferido) {
            ui::warningMessage(QStringLiteral("El integrante no puede ser modificado.|Se encuentra en estado (Transferido)."));
            focusList();
            return;
        }
        callForm(ChangeRecord);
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

    data::Table per_;
    ui::Browse *list_ = nullptr;
    QPushButton *agregar_ = nullptr, *modificar_ = nullptr, *borrar_ = nullptr, *transferir_ = nullptr;
    QLabel *total_ = nullptr;
    QGroupBox *searchGroup_ = nullptr;
    QList<QRadioButton *> radios_;
    zundaril::SearchBox *search_ = nullptr;
    QString crew_;
};

} // namespace

void Personal_Cuadrilla_Brw()
{
    CuadrillaBrowse w;
    w.run();
}

} // namespace qz::personnel_records
