#pragma once
// The browses that show one employee at a time with that employee's side records
// (suspensions, salary changes): the "&Ficha:" entry with its list of employees,
// "P&róximo" and "Ant&erior" over every employee by number, "Ver foto", and a list
// of the side table limited to the employee in the PER buffer.
#include "data/Table.h"
#include "personnel_records/RecordsUi.h"
#include "ui/Browse.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qz::personnel_records {

class EmployeeSideBrowse : public ui::Form {
public:
    // `fichaField` is the side table's employee-number field.
    EmployeeSideBrowse(const QString &procedureName, const data::TableDef &def, void *record, int fichaField,
                       int key);

    ui::Browse *browse() const { return browse_; }
    data::Table &side() { return side_; }

    // What the keys and buttons do, callable from tests.
    void chooseEmployee();    // the select button, F2 in "&Ficha:"
    void step(bool forward);  // "P&róximo" (F6) / "Ant&erior" (F5)
    void verFoto();           // "Ver foto" (F10)

protected:
    bool init() override;
    bool eventFilter(QObject *o, QEvent *e) override;
    // The focus entered "&Ficha:" (each browse clears its own part of the buffer).
    virtual void fichaEntered() = 0;
    // An employee was chosen in the list of employees and read again.
    virtual void employeeChosen() {}
    // The list and everything shown about the employee read again.
    virtual void refreshWindow();
    // Re-reads the employee by number; false (message shown) when it cannot.
    bool rereadEmployee();
    void focusList();
    void focusFicha();
    // "&Agregar" with no employee: the notice, focus to "&Ficha:"; true when one is chosen.
    bool employeeSelected();
    // A row is added or changed only for an employee on file (a number typed and left
    // unchosen, or one deleted meanwhile, opens no form): false after the notice, or
    // after the read error when the employee could not be read, with the focus on
    // "&Ficha:".
    bool employeeOnFile();
    // The highlighted side row loaded; false, with the focus back on the list, when no
    // employee is chosen or the list is empty.
    bool highlightedRow();
    // The side table's update form `procedure` under `request`: on a new row once an
    // employee is chosen, else on the highlighted one; then the window read again.
    // `before` runs just before the call.
    void updateSide(int request, const QString &procedure, const std::function<void()> &before = {});
    // "&Ficha:", its entry, its select button and the employee's name, in one row.
    QHBoxLayout *fichaRow();

    ui::TextEntry *ficha_ = nullptr;
    QToolButton *selectFicha_ = nullptr;
    QLabel *apenom_ = nullptr;
    QPushButton *proximo_ = nullptr;
    QPushButton *anterior_ = nullptr;
    QPushButton *foto_ = nullptr;
    QPushButton *close_ = nullptr;

private:
    bool acceptFicha();
    void listEntered();
    void escapeList();

    data::Table side_;
    ui::Browse *browse_ = nullptr;
};

} // namespace qz::personnel_records
