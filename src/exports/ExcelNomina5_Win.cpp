// Earnings concepts by payroll type of the runs paid between two dates.
#include "data/Globals.h"
#include "exports/ConceptSummary.h"
#include "exports/Export.h"
#include "exports/Exports.h"
#include "ui/Message.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qz::exports {

namespace {

class ExcelNomina5 : public ExportWindow {
public:
    ExcelNomina5() : ExportWindow(QStringLiteral("ExcelNomina5_Win"), QStringLiteral("Pasar Resumen Conceptos a Excel (entre fechas)"))
    {
        auto *prompt = new QLabel(QStringLiteral("Nominas / Planillas que se encuentren entre:"), this);
        fields()->addWidget(prompt, fields()->rowCount(), 0, 1, 4);
        desde_ = addDateField(QStringLiteral("Fecha Desde:"), QStringLiteral("fechaDesde"), &GLO.FECHADESDE);
        hasta_ = addDateField(QStringLiteral("Fecha Hasta:"), QStringLiteral("fechaHasta"), &GLO.FECHAHASTA);
        onFocusIn(okButton(), [this] { checkDates(true); });
    }

protected:
    bool init() override
    {
        GLO.FECHADESDE = 0;
        GLO.FECHAHASTA = 0;
        redisplay();
        return true;
    }

    bool runExport() override
    {
        if (!checkDates(false))
            return false;
        SummaryPeriod p;
        p.from = GLO.FECHADESDE;
        p.to = GLO.FECHAHASTA;
        return runConceptSummary(procedureName(), p);
    }

private:
    // The three checks in order; "&Aceptar" shows the first failure when it gets the focus.
    bool checkDates(bool show)
    {
        QString text;
        QLineEdit *focus = nullptr;
        if (GLO.FECHADESDE == 0)
            text = QStringLiteral("No ha indicado la fecha desde"), focus = desde_;
        else if (GLO.FECHAHASTA == 0)
            text = QStringLiteral("No ha indicado la fecha hasta"), focus = hasta_;
        else if (GLO.FECHADESDE > GLO.FECHAHASTA)
            text = QStringLiteral("Fecha desde no puede ser mayor a fecha hasta"), focus = desde_;
        if (!focus)
            return true;
        if (show) {
            ui::warningMessage(text);
            focusControl(focus);
        }
        return false;
    }

    QLineEdit *desde_ = nullptr;
    QLineEdit *hasta_ = nullptr;
};

} // namespace

void ExcelNomina5_Win() { runExportWindow<ExcelNomina5>(); }

} // namespace qz::exports
