#pragma once
// Pieces the side-record windows share: lookup buttons, calls of other procedures under
// a request, a form's row write, and the maintenance lists with "&Agregar", "&Modificar"
// and "&Borrar".
#include "data/Globals.h"
#include "data/Table.h"
#include "ui/Form.h"
#include "ui/ListWindow.h"

#include <QString>
#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qz::personnel_records {

QPushButton *newButton(const QString &text, QWidget *parent);
// The button beside a code entry that opens its list (tip as the windows have it).
QToolButton *newLookupButton(QWidget *parent,
                             const QString &tip = QStringLiteral("Muestra ventana con datos disponibles."));
// Calls a procedure by name with `request` and gives the response; GlobalRequest is
// put back afterwards. A procedure not built yet shows the usual notice (cancelled).
int callWithRequest(const QString &procedure, int request);
// A lookup by name with the select request: true when a row was chosen.
bool selectByName(const QString &procedure);

// The row a list left in a table's record buffer for the form it opens (change,
// delete, view): lists read rows by their id, and rows of non-unique keys can only be
// found again that way. Per thread, like the buffers.
void setBufferRow(const data::TableDef &def, qint64 id);
qint64 bufferRow(const data::TableDef &def);

// The save of an update form: add, put or remove by request. A failure shows `what`'s
// own step text and the driver's message; nothing is half-written by the caller. With
// `failure` the text is handed back instead, for a caller inside a transaction to show
// once it has ended.
bool writeRow(data::Table &t, int request, const QString &what, QString *failure = nullptr);

// An update form that remembers its request and hands its response back.
class RecordForm : public ui::Form {
public:
    explicit RecordForm(const QString &procedureName) : ui::Form(procedureName) {}
    int request() const { return request_; }
    int response() const { return response_; }

protected:
    // "&Aceptar" and "&Cancelar" in a row at the bottom.
    QLayout *okCancelRow();
    // Esc or Shift+Tab in the form's first field closes it without saving.
    void closeOnBackFrom(QWidget *first) { first_ = first; }
    // Ctrl+Shift+C starts the calculator.
    void addCalculatorKey();
    // After a successful save: the form's history kept, the response completed; true.
    bool savedCompleted()
    {
        saveHistory();
        response_ = RequestCompleted;
        return true;
    }
    bool eventFilter(QObject *o, QEvent *e) override;
    QWidget *first_ = nullptr;
    QPushButton *ok_ = nullptr;
    QPushButton *cancel_ = nullptr;
    int request_ = GlobalRequest;
    int response_ = RequestCancelled;
};

template <class F>
void runForm()
{
    F f;
    f.run();
    GlobalResponse = f.response();
}

// A list window whose "&Agregar", "&Modificar" and "&Borrar" open the update form
// `form` through the list's runUpdate(), telling the form which row it has in the
// record buffer (setBufferRow) and priming the buffer of an insert.
class MaintenanceList : public ui::ListWindow {
public:
    using ui::ListWindow::ListWindow;

protected:
    // `prepareInsert` primes the buffer for an insert (default: the blank buffer).
    void addMaintenanceButtons(std::function<void()> form, std::function<void()> prepareInsert = {});
    // After the form returned (the list has been read again).
    virtual void afterUpdate() {}
};

} // namespace qz::personnel_records
