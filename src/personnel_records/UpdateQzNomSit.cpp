// The situation form: one name. The built-in names can be neither changed nor
// deleted; a change carries the employees along; a situation employees are in
// cannot be deleted.
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "personnel_records/RecordsUi.h"
#include "personnel_records/Situaciones.h"
#include "platform/Strings.h"
#include "ui/Form.h"
#include "ui/Message.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::personnel_records {

namespace {

class SituacionForm : public RecordForm {
public:
    SituacionForm() : RecordForm(QStringLiteral("UpdateQzNomSit"))
    {
        setWindowTitle(QStringLiteral("Situaciones"));
        auto *layout = new QVBoxLayout(this);
        setActionLineFor(request_, QStringLiteral("Incluyendo registro"), QStringLiteral("Modificando registro"));
        layout->addWidget(actionLine());
        auto *grid = new QGridLayout;
        entry_ = ui::entryFor<ui::TextEntry>(QZNOMSIT::def(), QZNOMSIT::F_SITUACION, QStringLiteral("situacion"), this);
        addPromptRow(grid, QStringLiteral("&Situación:"), entry_);
        layout->addLayout(grid);
        addOkCancel(layout, QStringLiteral("Aceptar"), QStringLiteral("Cancelar"));
        addField(entry_);
    }

protected:
    bool init() override
    {
        GlobalRequest = NoRequest;
        GlobalResponse = NoResponse;
        if (request_ != InsertRecord && request_ != ChangeRecord && request_ != DeleteRecord)
            return false;
        if (request_ != InsertRecord) {
            if (esSituacionDelSistema(SIT.SITUACION)) {
                ui::warningMessage(QStringLiteral("Registro de uso restringido, no puede ser modificado, o eliminado."));
                return false;
            }
            previous_ = clip(SIT.SITUACION).left(20);
        }
        entry_->setValue(clip(SIT.SITUACION));
        return true;
    }

    bool completed() override
    {
        bool ok = false;
        switch (request_) {
        case InsertRecord: ok = insert(); break;
        case ChangeRecord: ok = renombrarSituacion(previous_, entry_->value()); break;
        case DeleteRecord:
            ok = borrarSituacion();
            if (!ok) {
                reject(); // refused or failed: the form closes, nothing deleted
                return false;
            }
            break;
        default: break;
        }
        if (!ok) {
            entry_->setFocus();
            return false;
        }
        return savedCompleted();
    }

private:
    bool insert()
    {
        const QString name = clip(entry_->value());
        if (name.trimmed().isEmpty()) {
            ui::warningMessage(QStringLiteral("Debe indicar el nombre de la situación."));
            return false;
        }
        data::Table sit(SIT);
        SIT.clear();
        SIT.SITUACION = name;
        if (!sit.add()) {
            ui::errorMessage(QStringLiteral("Error agregando la situación| Error: ") + sit.errorText());
            return false;
        }
        return true;
    }

    ui::TextEntry *entry_ = nullptr;
    QString previous_;
};

} // namespace

void UpdateQzNomSit() { runForm<SituacionForm>(); }

} // namespace qz::personnel_records
