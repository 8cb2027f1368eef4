#include "exports/Export.h"

#include "data/Globals.h"
#include "data/Rows.h"
#include "data/Tables.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "ui/Images.h"
#include "ui/Message.h"
#include "ui/PleaseWait.h"
#include "ui/Procedures.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSqlError>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace qz::exports {

namespace {

const QString kFont = QStringLiteral("Arial");
constexpr int kTitleBarRoom = 120; // a window manager's icon, three buttons and margins
constexpr int kNotOpen = 37;
constexpr int kDriverError = 90;

// A code entry: digits only, shown "n06b" once read.
class CodeEntry : public ui::WholeEntry {
public:
    explicit CodeEntry(QWidget *parent) : ui::WholeEntry(0, 999999999, parent) {}
    void normalize() override
    {
        if (read().ok())
            setText(codeText(qint32(value())));
    }
};

} // namespace

QString codeText(qint32 code)
{
    return code == 0 ? QString() : QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0'));
}

qint32 addTruncated(qint32 counter, const Decimal &quantity)
{
    const Decimal sum = Decimal(counter) + quantity;
    const qint64 units = sum.unitsAt(2);
    return qint32(units / 100); // integer division drops the fraction toward zero
}

// ---- Sheet -----------------------------------------------------------------------------

Sheet::Sheet(const QString &procedure) : kit_(procedure) {}

bool Sheet::start()
{
    kit_.Init(1, 1, 0);
    kit_.ShowInfoWin(QStringLiteral("Procesando hoja electronica"),
                     QStringLiteral("Un momento por favor, generando hoja excel..."));
    if (!kit_.AddWorkBook())
        return false;
    kit_.ScreenUpdating(0);
    row = 1;
    column = 1;
    return true;
}

bool Sheet::finish()
{
    if (failed()) {
        const QString why = error();
        kit_.Abandon();
        ui::errorMessage(why);
        return false;
    }
    kit_.ScreenUpdating(1);
    // A workbook saved that the desktop did not open is written all the same: the clerk
    // was told where it is, and the window closes as after any written workbook.
    return kit_.Kill() || QFileInfo::exists(kit_.fileName());
}

bool Sheet::fail(const QString &message)
{
    if (error_.isEmpty())
        error_ = message;
    return false;
}

void Sheet::finishCell(CellStyle s)
{
    if (s.decimals >= 0)
        kit_.SetFormat(2, s.decimals, 1);
    kit_.SetFont(kFont, s.size, 0, s.bold ? 700 : 400);
    if (s.width > 0)
        kit_.ColumnWidth(s.width, 0);
    ++column;
}

void Sheet::text(const QString &value, CellStyle s)
{
    kit_.SelectRange(row, column, 0, 0, 0);
    kit_.Write(row, column, value, 0, 1);
    finishCell(s);
}

void Sheet::number(qint64 value, CellStyle s)
{
    kit_.SelectRange(row, column, 0, 0, 0);
    kit_.Write(row, column, value, 0, 1);
    finishCell(s);
}

void Sheet::number(const Decimal &value, CellStyle s)
{
    kit_.SelectRange(row, column, 0, 0, 0);
    kit_.Write(row, column, value, 0, 1);
    finishCell(s);
}

void Sheet::date(int day, CellStyle s)
{
    kit_.SelectRange(row, column, 0, 0, 0);
    kit_.Write(row, column, qint64(day) - kSerialOffset, 0, 1);
    kit_.SetFormat(5, QStringLiteral("dd"), QStringLiteral("mm"), QStringLiteral("yyyy"), QStringLiteral("/"));
    s.decimals = -1;
    finishCell(s);
}

bool Sheet::fetchOrClear(data::Table &t, int key)
{
    if (t.fetch(key))
        return true;
    if (t.errorCode() == kDriverError || t.errorCode() == kNotOpen)
        return fail(QStringLiteral("Error leyendo ") + QLatin1String(t.def().name) + QStringLiteral(", Error: ")
                    + t.errorText());
    t.clearRecord();
    return true;
}

bool Sheet::fetchBy(data::Table &t, int key, const std::function<void()> &setKey)
{
    t.clearRecord();
    setKey();
    return fetchOrClear(t, key);
}

bool Sheet::fetchCompany()
{
    data::Table par(PAR);
    return fetchBy(par, QZNOMPAR::KEYEMP01, [] { PAR.CODEMP = 1; });
}

bool Sheet::checkScan(const data::Table &t)
{
    if (t.errorCode() == 0 || t.errorCode() == 33)
        return true;
    return fail(QStringLiteral("Error leyendo ") + QLatin1String(t.def().name) + QStringLiteral(", Error: ")
                + t.errorText());
}

bool readRows(Sheet &s, const data::TableDef &table, const QString &sql, const QVariantList &binds,
              const std::function<void(const data::RowValues &)> &row)
{
    QSqlError e;
    const bool read = data::readRows(sql, binds,
                                     [&](const data::RowValues &v) {
                                         if (!s.failed())
                                             row(v);
                                     },
                                     &e);
    if (!read)
        return s.fail(QStringLiteral("Error leyendo ") + QLatin1String(table.name) + QStringLiteral(", Error: ")
                      + data::Database::errorText(e));
    return !s.failed();
}

void endBatch(data::Transaction &tr, Sheet &s)
{
    if (s.failed())
        tr.rollback();
    else if (!tr.commit())
        s.fail(QStringLiteral("Error terminando transacción, Error: ") + tr.errorText());
}

// ---- PleaseWaitLines -------------------------------------------------------------------

PleaseWaitLines::PleaseWaitLines(const QString &first)
{
    GLO.MENSAJE = first;
    GLO.MENSAJE2.clear();
    GLO.MENSAJE3.clear();
    ui::openWindowMen();
}

PleaseWaitLines::~PleaseWaitLines() { ui::closeWindowMen(); }

void PleaseWaitLines::second(const QString &text)
{
    GLO.MENSAJE2 = text.left(80);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (shownAt_ >= 0 && now - shownAt_ < 200)
        return;
    shownAt_ = now;
    ui::displayWindowMen();
}

// ---- EmployeeBreak ---------------------------------------------------------------------

namespace {

// The employees of a run in employee-number order, a batch per query, handed over as
// the break asks for them in that same order. Only employees with lines of the run
// (narrowed as the lines are) are read, from the first one asked for on.
class RunEmployees {
public:
    RunEmployees(qint32 codnom, const QString &narrow, const QVariantList &narrowBinds, const std::vector<int> &fields)
    {
        per_.setReadFields(fields);
        const QString perName = data::Database::sqlName(QZNOMPER::def());
        QString lines = QStringLiteral("EXISTS (SELECT 1 FROM %1 m WHERE m.%2 = ? AND m.%3 = %4.%3")
                            .arg(data::Database::sqlName(QZNOMMDT::def()), data::Database::quote(QStringLiteral("CODNOM")),
                                 per_.col(QZNOMPER::F_FICHA), perName);
        QVariantList binds{codnom};
        if (!narrow.isEmpty()) {
            lines += QStringLiteral(" AND (") + narrow + QLatin1Char(')');
            binds += narrowBinds;
        }
        per_.setFilter(lines + QLatin1Char(')'), binds);
        per_.setBatch(500);
    }

    // PER gets the row of `ficha`, or is cleared when there is none; false (the export
    // failed) on a driver error.
    bool fetch(Sheet &sheet, const QString &ficha)
    {
        const QByteArray wanted = ficha.toUtf8(); // the key's byte order on both engines
        if (!started_) {
            started_ = true;
            PER.clear();
            PER.FICHA = ficha;
            per_.set(QZNOMPER::KEYPER03);
        }
        while (true) {
            if (!pending_) {
                if (ended_ || !per_.next()) {
                    if (!ended_ && !sheet.checkScan(per_))
                        return false;
                    ended_ = true;
                    PER.clear();
                    return true;
                }
                row_ = PER;
                pending_ = true;
            }
            const int order = row_.FICHA.toUtf8().compare(wanted);
            if (order < 0) {
                pending_ = false; // an employee whose lines did not count
                continue;
            }
            if (order == 0) {
                PER = row_;
                pending_ = false;
            } else {
                PER.clear(); // lines of an employee who is not on file
            }
            return true;
        }
    }

private:
    data::Table per_{PER};
    QZNOMPER row_; // read, not yet asked for
    bool started_ = false, pending_ = false, ended_ = false;
};

} // namespace

bool EmployeeBreak::run(Sheet &sheet, int key, qint32 codnom) const
{
    data::Table mdt(MDT);
    mdt.setBatch(1000);
    mdt.setReadFields(lineFields);
    // An upper bound, not an equality: with the keyset's lower bound the engines read
    // the run straight from the index in key order (an equality on the leading
    // column makes SQLite sort the whole run again for every batch).
    QVariantList binds{codnom}, narrowBinds;
    QString where = mdt.col(QZNOMMDT::F_CODNOM) + QStringLiteral(" <= ?");
    const QString narrowSql = narrow ? narrow(mdt, narrowBinds) : QString();
    if (!narrowSql.isEmpty()) {
        where += QStringLiteral(" AND (") + narrowSql + QLatin1Char(')');
        binds += narrowBinds;
    }
    mdt.setFilter(where, binds);
    std::optional<RunEmployees> people;
    if (employees)
        people.emplace(codnom, narrowSql, narrowBinds, employeeFields);
    const auto write = [&](const QString &ficha) {
        return (!people || people->fetch(sheet, ficha)) && writeEmployee(ficha);
    };
    MDT.clear();
    MDT.CODNOM = codnom; // the empty employee number: the run's first line
    mdt.set(key);
    if (reset)
        reset();
    bool any = false;
    QString previous;
    bool ended = false;
    while (true) {
        if (!mdt.next()) {
            ended = true;
            break;
        }
        if (MDT.CODNOM != codnom)
            break;
        if (counts && !counts())
            continue;
        if (!any) {
            any = true;
            previous = MDT.FICHA;
        }
        if (MDT.FICHA != previous) {
            const QString next = MDT.FICHA;
            if (!write(previous))
                return false;
            previous = next;
            if (reset)
                reset();
        }
        if (add)
            add();
    }
    if (ended && !sheet.checkScan(mdt))
        return false;
    if (any && !write(previous))
        return false;
    return !sheet.failed();
}

// ---- ExportWindow ------------------------------------------------------------------------

ExportWindow::ExportWindow(const QString &procedure, const QString &caption, const QString &heading)
    : ui::Form(procedure)
{
    setWindowTitle(caption);
    // As wide as its title in a bold face, with room for the title bar's icon and
    // buttons: a window of few fields would otherwise show it cut ("Perso... Excel").
    QFont titleFont = font();
    titleFont.setBold(true);
    setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(caption) + kTitleBarRoom);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *title = new QLabel(heading, this);
    title->setObjectName(QStringLiteral("opciones"));
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    top->addWidget(title);
    top->addStretch(1);
    top->addWidget(ui::imageLabel(this, QStringLiteral("Excel.gif"), QStringLiteral("Hoja electrónica"),
                              QStringLiteral("imagenHoja")));
    layout->addLayout(top);
    grid_ = new QGridLayout;
    // Room the title asks beyond the fields goes after them: an entry keeps the width
    // of what it holds.
    grid_->setColumnStretch(5, 1);
    layout->addLayout(grid_);
    layout->addStretch(1);
    ok_ = addOkCancel(layout);
}

int ExportWindow::addRow(QGridLayout *grid, const QString &prompt, QWidget *field)
{
    addPromptRow(grid, prompt, field);
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(field), &row, &column, &rows, &columns);
    return row;
}

void ExportWindow::markRequired(QWidget *field)
{
    QList<QGridLayout *> grids = findChildren<QGridLayout *>();
    grids.prepend(grid_);
    for (QGridLayout *grid : grids) {
        const int i = grid->indexOf(field);
        if (i < 0)
            continue;
        int r, c, rs, cs;
        grid->getItemPosition(i, &r, &c, &rs, &cs);
        grid->addWidget(ui::requiredMark(this, field->objectName() + QStringLiteral("Requerido")),
                        r, 4);
        return;
    }
}

ExportWindow::CodeField ExportWindow::codeField(const QString &prompt, const QString &name, qint32 *binding,
                                              data::Table *table, int key, std::function<void(qint32)> prime,
                                              std::function<qint32()> chosen, std::function<QString()> description,
                                              const QString &lookup)
{
    CodeField f;
    f.prompt = prompt;
    f.name = name;
    f.binding = binding;
    f.table = table;
    f.key = key;
    f.prime = std::move(prime);
    f.chosen = std::move(chosen);
    f.description = std::move(description);
    f.lookup = lookup;
    return f;
}

ExportWindow::CodeField ExportWindow::runField(const QString &prompt, data::Table *hmv)
{
    return codeField(prompt, QStringLiteral("nomina"), &GLO.CODSDES, hmv, QZNOMHMV::KEYHMV01,
                     [](qint32 c) { HMV.CODNOM = c; }, [] { return HMV.CODNOM; }, [] { return HMV.DESCRIP; },
                     QStringLiteral("ExcelSelecNom"));
}

ExportWindow::CodeField ExportWindow::conceptField(const QString &name, qint32 *binding, data::Table *con,
                                                   bool described)
{
    return codeField(QStringLiteral("Concepto:"), name, binding, con, QZNOMCON::KEYCON01,
                     [](qint32 c) { CON.CODCON = c; }, [] { return CON.CODCON; },
                     described ? std::function<QString()>([] { return CON.DESCRIP; }) : std::function<QString()>(),
                     QStringLiteral("ExcelSelecCon"));
}

QLineEdit *ExportWindow::addCodeField(const CodeField &spec, QGridLayout *grid)
{
    if (!grid)
        grid = grid_;
    auto *entry = new CodeEntry(this);
    entry->setObjectName(spec.name);
    if (!spec.toolTip.isEmpty())
        entry->setToolTip(spec.toolTip);
    const int r = addRow(grid, spec.prompt, entry);
    QToolButton *button = nullptr;
    if (spec.button && !spec.lookup.isEmpty()) {
        button = new QToolButton(this);
        button->setObjectName(spec.name + QStringLiteral("Buscar"));
        button->setIcon(ui::programIcon(QStringLiteral("buscar.ico"))); // the search image
        setImageTip(button, QStringLiteral("Buscar"));
        grid->addWidget(button, r, 2);
    }
    QLabel *display = nullptr;
    if (spec.description) {
        display = new QLabel(this);
        display->setObjectName(spec.name + QStringLiteral("Descripcion"));
        display->setTextFormat(Qt::PlainText);
        // Room for a whole name (60 characters) from the start: a name filling in never
        // widens the window nor narrows the fields.
        display->setFixedWidth(60 * display->fontMetrics().averageCharWidth());
        grid->addWidget(display, r, 3);
    }
    qint32 *binding = spec.binding;
    auto describe = [display, spec] {
        if (display)
            display->setText(spec.description());
    };
    redisplays_.push_back([entry, binding, display, spec] {
        entry->setText(codeText(*binding));
        if (!display)
            return;
        // The name of the code shown, or none: never a name left in the buffer by
        // another window.
        bool found = false;
        if (*binding != 0 && spec.table) {
            spec.prime(*binding);
            found = spec.table->fetch(spec.key);
        }
        display->setText(found ? spec.description() : QString());
    });
    // The code read from the entry is the window's value once the field is accepted.
    auto take = [entry, binding](bool) {
        *binding = qint32(entry->value());
        return true;
    };

    if (spec.lookup.isEmpty()) {
        addField(entry, take);
        return entry;
    }
    ui::Form::Lookup lookup;
    lookup.button = button;
    lookup.required = spec.required;
    lookup.inAcceptAll = false; // "&Aceptar" checks nothing
    lookup.isEmpty = [entry](const QString &) { return entry->value() == 0; };
    if (spec.table && spec.onLeave) {
        lookup.find = [spec, entry, describe](const QString &) {
            spec.prime(qint32(entry->value()));
            const data::Found found = spec.table->lookup(spec.key);
            describe();
            return found;
        };
    } else if (!spec.onLeave) {
        lookup.find = [](const QString &) { return data::Found::Yes; };
    }
    lookup.choose = [spec, entry, binding, describe] {
        // The list opens on the code in the entry (0 when it cannot be read).
        spec.prime(qint32(entry->value()));
        const int request = GlobalRequest;
        GlobalRequest = SelectRecord;
        GlobalResponse = NoResponse;
        ui::callProcedureOrNotice(spec.lookup);
        const bool chosen = GlobalResponse == RequestCompleted;
        GlobalRequest = request;
        if (chosen) {
            *binding = spec.chosen();
            entry->setText(codeText(*binding));
        }
        describe();
        return chosen;
    };
    addLookup(entry, lookup, take);
    return entry;
}

template <class E, class V>
E *ExportWindow::bindEntry(E *entry, const QString &prompt, const QString &name, V *binding, QGridLayout *grid)
{
    entry->setObjectName(name);
    addRow(grid ? grid : grid_, prompt, entry);
    redisplays_.push_back([entry, binding] { entry->setValue(*binding); });
    // The value read from the entry is the window's once the field is accepted.
    addField(entry, [entry, binding](bool) {
        *binding = V(entry->value());
        return true;
    });
    return entry;
}

ui::TextEntry *ExportWindow::addTextField(const QString &prompt, const QString &name, int maxLength, QString *binding,
                                          QGridLayout *grid)
{
    return bindEntry(new ui::TextEntry(maxLength, this), prompt, name, binding, grid);
}

ui::WholeEntry *ExportWindow::addNumberField(const QString &prompt, const QString &name, qint32 max, qint32 *binding,
                                             QGridLayout *grid)
{
    return bindEntry(new ui::WholeEntry(0, max, this), prompt, name, binding, grid);
}

ui::DateEntry *ExportWindow::addDateField(const QString &prompt, const QString &name, qint32 *binding,
                                          QGridLayout *grid)
{
    return bindEntry(new ui::DateEntry(this), prompt, name, binding, grid);
}

ui::AmountEntry *ExportWindow::addAmountField(const QString &prompt, const QString &name, Decimal *binding,
                                              int precision, bool allowNegative, QGridLayout *grid)
{
    auto *entry = new ui::AmountEntry(precision, 2, this);
    entry->setAllowNegative(allowNegative);
    return bindEntry(entry, prompt, name, binding, grid);
}

void ExportWindow::redisplay()
{
    for (const auto &fn : redisplays_)
        fn();
}

} // namespace qz::exports
