#include "zundaril/CodeLookup.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "ui/Images.h"
#include "ui/ListWindow.h"
#include "zundaril/Search.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace qz::zundaril {

namespace {

class CodeLookup : public ui::ListWindow {
public:
    explicit CodeLookup(const CodeLookupSpec &spec)
        : ui::ListWindow(spec.procedure, *spec.def, spec.record), spec_(spec)
    {
        setHeading(spec.heading); // and the title
        for (const ui::BrowseColumn &c : spec.columns)
            browse()->addColumn(c);
        for (const CodeLookupTab &t : spec.tabs)
            browse()->addTab({t.caption, t.key, {}, t.locatorField});
        addLocatorPrompt(spec.tabs.empty() ? QString() : spec.tabs.front().locatorTip);
        browse()->view()->setToolTip(QStringLiteral("Lista de registros"));
        setAcceptImage(selectButton());
        if (spec.exitIcon)
            closeButton()->setIcon(ui::standardIcon(QStyle::SP_DialogCloseButton));
        connect(browse()->tabBar(), &QTabBar::currentChanged, this, [this](int i) {
            if (i >= 0 && size_t(i) < spec_.tabs.size())
                browse()->locator()->setToolTip(spec_.tabs[size_t(i)].locatorTip);
        });
        if (spec.searchField >= 0)
            addSearchGroup();
    }

protected:
    // Enter on the list selects where the list can be searched; elsewhere it is the
    // window's "next field", like every other control's.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (spec_.searchField < 0 && o == browse()->view() && e->type() == QEvent::KeyPress) {
            const auto *k = static_cast<const QKeyEvent *>(e);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                focusNextPrevChild(true);
                return true;
            }
        }
        return ui::ListWindow::eventFilter(o, e);
    }

    bool init() override
    {
        GlobalRequest = NoRequest; // the window keeps its own; what it calls starts clean
        GlobalResponse = NoResponse;
        ui::ListWindow::init();
        if (!primedCodeEmpty())
            browse()->locateFromBuffer();
        if (search_)
            GLO.CAMPOINFO.clear();
        return true;
    }

private:
    bool primedCodeEmpty() const
    {
        if (spec_.tabs.empty())
            return true;
        const data::KeyDef &k = spec_.def->keys[size_t(spec_.tabs.front().key)];
        const QVariant v = spec_.def->get(spec_.record, k.parts.front().field);
        return v.toString().trimmed().isEmpty() || v.toString() == QLatin1String("0");
    }

    void addSearchGroup()
    {
        group_ = new QGroupBox(this);
        group_->setObjectName(QStringLiteral("grupoBuscar"));
        auto *g = new QHBoxLayout(group_);
        search_ = new SearchBox(group_);
        search_->setObjectName(QStringLiteral("buscar"));
        search_->setToolTip(QStringLiteral("Indique la descripcion a buscar."));
        g->addWidget(search_, 1);
        group_->setEnabled(false);
        auto *buscar = new QPushButton(QStringLiteral("&Buscar"), this);
        buscar->setAutoDefault(false);
        buscar->setToolTip(QStringLiteral("Activa opción de buscar."));
        buscar->setIcon(ui::standardIcon(QStyle::SP_FileDialogContentsView));
        auto *row = new QHBoxLayout;
        row->addWidget(group_, 1);
        row->addWidget(buscar);
        static_cast<QVBoxLayout *>(layout())->addLayout(row);
        search_->reload();

        connect(buscar, &QPushButton::clicked, this, [this] { startSearch(); });
        if (spec_.f2Searches) {
            auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
            connect(f2, &QShortcut::activated, this, [this] { startSearch(); });
        }
        connect(search_, &SearchBox::escaped, this, [this] { focusList(); });
        connect(search_, &SearchBox::searched, this, [this](const QString &pattern) {
            QVariantList binds;
            const QString sql = data::Table::matchCondition(table().col(spec_.searchField), binds, pattern);
            browse()->setNamedFilter(QStringLiteral("1DOS"), sql, binds); // re-reads the list
            focusList();
        });
    }

    void startSearch()
    {
        GLO.CAMPOINFO.clear();
        group_->setEnabled(true);
        search_->reload();
        focusControl(search_);
    }

    const CodeLookupSpec &spec_;
    QGroupBox *group_ = nullptr;
    SearchBox *search_ = nullptr;
};

} // namespace

void runCodeLookup(const CodeLookupSpec &spec)
{
    ui::runListWindow<CodeLookup>(spec);
}

} // namespace qz::zundaril
