// UpdateQzNomPca: one additional-field value of an employee; SelectQzNomDta: the rows
// of the auxiliary table a "T" field chooses from.
#include "personnel_records/CamposAdicionales.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "ui/Browse.h"
#include "ui/Form.h"
#include "ui/ListWindow.h"
#include "ui/Message.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::personnel_records {

namespace {

class DetalleLookup : public ui::ListWindow {
public:
    DetalleLookup() : ui::ListWindow(QStringLiteral("SelectQzNomDta"), QZNOMDTA::def(), &DTA)
    {
        setHeading(QStringLiteral("Seleccionando Detalles Disponibles"));
        browse()->addColumn({QStringLiteral("Código"), QZNOMDTA::F_CODORGD, QStringLiteral("s10"), 10});
        browse()->addColumn({QStringLiteral("Descripción"), QZNOMDTA::F_DESCRIP, QStringLiteral("s60"), 60});
        browse()->addTab({QStringLiteral("Detalles"), QZNOMDTA::KEYDTA01,
                          [this](QVariantList &binds) {
                              binds << data::toStorage(QZNOMDTA::def().fields[QZNOMDTA::F_CODORGH], PCA.CODORGH);
                              return table().col(QZNOMDTA::F_CODORGH) + QStringLiteral(" = ?");
                          },
                          QZNOMDTA::F_CODORGD});
    }
};

// The value: read by the field's data type (see leerValor); the form tells it the type.
class ValorEntry : public ui::TypedEntry {
public:
    explicit ValorEntry(QWidget *parent) : ui::TypedEntry(parent)
    {
        setMaxLength(QZNOMPCA::def().fields[QZNOMPCA::F_VALOR].size);
    }
    void setTipo(const QString &tipo) { tipo_ = tipo; }
    ui::Reading read() const override
    {
        const ValorLeido v = leerValor(tipo_, text(), qz::today());
        return {v.valor, v.rechazo};
    }
    void normalize() override
    {
        const ui::Reading r = read();
        if (r.ok())
            setText(r.value.toString());
    }

private:
    QString tipo_;
};

class ValorForm : public ui::Form {
public:
    ValorForm() : ui::Form(QStringLiteral("UpdateQzNomPca")), pca_(PCA), cam_(CAM), dta_(DTA)
    {
        setWindowTitle(QStringLiteral("Campo Adicional"));
        auto *layout = new QVBoxLayout(this);
        setActionLineFor(request_, QString(), QStringLiteral("Actualizando Campo Adicional"), QString(),
                         QStringLiteral("Ver registro"));
        layout->addWidget(actionLine());
        auto *grid = new QGridLayout;
        descripcion_ = label(QStringLiteral("descripcion"));
        grid->addWidget(descripcion_, 0, 0, 1, 3);
        valor_ = new ValorEntry(this);
        valor_->setObjectName(QStringLiteral("valor"));
        valor_->setToolTip(QStringLiteral("Valor del Campo"));
        grid->addWidget(valor_, 1, 0, 1, 3, Qt::AlignLeft);
        codigoPrompt_ = new QLabel(QStringLiteral("&Detalle Tabla:"), this);
        codigo_ = ui::entryFor<ui::TextEntry>(QZNOMPCA::def(), QZNOMPCA::F_CODORGD, QStringLiteral("codigo"), this);
        codigoPrompt_->setBuddy(codigo_);
        boton_ = new QPushButton(QStringLiteral("Código detalle"), this);
        boton_->setAutoDefault(false);
        boton_->setToolTip(QStringLiteral("Muestra ventana con datos disponibles."));
        grid->addWidget(codigoPrompt_, 2, 0);
        grid->addWidget(codigo_, 2, 1);
        grid->addWidget(boton_, 2, 2);
        detalle_ = label(QStringLiteral("detalle"));
        grid->addWidget(detalle_, 3, 0, 1, 3);
        grid->addWidget(new QLabel(QStringLiteral("Tipo de Dato:"), this), 4, 0);
        tipoDato_ = label(QStringLiteral("tipodato"));
        grid->addWidget(tipoDato_, 4, 1, 1, 2);
        layout->addLayout(grid);
        addOkCancel(layout);

        // Read and shown in its stored form on every acceptance: the stored form reads back
        // as itself, so accepting it again changes nothing.
        addField(valor_);
        ui::Form::Lookup detalle;
        detalle.button = boton_;
        detalle.find = [this](const QString &code) -> data::Found {
            if (PCA.TIPO != QLatin1String("T"))
                return data::Found::Yes;
            DTA.clear();
            DTA.CODORGH = PCA.CODORGH;
            DTA.CODORGD = clip(code);
            return dta_.lookup(QZNOMDTA::KEYDTA03);
        };
        detalle.choose = [this] { return chooseDetalle(); };
        addLookup(codigo_, detalle, [this](bool) {
            showDetalle();
            return true;
        });
    }

    int response() const { return response_; }

protected:
    bool init() override
    {
        if (request_ == InsertRecord || request_ == DeleteRecord) {
            ui::errorMessage(request_ == InsertRecord ? QStringLiteral("No se permite agregar registros en esta ventana.")
                                                      : QStringLiteral("No se permite borrar registros en esta ventana."));
            return false;
        }
        if (request_ != ChangeRecord && request_ != ViewRecord)
            return false;
        // The value to change is the one in the buffer: make it the current row.
        if (!pca_.fetch(QZNOMPCA::KEYPCA01)) {
            ui::errorMessage(QStringLiteral("Error leyendo el campo adicional. Error: ") + pca_.errorText());
            return false;
        }
        const bool table = PCA.TIPO == QLatin1String("T");
        valor_->setVisible(!table);
        for (QWidget *w : {static_cast<QWidget *>(codigoPrompt_), static_cast<QWidget *>(codigo_),
                           static_cast<QWidget *>(boton_)})
            w->setVisible(table);
        codigo_->setText(PCA.CODORGD);
        if (table)
            showDetalle();
        else
            detalle_->clear();
        tipoDato_->setText(nombreTipoDato(PCA.TIPO));
        valor_->setTipo(PCA.TIPO);
        static const QHash<QString, int> widths{{QStringLiteral("N"), 60}, {QStringLiteral("A"), 229},
                                                {QStringLiteral("F"), 50}, {QStringLiteral("T"), 229}};
        if (widths.contains(PCA.TIPO))
            valor_->setFixedWidth(widths.value(PCA.TIPO) * fontMetrics().averageCharWidth() / 4 + 8);
        valor_->setText(request_ == ChangeRecord ? valorParaEditar(PCA.TIPO, PCA.VALOR) : PCA.VALOR);
        CAM.clear();
        CAM.ID = PCA.ID;
        descripcion_->setText(cam_.fetch(QZNOMCAM::KEYCAM01) ? CAM.DESCRIP : QString());
        // Viewing: disabled fields take no part in the pass of "&Aceptar".
        const bool view = request_ == ViewRecord;
        valor_->setEnabled(!view);
        codigo_->setEnabled(!view);
        boton_->setEnabled(!view);
        return true;
    }

    bool completed() override
    {
        if (request_ == ViewRecord)
            return true;
        const QZNOMPCA before = PCA;
        PCA.CODORGD = clip(codigo_->text());
        if (PCA.TIPO == QLatin1String("T"))
            PCA.VALOR = PCA.CODORGD.isEmpty() ? QString() : detalle_->text();
        else
            PCA.VALOR = valor_->text();
        if (!pca_.put()) {
            ui::errorMessage(QStringLiteral("Error actualizando el campo adicional. Error: ") + pca_.errorText());
            PCA = before;
            return false;
        }
        response_ = RequestCompleted;
        return true;
    }

private:
    QLabel *label(const QString &name)
    {
        auto *l = new QLabel(this);
        l->setObjectName(name);
        return l;
    }

    void showDetalle()
    {
        if (PCA.TIPO != QLatin1String("T") || clip(codigo_->text()).isEmpty()) {
            detalle_->clear();
            return;
        }
        DTA.clear();
        DTA.CODORGH = PCA.CODORGH;
        DTA.CODORGD = clip(codigo_->text());
        detalle_->setText(dta_.fetch(QZNOMDTA::KEYDTA01) ? DTA.DESCRIP : QString());
    }

    // The auxiliary table's list: a choice fills the code; a cancel empties it.
    bool chooseDetalle()
    {
        if (PCA.TIPO != QLatin1String("T")) {
            detalle_->clear();
            return true;
        }
        const int savedRequest = GlobalRequest;
        GlobalRequest = SelectRecord;
        SelectQzNomDta();
        GlobalRequest = savedRequest;
        if (GlobalResponse != RequestCompleted) {
            codigo_->clear();
            detalle_->clear();
            return false;
        }
        PCA.CODORGH = DTA.CODORGH;
        codigo_->setText(DTA.CODORGD);
        showDetalle();
        return true;
    }

    data::Table pca_, cam_, dta_;
    QLabel *descripcion_ = nullptr, *codigoPrompt_ = nullptr, *detalle_ = nullptr, *tipoDato_ = nullptr;
    ValorEntry *valor_ = nullptr;
    ui::TextEntry *codigo_ = nullptr;
    QPushButton *boton_ = nullptr;
    int request_ = GlobalRequest;
    int response_ = RequestCancelled;
};

} // namespace

void UpdateQzNomPca()
{
    ValorForm f;
    f.run();
    GlobalResponse = f.response();
}

void SelectQzNomDta() { ui::runListWindow<DetalleLookup>(); }

} // namespace qz::personnel_records
