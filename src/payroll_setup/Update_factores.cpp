// The factor form: unit (with its lookup), limits, row number and factor.
#include "payroll_setup/Factores.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "payroll_setup/Common.h"
#include "ui/Form.h"
#include "ui/Message.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qz::payroll_setup {

extern thread_local qint64 factorRowId;

namespace {

// An amount typed into a field of `digits` digits with `places` decimals: refused, not
// rounded, when it has more decimals or more whole digits than the field holds.
bool parseAmount(const QString &text, int digits, int places, Decimal *out)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *out = Decimal();
        return true;
    }
    bool ok = false;
    const Decimal d = Decimal::fromString(t, &ok);
    if (!ok || d.rescaled(places) != d)
        return false;
    qint64 whole = d.unitsAt(0);
    if (whole < 0)
        whole = -whole;
    int wholeDigits = 0;
    for (; whole > 0; whole /= 10)
        ++wholeDigits;
    if (wholeDigits > digits - places)
        return false;
    *out = d.rescaled(places);
    return true;
}

class FactorForm : public ui::Form {
public:
    FactorForm() : ui::Form(QStringLiteral("Update_factores")), fact_(FACT)
    {
        setWindowTitle(QStringLiteral("Factores"));
        auto *layout = new QVBoxLayout(this);
        setActionLineFor(request_, QStringLiteral("Agregando registro"), QStringLiteral("modificando registro"),
                         QStringLiteral("Borrando registro"), QStringLiteral("View Record"));
        layout->addWidget(actionLine());
        auto *tabs = new QTabWidget(this);
        auto *page = new QWidget(tabs);
        auto *fields = new QFormLayout(page);
        tabs->addTab(page, QStringLiteral("&1) General"));

        auto *unitRow = new QHBoxLayout;
        codsuc_ = entry(page, QStringLiteral("codsuc"));
        codsuc_->setValidator(new QIntValidator(0, 999999, codsuc_));
        lookup_ = new QToolButton(page);
        lookup_->setObjectName(QStringLiteral("buscarNivel1"));
        lookup_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        lookup_->setToolTip(QStringLiteral("Nivel Funcional 1 (Sucursal)"));
        lookup_->setAccessibleName(lookup_->toolTip());
        nombre_ = new QLabel(page);
        nombre_->setObjectName(QStringLiteral("nombreNivel1"));
        unitRow->addWidget(codsuc_);
        unitRow->addWidget(lookup_);
        unitRow->addWidget(nombre_, 1);
        fields->addRow(QStringLiteral("&Nivel1:"), unitRow);
        desde_ = entry(page, QStringLiteral("desde"));
        hasta_ = entry(page, QStringLiteral("hasta"));
        control_ = entry(page, QStringLiteral("faccontrol"));
        control_->setValidator(new QIntValidator(0, 2147483647, control_));
        factor_ = entry(page, QStringLiteral("factor"));
        fields->addRow(QStringLiteral("Desde:"), desde_);
        fields->addRow(QStringLiteral("Hasta:"), hasta_);
        fields->addRow(QStringLiteral("FACCONTROL:"), control_);
        fields->addRow(QStringLiteral("Factor:"), factor_);
        layout->addWidget(tabs);

        ok_ = addOkCancel(layout);

        addLookup(codsuc_, unitLookup(1, codsuc_, lookup_), [this](bool) {
            showUnit();
            return true;
        });
        addField(desde_, [this](bool inAcceptAll) {
            if (!amount(desde_, 13, 2))
                return false;
            return !inAcceptAll || limitsInOrder(true);
        });
        addField(control_);
        addField(hasta_, [this](bool) { return amount(hasta_, 13, 2); });
        addField(factor_, [this](bool) { return amount(factor_, 13, 4); });
        onFocusIn(ok_, [this] {
            if (!limitsInOrder(false))
                warned_ = true;
        });
    }

    int response = RequestCancelled;

protected:
    bool init() override
    {
        if (request_ != InsertRecord && request_ != ChangeRecord && request_ != DeleteRecord
            && request_ != ViewRecord)
            return false;
        if (request_ != InsertRecord) {
            // The highlighted row (by id: unit and lower limit may repeat).
            const bool found = factorRowId != 0 ? fact_.fetchId(factorRowId) : fact_.fetch(QZNOMFACTORES::KEYFACT01);
            if (!found) {
                ui::errorMessage(QStringLiteral("Error: Leyendo Factores ") + fact_.errorText());
                return false;
            }
        }
        codsuc_->setText(FACT.CODSUC ? QString::number(FACT.CODSUC) : QString());
        desde_->setText(FACT.LIMMENOR.toString(2));
        hasta_->setText(FACT.LIMMAYOR.toString(2));
        control_->setText(QString::number(FACT.FACCONTROL));
        factor_->setText(FACT.MONTO.toString(4));
        showUnit();
        const bool readOnly = request_ == ViewRecord || request_ == DeleteRecord;
        for (QLineEdit *e : {codsuc_, desde_, hasta_, control_, factor_})
            e->setReadOnly(readOnly);
        lookup_->setEnabled(!readOnly);
        return true;
    }

    bool completed() override
    {
        if (request_ == ViewRecord)
            return true;
        bool ok = false;
        QString step;
        if (request_ == DeleteRecord) {
            ok = fact_.remove();
            step = QStringLiteral("Error: Borrando Factores ");
        } else {
            FACT.CODSUC = codsuc_->text().trimmed().toInt();
            parseAmount(desde_->text(), 13, 2, &FACT.LIMMENOR);
            parseAmount(hasta_->text(), 13, 2, &FACT.LIMMAYOR);
            parseAmount(factor_->text(), 13, 4, &FACT.MONTO);
            FACT.FACCONTROL = control_->text().trimmed().toInt();
            ok = request_ == InsertRecord ? fact_.add() : fact_.put();
            step = request_ == InsertRecord ? QStringLiteral("Error: Agregando Factores ")
                                            : QStringLiteral("Error: Modificando Factores ");
        }
        if (!ok) {
            ui::errorMessage(step + fact_.errorText());
            return false;
        }
        if (request_ != DeleteRecord)
            saveHistory();
        response = RequestCompleted;
        return true;
    }

private:
    QLineEdit *entry(QWidget *parent, const QString &name)
    {
        auto *e = new QLineEdit(parent);
        e->setObjectName(name);
        return e;
    }

    void showUnit()
    {
        const qint32 code = codsuc_->text().trimmed().toInt();
        nombre_->setText(code != 0 && findUnit(1, code) ? SUC.DESCRIP : QString());
    }

    bool amount(QLineEdit *e, int digits, int places)
    {
        Decimal d;
        if (parseAmount(e->text(), digits, places, &d))
            return true;
        ui::errorMessage(QStringLiteral("Valor fuera de rango: se admiten hasta %1 enteros y %2 decimales.")
                             .arg(digits - places)
                             .arg(places));
        return false;
    }

    // Lower limit <= upper limit, told once per attempt to accept.
    bool limitsInOrder(bool fromAccept)
    {
        Decimal low, high;
        if (!parseAmount(desde_->text(), 13, 2, &low) || !parseAmount(hasta_->text(), 13, 2, &high) || low <= high) {
            warned_ = false;
            return true;
        }
        if (!(fromAccept && warned_))
            ui::errorMessage(QStringLiteral("Limite menor erroneo."));
        warned_ = false;
        if (!fromAccept)
            focusControl(desde_);
        return false;
    }

    data::Table fact_;
    int request_ = GlobalRequest;
    QLineEdit *codsuc_ = nullptr, *desde_ = nullptr, *hasta_ = nullptr, *control_ = nullptr, *factor_ = nullptr;
    QToolButton *lookup_ = nullptr;
    QLabel *nombre_ = nullptr;
    QPushButton *ok_ = nullptr;
    bool warned_ = false;
};

} // namespace

void Update_factores()
{
    FactorForm f;
    f.run();
    GlobalResponse = f.response;
}

} // namespace qz::payroll_setup
