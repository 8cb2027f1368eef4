// "Fases disponibles": the phases of the work in the OBR buffer, the phase lookup of the crew form.
#include "data/Tables.h"
#include "personnel_records/Windows.h"
#include "ui/Browse.h"
#include "ui/ListWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace qz::personnel_records {

namespace {

class ObrFLookup : public ui::ListWindow {
public:
    ObrFLookup() : ui::ListWindow(QStringLiteral("SelectQzNomObrF"), QZNOMOBRF::def(), &OBRF)
    {
        setHeading(QStringLiteral("Fases disponibles"));
        ui::Browse *list = browse();
        list->addColumn({QStringLiteral("Fase"), QZNOMOBRF::F_NROFASE, QStringLiteral("s10"), 10});
        list->addColumn({QStringLiteral("Nombre"), QZNOMOBRF::F_NOMFASE, QStringLiteral("s60"), 60});
        // The work's number is taken from the OBR buffer whenever the list is read; no
        // work there is the blank number (bound as an empty text: NULL matches nothing).
        list->addTab({QStringLiteral("Por Fase"), QZNOMOBRF::KEYOBRF02, [this](QVariantList &binds) {
                          binds << (OBR.NROOBRA.isNull() ? QStringLiteral("") : OBR.NROOBRA);
                          return table().col(QZNOMOBRF::F_NROOBRA) + QStringLiteral(" = ?");
                      },
                      QZNOMOBRF::F_NROFASE});
        addLocatorPrompt(QStringLiteral("Numero Obra"));
        list->view()->setStatusTip(QStringLiteral("Browsing the QzNomObrF file"));
        selectButton()->setToolTip(QStringLiteral("Seleccionar un registro"));
        closeButton()->setToolTip(QStringLiteral("Close Window"));
        closeButton()->setStatusTip(QStringLiteral("Cerrar la ventana actual"));
    }
};

} // namespace

void SelectQzNomObrF() { ui::runListWindow<ObrFLookup>(); }

} // namespace qz::personnel_records
