#include "payroll_setup/Lookups.h"

#include "data/Globals.h"
#include "data/Tables.h"
#include "ui/Browse.h"
#include "ui/ListWindow.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTableView>

namespace qz::payroll_setup {

void addConceptTabs(ui::ListWindow &w)
{
    ui::Browse *list = w.browse();
    list->addTab({QStringLiteral("Por código"), QZNOMCON::KEYCON01, {}, QZNOMCON::F_CODCON});
    list->addTab({QStringLiteral("Por descripción"), QZNOMCON::KEYCON02, {}, QZNOMCON::F_DESCRIP});
    w.addLocatorPrompt(QStringLiteral("Código del Concepto"));
    QObject::connect(list->tabBar(), &QTabBar::currentChanged, &w, [list](int tab) {
        list->locator()->setToolTip(tab == 0 ? QStringLiteral("Código del Concepto")
                                             : QStringLiteral("Descripción del Concepto"));
    });
}

namespace {

class ConceptLookup : public ui::ListWindow {
public:
    ConceptLookup() : ui::ListWindow(QStringLiteral("SeleccionarConce"), QZNOMCON::def(), &CON)
    {
        setWindowTitle(QStringLiteral("Seleccionando Conceptos Disponibles"));
        setHeading(QStringLiteral("Seleccionando Conceptos Disponibles"));
        browse()->addColumn({QStringLiteral("Código"), QZNOMCON::F_CODCON, QStringLiteral("n06b"), 6});
        browse()->addColumn({QStringLiteral("Descripción"), QZNOMCON::F_DESCRIP, QStringLiteral("s60"), 60});
        browse()->addColumn({QStringLiteral("Tipo"), QZNOMCON::F_TIPCON, QStringLiteral("s1"), 4});
        addConceptTabs(*this);
        browse()->view()->setToolTip(QStringLiteral("Lista de registros"));
        GLO.SELINFO = QStringLiteral("C");
        GLO.CAMPOINFO.clear();
    }

protected:
    bool init() override
    {
        const qint32 wanted = CON.CODCON;
        if (!ui::ListWindow::init())
            return false;
        GLO.CAMPOINFO.clear();
        if (wanted != 0) {
            CON.CODCON = wanted;
            browse()->locateFromBuffer();
        }
        return true;
    }
};

} // namespace

void SeleccionarConce() { ui::runListWindow<ConceptLookup>(); }

} // namespace qz::payroll_setup
