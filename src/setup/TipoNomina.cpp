#include "setup/TipoNomina.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Ini.h"
#include "platform/Strings.h"
#include "ui/Browse.h"
#include "ui/Message.h"
#include "ui/Procedures.h"
#include "ui/Window.h"
#include "zundaril/Lookups.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace qz::setup {

namespace {

const QString kMonedaAnterior = QStringLiteral("Ud. ha seleccionado nomina / planilla expresada en moneda anterior.");
const QString kSinBaseDatos =
    QStringLiteral("La nómina / planilla seleccionada no posee base de datos asignada.|Salga de la aplicación y entre de nuevo.");
// The transfer window spells it with a capital P.
const QString kSinBaseDatosDestino =
    QStringLiteral("La nómina / Planilla seleccionada no posee base de datos asignada.|Salga de la aplicación y entre de nuevo.");
const QString kSinAcceso = QStringLiteral("Ud. no tiene acceso al tipo de Nómina / Planilla Seleccionado.");
const QString kErrorLeyendo = QStringLiteral("Leyendo Tabla de Tipos de Nómina / Planilla ");

constexpr qint32 kConsolidado = 999999;
// Width of DCT.OWNERPAR: a longer stored owner string is cut to it.
constexpr qsizetype kOwnerParChars = 124;

QString sixDigits(qint32 code) { return QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0')); }

} // namespace

// ---- the switch ----------------------------------------------------------------------

QString typeDatabaseNameFor(int sistema, qint32 code)
{
    switch (sistema) {
    case 1: return QStringLiteral("QZNOMMSSQL") + sixDigits(code);
    case 2: return QStringLiteral("QZNOMORA") + sixDigits(code);
    default: return {};
    }
}

IniFile sistemasIniFile()
{
    const QString folder = clip(GLO.RUTAPROG);
    if (folder.isEmpty())
        return sistemasIni();
    return IniFile(QDir(folder).filePath(QStringLiteral("Sistemas.ini")));
}

bool userHasTypeAccess(const QString &user, qint32 code)
{
    data::Table cse(CSE);
    CSE.clear();
    CSE.CODUSER = clip(user);
    CSE.CODTIP = code;
    return cse.fetch(QZNOMCSE::KEYCSE01);
}

void applyActiveType(bool remote)
{
    DCT.CONCEPTOSGLOPAR = TIP.CONCEPTOSGLO;
    GLO.CODTIP = TIP.CODTIP;
    GLO.NOMTIP = TIP.DESCRIP;
    switch (DCT.SISTEMA) {
    case 0:
        BaseDatosTipo.clear();
        DCT.OWNERPAR.clear();
        break;
    case 1:
        BaseDatosTipo = typeDatabaseNameFor(1, TIP.CODTIP);
        if (remote && DCT.REMOTO != 0)
            DCT.OWNERPAR = clip(DCT.OWNERREMOTO) + QLatin1Char(',') + BaseDatosTipo + QLatin1Char(',')
                + clip(DCT.OWNERREMOTO1);
        else
            DCT.OWNERPAR = TIP.OWNER.left(kOwnerParChars);
        break;
    case 2:
        BaseDatosTipo = typeDatabaseNameFor(2, TIP.CODTIP);
        DCT.OWNERPAR = TIP.OWNER.left(kOwnerParChars);
        break;
    default:
        break; // an unknown mode keeps the connection values as they were
    }
}

CambioTipo CambiaTipoNomina(qint32 code, quint8 bdGenerada, bool warn, bool remote)
{
    if (warn && code > 100000 && code != kConsolidado)
        ui::warningMessage(kMonedaAnterior);

    if (bdGenerada == 1 && DCT.SISTEMA == 1) {
        ui::warningMessage(kSinBaseDatos);
        return CambioTipo::Refused;
    }

    if (!userHasTypeAccess(GLO.CODUSER, code)) {
        ui::warningMessage(kSinAcceso);
        return CambioTipo::Refused;
    }

    data::Table tip(TIP);
    TIP.CODTIP = code;
    if (!tip.fetch(QZNOMTIP::KEYTIP01)) {
        ui::errorMessage(kErrorLeyendo + tip.errorText());
        return CambioTipo::Failed;
    }

    applyActiveType(remote);
    IniFile ini = sistemasIniFile();
    ini.write(kSeccionSistemas, QStringLiteral("TipoNomina"), QString::number(GLO.CODTIP));
    return CambioTipo::Accepted;
}

// ---- windows ---------------------------------------------------------------------------

namespace {

enum class TypeWindowKind { Start, StartFiltered, Transfer };

// A list window's own request and response survive the procedures it calls.
class ChoiceWindow : public ui::Window {
public:
    using ui::Window::Window;

    int response() const { return response_; }

protected:
    void closeWith(int response)
    {
        response_ = response;
        if (response == RequestCompleted)
            accept();
        else
            reject();
    }
    // "&Cerrar": cancelled in select mode, completed otherwise.
    void closeButton() { closeWith(request_ == SelectRecord ? RequestCancelled : RequestCompleted); }

    int request_ = GlobalRequest;
    int response_ = RequestCancelled;
};

QPushButton *addButton(QWidget *parent, QBoxLayout *layout, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
}

// The buttons that accept a choice carry the accept image; the style's stands in.
QPushButton *addAcceptButton(QWidget *parent, QBoxLayout *layout, const QString &text)
{
    QPushButton *b = addButton(parent, layout, text);
    b->setIcon(parent->style()->standardIcon(QStyle::SP_DialogOkButton));
    return b;
}

// The prompt of the list's locator entry.
void addLocatorPrompt(QWidget *parent, QBoxLayout *layout, ui::Browse *browse, const QString &tip)
{
    auto *prompt = new QLabel(QStringLiteral("&Localizar:"), parent);
    prompt->setBuddy(browse->locator());
    browse->locator()->setToolTip(tip);
    layout->addWidget(prompt);
}

// ---- the three payroll-type windows -------------------------------------------------

class TypeWindow : public ChoiceWindow {
public:
    TypeWindow(const QString &procedure, TypeWindowKind kind)
        : ChoiceWindow(procedure), kind_(kind), tipTable_(TIP)
    {
        setWindowTitle(QStringLiteral("SelectTipoNomina"));
        auto *layout = new QVBoxLayout(this);

        auto *heading = new QLabel(kind == TypeWindowKind::Start ? QStringLiteral("Nominas / Planilla disponibles")
                                                                  : QStringLiteral("Nominas / Planillas disponibles"),
                                   this);
        heading->setObjectName(QStringLiteral("heading"));
        layout->addWidget(heading);

        if (kind == TypeWindowKind::Start) {
            auto *row = new QHBoxLayout;
            auto *prompt = new QLabel(QStringLiteral("&Buscar:"), this);
            search_ = new QComboBox(this);
            search_->setObjectName(QStringLiteral("buscar"));
            search_->setEditable(true);
            search_->setInsertPolicy(QComboBox::NoInsert);
            search_->setMinimumContentsLength(30);
            search_->lineEdit()->setMaxLength(30);
            search_->setToolTip(QStringLiteral("Indique la palabra a buscar. El sistema tratará\nde ubicarla en el campo descripción."));
            prompt->setBuddy(search_);
            row->addWidget(prompt);
            row->addWidget(search_, 1);
            layout->addLayout(row);
            search_->lineEdit()->installEventFilter(this);
            connect(search_->lineEdit(), &QLineEdit::textEdited, this, [this] { searchEdited_ = true; });
            connect(search_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
                if (searchEdited_)
                    runSearch();
            });
            // An earlier search text taken from the drop-down is accepted at once.
            connect(search_, &QComboBox::activated, this, [this] { runSearch(); });
        }

        browse_ = new ui::Browse(tipTable_, this);
        browse_->setObjectName(QStringLiteral("lista"));
        browse_->addColumn({QStringLiteral("Grupo"), QZNOMTIP::F_CODGRUPO, QStringLiteral("s6"), 6});
        browse_->addColumn({QStringLiteral("Código"), QZNOMTIP::F_CODTIP, QStringLiteral("n06b"), 6});
        browse_->addColumn({QStringLiteral("Descripción"), QZNOMTIP::F_DESCRIP, QStringLiteral("s60"), 60});
        browse_->addColumn({QStringLiteral("BDGENERADA"), QZNOMTIP::F_BDGENERADA, QStringLiteral("n3"), 3});

        ui::BrowseTab porCodigo{QStringLiteral("Por &Código"), QZNOMTIP::KEYTIP01, accessFilter(), QZNOMTIP::F_CODTIP};
        ui::BrowseTab porDescripcion{QStringLiteral("Por &Descripción"), QZNOMTIP::KEYTIP02, accessFilter(),
                                     QZNOMTIP::F_DESCRIP};
        ui::BrowseTab porGrupo{QStringLiteral("Por &Grupo y Código"), QZNOMTIP::KEYTIP03, groupFilter(),
                               QZNOMTIP::F_CODTIP};
        browse_->addTab(porCodigo);
        browse_->addTab(porDescripcion);
        browse_->addTab(porGrupo);
        addLocatorPrompt(this, layout, browse_, QStringLiteral("Código Tipo de Nomina / Planilla"));
        layout->addWidget(browse_, 1);

        auto *buttons = new QHBoxLayout;
        select_ = addAcceptButton(this, buttons, QStringLiteral("&Seleccionar"));
        group_ = addAcceptButton(this, buttons, QStringLiteral("&Elegir Grupo"));
        buttons->addStretch(1);
        close_ = addButton(this, buttons, QStringLiteral("&Cerrar"));
        if (kind == TypeWindowKind::Start)
            close_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
        layout->addLayout(buttons);

        connect(select_, &QPushButton::clicked, this, [this] { selectPressed(); });
        connect(browse_, &ui::Browse::rowActivated, this, [this] { selectPressed(); });
        connect(group_, &QPushButton::clicked, this, [this] { chooseGroup(); });
        connect(close_, &QPushButton::clicked, this, [this] { closeButton(); });
        connect(browse_->tabBar(), &QTabBar::currentChanged, this, [this](int) { tabChanged(); });
        tabChanged();
    }

protected:
    bool init() override
    {
        if (kind_ != TypeWindowKind::Transfer) {
            // The list opens on the last active type.
            GLO.CODTIP = qint32(sistemasIniFile().readNumber(kSeccionSistemas, QStringLiteral("TipoNomina"), 1));
            TIP.clear();
            TIP.CODTIP = GLO.CODTIP;
            tipTable_.fetch(QZNOMTIP::KEYTIP01); // a setting naming no type is not reported
            if (search_) {
                search_->addItems(GLO.COLABUSCAR);
                search_->setCurrentText(QString());
            }
            browse_->setCurrentTab(0);
            browse_->locateFromBuffer();
        } else {
            TIP.clear();
            browse_->setCurrentTab(0);
            browse_->refresh();
        }
        return true;
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (search_ && o == search_->lineEdit() && e->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
            // Esc ends the entry without a search.
            searchEdited_ = false;
            browse_->view()->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return ChoiceWindow::eventFilter(o, e);
    }

private:
    // The filtered start-up list keeps only the types the user may use, in every order.
    std::function<QString(QVariantList &)> accessFilter() const
    {
        if (kind_ != TypeWindowKind::StartFiltered)
            return {};
        return [](QVariantList &binds) {
            binds << data::toStorage(QZNOMCSE::def().fields[QZNOMCSE::F_CODUSER], clip(GLO.CODUSER));
            const QString outer = data::Database::sqlName(QZNOMTIP::def()) + QStringLiteral(".\"CODTIP\"");
            return QStringLiteral("EXISTS (SELECT 1 FROM ") + data::Database::sqlName(QZNOMCSE::def())
                + QStringLiteral(" c WHERE c.\"CODTIP\" = ") + outer + QStringLiteral(" AND c.\"CODUSER\" = ?)");
        };
    }

    std::function<QString(QVariantList &)> groupFilter() const
    {
        auto access = accessFilter();
        return [access](QVariantList &binds) {
            // The group now in the QZNOMGTI buffer (empty before one was chosen).
            binds << data::toStorage(QZNOMTIP::def().fields[QZNOMTIP::F_CODGRUPO], GTI.CODGRUPO);
            QString sql = QStringLiteral("\"CODGRUPO\" = ?");
            if (access)
                sql += QStringLiteral(" AND ") + access(binds);
            return sql;
        };
    }

    void tabChanged()
    {
        const int tab = browse_->currentTab();
        group_->setVisible(tab == 2);
        if (QLineEdit *loc = browse_->locator())
            loc->setToolTip(tab == 1 ? QStringLiteral("Descripción") : QStringLiteral("Código Tipo de Nomina / Planilla"));
    }

    void runSearch()
    {
        searchEdited_ = false;
        const QString typed = clip(search_->currentText());
        QString pattern;
        if (typed == QLatin1String("*") || typed.isEmpty())
            pattern = QStringLiteral("*");
        else
            pattern = QLatin1Char('*') + typed + QLatin1Char('*');
        GLO.CAMPOINFO = pattern;
        GLO.COLABUSCAR.append(typed);
        QVariantList binds;
        const QString sql = data::Table::matchCondition(tipTable_.col(QZNOMTIP::F_DESCRIP), binds, pattern);
        browse_->setNamedFilter(QStringLiteral("9DOS"), sql, binds); // re-reads the list
        search_->clear();
        search_->addItems(GLO.COLABUSCAR);
        search_->setCurrentText(QString());
        searchEdited_ = false;
        browse_->view()->setFocus(Qt::OtherFocusReason);
    }

    void chooseGroup()
    {
        browse_->loadSelected();
        const int savedRequest = GlobalRequest;
        GlobalRequest = SelectRecord;
        ui::callProcedure(QStringLiteral("SelectQzNomGti"));
        GlobalRequest = savedRequest;
        browse_->refresh();
    }

    void refuseChoice()
    {
        browse_->view()->setFocus(Qt::OtherFocusReason);
    }

    void selectPressed()
    {
        if (kind_ == TypeWindowKind::Transfer)
            CodTipDestino = 0;
        if (!browse_->loadSelected()) {
            refuseChoice();
            return;
        }
        if (kind_ == TypeWindowKind::Transfer) {
            selectTransferTarget();
            return;
        }
        switch (CambiaTipoNomina(TIP.CODTIP, TIP.BDGENERADA, kind_ == TypeWindowKind::Start, true)) {
        case CambioTipo::Accepted: closeWith(RequestCompleted); break;
        case CambioTipo::Refused: refuseChoice(); break;
        case CambioTipo::Failed: closeWith(RequestCancelled); break;
        }
    }

    // The target of an employee transfer: the same conditions, no switch. Every way
    // out but the accepted one leaves CodTipDestino at the 0 selectPressed put there.
    void selectTransferTarget()
    {
        const qint32 code = TIP.CODTIP;
        if (TIP.BDGENERADA == 1 && (DCT.SISTEMA == 1 || DCT.SISTEMA == 2)) {
            ui::warningMessage(kSinBaseDatosDestino);
            refuseChoice();
            return;
        }
        if (!tipTable_.fetch(QZNOMTIP::KEYTIP01)) {
            refuseChoice();
            return;
        }
        if (!userHasTypeAccess(GLO.CODUSER, code)) {
            ui::warningMessage(kSinAcceso);
            refuseChoice();
            return;
        }
        CodTipDestino = code;
        closeWith(RequestCompleted);
    }

    TypeWindowKind kind_;
    data::Table tipTable_;
    ui::Browse *browse_ = nullptr;
    QComboBox *search_ = nullptr;
    QPushButton *select_ = nullptr;
    QPushButton *group_ = nullptr;
    QPushButton *close_ = nullptr;
    bool searchEdited_ = false;
};

// ---- payroll-type groups ------------------------------------------------------------

class GroupWindow : public ChoiceWindow {
public:
    GroupWindow() : ChoiceWindow(QStringLiteral("SelectQzNomGti")), gtiTable_(GTI)
    {
        setWindowTitle(QStringLiteral("SelectQzNomGti"));
        auto *layout = new QVBoxLayout(this);
        auto *heading = new QLabel(QStringLiteral("Grupos disponibles"), this);
        heading->setObjectName(QStringLiteral("heading"));
        layout->addWidget(heading);

        browse_ = new ui::Browse(gtiTable_, this);
        browse_->setObjectName(QStringLiteral("lista"));
        browse_->addColumn({QStringLiteral("Código"), QZNOMGTI::F_CODGRUPO, QStringLiteral("s6"), 6});
        browse_->addColumn({QStringLiteral("Descripción"), QZNOMGTI::F_DESCRIP, QStringLiteral("s60"), 60});
        browse_->addTab({QStringLiteral("Por Código"), QZNOMGTI::KEYGTI01, {}, QZNOMGTI::F_CODGRUPO});
        addLocatorPrompt(this, layout, browse_, QStringLiteral("Código de Grupo"));
        layout->addWidget(browse_, 1);

        auto *buttons = new QHBoxLayout;
        auto *select = addAcceptButton(this, buttons, QStringLiteral("&Seleccionar"));
        buttons->addStretch(1);
        auto *close = addButton(this, buttons, QStringLiteral("&Cerrar"));
        layout->addLayout(buttons);
        connect(select, &QPushButton::clicked, this, [this] { selectPressed(); });
        connect(browse_, &ui::Browse::rowActivated, this, [this] { selectPressed(); });
        connect(close, &QPushButton::clicked, this, [this] { closeButton(); });
    }

protected:
    bool init() override
    {
        browse_->setCurrentTab(0);
        browse_->refresh();
        return true;
    }

private:
    void selectPressed()
    {
        if (!browse_->loadSelected()) {
            browse_->view()->setFocus(Qt::OtherFocusReason);
            return;
        }
        closeWith(RequestCompleted);
    }

    data::Table gtiTable_;
    ui::Browse *browse_ = nullptr;
};

template <class W, class... Args>
void runChoice(Args &&...args)
{
    W w(std::forward<Args>(args)...);
    w.run();
    GlobalResponse = w.response();
}

} // namespace

void SelectTipoNomina() { runChoice<TypeWindow>(QStringLiteral("SelectTipoNomina"), TypeWindowKind::Start); }

void SelectTipoNominaFiltro()
{
    runChoice<TypeWindow>(QStringLiteral("SelectTipoNominaFiltro"), TypeWindowKind::StartFiltered);
}

void PidenuevaNomina_Brw() { runChoice<TypeWindow>(QStringLiteral("PidenuevaNomina_Brw"), TypeWindowKind::Transfer); }

void SelectQzNomGti() { runChoice<GroupWindow>(); }

void registerTypeChoiceProcedures()
{
    ui::registerProcedure(QStringLiteral("SelectTipoNomina"), &SelectTipoNomina);
    ui::registerProcedure(QStringLiteral("SelectTipoNominaFiltro"), &SelectTipoNominaFiltro);
    ui::registerProcedure(QStringLiteral("PidenuevaNomina_Brw"), &PidenuevaNomina_Brw);
    ui::registerProcedure(QStringLiteral("SelectQzNomGti"), &SelectQzNomGti);
    zundaril::registerLookupProcedures();
}

} // namespace qz::setup
