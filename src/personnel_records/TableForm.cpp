#include "personnel_records/TableForm.h"

#include "platform/Strings.h"
#include "ui/Entries.h"
#include "ui/Message.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace qz::personnel_records {

TableForm::TableForm(const QString &procedureName, const data::TableDef &def, void *record)
    : RecordForm(procedureName), table_(def, record)
{
}

ui::TextEntry *TableForm::entryRow(QGridLayout *grid, int row, const QString &prompt, int field, QWidget *button,
                                   QWidget *beside)
{
    QWidget *parent = grid->parentWidget();
    auto *e = ui::entryFor<ui::TextEntry>(table_.def(), field, QLatin1String(table_.def().fields[size_t(field)].name), parent);
    ui::fitToField(e);
    auto *label = new QLabel(prompt, parent);
    label->setBuddy(e);
    grid->addWidget(label, row, 0);
    // The entry, its lookup button and what it names, side by side.
    auto *line = new QHBoxLayout;
    line->addWidget(e);
    if (button)
        line->addWidget(button);
    if (beside)
        line->addWidget(beside);
    line->addStretch(1);
    grid->addLayout(line, row, 1);
    return e;
}

ui::TextEntry *TableForm::bind(QGridLayout *grid, int row, const QString &prompt, int field, const QString &required,
                               AcceptRule rule)
{
    ui::TextEntry *e = entryRow(grid, row, prompt, field);
    bindings_.append({e, field, required});
    addField(e, std::move(rule));
    return e;
}

ui::TextEntry *TableForm::bindLookup(QGridLayout *grid, int row, const QString &prompt, int field, Lookup lookup,
                                     AcceptRule after, QWidget *beside)
{
    lookup.button = newLookupButton(grid->parentWidget());
    lookup.button->setObjectName(QLatin1String(table_.def().fields[size_t(field)].name) + QStringLiteral("Boton"));
    ui::TextEntry *e = entryRow(grid, row, prompt, field, lookup.button, beside);
    bindings_.append({e, field, QString()});
    addLookup(e, std::move(lookup), std::move(after));
    return e;
}

void TableForm::setUniqueKey(int key, QLineEdit *keyEntry, const QString &duplicateMessage)
{
    uniqueKey_ = key;
    keyEntry_ = keyEntry;
    duplicate_ = duplicateMessage;
}

void TableForm::fromRecord()
{
    for (const Binding &b : bindings_)
        b.entry->setValue(table_.def().get(table_.record(), b.field).toString());
}

void TableForm::toRecord()
{
    for (const Binding &b : bindings_)
        table_.def().set(table_.record(), b.field, clip(b.entry->value()));
}

bool TableForm::init()
{
    if (request_ != InsertRecord && request_ != ChangeRecord && request_ != DeleteRecord)
        return false;
    if (request_ != InsertRecord && !table_.fetchId(bufferRow(table_.def()))) {
        ui::errorMessage(QStringLiteral("Error: leyendo ") + QLatin1String(table_.def().name) + QStringLiteral(". Error: ")
                         + table_.errorText());
        return false;
    }
    fromRecord();
    if (request_ == ChangeRecord && keyEntry_)
        keyEntry_->setReadOnly(true);
    opened();
    return true;
}

bool TableForm::completed()
{
    if (request_ == DeleteRecord) {
        if (deleteRefused()) {
            reject();
            return false;
        }
    } else {
        for (const Binding &b : bindings_) {
            if (!b.required.isEmpty() && clip(b.entry->value()).trimmed().isEmpty()) {
                ui::warningMessage(b.required);
                focusControl(b.entry);
                return false;
            }
        }
    }
    if (request_ != DeleteRecord)
        toRecord();
    if (request_ == InsertRecord && uniqueKey_ >= 0) {
        const data::Found found = data::Table(table_.def(), table_.record()).lookup(uniqueKey_);
        if (!found.no()) {
            if (found.failed())
                ui::readError(found);
            else
                ui::warningMessage(duplicate_);
            if (keyEntry_)
                focusControl(keyEntry_);
            return false;
        }
    }
    if (!save())
        return false; // the entries keep what was typed
    return savedCompleted();
}

bool TableForm::save()
{
    return writeRow(table_, request_, QLatin1String(table_.def().name));
}

} // namespace qz::personnel_records
