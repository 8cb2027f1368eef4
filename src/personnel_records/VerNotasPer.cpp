// VerNotasPer: the notes of every employee that wait for attention today.
#include "personnel_records/Notas.h"

#include "data/Globals.h"
#include "data/Tables.h"
#include "platform/Fecha.h"
#include "ui/Browse.h"
#include "ui/ListWindow.h"


namespace qz::personnel_records {

namespace {

class NotasPendientes : public ui::ListWindow {
public:
    NotasPendientes() : ui::ListWindow(QStringLiteral("VerNotasPer"), QZNOMNOT::def(), &NTA)
    {
        setHeading(QStringLiteral("Notas Pendientes del Personal"));
        ui::Browse *b = browse();
        b->addColumn({QStringLiteral("Ficha"), QZNOMNOT::F_FICHA, QStringLiteral("s10"), 10});
        // A note whose employee is gone shows an empty name.
        ui::BrowseColumn nombre{QStringLiteral("Apellidos y Nombres"), QZNOMNOT::F_FICHA, QStringLiteral("s60"), 60};
        nombre.lookup = {&QZNOMPER::def(), QZNOMPER::F_FICHA, QZNOMPER::F_APENOM, QZNOMNOT::F_FICHA};
        b->addColumn(nombre);
        b->addColumn({QStringLiteral("Nota"), QZNOMNOT::F_DESNOTA, QStringLiteral("s254"), 60});
        b->addColumn({QStringLiteral("Notificar"), QZNOMNOT::F_NOTIFICAR, QStringLiteral("n1b"), 9});
        b->addColumn({QStringLiteral("A partir"), QZNOMNOT::F_APARTIR, QStringLiteral("d06b"), 10});
        b->addTab({QStringLiteral("Detalle de notas"), QZNOMNOT::KEYNTA02,
                   [this](QVariantList &binds) { return condicionNotaPendiente(table(), binds, qz::today()); },
                   QZNOMNOT::F_FICHA});
        addUpdateButtons([this] {
            // A note added here belongs to the highlighted note's employee unless the
            // user types another number in the form.
            if (GlobalRequest == InsertRecord && browse()->loadSelected()) {
                data::Table per(PER);
                const QZNOMPER saved = PER;
                PER.clear();
                PER.FICHA = NTA.FICHA;
                if (!per.fetch(QZNOMPER::KEYPER03))
                    PER = saved;
            }
            UpdateNotasPer_Frm();
        });
    }
};

} // namespace

void VerNotasPer() { ui::runListWindow<NotasPendientes>(); }

} // namespace qz::personnel_records
