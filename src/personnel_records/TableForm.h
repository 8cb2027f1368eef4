#pragma once
// The update forms of the works tables (companies, works, phases, crews): text entries
// bound to fields of one table, the key not editable on a change, required entries
// and a duplicate key refused with a message (the form keeps what was typed), a delete
// that the table's own rule may refuse, and the write.
#include "personnel_records/RecordsUi.h"

#include <QList>

class QGridLayout;
class QLineEdit;
class QToolButton;

namespace qz::personnel_records {

class TableForm : public RecordForm {
public:
    TableForm(const QString &procedureName, const data::TableDef &def, void *record);

protected:
    // A text entry on `field`, as wide as the field, named by it; `required`: the
    // message for a blank entry (empty: optional).
    ui::TextEntry *bind(QGridLayout *grid, int row, const QString &prompt, int field, const QString &required = {},
                    AcceptRule rule = {});
    // An entry with its lookup button (F2) on `field`, and `beside` it what it names.
    ui::TextEntry *bindLookup(QGridLayout *grid, int row, const QString &prompt, int field, Lookup lookup,
                              AcceptRule after = {}, QWidget *beside = nullptr);
    // The table's unique key: not editable on a change, refused when taken on an insert.
    void setUniqueKey(int key, QLineEdit *keyEntry, const QString &duplicateMessage);

    bool init() override;
    bool completed() override;
    // Entries to and from the record buffer.
    void fromRecord();
    void toRecord();
    // The delete refused by the table's rule: shows the message, true when refused.
    virtual bool deleteRefused() { return false; }
    // The write of the request (inside the form's completion); true on success.
    virtual bool save();
    // After the entries were read (init) and before the form shows.
    virtual void opened() {}

    data::Table table_;

private:
    ui::TextEntry *entryRow(QGridLayout *grid, int row, const QString &prompt, int field, QWidget *button = nullptr,
                            QWidget *beside = nullptr);

    struct Binding {
        ui::TextEntry *entry;
        int field;
        QString required;
    };
    QList<Binding> bindings_;
    int uniqueKey_ = -1;
    QLineEdit *keyEntry_ = nullptr;
    QString duplicate_;
};

} // namespace qz::personnel_records
