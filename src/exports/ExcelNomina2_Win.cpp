// Earnings concepts by payroll type for one quarter of a year, one column per month.
#include "exports/ConceptSummary.h"
#include "exports/Export.h"
#include "exports/Exports.h"
#include "ui/Message.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qz::exports {

namespace {

const QString kSinAnio = QStringLiteral("No ha indicado el año a procesar");

class ExcelNomina2 : public ExportWindow {
public:
    ExcelNomina2() : ExportWindow(QStringLiteral("ExcelNomina2_Win"), QStringLiteral("Pasar Resumen Conceptos a Excel (por trimestre)"))
    {
        auto *box = new QGroupBox(QStringLiteral("Trimestre"), this);
        auto *column = new QVBoxLayout(box);
        group_ = new QButtonGroup(this);
        const char *names[] = {"Primero", "Segundo", "Tercero", "Cuarto"};
        for (int i = 0; i < 4; ++i) {
            auto *b = new QRadioButton(QString::fromUtf8(names[i]), box);
            b->setObjectName(QString::fromUtf8(names[i]));
            group_->addButton(b, i + 1);
            column->addWidget(b);
        }
        fields()->addWidget(box, fields()->rowCount(), 0, 1, 4);
        year_ = addNumberField(QStringLiteral("Año:"), QStringLiteral("anio"), 9999, &anio_);
        onFocusIn(okButton(), [this] { checkYear(true); });
    }

protected:
    bool init() override
    {
        trimestre_ = 1;
        anio_ = 0;
        group_->button(trimestre_)->setChecked(true);
        redisplay();
        return true;
    }

    bool runExport() override
    {
        if (!checkYear(false))
            return false;
        trimestre_ = qBound(1, group_->checkedId(), 4);
        return runConceptSummary(procedureName(), quarterPeriod(trimestre_, anio_));
    }

private:
    // A year the dates can hold; "&Aceptar" shows why when it gets the focus.
    bool checkYear(bool show)
    {
        if (anio_ >= 1801 && anio_ <= 9999)
            return true;
        if (show) {
            ui::warningMessage(kSinAnio);
            focusControl(year_);
        }
        return false;
    }

    QButtonGroup *group_ = nullptr;
    QLineEdit *year_ = nullptr;
    qint32 trimestre_ = 1;
    qint32 anio_ = 0;
};

} // namespace

void ExcelNomina2_Win() { runExportWindow<ExcelNomina2>(); }

} // namespace qz::exports
