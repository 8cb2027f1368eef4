#pragma once
// What every spreadsheet export shares: the parameter window "Opciones" with its code
// fields and lookups, the sheet cursor with the cell styles, the company header, the
// fetch of a row shown beside a line, and the control break by employee over the
// lines of a payroll run.
//
// A row a line shows that is not found leaves its cells empty (the buffer is cleared),
// never the previous line's values. A driver error while reading stops the export
// with its message and the partial workbook is deleted.
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Transaction.h"
#include "exports/Easyexcel.h"
#include "platform/Decimal.h"
#include "ui/Form.h"

#include <QString>
#include <functional>
#include <map>
#include <utility>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qz::data {
class RowValues;
}

namespace qz::exports {

// ---- the sheet -------------------------------------------------------------------------

struct CellStyle {
    int size = 10;         // Arial 8, 10 or 12
    bool bold = false;     // 700 / 400
    int width = 0;         // column width set at this cell, 0 none
    int decimals = -1;     // number format (2, decimals, 1); -1 none
};

// The workbook of one export run with its layout cursor (row, column from 1).
class Sheet {
public:
    explicit Sheet(const QString &procedure);

    // Init, ShowInfoWin, AddWorkBook, ScreenUpdating off, cursor at 1,1. False when the
    // workbook cannot be created: finish() then shows why.
    bool start();
    // ScreenUpdating on and Kill; after a failure the workbook is abandoned and the
    // failure shown instead. True when the workbook was saved (opened or not). An export
    // that holds a transaction ends it first: no message waits for the clerk while
    // the database is locked for the other workstations.
    bool finish();

    qint64 row = 1;
    qint64 column = 1;
    void newLine() { ++row; column = 1; }

    // One cell at the cursor, then the next column.
    void text(const QString &value, CellStyle s);
    void number(qint64 value, CellStyle s);
    void number(const Decimal &value, CellStyle s);
    // A date as the spreadsheet's serial day (day number - 36161), shown dd/mm/yyyy.
    void date(int day, CellStyle s);

    // Stops the export: the first failure is kept and shown by finish().
    bool fail(const QString &message);
    bool failed() const { return !error_.isEmpty() || kit_.failed(); }
    QString error() const { return error_.isEmpty() ? kit_.failure() : error_; }
    EASYEXCELA &kit() { return kit_; }

    // Fetches `t` by `key` from the key fields already in its buffer. A row that is not
    // there leaves the buffer cleared; false (and the export failed) on a driver error.
    bool fetchOrClear(data::Table &t, int key);
    // The same after clearing the buffer and putting the key values in with `setKey`.
    bool fetchBy(data::Table &t, int key, const std::function<void()> &setKey);
    // The company record 1 into PAR.
    bool fetchCompany();
    // A scan that ended on something else than its last row fails the export.
    bool checkScan(const data::Table &t);

private:
    void finishCell(CellStyle s);
    EASYEXCELA kit_;
    QString error_;
};

// Runs `sql` with `binds` through its statement prepared once per connection and gives
// each row to `row` straight from the engine's client (data::readRows): only the columns
// a sheet writes, read into the cells' values, without record buffers. PostgreSQL hands
// the whole result over at once, so a long read goes by pages (kPageRows). `row` runs no
// statement of its own; once the sheet failed it sees no more rows. A driver error fails
// the export naming `table`; false when it failed.
bool readRows(Sheet &s, const data::TableDef &table, const QString &sql, const QVariantList &binds,
              const std::function<void(const data::RowValues &)> &row);

// Ends the transaction of an export that reads its scratch rows back under it: commits
// when the sheet was written, rolls back when it failed; before the sheet's finish()
// shows anything.
void endBatch(data::Transaction &tr, Sheet &s);

// Rows of a small code table (positions, units, payroll types) read once per export
// run: a code asked for again gets the same row, or the same cleared buffer, without
// another query. At most `kLimit` codes are kept, so memory stays flat.
template <class R, class Code>
class CodeCache {
public:
    explicit CodeCache(R &buffer) : buffer_(buffer), table_(buffer) {}
    // The row of `code` into the buffer, fetched by `key` after `setKey` on a miss.
    bool fetch(Sheet &s, int key, const Code &code, const std::function<void()> &setKey)
    {
        const auto it = rows_.find(code);
        if (it != rows_.end()) {
            buffer_ = it->second;
            return true;
        }
        if (!s.fetchBy(table_, key, setKey))
            return false;
        if (rows_.size() >= kLimit)
            rows_.clear();
        rows_.emplace(code, buffer_);
        return true;
    }

private:
    static constexpr size_t kLimit = 4096;
    R &buffer_;
    data::Table table_;
    std::map<Code, R> rows_;
};

// The serial day the spreadsheet shows for a day number (day 0 = 28 Dec 1800 gives -36161).
constexpr qint64 kSerialOffset = 36161;

// Adds a quantity to a whole-number counter, dropping the fraction of the sum toward
// zero at each addition (two additions of 1.50 give 2).
qint32 addTruncated(qint32 counter, const Decimal &quantity);

// The please-wait window WINDOW_MEN while a scratch table is rebuilt: its second line
// is repainted at most a few times a second, however many rows go by.
class PleaseWaitLines {
public:
    explicit PleaseWaitLines(const QString &first);
    ~PleaseWaitLines();
    void second(const QString &text);

private:
    qint64 shownAt_ = -1;
};

// ---- the control break by employee -------------------------------------------------

// The lines of payroll run `run` in the order of `key` (KEYMDT02 or KEYMDT09), from
// the run's first line (the empty employee number), one employee after another, in
// the MDT buffer. `counts` says whether the line counts; the first counted line of
// an employee after another's calls `writeEmployee` with the previous employee's
// number, then `reset`; every counted line is given to `add`. After the last line the
// last employee is written. False when the export failed (driver error or sheet).
struct EmployeeBreak {
    std::function<bool()> counts;
    std::function<void()> reset;
    std::function<void()> add;
    std::function<bool(const QString &ficha)> writeEmployee;
    // Extra SQL condition narrowing the lines read (only lines `counts` would skip).
    std::function<QString(const data::Table &, QVariantList &)> narrow;
    // With `employees`, PER holds the employee's row when writeEmployee is called
    // (cleared when there is none), as a fetch by KEYPER03 would leave it. The rows are
    // read beside the lines, a batch of the run's employees per query: one query per
    // employee would cost more than his line.
    bool employees = false;
    // The fields of MDT the callbacks read, and with `employees` those of PER the
    // writer reads; only these are read (the others stay empty): a line's other ten
    // amounts and an employee's sixty other fields would cost more than the sheet.
    // Empty: every field.
    std::vector<int> lineFields, employeeFields;

    bool run(Sheet &sheet, int key, qint32 run) const;
};

// ---- the parameter window ----------------------------------------------------------

class ExportWindow : public ui::Form {
    Q_OBJECT
public:
    // `caption` is the window's title (the text of the menu item that opens it);
    // `heading` the text shown inside ("Opciones", "Opciones (Nivel 3)").
    ExportWindow(const QString &procedure, const QString &caption, const QString &heading = QStringLiteral("Opciones"));

    // A code field (run, concept, unit) bound to `binding`, shown "n06b".
    struct CodeField {
        QString prompt;                       // "&Nómina / Planilla:"
        QString name;                         // object name of the entry
        qint32 *binding = nullptr;
        data::Table *table = nullptr;         // the looked-up table (null: no fetch)
        int key = 0;                          // its primary key
        std::function<void(qint32)> prime;    // the code into the key field of the buffer
        std::function<qint32()> chosen;       // the code of the row in the buffer
        std::function<QString()> description; // the display beside (empty function: none)
        QString lookup;                       // procedure called with the select request
        bool button = true;                   // a lookup button beside the entry
        bool onLeave = true;                  // a code not found opens the lookup
        bool required = false;                // a zero code opens the lookup too
        QString toolTip;
    };
    static CodeField codeField(const QString &prompt, const QString &name, qint32 *binding, data::Table *table, int key,
                               std::function<void(qint32)> prime, std::function<qint32()> chosen,
                               std::function<QString()> description, const QString &lookup);
    // The payroll-run field "nomina" (HMV through `hmv`, chosen in "ExcelSelecNom") bound
    // to GLO.CODSDES, with the run's description.
    static CodeField runField(const QString &prompt, data::Table *hmv);
    // A concept field (CON through `con`, chosen in "ExcelSelecCon"), with the concept's
    // description when `described`.
    static CodeField conceptField(const QString &name, qint32 *binding, data::Table *con, bool described = true);
    QLineEdit *addCodeField(const CodeField &f, QGridLayout *grid = nullptr);
    // A text entry of at most `maxLength` characters bound to `binding`.
    ui::TextEntry *addTextField(const QString &prompt, const QString &name, int maxLength, QString *binding,
                                QGridLayout *grid = nullptr);
    // A date entry ("d06b") bound to `binding`.
    ui::DateEntry *addDateField(const QString &prompt, const QString &name, qint32 *binding,
                                QGridLayout *grid = nullptr);
    // An amount entry of `precision` digits with two places bound to `binding`.
    ui::AmountEntry *addAmountField(const QString &prompt, const QString &name, Decimal *binding, int precision,
                                    bool allowNegative, QGridLayout *grid = nullptr);
    // A whole-number entry from 0 to `max` bound to `binding`.
    ui::WholeEntry *addNumberField(const QString &prompt, const QString &name, qint32 max, qint32 *binding,
                                   QGridLayout *grid = nullptr);
    // The required-field image beside the last field added.
    void markRequired(QWidget *field);

    QGridLayout *fields() const { return grid_; }
    QPushButton *okButton() const { return ok_; }
    // Redisplays every bound entry from its variable, and beside each code the name of
    // its row (blank when the code is 0 or names no row): a window never opens showing
    // a name read in another window.
    void redisplay();

protected:
    // The export itself; true closes the window.
    virtual bool runExport() = 0;
    bool completed() override { return runExport(); }

private:
    int addRow(QGridLayout *grid, const QString &prompt, QWidget *field);
    // Lays out `entry` under `prompt`, shows `binding` in it and takes its value back.
    template <class E, class V>
    E *bindEntry(E *entry, const QString &prompt, const QString &name, V *binding, QGridLayout *grid);
    QGridLayout *grid_ = nullptr;
    QPushButton *ok_ = nullptr;
    std::vector<std::function<void()>> redisplays_;
};

// Runs an export window procedure; GlobalResponse says whether it completed.
template <class W, class... Args>
void runExportWindow(Args &&...args)
{
    W w(std::forward<Args>(args)...);
    GlobalResponse = w.run() == QDialog::Accepted ? RequestCompleted : RequestCancelled;
}

// Code shown with the picture "n06b": six digits with leading zeros, blank for 0.
QString codeText(qint32 code);

// ---- the statements of the long reads (the benchmarks run them through the engines' own clients too)

// A long read takes its rows a page at a time, each page one statement read whole: so
// the engine hands a page over at once, and memory stays flat however long the list.
constexpr int kPageRows = 1000;

// The one-concept inventory reads a run a page of employees at a time: `firstLines` and
// `lines` give, for up to kPageRows employees from the first (from the one after the
// one bound last), the employee number, the amount of the last earnings line of the
// concept (0 when none) and the sum of the other earnings lines; binds: the concept, the
// concept, the run, "A", the employee number to start at (or after). `employees` gives
// the rows of QZNOMPER of the employees of the run between two employee numbers: their
// number, name, identity number, sex, nationality, hire date, position, payroll type and
// level-1 unit; binds: the first and the last employee number, the run, "A".
struct InventoryStatements {
    QString firstLines, lines, employees;
};
InventoryStatements inventoryStatements();

// The active staff list read back from TMNOMPER in its key's order, kPageRows rows at a
// time: `first` gives the first page (no binds), `next` the page after a row (binds: the
// row's columns from kActiveStaffPosition on). A row holds the eleven columns of the
// sheet, then its position in the key's order.
struct ActiveStaffStatements {
    QString first, next;
};
constexpr int kActiveStaffPosition = 11;
ActiveStaffStatements activeStaffStatements();

} // namespace qz::exports
