#include "personnel_records/TableForm.h"

#include "platform/Strings.h"
#include "ui/Message.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace qz::personnel_records {

TableForm::TableForm(const QString &procedureName, const data::TableDef &def, void *record)
    : RecordForm(procedureName), table_(def, record)
{
}

QLineEdit *TableForm::bind(QGridLayout *grid, int row, const QString &prompt, int field, const QString &required,
                           AcceptRule rule)
{
    const data::FieldDef &f = table_.def().fields[size_t(field)];
    QLineEdit *e = personnel_records::addEntry(grid, row, prompt, QLatin1String(f.name), f.size, grid->parentWidget());
    bindings_.append({e, field, required});
    addField(e, std::move(rule));
    return e;
}

QLineEdit *TableForm::bindLookup(QGridLayout *grid, int row, const QString &prompt, int field, Lookup lookup,
                                 AcceptRule after)
{
    const data::FieldDef &f = table_.def().fields[size_t(field)];
    QLineEdit *e = personnel_records::addEntry(grid, row, prompt, QLatin1String(f.name), f.size, grid->parentWidget());
    lookup.button = newLookupButton(grid->parentWidget());
    lookup.button->setObjectName(QLatin1String(f.name) + QStringLiteral("Boton"));
    grid->addWidget(lookup.button, row, 2);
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
        b.entry->setText(table_.def().get(table_.record(), b.field).toString());
}

void TableForm::toRecord()
{
    for (const Binding &b : bindings_)
        table_.def().set(table_.record(), b.field, clip(b.entry->text()));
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
    if (request_ == DeleteRecord)
        for (const Binding &b : bindings_)
            b.entry->setReadOnly(true);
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
            if (!b.required.isEmpty() && clip(b.entry->text()).trimmed().isEmpty()) {
                ui::warningMessage(b.required);
                focusControl(b.entry);
                return false;
            }
        }
    }
    if (request_ != DeleteRecord)
        toRecord();
    if (request_ == InsertRecord && uniqueKey_ >= 0) {
        data::Table probe(table_.def(), table_.record());
        if (probe.fetch(uniqueKey_)) {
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
