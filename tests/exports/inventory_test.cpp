// The run and concept lookups, the code fields of the windows and the two personnel
// inventories of a run (one concept, ten concepts).
#include "ExportFixture.h"

#include "data/Transaction.h"
#include "exports/Export.h"

#include "ui/Images.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

using namespace qz;
using test::columnTexts;
using test::ExportTest;
using test::listOf;
using test::selectRowWith;
using test::Xlsx;
using ui::TestSeam;
using ui::Window;

namespace {

class InventoryTest : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        payrollType(1, QStringLiteral("Quincenal"));
        data::Table car(CAR), suc(SUC);
        CAR.clear();
        CAR.COD_CAR = QStringLiteral("C1");
        CAR.DES_CAR = QStringLiteral("Analista");
        ASSERT_TRUE(car.add());
        SUC.clear();
        SUC.CODSUC = 1;
        SUC.DESCRIP = QStringLiteral("Caracas");
        ASSERT_TRUE(suc.add());
        concept_(10, QStringLiteral("Sueldo"));
        concept_(20, QStringLiteral("Bono nocturno"));
        concept_(30, QStringLiteral("Seguro social"));
        run_(7, QStringLiteral("Primera quincena"));
        run_(8, QStringLiteral("Segunda quincena"), QStringLiteral("A"));
        run_(9, QStringLiteral("Sin lineas"));
        // "-1" sorts before "0": the run is read from its first line.
        employee(QStringLiteral("-1"), QStringLiteral("PEREZ, ANA"), QStringLiteral("Activo"), [] {
            PER.SEXO = QStringLiteral("Femenino");
            PER.NACIONALIDAD = QStringLiteral("Venezolana");
            PER.CODCARGO = QStringLiteral("C1");
            PER.CODSUC = 1;
        });
        employee(QStringLiteral("100"), QStringLiteral("GOMEZ, LUIS"), QStringLiteral("Activo"), [] {
            PER.FECING = dayOf(2020, 1, 15);
            PER.CODCARGO = QStringLiteral("ZZ"); // no such position: its cell stays empty
            PER.CODSUC = 1;
        });
        // Lines added out of key order: the break groups them by employee.
        line(7, QStringLiteral("100"), 20, "50.00");
        line(7, QStringLiteral("-1"), 10, "100.00");
        line(7, QStringLiteral("-1"), 20, "0.10");
        line(7, QStringLiteral("200"), 10, "10.00"); // not in the employee file
        line(7, QStringLiteral("-1"), 10, "150.00");
        line(7, QStringLiteral("-1"), 20, "0.20");
        line(7, QStringLiteral("-1"), 30, "999.00", "0", QStringLiteral("D"));
        line(8, QStringLiteral("100"), 10, "77.00");
    }
};

} // namespace

TEST_F(InventoryTest, LookupsListRunsByStatusAndConceptsByCodeOrName)
{
    run_(11, QStringLiteral("Especial"), QStringLiteral("X")); // on neither tab
    QStringList open, closed;
    TestSeam::onOpen(QStringLiteral("ExcelSelecNom"), [&](Window &w) {
        ui::Browse *b = listOf(w);
        open = columnTexts(b, 0);
        b->setCurrentTab(1);
        closed = columnTexts(b, 0);
        ASSERT_TRUE(selectRowWith(b, 0, QStringLiteral("000009")));
        w.press(QStringLiteral("&Seleccionar"));
    });
    GlobalRequest = NoRequest; // a choice whatever the caller asked
    ASSERT_TRUE(ui::callProcedure(QStringLiteral("ExcelSelecNom")));
    EXPECT_EQ(GlobalResponse, int(RequestCompleted));
    EXPECT_EQ(open, QStringList{QStringLiteral("000008")});
    EXPECT_EQ(closed, QStringList({QStringLiteral("000007"), QStringLiteral("000009")}));
    EXPECT_EQ(HMV.CODNOM, 9);
    EXPECT_EQ(HMV.DESCRIP, QStringLiteral("Sin lineas"));

    GLO.CAMPOINFO = QStringLiteral("algo");
    QStringList byName;
    TestSeam::onOpen(QStringLiteral("ExcelSelecCon"), [&](Window &w) {
        ui::Browse *b = listOf(w);
        b->setCurrentTab(1);
        byName = columnTexts(b, 1);
        w.press(QStringLiteral("&Cerrar"));
    });
    GlobalRequest = SelectRecord;
    ASSERT_TRUE(ui::callProcedure(QStringLiteral("ExcelSelecCon")));
    EXPECT_EQ(GlobalResponse, int(RequestCancelled));
    EXPECT_EQ(byName, QStringList({QStringLiteral("Bono nocturno"), QStringLiteral("Seguro social"), QStringLiteral("Sueldo")}));
    EXPECT_EQ(GLO.SELINFO, QStringLiteral("C"));
    EXPECT_TRUE(GLO.CAMPOINFO.isEmpty());
}

TEST_F(InventoryTest, UnknownCodeOpensItsLookupAndACancelKeepsCodeAndFocus)
{
    bool focusKept = false;
    QString kept, chosen, shown;
    run(QStringLiteral("ExcelNomina1_Win"), [&](Window &w) {
        TestSeam::onOpen(QStringLiteral("ExcelSelecNom"), [](Window &l) { l.press(QStringLiteral("&Cerrar")); });
        w.type(QStringLiteral("nomina"), QStringLiteral("5"));
        kept = w.text(QStringLiteral("nomina"));
        focusKept = QApplication::focusWidget() == w.control(QStringLiteral("nomina"));
        TestSeam::onOpen(QStringLiteral("ExcelSelecNom"), [](Window &l) {
            ui::Browse *b = listOf(l);
            b->setCurrentTab(1);
            ASSERT_TRUE(selectRowWith(b, 0, QStringLiteral("000007")));
            l.press(QStringLiteral("&Seleccionar"));
        });
        w.type(QStringLiteral("nomina"), QStringLiteral("6"));
        chosen = w.text(QStringLiteral("nomina"));
        shown = w.text(QStringLiteral("nominaDescripcion"));
        w.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_EQ(kept, QStringLiteral("000005")); // shown "n06b" once read
    EXPECT_TRUE(focusKept);
    EXPECT_EQ(chosen, QStringLiteral("000007"));
    EXPECT_EQ(shown, QStringLiteral("Primera quincena"));
    EXPECT_EQ(GLO.CODSDES, 7);
    EXPECT_TRUE(exports::DesktopOpener::opened().isEmpty()); // cancelled: nothing written
    EXPECT_TRUE(workbooksOnDisk().isEmpty());
}

TEST_F(InventoryTest, OneConceptInventoryBreaksByEmployee)
{
    run(QStringLiteral("ExcelNomina1_Win"), [](Window &w) {
        w.type(QStringLiteral("nomina"), QStringLiteral("7"));
        w.type(QStringLiteral("concepto"), QStringLiteral("10"));
        w.type(QStringLiteral("numero"), QStringLiteral("F-0001"));
        w.press(QStringLiteral("&Aceptar"));
    });
    EXPECT_EQ(GlobalResponse, int(RequestCompleted));
    const Xlsx x = opened();
    EXPECT_EQ(x.text(1, 1), QStringLiteral("Empresa Modelo, C.A."));
    EXPECT_EQ(x.cell(1, 1).size, 12);
    EXPECT_TRUE(x.cell(1, 1).bold);
    EXPECT_EQ(x.text(2, 1), QStringLiteral("Inventario de Personal"));
    EXPECT_EQ(x.text(4, 1), QStringLiteral("Numero F-0001"));
    EXPECT_EQ(x.rowTexts(7, 13),
              QStringList({"Nombre", "Doc.Identidad", "Sexo", "Nacionalidad", "Fecha Ingreso", "Cargo o puesto",
                           "Area Administrativa", "Localidad", "Sueldo", "Incidencias", "Costo Total",
                           "Forma de calculo", "Observaciones"}));
    EXPECT_TRUE(x.cell(7, 9).bold);
    EXPECT_TRUE(x.empty(8, 1));

    // "-1": the last line of the chosen concept (150), the other earnings summed
    // exactly (0.10 + 0.20), the deduction line left out; no hire date gives -36161.
    EXPECT_EQ(x.rowTexts(9, 4), QStringList({"PEREZ, ANA", "V--1", "F", "V"}));
    EXPECT_EQ(x.number(9, 5), -36161);
    EXPECT_EQ(x.cell(9, 5).format, QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(x.rowTexts(9, 8).mid(5), QStringList({"Analista", "Caracas", "Quincenal"}));
    EXPECT_EQ(x.number(9, 9), 150.0);
    EXPECT_EQ(x.number(9, 10), 0.3);
    EXPECT_EQ(x.number(9, 11), 150.3);
    EXPECT_EQ(x.cell(9, 11).format, QStringLiteral("#,##0.00"));
    EXPECT_FALSE(x.cell(9, 1).bold);
    // "100": no line of the concept, its position not found (empty, not the line before's).
    EXPECT_EQ(x.text(10, 1), QStringLiteral("GOMEZ, LUIS"));
    EXPECT_EQ(x.number(10, 5), dayOf(2020, 1, 15) - 36161);
    EXPECT_TRUE(x.empty(10, 6));
    EXPECT_EQ(x.number(10, 9), 0.0);
    EXPECT_EQ(x.number(10, 10), 50.0);
    // "200" is not in the employee file: its line is written with empty personal cells.
    EXPECT_TRUE(x.empty(11, 1));
    EXPECT_TRUE(x.empty(11, 7));
    EXPECT_EQ(x.number(11, 9), 10.0);
    EXPECT_EQ(x.maxRow(), 11);
    EXPECT_EQ(x.width(1), 40);
    EXPECT_EQ(x.width(3), 6);
    EXPECT_EQ(x.width(5), 16);
    EXPECT_EQ(x.width(13), 40);
}

// A run of exactly two pages of employees (as many as the export reads at a time):
// each employee once, in order, across the page boundaries; the employees on file
// between two of the run's but not in it are passed over.
TEST_F(InventoryTest, ARunLongerThanAPageListsEveryEmployeeOnce)
{
    const int n = exports::kPageRows * 2 + exports::kPageRows * 2 / 500; // every 500th has no line
    const auto ficha = [](int i) { return QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')); };
    {
        data::Transaction tr;
        ASSERT_TRUE(tr.started());
        for (int i = 1; i <= n; ++i) {
            employee(ficha(i), QStringLiteral("EMPLEADO %1").arg(i));
            if (i % 500 == 0)
                continue; // on file, without lines in the run
            line(20, ficha(i), 10, "1.00");
            line(20, ficha(i), 20, qPrintable(QStringLiteral("%1.00").arg(i)));
        }
        ASSERT_TRUE(tr.commit()) << tr.errorText().toStdString();
    }
    run_(20, QStringLiteral("Larga"));
    run(QStringLiteral("ExcelNomina1_Win"), [](Window &w) {
        w.type(QStringLiteral("nomina"), QStringLiteral("20"));
        w.type(QStringLiteral("concepto"), QStringLiteral("10"));
        w.press(QStringLiteral("&Aceptar"));
    });
    const Xlsx x = opened();
    int row = 9;
    for (int i = 1; i <= n; ++i) {
        if (i % 500 == 0)
            continue;
        ASSERT_EQ(x.text(row, 1), QStringLiteral("EMPLEADO %1").arg(i)) << "row " << row;
        EXPECT_EQ(x.number(row, 9), 1.0) << "row " << row;
        EXPECT_EQ(x.number(row, 10), double(i)) << "row " << row;
        ++row;
    }
    EXPECT_EQ(x.maxRow(), row - 1);
}

TEST_F(InventoryTest, RunWithoutLinesGivesHeaderAndTitlesOnly)
{
    run(QStringLiteral("ExcelNomina1_Win"), [](Window &w) {
        w.type(QStringLiteral("nomina"), QStringLiteral("9"));
        w.press(QStringLiteral("&Aceptar"));
    });
    const Xlsx x = opened();
    EXPECT_EQ(x.maxRow(), 7);
    EXPECT_TRUE(x.empty(7, 9)); // no concept chosen: its title is empty
    EXPECT_EQ(workbooksOnDisk().size(), 1);
}

// A workbook the desktop does not open is written all the same: the clerk is told
// where it is and the window closes, as after any written workbook.
TEST_F(InventoryTest, AWorkbookTheDesktopDoesNotOpenIsWrittenAndTheWindowCloses)
{
    exports::DesktopOpener::setAnswer(false);
    bool open = true;
    run(QStringLiteral("ExcelNomina1_Win"), [&](Window &w) {
        w.type(QStringLiteral("nomina"), QStringLiteral("7"));
        w.press(QStringLiteral("&Aceptar"));
        open = w.isVisible();
        if (open)
            w.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_FALSE(open);
    EXPECT_EQ(GlobalResponse, int(RequestCompleted));
    ASSERT_EQ(workbooksOnDisk().size(), 1);
    ASSERT_EQ(test::shownTexts().size(), 1);
    EXPECT_TRUE(test::shownTexts().first().startsWith(QStringLiteral("No se pudo abrir la hoja electrónica ")));
    EXPECT_EQ(opened().maxRow(), 11);
}

TEST_F(InventoryTest, TenConceptInventoryFillsEverySlot)
{
    GLO.CODSHAS = 1; // chosen before in another window: the level-1 field shows it
    QString nivel, nivelName;
    run(QStringLiteral("ExcelNomina8C_Win"), [&](Window &w) {
        nivel = w.text(QStringLiteral("nivel1"));
        nivelName = w.text(QStringLiteral("nivel1Descripcion"));
        w.type(QStringLiteral("nomina"), QStringLiteral("7"));
        w.type(QStringLiteral("conce1a"), QStringLiteral("10"));
        w.type(QStringLiteral("conce2a"), QStringLiteral("10"));
        w.type(QStringLiteral("conce1d"), QStringLiteral("30"));
        w.type(QStringLiteral("conce5d"), QStringLiteral("4242")); // any code, no look-up
        w.press(QStringLiteral("&Aceptar"));
    });
    EXPECT_EQ(nivel, QStringLiteral("000001"));
    EXPECT_EQ(nivelName, QStringLiteral("Caracas")); // the name of the code shown
    const Xlsx x = opened();
    EXPECT_EQ(x.text(4, 1), QStringLiteral("Localidad Caracas"));
    EXPECT_EQ(x.rowTexts(7, 6), QStringList({"Apellidos y Nombres", "Doc.Identidad", "Fecha Ingreso", "Cargo o puesto",
                                             "000010 Sueldo", "000010 Sueldo"}));
    EXPECT_EQ(x.text(7, 7), QStringLiteral(" "));                      // an empty slot
    EXPECT_EQ(x.text(7, 10), QStringLiteral("000030 Seguro social"));
    EXPECT_EQ(x.text(7, 14), QStringLiteral("004242 "));               // a code with no concept
    // "-1": both slots of concept 10 hold the sum; the deduction line is taken too.
    EXPECT_EQ(x.text(9, 1), QStringLiteral("PEREZ, ANA"));
    EXPECT_EQ(x.number(9, 5), 250.0);
    EXPECT_EQ(x.number(9, 6), 250.0);
    EXPECT_EQ(x.number(9, 7), 0.0);
    EXPECT_EQ(x.number(9, 10), 999.0);
    // "100" has only a line of concept 20: not counted; "200" has one of concept 10.
    EXPECT_TRUE(x.empty(10, 1));
    EXPECT_EQ(x.number(10, 5), 10.0);
    EXPECT_EQ(x.maxRow(), 10);
}

// The lookup buttons beside the code fields show the program's search image.
TEST_F(InventoryTest, LookupButtonsShowTheSearchImage)
{
    const QImage search = ui::programImage(QStringLiteral("buscar.ico")).toImage();
    ASSERT_FALSE(search.isNull());
    const std::pair<const char *, QStringList> windows[] = {
        {"ExcelNomina1_Win", {"nominaBuscar", "conceptoBuscar"}},
        {"ExcelNomina8C_Win", {"nominaBuscar", "nivel1Buscar", "conce1aBuscar"}},
        {"ExcelNomina3_Win", {"conceptoBuscar"}},
        {"Excel_Tavrel_Semanal", {"nominaBuscar"}},
    };
    for (const auto &[procedure, buttons] : windows) {
        run(QString::fromLatin1(procedure), [&](Window &w) {
            for (const QString &name : buttons) {
                const auto *b = qobject_cast<QAbstractButton *>(w.control(name));
                ASSERT_NE(b, nullptr) << procedure << " " << name.toStdString();
                EXPECT_EQ(b->icon().pixmap(search.size()).toImage().convertToFormat(search.format()), search)
                    << procedure << " " << name.toStdString();
            }
            w.press(QStringLiteral("&Cancelar"));
        });
    }
}

// Each parameter window is titled with what it does, and wide enough for a window
// manager to show that title whole, however few its fields.
TEST_F(InventoryTest, ParameterWindowsShowTheirWholeTitle)
{
    const std::pair<const char *, const char *> windows[] = {
        {"ExcelNomina1_Win", "Pasar Nómina a Excel (1 concepto)"},
        {"ExcelNomina8C_Win", "Pasar Nómina a Excel (10 conceptos)"},
        {"ExcelNomina2_Win", "Pasar Resumen Conceptos a Excel (por trimestre)"},
        {"ExcelNomina5_Win", "Pasar Resumen Conceptos a Excel (entre fechas)"},
        {"ExcelNomina3_Win", "Pasar Sodexho a Excel (Nivel 3)"},
        {"ExcelNomina4_Win", "Pasar Sodexho a Excel (Cargo)"},
        {"Excel_Tavrel_Quincenal", "Facturación Tavrel (Quincenal)"},
        {"Excel_Tavrel_Semanal", "Facturación Tavrel (Semanal)"},
        {"Excel_Tavrel_Activo", "Personal Activo a Excel"},
    };
    for (const auto &[procedure, title] : windows) {
        run(QString::fromLatin1(procedure), [&](Window &w) {
            EXPECT_EQ(w.windowTitle(), QString::fromUtf8(title));
            QFont bold = w.font();
            bold.setBold(true);
            // The title's text, the title bar's icon and three buttons.
            EXPECT_GE(w.width(), QFontMetrics(bold).horizontalAdvance(w.windowTitle()) + 4 * 24) << procedure;
            // The room the title asks goes after the fields, not into an entry.
            for (const QLineEdit *e : w.findChildren<QLineEdit *>())
                EXPECT_LT(e->width(), w.width() / 2) << procedure << " " << e->objectName().toStdString();
            w.press(QStringLiteral("&Cancelar"));
        });
    }
}

// A parameter window shows beside each code the name of that code, never one read in
// another window.
TEST_F(InventoryTest, AWindowOpensWithoutNamesReadElsewhere)
{
    GLO.CODSHAS = 0;
    SUC.CODSUC = 1;
    SUC.DESCRIP = QStringLiteral("Caracas");
    HMV.DESCRIP = QStringLiteral("Primera quincena");
    QStringList shown;
    run(QStringLiteral("ExcelNomina8C_Win"), [&](Window &w) {
        shown << w.text(QStringLiteral("nivel1")) << w.text(QStringLiteral("nivel1Descripcion"))
              << w.text(QStringLiteral("nominaDescripcion"));
        w.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_EQ(shown, QStringList({QString(), QString(), QString()}));
}

// Names filling in beside the codes leave the window as it opened: no wider, the code
// entries where and as wide as they were, the names whole.
TEST_F(InventoryTest, NamesFillingInKeepTheWindowsLayout)
{
    run_(11, QStringLiteral("Segunda quincena de diciembre con bono vacacional"));
    concept_(40, QStringLiteral("Prima por Hijos y asignaciones familiares"));
    run(QStringLiteral("ExcelNomina1_Win"), [&](Window &w) {
        const auto layout = [&w] {
            QList<int> at{w.width(), w.height()};
            for (const char *name : {"nomina", "concepto"}) {
                const QRect r = w.control(QLatin1String(name))->geometry();
                at << r.x() << r.y() << r.width();
            }
            return at;
        };
        const QList<int> opened = layout();
        w.type(QStringLiteral("nomina"), QStringLiteral("11"));
        w.type(QStringLiteral("concepto"), QStringLiteral("40"));
        QApplication::processEvents();
        EXPECT_EQ(layout(), opened) << "window width, height; each entry's x, y, width";
        for (const char *name : {"nominaDescripcion", "conceptoDescripcion"}) {
            const auto *shown = qobject_cast<QLabel *>(w.control(QLatin1String(name)));
            ASSERT_NE(shown, nullptr) << name;
            EXPECT_FALSE(shown->text().isEmpty()) << name;
            EXPECT_GE(shown->width(), shown->fontMetrics().horizontalAdvance(shown->text())) << name;
            EXPECT_TRUE(w.rect().contains(QRect(shown->mapTo(&w, QPoint()), shown->size()))) << name << " inside the window";
        }
        w.press(QStringLiteral("&Cancelar"));
    });
}

TEST_F(InventoryTest, DriverErrorStopsTheExportAndDeletesThePartialFile)
{
    const QString employees = data::Database::sqlName(QZNOMPER::def());
    ASSERT_TRUE(data::Database::exec(QStringLiteral("ALTER TABLE ") + employees + QStringLiteral(" RENAME TO \"QZNOMPER_X\"")));
    bool stillOpen = false;
    run(QStringLiteral("ExcelNomina1_Win"), [&](Window &w) {
        w.type(QStringLiteral("nomina"), QStringLiteral("7"));
        w.press(QStringLiteral("&Aceptar"));
        stillOpen = w.isVisible();
        w.press(QStringLiteral("&Cancelar"));
    });
    ASSERT_EQ(test::shownTexts().size(), 1);
    EXPECT_TRUE(test::shownTexts().first().startsWith(QStringLiteral("Error leyendo QZNOMPER, Error: ")));
    EXPECT_EQ(TestSeam::messages().first().caption, QStringLiteral("Mensaje de Error"));
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(exports::DesktopOpener::opened().isEmpty());
    EXPECT_TRUE(workbooksOnDisk().isEmpty());
}
