// The factors browse: every QZNOMFACTORES row by unit and lower limit; add, change,
// delete through the form, and copy a row.
#include "payroll_setup/Factores.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "ui/Browse.h"
#include "ui/ListWindow.h"
#include "ui/Message.h"

#include <QPushButton>

namespace qz::payroll_setup {

// The row the browse hands to the form (the key admits duplicates, so the row's id).
thread_local qint64 factorRowId = 0;

bool copiarFactor(qint64 rowId)
{
    QZNOMFACTORES source;
    data::Table read(source);
    if (!read.fetchId(rowId)) {
        ui::message(QStringLiteral("Error leyendo el factor| Error: ") + read.errorText(), QString(), ui::Icon::None);
        return false;
    }
    data::Table fact(FACT);
    const qint64 rows = fact.records();
    FACT.clear();
    FACT.FACCONTROL = qint32(rows + 10);
    FACT.CODSUC = source.CODSUC;
    FACT.LIMMENOR = source.LIMMENOR;
    FACT.LIMMAYOR = source.LIMMAYOR;
    FACT.MONTO = source.MONTO;
    if (!fact.add()) {
        ui::message(fact.errorText(), QString(), ui::Icon::None);
        return false;
    }
    return true;
}

namespace {

class FactorsBrowse : public ui::ListWindow {
public:
    FactorsBrowse() : ui::ListWindow(QStringLiteral("Factores_Brw"), QZNOMFACTORES::def(), &FACT)
    {
        setWindowTitle(QStringLiteral("Factores"));
        setHeading(QStringLiteral("Factores"));
        ui::Browse *b = browse();
        b->setObjectName(QStringLiteral("lista"));
        b->addColumn({QStringLiteral("Cliente"), QZNOMFACTORES::F_CODSUC, QStringLiteral("n06b"), 6});
        b->addColumn({QStringLiteral("Desde"), QZNOMFACTORES::F_LIMMENOR, QStringLiteral("n-18.2"), 18});
        b->addColumn({QStringLiteral("Hasta"), QZNOMFACTORES::F_LIMMAYOR, QStringLiteral("n-18.2"), 18});
        b->addColumn({QStringLiteral("Factor"), QZNOMFACTORES::F_MONTO, QStringLiteral("n-17.4"), 17});
        b->addColumn({QStringLiteral("FACCONTROL"), QZNOMFACTORES::F_FACCONTROL, QStringLiteral("n14"), 14});
        b->addTab({QStringLiteral("&1) Por Cliente"), QZNOMFACTORES::KEYFACT01, {}, QZNOMFACTORES::F_CODSUC});
        addLocatorPrompt();
        // The form finds the highlighted row by its id: unit and lower limit may repeat.
        addUpdateButtons([this] {
            factorRowId = GlobalRequest == InsertRecord ? 0 : table().currentId();
            Update_factores();
        });
        connect(addButton(QStringLiteral("Copiar")), &QPushButton::clicked, this, [this] { copy(); });
        closeButton()->setToolTip(QStringLiteral("Cerrar la ventana actual"));
    }

private:
    void copy()
    {
        const qint64 id = browse()->currentId();
        const int answer = ui::message(QStringLiteral("Esta seguro de copiar el registro seleccionado"),
                                       QStringLiteral("Mensaje de confirmacion"), ui::Icon::Question,
                                       ui::BtnYes | ui::BtnNo, ui::BtnNo);
        if (answer == ui::BtnYes && id != 0)
            copiarFactor(id);
        browse()->refresh();
        focusList();
    }
};

} // namespace

void Factores_Brw() { ui::runListWindow<FactorsBrowse>(); }

} // namespace qz::payroll_setup
