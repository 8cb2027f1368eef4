#include "personnel/Personal_Brw.h"

#include "personnel/EmployeeBrowse.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "personnel/TransferDelete.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "platform/System.h"
#include "security/Permissions.h"
#include "setup/Company.h"
#include "ui/Images.h"
#include "ui/Message.h"
#include "ui/Procedures.h"
#include "ui/Window.h"
#include "zundaril/Lookups.h"
#include "zundaril/Search.h"
#include "zundaril/Zundaril.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qz::personnel {

namespace {

struct TabDef {
    const char *caption;
    const char *estado;
};
const TabDef kTabs[TabCount] = {
    {"Ac&tivos", "Activo"},        {"&Nuevos", "Nuevo"},           {"&Suspendidos", "Suspendido"},
    {"&Vacaciones", "Vacaciones"}, {"&Jubilados", "Jubilado"},     {"&Retirados (Inactivos)", "Inactivo"},
    {"&Otros", ""},
};

struct SearchDef {
    const char *letter;
    const char *caption;
    int field;
};
const SearchDef kSearches[] = {
    {"F", "Ficha", QZNOMPER::F_FICHA},
    {"C", "Doc.Id", QZNOMPER::F_CEDULA},
    {"T", "Contrato", QZNOMPER::F_CONTRATO},
    {"N", "Apellidos y Nombres", QZNOMPER::F_APENOM},
    {"Y", "Nombres", QZNOMPER::F_NOMBRES},
    {"X", "Apellidos", QZNOMPER::F_APELLIDOS},
    {"O", "Constante", -1},
};

// Windows colour values 0x00BBGGRR.
QColor windowsColour(quint32 bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

} // namespace

QString tabCaption(int tab) { return tab >= 0 && tab < TabCount ? QString::fromUtf8(kTabs[tab].caption) : QString(); }

QString estadoOfTab(int tab) { return tab >= 0 && tab < TabCount ? QString::fromUtf8(kTabs[tab].estado) : QString(); }

QString estadoFilter(int tab, const QString &column, QVariantList &binds)
{
    if (tab < 0 || tab >= TabCount)
        return {};
    if (tab != TabOtros) {
        binds << estadoOfTab(tab);
        return QStringLiteral("RTRIM(") + column + QStringLiteral(") = ?");
    }
    QStringList marks;
    for (int t = 0; t < TabOtros; ++t) {
        binds << estadoOfTab(t);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("COALESCE(RTRIM(") + column + QStringLiteral("), '') NOT IN (") + marks.join(QStringLiteral(", "))
        + QLatin1Char(')');
}

int searchFieldOf(const QString &letter)
{
    for (const SearchDef &s : kSearches)
        if (letter == QLatin1String(s.letter))
            return s.field;
    return -1;
}

ui::CellColours estadoColours(const QString &estado)
{
    const QString e = clip(estado);
    if (e == QLatin1String("Nuevo"))
        return {windowsColour(0x40FF00), {}, windowsColour(0), windowsColour(0x40FF00)};
    if (e == QLatin1String("Suspendido"))
        return {windowsColour(0x00FFFF), {}, windowsColour(0), windowsColour(0x00FFFF)};
    if (e == QLatin1String("Inactivo"))
        return {windowsColour(0x0000FF), {}, {}, windowsColour(0x0000FF)};
    if (e == QLatin1String("Vacaciones"))
        return {windowsColour(0x808000), {}, {}, windowsColour(0x808000)};
    return {};
}

void setUpEmployeeList(ui::Browse &list, const data::Table &per)
{
    using F = QZNOMPER;
    list.addColumn({QStringLiteral("Doc.Identidad"), F::F_CEDULA, QStringLiteral("s20"), 20});
    list.addColumn({QStringLiteral("Ficha"), F::F_FICHA, QStringLiteral("s10"), 10});
    list.addColumn({QStringLiteral("Apellidos y Nombres"), F::F_APENOM, QStringLiteral("s60"), 60});
    list.addColumn({QStringLiteral("Situacion"), F::F_ESTADO, QStringLiteral("s20"), 20});
    list.addColumn({QStringLiteral("Tipo Nomina / Planilla"), F::F_TIPNOM, QStringLiteral("n06b"), 6});
    list.addColumn({QStringLiteral("Nombres"), F::F_NOMBRES, QStringLiteral("s30"), 30});
    list.addColumn({QStringLiteral("Apellidos"), F::F_APELLIDOS, QStringLiteral("s30"), 30});
    list.addColumn({QStringLiteral("Contrato"), F::F_CONTRATO, QStringLiteral("s20"), 20});
    list.addColumn({QStringLiteral("Foto"), F::F_FOTO, QStringLiteral("s80"), 0});
    list.addColumn({QStringLiteral("Aplica Logro"), F::F_APLICALOGRO, QStringLiteral("n1"), 4});
    list.addColumn({QStringLiteral("Sueldo Propuesto"), F::F_SUELDOPRO, QStringLiteral("n-18.2"), 18});
    list.view()->setColumnHidden(8, true); // carried, not seen
    list.view()->setContextMenuPolicy(Qt::NoContextMenu);
    // The type-ordered tabs locate on the key's leading part, the payroll type.
    addEstadoTabs(list, per, {F::KEYPER03, F::F_FICHA}, {F::KEYPER19, F::F_TIPNOM});
}

void addEstadoTabs(ui::Browse &list, const data::Table &per, EstadoTabsOrder activos, EstadoTabsOrder others,
                   std::function<QString(QVariantList &binds)> range)
{
    const QString estado = per.col(QZNOMPER::F_ESTADO);
    for (int t = 0; t < TabCount; ++t) {
        const EstadoTabsOrder &o = t == TabActivos ? activos : others;
        list.addTab({tabCaption(t), o.key,
                     [t, estado, range](QVariantList &b) {
                         if (!range)
                             return estadoFilter(t, estado, b);
                         const QString r = range(b);
                         return r + QStringLiteral(" AND ") + estadoFilter(t, estado, b);
                     },
                     o.locator});
    }
    list.alsoRead({QZNOMPER::F_ESTADO});
    list.setCellColours([](const ui::BrowseRow &row, int column) -> ui::CellColours {
        if (column > 3)
            return {};
        return estadoColours(row.text(QZNOMPER::F_ESTADO));
    });
}

bool fetchLocatedEmployee(data::Table &per, const QString &ficha)
{
    PER.clear();
    PER.FICHA = ficha;
    if (per.fetch(QZNOMPER::KEYPER03))
        return true;
    ui::errorMessage(QStringLiteral("Problemas localizando el integrante.|Error:") + clip(per.errorText()));
    return false;
}

void searchEmployeeList(ui::Browse &list, const data::Table &per, const QString &letter, const QString &pattern)
{
    const int field = searchFieldOf(letter);
    if (field < 0)
        return;
    QVariantList binds;
    const QString sql = data::Table::matchCondition(per.col(field), binds, pattern);
    list.setTabNamedFilter(list.currentTab(), QStringLiteral("9DOS"), sql, binds);
    list.setOrderFields({{field, false}});
}

namespace {

// The summary's values stand in this many characters' room, whatever employee shows.
constexpr int kSummaryChars = 22;

class PersonalBrowse : public EmployeeBrowseWindow {
public:
    PersonalBrowse() : EmployeeBrowseWindow(QStringLiteral("Personal_Brw"))
    {
        setWindowTitle(QStringLiteral("Datos del Integrante (Personal)"));
        auto *main = new QHBoxLayout(this);
        auto *left = new QVBoxLayout;
        main->addLayout(left, 1);

        listArea_ = new QWidget(this);
        auto *la = new QVBoxLayout(listArea_);
        la->setContentsMargins(0, 0, 0, 0);
        makeList(listArea_, 60);
        list_->locator()->setWhatsThis(QStringLiteral("Numero Ficha Empleado"));
        la->addWidget(list_, 1);
        setUpEmployeeList(*list_, per_);

        la->addLayout(listButtons(listArea_));
        la->addLayout(buildSearch());
        left->addWidget(listArea_, 1);

        dashboard_ = buildDashboard();
        dashboard_->hide();
        left->addWidget(dashboard_, 1);

        auto *always = new QHBoxLayout;
        tablero_ = newButton(QStringLiteral("Tablero"), this);
        tablero_->setToolTip(QStringLiteral("Tablero de mando integrante"));
        always->addWidget(tablero_);
        always->addStretch(1);
        auto *cerrar = newButton(QStringLiteral("&Cerrar"), this);
        always->addWidget(cerrar);
        left->addLayout(always);

        // The summary takes the room its lines need; the list, with its ten columns, the rest.
        main->addWidget(buildSummary());

        connect(tablero_, &QPushButton::clicked, this, [this] { toggleDashboard(); });
        connect(cerrar, &QPushButton::clicked, this, [this] {
            response_ = request_ == SelectRecord ? RequestCancelled : RequestCompleted;
            accept();
        });
        connect(list_, &ui::Browse::currentRowChanged, this, [this] { summaryDue(); });
        connect(list_, &ui::Browse::rowActivated, this, [this] { refreshSummary(); });
        connect(list_->tabBar(), &QTabBar::currentChanged, this, [this](int tab) {
            // The browse has switched to the tab's order and re-read its page.
            showActiveOnlyFields(tab == TabActivos);
            recount();
            refreshSummary();
        });
    }

    int response() const { return response_; }

protected:
    bool init() override
    {
        request_ = GlobalRequest;
        GlobalRequest = NoRequest;
        GlobalResponse = NoResponse;
        resetSearch();
        fillSituaciones();
        applyCurrency();
        rereadCompanyLevels();
        applyRights();
        list_->setCurrentTab(TabActivos);
        showActiveOnlyFields(true);
        reset();
        list_->selectRow(0);
        refreshSummary();
        return true;
    }

private:
    // ---- construction -------------------------------------------------------------

    // The choices two to a row, the search box over its buttons, then "Herramientas":
    // the row keeps within what the list has of a 1024-pixel screen, and Tab goes from
    // the last choice to the box.
    QLayout *buildSearch()
    {
        auto *row = new QHBoxLayout;
        auto *group = new QGroupBox(QStringLiteral("Busquedas"), listArea_);
        QStringList captions;
        for (const SearchDef &s : kSearches)
            captions << QString::fromUtf8(s.caption);
        addSearchChoices(group, new QGridLayout(group), captions, 2);
        row->addWidget(group);

        auto *tools = new QVBoxLayout;
        auto *buscarOrdenar = newButton(QStringLiteral("Buscar y ordenar"), listArea_);
        buscarOrdenar->setToolTip(QStringLiteral("Activa opciones de buscar y ordenar."));
        auto *asistida = newButton(QStringLiteral("Buscar Asistida"), listArea_);
        auto *avanzada = newButton(QStringLiteral("Buscar Avanzada"), listArea_);
        makeSearchBox(listArea_);
        tools->addWidget(search_);
        auto *b = new QGridLayout;
        b->addWidget(buscarOrdenar, 0, 0, 1, 2);
        b->addWidget(asistida, 1, 0);
        b->addWidget(avanzada, 1, 1);
        tools->addLayout(b);
        tools->addStretch(1);
        row->addLayout(tools, 1);

        auto *herramientas = new QGroupBox(QStringLiteral("Herramientas"), listArea_);
        auto *h = new QVBoxLayout(herramientas);
        transferir_ = newButton(QStringLiteral("Transferir"), herramientas);
        h->addWidget(transferir_);
        h->addStretch(1);
        row->addWidget(herramientas);
        connectSearch(buscarOrdenar, asistida, avanzada);
        return row;
    }

    QWidget *buildDashboard()
    {
        auto *w = new QWidget(this);
        w->setObjectName(QStringLiteral("tablero"));
        auto *grid = new QGridLayout(w);
        struct Viewer {
            const char *text;
            void (PersonalBrowse::*action)();
            QStyle::StandardPixmap icon;
        };
        const Viewer viewers[] = {
            {"Ver información integrante", &PersonalBrowse::verFicha, QStyle::SP_FileDialogInfoView},
            {"Ver vacaciones", &PersonalBrowse::verVacaciones, QStyle::SP_FileDialogDetailedView},
            {"Ver suspensiones", &PersonalBrowse::verSuspensiones, QStyle::SP_FileDialogListView},
            {"Ver préstamos", &PersonalBrowse::verPrestamos, QStyle::SP_FileDialogContentsView},
            {"Ver concepto", &PersonalBrowse::verConcepto, QStyle::SP_FileDialogContentsView},
            {"Ver nóminas / planillas", &PersonalBrowse::verNominas, QStyle::SP_FileDialogDetailedView},
            {"Imprime constancia laboral", &PersonalBrowse::constancia, QStyle::SP_DialogSaveButton},
            {"Ver acumulados", &PersonalBrowse::verAcumulados, QStyle::SP_FileDialogListView},
        };
        int i = 0;
        for (const Viewer &v : viewers) {
            auto *b = newButton(QString::fromUtf8(v.text), w);
            b->setIcon(ui::standardIcon(v.icon));
            b->setIconSize(QSize(48, 48));
            b->setMinimumHeight(72);
            const auto action = v.action;
            connect(b, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
            grid->addWidget(b, i / 2, i % 2);
            ++i;
        }
        return w;
    }

    QWidget *buildSummary()
    {
        auto *box = new QGroupBox(QStringLiteral("Resumen Ficha Técnica"), this);
        auto *v = new QVBoxLayout(box);
        auto *form = new QFormLayout;
        const auto line = [&](const QString &label, const char *name) {
            auto *l = new QLabel(label, box);
            QLabel *value = valueLabel(name, box, kSummaryChars);
            form->addRow(l, value);
            return std::pair{l, value};
        };
        line(QStringLiteral("Ingreso:"), "FECING");
        std::tie(sueldoLabel_, sueldo_) = line(QStringLiteral("Sueldo:"), "SUESAL");
        std::tie(monedaLabel_, sueldoBc_) = line(QString(), "SUELDOBC");
        foto_ = new QLabel(box);
        foto_->setObjectName(QStringLiteral("foto"));
        foto_->setFixedSize(66, 66);
        foto_->setToolTip(QStringLiteral("Foto del integrante"));
        foto_->setAccessibleName(foto_->toolTip());
        form->addRow(foto_);
        line(QStringLiteral("Situación:"), "ESTADO");
        line(QStringLiteral("Doc.Id.:"), "CEDULA");
        line(QStringLiteral("Ficha:"), "FICHA");
        line(QStringLiteral("Nombre:"), "NOMBRES");
        form->addRow(QString(), valueLabel("APELLIDOS", box, kSummaryChars));
        line(QStringLiteral("Tipo cobro:"), "FORCOB");
        activeOnly_ << line(QStringLiteral("Cta. Banco:"), "CUENTACOB");
        line(QStringLiteral("Profesión:"), "PRO_DESCRIP");
        line(QStringLiteral("Cargo:"), "CAR_DESCRIP");
        line(QStringLiteral("Tipo contrato:"), "TIPEMP");
        activeOnly_ << line(QStringLiteral("Fin contrato:"), "FECFIN");
        for (int n = 1; n <= 5; ++n) {
            auto *l = new QLabel(box);
            l->setObjectName(QStringLiteral("NOMNIV%1").arg(n));
            QLabel *value = valueLabel("", box, kSummaryChars);
            value->setObjectName(QStringLiteral("NIVEL%1").arg(n));
            form->addRow(l, value);
            levelNames_ << l;
        }
        v->addLayout(form);

        campos_ = new QTableWidget(0, 2, box);
        campos_->setObjectName(QStringLiteral("camposAdicionales"));
        campos_->setHorizontalHeaderLabels({QStringLiteral("Campo"), QString()});
        campos_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        campos_->setSelectionBehavior(QAbstractItemView::SelectRows);
        campos_->setSelectionMode(QAbstractItemView::SingleSelection);
        campos_->verticalHeader()->hide();
        campos_->horizontalHeader()->setStretchLastSection(true);
        // A click on a heading sorts the list by that column (again: the other way).
        campos_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        campos_->setSortingEnabled(true);
        // The list takes the room the panel has left, five rows at least, so the window
        // keeps within a laptop screen's height.
        campos_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        campos_->setMinimumHeight(2 * campos_->frameWidth() + campos_->horizontalHeader()->sizeHint().height()
                                  + 5 * campos_->verticalHeader()->defaultSectionSize());
        v->addWidget(campos_, 1);
        auto *modCampo = newButton(QStringLiteral("&Modificar"), box);
        modCampo->setObjectName(QStringLiteral("modificarCampo"));
        v->addWidget(modCampo);
        connect(modCampo, &QPushButton::clicked, this, [this] { changeAdditionalField(); });
        return box;
    }

    // ---- opening ------------------------------------------------------------------

    bool currencyShown() const { return DCT.RECONVERSION == 1 && GLO.CODTIP <= 100000; }

    void applyCurrency()
    {
        monedaLabel_->setText(QStringLiteral("En ") + clip(DCT.NOMBREMONEDA) + QLatin1Char(':'));
        monedaLabel_->setVisible(currencyShown());
        sueldoBc_->setVisible(currencyShown());
    }

    void rereadCompanyLevels()
    {
        if (!rereadCompany())
            return;
        const QString *names[] = {&DCT.NOMNIV1, &DCT.NOMNIV2, &DCT.NOMNIV3, &DCT.NOMNIV4, &DCT.NOMNIV5};
        for (int n = 0; n < 5; ++n)
            levelNames_[n]->setText(clip(*names[n]));
    }

    void applyRights()
    {
        borrar_->setVisible(DCT.BORRAPER != 0);
        transferir_->setVisible(DCT.SISTEMA != 2);
        data::Table sec(SEC);
        SEC.clear();
        SEC.CODUSER = clip(GLO.CODUSER);
        const QString permisos = sec.fetch(QZNOMSEC::KEYSEC01) ? SEC.PERMISOS : QString();
        if (security::deniedOnZero(permisos, 17))
            sueldo_->setEnabled(false);
        if (!security::granted(permisos, 30)) {
            for (QWidget *w : {static_cast<QWidget *>(sueldo_), static_cast<QWidget *>(sueldoLabel_),
                               static_cast<QWidget *>(monedaLabel_), static_cast<QWidget *>(sueldoBc_)})
                w->hide();
            salaryHidden_ = true;
        }
    }

    void showActiveOnlyFields(bool on)
    {
        for (const auto &[label, value] : activeOnly_) {
            label->setVisible(on);
            value->setVisible(on);
        }
    }

    // ---- the list ------------------------------------------------------------------

    void showHighlighted() override { refreshSummary(); }

    // The highlighted row changed: the summary follows it once the clerk's key or click
    // is done, so that a step passing over rows (End, then Home) reads none of them and
    // one ending on the employee shown reads nothing.
    void summaryDue()
    {
        if (summaryPending_)
            return;
        summaryPending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                summaryPending_ = false;
                if (list_->currentId() != summaryId_)
                    refreshSummary();
            },
            Qt::QueuedConnection);
    }

    void refreshSummary()
    {
        summaryId_ = 0;
        if (!loadHighlighted()) {
            clearSummary();
            return;
        }
        summaryId_ = list_->currentId();
        const auto set = [this](const char *name, const QString &text) {
            // Found by name once: the summary changes with every row the clerk moves to,
            // and a search by name goes through every control of the window.
            const auto it = summaryLabels_.find(name);
            QLabel *l = it != summaryLabels_.end()
                ? it.value().data()
                : summaryLabels_.insert(name, findChild<QLabel *>(QString::fromLatin1(name))).value().data();
            if (l)
                l->setText(text);
        };
        set("FECING", formatDate(PER.FECING));
        set("SUESAL", formatNumber(PER.SUESAL, QStringLiteral("n-18.2")));
        if (currencyShown() && !salaryHidden_) {
            bool fits = false;
            const QString converted = zundaril::CONVBC(PER.SUESAL.toString(2), &fits);
            set("SUELDOBC", fits ? formatNumber(Decimal::fromString(converted), QStringLiteral("n-18.2"))
                                 : zundaril::convbcOverflowText());
        }
        set("ESTADO", clip(PER.ESTADO));
        set("CEDULA", clip(PER.CEDULA));
        set("FICHA", clip(PER.FICHA));
        set("NOMBRES", clip(PER.NOMBRES));
        set("APELLIDOS", clip(PER.APELLIDOS));
        set("FORCOB", clip(PER.FORCOB));
        set("CUENTACOB", clip(PER.CUENTACOB));
        set("TIPEMP", clip(PER.TIPEMP));
        set("FECFIN", formatDate(PER.FECFIN));
        set("PRO_DESCRIP", describeCode(PRO, PER.CODPRO, &QZNOMPRO::CODORG, QZNOMPRO::KEYPRO01, &QZNOMPRO::DESCRIP));
        set("CAR_DESCRIP", describeCode(CAR, PER.CODCARGO, &QZNOMCAR::COD_CAR, QZNOMCAR::KEYCAR01, &QZNOMCAR::DES_CAR));
        const QString units[] = {
            describeCode(SUC, PER.CODSUC, &QZNOMSUC::CODSUC, QZNOMSUC::KEYSUC01, &QZNOMSUC::DESCRIP),
            describeCode(DIR, PER.CODDIR, &QZNOMDIR::CODDIR, QZNOMDIR::KEYDIR01, &QZNOMDIR::DESCRIP),
            describeCode(VIP, PER.CODVP, &QZNOMVIP::CODVIP, QZNOMVIP::KEYVIP01, &QZNOMVIP::DESCRIP),
            describeCode(GER, PER.CODGER, &QZNOMGER::CODGER, QZNOMGER::KEYGER01, &QZNOMGER::DESCRIP),
            describeCode(DEP, PER.CODDEP, &QZNOMDEP::CODDEP, QZNOMDEP::KEYDEP01, &QZNOMDEP::DESCRIP),
        };
        for (int n = 0; n < 5; ++n)
            set(qPrintable(QStringLiteral("NIVEL%1").arg(n + 1)), units[n]);
        const QPixmap photo(zundaril::photoFilePath(PER.FOTO));
        if (photo.isNull())
            foto_->clear();
        else
            foto_->setPixmap(photo.scaled(foto_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        fillAdditionalFields();
    }

    void clearSummary()
    {
        for (QLabel *l : findChildren<QLabel *>())
            if (l->parent() == foto_->parent() && !l->objectName().isEmpty() && !l->objectName().startsWith(QLatin1String("NOMNIV"))
                && l != foto_)
                l->clear();
        foto_->clear();
        campos_->setRowCount(0);
    }

    void fillAdditionalFields()
    {
        struct Campo {
            QString campo, valor;
            decltype(PCA.ID) id;
        };
        QList<Campo> campos;
        data::Table pca(PCA);
        pca.setFilter(pca.col(QZNOMPCA::F_FICHA) + QStringLiteral(" = ?"), {PER.FICHA});
        PCA.clear();
        pca.setStart(QZNOMPCA::KEYPCA01);
        data::Table cam(CAM);
        while (pca.next()) {
            CAM.clear();
            CAM.ID = PCA.ID;
            campos.append({cam.fetch(QZNOMCAM::KEYCAM01) ? clip(CAM.DESCRIP) : QString(), clip(PCA.VALOR), PCA.ID});
        }
        if (campos.isEmpty() && campos_->rowCount() == 0)
            return; // most employees have none: the empty list stays as it is
        campos_->setSortingEnabled(false); // each row stays where it is put
        campos_->setRowCount(0);
        for (const Campo &c : campos) {
            const int r = campos_->rowCount();
            campos_->insertRow(r);
            auto *item = new QTableWidgetItem(c.campo);
            item->setData(Qt::UserRole, c.id);
            campos_->setItem(r, 0, item);
            campos_->setItem(r, 1, new QTableWidgetItem(c.valor));
        }
        campos_->setSortingEnabled(true); // in the heading's order, once one was clicked
        if (campos_->rowCount() > 0)
            campos_->selectRow(0);
    }

    // ---- list buttons ----------------------------------------------------------------

    // Run(1, request): the employee form for add and change, the deletion for delete.
    void runList(int request) override
    {
        if (request_ == ViewRecord)
            return; // a view changes nothing
        if (request != InsertRecord && !loadHighlighted()) {
            focusList();
            return;
        }
        if (request == ChangeRecord && refuseTransferred())
            return;
        if (request == DeleteRecord) {
            EliminarIntegrante();
            reset();
        } else {
            if (request == InsertRecord)
                PER.clear();
            callForm(request);
        }
        refreshSummary();
        focusList();
    }

    void changeAdditionalField()
    {
        const int r = campos_->currentRow();
        if (r < 0 || request_ == ViewRecord)
            return;
        PCA.clear();
        PCA.FICHA = PER.FICHA;
        PCA.ID = campos_->item(r, 0)->data(Qt::UserRole).toInt();
        data::Table pca(PCA);
        if (!pca.fetch(QZNOMPCA::KEYPCA01))
            return;
        GlobalRequest = ChangeRecord;
        ui::callProcedureOrNotice(QStringLiteral("UpdateQzNomPca"));
        GlobalRequest = NoRequest;
        refreshSummary();
    }

    // ---- search -----------------------------------------------------------------------

    // "Buscar Asistida" / "Buscar Avanzada": the employee the search window answers
    // opens in the form.
    void locateBySearch(bool advanced) override
    {
        loadHighlighted();
        const QString ficha = clip(advanced ? zundaril::ADVSEARCH() : zundaril::ASISEARCH()).left(10);
        list_->refresh();
        refreshSummary();
        if (ficha.isEmpty())
            return;
        if (!fetchLocatedEmployee(per_, ficha)) {
            refreshSummary();
            return;
        }
        const qint64 found = per_.currentId();
        list_->locateFromBuffer();
        refreshSummary();
        // The current tab may not list the employee: the form opens on the one found,
        // never on the row the list stopped at.
        if (list_->currentId() != found && !per_.fetchId(found))
            return;
        if (refuseTransferred())
            return;
        if (request_ != ViewRecord)
            callForm(ChangeRecord);
        refreshSummary();
        focusList();
    }

    // ---- dashboard -------------------------------------------------------------------

    void toggleDashboard()
    {
        const bool show = !dashboard_->isVisible();
        dashboard_->setVisible(show);
        listArea_->setVisible(!show);
        tablero_->setText(show ? QStringLiteral("Regresar") : QStringLiteral("Tablero"));
    }

    // Opens a viewer on the highlighted employee, then refreshes the window.
    void viewer(const QString &procedure, bool fichaBefore, int request = -1)
    {
        loadHighlighted();
        if (fichaBefore)
            GLO.FICHAUNO = clip(PER.FICHA);
        if (request >= 0)
            GlobalRequest = request;
        ui::callProcedureOrNotice(procedure);
        GlobalRequest = NoRequest;
        list_->refresh();
        refreshSummary();
    }

    void verFicha() { viewer(QStringLiteral("VER_FICHA_FRM"), false, ViewRecord); }
    void verVacaciones() { viewer(QStringLiteral("CONSULTAMOVVAC_BRW"), false); }
    void verSuspensiones() { viewer(QStringLiteral("Ver_Suspensiones"), false); }
    void verPrestamos() { viewer(QStringLiteral("VER_PRESTAMOS"), true); }
    void verConcepto() { viewer(QStringLiteral("Ver_Conceptos"), true); }
    void verAcumulados() { viewer(QStringLiteral("CONSULTARACUMTIPO_BR"), false); }
    void verNominas()
    {
        viewer(QStringLiteral("VER_NOMINAS"), false);
        GLO.FICHAUNO = clip(PER.FICHA);
    }

    void constancia()
    {
        loadHighlighted();
        GLO.FICHAUNO = clip(PER.FICHA);
        if (GLO.FICHAUNO.isEmpty())
            return;
        ReportKit::searchPath.clear();
        ReportKit::reportFile = (clip(GLO.REPORTES) + QStringLiteral("\\Constancia_Trabajo.rpt")).left(80);
        ReportKit::editAction = 0;
        // Windows run on the user-interface thread: the report is called like any
        // other procedure (the frame starts the report administrator the same way).
        ui::callProcedureOrNotice(QStringLiteral("DELPERSONAL_RPT"));
    }

    QWidget *listArea_ = nullptr;
    QWidget *dashboard_ = nullptr;
    QPushButton *tablero_ = nullptr;
    QLabel *foto_ = nullptr, *sueldo_ = nullptr, *sueldoLabel_ = nullptr, *monedaLabel_ = nullptr,
           *sueldoBc_ = nullptr;
    QList<std::pair<QLabel *, QLabel *>> activeOnly_;
    QList<QLabel *> levelNames_;
    QTableWidget *campos_ = nullptr;
    QHash<QByteArray, QPointer<QLabel>> summaryLabels_; // refreshSummary's labels by name
    qint64 summaryId_ = 0;        // the employee the summary shows (0: none)
    bool summaryPending_ = false; // summaryDue() has a refresh waiting
    int request_ = NoRequest;
    int response_ = RequestCancelled;
    bool salaryHidden_ = false;
};

} // namespace

void Personal_Brw()
{
    PersonalBrowse w;
    w.run();
    GlobalResponse = w.response();
}

} // namespace qz::personnel
