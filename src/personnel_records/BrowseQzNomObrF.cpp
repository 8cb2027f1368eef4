// "Fases": the phases of the work in the OBR buffer.
#include "data/Tables.h"
#include "personnel_records/RecordsUi.h"
#include "personnel_records/Windows.h"
#include "ui/Browse.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

namespace qz::personnel_records {

namespace {

class FasesBrowse : public MaintenanceList {
public:
    FasesBrowse()
        : MaintenanceList(QStringLiteral("BrowseQzNomObrFByOBRF:KeyOBRF01"), QZNOMOBRF::def(), &OBRF, obraRow()),
          obra_(OBR.NROOBRA)
    {
        setHeading(QStringLiteral("Fases"));
        findChild<QLabel *>(QStringLiteral("obra"))->setText(OBR.NROOBRA + QStringLiteral("  ") + OBR.NOMOBRA);
        browse()->addColumn({QStringLiteral("Fase"), QZNOMOBRF::F_NROFASE, QStringLiteral("s10"), 10});
        browse()->addColumn({QStringLiteral("Nombre"), QZNOMOBRF::F_NOMFASE, QStringLiteral("s60"), 60});
        browse()->addTab({QStringLiteral("&Fases"), QZNOMOBRF::KEYOBRF01, [this](QVariantList &binds) {
                              binds << obra_;
                              return table().col(QZNOMOBRF::F_NROOBRA) + QStringLiteral(" = ?");
                          },
                          -1, QZNOMOBRF::F_NROFASE});
        browse()->locator()->hide();
        addMaintenanceButtons(&UpdateQzNomObrF, [this] {
            // A new phase belongs to the work shown.
            OBRF.clear();
            OBRF.NROOBRA = obra_;
        });
    }

private:
    static QLayout *obraRow()
    {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Obra:")));
        auto *obra = new QLabel;
        obra->setObjectName(QStringLiteral("obra"));
        row->addWidget(obra, 1);
        return row;
    }

    QString obra_;
};

} // namespace

void BrowseQzNomObrFByOBRF_KeyOBRF01() { ui::runListWindow<FasesBrowse>(); }

} // namespace qz::personnel_records
