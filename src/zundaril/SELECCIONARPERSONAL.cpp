// The employee lists of the shared library: the two choice lists (the employees still
// on the payroll, and all of them) and the assisted and advanced searches, which are
// the same list with a search above it and answer the chosen employee number.
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Strings.h"
#include "ui/Browse.h"
#include "ui/ListWindow.h"
#include "zundaril/Lookups.h"
#include "zundaril/Search.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::zundaril {

const QStringList &situacionesFueraDeNomina()
{
    static const QStringList s{QStringLiteral("Inactivo"), QStringLiteral("Jubilado"), QStringLiteral("Transferido")};
    return s;
}

namespace {

enum class Kind { Working, All, Assisted, Advanced };

QString procedureOf(Kind k)
{
    switch (k) {
    case Kind::Working: return QStringLiteral("SELECCIONARPERSONAL");
    case Kind::All: return QStringLiteral("SELECCIONARPERSONALTODOS");
    case Kind::Assisted: return QStringLiteral("ASISEARCH");
    case Kind::Advanced: return QStringLiteral("ADVSEARCH");
    }
    return {};
}

// Criteria of the advanced search: label, field.
struct Criterion {
    const char *label;
    int field;
};
const Criterion kCriteria[] = {
    {"&Ficha:", QZNOMPER::F_FICHA},         {"&Doc.Identidad:", QZNOMPER::F_CEDULA},
    {"&Apellidos:", QZNOMPER::F_APELLIDOS}, {"&Nombres:", QZNOMPER::F_NOMBRES},
    {"&Situación:", QZNOMPER::F_ESTADO},    {"C&ontrato:", QZNOMPER::F_CONTRATO},
    {"Ca&rgo:", QZNOMPER::F_CODCARGO},
};

class EmployeeList : public ui::ListWindow {
public:
    explicit EmployeeList(Kind kind) : ui::ListWindow(procedureOf(kind), QZNOMPER::def(), &PER), kind_(kind)
    {
        switch (kind) {
        case Kind::Working:
        case Kind::All: setHeading(QStringLiteral("Seleccionando Integrantes")); break;
        case Kind::Assisted: setHeading(QStringLiteral("Búsqueda asistida de integrantes")); break;
        case Kind::Advanced: setHeading(QStringLiteral("Búsqueda avanzada de integrantes")); break;
        }
        Browse *b = browse();
        b->addColumn({QStringLiteral("Ficha"), QZNOMPER::F_FICHA, QStringLiteral("s10"), 10});
        b->addColumn({QStringLiteral("Doc.Identidad"), QZNOMPER::F_CEDULA, QStringLiteral("s20"), 20});
        b->addColumn({QStringLiteral("Apellidos y Nombres"), QZNOMPER::F_APENOM, QStringLiteral("s60"), 60});
        b->addColumn({QStringLiteral("Situacion"), QZNOMPER::F_ESTADO, QStringLiteral("s20"), 20});
        b->addTab({QStringLiteral("Por &Ficha"), QZNOMPER::KEYPER03, {}, QZNOMPER::F_FICHA});
        b->addTab({QStringLiteral("Por &Nombre"), QZNOMPER::KEYPER02, {}, QZNOMPER::F_APENOM});
        b->addTab({QStringLiteral("Por Doc.&Identidad"), QZNOMPER::KEYPER01, {}, QZNOMPER::F_CEDULA});
        addLocatorPrompt();
        setAcceptImage(selectButton());
        if (kind == Kind::Working) {
            const QStringList &out = situacionesFueraDeNomina();
            const QString sql = QStringLiteral("COALESCE(RTRIM(") + table().col(QZNOMPER::F_ESTADO)
                + QStringLiteral("), '') NOT IN (?, ?, ?)");
            b->setNamedFilter(QStringLiteral("SITUACION"), sql, {out[0], out[1], out[2]});
        }
        // The searches are called as functions, with no request: they choose always.
        if (kind == Kind::Assisted || kind == Kind::Advanced)
            setSelectsAlways(true);
        if (kind == Kind::Assisted)
            addAssistedSearch();
        if (kind == Kind::Advanced)
            addAdvancedSearch();
    }

    QString chosenFicha() const { return chosen_; }

protected:
    bool init() override
    {
        GlobalRequest = NoRequest;
        GlobalResponse = NoResponse;
        ui::ListWindow::init();
        if ((kind_ == Kind::Working || kind_ == Kind::All) && !clip(PER.FICHA).isEmpty())
            browse()->locateFromBuffer();
        return true;
    }

    bool selectionAccepted() override
    {
        chosen_ = clip(PER.FICHA);
        return true;
    }

private:
    using Browse = ui::Browse;

    QPushButton *searchButton()
    {
        auto *b = new QPushButton(QStringLiteral("&Buscar"), this);
        b->setAutoDefault(false);
        b->setToolTip(QStringLiteral("Activa opción de buscar."));
        return b;
    }

    // One text searched in the name, the identity number and the employee number.
    void addAssistedSearch()
    {
        auto *row = new QHBoxLayout;
        auto *prompt = new QLabel(QStringLiteral("&Texto a buscar:"), this);
        auto *box = new SearchBox(this);
        box->setObjectName(QStringLiteral("buscar"));
        box->setToolTip(QStringLiteral("Parte del nombre, del documento de identidad o de la ficha."));
        prompt->setBuddy(box);
        box->reload();
        row->addWidget(prompt);
        row->addWidget(box, 1);
        insertAboveList(row);
        connect(box, &SearchBox::escaped, this, [this] { focusList(); });
        connect(box, &SearchBox::searched, this, [this](const QString &pattern) {
            // Anywhere in the field, not only at its start.
            const QString p = pattern.startsWith(QLatin1Char('*')) ? pattern : QLatin1Char('*') + pattern;
            QVariantList binds;
            QStringList any;
            for (int f : {QZNOMPER::F_APENOM, QZNOMPER::F_CEDULA, QZNOMPER::F_FICHA})
                any << data::Table::matchCondition(table().col(f), binds, p);
            browse()->setNamedFilter(QStringLiteral("1DOS"), any.join(QStringLiteral(" OR ")), binds);
            focusList();
        });
    }

    // Several fields, each a pattern as in the lists' searches; all of them must hold.
    void addAdvancedSearch()
    {
        auto *grid = new QGridLayout;
        int i = 0;
        for (const Criterion &c : kCriteria) {
            auto *prompt = new QLabel(QString::fromUtf8(c.label), this);
            auto *entry = new QLineEdit(this);
            entry->setObjectName(QString::fromLatin1(QZNOMPER::def().fields[size_t(c.field)].name));
            entry->setMaxLength(30);
            prompt->setBuddy(entry);
            grid->addWidget(prompt, i / 2, (i % 2) * 2);
            grid->addWidget(entry, i / 2, (i % 2) * 2 + 1);
            criteria_.push_back({entry, c.field});
            ++i;
        }
        auto *buscar = searchButton();
        grid->addWidget(buscar, (i + 1) / 2, 3);
        insertAboveList(grid);
        connect(buscar, &QPushButton::clicked, this, [this] { runAdvanced(); });
    }

    void runAdvanced()
    {
        QVariantList binds;
        QStringList all;
        for (const auto &[entry, field] : criteria_) {
            if (clip(entry->text()).trimmed().isEmpty())
                continue;
            all << data::Table::matchCondition(table().col(field), binds, searchPattern(entry->text()));
        }
        browse()->setNamedFilter(QStringLiteral("1DOS"), all.join(QStringLiteral(" AND ")), binds);
        focusList();
    }

    void insertAboveList(QLayout *l)
    {
        auto *v = static_cast<QVBoxLayout *>(layout());
        v->insertLayout(v->indexOf(browse()), l);
    }

    Kind kind_;
    QString chosen_;
    std::vector<std::pair<QLineEdit *, int>> criteria_;
};

QString runSearch(Kind kind)
{
    const int savedRequest = GlobalRequest;
    EmployeeList w(kind);
    w.run();
    GlobalRequest = savedRequest;
    return w.response() == RequestCompleted ? w.chosenFicha().left(10) : QString();
}

} // namespace

void SELECCIONARPERSONAL() { ui::runListWindow<EmployeeList>(Kind::Working); }
void SELECCIONARPERSONALTODOS() { ui::runListWindow<EmployeeList>(Kind::All); }
QString ASISEARCH() { return runSearch(Kind::Assisted); }
QString ADVSEARCH() { return runSearch(Kind::Advanced); }

} // namespace qz::zundaril
