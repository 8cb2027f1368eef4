#include "setup/TipoNomina.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Ini.h"
#include "platform/Strings.h"
#include "ui/Browse.h"
#include "ui/Images.h"
#include "ui/ListWindow.h"
#include "ui/Message.h"
#include "ui/Procedures.h"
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

data::Found userHasTypeAccess(const QString &user, qint32 code)
{
    data::Table cse(CSE);
    CSE.clear();
    CSE.CODUSER = clip(user);
    CSE.CODTIP = code;
    return cse.lookup(QZNOMCSE::KEYCSE01);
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

    if (const data::Found access = userHasTypeAccess(GLO.CODUSER, code); !access.yes()) {
        if (access.failed())
            ui::readError(access);
        else
            ui::warningMessage(kSinAcceso);
        return CambioTipo::Refused;
    }

    data::Table tip(TIP);
    TIP.CODTIP = code;
    if (!tip.fetch(QZNOMTIP::KEYTIP01)) {
        ui::stepError(kErrorLeyendo, tip.errorText());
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

// ---- the three payroll-type windows -------------------------------------------------

class TypeWindow : public ui::ListWindow {
public:
    TypeWindow(const QString &procedure, TypeWindowKind kind)
        : ui::ListWindow(procedure, QZNOMTIP::def(), &TIP, kind == TypeWindowKind::Start ? searchRow() : nullptr),
          kind_(kind)
    {
        setSelectsAlways(true);
        setHeading(kind == TypeWindowKind::Start ? QStringLiteral("Nominas / Planilla disponibles")
                                                 : QStringLiteral("Nominas / Planillas disponibles"));

        search_ = findChild<QComboBox *>(QStringLiteral("buscar"));
        if (search_) {
            search_->lineEdit()->installEventFilter(this);
            connect(search_->lineEdit(), &QLineEdit::textEdited, this, [this] { searchEdited_ = true; });
            connect(search_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
                if (searchEdited_ || search_->lineEdit()->isModified())
                    runSearch();
            });
            // An earlier search text taken from the drop-down is accepted at once.
            connect(search_, &QComboBox::activated, this, [this] { runSearch(); });
        }

        ui::Browse *list = browse();
        list->addColumn({QStringLiteral("Grupo"), QZNOMTIP::F_CODGRUPO, QStringLiteral("s6"), 6});
        list->addColumn({QStringLiteral("Código"), QZNOMTIP::F_CODTIP, QStringLiteral("n06b"), 6});
        list->addColumn({QStringLiteral("Descripción"), QZNOMTIP::F_DESCRIP, QStringLiteral("s60"), 60});
        list->addColumn({QStringLiteral("BDGENERADA"), QZNOMTIP::F_BDGENERADA, QStringLiteral("n3"), 3});

        ui::BrowseTab porCodigo{QStringLiteral("Por &Código"), QZNOMTIP::KEYTIP01, accessFilter(), QZNOMTIP::F_CODTIP};
        ui::BrowseTab porDescripcion{QStringLiteral("Por &Descripción"), QZNOMTIP::KEYTIP02, accessFilter(),
                                     QZNOMTIP::F_DESCRIP};
        ui::BrowseTab porGrupo{QStringLiteral("Por &Grupo y Código"), QZNOMTIP::KEYTIP03, groupFilter(),
                               QZNOMTIP::F_CODTIP};
        list->addTab(porCodigo);
        list->addTab(porDescripcion);
        list->addTab(porGrupo);
        addLocatorPrompt(QStringLiteral("Código Tipo de Nomina / Planilla"));

        group_ = addButton(QStringLiteral("&Elegir Grupo"));
        setAcceptImage(selectButton());
        setAcceptImage(group_);
        if (kind == TypeWindowKind::Start)
            closeButton()->setIcon(ui::standardIcon(QStyle::SP_DialogCloseButton));

        // Opens wide enough for all four columns.
        const QMargins m = layout()->contentsMargins();
        resize(qMax(width(), list->columnsWidth() + m.left() + m.right()), height());

        connect(group_, &QPushButton::clicked, this, [this] { chooseGroup(); });
        connect(list->tabBar(), &QTabBar::currentChanged, this, [this](int) { tabChanged(); });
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
            table().fetch(QZNOMTIP::KEYTIP01); // a setting naming no type is not reported
            if (search_) {
                search_->addItems(GLO.COLABUSCAR);
                search_->setCurrentText(QString());
            }
            browse()->setCurrentTab(0);
            browse()->locateFromBuffer();
        } else {
            TIP.clear();
            browse()->setCurrentTab(0);
            browse()->refresh();
        }
        return true;
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (search_ && o == search_->lineEdit() && e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Escape) {
                // Esc ends the entry without a search.
                searchEdited_ = false;
                search_->lineEdit()->setModified(false);
                focusList();
                return true;
            }
            // Enter accepts the box even when nothing was typed: an empty box shows
            // every type again.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                searchEdited_ = true;
        }
        return ui::ListWindow::eventFilter(o, e);
    }

    void select() override
    {
        // Every way out of the transfer window but an accepted choice leaves no target.
        if (kind_ == TypeWindowKind::Transfer)
            CodTipDestino = 0;
        ui::ListWindow::select();
    }

    bool selectionAccepted() override
    {
        if (kind_ == TypeWindowKind::Transfer)
            return acceptTransferTarget();
        switch (CambiaTipoNomina(TIP.CODTIP, TIP.BDGENERADA, kind_ == TypeWindowKind::Start, true)) {
        case CambioTipo::Accepted: return true;
        case CambioTipo::Refused: return false;
        case CambioTipo::Failed: closeWith(RequestCancelled); return false;
        }
        return false;
    }

private:
    // "&Buscar:", the search box of the start-up list.
    static QLayout *searchRow()
    {
        auto *row = new QHBoxLayout;
        auto *prompt = new QLabel(QStringLiteral("&Buscar:"));
        auto *search = new QComboBox;
        search->setObjectName(QStringLiteral("buscar"));
        search->setEditable(true);
        search->setInsertPolicy(QComboBox::NoInsert);
        search->setMinimumContentsLength(30);
        search->lineEdit()->setMaxLength(30);
        search->setToolTip(QStringLiteral("Indique la palabra a buscar. El sistema tratará\nde ubicarla en el campo descripción."));
        prompt->setBuddy(search);
        row->addWidget(prompt);
        row->addWidget(search, 1);
        return row;
    }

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
        const int tab = browse()->currentTab();
        group_->setVisible(tab == 2);
        if (QLineEdit *loc = browse()->locator())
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
        const QString sql = data::Table::matchCondition(table().col(QZNOMTIP::F_DESCRIP), binds, pattern);
        browse()->setNamedFilter(QStringLiteral("9DOS"), sql, binds); // re-reads the list
        search_->clear();
        search_->addItems(GLO.COLABUSCAR);
        search_->setCurrentText(QString());
        search_->lineEdit()->setModified(false);
        searchEdited_ = false;
        focusList();
    }

    void chooseGroup()
    {
        browse()->loadSelected();
        const int savedRequest = GlobalRequest;
        GlobalRequest = SelectRecord;
        ui::callProcedure(QStringLiteral("SelectQzNomGti"));
        GlobalRequest = savedRequest;
        browse()->refresh();
    }

    // The target of an employee transfer: the same conditions, no switch.
    bool acceptTransferTarget()
    {
        const qint32 code = TIP.CODTIP;
        if (TIP.BDGENERADA == 1 && (DCT.SISTEMA == 1 || DCT.SISTEMA == 2)) {
            ui::warningMessage(kSinBaseDatosDestino);
            return false;
        }
        if (!table().fetch(QZNOMTIP::KEYTIP01))
            return false;
        if (const data::Found access = userHasTypeAccess(GLO.CODUSER, code); !access.yes()) {
            if (access.failed())
                ui::readError(access);
            else
                ui::warningMessage(kSinAcceso);
            return false;
        }
        CodTipDestino = code;
        return true;
    }

    TypeWindowKind kind_;
    QComboBox *search_ = nullptr;
    QPushButton *group_ = nullptr;
    bool searchEdited_ = false;
};

// ---- payroll-type groups ------------------------------------------------------------

class GroupWindow : public ui::ListWindow {
public:
    GroupWindow() : ui::ListWindow(QStringLiteral("SelectQzNomGti"), QZNOMGTI::def(), &GTI)
    {
        setSelectsAlways(true);
        setHeading(QStringLiteral("Grupos disponibles"));
        browse()->addColumn({QStringLiteral("Código"), QZNOMGTI::F_CODGRUPO, QStringLiteral("s6"), 6});
        browse()->addColumn({QStringLiteral("Descripción"), QZNOMGTI::F_DESCRIP, QStringLiteral("s60"), 60});
        browse()->addTab({QStringLiteral("Por Código"), QZNOMGTI::KEYGTI01, {}, QZNOMGTI::F_CODGRUPO});
        addLocatorPrompt(QStringLiteral("Código de Grupo"));
        setAcceptImage(selectButton());
    }
};

} // namespace

void SelectTipoNomina() { ui::runListWindow<TypeWindow>(QStringLiteral("SelectTipoNomina"), TypeWindowKind::Start); }

void SelectTipoNominaFiltro()
{
    ui::runListWindow<TypeWindow>(QStringLiteral("SelectTipoNominaFiltro"), TypeWindowKind::StartFiltered);
}

void PidenuevaNomina_Brw()
{
    ui::runListWindow<TypeWindow>(QStringLiteral("PidenuevaNomina_Brw"), TypeWindowKind::Transfer);
}

void SelectQzNomGti() { ui::runListWindow<GroupWindow>(); }

void registerTypeChoiceProcedures()
{
    ui::registerProcedure(QStringLiteral("SelectTipoNomina"), &SelectTipoNomina);
    ui::registerProcedure(QStringLiteral("SelectTipoNominaFiltro"), &SelectTipoNominaFiltro);
    ui::registerProcedure(QStringLiteral("PidenuevaNomina_Brw"), &PidenuevaNomina_Brw);
    ui::registerProcedure(QStringLiteral("SelectQzNomGti"), &SelectQzNomGti);
    zundaril::registerLookupProcedures();
}

} // namespace qz::setup
