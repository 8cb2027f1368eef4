// UpdateNotasPer_Frm: one employee note, added, changed, deleted or viewed.
#include "personnel_records/Notas.h"

#include "data/Globals.h"
#include "data/Tables.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "ui/Form.h"
#include "ui/Message.h"
#include "ui/Procedures.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::personnel_records {

namespace {

class NotaForm : public ui::Form {
public:
    NotaForm() : ui::Form(QStringLiteral("UpdateNotasPer_Frm")), nta_(NTA), alias_(APE)
    {
        setWindowTitle(QStringLiteral("Nota del personal"));
        auto *layout = new QVBoxLayout(this);
        setActionLineFor(request_, QStringLiteral("Incluyendo Registro"), QStringLiteral("Modificando Registro"),
                         QStringLiteral("Borrando Registro"), QStringLiteral("Ver registro"));
        layout->addWidget(actionLine());
        auto *grid = new QGridLayout;
        numero_ = new QLabel(this);
        numero_->setObjectName(QStringLiteral("numero"));
        numero_->setToolTip(QStringLiteral("Nomero Nota (Autonumerico)"));
        grid->addWidget(new QLabel(QStringLiteral("Numero:"), this), 0, 0);
        grid->addWidget(numero_, 0, 1);

        ficha_ = ui::entryFor<ui::TextEntry>(QZNOMNOT::def(), QZNOMNOT::F_FICHA, QStringLiteral("ficha"), this);
        ficha_->setToolTip(QStringLiteral("Numero Ficha Empleado (Carnet, Código)"));
        apenom_ = new QLabel(this);
        apenom_->setObjectName(QStringLiteral("apenom"));
        auto *fichaPrompt = new QLabel(QStringLiteral("&Ficha:"), this);
        fichaPrompt->setBuddy(ficha_);
        grid->addWidget(fichaPrompt, 1, 0);
        auto *fichaRow = new QHBoxLayout;
        fichaRow->addWidget(ficha_);
        fichaRow->addWidget(apenom_, 1);
        grid->addLayout(fichaRow, 1, 1);

        nota_ = new ui::TextBox(QZNOMNOT::def().fields[QZNOMNOT::F_DESNOTA].size, this);
        nota_->setObjectName(QStringLiteral("nota"));
        nota_->setToolTip(QStringLiteral("Descripcion de la nota"));
        grid->addWidget(new QLabel(QStringLiteral("Nota:"), this), 2, 0, Qt::AlignTop);
        grid->addWidget(nota_, 2, 1);

        notificar_ = new QCheckBox(QStringLiteral("Notificar este mensaje?"), this);
        notificar_->setObjectName(QStringLiteral("notificar"));
        notificar_->setToolTip(QStringLiteral("Notificar el mensaja"));
        grid->addWidget(notificar_, 3, 1);

        apartirPrompt_ = new QLabel(QStringLiteral("A partir de la fecha:"), this);
        apartir_ = ui::entryFor<ui::DateEntry>(QZNOMNOT::def(), QZNOMNOT::F_APARTIR, QStringLiteral("apartir"), this);
        apartir_->setToolTip(QStringLiteral("Fecha desde cuando se va a notificar"));
        apartirPrompt_->setBuddy(apartir_);
        grid->addWidget(apartirPrompt_, 4, 0);
        grid->addWidget(apartir_, 4, 1, Qt::AlignLeft);
        layout->addLayout(grid);

        addOkCancel(layout);

        // The note number is the table's to give: it takes no part in the field history.
        ui::Form::Lookup employee;
        employee.required = true;
        employee.find = [this](const QString &value) { return findEmployee(value); };
        employee.choose = [this] { return chooseEmployee(); };
        addLookup(ficha_, employee);
        addField(nota_);
        addField(notificar_);
        addField(apartir_);
        connect(notificar_, &QCheckBox::toggled, this, [this](bool on) { showDate(on); });
    }

    int response() const { return response_; }

protected:
    bool init() override
    {
        switch (request_) {
        case InsertRecord:
            NTA.clear();
            NTA.FICHA = PER.FICHA;
            NTA.NOTIFICAR = 0;
            break;
        case ChangeRecord:
        case DeleteRecord:
        case ViewRecord:
            // The note to work on is the one in the buffer: make it the current row.
            if (!nta_.fetch(QZNOMNOT::KEYNTA01)) {
                ui::errorMessage(QStringLiteral("Error leyendo la nota. Error: ") + nta_.errorText());
                return false;
            }
            break;
        default:
            return false;
        }
        numero_->setText(formatNumber(qint64(NTA.NRONOTA), QStringLiteral("n06b")));
        ficha_->setValue(NTA.FICHA);
        findEmployee(NTA.FICHA);
        nota_->setValue(NTA.DESNOTA);
        notificar_->setChecked(NTA.NOTIFICAR == 1);
        apartir_->setValue(NTA.APARTIR);
        // Shown only: disabled fields take no part in the pass of "&Aceptar".
        const bool shownOnly = request_ == DeleteRecord || request_ == ViewRecord;
        for (QWidget *w : {static_cast<QWidget *>(ficha_), static_cast<QWidget *>(nota_),
                           static_cast<QWidget *>(notificar_)})
            w->setEnabled(!shownOnly);
        showDate(NTA.NOTIFICAR == 1);
        return true;
    }

    bool completed() override
    {
        if (request_ == ViewRecord)
            return true; // nothing is saved: the window only closes
        if (request_ == DeleteRecord) {
            if (!nta_.remove()) {
                ui::errorMessage(QStringLiteral("Error borrando la nota. Error: ") + nta_.errorText());
                return false;
            }
            response_ = RequestCompleted;
            return true;
        }
        const QZNOMNOT before = NTA;
        NTA.FICHA = clip(ficha_->value());
        NTA.DESNOTA = nota_->value();
        NTA.NOTIFICAR = notificar_->isChecked() ? 1 : 0;
        // A note that is not to be notified has no from-date, whatever was typed.
        NTA.APARTIR = NTA.NOTIFICAR == 0 ? 0 : apartir_->value();
        QString error;
        const bool ok = request_ == InsertRecord ? agregarNota(&error) : nta_.put();
        if (!ok) {
            ui::errorMessage((request_ == InsertRecord ? QStringLiteral("Error agregando la nota. Error: ")
                                                       : QStringLiteral("Error modificando la nota. Error: "))
                             + (request_ == InsertRecord ? error : nta_.errorText()));
            NTA = before;
            return false;
        }
        saveHistory();
        response_ = RequestCompleted;
        return true;
    }

private:
    // Without the tick the date is not used: hidden, it takes no part in the pass of
    // "&Aceptar" either, so a date typed before the box was cleared never holds it up.
    void showDate(bool on)
    {
        apartirPrompt_->setVisible(on);
        apartir_->setVisible(on);
        apartir_->setEnabled(on && notificar_->isEnabled());
    }

    // The employee's name beside the number, read through the alias so that the
    // employee in the PER buffer (a form's row being edited) stays untouched.
    data::Found findEmployee(const QString &ficha)
    {
        APE.clear();
        APE.FICHA = clip(ficha);
        const data::Found found = APE.FICHA.isEmpty() ? data::Found::No : alias_.lookup(QZNOMPER::KEYPER03);
        if (!found.failed())
            apenom_->setText(found.yes() ? APE.APENOM : QString());
        return found;
    }

    bool chooseEmployee()
    {
        const QZNOMPER saved = PER;
        const int savedRequest = GlobalRequest;
        GlobalRequest = SelectRecord;
        GlobalResponse = NoResponse;
        const bool called = ui::callProcedureOrNotice(QStringLiteral("SELECCIONARPERSONAL"));
        const bool chosen = called && GlobalResponse == RequestCompleted;
        const QString ficha = PER.FICHA;
        PER = saved;
        GlobalRequest = savedRequest;
        if (!chosen)
            return false;
        ficha_->setValue(ficha);
        return findEmployee(ficha).yes();
    }

    data::Table nta_;
    data::Table alias_;
    QLabel *numero_ = nullptr;
    ui::TextEntry *ficha_ = nullptr;
    QLabel *apenom_ = nullptr;
    ui::TextBox *nota_ = nullptr;
    QCheckBox *notificar_ = nullptr;
    QLabel *apartirPrompt_ = nullptr;
    ui::DateEntry *apartir_ = nullptr;
    int request_ = GlobalRequest;
    int response_ = RequestCancelled;
};

} // namespace

void UpdateNotasPer_Frm()
{
    NotaForm f;
    f.run();
    GlobalResponse = f.response();
}

} // namespace qz::personnel_records
