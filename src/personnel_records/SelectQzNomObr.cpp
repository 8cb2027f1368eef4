// "Obras disponibles": the works lookup of the crew form.
#include "data/Tables.h"
#include "personnel_records/Windows.h"
#include "ui/Browse.h"
#include "ui/ListWindow.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>

namespace qz::personnel_records {

namespace {

class ObrLookup : public ui::ListWindow {
public:
    ObrLookup() : ui::ListWindow(QStringLiteral("SelectQzNomObr"), QZNOMOBR::def(), &OBR)
    {
        setHeading(QStringLiteral("Obras disponibles"));
        ui::Browse *list = browse();
        list->addColumn({QStringLiteral("Numero"), QZNOMOBR::F_NROOBRA, QStringLiteral("s10"), 10});
        list->addColumn({QStringLiteral("Nombre"), QZNOMOBR::F_NOMOBRA, QStringLiteral("s60"), 60});
        list->addColumn({QStringLiteral("Contrato"), QZNOMOBR::F_NROCONTRATO, QStringLiteral("s20"), 20});
        list->addColumn({QStringLiteral("Empresa"), QZNOMOBR::F_NOMEMPRESA, QStringLiteral("s40"), 40});
        // A step locator: a character typed in the list moves to the first row that begins with it.
        list->addTab({QStringLiteral("Por Nro Obra"), QZNOMOBR::KEYOBR01, {}});
        list->addTab({QStringLiteral("Por Empresa"), QZNOMOBR::KEYOBR02, {}});
        list->locator()->hide();
        addLocatorPrompt();
        shown_ = new QLabel(this);
        shown_->setObjectName(QStringLiteral("localizar"));
        layout()->addWidget(shown_);
        list->view()->setStatusTip(QStringLiteral("Browsing the QzNomObr file"));
        selectButton()->setToolTip(QStringLiteral("Seleccionar un registro"));
        closeButton()->setToolTip(QStringLiteral("Close Window"));
        closeButton()->setStatusTip(QStringLiteral("Cerrar la ventana actual"));
        connect(list, &ui::Browse::currentRowChanged, this, [this] { showHighlighted(); });
        connect(list->tabBar(), &QTabBar::currentChanged, this, [this] { showHighlighted(); });
    }

private:
    // Under "&Localizar:", the highlighted work's number or company.
    void showHighlighted()
    {
        const int row = browse()->view()->currentIndex().row();
        const bool byCompany = browse()->currentTab() == 1;
        shown_->setText(browse()->cell(row, byCompany ? 3 : 0).trimmed());
        shown_->setToolTip(byCompany ? QStringLiteral("Nombre Empresa") : QStringLiteral("Numero Obra"));
    }

    QLabel *shown_ = nullptr;
};

} // namespace

void SelectQzNomObr() { ui::runListWindow<ObrLookup>(); }

} // namespace qz::personnel_records
