// The family members of the employee in the PER buffer, read only.
#include "data/Globals.h"
#include "data/Tables.h"
#include "personnel_records/Crews.h"
#include "platform/Strings.h"
#include "ui/Browse.h"
#include "ui/ListWindow.h"

#include <QTableView>

namespace qz::personnel_records {

namespace {

class FamiliaresView : public ui::ListWindow {
public:
    FamiliaresView() : ui::ListWindow(QStringLiteral("Ver_Familiares"), QZNOMFAM::def(), &DFA), ficha_(clip(PER.FICHA))
    {
        setWindowTitle(QStringLiteral("Familiares"));
        setHeading(QStringLiteral("Familiares"));
        using F = QZNOMFAM;
        browse()->addColumn({QStringLiteral("Afiliado"), F::F_CED_FAM, QStringLiteral("n13b"), 13});
        browse()->addColumn({QStringLiteral("Nombre del Familiar"), F::F_NOM_FAM, QStringLiteral("s60"), 60});
        browse()->addColumn({QStringLiteral("Parentesco"), F::F_COD_PAR, QStringLiteral("s6"), 6});
        browse()->addColumn({QString(), F::F_CED_PER, QStringLiteral("s20"), 0});
        browse()->view()->setColumnHidden(3, true);
        const QString column = table().col(F::F_FICHA);
        browse()->addTab({QStringLiteral("&1) Detalle de Familiares"), F::KEYDFA04,
                          [this, column](QVariantList &b) {
                              b << ficha_;
                              return column + QStringLiteral(" = ?");
                          },
                          -1, F::F_COD_PAR});
        browse()->setStatusTip(QStringLiteral("Browsing the QzNomFam file"));
    }

private:
    QString ficha_;
};

} // namespace

void Ver_Familiares() { ui::runListWindow<FamiliaresView>(); }

} // namespace qz::personnel_records
