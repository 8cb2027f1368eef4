// The one-field form of a curriculum vocabulary: adds or changes one entry (never an
// empty one nor one the list already holds with other capitals or accents); a delete
// asks the standard question and opens no window.
#include "data/Globals.h"
#include "data/Table.h"
#include "personnel_records/RecordsUi.h"
#include "personnel_records/Vocabularios.h"
#include "platform/Strings.h"
#include "ui/Form.h"
#include "ui/Images.h"
#include "ui/Message.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::personnel_records {

namespace {

class VocabularioForm : public RecordForm {
public:
    explicit VocabularioForm(const Vocabulario &v) : RecordForm(v.update), v_(v), table_(*v.def, v.record())
    {
        setWindowTitle(v.heading);
        setHistoryKeyCtrlH();
        auto *layout = new QVBoxLayout(this);
        setActionLineFor(request_, QStringLiteral("Agregando registro"), QStringLiteral("Modificando registro"),
                         QString(), QStringLiteral("View Record"));
        layout->addWidget(actionLine());
        auto *row = new QHBoxLayout;
        auto *prompt = new QLabel(v.prompt, this);
        entry_ = ui::entryFor<ui::TextEntry>(*v.def, v.field, QStringLiteral("valor"), this);
        entry_->setToolTip(v.hint);
        prompt->setBuddy(entry_);
        row->addWidget(prompt);
        row->addWidget(entry_, 1);
        row->addWidget(ui::requiredMark(this));
        layout->addLayout(row);
        addField(entry_);
        QPushButton *ok = addOkCancel(layout);
        ok->setToolTip(QStringLiteral("Accept data and close the window"));
        button(QStringLiteral("&Cancelar"))->setToolTip(QStringLiteral("Cancel operation"));
    }

protected:
    bool init() override
    {
        GlobalRequest = NoRequest;
        GlobalResponse = NoResponse;
        if (request_ != InsertRecord && request_ != ChangeRecord && request_ != ViewRecord)
            return false;
        if (request_ != InsertRecord) {
            // The row to change is the one in the buffer: make it current.
            if (!table_.fetch(v_.key)) {
                ui::errorMessage(QStringLiteral("Error leyendo ") + v_.noun + QStringLiteral("| Error: ")
                                 + table_.errorText());
                return false;
            }
            original_ = v_.def->get(v_.record(), v_.field).toString();
        }
        entry_->setValue(clip(original_));
        entry_->setReadOnly(request_ == ViewRecord);
        return true;
    }

    bool completed() override
    {
        if (request_ == ViewRecord)
            return true; // a view only closes
        const QString value = vocabloNormalizado(v_, entry_->value());
        const QString objection = objecionVocablo(v_, value, request_ == ChangeRecord ? table_.currentId() : 0);
        if (!objection.isEmpty()) {
            ui::warningMessage(objection);
            entry_->setFocus();
            return false;
        }
        v_.def->set(v_.record(), v_.field, value);
        const bool ok = request_ == InsertRecord ? table_.add() : table_.put();
        if (!ok) {
            ui::errorMessage((request_ == InsertRecord ? QStringLiteral("Error agregando ") : QStringLiteral("Error modificando "))
                             + v_.noun + QStringLiteral("| Error: ") + table_.errorText());
            v_.def->set(v_.record(), v_.field, original_);
            entry_->setFocus();
            return false;
        }
        return savedCompleted();
    }

private:
    const Vocabulario &v_;
    data::Table table_;
    ui::TextEntry *entry_ = nullptr;
    QString original_;
};

// A delete: the standard question, then the row in the buffer goes.
int borrar(const Vocabulario &v)
{
    GlobalRequest = NoRequest;
    data::Table t(*v.def, v.record());
    if (!ui::confirm(QStringLiteral("¿Está seguro de borrar este registro?"), false))
        return RequestCancelled;
    if (!t.fetch(v.key) || !t.remove()) {
        ui::errorMessage(QStringLiteral("Error borrando ") + v.noun + QStringLiteral("| Error: ") + t.errorText());
        return RequestCancelled;
    }
    return RequestCompleted;
}

} // namespace

void Vocabulario_Upd(const Vocabulario &v)
{
    if (GlobalRequest == DeleteRecord) {
        GlobalResponse = borrar(v);
        return;
    }
    VocabularioForm f(v);
    f.run();
    GlobalResponse = f.response();
}

} // namespace qz::personnel_records
