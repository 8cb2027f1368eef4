// VerPersonal_Brw: the read-only copy of the employees browse that the frame opens for
// the consolidated employees.
#include "personnel/VerPersonal_Brw.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "personnel/EmployeeBrowse.h"
#include "personnel/Personal_Brw.h"
#include "personnel/TransferDelete.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "security/Permissions.h"
#include "ui/Browse.h"
#include "ui/ListWindow.h"
#include "ui/Message.h"
#include "ui/Procedures.h"
#include "ui/ValueLabel.h"
#include "zundaril/Lookups.h"
#include "zundaril/Search.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace qz::personnel {

namespace {

// "Busquedas" of the viewer: its captions and the letter each sets in GLO.SELINFO.
const std::pair<const char *, const char *> kBusquedas[] = {{"Ficha", "F"},     {"Doc.Ident.", "C"}, {"Contrato", "T"},
                                                            {"Apellidos y Nombres", "N"}, {"Nombres", "Y"},
                                                            {"Apellidos", "X"}, {"Constante", "O"}};

// A value of the summary, in the room of `chars` characters whatever employee shows.
QLabel *valueLabel(const QString &name, QWidget *parent, int chars)
{
    auto *l = new ui::ValueLabel(chars, parent);
    l->setObjectName(name);
    return l;
}

class Viewer : public ui::ListWindow {
public:
    Viewer()
        : ui::ListWindow(QStringLiteral("VerPersonal_Brw"), QZNOMPER::def(), &PER, searchRow()), pca_(PCA),
          per_(PER)
    {
        GlobalRequest = NoRequest;
        GlobalResponse = NoResponse;
        setWindowTitle(QStringLiteral("Datos Básicos del Integrante (Personal)"));
        setHeading(QStringLiteral("Datos Básicos del Integrante (Personal)"));
        buildList();
        buildSearch();
        buildPanel();
    }

protected:
    bool init() override
    {
        fillSituaciones();
        GLO.SELINFO = QStringLiteral("F");
        GLO.CAMPOINFO.clear();
        search_->reload();
        if (!ui::ListWindow::init())
            return false;
        recount();
        rereadCompany();
        const QString permisos = permisosUsuario();
        if (security::deniedOnZero(permisos, 17))
            sueldo_->setEnabled(false);
        if (!security::granted(permisos, 30)) {
            sueldo_->hide();
            sueldoPrompt_->hide();
        }
        refreshSummary();
        return true;
    }

private:
    // ---- the employee list ------------------------------------------------------------

    void buildList()
    {
        ui::Browse *b = browse();
        b->addColumn({QStringLiteral("Ficha"), QZNOMPER::F_FICHA, QStringLiteral("s10"), 10});
        // The identity number as a number (the list's rule for a text under a number
        // picture): one that is not a number shows blank.
        b->addColumn({QStringLiteral("Doc.Identidad"), QZNOMPER::F_CEDULA, QStringLiteral("n14b"), 14});
        b->addColumn({QStringLiteral("Apellidos y Nombres"), QZNOMPER::F_APENOM, QStringLiteral("s60"), 60});
        b->addColumn({QStringLiteral("Situacion"), QZNOMPER::F_ESTADO, QStringLiteral("s20"), 20});
        b->addColumn({QStringLiteral("Tipo Nomina / Planilla"), QZNOMPER::F_TIPNOM, QStringLiteral("n06b"), 6});
        b->addColumn({QStringLiteral("Nombres"), QZNOMPER::F_NOMBRES, QStringLiteral("s30"), 30});
        b->addColumn({QStringLiteral("Apellidos"), QZNOMPER::F_APELLIDOS, QStringLiteral("s30"), 30});
        b->addColumn({QStringLiteral("Contrato"), QZNOMPER::F_CONTRATO, QStringLiteral("s20"), 20});
        // Every tab in employee-number order, with its own state filter.
        const QString estado = table().col(QZNOMPER::F_ESTADO);
        for (int tab = 0; tab < TabCount; ++tab)
            b->addTab({tabCaption(tab), QZNOMPER::KEYPER03,
                       [tab, estado](QVariantList &binds) { return estadoFilter(tab, estado, binds); }, QZNOMPER::F_FICHA});
        b->setCellColours([](const ui::BrowseRow &row, int column) {
            return column < 4 ? estadoColours(row.text(QZNOMPER::F_ESTADO)) : ui::CellColours{};
        });
        // The list drops a header sort itself; a tab's search keeps its filter and order.
        connect(b->tabBar(), &QTabBar::currentChanged, this, [this] { recount(); });
        connect(b, &ui::Browse::currentRowChanged, this, [this] { refreshSummary(); });
        connect(b, &ui::Browse::rowActivated, this, [this] { refreshSummary(); });
        b->view()->installEventFilter(this);
        // Taken in before the list so the search group comes first in the tab order.
        auto *prompt = addLocatorPrompt(QStringLiteral("Numero Ficha Empleado"));
        prompt->setText(QStringLiteral("&Localizar Ficha:"));
    }

    void recount()
    {
        const qint64 n = browse()->records();
        total_->setText(n == 0 ? QString() : QString::number(n));
    }

    // ---- search -------------------------------------------------------------------------

    static QLayout *searchRow()
    {
        auto *row = new QHBoxLayout;
        auto *group = new QGroupBox(QStringLiteral("Busquedas"));
        group->setObjectName(QStringLiteral("busquedas"));
        // The choices four to a row, the box beside them: the window fits a 1024-pixel screen.
        auto *inside = new QHBoxLayout(group);
        auto *radios = new QGridLayout;
        int at = 0;
        for (const auto &[text, letter] : kBusquedas) {
            auto *r = new QRadioButton(QString::fromUtf8(text), group);
            r->setObjectName(QStringLiteral("busqueda") + QString::fromLatin1(letter));
            r->setProperty("letter", QString::fromLatin1(letter));
            radios->addWidget(r, at / 4, at % 4);
            ++at;
        }
        inside->addLayout(radios);
        auto *search = new zundaril::SearchBox(group);
        search->setObjectName(QStringLiteral("buscar"));
        search->setToolTip(QStringLiteral("Indique al valor a buscar."));
        inside->addWidget(search, 1, Qt::AlignTop);
        row->addWidget(group, 1);
        return row;
    }

    void buildSearch()
    {
        group_ = findChild<QGroupBox *>(QStringLiteral("busquedas"));
        search_ = findChild<zundaril::SearchBox *>(QStringLiteral("buscar"));
        auto *letters = new QButtonGroup(this);
        for (QRadioButton *r : group_->findChildren<QRadioButton *>()) {
            letters->addButton(r);
            r->installEventFilter(this);
        }
        connect(letters, &QButtonGroup::buttonToggled, this, [](QAbstractButton *b, bool on) {
            if (on)
                GLO.SELINFO = b->property("letter").toString();
        });
        searchOnEnterOnly(search_);
        connect(search_, &zundaril::SearchBox::searched, this, [this](const QString &p) { runSearch(p); });
        connect(search_, &zundaril::SearchBox::escaped, this, [this] { focusList(); });
        group_->setEnabled(false);
        auto *buscar = addButton(QStringLiteral("Buscar y ordenar"));
        buscar->setToolTip(QStringLiteral("Activa opciones de buscar y ordenar."));
        connect(buscar, &QPushButton::clicked, this, [this] { prepareSearch(); });
        connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, [this] { prepareSearch(); });
        auto *asistida = addButton(QStringLiteral("Buscar Asistida"));
        auto *avanzada = addButton(QStringLiteral("Buscar Avanzada"));
        connect(asistida, &QPushButton::clicked, this, [this] { locateBySearch(false); });
        connect(avanzada, &QPushButton::clicked, this, [this] { locateBySearch(true); });
        connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, asistida, &QPushButton::click);
        connect(new QShortcut(QKeySequence(Qt::Key_F4), this), &QShortcut::activated, avanzada, &QPushButton::click);
    }

    void prepareSearch()
    {
        group_->setEnabled(true);
        GLO.CAMPOINFO.clear();
        search_->reload(); // empty, offering every text searched so far
        GLO.SELINFO = QStringLiteral("F");
        auto *ficha = group_->findChild<QRadioButton *>(QStringLiteral("busquedaF"));
        ficha->setChecked(true);
        focusControl(ficha);
    }

    // A search on the open tab ("Constante" only re-reads the list).
    void runSearch(const QString &pattern)
    {
        ui::Browse *b = browse();
        if (searchFieldOf(GLO.SELINFO) >= 0)
            searchEmployeeList(*b, table(), GLO.SELINFO, pattern);
        else
            b->refresh();
        recount();
        focusList();
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (enterForSearchBox(search_, o, e))
            return false;
        if (enterOnSearchChoice(*this, search_, o, e))
            return true;
        // Selecting the list closes the search group again.
        if (o == browse()->view() && e->type() == QEvent::FocusIn)
            group_->setEnabled(false);
        return ui::ListWindow::eventFilter(o, e);
    }

    // "Buscar Asistida" / "Buscar Avanzada": the employee the search answers is
    // positioned on; nothing opens here, also for a transferred employee.
    void locateBySearch(bool advanced)
    {
        const QZNOMPER saved = PER;
        const QString ficha = clip(advanced ? zundaril::ADVSEARCH() : zundaril::ASISEARCH()).left(10);
        browse()->refresh();
        if (ficha.isEmpty())
            return;
        PER.clear();
        PER.FICHA = ficha;
        if (!per_.fetch(QZNOMPER::KEYPER03)) {
            ui::errorMessage(QStringLiteral("Problemas localizando el integrante.|Error:") + clip(per_.errorText()));
            PER = saved;
            return;
        }
        browse()->locateFromBuffer();
        refreshSummary();
    }

    // ---- summary panel and additional fields -------------------------------------------

    void buildPanel()
    {
        auto *panel = new QGroupBox(QStringLiteral("Resumen Ficha Técnica"), this);
        auto *grid = new QGridLayout(panel);
        int row = 0;
        auto line = [&](const QString &prompt, const QString &name) {
            auto *p = new QLabel(prompt, panel);
            // Room for an amount or a date whole; a longer name shows cut (whole in its
            // tip), so that the list beside keeps its columns on a 1024-pixel screen.
            auto *v = valueLabel(name, panel, 16);
            grid->addWidget(p, row, 0);
            grid->addWidget(v, row++, 1);
            return std::pair{p, v};
        };
        total_ = line(QStringLiteral("Total Integrantes:"), QStringLiteral("total")).second;
        foto_ = new QLabel(panel);
        foto_->setObjectName(QStringLiteral("foto"));
        foto_->setFixedSize(61 * 2, 63 * 2);
        foto_->setScaledContents(true);
        foto_->setToolTip(QStringLiteral("Foto del integrante"));
        foto_->setAccessibleName(QStringLiteral("Foto del integrante"));
        grid->addWidget(foto_, 0, 2, 4, 1);
        ingreso_ = line(QStringLiteral("Ingreso:"), QStringLiteral("ingreso")).second;
        cobro_ = line(QStringLiteral("T. Cobro:"), QStringLiteral("cobro")).second;
        contrato_ = line(QStringLiteral("T. Contrato:"), QStringLiteral("tipocontrato")).second;
        std::tie(sueldoPrompt_, sueldo_) = line(QStringLiteral("Sueldo:"), QStringLiteral("sueldo"));
        profesion_ = line(QStringLiteral("Profesión:"), QStringLiteral("profesion")).second;
        cargo_ = line(QStringLiteral("Cargo:"), QStringLiteral("cargo")).second;
        std::tie(nivel1_, sucursal_) = line(QString(), QStringLiteral("nivel1"));

        adicionales_ = new ui::Browse(pca_, panel);
        adicionales_->setObjectName(QStringLiteral("adicionales"));
        ui::BrowseColumn campo{QStringLiteral("Campo"), QZNOMPCA::F_ID, QStringLiteral("s40"), 40};
        campo.lookup = {&QZNOMCAM::def(), QZNOMCAM::F_ID, QZNOMCAM::F_DESCRIP, QZNOMPCA::F_ID};
        adicionales_->addColumn(campo);
        adicionales_->addColumn({QString(), QZNOMPCA::F_VALOR, QStringLiteral("s80"), 40});
        adicionales_->addTab({QStringLiteral("Contenido del Archivo"), QZNOMPCA::KEYPCA01,
                              [this](QVariantList &binds) {
                                  binds << data::toStorage(QZNOMPCA::def().fields[QZNOMPCA::F_FICHA], ficha_);
                                  return pca_.col(QZNOMPCA::F_FICHA) + QStringLiteral(" = ?");
                              },
                              QZNOMPCA::F_ID});
        // The panel is as wide as its lines: the fields' list takes that width.
        adicionales_->setSizePolicy(QSizePolicy::Ignored, adicionales_->sizePolicy().verticalPolicy());
        grid->addWidget(adicionales_, row++, 0, 1, 3);
        grid->setColumnStretch(1, 1); // the values beside their prompts
        auto *modificar = new QPushButton(QStringLiteral("&Modificar"), panel);
        modificar->setAutoDefault(false);
        grid->addWidget(modificar, row++, 0);
        connect(modificar, &QPushButton::clicked, this, [this] { runUpdate(2, ChangeRecord); });

        auto *tools = new QGroupBox(QStringLiteral("Herramientas"), this);
        auto *toolsRow = new QHBoxLayout(tools);
        const std::pair<const char *, const char *> viewers[] = {{"Ver Acumulados", "CONSULTARACUMTIPO_BR"},
                                                                 {"Ver Vacaciones", "CONSULTAMOVVAC_BRW"},
                                                                 {"Ver Familiares", "Ver_Familiares"},
                                                                 {"Ver Suspensiones", "Ver_Suspensiones"}};
        for (const auto &[text, procedure] : viewers) {
            auto *b = new QPushButton(QString::fromUtf8(text), tools);
            b->setAutoDefault(false);
            toolsRow->addWidget(b);
            const QString name = QString::fromLatin1(procedure);
            connect(b, &QPushButton::clicked, this, [this, name] { openViewer(name); });
        }
        // The summary beside the list, as in the employees browse: under it, the list
        // would keep a row or two of a laptop screen's height.
        auto *outer = qobject_cast<QVBoxLayout *>(layout());
        const int at = outer->indexOf(browse());
        outer->removeWidget(browse());
        auto *left = new QVBoxLayout;
        left->addWidget(browse(), 1);
        left->addWidget(tools);
        auto *beside = new QHBoxLayout;
        beside->addLayout(left, 1);
        beside->addWidget(panel);
        outer->insertLayout(at, beside, 1);
    }

    // The highlighted employee in the PER buffer for a viewer, the window refreshed after.
    void openViewer(const QString &procedure)
    {
        if (!browse()->loadSelected())
            return;
        ui::callProcedureOrNotice(procedure);
        browse()->refresh();
        refreshSummary();
    }

    // The window's dispatcher: every number opens the additional-field value form.
    int runUpdate(int /*number*/, int request)
    {
        if (!adicionales_->loadSelected())
            return RequestCancelled;
        if (request_ == ViewRecord)
            return RequestCancelled;
        GlobalRequest = request;
        ui::callProcedureOrNotice(QStringLiteral("UpdateQzNomPca"));
        const int response = GlobalResponse;
        GlobalRequest = NoRequest;
        adicionales_->refresh();
        return response;
    }

    // The highlighted employee's details; blank what is not found (no row on the tab, a
    // missing profession, position or unit): never another employee's.
    void refreshSummary()
    {
        nivel1_->setText(DCT.NOMNIV1);
        if (!browse()->loadSelected()) {
            ficha_.clear();
            for (QLabel *l : {ingreso_, cobro_, contrato_, sueldo_, profesion_, cargo_, sucursal_, foto_})
                l->clear();
            adicionales_->refresh();
            return;
        }
        ficha_ = PER.FICHA; // loadSelected() read the whole row
        ingreso_->setText(formatDate(PER.FECING));
        cobro_->setText(PER.FORCOB);
        contrato_->setText(PER.TIPEMP);
        sueldo_->setText(formatNumber(PER.SUESAL, QStringLiteral("n-17.2")).trimmed());
        profesion_->setText(describeCode(PRO, PER.CODPRO, &QZNOMPRO::CODORG, QZNOMPRO::KEYPRO01, &QZNOMPRO::DESCRIP));
        cargo_->setText(describeCode(CAR, PER.CODCARGO, &QZNOMCAR::COD_CAR, QZNOMCAR::KEYCAR01, &QZNOMCAR::DES_CAR));
        sucursal_->setText(describeCode(SUC, PER.CODSUC, &QZNOMSUC::CODSUC, QZNOMSUC::KEYSUC01, &QZNOMSUC::DESCRIP));
        foto_->setPixmap(zundaril::employeePhoto(PER.FOTO));
        adicionales_->refresh();
    }

    data::Table pca_, per_;
    QGroupBox *group_ = nullptr;
    zundaril::SearchBox *search_ = nullptr;
    ui::Browse *adicionales_ = nullptr;
    QLabel *total_ = nullptr, *foto_ = nullptr, *ingreso_ = nullptr, *cobro_ = nullptr, *contrato_ = nullptr,
           *sueldoPrompt_ = nullptr, *sueldo_ = nullptr, *profesion_ = nullptr, *cargo_ = nullptr, *nivel1_ = nullptr,
           *sucursal_ = nullptr;
    QString ficha_;
    int request_ = GlobalRequest;
};

} // namespace

void VerPersonal_Brw()
{
    const int request = GlobalRequest;
    Viewer v;
    v.run();
    GlobalResponse = request == SelectRecord ? RequestCancelled : RequestCompleted;
}

} // namespace qz::personnel
