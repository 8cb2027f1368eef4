#pragma once
// The spreadsheet kit the exports drive, cell by cell, over libxlsxwriter.
//
// The workbook is written in constant-memory mode (one row in memory at a time), so
// an export costs the same memory at any size; rows only go forward. A cell is
// selected, written, then formatted (number format, font) and its column sized: the
// layer keeps the selected cell until the next selection and writes it then with one
// cached format. The last width set on a column wins. Rows and columns count from 1.
//
// Texts are always string cells (a text beginning with "=" stays a text, never a
// formula); amounts are exact decimals converted once, when the cell is written. An
// amount of more than the 15 significant digits a number cell keeps is written as text
// with its exact value, and Kill() says how many were.
// Kill() saves the workbook in the private folder "Exportaciones" of the data folder
// (owner only, named from the procedure and the time) and opens it with the
// desktop's default application; what fails there is reported in a "Mensaje de Error".
#include "platform/Decimal.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace qz::exports {

class EASYEXCELA {
public:
    // `procedure` names the saved file.
    explicit EASYEXCELA(const QString &procedure);
    ~EASYEXCELA(); // an unfinished workbook is abandoned: its file is deleted
    EASYEXCELA(const EASYEXCELA &) = delete;
    EASYEXCELA &operator=(const EASYEXCELA &) = delete;

    // The spreadsheet's maximum row.
    static constexpr qint64 kMaxRow = 1048576;

    void Init(quint8 = 1, quint8 = 1, quint8 = 0) {} // nothing to connect to
    // An information window with the title, the text and the lines written so far.
    void ShowInfoWin(const QString &title, const QString &text);
    // Creates the workbook file; false (failure() says why, the caller shows it once no
    // transaction holds the database) when it cannot be created.
    bool AddWorkBook();
    void ScreenUpdating(quint8 = 1) {} // nothing redraws while the file is written

    void SelectRange(qint64 row, qint64 column, int = 0, int = 0, int = 0);
    void Write(qint64 row, qint64 column, const QString &value, int = 0, int = 1);
    void Write(qint64 row, qint64 column, qint64 value, int = 0, int = 1);
    void Write(qint64 row, qint64 column, int value, int a = 0, int b = 1) { Write(row, column, qint64(value), a, b); }
    void Write(qint64 row, qint64 column, const Decimal &value, int = 0, int = 1);
    // Kind 2: a number with `a` decimals ("#,##0.00", "#,##0"); kind 5: a date of the
    // four parts given ("dd", "mm", "yyyy", "/" gives "dd/mm/yyyy").
    void SetFormat(int kind, const QVariant &a = {}, const QVariant &b = {}, const QVariant &c = {},
                   const QVariant &d = {}, const QVariant &e = {});
    void SetFont(const QString &face, int size, int = 0, int weight = 400);
    void ColumnWidth(int width, int = 0);

    // Saves and opens the workbook; false after a message saying why.
    bool Kill();
    // Gives the workbook up: the file is closed and deleted, the info window closed.
    void Abandon();

    // A write the workbook refused (a row past the maximum, a row behind the last one).
    bool failed() const;
    QString failure() const;
    QString fileName() const;   // full path of the workbook
    qint64 linesWritten() const;

    // The folder the workbooks are saved in: <data folder>/Exportaciones.
    static QString folder();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Opens a finished workbook with the desktop's default application; false when no
// program took it. Under the test seam nothing is opened: the path is recorded and the
// answer is the one set.
struct DesktopOpener {
    static bool open(const QString &path);
    static QStringList opened();       // paths recorded under the test seam
    static void setAnswer(bool ok);    // what open() answers under the test seam (true)
    static void clear();
};

} // namespace qz::exports
