#pragma once
// Reads a workbook back for the tests through tests/support/xlsx_dump.py, run by the
// system's python3 with openpyxl (Debian python3-openpyxl).
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>

namespace qz::test {

struct XlsxCell {
    QVariant value;     // QString or double; invalid when the cell is empty
    QString type;       // "s" text, "n" number
    QString format;     // "General", "#,##0.00", "dd/mm/yyyy"
    QString font;
    double size = 0;
    bool bold = false;
    QString text() const { return value.toString(); }
    double number() const { return value.toDouble(); }
};

class Xlsx {
public:
    static Xlsx read(const QString &path)
    {
        Xlsx x;
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QZ_SOURCE_DIR "/tests/support/xlsx_dump.py"), path});
        const bool done = p.waitForFinished(60000);
        EXPECT_TRUE(done && p.exitCode() == 0) << p.readAllStandardError().toStdString();
        const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        for (const QJsonValue &v : o.value(QStringLiteral("cells")).toArray()) {
            const QJsonObject c = v.toObject();
            XlsxCell cell;
            cell.value = c.value(QStringLiteral("v")).toVariant();
            cell.type = c.value(QStringLiteral("t")).toString();
            cell.format = c.value(QStringLiteral("fmt")).toString();
            cell.font = c.value(QStringLiteral("font")).toString();
            cell.size = c.value(QStringLiteral("size")).toDouble();
            cell.bold = c.value(QStringLiteral("bold")).toBool();
            x.cells_.insert(key(c.value(QStringLiteral("r")).toInt(), c.value(QStringLiteral("c")).toInt()), cell);
        }
        const QJsonObject w = o.value(QStringLiteral("widths")).toObject();
        for (auto it = w.begin(); it != w.end(); ++it)
            x.widths_.insert(it.key(), it.value().toDouble());
        x.maxRow_ = o.value(QStringLiteral("max_row")).toInt();
        for (const QJsonValue &v : o.value(QStringLiteral("sheets")).toArray())
            x.sheets_ << v.toString();
        return x;
    }

    XlsxCell cell(int row, int column) const { return cells_.value(key(row, column)); }
    QString text(int row, int column) const { return cell(row, column).text(); }
    double number(int row, int column) const { return cell(row, column).number(); }
    bool empty(int row, int column) const { return !cells_.contains(key(row, column)); }
    // The texts of one row from column 1 to `last`.
    QStringList rowTexts(int row, int last) const
    {
        QStringList out;
        for (int c = 1; c <= last; ++c)
            out << text(row, c);
        return out;
    }
    // The width the program set on a column (the file adds its padding), 0 when none.
    int width(int column) const
    {
        const double w = widths_.value(letter(column), 0.0);
        return int(w); // 40 is stored as 40.71
    }
    int maxRow() const { return maxRow_; }
    QStringList sheetNames() const { return sheets_; }

private:
    static qint64 key(int row, int column) { return qint64(row) * 100000 + column; }
    static QString letter(int column)
    {
        QString s;
        for (; column > 0; column = (column - 1) / 26)
            s.prepend(QChar(u'A' + (column - 1) % 26));
        return s;
    }
    QMap<qint64, XlsxCell> cells_;
    QMap<QString, double> widths_;
    int maxRow_ = 0;
    QStringList sheets_;
};

} // namespace qz::test
