// The permissions and suspensions of the employee in the PER buffer, read only.
#include "data/Globals.h"
#include "data/Tables.h"
#include "personnel_records/Crews.h"
#include "platform/Strings.h"
#include "ui/Browse.h"
#include "ui/ListWindow.h"

#include <QTableView>

namespace qz::personnel_records {

namespace {

class SuspensionesView : public ui::ListWindow {
public:
    SuspensionesView()
        : ui::ListWindow(QStringLiteral("Ver_Suspensiones"), QZNOMPPE::def(), &PPE), ficha_(clip(PER.FICHA))
    {
        setWindowTitle(QStringLiteral("Suspensiones"));
        setHeading(QStringLiteral("Suspensiones"));
        using F = QZNOMPPE;
        browse()->addColumn({.heading = QStringLiteral("Fecha"), .field = F::F_FECHA, .picture = QStringLiteral("d06b"),
                             .width = 10, .alignment = Qt::AlignHCenter});
        browse()->addColumn({QStringLiteral("Código"), F::F_CODIGO, QStringLiteral("n6b"), 6});
        browse()->addColumn({QStringLiteral("Justificado"), F::F_JUSTIFICADO, QStringLiteral("s2"), 3});
        browse()->addColumn({QStringLiteral("Reintegro"), F::F_FECHAREI, QStringLiteral("d06b"), 10});
        browse()->addColumn({QStringLiteral("Se Suspende"), F::F_SUSPENDE, QStringLiteral("s2"), 3});
        browse()->addColumn({QStringLiteral("Detalle"), F::F_DETALLE, {}, 40, [](const ui::BrowseRow &row) {
                                 return clip(row.text(F::F_DETALLE)).left(255);
                             }});
        browse()->addColumn({QStringLiteral("Doc.Identidad"), F::F_CEDUDA, QStringLiteral("s20"), 0});
        browse()->view()->setColumnHidden(6, true);
        const QString column = table().col(F::F_FICHA);
        browse()->addTab({QStringLiteral("&1) Detalle de permisos y suspensiones"), F::KEYPPE03,
                          [this, column](QVariantList &b) {
                              b << ficha_;
                              return column + QStringLiteral(" = ?");
                          },
                          -1});
        browse()->setStatusTip(QStringLiteral("Browsing the QzNomPpe file"));
    }

private:
    QString ficha_;
};

} // namespace

void Ver_Suspensiones() { ui::runListWindow<SuspensionesView>(); }

} // namespace qz::personnel_records
