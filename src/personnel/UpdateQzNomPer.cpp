#include "personnel/UpdateQzNomPer.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "personnel/EmployeePhoto.h"
#include "personnel/EmployeeRules.h"
#include "personnel/EmployeeSave.h"
#include "personnel/Personal_Brw.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "platform/System.h"
#include "security/Permissions.h"
#include "ui/Browse.h"
#include "ui/Entries.h"
#include "ui/Form.h"
#include "ui/Images.h"
#include "ui/Message.h"
#include "ui/PleaseWait.h"
#include "ui/Procedures.h"
#include "ui/ValueLabel.h"
#include "zundaril/Lookups.h"
#include "zundaril/Zundaril.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace qz::personnel {

namespace {

using ui::Form;

const QString kTip = QStringLiteral("[F2] para presentar los registros disponibles.");

void setShown(QWidget *w, bool on)
{
    if (!w)
        return;
    w->setVisible(on);
    w->setEnabled(on);
}

// Lines of WINDOW_MEN while a save step runs.
void showProgress(const QString &one, const QString &two)
{
    if (!ui::windowMenOpen())
        ui::openWindowMen();
    GLO.MENSAJE = one;
    GLO.MENSAJE2 = two;
    ui::displayWindowMen();
}

class EmployeeForm : public Form {
public:
    EmployeeForm() : Form(QStringLiteral("UpdateQzNomPer")), per_(PER)
    {
        setWindowTitle(QStringLiteral("Datos del Integrante"));
        build();
    }

    int response() const { return response_; }

protected:
    bool init() override;
    bool completed() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // A field of the record on the screen: a typed entry or a drop list.
    struct Bind {
        QWidget *w;
        int field;
    };
    // What an empty lookup entry means: nothing (optional), a field the completion chain
    // insists on (entering the field after it opens its list again), or a code looked up
    // even when empty.
    enum class Need { Optional, Insisted, Always };
    struct Lk {
        ui::TypedEntry *entry = nullptr;
        QAbstractButton *button = nullptr;
        QLabel *name = nullptr;
        QString proc;
        const data::TableDef *def = nullptr;
        void *rec = nullptr;
        int key = 0, keyField = 0, nameField = -1;
        Need need = Need::Optional;
    };

    // building
    void build();
    // The entry of `field` (or `entry`, built for a value narrower than its field) on a
    // row of `f`, registered in field order; `required` puts the required mark beside it.
    template <class T = ui::TypedEntry>
    T *edit(QFormLayout *f, const QString &label, const char *name, int field, T *entry = nullptr,
            bool required = false);
    // The required mark of the entry `name`, placed by the caller.
    QLabel *requiredMark(const char *name);
    QComboBox *combo(QFormLayout *f, const QString &label, const char *name, int field,
                     const QList<std::pair<QString, QVariant>> &items);
    ui::TypedEntry *lookup(QFormLayout *f, const QString &label, const char *name, int field, const QString &proc,
                           const data::TableDef &def, void *rec, int key, int keyField, int nameField,
                           Need need = Need::Optional, bool inAcceptAll = true, Form::AcceptRule after = {});
    // Always a required field: the mark follows the calendar button.
    ui::DateEntry *dateWithCalendar(QFormLayout *f, const QString &label, const char *name, int field,
                                    QHBoxLayout *row);
    void bind(QWidget *w, int field);
    // The rule of a registered field, run after its entry was read.
    void rule(QWidget *w, Form::AcceptRule r) { rules_.insert(w, std::move(r)); }
    // The list buttons: "&Generar" first when `generar`; "&Agregar" before "&Modificar"
    // when `addFirst`.
    QWidget *listTab(const QString &title, ui::Browse *&browse, data::Table &table, int ficha, int key,
                     const QList<ui::BrowseColumn> &columns, const QString &proc, bool generar, bool addFirst = false);
    void generar(ui::Browse *b);

    // record <-> screen
    // The screen into PER; an entry whose text cannot be read leaves its field as it is.
    void toRecord();
    // PER onto the screen; unless `reload`, an entry whose text cannot be read keeps it
    // (the clerk still has to mend it).
    void fromRecord(bool reload = false);
    ui::TypedEntry *entryOf(int field) const;
    Lk *lookupOf(int field);
    // The code a lookup entry holds, as its table's key field takes it.
    static QVariant keyOf(const Lk &lk);
    static bool keyEmpty(const Lk &lk);
    static void showKey(Lk &lk, const QVariant &v);
    // An entry read now: false after its message, with the focus on it (its tab shown).
    bool readable(ui::TypedEntry *e);
    // Every enabled entry readable (before a check reads the record).
    bool readEntries();
    void showTabOf(QWidget *w);

    // rules
    int runLookup(const QString &procedure, int request);
    bool chooseFor(Lk &lk);
    void repeatLookup(int field);
    void refreshRules();
    void refreshNames();
    void showGroups(StateGroup g);
    void updateSecondCurrency();
    void computeAge();
    void computeSeniority();
    bool runChain();
    void focusField(EmpField f);
    void salaryQuestion(bool category);
    void loadSaved();
    void step(bool forward);
    bool writeEmployee(int request);
    void showPhoto();
    void tomarFoto();
    void seleccionarFoto();
    void ampliarFoto();
    void listButton(ui::Browse *b, const QString &proc, int request);
    bool ensureSituations();
    bool isInsert() const { return request_ == InsertRecord; }
    bool readOnly() const { return request_ == ViewRecord || request_ == DeleteRecord; }

    data::Table per_;
    int request_ = GlobalRequest;
    int response_ = RequestCancelled;
    QString permisos_;
    QList<Bind> binds_;
    QList<Lk> lookups_;

    QTabWidget *tabs_ = nullptr;
    QPushButton *ok_ = nullptr, *cancel_ = nullptr, *prev_ = nullptr, *next_ = nullptr;
    QLabel *edad_ = nullptr, *tipoEdad_ = nullptr, *tiempoSer_ = nullptr, *photo_ = nullptr;
    QLabel *monedaLabel_ = nullptr, *monedaAmount_ = nullptr, *sueldoPrompt_ = nullptr, *sueldoMark_ = nullptr;
    QToolButton *selectPhoto_ = nullptr, *enlarge_ = nullptr;
    QPushButton *takePhoto_ = nullptr;
    QGroupBox *vacGroup_ = nullptr, *susGroup_ = nullptr, *retGroup_ = nullptr;
    QStackedWidget *stateGroups_ = nullptr; // one of the three, or none
    QComboBox *estado_ = nullptr, *forcob_ = nullptr, *tipemp_ = nullptr, *sexo_ = nullptr, *tipopres_ = nullptr;
    ui::AmountEntry *sueldo_ = nullptr;
    QHash<QWidget *, Form::AcceptRule> rules_;
    QList<QWidget *> bankRow_, contractRow_, contractFields_;
    QList<QWidget *> levelRow_[5];
    data::Table pca_{PCA}, fam_{DFA}, not_{NTA};
    ui::Browse *pcaList_ = nullptr, *famList_ = nullptr, *notList_ = nullptr;

    // working values
    QString previousState_, currentState_;
    bool noCategoryQuestion_ = true, noPositionQuestion_ = true, okPressed_ = false, zeroWarned_ = false;
    bool chainPassed_ = false;
    LoadedValues loaded_;
    QString proposed_;       // the number proposed on opening for an insert
    bool takeNumber_ = false; // the clerk kept it: it is taken when saving
    Decimal loadedSalary_;
    QString loadedState_;
};

// ---- building ----------------------------------------------------------------------

void EmployeeForm::bind(QWidget *w, int field)
{
    binds_.append({w, field});
    // Registered in field order; the rules are attached afterwards.
    addField(w, [this, w](bool all) {
        const auto r = rules_.constFind(w);
        return r == rules_.constEnd() || !*r || (*r)(all);
    });
}

QLabel *EmployeeForm::requiredMark(const char *name)
{
    return ui::requiredMark(this, QLatin1String(name) + QStringLiteral("Requerido"));
}

template <class T>
T *EmployeeForm::edit(QFormLayout *f, const QString &label, const char *name, int field, T *entry, bool required)
{
    T *e = entry ? entry : ui::entryFor<T>(QZNOMPER::def(), field, QLatin1String(name), this);
    e->setObjectName(QLatin1String(name));
    if (required) {
        auto *row = new QHBoxLayout;
        row->addWidget(e);
        row->addWidget(requiredMark(name));
        f->addRow(label, row);
        if (auto *prompt = qobject_cast<QLabel *>(f->labelForField(row)))
            prompt->setBuddy(e);
    } else {
        f->addRow(label, e);
    }
    bind(e, field);
    return e;
}

QComboBox *EmployeeForm::combo(QFormLayout *f, const QString &label, const char *name, int field,
                               const QList<std::pair<QString, QVariant>> &items)
{
    auto *c = new QComboBox;
    c->setObjectName(QLatin1String(name));
    for (const auto &[text, value] : items)
        c->addItem(text, value.isValid() ? value : QVariant(text));
    f->addRow(label, c);
    bind(c, field);
    return c;
}

ui::TypedEntry *EmployeeForm::lookup(QFormLayout *f, const QString &label, const char *name, int field,
                                     const QString &proc, const data::TableDef &def, void *rec, int key, int keyField,
                                     int nameField, Need need, bool inAcceptAll, Form::AcceptRule after)
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    ui::TypedEntry *e = ui::entryFor(QZNOMPER::def().fields.at(size_t(field)), QLatin1String(name), row);
    e->setToolTip(kTip);
    auto *b = new QToolButton(row);
    b->setObjectName(QLatin1String(name) + QStringLiteral("Lookup"));
    b->setText(QStringLiteral("..."));
    setImageTip(b, QStringLiteral("Muestra ventana con datos disponibles."));
    h->addWidget(e);
    h->addWidget(b);
    // The fields the checks of "&Aceptar" insist on carry the required mark.
    if (need != Need::Optional)
        h->addWidget(requiredMark(name));
    QLabel *n = nullptr;
    if (nameField >= 0) {
        // The code's name takes what the row leaves, whatever it reads: a code typed or
        // chosen moves nothing on the page.
        n = new ui::ValueLabel(10, row);
        n->setObjectName(QLatin1String(name) + QStringLiteral("Nombre"));
        h->addWidget(n, 1);
    } else {
        h->addStretch(1);
    }
    f->addRow(label, row);
    binds_.append({e, field});
    lookups_.append(Lk{e, b, n, proc, &def, rec, key, keyField, nameField, need});

    Form::Lookup l;
    l.button = b;
    l.required = need == Need::Always;
    l.inAcceptAll = inAcceptAll;
    l.isEmpty = [this, field](const QString &) { return keyEmpty(*lookupOf(field)); };
    l.find = [this, field](const QString &) {
        Lk *k = lookupOf(field);
        k->def->clear(k->rec);
        k->def->set(k->rec, k->keyField, keyOf(*k));
        const data::Found found = data::Table(*k->def, k->rec).lookup(k->key);
        // A typed code found shows its name, as one chosen from the list does: the row
        // just read holds it.
        if (found.yes() && k->name)
            k->name->setText(k->def->get(k->rec, k->nameField).toString());
        return found;
    };
    l.choose = [this, field] { return chooseFor(*lookupOf(field)); };
    addLookup(e, l, std::move(after));
    return e;
}

// The birth and entry dates: the entry, then its calendar button on `row`.
ui::DateEntry *EmployeeForm::dateWithCalendar(QFormLayout *f, const QString &label, const char *name, int field,
                                              QHBoxLayout *row)
{
    auto *e = ui::entryFor<ui::DateEntry>(QZNOMPER::def(), field, QLatin1String(name), this);
    row->addWidget(e);
    row->addWidget(e->calendarButton());
    row->addWidget(requiredMark(name));
    // The date chosen is accepted like a typed one when the clerk leaves the entry.
    connect(e, &ui::DateEntry::picked, this, [this, e] { focusControl(e); });
    f->addRow(label, row);
    bind(e, field);
    return e;
}

QWidget *EmployeeForm::listTab(const QString &title, ui::Browse *&browse, data::Table &table, int ficha, int key,
                               const QList<ui::BrowseColumn> &columns, const QString &proc, bool generar,
                               bool addFirst)
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    browse = new ui::Browse(table, page);
    browse->setObjectName(QStringLiteral("lista") + title);
    for (const ui::BrowseColumn &c : columns)
        browse->addColumn(c);
    browse->addTab({QString(), key,
                    [&table, ficha](QVariantList &b) {
                        b << PER.FICHA;
                        return table.col(ficha) + QStringLiteral(" = ?");
                    },
                    -1});
    // One order without a caption and no locator: neither a tab strip nor an entry shows.
    browse->tabBar()->hide();
    browse->locator()->hide();
    v->addWidget(browse, 1);
    auto *tools = new QGroupBox(QStringLiteral("Herramientas"), page);
    auto *h = new QHBoxLayout(tools);
    ui::Browse *b = browse;
    if (generar) {
        auto *g = new QPushButton(QStringLiteral("&Generar"), tools);
        h->addWidget(g);
        connect(g, &QPushButton::clicked, this, [this, b] { this->generar(b); });
    }
    std::pair<const char *, int> actions[] = {
        {"&Modificar", ChangeRecord}, {"&Agregar", InsertRecord}, {"&Borrar", DeleteRecord}};
    if (addFirst)
        std::swap(actions[0], actions[1]);
    for (const auto &[text, request] : actions) {
        auto *btn = new QPushButton(QString::fromUtf8(text), tools);
        h->addWidget(btn);
        const int r = request;
        connect(btn, &QPushButton::clicked, this, [this, b, proc, r] { listButton(b, proc, r); });
    }
    connect(browse, &ui::Browse::rowActivated, this, [this, b, proc] {
        if (b->currentId() != 0)
            listButton(b, proc, ChangeRecord);
    });
    v->addWidget(tools);
    return page;
}

// "&Generar" and F3 in the additional-fields list: the missing rows of the employee.
void EmployeeForm::generar(ui::Browse *b)
{
    if (readOnly())
        return;
    if (!ui::confirm(QStringLiteral("Esta Ud. Seguro de ejecutar este Proceso"), true))
        return;
    toRecord();
    QString error;
    data::Transaction tr;
    bool ok = tr.started();
    if (!ok)
        error = QStringLiteral("Error: iniciando la transacción, Error : ") + tr.errorText();
    ok = ok && generarCamposAdicionales(PER.FICHA, QStringLiteral("Procesando Campo "), showProgress, &error)
         && tr.commit();
    if (!ok && error.isEmpty())
        error = QStringLiteral("Error generando campos adicionales| Error: ") + tr.errorText();
    ui::closeWindowMen();
    if (!ok) {
        tr.rollback();
        ui::errorMessage(error);
    }
    b->refresh();
}

void EmployeeForm::build()
{
    using P = QZNOMPER;
    auto *layout = new QVBoxLayout(this);
    setActionLineFor(request_, QStringLiteral("Incluyendo Datos Integrante"), QStringLiteral("Modificando Datos Integrante"),
                     QStringLiteral("Borrando registro"), QStringLiteral("Ver registro"));
    layout->addWidget(actionLine());
    tabs_ = new QTabWidget(this);
    // Every tab's caption stays in sight ("6) Notas" included): no scroll arrows. On a
    // screen too narrow for them all the captions are cut, not the window.
    tabs_->tabBar()->setUsesScrollButtons(false);
    tabs_->tabBar()->setElideMode(Qt::ElideRight);
    layout->addWidget(tabs_, 1);

    // 1) Datos Generales
    auto *p1 = new QWidget;
    auto *p1h = new QHBoxLayout(p1);
    auto *g1 = new QFormLayout;
    p1h->addLayout(g1, 1);
    lookup(g1, QStringLiteral("Nacionalidad:"), "nacionalidad", P::F_NACIONALIDAD, QStringLiteral("NACIONALIDADES_BRW"),
           NACIONALIDADES::def(), &NAC, NACIONALIDADES::KEYNAC01, NACIONALIDADES::F_NACIONALIDAD, -1, Need::Insisted);
    auto *cedula = edit<ui::TextEntry>(g1, QStringLiteral("Doc.Identidad:"), "cedula", P::F_CEDULA, nullptr, true);
    edit(g1, QStringLiteral("ID.Fiscal:"), "docFiscal", P::F_DOC_FISCAL);
    auto *apellidos = edit<ui::TextEntry>(g1, QStringLiteral("A&pellidos:"), "apellidos", P::F_APELLIDOS, nullptr, true);
    auto *nombres = edit<ui::TextEntry>(g1, QStringLiteral("&Nombres:"), "nombres", P::F_NOMBRES, nullptr, true);
    sexo_ = combo(g1, QStringLiteral("Sexo"), "sexo", P::F_SEXO, {{QStringLiteral("Masculino"), {}}, {QStringLiteral("Femenino"), {}}});
    auto *nacRow = new QHBoxLayout;
    ui::DateEntry *fecnac = dateWithCalendar(g1, QStringLiteral("Fecha nacimiento:"), "fecnac", P::F_FECNAC, nacRow);
    // The age beside the date keeps its room whether it shows or not: a date typed moves
    // nothing on the row.
    edad_ = new ui::ValueLabel(3);
    edad_->setObjectName(QStringLiteral("edad"));
    tipoEdad_ = new ui::ValueLabel(5);
    tipoEdad_->setObjectName(QStringLiteral("tipoEdad"));
    nacRow->addWidget(edad_);
    nacRow->addWidget(tipoEdad_);
    ui::TypedEntry *lugar = lookup(g1, QStringLiteral("L&ugar:"), "lugarnac", P::F_LUGARNAC, QStringLiteral("Kx_Lugares_Brw"),
                                   KXLUGARES::def(), &KXLU, KXLUGARES::KEYKXLU01, KXLUGARES::F_LUGAR, -1);
    edit(g1, QStringLiteral("&Dirección:"), "direccion", P::F_DIRECCION);
    lookup(g1, QStringLiteral("Región 1:"), "region1", P::F_NOMBREEGEO1, QStringLiteral("SELECTREGION1_BRW"),
           ENTIDADGEO1::def(), &ENG1, ENTIDADGEO1::KEYENG101, ENTIDADGEO1::F_NOMBREEGEO1, -1);
    lookup(g1, QStringLiteral("Región 2:"), "region2", P::F_NOMBREEGEO2, QStringLiteral("SELECTREGION2_BRW"),
           ENTIDADGEO2::def(), &ENG2, ENTIDADGEO2::KEYENG202, ENTIDADGEO2::F_NOMBREEGEO2, -1);
    lookup(g1, QStringLiteral("Región 3:"), "region3", P::F_NOMBREEGEO3, QStringLiteral("SELECTREGION3_BRW"),
           ENTIDADGEO3::def(), &ENG3, ENTIDADGEO3::KEYENG302, ENTIDADGEO3::F_NOMBREEGEO3, -1);
    // The tab is laid out in three columns so that the form fits a laptop screen.
    auto *g1b = new QFormLayout;
    auto *middle = new QVBoxLayout;
    middle->addLayout(g1b);
    p1h->addLayout(middle, 1);
    const std::tuple<const char *, const char *, int, int> phones[] = {
        {"codAreaTel", "telefonos", P::F_CODAREATEL, P::F_TELEFONOS},
        {"codAreaTel1", "telefonos1", P::F_CODAREATEL1, P::F_TELEFONOS1},
        {"codAreaTel2", "telefonos2", P::F_CODAREATEL2, P::F_TELEFONOS2}};
    for (const auto &[area, number, fa, fn] : phones) {
        edit(g1b, QStringLiteral("Cód.Area:"), area, fa);
        edit(g1b, QStringLiteral("Nro.teléfono:"), number, fn);
    }
    edit(g1b, QStringLiteral("&e-mail"), "email", P::F_EMAIL);
    QList<std::pair<QString, QVariant>> civil;
    for (const char *c : {"Soltero(a)", "Casado(a)", "Divorciado(a)", "Viudo(a)", "Concubino(a)", "Otros"})
        civil.append({QString::fromUtf8(c), {}});
    combo(g1b, QStringLiteral("Estado civil"), "edocivil", P::F_EDOCIVIL, civil);
    edit<ui::WholeEntry>(g1b, QStringLiteral("Nro hijos:"), "nrohijos", P::F_NROHIJOS);
    const QList<std::pair<QString, QVariant>> siNo{{QStringLiteral("Si"), {}}, {QStringLiteral("No"), {}}};
    combo(g1b, QStringLiteral("¿Posee licencia de conducir?"), "licencia", P::F_LICENCIACOND, siNo);
    combo(g1b, QStringLiteral("¿Posee vehiculo?"), "vehiculo", P::F_VEHICULO, siNo);
    lookup(g1b, QStringLiteral("&Profesión:"), "codpro", P::F_CODPRO, QStringLiteral("SelectQzNomPro"), QZNOMPRO::def(),
           &PRO, QZNOMPRO::KEYPRO01, QZNOMPRO::F_CODORG, QZNOMPRO::F_DESCRIP, Need::Insisted);
    estado_ = combo(g1b, QStringLiteral("&Situación:"), "estado", P::F_ESTADO, {});

    auto *right = new QVBoxLayout;
    p1h->addLayout(right);
    vacGroup_ = new QGroupBox(QStringLiteral("Vacaciones"));
    auto *vg = new QFormLayout(vacGroup_);
    auto *fechavac = edit<ui::DateEntry>(vg, QStringLiteral("&Salida Vacac.:"), "fechavac", P::F_FECHAVAC);
    auto *fechareivac = edit<ui::DateEntry>(vg, QStringLiteral("&Reintegro Vacac.:"), "fechareivac", P::F_FECHAREIVAC);
    // The year the vacation belongs to.
    edit(vg, QStringLiteral("&Periodo:"), "periodo", P::F_PERIODO, new ui::WholeEntry(0, 9999, this));
    susGroup_ = new QGroupBox(QStringLiteral("Suspensión"));
    auto *sg = new QFormLayout(susGroup_);
    auto *fechasus = edit<ui::DateEntry>(sg, QStringLiteral("&Desde:"), "fechasus", P::F_FECHASUS);
    auto *fechareisus = edit<ui::DateEntry>(sg, QStringLiteral("&Hasta:"), "fechareisus", P::F_FECHAREISUS);
    lookup(sg, QStringLiteral("Tipo:"), "codidi", P::F_CODIDI, QStringLiteral("SelectQzNomMpe"), QZNOMMPE::def(), &MPE,
           QZNOMMPE::KEYMPE01, QZNOMMPE::F_CODIGO, QZNOMMPE::F_DESCRIP);
    retGroup_ = new QGroupBox(QStringLiteral("Retiro"));
    auto *rg = new QFormLayout(retGroup_);
    edit<ui::DateEntry>(rg, QStringLiteral("&Fecha de Retiro:"), "fecharetiro", P::F_FECHARETIRO);
    lookup(rg, QStringLiteral("&Tipo de retiro.:"), "codtli", P::F_COD_TLI, QStringLiteral("SelectTipoLiqPER"),
           QZNOMTLI::def(), &TLI, QZNOMTLI::KEYTAC01, QZNOMTLI::F_COD_TLI, -1);
    edit<ui::AmountEntry>(rg, QStringLiteral("&Monto retiro:"), "montoliq", P::F_MONTOLIQ)->setAllowNegative(false);
    // The state's group shows under "Situación", Tab going on to it; the room of the
    // largest is kept whichever shows (or none), so a state picked moves nothing.
    stateGroups_ = new QStackedWidget;
    stateGroups_->setObjectName(QStringLiteral("gruposSituacion"));
    stateGroups_->addWidget(new QWidget);
    for (QGroupBox *g : {vacGroup_, susGroup_, retGroup_}) {
        g->setEnabled(false);
        stateGroups_->addWidget(g);
    }
    middle->addWidget(stateGroups_);
    middle->addStretch(1);
    photo_ = new QLabel;
    photo_->setObjectName(QStringLiteral("foto"));
    photo_->setFixedSize(120, 140);
    photo_->setScaledContents(true);
    photo_->setFrameShape(QFrame::Box);
    right->addWidget(photo_);
    // "Tomar foto" over the other two: the column is as narrow as the photo.
    auto *photoButtons = new QGridLayout;
    takePhoto_ = new QPushButton(QStringLiteral("Tomar foto"));
    takePhoto_->setAutoDefault(false);
    selectPhoto_ = new QToolButton;
    selectPhoto_->setObjectName(QStringLiteral("seleccionarFoto"));
    selectPhoto_->setText(QStringLiteral("..."));
    setImageTip(selectPhoto_, QStringLiteral("Permite seleccionar la imagen del integrante."));
    enlarge_ = new QToolButton;
    enlarge_->setObjectName(QStringLiteral("ampliarFoto"));
    enlarge_->setText(QStringLiteral("+"));
    setImageTip(enlarge_, QStringLiteral("Permite ampliar la imagen de integrante."));
    // The photo buttons act on the record: they take no focus, so leaving a field for
    // them runs no check of the fields around them.
    for (QWidget *w : std::initializer_list<QWidget *>{takePhoto_, selectPhoto_, enlarge_})
        w->setFocusPolicy(Qt::NoFocus);
    photoButtons->addWidget(takePhoto_, 0, 0, 1, 2);
    photoButtons->addWidget(selectPhoto_, 1, 0);
    photoButtons->addWidget(enlarge_, 1, 1);
    right->addLayout(photoButtons);
    right->addStretch(1);
    connect(takePhoto_, &QPushButton::clicked, this, [this] { tomarFoto(); });
    connect(selectPhoto_, &QToolButton::clicked, this, [this] { seleccionarFoto(); });
    connect(enlarge_, &QToolButton::clicked, this, [this] { ampliarFoto(); });
    tabs_->addTab(p1, QStringLiteral("&1) Datos Generales"));

    // 2) Datos laborales
    auto *p2 = new QWidget;
    auto *p2h = new QHBoxLayout(p2);
    auto *contratacion = new QGroupBox(QStringLiteral("Datos de la Contratación"));
    auto *g2 = new QFormLayout(contratacion);
    // The employee number names the employee: one typed past the field's width is
    // refused, never cut into another number.
    auto *ficha = edit<ui::TextEntry>(g2, QStringLiteral("Nro. Ficha:"), "ficha", P::F_FICHA,
                                      ui::criterionFor(QZNOMPER::def(), P::F_FICHA, QStringLiteral("ficha"), this), true);
    ui::DateEntry *fecing = dateWithCalendar(g2, QStringLiteral("Fecha Ingreso:"), "fecing", P::F_FECING, new QHBoxLayout);
    tiempoSer_ = new QLabel;
    tiempoSer_->setObjectName(QStringLiteral("antiguedad"));
    g2->addRow(QStringLiteral("Antiguedad:"), tiempoSer_);
    tipopres_ = combo(g2, QStringLiteral("&Prestaciones de antiguedad en:"), "tipopres", P::F_TIPOPRES,
                      {{QStringLiteral("Fideicomiso individual"), 1},
                       {QStringLiteral("Fondo de prestaciones de antiguedad"), 2},
                       {QStringLiteral("Contabilidad de la empresa"), 3}});
    forcob_ = combo(g2, QStringLiteral("&Tipo Cobro:"), "forcob", P::F_FORCOB,
                    {{QStringLiteral("Efectivo"), {}}, {QStringLiteral("Cheque"), {}}, {QStringLiteral("Deposito Ahorro"), {}},
                     {QStringLiteral("Deposito Cta.Corriente"), {}}, {QStringLiteral("Deposito F.A.L."), {}}});
    ui::TypedEntry *banco = lookup(g2, QStringLiteral("&Banco:"), "codbancob", P::F_CODBANCOB, QStringLiteral("SELECTQZNOMBAN"),
                                   QZNOMBAN::def(), &BAN, QZNOMBAN::KEYBAN01, QZNOMBAN::F_CODBAN, QZNOMBAN::F_DESCRIP);
    auto *cuenta = edit<ui::TextEntry>(g2, QStringLiteral("C&uenta:"), "cuentacob", P::F_CUENTACOB);
    bankRow_ = {banco->parentWidget(), g2->labelForField(banco->parentWidget()), cuenta, g2->labelForField(cuenta)};
    ui::TypedEntry *bancoAux = lookup(g2, QStringLiteral("&Banco Aux.:"), "codbanlph", P::F_CODBANLPH, QStringLiteral("SELECTQZNOMBAN"),
                                      QZNOMBAN::def(), &BAN, QZNOMBAN::KEYBAN01, QZNOMBAN::F_CODBAN, QZNOMBAN::F_DESCRIP,
                                      Need::Optional, false);
    auto *cuentaAux = edit(g2, QStringLiteral("C&uenta:"), "cuentalph", P::F_CUENTALPH);
    tipemp_ = combo(g2, QStringLiteral("&Tipo Contrato:"), "tipemp", P::F_TIPEMP,
                    {{QStringLiteral("Fijo o tiempo indeterminado"), QStringLiteral("Fijo")},
                     {QStringLiteral("Contratado o tiempo determinado"), QStringLiteral("Contratado")},
                     {QStringLiteral("Temporal o obra determinada"), QStringLiteral("Temporal")},
                     {QStringLiteral("Eventual"), {}},
                     {QStringLiteral("Pasante"), {}}});
    // Days of a contract: the end date it gives stays a date the program can show.
    auto *dias = edit(g2, QStringLiteral("Días:"), "diascontrato", P::F_DIASCONTRATO, new ui::WholeEntry(0, 999999, this));
    auto *fecfin = edit<ui::DateEntry>(g2, QStringLiteral("&Fec.Vencimiento:"), "fecfin", P::F_FECFIN);
    contractFields_ = {dias, g2->labelForField(dias), fecfin, g2->labelForField(fecfin)};
    sueldo_ = edit<ui::AmountEntry>(g2, QStringLiteral("&Monto sueldo o salario:"), "suesal", P::F_SUESAL, nullptr, true);
    sueldo_->setAllowNegative(false);
    for (QLabel *l : contratacion->findChildren<QLabel *>())
        if (l->buddy() == sueldo_)
            sueldoPrompt_ = l;
    // Required only where the company refuses a salary of zero (set on opening).
    sueldoMark_ = contratacion->findChild<QLabel *>(QStringLiteral("suesalRequerido"));
    monedaLabel_ = new QLabel;
    monedaLabel_->setObjectName(QStringLiteral("monedaLabel"));
    monedaAmount_ = new QLabel;
    monedaAmount_->setObjectName(QStringLiteral("sueldoBC"));
    g2->addRow(monedaLabel_, monedaAmount_);
    p2h->addWidget(contratacion, 1);

    auto *ubicacion = new QGroupBox(QStringLiteral("Ubicación Funcional"));
    auto *g3 = new QFormLayout(ubicacion);
    lookup(g3, QStringLiteral("&Nomina / Planilla:"), "tipnom", P::F_TIPNOM, QStringLiteral("SELECTQZNOMTIP"),
           QZNOMTIP::def(), &TIP, QZNOMTIP::KEYTIP01, QZNOMTIP::F_CODTIP, QZNOMTIP::F_DESCRIP, Need::Insisted, false);
    ui::TypedEntry *contrato = lookup(g3, QStringLiteral("Contrato:"), "contrato", P::F_CONTRATO, QStringLiteral("SelectQzNomMct"),
                                      QZNOMMCT::def(), &MCT, QZNOMMCT::KEYMCT01, QZNOMMCT::F_CONTRATO, QZNOMMCT::F_DESCRIP);
    contractRow_ = {contrato->parentWidget(), g3->labelForField(contrato->parentWidget())};
    const QString levelNames[5] = {DCT.NOMNIV1, DCT.NOMNIV2, DCT.NOMNIV3, DCT.NOMNIV4, DCT.NOMNIV5};
    struct Level {
        const char *name, *proc;
        const data::TableDef &def;
        void *rec;
        int perField;
    } levels[5] = {{"codsuc", "SELECTQZNOMSUC", QZNOMSUC::def(), &SUC, P::F_CODSUC},
                   {"coddir", "SELECTQZNOMDIR", QZNOMDIR::def(), &DIR, P::F_CODDIR},
                   {"codvp", "SELECTQZNOMVIP", QZNOMVIP::def(), &VIP, P::F_CODVP},
                   {"codger", "SELECTQZNOMGER", QZNOMGER::def(), &GER, P::F_CODGER},
                   {"coddep", "SELECTQZNOMDEP", QZNOMDEP::def(), &DEP, P::F_CODDEP}};
    ui::TypedEntry *levelEntries[5];
    for (int i = 0; i < 5; ++i) {
        const Level &l = levels[i];
        levelEntries[i] = lookup(g3, clip(levelNames[i]) + QLatin1Char(':'), l.name, l.perField, QString::fromLatin1(l.proc),
                                 l.def, l.rec, 0, 0, 1, i == 0 ? Need::Always : Need::Optional, i != 3);
        levelRow_[i] = {levelEntries[i]->parentWidget(), g3->labelForField(levelEntries[i]->parentWidget())};
    }
    lookup(g3, QStringLiteral("Cuadrilla:"), "nrocuadrilla", P::F_NROCUADRILLA, QStringLiteral("Cuadrillas_Brw"),
           QZNOMCUA::def(), &CUA, QZNOMCUA::KEYCUA01, QZNOMCUA::F_NROCUADRILLA, QZNOMCUA::F_NOMCUADRILLA);
    // Accepting a category or a position offers its group's salary (never in the accept-all pass).
    const auto offerSalary = [this](bool category) {
        return [this, category](bool all) {
            if (!all)
                salaryQuestion(category);
            return true;
        };
    };
    ui::TypedEntry *codcat = lookup(g3, QStringLiteral("Cat&egoría:"), "codcat", P::F_CODCAT, QStringLiteral("SelectQzNomCat"),
                                    QZNOMCAT::def(), &CAT, QZNOMCAT::KEYCAT01, QZNOMCAT::F_CODORG, QZNOMCAT::F_DESCRIP,
                                    Need::Insisted, true, offerSalary(true));
    ui::TypedEntry *cargo = lookup(g3, QStringLiteral("Ca&rgo:"), "codcargo", P::F_CODCARGO, QStringLiteral("SelectQzNomCar"),
                                   QZNOMCAR::def(), &CAR, QZNOMCAR::KEYCAR01, QZNOMCAR::F_COD_CAR, QZNOMCAR::F_DES_CAR,
                                   Need::Optional, true, offerSalary(false));
    p2h->addWidget(ubicacion, 1);
    tabs_->addTab(p2, QStringLiteral("&2) Datos laborales"));

    // 3) Resumen fortalezas - CV
    auto *p3 = new QWidget;
    auto *g4 = new QFormLayout(p3);
    lookup(g4, QStringLiteral("Area de interés:"), "areainteres", P::F_AREAINTERES, QStringLiteral("KX_Interes_Brw"),
           KXINTERES::def(), &KXIN, KXINTERES::KEYKXIN01, KXINTERES::F_AREAINTERES, -1);
    edit(g4, QStringLiteral("Resumen especialidad (máx 100 caracteres):"), "resumenEspecial", P::F_RESUMEN_ESPECIAL);
    edit(g4, QStringLiteral("Resumen nivel academico (máx 100 caracteres):"), "resumenNivel", P::F_RESUMEN_NIVELACA);
    edit(g4, QStringLiteral("Resumen conocimientos (máx 100 caracteres):"), "resumenConoc", P::F_RESUMEN_CONOC);
    edit(g4, QStringLiteral("Resumen experiencia (máx 255 caracteres):"), "resumenExperi", P::F_RESUMEN_EXPERI);
    auto *cv = new QGroupBox(QStringLiteral("Detalle CV"));
    auto *cvh = new QHBoxLayout(cv);
    const std::pair<const char *, const char *> cvButtons[] = {
        {"Estudios", "BrowseKXElegiblesestudios_PER"}, {"Lenguaje", "BrowseKXElegibleslenguages_PER"},
        {"Experiencia", "BrowseKXElegiblesexperiencia_PER"}, {"Areas interés", "BrowseKXElegiblesinteres_PER"},
        {"Otros", "BrowseKXElegiblesotros_PER"}};
    for (const auto &[text, proc] : cvButtons) {
        auto *b = new QPushButton(QString::fromUtf8(text), cv);
        b->setAutoDefault(false);
        cvh->addWidget(b);
        const QString name = QString::fromLatin1(proc);
        connect(b, &QPushButton::clicked, this, [this, name] {
            toRecord();
            const int saved = GlobalRequest;
            ui::callProcedureOrNotice(name);
            GlobalRequest = saved;
            fromRecord();
        });
    }
    g4->addRow(cv);
    tabs_->addTab(p3, QStringLiteral("&3) Resumen fortalezas - CV"));

    // 4) to 6): the employee's additional fields, family and notes
    tabs_->addTab(listTab(QStringLiteral("Constantes"), pcaList_, pca_, QZNOMPCA::F_FICHA, QZNOMPCA::KEYPCA01,
                          {{QStringLiteral("Constante"), QZNOMPCA::F_ID, QStringLiteral("n06"), 8},
                           {QStringLiteral("Nombre"), QZNOMPCA::F_ID, QStringLiteral("s40"), 40, {}, false,
                            {&QZNOMCAM::def(), QZNOMCAM::F_ID, QZNOMCAM::F_ETIQUETA, QZNOMPCA::F_ID}},
                           // A value from an auxiliary table is named by its row there.
                           {QStringLiteral("Valor"), QZNOMPCA::F_VALOR, QStringLiteral("s40"), 40,
                            [](const ui::BrowseRow &row) {
                                if (clip(row.text(QZNOMPCA::F_TIPO)) != QLatin1String("T"))
                                    return row.text(QZNOMPCA::F_VALOR);
                                DTA.clear();
                                DTA.CODORGH = row.text(QZNOMPCA::F_CODORGH);
                                DTA.CODORGD = row.text(QZNOMPCA::F_CODORGD);
                                return data::Table(DTA).fetch(QZNOMDTA::KEYDTA01) ? clip(DTA.DESCRIP) : QString();
                            }},
                           {QStringLiteral("T"), QZNOMPCA::F_TIPO, {}, 2},
                           {QStringLiteral("Código"), QZNOMPCA::F_CODORGH, {}, 10},
                           {QStringLiteral("Código"), QZNOMPCA::F_CODORGD, {}, 10},
                           {QStringLiteral("Ficha"), QZNOMPCA::F_FICHA, {}, 10},
                           {QStringLiteral("ID"), QZNOMPCA::F_ID, {}, 8}},
                          QStringLiteral("UpdateQzNomPca"), true),
                  QStringLiteral("&4) Constantes (Campos Adicionales)"));
    tabs_->addTab(listTab(QStringLiteral("Familiares"), famList_, fam_, QZNOMFAM::F_FICHA, QZNOMFAM::KEYDFA04,
                          {{QStringLiteral("Doc. Identidad"), QZNOMFAM::F_CED_FAM, {}, 20},
                           {QStringLiteral("Nombre"), QZNOMFAM::F_NOM_FAM, QStringLiteral("s40"), 40},
                           {QStringLiteral("Parentesco"), QZNOMFAM::F_COD_PAR, QStringLiteral("s30"), 30,
                            [](const ui::BrowseRow &row) {
                                return describeCode(PAT, row.text(QZNOMFAM::F_COD_PAR), &QZNOMPAT::CODORG,
                                                    QZNOMPAT::KEYPAR01, &QZNOMPAT::DESCRIP);
                            }},
                           {QStringLiteral("CONTROL"), QZNOMFAM::F_CONTROL, QStringLiteral("n08"), 8},
                           {QStringLiteral("Ficha"), QZNOMFAM::F_FICHA, {}, 10}},
                          QStringLiteral("UpdateQzNomFam"), false),
                  QStringLiteral("&5) Familiares y dependientes"));
    tabs_->addTab(listTab(QStringLiteral("Notas"), notList_, not_, QZNOMNOT::F_FICHA, QZNOMNOT::KEYNTA02,
                          {{QStringLiteral("Numero"), QZNOMNOT::F_NRONOTA, QStringLiteral("n08"), 8},
                           {QStringLiteral("Nota"), QZNOMNOT::F_DESNOTA, QStringLiteral("s60"), 60}},
                          QStringLiteral("UpdateNotasPer_Frm"), false, true),
                  QStringLiteral("&6) Notas"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    prev_ = new QPushButton(QStringLiteral("Ant&erior"));
    next_ = new QPushButton(QStringLiteral("P&róximo"));
    ok_ = new QPushButton(QStringLiteral("&Aceptar"));
    cancel_ = new QPushButton(QStringLiteral("&Cancelar"));
    for (QPushButton *b : {prev_, next_, ok_, cancel_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(prev_, &QPushButton::clicked, this, [this] { step(false); });
    connect(next_, &QPushButton::clicked, this, [this] { step(true); });
    connect(ok_, &QPushButton::clicked, this, [this] { okPressed_ = true; });
    setOkButton(ok_);
    setCancelButton(cancel_);

    // ---- field rules ----
    rule(cedula, [this, cedula, apellidos](bool all) {
        if (all || !isInsert() || clip(cedula->value()).isEmpty())
            return true;
        APE.clear();
        APE.CEDULA = clip(cedula->value());
        const data::Found found = data::Table(QZNOMPER::def(), &APE).lookup(QZNOMPER::KEYPER01);
        if (found.failed()) {
            ui::readError(found);
            return false;
        }
        if (found.yes()) {
            ui::warningMessage(QStringLiteral("Advertecia: El Nro de Doc.Identidad indicado ya existe."));
            focusControl(apellidos);
        }
        return true;
    });
    auto nameRule = [this](ui::TextEntry *e) {
        return [this, e](bool) {
            // Stored without leading blanks; the full name follows both parts.
            QString v = e->value();
            while (v.startsWith(QLatin1Char(' ')))
                v.remove(0, 1);
            if (v != e->value())
                e->setValue(v);
            toRecord();
            return true;
        };
    };
    rule(apellidos, nameRule(apellidos));
    rule(nombres, nameRule(nombres));
    onFocusIn(apellidos, [this, cedula] {
        if (clip(cedula->value()).isEmpty()) {
            ui::warningMessage(QStringLiteral("No ha indicado el documento de identidad."));
            focusControl(cedula);
        }
    });
    onFocusIn(nombres, [this, apellidos] {
        if (clip(apellidos->value()).isEmpty()) {
            ui::warningMessage(QStringLiteral("No ha indicado los apellidos del integrante."));
            focusControl(apellidos);
        }
    });
    onFocusIn(sexo_, [this, nombres] {
        if (clip(nombres->value()).isEmpty()) {
            ui::warningMessage(QStringLiteral("No ha indicado los nombres del integrante."));
            focusControl(nombres);
        }
    });
    // The birth date as read: none, or one after today, is refused with its message.
    const auto birthDate = [this, fecnac](bool leaving) {
        const qint32 d = fecnac->value();
        if (d == 0 || d > today()) {
            ui::warningMessage(d == 0 ? QStringLiteral("No ha indicado la fecha de nacimiento")
                                      : QStringLiteral("La fecha de nacimiento no puede ser mayor a la fecha actual."));
            if (!leaving)
                focusControl(fecnac);
            return false;
        }
        PER.FECNAC = d;
        computeAge();
        return true;
    };
    rule(fecnac, [birthDate](bool) { return birthDate(true); });
    onFocusIn(lugar, [this, fecnac, birthDate] {
        if (readable(fecnac))
            birthDate(false);
    });
    onFocusIn(estado_, [this] {
        if (keyEmpty(*lookupOf(QZNOMPER::F_CODPRO)))
            repeatLookup(QZNOMPER::F_CODPRO);
    });
    connect(estado_, &QComboBox::activated, this, [this] { markChanged(estado_); });
    rule(estado_, [this](bool all) {
        // What a change of situation clears is the clerk's doing, never the accept-all pass's.
        if (all)
            return true;
        toRecord();
        showGroups(applySituation(PER, estado_->currentText(), loadedState_, isInsert(),
                                  security::switchedOn(permisos_, 41)));
        currentState_ = clip(estado_->currentText());
        fromRecord();
        return true;
    });
    rule(ficha, [this, ficha](bool all) {
        if (!isInsert())
            return true;
        // Blanks around a number are not part of it: " 101" is 101.
        if (ficha->value() != ficha->value().trimmed())
            ficha->setValue(ficha->value().trimmed());
        if (const QString refusal = fichaRefusal(ficha->value()); !refusal.isEmpty()) {
            ui::warningMessage(refusal);
            return false;
        }
        if (all || ficha->value().isEmpty())
            return true;
        APE.clear();
        APE.FICHA = ficha->value();
        const data::Found found = data::Table(QZNOMPER::def(), &APE).lookup(QZNOMPER::KEYPER03);
        if (found.failed())
            ui::readError(found);
        if (found.yes()) {
            ui::warningMessage(QStringLiteral("El Numero de ficha indicado, ya existe."));
            ficha->clear();
        }
        return found.no();
    });
    // A suspension or a vacation cannot end before it starts.
    const auto returnDate = [this](StateGroup group, ui::DateEntry *desde, ui::DateEntry *hasta) {
        rule(hasta, [desde, hasta, group](bool all) {
            // The accept-all pass leaves it to the checks of "&Aceptar", which know the state.
            if (all)
                return true;
            const QString refusal = reintegroRefusal(group, desde->value(), hasta->value());
            if (refusal.isEmpty())
                return true;
            ui::warningMessage(refusal);
            return false;
        });
    };
    returnDate(StateGroup::Suspension, fechasus, fechareisus);
    returnDate(StateGroup::Vacation, fechavac, fechareivac);
    onFocusIn(fecing, [this, ficha] {
        if (clip(ficha->value()).isEmpty()) {
            ui::warningMessage(QStringLiteral("No ha indicado el nro. de ficha o identificador del integrante."));
            focusControl(ficha);
        }
    });
    rule(fecing, [this](bool) {
        toRecord();
        computeSeniority();
        return true;
    });
    onFocusIn(tipopres_, [this, fecing, fecnac] {
        if (!readable(fecing) || !readable(fecnac))
            return;
        toRecord();
        ui::TypedEntry *target = nullptr;
        if (PER.FECING == 0) {
            ui::warningMessage(QStringLiteral("No ha indicado la fecha de ingreso del integrante."));
            target = fecing;
        } else if (PER.FECING < PER.FECNAC) {
            ui::warningMessage(QStringLiteral("La fecha de nacimiento no puede ser mayor a la fecha de ingreso."));
            target = fecnac;
        } else if (PER.FECING == PER.FECNAC) {
            ui::warningMessage(QStringLiteral("La fecha de nacimiento no puede ser igual a la fecha de ingreso."));
            target = fecnac;
        } else if (yearOf(PER.FECING) > yearOf(today())) {
            // The notice as each choice has always worded it.
            ui::warningMessage(tipopres_->currentData().toInt() == 2
                                   ? QStringLiteral("El año de la fecha de ingreso no corresponde con el año actual o añoas anteriores.")
                                   : QStringLiteral("El año de la fecha de ingreso no corresponde con el año actual o años anteriores."));
        }
        if (target) {
            showTabOf(target);
            focusControl(target);
            return;
        }
        computeSeniority();
    });
    connect(forcob_, &QComboBox::activated, this, [this] { markChanged(forcob_); });
    rule(forcob_, [this, banco, bancoAux](bool all) {
        toRecord();
        refreshRules();
        fromRecord();
        if (!all)
            focusControl(needsBank(PER.FORCOB) ? banco : bancoAux);
        return true;
    });
    onFocusIn(cuenta, [this] {
        if (keyEmpty(*lookupOf(QZNOMPER::F_CODBANCOB)) && needsBank(forcob_->currentData().toString()))
            lookupOf(QZNOMPER::F_CODBANCOB)->button->click();
    });
    onFocusIn(bancoAux, [this, cuenta] {
        if (clip(cuenta->value()).isEmpty() && needsBank(forcob_->currentData().toString())) {
            ui::warningMessage(QStringLiteral("No indicó el código de la cuenta del banco"));
            focusControl(cuenta);
        }
    });
    onFocusIn(cuentaAux, [this] { repeatLookup(QZNOMPER::F_CODBANLPH); });
    connect(tipemp_, &QComboBox::activated, this, [this] { markChanged(tipemp_); });
    // The kind of contract and its length only while the clerk edits them: never in the
    // accept-all pass (of "&Aceptar", "Ant&erior" or "P&róximo") and not after "&Aceptar".
    rule(tipemp_, [this](bool all) {
        if (all || okPressed_)
            return true;
        toRecord();
        PER.FECFIN = 0;
        PER.DIASCONTRATO = 0;
        refreshRules();
        fromRecord();
        return true;
    });
    rule(dias, [this](bool all) {
        if (all || okPressed_)
            return true;
        toRecord();
        PER.FECFIN = PER.FECING == 0 ? 0 : PER.FECING + PER.DIASCONTRATO;
        fromRecord();
        return true;
    });
    rule(fecfin, [this, fecing](bool all) {
        toRecord();
        if (PER.FECFIN != 0 && PER.FECFIN < PER.FECING) {
            ui::message(QStringLiteral("Fecha de vencimiento del contrato es menor a la fecha de ingreso."),
                        QStringLiteral("Mensage de Advertencia"), ui::Icon::Exclamation);
            if (all)
                return false;
            focusControl(fecing);
        }
        return true;
    });
    onFocusIn(sueldo_, [this] { markChanged(sueldo_); });
    rule(sueldo_, [this](bool) {
        toRecord();
        updateSecondCurrency();
        if (request_ != DeleteRecord && DCT.NOSUELDOCERO && PER.SUESAL.isZero()) {
            if (!zeroWarned_) {
                zeroWarned_ = true;
                ui::message(QStringLiteral("Ud. ha elegido no aceptar ceros en este campo.|Vea la configuración de la empresa"),
                            QStringLiteral("Mensaje al usuario"), ui::Icon::Exclamation);
            }
            return false;
        }
        return true;
    });
    onFocusIn(levelEntries[0], [this] { repeatLookup(QZNOMPER::F_TIPNOM); });
    onFocusIn(levelEntries[1], [this] {
        if (GLO.SUCURSAL)
            repeatLookup(QZNOMPER::F_CODSUC);
    });
    onFocusIn(codcat, [this] { noCategoryQuestion_ = false; });
    onFocusIn(cargo, [this, cargo] {
        noPositionQuestion_ = false;
        markChanged(cargo);
        repeatLookup(QZNOMPER::F_CODCAT);
    });
    for (QAbstractButton *b : {lookupOf(QZNOMPER::F_CODCAT)->button, lookupOf(QZNOMPER::F_CODCARGO)->button})
        connect(b, &QAbstractButton::pressed, this, [this, b] {
            if (b == lookupOf(QZNOMPER::F_CODCAT)->button)
                noCategoryQuestion_ = false;
            else
                noPositionQuestion_ = false;
        });

    // The OK button's arrival runs the completion chain, so a click never skips it.
    onFocusIn(ok_, [this] {
        if (readOnly())
            return;
        chainPassed_ = runChain();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && now != ok_ && now->window() == this)
            chainPassed_ = false;
    });
    setArrowNavigation(true);
}

// ---- record <-> screen -------------------------------------------------------------

void EmployeeForm::toRecord()
{
    const data::TableDef &def = QZNOMPER::def();
    for (const Bind &b : binds_) {
        if (auto *c = qobject_cast<QComboBox *>(b.w)) {
            def.set(&PER, b.field, c->currentIndex() >= 0 ? c->currentData() : QVariant(c->currentText()));
            continue;
        }
        const ui::Reading r = static_cast<ui::TypedEntry *>(b.w)->read();
        if (!r.ok())
            continue;
        def.set(&PER, b.field, qobject_cast<ui::TextEntry *>(b.w) ? QVariant(clip(r.value.toString())) : r.value);
    }
    PER.APENOM = (clip(PER.APELLIDOS) + QLatin1Char(',') + clip(PER.NOMBRES)).left(60);
}

void EmployeeForm::fromRecord(bool reload)
{
    const data::TableDef &def = QZNOMPER::def();
    for (const Bind &b : binds_) {
        const QVariant v = def.get(&PER, b.field);
        if (auto *c = qobject_cast<QComboBox *>(b.w)) {
            int i = c->findData(v);
            if (i < 0 && !v.toString().isEmpty()) {
                c->addItem(v.toString(), v); // a name the list does not hold (a situation)
                i = c->count() - 1;
            }
            c->setCurrentIndex(i);
            continue;
        }
        auto *e = static_cast<ui::TypedEntry *>(b.w);
        if (!reload && !e->read().ok())
            continue;
        if (auto *a = qobject_cast<ui::AmountEntry *>(e))
            a->setValue(v.value<Decimal>());
        else if (auto *d = qobject_cast<ui::DateEntry *>(e))
            d->setValue(v.toInt());
        else if (auto *w = qobject_cast<ui::WholeEntry *>(e))
            v.toLongLong() == 0 ? w->clear() : w->setValue(v.toLongLong()); // codes and counts blank when 0
        else if (auto *t = qobject_cast<ui::TextEntry *>(e))
            t->setValue(v.toString());
    }
    updateSecondCurrency();
}

ui::TypedEntry *EmployeeForm::entryOf(int field) const
{
    for (const Bind &b : binds_)
        if (b.field == field)
            return qobject_cast<ui::TypedEntry *>(b.w);
    return nullptr;
}

EmployeeForm::Lk *EmployeeForm::lookupOf(int field)
{
    ui::TypedEntry *e = entryOf(field);
    for (Lk &l : lookups_)
        if (l.entry == e)
            return &l;
    return nullptr;
}

QVariant EmployeeForm::keyOf(const Lk &lk)
{
    if (auto *w = qobject_cast<ui::WholeEntry *>(lk.entry))
        return QVariant(qint32(w->value()));
    return clip(lk.entry->text());
}

bool EmployeeForm::keyEmpty(const Lk &lk)
{
    if (auto *w = qobject_cast<ui::WholeEntry *>(lk.entry))
        return w->value() == 0;
    return clip(lk.entry->text()).isEmpty();
}

void EmployeeForm::showKey(Lk &lk, const QVariant &v)
{
    if (auto *w = qobject_cast<ui::WholeEntry *>(lk.entry))
        v.toLongLong() == 0 ? w->clear() : w->setValue(v.toLongLong());
    else
        lk.entry->setText(v.toString());
}

void EmployeeForm::showTabOf(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (int i = tabs_->indexOf(p); i >= 0)
            tabs_->setCurrentIndex(i);
}

bool EmployeeForm::readable(ui::TypedEntry *e)
{
    const ui::Reading r = e->read();
    if (r.ok()) {
        e->normalize();
        return true;
    }
    ui::warningMessage(r.refusal);
    showTabOf(e);
    focusControl(e);
    return false;
}

bool EmployeeForm::readEntries()
{
    for (const Bind &b : binds_)
        if (auto *e = qobject_cast<ui::TypedEntry *>(b.w); e && e->isEnabled() && !readable(e))
            return false;
    return true;
}

// ---- rules -------------------------------------------------------------------------

int EmployeeForm::runLookup(const QString &procedure, int request)
{
    if (request_ == ViewRecord)
        return RequestCancelled;
    const int savedRequest = GlobalRequest;
    setArrowNavigation(false);
    GlobalRequest = request;
    GlobalResponse = NoResponse;
    const bool called = ui::callProcedureOrNotice(procedure);
    const int response = called ? GlobalResponse : RequestCancelled;
    GlobalRequest = savedRequest;
    setArrowNavigation(true);
    return response;
}

bool EmployeeForm::chooseFor(Lk &lk)
{
    toRecord();
    lk.def->clear(lk.rec);
    lk.def->set(lk.rec, lk.keyField, keyOf(lk));
    const bool chosen = runLookup(lk.proc, SelectRecord) == RequestCompleted;
    if (chosen) {
        showKey(lk, lk.def->get(lk.rec, lk.keyField));
        toRecord();
    }
    refreshNames();
    return chosen;
}

// A field entered while the one it depends on is empty repeats that field's check: its
// list opens for a field the form insists on (an optional one, such as the auxiliary
// bank, may stay empty); without a choice the focus goes back there.
void EmployeeForm::repeatLookup(int field)
{
    Lk *lk = lookupOf(field);
    if (!lk || !lk->entry->isEnabled() || !keyEmpty(*lk) || lk->need == Need::Optional)
        return;
    if (!chooseFor(*lk)) {
        ui::Form::markChanged(lk->entry);
        showTabOf(lk->entry);
        focusControl(lk->entry);
    }
}

void EmployeeForm::refreshNames()
{
    for (Lk &l : lookups_) {
        if (!l.name)
            continue;
        QString text;
        if (l.entry->read().ok() && !keyEmpty(l)) {
            l.def->clear(l.rec);
            l.def->set(l.rec, l.keyField, keyOf(l));
            data::Table t(*l.def, l.rec);
            if (t.fetch(l.key))
                text = l.def->get(l.rec, l.nameField).toString();
        }
        l.name->setText(text);
    }
    if (!isInsert())
        computeSeniority();
}

void EmployeeForm::showGroups(StateGroup g)
{
    if (g == StateGroup::Unchanged)
        return;
    const bool allowed = security::granted(permisos_, 32);
    QGroupBox *shown = !allowed                         ? nullptr
        : g == StateGroup::Suspension ? susGroup_
        : g == StateGroup::Vacation   ? vacGroup_
        : g == StateGroup::Retirement ? retGroup_
                                      : nullptr;
    for (QGroupBox *box : {susGroup_, vacGroup_, retGroup_})
        box->setEnabled(box == shown);
    stateGroups_->setCurrentIndex(shown ? stateGroups_->indexOf(shown) : 0);
}

void EmployeeForm::refreshRules()
{
    RutaFotos = photoFolder();
    if (!isInsert())
        computeAge();
    selectPhoto_->setEnabled(PermisoFoto == 1);
    const quint8 used[5] = {GLO.SUCURSAL, GLO.DIRECCION, GLO.VICEPRESIDENCIA, GLO.GERENCIA, GLO.DEPARTAMENTO};
    const int fields[5] = {QZNOMPER::F_CODSUC, QZNOMPER::F_CODDIR, QZNOMPER::F_CODVP, QZNOMPER::F_CODGER, QZNOMPER::F_CODDEP};
    for (int i = 0; i < 5; ++i) {
        for (QWidget *w : levelRow_[i])
            setShown(w, used[i] != 0);
        if (!used[i])
            QZNOMPER::def().set(&PER, fields[i], 0);
    }
    for (QWidget *w : contractRow_)
        setShown(w, GLO.MANEJACON == 1);
    // What the clerk's choice of contract or payment asks for shows in room kept for it.
    for (QWidget *w : contractFields_)
        showKeepingRoom(w, clip(PER.TIPEMP) != QLatin1String("Fijo"));
    const bool bank = needsBank(PER.FORCOB);
    for (QWidget *w : bankRow_)
        showKeepingRoom(w, bank);
    if (!bank) {
        PER.CODBANCOB = 0;
        PER.CUENTACOB.clear();
    }
    showGroups(groupOf(currentState_.isEmpty() ? PER.ESTADO : currentState_));
}

void EmployeeForm::updateSecondCurrency()
{
    const bool shown = DCT.RECONVERSION == 1 && GLO.CODTIP <= 100000 && security::granted(permisos_, 30);
    monedaLabel_->setVisible(shown);
    monedaAmount_->setVisible(shown);
    if (!shown)
        return;
    monedaLabel_->setText(QStringLiteral("En ") + clip(DCT.NOMBREMONEDA) + QLatin1Char(':'));
    if (!sueldo_->read().ok())
        return; // shown again once the salary typed can be read
    const Decimal salary = sueldo_->value();
    bool fits = true;
    const QString converted = salary.isZero() ? QStringLiteral("0.00") : zundaril::CONVBC(salary.toString(2), &fits);
    monedaAmount_->setText(fits ? converted : zundaril::convbcOverflowText());
}

void EmployeeForm::computeAge()
{
    if (PER.FECNAC == 0 || PER.FECNAC > today()) {
        edad_->clear();
        tipoEdad_->clear();
        return;
    }
    const Edad e = edadEn(PER.FECNAC, today());
    edad_->setText(QString::number(e.numero));
    tipoEdad_->setText(e.unidad);
}

void EmployeeForm::computeSeniority() { tiempoSer_->setText(tiempoServicio(PER.FECING, today())); }

void EmployeeForm::focusField(EmpField f)
{
    static const std::pair<EmpField, int> map[] = {
        {EmpField::Cedula, QZNOMPER::F_CEDULA},     {EmpField::Apellidos, QZNOMPER::F_APELLIDOS},
        {EmpField::Nombres, QZNOMPER::F_NOMBRES},   {EmpField::Ficha, QZNOMPER::F_FICHA},
        {EmpField::FecNac, QZNOMPER::F_FECNAC},     {EmpField::FecIng, QZNOMPER::F_FECING},
        {EmpField::CodBanCob, QZNOMPER::F_CODBANCOB}, {EmpField::TipNom, QZNOMPER::F_TIPNOM},
        {EmpField::CodSuc, QZNOMPER::F_CODSUC},     {EmpField::CodCat, QZNOMPER::F_CODCAT},
        {EmpField::CodPro, QZNOMPER::F_CODPRO},     {EmpField::Nacionalidad, QZNOMPER::F_NACIONALIDAD},
        {EmpField::FecReiSus, QZNOMPER::F_FECHAREISUS}, {EmpField::FecReiVac, QZNOMPER::F_FECHAREIVAC}};
    for (const auto &[which, field] : map) {
        if (which != f)
            continue;
        ui::TypedEntry *e = entryOf(field);
        if (!e)
            return;
        showTabOf(e);
        focusControl(e);
        return;
    }
}

bool EmployeeForm::runChain()
{
    // An unreadable entry is named by its own message, never taken for an empty one.
    if (!readEntries())
        return false;
    toRecord();
    ChainInput in;
    in.request = request_;
    in.hoy = today();
    in.usesLevel1 = GLO.SUCURSAL != 0;
    in.nationality = [](const QString &n) {
        NAC.clear();
        NAC.NACIONALIDAD = clip(n);
        return data::Table(NAC).lookup(NACIONALIDADES::KEYNAC01);
    };
    in.loadedSalary = loadedSalary_;
    in.loadedState = loadedState_;
    const ChainResult r = completionChain(PER, in);
    for (const ChainMessage &m : r.messages)
        ui::message(m.text, m.caption, ui::Icon::Exclamation);
    if (r.unreadable)
        ui::readError(*r.unreadable);
    if (r.clearNacionalidad) {
        PER.NACIONALIDAD.clear();
        entryOf(QZNOMPER::F_NACIONALIDAD)->clear();
    }
    if (!r.passed) {
        focusField(r.focus);
        return false;
    }
    computeSeniority();
    return true;
}

namespace {

// The row of a code (its key already in `code`) and then the row of the salary group it
// names, through `groupKey`; false when either is missing or the code names no group.
template <class C, class G>
bool fetchGroupOf(C &code, int codeKey, const QString &codeGroup, G &group, int groupKey, QString &groupField)
{
    if (!data::Table(code).fetch(codeKey) || clip(codeGroup).isEmpty())
        return false;
    group.clear();
    groupField = codeGroup;
    return data::Table(group).fetch(groupKey);
}

} // namespace

void EmployeeForm::salaryQuestion(bool category)
{
    toRecord();
    Decimal salary;
    if (category) {
        if (PAR.ORIGENSUELDO != 0 || noCategoryQuestion_)
            return;
        CAT.clear();
        CAT.CODORG = PER.CODCAT;
        if (!fetchGroupOf(CAT, QZNOMCAT::KEYCAT01, CAT.GR, GRU, QZNOMGRU::KEYGRU01, GRU.GR))
            return;
        noCategoryQuestion_ = true;
        salary = GRU.SUELDO;
    } else {
        if (PAR.ORIGENSUELDO != 1 || noPositionQuestion_)
            return;
        CAR.clear();
        CAR.COD_CAR = PER.CODCARGO;
        if (!fetchGroupOf(CAR, QZNOMCAR::KEYCAR01, CAR.CODGRUPO, GCA, GRUPOCAR::KEYGCA01, GCA.CODGRUPO))
            return;
        noPositionQuestion_ = true;
        salary = GCA.SUELDO;
    }
    const QString text = category ? QStringLiteral("¿Desea Ud. asignar el salario de la categoria al salario del trabajador ?")
                                   : QStringLiteral("¿Desea Ud. asignar el salario del tabulador de cargo al salario del trabajador ?");
    const int answer = ui::message(text, ui::kCaptionConfirmacion + montoAviso(salary),
                                   ui::Icon::Question, ui::BtnYes | ui::BtnNo, ui::BtnNo);
    if (answer != ui::BtnYes)
        return;
    PER.SUESAL = salary;
    sueldo_->setValue(salary);
    updateSecondCurrency();
    if (category)
        focusControl(entryOf(QZNOMPER::F_CODCARGO));
}

void EmployeeForm::loadSaved()
{
    loaded_ = LoadedValues{};
    loadedSalary_ = Decimal();
    loadedState_.clear();
    if (isInsert())
        return;
    loadedSalary_ = PER.SUESAL;
    loadedState_ = clip(PER.ESTADO);
    loaded_.cedula = PER.CEDULA;
    if (security::switchedOn(permisos_, 37))
        loaded_.audit = {PER.CODCAT, PER.CODCARGO, PER.CONTRATO, PER.SUESAL};
    previousState_ = clip(PER.ESTADO);
    currentState_.clear();
}

void EmployeeForm::showPhoto()
{
    QPixmap pm;
    if (!clip(PER.FOTO).isEmpty())
        pm.load(zundaril::photoFilePath(PER.FOTO));
    photo_->setPixmap(pm);
    photo_->setToolTip(clip(PER.FOTO));
}

void EmployeeForm::tomarFoto()
{
    toRecord();
    if (clip(PER.FICHA).isEmpty()) {
        ui::warningMessage(QStringLiteral("Indique el identificador (ficha) del integrante."));
        focusField(EmpField::Ficha);
        return;
    }
    const TomarFotoResult r = personnel::tomarFoto(PER.FICHA);
    switch (r.outcome) {
    case TomarFotoResult::BadNumber:
        ui::warningMessage(QStringLiteral("El identificador (ficha) del integrante no puede usarse como nombre de archivo."));
        return;
    case TomarFotoResult::NotStarted: ui::errorMessage(r.error); return;
    case TomarFotoResult::NoResult: return;
    case TomarFotoResult::Taken:
        PER.FOTO = r.foto;
        showPhoto();
        return;
    }
}

void EmployeeForm::seleccionarFoto()
{
    toRecord();
    const QString chosen = choosePhotoFile(RutaFotos);
    const std::optional<QString> stored = storedPhoto(chosen);
    if (!stored) {
        ui::warningMessage(fotoDemasiadoLargaTexto(chosen));
        return;
    }
    PER.FOTO = *stored;
    showPhoto();
}

void EmployeeForm::ampliarFoto()
{
    toRecord();
    const int saved = GlobalRequest;
    ui::callProcedureOrNotice(QStringLiteral("MUESTRAFOTO"));
    GlobalRequest = saved;
    fromRecord();
    showPhoto();
}

void EmployeeForm::listButton(ui::Browse *b, const QString &proc, int request)
{
    if (readOnly())
        return;
    toRecord();
    if (request != InsertRecord && !b->loadSelected()) {
        focusControl(b);
        return;
    }
    if (runLookup(proc, request) == RequestCompleted && request == InsertRecord)
        b->showAdded();
    else
        b->refresh();
}

bool EmployeeForm::ensureSituations()
{
    data::Table sit(SIT);
    // A count that failed (a colleague's lock) is no empty table: nothing is added.
    const qint64 situations = sit.records();
    if (sit.errorCode() != 0) {
        ui::errorMessage(QStringLiteral("error cargando situaciones:") + sit.errorText());
    } else if (situations == 0) {
        for (const char *s : {"Activo", "Nuevo", "Jubilado", "Vacaciones", "Inactivo"}) {
            SIT.clear();
            SIT.SITUACION = QString::fromUtf8(s);
            if (!sit.add())
                ui::errorMessage(QStringLiteral("error cargando situaciones:") + sit.errorText());
        }
    }
    ColaSituaciones.clear();
    SIT.clear();
    sit.setStart(QZNOMSIT::KEYSIT01);
    while (sit.next())
        ColaSituaciones.append(clip(SIT.SITUACION));
    estado_->clear();
    for (const QString &s : ColaSituaciones)
        estado_->addItem(s, s);
    return true;
}

// The employee written under `request` (numbering, audit and the values as loaded for
// the stale-row check); the form's history kept and its response completed. A failure
// shows its text: nothing was written and the form keeps what was typed.
bool EmployeeForm::writeEmployee(int request)
{
    SaveRequest req;
    req.request = request;
    req.tipoFicha = GLO.TIPOFICHA;
    req.audit = security::switchedOn(permisos_, 37);
    req.loaded = loaded_;
    req.takeNumber = request == InsertRecord && takeNumber_;
    req.check = [](const QString &ficha) { return buscaFicha(ficha, GLO.CODTIP); };
    QString error;
    const bool ok = guardarIntegrante(per_, req, showProgress, &error);
    ui::closeWindowMen();
    if (!ok) {
        ui::errorMessage(error);
        return false;
    }
    if (req.takeNumber && clip(PER.FICHA) != clip(proposed_))
        ui::warningMessage(fichaTomadaTexto(proposed_, PER.FICHA));
    saveHistory();
    response_ = RequestCompleted;
    return true;
}

void EmployeeForm::step(bool forward)
{
    if (isInsert())
        return;
    if (request_ == ChangeRecord) {
        // The same checks as "&Aceptar" before the row is written.
        if (!runChain() || !acceptAll())
            return;
        if (!writeEmployee(ChangeRecord)) {
            ui::warningMessage(QStringLiteral("No se han completado los datos requeridos."));
            return;
        }
    }
    const QString current = clip(PER.FICHA);
    APE.clear();
    APE.FICHA = current;
    data::Table ape(QZNOMPER::def(), &APE);
    ape.set(QZNOMPER::KEYPER03);
    bool found = false;
    while (forward ? ape.next() : ape.previous()) {
        if (clip(APE.FICHA) != current) {
            found = true;
            break;
        }
    }
    PER.clear();
    PER.FICHA = found ? APE.FICHA : current;
    if (!found)
        ui::warningMessage(forward ? QStringLiteral("No hay mas que mostrar") : QStringLiteral("No hay más que mostrar"));
    per_.fetch(QZNOMPER::KEYPER03);
    setWindowTitle(QStringLiteral("  (") + clip(PER.APENOM) + QLatin1Char(')'));
    noCategoryQuestion_ = noPositionQuestion_ = true;
    loadSaved();
    refreshRules();
    fromRecord(true);
    refreshNames();
    for (ui::Browse *b : {pcaList_, famList_, notList_})
        b->refresh();
    estado_->setEnabled(clip(PER.ESTADO) != QLatin1String("Transferido") && security::granted(permisos_, 32));
    showPhoto();
    focusField(EmpField::Ficha);
}

// ---- window ------------------------------------------------------------------------

bool EmployeeForm::init()
{
    if (request_ != InsertRecord && request_ != ChangeRecord && request_ != DeleteRecord && request_ != ViewRecord)
        return false;
    GlobalRequest = NoRequest;
    GlobalResponse = NoResponse;
    GLO.ENTER = 1;
    permisos_ = SEC.PERMISOS;
    PAR.clear();
    PAR.CODEMP = 1;
    data::Table(PAR).fetch(QZNOMPAR::KEYEMP01);
    ensureSituations();

    if (isInsert()) {
        // A list of one crew primes the crew's number (the other lists prime nothing).
        const QString cuadrilla = PER.NROCUADRILLA;
        PER.clear();
        PER.NROCUADRILLA = cuadrilla;
        const QString proposal = ProximaFicha();
        if (!clip(proposal).isEmpty())
            PER.FICHA = proposal;
        proposed_ = PER.FICHA;
        PER.TIPNOM = GLO.CODTIP;
        PER.SEXO = QStringLiteral("Masculino");
        PER.FORCOB = QStringLiteral("Efectivo");
        PER.TIPEMP = QStringLiteral("Fijo");
        PER.ESTADO = QStringLiteral("Activo");
        PER.TIPOPRES = 3;
        PER.NOMBREEGEO1 = PER.NOMBREEGEO2 = PER.NOMBREEGEO3 = QStringLiteral("SELECCIONE");
        previousState_ = QStringLiteral("Activo");
        currentState_.clear();
    } else {
        // The row to change, delete or view is the one in the buffer: make it current.
        if (!per_.fetch(QZNOMPER::KEYPER03)) {
            ui::errorMessage(QStringLiteral("Error: Leyendo datos del personal. Error : ") + per_.errorText());
            return false;
        }
        for (QString *r : {&PER.NOMBREEGEO1, &PER.NOMBREEGEO2, &PER.NOMBREEGEO3})
            if (clip(*r).isEmpty())
                *r = QStringLiteral("SELECCIONE");
        entryOf(QZNOMPER::F_FICHA)->setEnabled(false);
    }
    if (clip(PER.LUGARNAC).isEmpty())
        PER.LUGARNAC = QStringLiteral(" SELECCIONAR");
    if (clip(PER.AREAINTERES).isEmpty())
        PER.AREAINTERES = QStringLiteral(" SELECCIONAR");
    if (clip(PER.EDOCIVIL).isEmpty())
        PER.EDOCIVIL = QStringLiteral("Soltero(a)");
    if (clip(PER.LICENCIACOND).isEmpty())
        PER.LICENCIACOND = QStringLiteral("No");
    if (clip(PER.VEHICULO).isEmpty())
        PER.VEHICULO = QStringLiteral("No");
    loadSaved();
    refreshRules();
    fromRecord(true);
    refreshNames();

    if (security::deniedOnZero(permisos_, 17))
        sueldo_->setEnabled(false);
    sueldoMark_->setVisible(request_ != DeleteRecord && DCT.NOSUELDOCERO);
    if (!security::granted(permisos_, 30)) {
        setShown(sueldo_, false);
        sueldoPrompt_->setVisible(false);
        sueldoMark_->setVisible(false);
    }
    estado_->setEnabled(clip(PER.ESTADO) != QLatin1String("Transferido") && security::granted(permisos_, 32));
    updateSecondCurrency();
    showPhoto();
    computeSeniority();

    if (readOnly()) {
        for (const Bind &b : binds_)
            b.w->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{takePhoto_, selectPhoto_})
            w->setEnabled(false);
    }
    if (request_ == InsertRecord) {
        prev_->setEnabled(false);
        next_->setEnabled(false);
    }
    return true;
}

bool EmployeeForm::completed()
{
    if (request_ == ViewRecord) {
        response_ = RequestCancelled;
        return true;
    }
    if (request_ == DeleteRecord) {
        if (!ui::confirm(QStringLiteral("¿Está seguro de borrar este registro?"), false))
            return false;
        if (!per_.remove()) {
            ui::errorMessage(QStringLiteral("Error eliminando personal| Error: ") + per_.errorText());
            return false;
        }
        response_ = RequestCompleted;
        return true;
    }
    if (!chainPassed_ && !runChain())
        return false;
    chainPassed_ = false;
    toRecord();
    if (isInsert()) {
        takeNumber_ = clip(PER.FICHA) == clip(proposed_);
        GLO.MENSAJE = QStringLiteral("Un momento por favor, Verificando ficha del integrante...");
        GLO.MENSAJE2.clear();
        ui::openWindowMen();
        ui::displayWindowMen();
        const FichaCheckResult check = checkNewNumber(PER.FICHA, GLO.TIPOFICHA, takeNumber_, [](const QString &f) {
            return buscaFicha(f, GLO.CODTIP);
        });
        ui::closeWindowMen();
        if (check.answer != FichaCheck::Free) {
            if (check.answer == FichaCheck::Exists)
                ui::warningMessage(QStringLiteral("La ficha ya existe en esta o en otra nómina / planilla."));
            else
                ui::errorMessage(QStringLiteral("Error Verificando existencia de Ficha | Error: ") + check.error);
            focusField(EmpField::Ficha);
            return false;
        }
    }
    return writeEmployee(request_);
}

bool EmployeeForm::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && o == QApplication::focusWidget()) {
        auto *w = static_cast<QWidget *>(o);
        auto *k = static_cast<QKeyEvent *>(e);
        const auto mods = k->modifiers() & ~Qt::KeypadModifier;
        if (w->window() == this && !QApplication::activePopupWidget()) {
            if (k->key() == Qt::Key_F10 && mods == Qt::NoModifier) {
                enlarge_->click();
                return true;
            }
            if (k->key() == Qt::Key_C && mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
                ExternalPrograms::start(QStringLiteral("calc.exe "), {});
                return true;
            }
            // Tab on a row of the additional-fields or family list opens it for change (on
            // an empty list the focus stays); F3 in the additional fields generates them.
            const bool pca = w == pcaList_->view(), fam = w == famList_->view();
            if ((pca || fam) && mods == Qt::NoModifier) {
                if (k->key() == Qt::Key_Tab) {
                    ui::Browse *b = pca ? pcaList_ : famList_;
                    if (b->currentId() != 0)
                        listButton(b, pca ? QStringLiteral("UpdateQzNomPca") : QStringLiteral("UpdateQzNomFam"), ChangeRecord);
                    return true;
                }
                if (k->key() == Qt::Key_F3 && pca) {
                    generar(pcaList_);
                    return true;
                }
            }
        }
    }
    return Form::eventFilter(o, e);
}

} // namespace

void UpdateQzNomPer()
{
    EmployeeForm f;
    f.run();
    GlobalResponse = f.response();
}

} // namespace qz::personnel
