// The suspension or permission form; its completion keeps the employee's state in step
// (rules in Suspensiones.cpp).
#include "data/Tables.h"
#include "personnel_records/RecordsUi.h"
#include "personnel_records/Suspensiones.h"
#include "personnel_records/Windows.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "ui/Message.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qz::personnel_records {

namespace {

const QString kSi = QStringLiteral("Si");
const QString kNo = QStringLiteral("No");

class SuspensionForm : public RecordForm {
public:
    SuspensionForm() : RecordForm(QStringLiteral("UpdateQzNomPpe")), ppe_(PPE)
    {
        setWindowTitle(QStringLiteral("Suspensiones o Permisos"));
        setArrowNavigation(true);
        setActionLineFor(request_, QStringLiteral("Incluyendo Suspensión"), QStringLiteral("Modificando Suspensión"),
                         QStringLiteral("Eliminando Suspensión"), QStringLiteral("Ver registro"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(actionLine());
        auto *group = new QGroupBox(QStringLiteral("Detalle de suspensión o permisos"), this);
        auto *grid = new QGridLayout(group);

        fecha_ = ui::entryFor<ui::DateEntry>(QZNOMPPE::def(), QZNOMPPE::F_FECHA, QStringLiteral("fecha"), group);
        fechaButton_ = fecha_->calendarButton(QStringLiteral("Seleccione fecha"));
        auto *fechaLabel = new QLabel(QStringLiteral("Fecha inicio:"), group);
        fechaLabel->setBuddy(fecha_);
        grid->addWidget(fechaLabel, 0, 0);
        grid->addWidget(fecha_, 0, 1);
        grid->addWidget(fechaButton_, 0, 2);

        // The code shows with six digits (n06): no longer one can be shown.
        codigo_ = new ui::WholeEntry(0, 999999, group);
        codigo_->setObjectName(QStringLiteral("codigo"));
        codigo_->setToolTip(QStringLiteral("Indique el código del suspensión o permiso"));
        tipoButton_ = newLookupButton(group);
        tipoButton_->setObjectName(QStringLiteral("codigoBoton"));
        descrip_ = new QLabel(group);
        descrip_->setObjectName(QStringLiteral("descripcion"));
        auto *tipoLabel = new QLabel(QStringLiteral("&Tipo Suspensión o permiso:"), group);
        tipoLabel->setBuddy(codigo_);
        grid->addWidget(tipoLabel, 1, 0);
        grid->addWidget(codigo_, 1, 1);
        grid->addWidget(tipoButton_, 1, 2);
        grid->addWidget(descrip_, 1, 3);

        justificado_ = choice(QStringLiteral("justificado"), QStringLiteral("Justificado"));
        grid->addWidget(new QLabel(QStringLiteral("Remunerada?"), group), 2, 0);
        grid->addWidget(justificado_, 2, 1);
        suspende_ = choice(QStringLiteral("suspende"), QStringLiteral("Se Suspende el Trabajador"));
        grid->addWidget(new QLabel(QStringLiteral("Se suspende (No presta servicio):"), group), 3, 0);
        grid->addWidget(suspende_, 3, 1);

        // Up to three digits of hours.
        horas_ = new ui::WholeEntry(0, 999, group);
        horas_->setObjectName(QStringLiteral("canhoras"));
        horas_->setToolTip(QStringLiteral("Cantidad de Horas de esta suspensión"));
        auto *horasLabel = new QLabel(QStringLiteral("Cantidad horas:"), group);
        horasLabel->setBuddy(horas_);
        grid->addWidget(horasLabel, 4, 0);
        grid->addWidget(horas_, 4, 1);

        reintegro_ = ui::entryFor<ui::DateEntry>(QZNOMPPE::def(), QZNOMPPE::F_FECHAREI, QStringLiteral("fecharei"), group);
        reintegroButton_ = reintegro_->calendarButton(QStringLiteral("Indique la fecha de reintegro."));
        reintegroLabel_ = new QLabel(QStringLiteral("Fecha terminación:"), group);
        reintegroLabel_->setBuddy(reintegro_);
        grid->addWidget(reintegroLabel_, 5, 0);
        grid->addWidget(reintegro_, 5, 1);
        grid->addWidget(reintegroButton_, 5, 2);

        auto *novedades = new QGroupBox(QStringLiteral("Reporte de Novedades"), group);
        reporta_ = new QCheckBox(QStringLiteral("Se reporta?"), novedades);
        reporta_->setObjectName(QStringLiteral("reportenov"));
        (new QVBoxLayout(novedades))->addWidget(reporta_);
        grid->addWidget(novedades, 6, 0, 1, 2);

        detalle_ = new ui::TextBox(QZNOMPPE::def().fields[QZNOMPPE::F_DETALLE].size, group);
        detalle_->setObjectName(QStringLiteral("detalle"));
        auto *detalleLabel = new QLabel(QStringLiteral("&Observaciones:"), group);
        detalleLabel->setBuddy(detalle_);
        grid->addWidget(detalleLabel, 7, 0);
        grid->addWidget(detalle_, 7, 1, 1, 3);
        layout->addWidget(group);
        layout->addLayout(okCancelRow());

        addField(fecha_);
        closeOnBackFrom(fecha_);
        Lookup tipo;
        tipo.button = tipoButton_;
        tipo.isEmpty = [this](const QString &) { return codigo_->value() == 0; };
        tipo.find = [this](const QString &) {
            MPE.CODIGO = qint32(codigo_->value());
            return data::Table(MPE).lookup(QZNOMMPE::KEYMPE01);
        };
        tipo.choose = [this] {
            MPE.CODIGO = qint32(codigo_->value());
            if (!selectByName(QStringLiteral("SelectQzNomMpe")))
                return false;
            codigo_->setText(QString::number(MPE.CODIGO));
            return true;
        };
        addLookup(codigo_, tipo, [this](bool) {
            showTipo();
            return true;
        });
        addField(justificado_);
        addField(suspende_, [this](bool) {
            followSuspende();
            return true;
        });
        addField(horas_);
        addField(reintegro_);
        addField(reporta_);
        addField(detalle_);

        onFocusIn(codigo_, [this] { checkFecha(true); });
        onFocusIn(justificado_, [this] {
            if (codigo_->value() == 0 && !acceptCodigo())
                focusControl(codigo_);
        });
        onFocusIn(suspende_, [this] { followSuspende(); });
        onFocusIn(detalle_, [this] {
            if (suspende_->currentText() == kSi)
                checkReintegro();
        });
        onFocusIn(ok_, [this] {
            if (checkFecha(true) && suspende_->currentText() == kSi)
                checkReintegro();
        });
        connect(suspende_, &QComboBox::currentTextChanged, this, [this] { followSuspende(); });
    }

protected:
    bool init() override
    {
        if (request_ != InsertRecord && request_ != ChangeRecord && request_ != DeleteRecord
            && request_ != ViewRecord)
            return false;
        if (request_ == InsertRecord) {
            PPE.clear();
            PPE.CEDUDA = PER.CEDULA;
            PPE.FICHA = PER.FICHA;
            PPE.JUSTIFICADO = kSi;
            PPE.SUSPENDE = kNo;
        } else if (!ppe_.fetchId(bufferRow(QZNOMPPE::def()))) {
            ui::errorMessage(QStringLiteral("Error: leyendo suspensión o permiso. Error: ") + ppe_.errorText());
            return false;
        }
        PPE.DIAGNOSTICO = QStringLiteral(" SELECCIONE");
        PPE.CODDIRECTORIO = 1;
        PPE.DISCAPACIDAD = QStringLiteral("Sin Discapacidad");

        fecha_->setValue(PPE.FECHA);
        codigo_->setText(PPE.CODIGO ? QString::number(PPE.CODIGO) : QString());
        justificado_->setCurrentText(PPE.JUSTIFICADO == kNo ? kNo : kSi);
        suspende_->setCurrentText(PPE.SUSPENDE == kSi ? kSi : kNo);
        horas_->setValue(PPE.CANHORAS);
        reintegro_->setValue(PPE.FECHAREI);
        reporta_->setChecked(PPE.REPORTENOV != 0);
        detalle_->setValue(clip(PPE.DETALLE));
        showTipo();
        followSuspende();
        if (request_ == DeleteRecord || request_ == ViewRecord) {
            for (QWidget *w : std::initializer_list<QWidget *>{fecha_, codigo_, justificado_, suspende_, reintegro_,
                                                               detalle_, fechaButton_, tipoButton_, reintegroButton_})
                w->setEnabled(false);
        }
        if (request_ == ViewRecord) {
            horas_->setEnabled(false);
            reporta_->setEnabled(false);
        }
        return true;
    }

    bool completed() override
    {
        if (request_ == ViewRecord) {
            response_ = RequestCancelled;
            return true;
        }
        if (request_ != DeleteRecord) {
            if (!checkFecha(false) || (suspende_->currentText() == kSi && !checkReintegro()))
                return false;
            if (codigo_->value() == 0 && !acceptCodigo())
                return false;
            toRecord();
        }
        const QZNOMPPE edited = PPE;
        if (!guardarSuspension(request_, ppe_, today())) {
            PPE = edited; // the form keeps what was typed
            return false;
        }
        return savedCompleted();
    }

private:
    QComboBox *choice(const QString &name, const QString &tip)
    {
        auto *c = new QComboBox(this);
        c->setObjectName(name);
        c->addItems({kSi, kNo});
        c->setToolTip(tip);
        return c;
    }

    void toRecord()
    {
        PPE.FECHA = fecha_->value();
        PPE.CODIGO = qint32(codigo_->value());
        PPE.JUSTIFICADO = justificado_->currentText();
        PPE.SUSPENDE = suspende_->currentText();
        PPE.CANHORAS = qint32(horas_->value());
        PPE.FECHAREI = PPE.SUSPENDE == kSi ? reintegro_->value() : 0;
        PPE.REPORTENOV = reporta_->isChecked() ? 1 : 0;
        PPE.DETALLE = detalle_->value();
    }

    bool acceptCodigo()
    {
        if (!ui::entryAccepted(codigo_))
            return false;
        MPE.CODIGO = qint32(codigo_->value());
        const data::Found found = MPE.CODIGO == 0 ? data::Found::No : data::Table(MPE).lookup(QZNOMMPE::KEYMPE01);
        if (found.failed()) {
            ui::readError(found);
            return false;
        }
        if (found.yes()) {
            showTipo();
            return true;
        }
        if (!selectByName(QStringLiteral("SelectQzNomMpe")))
            return false;
        codigo_->setText(QString::number(MPE.CODIGO));
        showTipo();
        return true;
    }

    void showTipo()
    {
        MPE.CODIGO = qint32(codigo_->value());
        descrip_->setText(data::Table(MPE).fetch(QZNOMMPE::KEYMPE01) ? MPE.DESCRIP : QString());
    }

    // "No" empties and hides the return date; "Si" shows it and makes it required.
    void followSuspende()
    {
        const bool si = suspende_->currentText() == kSi;
        if (!si)
            reintegro_->setValue(0);
        // Hidden, it takes no part in the pass of "&Aceptar" either.
        reintegro_->setVisible(si);
        reintegro_->setEnabled(si && suspende_->isEnabled());
        reintegroButton_->setVisible(si);
        reintegroLabel_->setVisible(si);
    }

    bool refuse(const QString &text, QWidget *focus)
    {
        ui::warningMessage(text);
        focusControl(focus);
        return false;
    }

    bool checkFecha(bool warnYear)
    {
        // An unreadable date is named as such, never as a missing one.
        if (!ui::entryAccepted(fecha_))
            return false;
        const qint32 fecha = fecha_->value();
        if (fecha == 0)
            return refuse(QStringLiteral("No ha indicado la fecha."), fecha_);
        if (fecha < PER.FECING)
            return refuse(QStringLiteral("La fecha de la transacción no puede ser menor a la fecha de ingreso del "
                                         "personal."),
                          fecha_);
        if (warnYear && yearOf(fecha) != yearOf(today()))
            ui::warningMessage(QStringLiteral("El año de la fecha de la transacción no corresponde con el año actual."));
        return true;
    }

    bool checkReintegro()
    {
        if (!ui::entryAccepted(reintegro_))
            return false;
        const qint32 rei = reintegro_->value();
        if (rei == 0)
            return refuse(QStringLiteral("No ha indicado la fecha del reintegro."), reintegro_);
        if (rei < fecha_->value())
            return refuse(QStringLiteral("La fecha de reintegro no puede ser menor a la fecha de la transacción."),
                          reintegro_);
        return true;
    }

    data::Table ppe_;
    ui::DateEntry *fecha_ = nullptr;
    QToolButton *fechaButton_ = nullptr;
    ui::WholeEntry *codigo_ = nullptr;
    QToolButton *tipoButton_ = nullptr;
    QLabel *descrip_ = nullptr;
    QComboBox *justificado_ = nullptr;
    QComboBox *suspende_ = nullptr;
    ui::WholeEntry *horas_ = nullptr;
    ui::DateEntry *reintegro_ = nullptr;
    QToolButton *reintegroButton_ = nullptr;
    QLabel *reintegroLabel_ = nullptr;
    QCheckBox *reporta_ = nullptr;
    ui::TextBox *detalle_ = nullptr;
};

} // namespace

void UpdateQzNomPpe() { runForm<SuspensionForm>(); }

} // namespace qz::personnel_records
