// "Suspensiones o Permisos": one employee's suspensions and permissions, an optional
// date filter ("Procesar") and the total of their hours.
#include "data/Tables.h"
#include "personnel_records/EmployeeSideBrowse.h"
#include "personnel_records/Suspensiones.h"
#include "personnel_records/Windows.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "ui/Message.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace qz::personnel_records {

namespace {

class SuspensionesBrowse : public EmployeeSideBrowse {
public:
    SuspensionesBrowse()
        : EmployeeSideBrowse(QStringLiteral("Suspensiones_Brw"), QZNOMPPE::def(), &PPE, QZNOMPPE::F_FICHA,
                             QZNOMPPE::KEYPPE03)
    {
        setWindowTitle(QStringLiteral("Suspensiones o Permisos"));
        ficha_->setToolTip(QStringLiteral("Numero Ficha Empleado"));
        anterior_->setToolTip(QStringLiteral("Muestra ficha anterior"));
        fecing_ = new QLabel(this);
        fecing_->setObjectName(QStringLiteral("fecing"));
        total_ = new QLabel(this);
        total_->setObjectName(QStringLiteral("totalHoras"));

        auto *layout = new QVBoxLayout(this);
        auto *header = fichaRow();
        header->addWidget(new QLabel(QStringLiteral("Fecha ingreso:"), this));
        header->addWidget(fecing_);
        header->addWidget(new QLabel(QStringLiteral("Total horas:"), this));
        header->addWidget(total_);
        layout->addLayout(header);

        auto *tools = new QGroupBox(QStringLiteral("Herramientas"), this);
        auto *toolsLayout = new QVBoxLayout(tools);
        auto *tabs = new QTabWidget(tools);
        auto *page = new QWidget;
        auto *pageLayout = new QVBoxLayout(page);
        auto *range = new QHBoxLayout;
        // The filter's dates are no fields of a table: plain date entries.
        desde_ = new ui::DateEntry(page);
        desde_->setObjectName(QStringLiteral("fechaDesde"));
        hasta_ = new ui::DateEntry(page);
        hasta_->setObjectName(QStringLiteral("fechaHasta"));
        auto *desdeLabel = new QLabel(QStringLiteral("Fecha desde:"), page);
        desdeLabel->setBuddy(desde_);
        auto *hastaLabel = new QLabel(QStringLiteral("Fecha hasta:"), page);
        hastaLabel->setBuddy(hasta_);
        procesar_ = newButton(QStringLiteral("Procesar"), page);
        range->addWidget(desdeLabel);
        range->addWidget(desde_);
        range->addWidget(desde_->calendarButton(QStringLiteral("Seleccione fecha")));
        range->addWidget(hastaLabel);
        range->addWidget(hasta_);
        range->addWidget(hasta_->calendarButton(QStringLiteral("Seleccione fecha")));
        range->addWidget(procesar_);
        range->addStretch(1);
        pageLayout->addLayout(range);
        browse()->setParent(page);
        pageLayout->addWidget(browse(), 1);
        tabs->addTab(page, QStringLiteral("Detalle de suspensión o permiso"));
        toolsLayout->addWidget(tabs);

        auto *buttons = new QHBoxLayout;
        agregar_ = newButton(QStringLiteral("&Agregar"), tools);
        modificar_ = newButton(QStringLiteral("&Modificar"), tools);
        borrar_ = newButton(QStringLiteral("&Borrar"), tools);
        buttons->addWidget(foto_);
        buttons->addWidget(agregar_);
        buttons->addWidget(modificar_);
        buttons->addWidget(borrar_);
        toolsLayout->addLayout(buttons);
        layout->addWidget(tools, 1);

        detalle_ = new QPlainTextEdit(this);
        detalle_->setObjectName(QStringLiteral("detalle"));
        detalle_->setReadOnly(true);
        detalle_->setToolTip(QStringLiteral("Detalle de los permisos"));
        // A few lines of the highlighted row's detail: the list keeps the room.
        detalle_->setFixedHeight(4 * detalle_->fontMetrics().lineSpacing() + 2 * detalle_->frameWidth() + 8);
        layout->addWidget(detalle_);
        auto *bottom = new QHBoxLayout;
        bottom->addStretch(1);
        bottom->addWidget(proximo_);
        bottom->addWidget(anterior_);
        bottom->addWidget(close_);
        layout->addLayout(bottom);

        ui::Browse *list = browse();
        // Named by what it lists, not by the tools box it stands in.
        list->view()->setAccessibleName(windowTitle());
        addSuspensionColumns(*list);
        list->alsoRead({QZNOMPPE::F_DETALLE}); // the highlighted row's remarks, shown below the list
        fechaCol_ = side().col(QZNOMPPE::F_FECHA);

        addField(desde_);
        addField(hasta_);
        connect(procesar_, &QPushButton::clicked, this, [this] { procesar(); });
        connect(agregar_, &QPushButton::clicked, this, [this] { update(InsertRecord); });
        connect(modificar_, &QPushButton::clicked, this, [this] { update(ChangeRecord); });
        connect(borrar_, &QPushButton::clicked, this, [this] { update(DeleteRecord); });
        connect(list, &ui::Browse::currentRowChanged, this, [this] { showDetalle(); });
    }

    // "Procesar": the date filter on (it stays on), the list from its first row.
    void procesar()
    {
        if (!ui::entryAccepted(desde_) || !ui::entryAccepted(hasta_))
            return;
        filtrado_ = true;
        refreshWindow();
        browse()->showFirst(); // the refresh keeps the page where it was
        focusList();
    }

protected:
    bool init() override
    {
        PER.FICHA.clear();
        PER.APENOM.clear();
        PER.FECING = 0;
        desdeDia_ = dayOf(1900, 1, 1);
        hastaDia_ = today();
        desde_->setValue(desdeDia_);
        hasta_->setValue(hastaDia_);
        return EmployeeSideBrowse::init();
    }

    void fichaEntered() override
    {
        PER.APENOM.clear();
        PER.FECING = 0;
        apenom_->clear();
        fecing_->clear();
    }

    void employeeChosen() override
    {
        desdeDia_ = PER.FECING;
        hastaDia_ = today();
        desde_->setValue(desdeDia_);
        hasta_->setValue(hastaDia_);
    }

    void refreshWindow() override
    {
        if (filtrado_) {
            // The dates shown are read at every refresh, as the filter's variables are.
            // An unreadable date keeps the filter as it was.
            if (desde_->read().ok() && hasta_->read().ok()) {
                desdeDia_ = desde_->value();
                hastaDia_ = hasta_->value();
            }
            browse()->setNamedFilter(QStringLiteral("FECHAS"),
                                     fechaCol_ + QStringLiteral(" >= ? AND ") + fechaCol_ + QStringLiteral(" <= ?"),
                                     {desdeDia_, hastaDia_});
        }
        EmployeeSideBrowse::refreshWindow();
        fecing_->setText(formatDate(PER.FECING, QStringLiteral("d06b")).trimmed());
        QApplication::setOverrideCursor(Qt::WaitCursor);
        qint64 total = 0;
        // A failed read keeps the total shown.
        if (personnel_records::totalHoras(*browse(), PER.FICHA, filtrado_, desdeDia_, hastaDia_, total))
            total_->setText(QString::number(total));
        QApplication::restoreOverrideCursor();
        showDetalle();
    }

private:
    void showDetalle() { ui::showText(detalle_, clip(browse()->selectedValue(QZNOMPPE::F_DETALLE).toString())); }

    void update(int request)
    {
        updateSide(request, QStringLiteral("UpdateQzNomPpe"), [] { GLO.CODFICHA = PER.FICHA; });
    }

    ui::DateEntry *desde_ = nullptr;
    ui::DateEntry *hasta_ = nullptr;
    QLabel *fecing_ = nullptr;
    QLabel *total_ = nullptr;
    QPushButton *procesar_ = nullptr;
    QPushButton *agregar_ = nullptr;
    QPushButton *modificar_ = nullptr;
    QPushButton *borrar_ = nullptr;
    QPlainTextEdit *detalle_ = nullptr;
    qint32 desdeDia_ = 0;
    qint32 hastaDia_ = 0;
    bool filtrado_ = false; // "Procesar" pressed: the date filter stays on
    QString fechaCol_;
};

} // namespace

void Suspensiones_Brw()
{
    SuspensionesBrowse w;
    w.run();
    GlobalResponse = RequestCompleted;
}

} // namespace qz::personnel_records
