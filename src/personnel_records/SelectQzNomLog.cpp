// The change types: "Seleccionando Logros Disponibles".
#include "data/Tables.h"
#include "personnel_records/Windows.h"
#include "ui/Browse.h"
#include "ui/ListWindow.h"

namespace qz::personnel_records {

namespace {

class LogLookup : public ui::ListWindow {
public:
    LogLookup() : ui::ListWindow(QStringLiteral("SelectQzNomLog"), QZNOMLOG::def(), &LOG)
    {
        setHeading(QStringLiteral("Seleccionando Logros Disponibles"));
        browse()->addColumn({QStringLiteral("Código"), QZNOMLOG::F_CODLOGRO, QStringLiteral("n06"), 6});
        browse()->addColumn({QStringLiteral("Descripción"), QZNOMLOG::F_DESCRIP, QStringLiteral("s60"), 60});
        browse()->addTab({QStringLiteral("Por código"), QZNOMLOG::KEYLOG01, {}, QZNOMLOG::F_CODLOGRO});
        browse()->addTab({QStringLiteral("Por descripción"), QZNOMLOG::KEYLOG02, {}, QZNOMLOG::F_DESCRIP});
        addLocatorPrompt();
    }

protected:
    bool init() override
    {
        browse()->setCurrentTab(0);
        browse()->locateFromBuffer(); // opens at the code the form holds
        return true;
    }
};

} // namespace

void SelectQzNomLog() { ui::runListWindow<LogLookup>(); }

} // namespace qz::personnel_records
