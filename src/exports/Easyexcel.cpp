#include "exports/Easyexcel.h"

#include "data/Globals.h"
#include "platform/Strings.h"
#include "platform/System.h"
#include "ui/Message.h"
#include "ui/TestSeam.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QStringEncoder>
#include <QVBoxLayout>
#include <QWidget>

#include <map>
#include <optional>
#include <vector>
#include <xlsxwriter.h>

namespace qz::exports {

namespace {

constexpr int kMaxColumn = 16384;
constexpr int kMaxStringChars = 32767; // a longer text is refused by the file format
constexpr qint64 kRepaintMs = 250;     // the info window is repainted at most this often

// The number a cell holds for `v`, or nothing when no cell holds it exactly: a
// spreadsheet keeps 15 significant digits, so 999999999999999.99 would be shown and
// summed as 1000000000000000.
std::optional<double> cellNumber(const Decimal &v)
{
    static const double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
                                    1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    constexpr qint64 kDigits15 = 1000000000000000;
    qint64 units = v.units();
    int scale = v.scale();
    while (units != 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    if (units <= -kDigits15 || units >= kDigits15)
        return std::nullopt;
    // The units are exact in a double: one correctly rounded step, so 0.30 becomes the
    // double nearest 0.3.
    return scale >= 0 ? double(units) / kPow10[qMin(scale, 18)] : double(units) * kPow10[qMin(-scale, 18)];
}

struct OpenerState {
    QStringList opened;
    bool answer = true;
};

OpenerState &opener()
{
    static OpenerState s;
    return s;
}

} // namespace

// ---- desktop opener ------------------------------------------------------------------

bool DesktopOpener::open(const QString &path)
{
    if (ui::TestSeam::active()) {
        opener().opened << path;
        return opener().answer;
    }
    // Not QDesktopServices: it answers yes as soon as the opener starts, also when no
    // program takes the file.
    return ExternalPrograms::openFile(path);
}

QStringList DesktopOpener::opened() { return opener().opened; }

void DesktopOpener::setAnswer(bool ok) { opener().answer = ok; }

void DesktopOpener::clear()
{
    opener().opened.clear();
    opener().answer = true;
}

// ---- the kit -------------------------------------------------------------------------

struct EASYEXCELA::Impl {
    QString procedure;
    QString path;
    QByteArray tmpdir; // kept alive while the workbook is open
    lxw_workbook *workbook = nullptr;
    lxw_worksheet *sheet = nullptr;
    // The formats made so far with what they show; a sheet uses a handful, so a look
    // through them costs less per cell than building and hashing a key.
    struct Format {
        QString numberFormat, face;
        int size;
        bool bold;
        lxw_format *format;
    };
    std::vector<Format> formats;
    std::map<int, int> widths; // column -> last width set
    QString failure;
    qint64 lines = 0;
    int amountsAsText = 0; // amounts no number cell holds exactly, written as text
    bool finished = false;

    // The selected cell, written at the next selection or at the end.
    struct Cell {
        bool selected = false;
        qint64 row = 0, column = 0;
        enum class Kind { None, Text, Number } kind = Kind::None;
        QString text;
        double number = 0;
        QString numberFormat;
        QString face;
        int size = 0;
        bool bold = false;
    } cell;

    QStringEncoder encoder{QStringEncoder::Utf8};
    std::vector<char> buffer;

    QPointer<QWidget> info;
    QLabel *infoLines = nullptr;
    QElapsedTimer sinceRepaint;

    void fail(const QString &why)
    {
        if (failure.isEmpty())
            failure = why;
    }

    lxw_format *formatFor(const Cell &c)
    {
        if (c.numberFormat.isEmpty() && c.face.isEmpty() && c.size == 0 && !c.bold)
            return nullptr;
        for (const Format &f : formats)
            if (f.size == c.size && f.bold == c.bold && f.numberFormat == c.numberFormat && f.face == c.face)
                return f.format;
        lxw_format *f = workbook_add_format(workbook);
        if (!c.numberFormat.isEmpty())
            format_set_num_format(f, c.numberFormat.toUtf8().constData());
        if (!c.face.isEmpty())
            format_set_font_name(f, c.face.toUtf8().constData());
        if (c.size > 0)
            format_set_font_size(f, c.size);
        if (c.bold)
            format_set_bold(f);
        formats.push_back({c.numberFormat, c.face, c.size, c.bold, f});
        return f;
    }

    // `text` as UTF-8 in a buffer kept from cell to cell: a sheet writes a text per cell.
    const char *utf8(QStringView text)
    {
        text = text.left(kMaxStringChars);
        buffer.resize(size_t(encoder.requiredSpace(text.size())) + 1);
        *encoder.appendToBuffer(buffer.data(), text) = '\0';
        return buffer.data();
    }

    void flush()
    {
        if (!cell.selected || !sheet)
            return;
        Cell &c = cell;
        const auto row = lxw_row_t(c.row - 1);
        const auto col = lxw_col_t(c.column - 1);
        lxw_format *f = formatFor(c);
        lxw_error e = LXW_NO_ERROR;
        switch (c.kind) {
        case Cell::Kind::Text:
            if (c.text.isEmpty())
                e = f ? worksheet_write_blank(sheet, row, col, f) : LXW_NO_ERROR;
            else
                e = worksheet_write_string(sheet, row, col, utf8(c.text), f);
            break;
        case Cell::Kind::Number: e = worksheet_write_number(sheet, row, col, c.number, f); break;
        case Cell::Kind::None: e = f ? worksheet_write_blank(sheet, row, col, f) : LXW_NO_ERROR; break;
        }
        if (e != LXW_NO_ERROR)
            fail(QStringLiteral("No se pudo escribir la celda de la fila %1, columna %2: %3")
                     .arg(c.row)
                     .arg(c.column)
                     .arg(QString::fromUtf8(lxw_strerror(e))));
        if (c.row > lines)
            lines = c.row;
        cell = Cell{};
    }

    void showLines(bool force)
    {
        if (!info || !infoLines)
            return;
        if (!force && sinceRepaint.isValid() && sinceRepaint.elapsed() < kRepaintMs)
            return;
        sinceRepaint.start();
        infoLines->setText(QStringLiteral("Líneas escritas: %1").arg(lines));
        info->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    void closeInfo()
    {
        delete info.data();
        infoLines = nullptr;
    }

    void closeWorkbook(bool keep)
    {
        if (workbook) {
            workbook_close(workbook);
            workbook = nullptr;
            sheet = nullptr;
        }
        if (!keep && !path.isEmpty())
            QFile::remove(path);
        closeInfo();
        finished = true;
    }
};

EASYEXCELA::EASYEXCELA(const QString &procedure) : d(std::make_unique<Impl>())
{
    d->procedure = procedure;
}

EASYEXCELA::~EASYEXCELA()
{
    if (!d->finished)
        d->closeWorkbook(false);
}

QString EASYEXCELA::folder()
{
    const QString data = clip(GLO.RUTA);
    return QDir(data.isEmpty() ? QDir::currentPath() : data).filePath(QStringLiteral("Exportaciones"));
}

void EASYEXCELA::ShowInfoWin(const QString &title, const QString &text)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return; // no windows without a desktop (benchmarks)
    d->closeInfo();
    auto *w = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    w->setObjectName(QStringLiteral("InfoWin"));
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setWindowTitle(title);
    auto *lay = new QVBoxLayout(w);
    auto *label = new QLabel(text, w);
    label->setObjectName(QStringLiteral("texto"));
    label->setTextFormat(Qt::PlainText);
    lay->addWidget(label);
    d->infoLines = new QLabel(w);
    d->infoLines->setObjectName(QStringLiteral("lineas"));
    lay->addWidget(d->infoLines);
    d->info = w;
    w->show();
    d->showLines(true);
}

bool EASYEXCELA::AddWorkBook()
{
    const QString dir = QDir(folder()).absolutePath(); // the clerk is told the full path
    if (!QDir().mkpath(dir) || !QFileInfo(dir).isDir()) {
        d->fail(QStringLiteral("No se pudo crear la carpeta de exportaciones ") + dir);
        return false;
    }
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString stem = d->procedure + QLatin1Char('_')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString path = QDir(dir).filePath(stem + QStringLiteral(".xlsx"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(dir).filePath(stem + QStringLiteral("_%1.xlsx").arg(n));
    d->path = path;
    d->tmpdir = QFile::encodeName(dir);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = d->tmpdir.data();
    d->workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (d->workbook)
        d->sheet = workbook_add_worksheet(d->workbook, "Hoja1"); // a new workbook's sheet on a Spanish desktop
    if (!d->sheet) {
        d->fail(QStringLiteral("No se pudo crear la hoja electrónica ") + path);
        d->closeWorkbook(false);
        return false;
    }
    return true;
}

void EASYEXCELA::SelectRange(qint64 row, qint64 column, int, int, int)
{
    if (d->cell.selected && d->cell.row == row && d->cell.column == column)
        return;
    d->flush();
    if (row > kMaxRow) {
        d->fail(QStringLiteral("La hoja electrónica no admite más de %1 filas.").arg(kMaxRow));
        return;
    }
    if (row < 1 || column < 1 || column > kMaxColumn) {
        d->fail(QStringLiteral("Celda fuera de la hoja electrónica: fila %1, columna %2").arg(row).arg(column));
        return;
    }
    if (row > d->lines)
        d->showLines(false);
    d->cell.selected = true;
    d->cell.row = row;
    d->cell.column = column;
}

void EASYEXCELA::Write(qint64 row, qint64 column, const QString &value, int, int)
{
    SelectRange(row, column);
    if (!d->cell.selected)
        return;
    d->cell.kind = Impl::Cell::Kind::Text;
    d->cell.text = value;
}

void EASYEXCELA::Write(qint64 row, qint64 column, qint64 value, int, int)
{
    SelectRange(row, column);
    if (!d->cell.selected)
        return;
    d->cell.kind = Impl::Cell::Kind::Number;
    d->cell.number = double(value);
}

void EASYEXCELA::Write(qint64 row, qint64 column, const Decimal &value, int, int)
{
    SelectRange(row, column);
    if (!d->cell.selected)
        return;
    if (const std::optional<double> n = cellNumber(value)) {
        d->cell.kind = Impl::Cell::Kind::Number;
        d->cell.number = *n;
    } else { // the exact amount, as text; the clerk is told when the workbook is saved
        d->cell.kind = Impl::Cell::Kind::Text;
        d->cell.text = value.toString();
        ++d->amountsAsText;
    }
}

void EASYEXCELA::SetFormat(int kind, const QVariant &a, const QVariant &b, const QVariant &c, const QVariant &dd,
                           const QVariant &)
{
    if (!d->cell.selected)
        return;
    if (kind == 2) {
        const int decimals = a.toInt();
        // The usual places come ready made: this runs for every amount cell.
        static const QString kReady[] = {QStringLiteral("#,##0"), QStringLiteral("#,##0.0"), QStringLiteral("#,##0.00")};
        d->cell.numberFormat = decimals >= 0 && decimals < 3 ? kReady[decimals]
            : decimals > 0 ? QStringLiteral("#,##0.") + QString(decimals, QLatin1Char('0'))
                           : QStringLiteral("#,##0");
    } else if (kind == 5) {
        const QString sep = dd.toString();
        d->cell.numberFormat = a.toString() + sep + b.toString() + sep + c.toString();
    }
}

void EASYEXCELA::SetFont(const QString &face, int size, int, int weight)
{
    if (!d->cell.selected)
        return;
    d->cell.face = face;
    d->cell.size = size;
    d->cell.bold = weight >= 700;
}

void EASYEXCELA::ColumnWidth(int width, int)
{
    if (!d->cell.selected)
        return;
    d->widths[int(d->cell.column)] = width;
}

bool EASYEXCELA::Kill()
{
    if (d->finished)
        return false;
    d->flush();
    if (!d->workbook) {
        d->closeWorkbook(false);
        return false;
    }
    for (const auto &[column, width] : d->widths)
        worksheet_set_column(d->sheet, lxw_col_t(column - 1), lxw_col_t(column - 1), width, nullptr);
    const lxw_error e = workbook_close(d->workbook);
    d->workbook = nullptr;
    d->sheet = nullptr;
    if (e != LXW_NO_ERROR) {
        d->closeWorkbook(false);
        ui::errorMessage(QStringLiteral("No se pudo grabar la hoja electrónica ") + d->path + QStringLiteral(", Error: ")
                         + QString::fromUtf8(lxw_strerror(e)));
        return false;
    }
    QFile::setPermissions(d->path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    d->closeWorkbook(true);
    if (d->amountsAsText == 1)
        ui::warningMessage(QStringLiteral("Un monto de la hoja electrónica no cabe exacto en una celda numérica:|"
                                          "se escribió como texto, con su valor exacto."));
    else if (d->amountsAsText > 1)
        ui::warningMessage(QStringLiteral("%1 montos de la hoja electrónica no caben exactos en una celda numérica:|"
                                          "se escribieron como texto, con su valor exacto.")
                               .arg(d->amountsAsText));
    if (!DesktopOpener::open(d->path)) {
        ui::errorMessage(QStringLiteral("No se pudo abrir la hoja electrónica ") + d->path
                         + QStringLiteral(" con la aplicación del escritorio."));
        return false;
    }
    return true;
}

void EASYEXCELA::Abandon()
{
    if (!d->finished)
        d->closeWorkbook(false);
}

bool EASYEXCELA::failed() const { return !d->failure.isEmpty(); }

QString EASYEXCELA::failure() const { return d->failure; }

QString EASYEXCELA::fileName() const { return d->path; }

qint64 EASYEXCELA::linesWritten() const { return d->lines; }

} // namespace qz::exports
