// The factor form: unit (with its lookup), limits, row number and factor.
#include "payroll_setup/Factores.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "payroll_setup/Common.h"
#include "ui/Entries.h"
#include "ui/Form.h"
#include "ui/Images.h"
#include "ui/Message.h"

#include <QGridLayout>
#include <QHBoxLayout>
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

class FactorForm : public ui::Form {
public:
    FactorForm() : ui::Form(QStringLiteral("Update_factores")), fact_(FACT)
    {
        setWindowTitle(QStringLiteral("Factores"));
        setHistoryKeyCtrlH();
        auto *layout = new QVBoxLayout(this);
        setActionLineFor(request_, QStringLiteral("Agregando registro"), QStringLiteral("modificando registro"),
                         QStringLiteral("Borrando registro"), QStringLiteral("View Record"));
        layout->addWidget(actionLine());
        auto *tabs = new QTabWidget(this);
        auto *page = new QWidget(tabs);
        auto *fields = new QGridLayout(page);
        tabs->addTab(page, QStringLiteral("&1) General"));

        // Unit codes are shown with up to six digits.
        codsuc_ = new ui::WholeEntry(0, 999999, page);
        codsuc_->setObjectName(QStringLiteral("codsuc"));
        lookup_ = new QToolButton(page);
        lookup_->setObjectName(QStringLiteral("buscarNivel1"));
        lookup_->setIcon(ui::standardIcon(QStyle::SP_FileDialogContentsView));
        setImageTip(lookup_, QStringLiteral("Nivel Funcional 1 (Sucursal)"));
        lookup_->setFocusPolicy(Qt::NoFocus);
        nombre_ = new QLabel(page);
        nombre_->setObjectName(QStringLiteral("nombreNivel1"));
        addPromptRow(fields, QStringLiteral("&Nivel1:"), codsuc_);
        const int unitRow = fields->rowCount() - 1;
        fields->addWidget(lookup_, unitRow, 2);
        fields->addWidget(nombre_, unitRow, 3);
        fields->setColumnStretch(3, 1);

        const auto &def = QZNOMFACTORES::def();
        desde_ = ui::entryFor<ui::AmountEntry>(def, QZNOMFACTORES::F_LIMMENOR, QStringLiteral("desde"), page);
        hasta_ = ui::entryFor<ui::AmountEntry>(def, QZNOMFACTORES::F_LIMMAYOR, QStringLiteral("hasta"), page);
        control_ = ui::entryFor<ui::WholeEntry>(def, QZNOMFACTORES::F_FACCONTROL, QStringLiteral("faccontrol"), page);
        factor_ = ui::entryFor<ui::AmountEntry>(def, QZNOMFACTORES::F_MONTO, QStringLiteral("factor"), page);
        addPromptRow(fields, QStringLiteral("Desde:"), desde_);
        addPromptRow(fields, QStringLiteral("Hasta:"), hasta_);
        addPromptRow(fields, QStringLiteral("Nro. fila:"), control_);
        addPromptRow(fields, QStringLiteral("Factor:"), factor_);
        layout->addWidget(tabs);

        ok_ = addOkCancel(layout);

        addLookup(codsuc_, unitLookup(1, codsuc_, lookup_), [this](bool) {
            showUnit();
            return true;
        });
        addField(desde_, [this](bool inAcceptAll) { return !inAcceptAll || limitsInOrder(true); });
        addField(control_);
        addField(hasta_);
        addField(factor_);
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
        desde_->setValue(FACT.LIMMENOR);
        hasta_->setValue(FACT.LIMMAYOR);
        control_->setValue(FACT.FACCONTROL);
        factor_->setValue(FACT.MONTO);
        showUnit();
        const bool readOnly = request_ == ViewRecord || request_ == DeleteRecord;
        for (QLineEdit *e : std::initializer_list<QLineEdit *>{codsuc_, desde_, hasta_, control_, factor_})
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
            FACT.CODSUC = qint32(codsuc_->value());
            FACT.LIMMENOR = desde_->value();
            FACT.LIMMAYOR = hasta_->value();
            FACT.MONTO = factor_->value();
            FACT.FACCONTROL = qint32(control_->value());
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
    void showUnit()
    {
        const qint32 code = qint32(codsuc_->value());
        nombre_->setText(code != 0 && findUnit(1, code).yes() ? SUC.DESCRIP : QString());
    }

    // Lower limit <= upper limit, told once per attempt to accept.
    bool limitsInOrder(bool fromAccept)
    {
        // Unreadable limits are their entries' to refuse.
        if (!desde_->read().ok() || !hasta_->read().ok() || desde_->value() <= hasta_->value()) {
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
    ui::WholeEntry *codsuc_ = nullptr, *control_ = nullptr;
    ui::AmountEntry *desde_ = nullptr, *hasta_ = nullptr, *factor_ = nullptr;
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
