#include "payroll_setup/Lookups.h"

#include "data/Globals.h"
#include "data/Tables.h"
#include "platform/Strings.h"
#include "ui/Browse.h"
#include "ui/ListWindow.h"

#include <QTableView>

namespace qz::payroll_setup {

namespace {

class TypeLookup : public ui::ListWindow {
public:
    TypeLookup() : ui::ListWindow(QStringLiteral("SelectQzNomTacxxx"), QZNOMTAC::def(), &TAC)
    {
        setWindowTitle(QStringLiteral("Seleccionando Tipos de Acumulados Disponibles"));
        setHeading(QStringLiteral("Seleccionando Tipos de Acumulados Disponibles"));
        browse()->addColumn({QStringLiteral("Tipo"), QZNOMTAC::F_COD_TAC, QStringLiteral("s6"), 6});
        browse()->addColumn({QStringLiteral("Descripción"), QZNOMTAC::F_DES_TAC, QStringLiteral("s60"), 60});
        browse()->addTab({QStringLiteral("Por código"), QZNOMTAC::KEYTAC01, {}, QZNOMTAC::F_COD_TAC});
        browse()->view()->setToolTip(QStringLiteral("Lista de registros"));
        addLocatorPrompt();
    }

protected:
    bool init() override
    {
        const QString wanted = clip(TAC.COD_TAC);
        if (!ui::ListWindow::init())
            return false;
        if (!wanted.isEmpty()) {
            TAC.COD_TAC = wanted;
            browse()->locateFromBuffer();
        }
        return true;
    }
};

} // namespace

void SelectQzNomTacxxx() { ui::runListWindow<TypeLookup>(); }

} // namespace qz::payroll_setup
