// The kit layer over libxlsxwriter: what each verb leaves in the file, read back.
#include "ExportFixture.h"

#include <QFile>

using namespace qz;
using exports::DesktopOpener;
using exports::EASYEXCELA;
using test::ExportTest;
using test::Xlsx;

namespace {

class WorkbookLayerTest : public ExportTest {};

} // namespace

TEST_F(WorkbookLayerTest, CellsKeepTheirTypeFormatFontAndTheLastWidth)
{
    const Decimal tenth = test::dec("0.10"), fifth = test::dec("0.20");
    struct Case {
        qint64 row;
        std::function<void(EASYEXCELA &, qint64)> write;
        QVariant value;
        QString type, format;
    };
    const std::vector<Case> cases{
        {1, [](EASYEXCELA &k, qint64 r) { k.Write(r, 1, QStringLiteral("=SUM(A1:A2)")); }, QStringLiteral("=SUM(A1:A2)"), "s", "General"},
        {2, [](EASYEXCELA &k, qint64 r) { k.Write(r, 1, QStringLiteral("+58 212 555")); }, QStringLiteral("+58 212 555"), "s", "General"},
        {3, [](EASYEXCELA &k, qint64 r) { k.Write(r, 1, QStringLiteral("@x & <y> \"z\" Ωμέγα ñ")); }, QStringLiteral("@x & <y> \"z\" Ωμέγα ñ"), "s", "General"},
        {4, [](EASYEXCELA &k, qint64 r) { k.Write(r, 1, qint64(123456)); k.SetFormat(2, 0, 1); }, 123456.0, "n", "#,##0"},
        {5, [&](EASYEXCELA &k, qint64 r) { k.Write(r, 1, tenth + fifth); k.SetFormat(2, 2, 1); }, 0.3, "n", "#,##0.00"},
        {6, [](EASYEXCELA &k, qint64 r) { k.Write(r, 1, qint64(0) - 36161); k.SetFormat(5, "dd", "mm", "yyyy", "/"); }, -36161.0, "n", "dd/mm/yyyy"},
        {7, [](EASYEXCELA &k, qint64 r) { k.Write(r, 1, qint64(dayOf(2019, 3, 5)) - 36161); k.SetFormat(5, "dd", "mm", "yyyy", "/"); }, 43529.0, "n", "dd/mm/yyyy"},
        {8, [](EASYEXCELA &k, qint64 r) { k.Write(r, 1, QStringLiteral("-12")); }, QStringLiteral("-12"), "s", "General"},
        {9, [](EASYEXCELA &k, qint64 r) { k.Write(r, 1, test::dec("-99999999999.99")); k.SetFormat(2, 2, 1); }, -99999999999.99, "n", "#,##0.00"},
        // Past the longest text a cell holds: cut by characters, never inside one.
        {10, [](EASYEXCELA &k, qint64 r) { k.Write(r, 1, QString(40000, QChar(0xF1))); }, QString(32767, QChar(0xF1)), "s", "General"},
    };
    EASYEXCELA kit(QStringLiteral("Prueba"));
    kit.Init(1, 1, 0);
    kit.ShowInfoWin(QStringLiteral("Procesando hoja electronica"), QStringLiteral("Un momento por favor, generando hoja excel..."));
    ASSERT_TRUE(kit.AddWorkBook());
    kit.ScreenUpdating(0);
    for (const Case &c : cases) {
        kit.SelectRange(c.row, 1, 0, 0, 0);
        c.write(kit, c.row);
        kit.SetFont(QStringLiteral("Arial"), c.row % 2 ? 8 : 12, 0, c.row % 2 ? 700 : 400);
        kit.ColumnWidth(c.row == 1 ? 60 : 4, 0); // the last width set on a column wins
    }
    // A control character never breaks the file.
    kit.SelectRange(10, 2);
    kit.Write(10, 2, QStringLiteral("a\x01" "b\tc"));
    kit.ScreenUpdating(1);
    ASSERT_TRUE(kit.Kill());

    ASSERT_EQ(DesktopOpener::opened().size(), 1);
    const QString path = DesktopOpener::opened().first();
    EXPECT_TRUE(path.startsWith(EASYEXCELA::folder())) << path.toStdString();
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Prueba_")));
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
    EXPECT_EQ(QFile::permissions(EASYEXCELA::folder()) & (QFileDevice::ReadOther | QFileDevice::ExeOther), 0);

    const Xlsx x = Xlsx::read(path);
    EXPECT_EQ(x.sheetNames(), QStringList{QStringLiteral("Hoja1")}); // a new workbook on a Spanish desktop
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        const test::XlsxCell cell = x.cell(int(c.row), 1);
        EXPECT_EQ(cell.type, c.type);
        EXPECT_EQ(cell.format, c.format);
        if (c.type == QLatin1String("s"))
            EXPECT_EQ(cell.text(), c.value.toString());
        else
            EXPECT_EQ(cell.number(), c.value.toDouble()); // exact: one conversion per cell
        EXPECT_EQ(cell.font, QStringLiteral("Arial"));
        EXPECT_EQ(cell.size, c.row % 2 ? 8 : 12);
        EXPECT_EQ(cell.bold, c.row % 2 == 1);
    }
    EXPECT_EQ(x.width(1), 4);
    EXPECT_EQ(x.cell(10, 2).type, QStringLiteral("s"));
}

TEST_F(WorkbookLayerTest, WhatCannotBeWrittenOrOpenedIsReportedAndLeavesNoFile)
{
    // A row past the spreadsheet's last one stops the writing; the export gives up the file.
    {
        EASYEXCELA kit(QStringLiteral("Filas"));
        ASSERT_TRUE(kit.AddWorkBook());
        kit.SelectRange(EASYEXCELA::kMaxRow, 1);
        kit.Write(EASYEXCELA::kMaxRow, 1, QStringLiteral("última"));
        EXPECT_FALSE(kit.failed());
        kit.SelectRange(EASYEXCELA::kMaxRow + 1, 1);
        EXPECT_TRUE(kit.failed());
        EXPECT_TRUE(kit.failure().contains(QStringLiteral("1048576")));
        kit.Abandon();
    }
    EXPECT_TRUE(workbooksOnDisk().isEmpty());

    // Saved but not opened: the clerk is told where it is.
    DesktopOpener::setAnswer(false);
    {
        EASYEXCELA kit(QStringLiteral("SinAbrir"));
        ASSERT_TRUE(kit.AddWorkBook());
        kit.Write(1, 1, QStringLiteral("x"));
        EXPECT_FALSE(kit.Kill());
    }
    ASSERT_EQ(test::shownTexts().size(), 1);
    ASSERT_EQ(workbooksOnDisk().size(), 1);
    const QString path = QDir(EASYEXCELA::folder()).absoluteFilePath(workbooksOnDisk().first());
    EXPECT_EQ(test::shownTexts().first(),
              QStringLiteral("No se pudo abrir la hoja electrónica ") + path + QStringLiteral(" con la aplicación del escritorio."));
    EXPECT_EQ(DesktopOpener::opened(), QStringList{path});
    EXPECT_EQ(ui::TestSeam::messages().first().caption, QStringLiteral("Mensaje de Error"));

    // The folder cannot be made: nothing is written and the reason is shown.
    ASSERT_TRUE(QDir(EASYEXCELA::folder()).removeRecursively());
    QFile blocker(EASYEXCELA::folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    {
        EASYEXCELA kit(QStringLiteral("SinCarpeta"));
        EXPECT_FALSE(kit.AddWorkBook());
        // The export shows it, once no transaction holds the database.
        EXPECT_TRUE(kit.failure().startsWith(QStringLiteral("No se pudo crear la carpeta de exportaciones ")));
    }
    EXPECT_EQ(test::shownTexts().size(), 1);
}

TEST_F(WorkbookLayerTest, AnAmountNoNumberCellHoldsExactlyIsWrittenAsItsExactTextAndCounted)
{
    struct Case {
        const char *amount;
        bool asText;
    };
    const std::vector<Case> cases{
        {"0.30", false},
        {"9999999999999.99", false}, // 15 digits: the most a number cell keeps
        {"-9999999999999.99", false},
        {"10000000000000000.00", false}, // one significant digit, however large
        {"0.000000000000000001", false},
        {"99999999999999.99", true}, // would read back 99999999999999.98
        {"999999999999999.99", true}, // would read back 1000000000000000
        {"-999999999999999.99", true},
        {"12345678901234.56", true}, // 16 digits: shown with the last one changed
    };
    {
        EASYEXCELA kit(QStringLiteral("Montos"));
        ASSERT_TRUE(kit.AddWorkBook());
        for (size_t i = 0; i < cases.size(); ++i) {
            const qint64 row = qint64(i) + 1;
            kit.SelectRange(row, 1);
            kit.Write(row, 1, test::dec(cases[i].amount));
            kit.SetFormat(2, 2, 1);
        }
        ASSERT_TRUE(kit.Kill());
    }
    ASSERT_EQ(test::shownTexts().size(), 1);
    EXPECT_EQ(test::shownTexts().first(), QStringLiteral("4 montos de la hoja electrónica no caben exactos en una celda "
                                                         "numérica:|se escribieron como texto, con su valor exacto."));
    EXPECT_EQ(ui::TestSeam::messages().first().caption, QStringLiteral("Mensaje de Advertencia"));

    const Xlsx x = Xlsx::read(DesktopOpener::opened().first());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.amount);
        const test::XlsxCell cell = x.cell(int(i) + 1, 1);
        if (c.asText) {
            EXPECT_EQ(cell.type, QStringLiteral("s"));
            EXPECT_EQ(cell.text(), QString::fromLatin1(c.amount));
        } else {
            EXPECT_EQ(cell.type, QStringLiteral("n"));
            EXPECT_EQ(cell.number(), QByteArray(c.amount).toDouble());
        }
    }

    // One such amount is told in the singular; none, not at all.
    ui::TestSeam::clear();
    for (const char *amount : {"999999999999999.99", "1.00"}) {
        EASYEXCELA kit(QStringLiteral("Uno"));
        ASSERT_TRUE(kit.AddWorkBook());
        kit.Write(1, 1, test::dec(amount));
        ASSERT_TRUE(kit.Kill());
    }
    EXPECT_EQ(test::shownTexts(), QStringList{QStringLiteral("Un monto de la hoja electrónica no cabe exacto en una "
                                                             "celda numérica:|se escribió como texto, con su valor exacto.")});
}
