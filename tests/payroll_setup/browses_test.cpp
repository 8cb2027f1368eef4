// The accumulator windows driven through the test seam: lists by concept and by type
// with signed rows, red "R" cells and totals; the forms and the cascade from the list;
// position 42; the stale employee; stepping; what "Imprimir" hands over; the
// read-only viewers; the concept and type lookups.
#include "AcumFixture.h"

#include "payroll_setup/AcumWidgets.h"
#include "payroll_setup/Acumulados.h"
#include "payroll_setup/Forms.h"
#include "platform/System.h"
#include "support/ColleagueLock.h"
#include "ui/Browse.h"
#include "ui/PleaseWait.h"
#include "ui/Window.h"
#include "zundaril/Zundaril.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QValidator>

#include <optional>

using namespace acumtest;
using qz::test::columnTexts;
using qz::test::listOf;
using qz::test::selectRowWith;
using qz::test::shownTexts;
using qz::ui::Browse;
using qz::ui::Window;

namespace {

const qint32 kDia = qz::dayOf(2024, 3, 15);

// Columns of the by-concept list.
enum { cOp = 0, cFecha = 1, cRef = 2, cMonto = 3, cTotal = 4, cFicha = 6, cDescripcion = 12 };
// Columns of the by-type list.
enum { tMonto = 3, tConcepto = 11, tDescripcion = 12, tNombre = 13 };

class VentanasTest : public AcumTest {
protected:
    void SetUp() override
    {
        AcumTest::SetUp();
        if (IsSkipped())
            return;
        tipo(QStringLiteral("CON"), QStringLiteral("POR CONCEPTO"));
        tipo(QStringLiteral("SI"), QStringLiteral("Salario Integral"));
        tipo(QStringLiteral("PA"), QStringLiteral("Prestaciones de Antiguedad"));
        concepto(10, QStringLiteral("SUELDO"));
        concepto(20, QStringLiteral("BONO"));
        relacion(10, QStringLiteral("CON"), QStringLiteral("S"));
        relacion(10, QStringLiteral("SI"), QStringLiteral("S"));
        relacion(10, QStringLiteral("PA"), QStringLiteral("R"));
        empleado(QStringLiteral("001"), QStringLiteral("V-1"), QStringLiteral("PEREZ JUAN"), qz::dayOf(2020, 1, 1));
        empleado(QStringLiteral("002"), QStringLiteral("V-2"), QStringLiteral("GOMEZ ANA"), qz::dayOf(2020, 1, 1));
        empleado(QStringLiteral("003"), QStringLiteral("V-3"), QStringLiteral("DIAZ LUIS"), qz::dayOf(2020, 1, 1));
        fila({"001", "V-1", "CON", 10, kDia, "100.00", "S"});
        rowR_ = fila({"001", "V-1", "CON", 10, kDia + 1, "30.25", "R"});
        fila({"001", "V-1", "SI", 10, kDia + 1, "30.25", "S"});
        fila({"001", "V-1", "CON", 20, kDia, "7.00", "S"});
        fila({"001", "V-1", "CON", 10, qz::dayOf(2023, 5, 5), "999", "S"});
        fila({"003", "V-3", "CON", 10, kDia, "50.00", "S"});
        GLO.REPORTES = QStringLiteral("/informes");
    }

    // Opens `name`, runs `script` on it, closes it.
    void abrir(const QString &name, std::function<void(Window &)> script)
    {
        TestSeam::onOpen(name, [script](Window &w) {
            script(w);
            w.reject();
        });
        GlobalRequest = NoRequest;
        ASSERT_TRUE(ui::callProcedure(name));
    }
    // Employee and concept (or type) chosen as a user types them.
    static void elegir(Window &w, const QString &ficha, const QString &codigo)
    {
        w.type(QStringLiteral("ficha"), ficha);
        w.type(w.control(QStringLiteral("concepto")) ? QStringLiteral("concepto") : QStringLiteral("tipo"), codigo);
        w.findChild<QSpinBox *>(QStringLiteral("anio"))->setValue(2024);
    }
    static QStringList totales(Window &w)
    {
        return {w.text(QStringLiteral("totalPositivo")).trimmed(), w.text(QStringLiteral("totalNegativo")).trimmed(),
                w.text(QStringLiteral("saldo")).trimmed()};
    }
    qint64 rowR_ = 0;
};

TEST_F(VentanasTest, ByConceptListsSignedRowsRedCellsAndExactTotals)
{
    abrir(QStringLiteral("AcumConce_Br"), [&](Window &w) {
        elegir(w, QStringLiteral("001"), QStringLiteral("10"));
        EXPECT_EQ(w.text(QStringLiteral("apenom")), QStringLiteral("PEREZ JUAN"));
        EXPECT_EQ(w.text(QStringLiteral("descripcion")), QStringLiteral("SUELDO"));
        Browse *b = listOf(w);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(columnTexts(b, cOp), (QStringList{"S", "R"}));
        EXPECT_EQ(columnTexts(b, cMonto), (QStringList{"100.00", "-30.25"}));
        EXPECT_EQ(columnTexts(b, cTotal), (QStringList{"100.00", "30.25"})) << "only the result amount is signed";
        EXPECT_EQ(columnTexts(b, cDescripcion), (QStringList{"POR CONCEPTO", "POR CONCEPTO"}));
        const QModelIndex r = b->view()->model()->index(1, cOp);
        EXPECT_EQ(r.data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
        EXPECT_EQ(r.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
        EXPECT_FALSE(b->view()->model()->index(0, cOp).data(Qt::ForegroundRole).isValid());
        EXPECT_FALSE(b->view()->model()->index(1, cFecha).data(Qt::ForegroundRole).isValid());
        EXPECT_EQ(totales(w), (QStringList{"100.00", "-30.25", "69.75"}));
        // The operation and date centred; the employee number and the codes and names right.
        for (const auto &[column, align] : {std::pair{int(cOp), Qt::AlignHCenter}, {int(cFecha), Qt::AlignHCenter},
                                            {int(cFicha), Qt::AlignRight}, {int(cDescripcion), Qt::AlignRight}})
            EXPECT_EQ(b->view()->model()->index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>()
                          & Qt::AlignHorizontal_Mask,
                      align)
                << column;

        // Tab "Todos": the range, then "Desde" after "Hasta": nothing, zero totals.
        b->setCurrentTab(1);
        w.type(QStringLiteral("desde"), QStringLiteral("01/01/2023"));
        w.type(QStringLiteral("hasta"), QStringLiteral("31/12/2024"));
        w.press(QStringLiteral("Procesar"));
        EXPECT_EQ(b->rowCount(), 3);
        EXPECT_EQ(totales(w), (QStringList{"1,099.00", "-30.25", "1,068.75"}));
        w.type(QStringLiteral("desde"), QStringLiteral("31/12/2024"));
        w.type(QStringLiteral("hasta"), QStringLiteral("01/01/2024"));
        w.press(QStringLiteral("Procesar"));
        EXPECT_EQ(b->rowCount(), 0);
        EXPECT_EQ(totales(w), (QStringList{"", "", ""}));
    });
}

// The net in the second currency shows only where the company converts; a net the
// conversion cannot hold says so instead of showing 0.
TEST_F(VentanasTest, TheConvertedNetShowsWhereTheCompanyConvertsAndNeverAWrongZero)
{
    fila({"003", "V-3", "CON", 10, kDia + 2, "99999999999999.99", "S"});
    DCT.NOMBREMONEDA = QStringLiteral("Bs.S");
    const struct {
        quint8 reconversion;
        const char *factor, *ficha;
        bool shown;
        QString neto;
    } cases[] = {
        {0, "0.5", "001", false, QStringLiteral("139.50")},
        {1, "0.5", "001", true, QStringLiteral("139.50")},
        {1, "0.0001", "003", true, qz::zundaril::convbcOverflowText()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.factor);
        DCT.RECONVERSION = c.reconversion;
        DCT.FACTORCONVERSION = Decimal::fromString(QString::fromLatin1(c.factor)).rescaled(4);
        abrir(QStringLiteral("AcumConce_Br"), [&](Window &w) {
            elegir(w, QString::fromLatin1(c.ficha), QStringLiteral("10"));
            EXPECT_EQ(w.control(QStringLiteral("netoBC"))->isVisible(), c.shown);
            EXPECT_EQ(w.control(QStringLiteral("netoCaption"))->isVisible(), c.shown);
            EXPECT_EQ(w.text(QStringLiteral("netoCaption")), QStringLiteral("En Bs.S:"));
            EXPECT_EQ(w.text(QStringLiteral("netoBC")).trimmed(), c.neto);
        });
    }
}

// Esc or Shift+Tab in a form's date field leaves the form unsaved (the window's Esc is
// otherwise a step back one field); in the by-concept change the total amount does it.
TEST_F(VentanasTest, EscOrShiftTabInTheFirstFieldLeavesTheForm)
{
    const struct {
        const char *browse, *codigo;
        int request;
        const char *field;
    } cases[] = {
        {"AcumConce_Br", "10", InsertRecord, "fecha"},
        {"AcumConce_Br", "10", ChangeRecord, "montoTotal"},
        {"AcumTipo_Br", "CON", InsertRecord, "fecha"},
        {"AcumTipo_Br", "CON", ChangeRecord, "fecha"},
    };
    const QStringList before = filas();
    for (const auto &c : cases)
        for (const int key : {int(Qt::Key_Escape), int(Qt::Key_Backtab)}) {
            SCOPED_TRACE(std::string(c.browse) + " " + std::to_string(c.request) + " " + std::to_string(key));
            bool closed = false, steppedBack = false;
            abrir(QString::fromLatin1(c.browse), [&](Window &w) {
                elegir(w, QStringLiteral("001"), QString::fromLatin1(c.codigo));
                const QString form = w.control(QStringLiteral("concepto")) ? QStringLiteral("UpdateQzNomPtaCon")
                                                                           : QStringLiteral("UpdateQzNomPta");
                TestSeam::onOpen(form, [&](Window &f) {
                    if (f.text(QStringLiteral("concepto")).isEmpty())
                        f.type(QStringLiteral("concepto"), QStringLiteral("10"));
                    f.type(QStringLiteral("montoResultado"), QStringLiteral("5"));
                    // Esc elsewhere steps back one field.
                    ASSERT_TRUE(f.focusControl(f.control(QStringLiteral("montoBase"))));
                    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QApplication::sendEvent(QApplication::focusWidget(), &esc);
                    steppedBack = QApplication::focusWidget() == f.control(QStringLiteral("montoTotal"));
                    ASSERT_TRUE(f.focusControl(f.control(QString::fromLatin1(c.field))));
                    QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                    QApplication::sendEvent(QApplication::focusWidget(), &press);
                    closed = !f.isVisible();
                    if (!closed)
                        f.reject();
                });
                if (c.request == InsertRecord) {
                    w.button(QStringLiteral("&Agregar"))->click();
                } else {
                    listOf(w)->selectRow(0);
                    w.button(QStringLiteral("&Modificar"))->click();
                }
            });
            EXPECT_TRUE(steppedBack);
            EXPECT_TRUE(closed);
            EXPECT_EQ(filas(), before);
        }
}

TEST_F(VentanasTest, AnUnreadableRangeIsRefusedNotAnEmptyList)
{
    abrir(QStringLiteral("AcumConce_Br"), [&](Window &w) {
        elegir(w, QStringLiteral("001"), QStringLiteral("10"));
        Browse *b = listOf(w);
        b->setCurrentTab(1);
        w.press(QStringLiteral("Procesar"));
        const int rows = b->rowCount();
        const QStringList totals = totales(w);
        ASSERT_GT(rows, 0);
        for (const char *typed : {"31/02/2024", "31/12/24", "2024-12-31"}) {
            w.findChild<QLineEdit *>(QStringLiteral("hasta"))->setText(QString::fromLatin1(typed));
            w.button(QStringLiteral("Procesar"))->click();
            EXPECT_EQ(QApplication::focusWidget(), w.control(QStringLiteral("hasta"))) << typed;
            EXPECT_EQ(b->rowCount(), rows) << typed;
            EXPECT_EQ(totales(w), totals) << typed;
        }
    });
    EXPECT_EQ(shownTexts(), QStringList(3, QStringLiteral("La fecha indicada no es válida.")));
}

TEST_F(VentanasTest, TheListsShowEveryColumnAndFifteenRowsOnALaptopScreen)
{
    for (const char *name : {"AcumConce_Br", "AcumTipo_Br"}) {
        SCOPED_TRACE(name);
        abrir(QString::fromLatin1(name), [&](Window &w) {
            const QRect laptop(0, 0, 1366, 728);
            payroll_setup::fitList(&w, listOf(w), 15, laptop);
            QTableView *v = listOf(w)->view();
            QApplication::processEvents();
            EXPECT_LE(w.width(), laptop.width());
            EXPECT_LE(w.height(), laptop.height());
            EXPECT_LE(v->horizontalHeader()->length(), v->viewport()->width()) << "every column whole";
            // The rows take every pixel the window's other controls leave.
            EXPECT_GE(v->height(), w.height() / 2);
            // Enlarged by the clerk, the list takes the room.
            const int before = v->height();
            w.resize(w.width(), w.height() + 100);
            QApplication::processEvents();
            EXPECT_GE(v->height(), before + 100);
        });
    }
}

TEST_F(VentanasTest, AddChangeAndDeleteAWholeMovementFromTheList)
{
    abrir(QStringLiteral("AcumConce_Br"), [&](Window &w) {
        elegir(w, QStringLiteral("002"), QStringLiteral("10"));
        Browse *b = listOf(w);
        TestSeam::onOpen(QStringLiteral("UpdateQzNomPtaCon"), [](Window &f) {
            EXPECT_EQ(f.text(QStringLiteral("actionLine")), QStringLiteral("Incluyendo Acumulado por Concepto"));
            EXPECT_EQ(f.text(QStringLiteral("concepto")), QStringLiteral("10"));
            f.type(QStringLiteral("fecha"), QStringLiteral("10/02/2024"));
            f.type(QStringLiteral("montoResultado"), QStringLiteral("1234567.89"));
            // One digit too many: refused with its message, the focus stays, nothing cut.
            f.type(QStringLiteral("montoTotal"), QStringLiteral("1234567890123456"));
            EXPECT_EQ(QApplication::focusWidget(), f.control(QStringLiteral("montoTotal")));
            EXPECT_EQ(f.text(QStringLiteral("montoTotal")), QStringLiteral("1234567890123456"));
            EXPECT_TRUE(shownTexts().value(0).startsWith(QStringLiteral("El monto excede el máximo")));
            f.type(QStringLiteral("montoTotal"), QString());
            f.press(QStringLiteral("&Aceptar"));
        });
        w.button(QStringLiteral("&Agregar"))->click();
        // The please-wait window followed the cascade type by type, in type order.
        EXPECT_EQ(ui::windowMenLines().value(0), QStringLiteral("Un momento por favor; generando acumulados de SI"));
        EXPECT_EQ(columnTexts(b, cMonto), (QStringList{"1,234,567.89"})) << "PA subtracts; the list shows CON";
        EXPECT_EQ(totales(w)[2], QStringLiteral("1,234,567.89"));
        EXPECT_EQ(test::countRows(QZNOMPTA::def(), Database::quote(QStringLiteral("FICHA")) + QStringLiteral(" = '002'")), 3);

        // The movement changed from its "CON" row: every type, each keeps its operation.
        b->selectRow(0);
        TestSeam::onOpen(QStringLiteral("UpdateQzNomPtaCon"), [](Window &f) {
            EXPECT_TRUE(f.text(QStringLiteral("actionLine")).startsWith(QStringLiteral("Modificando Acumulado por Concepto  (GOM")));
            EXPECT_FALSE(f.control(QStringLiteral("fecha"))->isEnabled());
            f.type(QStringLiteral("montoResultado"), QStringLiteral("10"));
            f.press(QStringLiteral("&Aceptar"));
        });
        w.button(QStringLiteral("&Modificar"))->click();
        EXPECT_EQ(ui::windowMenLines().value(0), QStringLiteral("Um momento por favor modificando acumulados ...CON"));
        QStringList mine;
        for (const QString &r : filas())
            if (r.startsWith(QStringLiteral("002|")))
                mine << r.section(QLatin1Char('|'), 1, 1) + QLatin1Char(' ') + r.section(QLatin1Char('|'), 4, 4) + QLatin1Char(' ')
                        + r.section(QLatin1Char('|'), 6, 6);
        mine.sort();
        EXPECT_EQ(mine, (QStringList{"CON S 10.00", "PA R 10.00", "SI S 10.00"}));

        b->selectRow(0);
        TestSeam::onOpen(QStringLiteral("UpdateQzNomPtaCon"), [](Window &f) {
            EXPECT_TRUE(f.text(QStringLiteral("actionLine")).startsWith(QStringLiteral("Eliminando Acumulado por Concepto  (GOM")));
            f.press(QStringLiteral("&Aceptar"));
        });
        w.button(QStringLiteral("&Borrar"))->click();
        EXPECT_EQ(ui::windowMenLines().value(0), QStringLiteral("Um momento por favor eliminando acumulados ...CON"));
        EXPECT_EQ(b->rowCount(), 0);
        EXPECT_EQ(test::countRows(QZNOMPTA::def(), Database::quote(QStringLiteral("FICHA")) + QStringLiteral(" = '002'")), 0);
        EXPECT_EQ(totales(w), (QStringList{"", "", ""}));
    });
}

// The delete forms of both lists show the movement and edit nothing: an amount typed
// there goes nowhere, and "&Aceptar" deletes the row as it was read.
TEST_F(VentanasTest, TheDeleteFormsShowTheMovementAndEditNothing)
{
    const struct {
        const char *list, *form, *codigo;
        int rowsLeft; // of employee 001
    } cases[] = {
        {"AcumConce_Br", "UpdateQzNomPtaCon", "10", 4}, // the movement goes from every type
        {"AcumTipo_Br", "UpdateQzNomPta", "SI", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        QString total;
        abrir(QString::fromLatin1(c.list), [&](Window &w) {
            elegir(w, QStringLiteral("001"), QString::fromLatin1(c.codigo));
            listOf(w)->selectRow(0);
            TestSeam::onOpen(QString::fromLatin1(c.form), [&](Window &f) {
                test::expectEditsNothing(f);
                f.type(QStringLiteral("montoTotal"), QStringLiteral("999"));
                total = f.text(QStringLiteral("montoTotal"));
                f.press(QStringLiteral("&Aceptar"));
            });
            w.button(QStringLiteral("&Borrar"))->click();
        });
        EXPECT_NE(total, QStringLiteral("999"));
        EXPECT_EQ(test::countRows(QZNOMPTA::def(), Database::quote(QStringLiteral("FICHA")) + QStringLiteral(" = '001'")),
                  c.rowsLeft);
    }
}

// A deletion judges nothing of the row it removes: one dated before the employee's date
// of entry (corrected since it was written) or with no date at all goes like any other,
// from both forms, with no message.
TEST_F(VentanasTest, RowsDatedBeforeTheEntryOrUndatedAreDeletedLikeAnyOther)
{
    const qint32 ingreso = qz::dayOf(2020, 1, 1);
    const struct {
        const char *form, *tac;
        qint32 fecha;
        int rowsLeft; // of employee 002: the by-concept form takes the movement of every type
    } cases[] = {
        {"UpdateQzNomPtaCon", "CON", ingreso - 1, 0},
        {"UpdateQzNomPtaCon", "CON", 0, 0},
        {"UpdateQzNomPta", "SI", ingreso - 1, 1},
        {"UpdateQzNomPta", "SI", 0, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + std::to_string(c.fecha));
        TestSeam::clear();
        const qint64 id = fila({"002", "V-2", QString::fromLatin1(c.tac), 10, c.fecha, "5.00", "S"});
        fila({"002", "V-2", "PA", 10, c.fecha, "5.00", "R"});
        // What the list leaves for the form: the employee, the row and its id.
        PER.clear();
        PER.FICHA = QStringLiteral("002");
        PER.CEDULA = QStringLiteral("V-2");
        PER.APENOM = QStringLiteral("GOMEZ ANA");
        PER.FECING = ingreso;
        ASSERT_TRUE(Table(PTA).fetchId(id));
        payroll_setup::filaAcumulado = id;
        GlobalRequest = DeleteRecord;
        TestSeam::onOpen(QString::fromLatin1(c.form), [](Window &f) {
            // Keyboard only, through every field the form stops on, to "&Aceptar".
            for (int i = 0; i < 20 && !qobject_cast<QAbstractButton *>(QApplication::focusWidget()); ++i) {
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QApplication::sendEvent(QApplication::focusWidget(), &tab);
            }
            f.press(QStringLiteral("&Aceptar"));
        });
        ASSERT_TRUE(ui::callProcedure(QString::fromLatin1(c.form)));
        payroll_setup::filaAcumulado = 0;
        EXPECT_EQ(shownTexts(), QStringList{});
        EXPECT_TRUE(TestSeam::closedBySeam().isEmpty()) << "the form closed on its own";
        EXPECT_EQ(test::countRows(QZNOMPTA::def(), Database::quote(QStringLiteral("FICHA")) + QStringLiteral(" = '002'")),
                  c.rowsLeft);
        // The next case starts from none.
        EXPECT_TRUE(Database::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = '002'")
                                       .arg(Database::sqlName(QZNOMPTA::def()), Database::quote(QStringLiteral("FICHA"))),
                                   {}, nullptr));
    }
}

// A movement added below the rows in sight is shown and highlighted, also when its
// date is another row's.
TEST_F(VentanasTest, AMovementAddedIsShownAndHighlightedBelowTheRowsInSight)
{
    for (int i = 1; i <= 24; ++i)
        fila({"002", "V-2", "CON", 10, kDia - 40 + i, "1.00", "S"});
    fila({"002", "V-2", "CON", 10, kDia, "2.00", "S"});
    QString monto;
    bool inSight = false;
    abrir(QStringLiteral("AcumConce_Br"), [&](Window &w) {
        elegir(w, QStringLiteral("002"), QStringLiteral("10"));
        Browse *b = listOf(w);
        TestSeam::onOpen(QStringLiteral("UpdateQzNomPtaCon"), [](Window &f) {
            f.type(QStringLiteral("fecha"), QStringLiteral("15/03/2024"));
            f.type(QStringLiteral("montoResultado"), QStringLiteral("3.00"));
            f.press(QStringLiteral("&Aceptar"));
        });
        w.button(QStringLiteral("&Agregar"))->click();
        const QModelIndex at = b->view()->currentIndex();
        monto = b->cell(at.row(), cMonto).trimmed();
        inSight = b->view()->viewport()->rect().contains(b->view()->visualRect(at));
    });
    EXPECT_EQ(monto, QStringLiteral("3.00"));
    EXPECT_TRUE(inSight);
}

TEST_F(VentanasTest, AnRRowChangedInTheFormKeepsItsStoredSign)
{
    abrir(QStringLiteral("AcumTipo_Br"), [&](Window &w) {
        elegir(w, QStringLiteral("001"), QStringLiteral("CON"));
        Browse *b = listOf(w);
        ASSERT_TRUE(selectRowWith(b, tMonto, QStringLiteral("-30.25")));
        TestSeam::onOpen(QStringLiteral("UpdateQzNomPta"), [](Window &f) {
            EXPECT_EQ(f.text(QStringLiteral("montoResultado")), QStringLiteral("30.25")) << "the stored amount, not the shown one";
            EXPECT_TRUE(f.findChild<QAbstractButton *>(QStringLiteral("resta"))->isChecked());
            f.type(QStringLiteral("montoTotal"), QStringLiteral("31"));
            f.press(QStringLiteral("&Aceptar"));
        });
        w.button(QStringLiteral("&Modificar"))->click();
        EXPECT_EQ(GlobalResponse, RequestCompleted);
    });
    QZNOMPTA r;
    Table pta(r);
    ASSERT_TRUE(pta.fetchId(rowR_));
    EXPECT_EQ(r.MONTORESUL, money("30.25"));
    EXPECT_EQ(r.MONTOTOTAL, money("31"));
    EXPECT_EQ(r.OPERACION, QStringLiteral("R"));

    // Another user changes the row while the form is open: the save is refused.
    TestSeam::clear();
    abrir(QStringLiteral("AcumTipo_Br"), [&](Window &w) {
        elegir(w, QStringLiteral("001"), QStringLiteral("CON"));
        ASSERT_TRUE(selectRowWith(listOf(w), tMonto, QStringLiteral("-30.25")));
        TestSeam::onOpen(QStringLiteral("UpdateQzNomPta"), [this](Window &f) {
            QZNOMPTA otro;
            Table suya(otro);
            ASSERT_TRUE(suya.fetchId(rowR_));
            otro.MONTOTOTAL = money("99");
            ASSERT_TRUE(suya.put());
            f.type(QStringLiteral("montoTotal"), QStringLiteral("32"));
            f.press(QStringLiteral("&Aceptar"));
            if (f.isVisible())
                f.press(QStringLiteral("&Cancelar"));
        });
        w.button(QStringLiteral("&Modificar"))->click();
    });
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Error: Actualizando Acumulados, Error : El registro fue modificado desde otra terminal")});
    ASSERT_TRUE(pta.fetchId(rowR_));
    EXPECT_EQ(r.MONTOTOTAL, money("99"));
}

TEST_F(VentanasTest, AChangedMovementKeepsItsOwnUnitAndKind)
{
    // Rows of 002 whose unit and kind differ from the concept's now ("M", "A"): entered
    // by hand when the concept said otherwise, or incorporated from a run line.
    const struct {
        const char *name;
        qint32 codnom;
        bool conceptoBorrado;
    } cases[] = {{"a mano", 0, false}, {"incorporado", 7, false}, {"concepto borrado", 7, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestSeam::clear();
        ASSERT_TRUE(Database::exec(QStringLiteral("DELETE FROM ") + Database::sqlName(QZNOMPTA::def())
                                       + QStringLiteral(" WHERE \"FICHA\" = '002'"),
                                   {}, nullptr));
        for (const char *tac : {"CON", "SI"})
            fila({"002", "V-2", tac, 10, kDia, "40.00", "S", c.codnom});
        ASSERT_TRUE(Database::exec(QStringLiteral("UPDATE %1 SET \"UNIDAD\" = 'H', \"TIPCON\" = 'D' WHERE \"FICHA\" = '002'")
                                       .arg(Database::sqlName(QZNOMPTA::def())),
                                   {}, nullptr));
        abrir(QStringLiteral("AcumConce_Br"), [&](Window &w) {
            elegir(w, QStringLiteral("002"), QStringLiteral("10"));
            if (c.conceptoBorrado) {
                ASSERT_TRUE(Database::exec(QStringLiteral("DELETE FROM %1 WHERE \"CODCON\" = 10")
                                               .arg(Database::sqlName(QZNOMCON::def())),
                                           {}, nullptr));
            }
            listOf(w)->selectRow(0);
            TestSeam::onOpen(QStringLiteral("UpdateQzNomPtaCon"), [](Window &f) {
                f.type(QStringLiteral("montoResultado"), QStringLiteral("5"));
                f.press(QStringLiteral("&Aceptar"));
            });
            w.button(QStringLiteral("&Modificar"))->click();
        });
        if (c.conceptoBorrado)
            concepto(10, QStringLiteral("SUELDO"));
        QSqlQuery q;
        ASSERT_TRUE(Database::exec(q, QStringLiteral("SELECT \"COD_TAC\", \"UNIDAD\", \"TIPCON\", \"MONTORESUL\" FROM %1 "
                                                     "WHERE \"FICHA\" = '002' ORDER BY \"COD_TAC\"")
                                          .arg(Database::sqlName(QZNOMPTA::def())),
                                   {}, nullptr));
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString().trimmed() + QLatin1Char(' ') + q.value(1).toString().trimmed()
                    + QLatin1Char(' ') + q.value(2).toString().trimmed() + QLatin1Char(' ')
                    + data::fromStorage(QZNOMPTA::def().fields[QZNOMPTA::F_MONTORESUL], q.value(3)).value<Decimal>().toString(2);
        EXPECT_EQ(rows, (QStringList{"CON H D 5.00", "SI H D 5.00"}));
    }
}

TEST_F(VentanasTest, TheByTypeFormRequiresTheResultAndLooksUpTypeThenConcept)
{
    fake(QStringLiteral("SelectQzNomTacxxx"), [] {
        TAC.COD_TAC = QStringLiteral("SI");
        GlobalResponse = RequestCompleted;
    });
    fake(QStringLiteral("SeleccionarConce"), [] {
        CON.CODCON = 20;
        GlobalResponse = RequestCompleted;
    });
    bool stayed = false;
    abrir(QStringLiteral("AcumTipo_Br"), [&](Window &w) {
        elegir(w, QStringLiteral("002"), QStringLiteral("CON"));
        TestSeam::onOpen(QStringLiteral("UpdateQzNomPta"), [&](Window &f) {
            f.type(QStringLiteral("fecha"), QStringLiteral("10/02/2024"));
            f.findChild<QLineEdit *>(QStringLiteral("tipo"))->clear();
            // Entering the total with neither type nor concept: both lists, in turn.
            f.type(QStringLiteral("montoTotal"), QStringLiteral("12"));
            EXPECT_EQ(f.text(QStringLiteral("tipo")), QStringLiteral("SI"));
            EXPECT_EQ(f.text(QStringLiteral("concepto")), QStringLiteral("20"));
            f.press(QStringLiteral("&Aceptar")); // no result amount
            stayed = f.isVisible();
            EXPECT_EQ(QApplication::focusWidget(), f.control(QStringLiteral("montoResultado")));
            f.type(QStringLiteral("montoResultado"), QStringLiteral("1,500.50"));
            f.press(QStringLiteral("&Aceptar"));
        });
        w.button(QStringLiteral("&Agregar"))->click();
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(calls(), (QStringList{"SelectQzNomTacxxx", "SeleccionarConce"}));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("No ha indicado el monto resultado.")});
    QStringList mine;
    for (const QString &r : filas())
        if (r.startsWith(QStringLiteral("002|")))
            mine << r.section(QLatin1Char('|'), 1, 2) + QLatin1Char('|') + r.section(QLatin1Char('|'), 6, 7);
    EXPECT_EQ(mine, QStringList{QStringLiteral("SI|20|1500.50|12.00")});
}

// "&Aceptar" on a new row of the by-type form while a colleague holds the control
// counter (writing its row; on SQLite also reading the file): the please-wait window,
// then the Spanish refusal once the window has gone, naming the counter where the
// counter itself was held (on SQLite the whole file: the data); the form keeps what was typed and
// nothing is written. The colleague gone, "&Aceptar" again adds the row.
TEST_F(VentanasTest, ANewRowWaitsForAColleagueHoldingTheControlCounter)
{
    ASSERT_FALSE(zundaril::GETNUMCONTROL().isEmpty()) << zundaril::lastError().toStdString(); // the counter row exists
    const QString control = Database::sqlName(QZNOMNUMCTL::def());
    using Colleague = std::optional<test::ColleagueLock>;
    zundaril::setCounterWaitsForTest(50, 300);
    for (const auto &c : test::counterColleagues(control, "VALOR")) {
        SCOPED_TRACE(c.name);
        TestSeam::clear();
        const qsizetype rows = filas().size();
        const int windows = ui::windowMenOpenCount();
        abrir(QStringLiteral("AcumTipo_Br"), [&](Window &w) {
            elegir(w, QStringLiteral("002"), QStringLiteral("CON"));
            TestSeam::onOpen(QStringLiteral("UpdateQzNomPta"), [&](Window &f) {
                f.type(QStringLiteral("fecha"), QStringLiteral("10/02/2024"));
                f.type(QStringLiteral("concepto"), QStringLiteral("20"));
                f.type(QStringLiteral("montoTotal"), QStringLiteral("12"));
                f.type(QStringLiteral("montoResultado"), QStringLiteral("1,500.50"));
                const QString typed = f.text(QStringLiteral("montoResultado"));
                {
                    Colleague colleague;
                    c.hold(colleague);
                    f.press(QStringLiteral("&Aceptar"));
                }
                if (!c.holdsUp)
                    return;
                EXPECT_TRUE(f.isVisible());
                EXPECT_EQ(f.text(QStringLiteral("montoResultado")), typed);
                EXPECT_EQ(filas().size(), rows);
                f.press(QStringLiteral("&Aceptar"));
            });
            w.button(QStringLiteral("&Agregar"))->click();
        });
        const QString busy = c.holdsTheCounter ? zundaril::counterBusyText() : Database::colleagueBusyText();
        EXPECT_EQ(shownTexts(), c.holdsUp ? QStringList{QStringLiteral("Error: Actualizando Acumulados, Error : ") + busy}
                                          : QStringList{});
        EXPECT_EQ(ui::windowMenOpenCount(), windows + (c.holdsUp ? 1 : 0));
        EXPECT_FALSE(ui::windowMenOpen());
        EXPECT_EQ(filas().size(), rows + 1);
    }
    zundaril::setCounterWaitsForTest(-1, -1);
}

TEST_F(VentanasTest, PositionFortyTwoZeroOrNoUserRowOnlyLooks)
{
    const struct {
        const char *name;
        QString permisos; // empty: no user row
        bool edits;
    } cases[] = {
        {"cero", QString(41, QLatin1Char('1')) + QLatin1Char('0') + QString(58, QLatin1Char('1')), false},
        {"blanco", QString(41, QLatin1Char('1')) + QLatin1Char(' ') + QString(58, QLatin1Char('1')), true},
        {"sin usuario", QString(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.permisos.isEmpty())
            GLO.CODUSER = QStringLiteral("OTRO");
        else
            usuario(c.permisos);
        abrir(QStringLiteral("AcumConce_Br"), [&](Window &w) {
            for (const char *b : {"&Agregar", "&Modificar", "&Borrar"})
                EXPECT_EQ(w.button(QString::fromLatin1(b))->isVisible(), c.edits) << b;
            elegir(w, QStringLiteral("001"), QStringLiteral("10"));
            Browse *b = listOf(w);
            b->selectRow(0);
            emit b->rowActivated(); // double click / Enter on a row
            if (!c.edits)
                w.button(QStringLiteral("&Agregar"))->click();
        });
        EXPECT_EQ(TestSeam::openedWindows().count(QStringLiteral("UpdateQzNomPtaCon")), c.edits ? 1 : 0);
        TestSeam::clear();
    }
}

TEST_F(VentanasTest, AddRefusesAnEmployeeNotReadFromTheFile)
{
    fake(QStringLiteral("SELECCIONARPERSONALTODOS"), [] {
        PER.clear();
        PER.FICHA = QStringLiteral("003"); // whatever the list left there
        GlobalResponse = RequestCancelled;
    });
    abrir(QStringLiteral("AcumConce_Br"), [&](Window &w) {
        w.type(QStringLiteral("ficha"), QStringLiteral("999"));
        EXPECT_EQ(calls(), QStringList{"SELECCIONARPERSONALTODOS"});
        EXPECT_EQ(w.text(QStringLiteral("ficha")), QStringLiteral("999")) << "a cancelled lookup keeps the typed number";
        auto *concepto = w.findChild<QLineEdit *>(QStringLiteral("concepto"));
        concepto->setText(QStringLiteral("10"));
        w.button(QStringLiteral("&Agregar"))->click(); // a mouse click: the field is not left
        EXPECT_EQ(shownTexts().value(0), QStringLiteral("No ha indicado la ficha"));
    });
    EXPECT_FALSE(TestSeam::openedWindows().contains(QStringLiteral("UpdateQzNomPtaCon")));

    // A failed re-read after a step: the next employee is not on file any more.
    Table per(PER);
    PER.clear();
    PER.FICHA = QStringLiteral("003");
    ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
    ASSERT_TRUE(per.remove());
    TestSeam::clear();
    abrir(QStringLiteral("AcumConce_Br"), [&](Window &w) {
        elegir(w, QStringLiteral("001"), QStringLiteral("10"));
        Browse *b = listOf(w);
        ASSERT_TRUE(w.focusControl(b->view()));
        w.press(QStringLiteral("P&róximo"));
        EXPECT_EQ(w.text(QStringLiteral("ficha")), QStringLiteral("003"));
        ASSERT_FALSE(shownTexts().isEmpty());
        EXPECT_TRUE(shownTexts().value(0).startsWith(QStringLiteral("Error: releyendo personal. ")));
        EXPECT_EQ(columnTexts(b, cFicha), QStringList{"003"}) << "the list follows the number found";
        w.button(QStringLiteral("&Agregar"))->click();
        EXPECT_EQ(shownTexts().value(1), QStringLiteral("No ha indicado la ficha"));
    });
    EXPECT_FALSE(TestSeam::openedWindows().contains(QStringLiteral("UpdateQzNomPtaCon")));
}

TEST_F(VentanasTest, StepsPassOverOtherYearsAndConceptsAlsoOnTabTodos)
{
    fila({"002", "V-2", "CON", 20, kDia, "1", "S"});                     // other concept
    fila({"002", "V-2", "CON", 10, qz::dayOf(2023, 1, 1), "1", "S"});    // other year
    abrir(QStringLiteral("AcumConce_Br"), [&](Window &w) {
        elegir(w, QStringLiteral("001"), QStringLiteral("10"));
        Browse *b = listOf(w);
        EXPECT_FALSE(w.button(QStringLiteral("P&róximo"))->isVisible());
        ASSERT_TRUE(w.focusControl(b->view()));
        EXPECT_TRUE(w.button(QStringLiteral("P&róximo"))->isVisible());
        b->setCurrentTab(1);
        w.press(QStringLiteral("P&róximo"));
        EXPECT_EQ(w.text(QStringLiteral("ficha")), QStringLiteral("003"));
        EXPECT_EQ(w.text(QStringLiteral("apenom")), QStringLiteral("DIAZ LUIS"));
        EXPECT_EQ(totales(w)[2], QStringLiteral("50.00"));
        ASSERT_TRUE(w.focusControl(b->view()));
        w.press(QStringLiteral("P&róximo"));
        EXPECT_EQ(shownTexts(), QStringList{"No hay mas que mostrar"});
        EXPECT_EQ(TestSeam::messages().value(0).caption, ui::kCaptionAdvertencia);
        EXPECT_EQ(w.text(QStringLiteral("ficha")), QStringLiteral("003"));
        ASSERT_TRUE(w.focusControl(b->view()));
        w.press(QStringLiteral("Ant&erior"));
        EXPECT_EQ(w.text(QStringLiteral("ficha")), QStringLiteral("001"));
    });
}

// Another employee, stepped to or typed, shows that employee's rows from the first
// one, highlighted, whatever page the clerk had reached in the last one's.
TEST_F(VentanasTest, AnotherEmployeesRowsShowFromTheFirst)
{
    for (int i = 0; i < 40; ++i) {
        fila({"002", "V-2", "CON", 10, kDia - 60 + i, "1.00", "S"});
        fila({"003", "V-3", "CON", 10, kDia - 60 + i, "1.00", "S"});
    }
    for (const char *window : {"AcumConce_Br", "AcumTipo_Br"}) {
        QStringList shown; // first row and highlighted row after each change of employee
        abrir(QString::fromLatin1(window), [&](Window &w) {
            elegir(w, QStringLiteral("003"), w.control(QStringLiteral("concepto")) ? QStringLiteral("10") : QStringLiteral("CON"));
            Browse *b = listOf(w);
            const auto pageDown = [&] {
                ASSERT_TRUE(w.focusControl(b->view()));
                for (int i = 0; i < 3; ++i) {
                    QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
                    QApplication::sendEvent(b->view(), &down);
                }
            };
            const auto look = [&] {
                shown << w.text(QStringLiteral("ficha")) + QLatin1Char('|') + b->cell(0, cFecha) + QLatin1Char('|')
                        + b->cell(b->view()->currentIndex().row(), cFecha);
            };
            pageDown();
            w.type(QStringLiteral("ficha"), QStringLiteral("002"));
            look();
            pageDown();
            w.press(QStringLiteral("P&róximo"));
            look();
            pageDown();
            w.press(QStringLiteral("Ant&erior"));
            look();
        });
        const QString day = qz::formatDate(kDia - 60, QStringLiteral("d06b"));
        const QString from = QLatin1Char('|') + day + QLatin1Char('|') + day;
        EXPECT_EQ(shown, (QStringList{QStringLiteral("002") + from, QStringLiteral("003") + from, QStringLiteral("002") + from}))
            << window;
    }
}

TEST_F(VentanasTest, PrintHandsOverTheEmployeeAndTheTwoSums)
{
    QString fichaVista;
    fake(QStringLiteral("FORMATOS_ACUMULADOS_PRE_RPT"), [&] { fichaVista = GLO.FICHAPRESTACIONES; });
    const QString largo = QString(90, QLatin1Char('r'));
    GLO.REPORTES = largo;
    ReportKit::searchPath = QStringLiteral("antes");
    ReportKit::editAction = 1;
    abrir(QStringLiteral("AcumConce_Br"), [&](Window &w) {
        w.press(QStringLiteral("Imprimir")); // no employee: nothing
        EXPECT_TRUE(calls().isEmpty());
        elegir(w, QStringLiteral("001"), QStringLiteral("10"));
        w.press(QStringLiteral("Imprimir"));
    });
    EXPECT_EQ(calls(), QStringList{"FORMATOS_ACUMULADOS_PRE_RPT"});
    EXPECT_EQ(fichaVista, QStringLiteral("001"));
    EXPECT_EQ(GLO.MONTOPOSITIVOPRESTACIONES, money("100.00"));
    EXPECT_EQ(GLO.MONTONEGATIVOPRESTACIONES, money("-30.25"));
    EXPECT_EQ(ReportKit::reportFile, largo + QStringLiteral("/formato_prestaciones.rpt")) << "not cut at 80";
    EXPECT_TRUE(ReportKit::searchPath.isEmpty());
    EXPECT_EQ(ReportKit::editAction, 0);
}

TEST_F(VentanasTest, ByTypeListsEveryConceptWithItsNameAndTheEmployee)
{
    abrir(QStringLiteral("AcumTipo_Br"), [&](Window &w) {
        w.type(QStringLiteral("ficha"), QStringLiteral("001"));
        auto *tipo = w.findChild<QLineEdit *>(QStringLiteral("tipo"));
        ASSERT_TRUE(tipo);
        Browse *b = listOf(w);
        // A blank type lists nothing, and the list says so before anything about the employee.
        ASSERT_FALSE(w.focusControl(b->view()));
        EXPECT_EQ(shownTexts().value(0), QStringLiteral("No ha indicado el tipo de acumulado"));
        EXPECT_EQ(b->rowCount(), 0);
        w.type(QStringLiteral("tipo"), QStringLiteral("CON"));
        w.findChild<QSpinBox *>(QStringLiteral("anio"))->setValue(2024);
        EXPECT_EQ(w.text(QStringLiteral("descripcion")), QStringLiteral("POR CONCEPTO"));
        EXPECT_EQ(columnTexts(b, tConcepto), (QStringList{"000010", "000020", "000010"})); // by date
        EXPECT_EQ(columnTexts(b, tDescripcion), (QStringList{"SUELDO", "BONO", "SUELDO"}));
        EXPECT_EQ(columnTexts(b, tNombre), (QStringList{"PEREZ JUAN", "PEREZ JUAN", "PEREZ JUAN"}));
        EXPECT_EQ(totales(w), (QStringList{"107.00", "-30.25", "76.75"}));
        w.findChild<QSpinBox *>(QStringLiteral("anio"))->setValue(1850); // any year
        EXPECT_EQ(w.findChild<QSpinBox *>(QStringLiteral("anio"))->value(), 1850);
    });
}

TEST_F(VentanasTest, ReadOnlyViewersShowTheEmployeeTheyAreGiven)
{
    GLO.FICHAUNO = QStringLiteral("001");
    abrir(QStringLiteral("Ver_Conceptos"), [&](Window &w) {
        EXPECT_FALSE(w.control(QStringLiteral("ficha"))->isEnabled());
        for (const char *b : {"&Agregar", "&Modificar", "&Borrar", "Ant&erior", "P&róximo"})
            EXPECT_FALSE(w.button(QString::fromUtf8(b))->isVisible()) << b;
        w.type(QStringLiteral("concepto"), QStringLiteral("10"));
        w.findChild<QSpinBox *>(QStringLiteral("anio"))->setValue(2024);
        EXPECT_EQ(w.text(QStringLiteral("ficha")), QStringLiteral("001"));
        Browse *b = listOf(w);
        EXPECT_EQ(b->rowCount(), 2);
        emit b->rowActivated();
    });
    PER.clear();
    PER.FICHA = QStringLiteral("001");
    abrir(QStringLiteral("CONSULTARACUMTIPO_BR"), [&](Window &w) {
        EXPECT_EQ(w.text(QStringLiteral("ficha")), QStringLiteral("001"));
        EXPECT_FALSE(w.control(QStringLiteral("ficha"))->isEnabled());
        w.type(QStringLiteral("tipo"), QStringLiteral("SI"));
        w.findChild<QSpinBox *>(QStringLiteral("anio"))->setValue(2024);
        EXPECT_EQ(listOf(w)->rowCount(), 1);
        EXPECT_FALSE(w.button(QStringLiteral("&Agregar"))->isVisible());
    });
    EXPECT_FALSE(TestSeam::openedWindows().contains(QStringLiteral("UpdateQzNomPtaCon")));
    EXPECT_FALSE(TestSeam::openedWindows().contains(QStringLiteral("UpdateQzNomPta")));
}

TEST_F(VentanasTest, ConceptAndTypeLookups)
{
    GLO.SELINFO = QStringLiteral("X");
    GLO.CAMPOINFO = QStringLiteral("algo");
    TestSeam::onOpen(QStringLiteral("SeleccionarConce"), [](Window &w) {
        Browse *b = listOf(w);
        EXPECT_EQ(columnTexts(b, 1), (QStringList{"SUELDO", "BONO"}));
        w.findChild<QTabBar *>()->setCurrentIndex(1);
        EXPECT_EQ(columnTexts(b, 1), (QStringList{"BONO", "SUELDO"}));
        ASSERT_TRUE(selectRowWith(b, 1, QStringLiteral("SUELDO")));
        w.press(QStringLiteral("&Seleccionar"));
    });
    GlobalRequest = SelectRecord;
    CON.clear();
    ASSERT_TRUE(ui::callProcedure(QStringLiteral("SeleccionarConce")));
    EXPECT_EQ(GlobalResponse, RequestCompleted);
    EXPECT_EQ(CON.CODCON, 10);
    EXPECT_EQ(GLO.SELINFO, QStringLiteral("C"));
    EXPECT_TRUE(GLO.CAMPOINFO.isEmpty());

    TestSeam::onOpen(QStringLiteral("SelectQzNomTacxxx"), [](Window &w) {
        EXPECT_EQ(columnTexts(listOf(w), 0), (QStringList{"CON", "PA", "SI"}));
        EXPECT_TRUE(w.button(QStringLiteral("&Seleccionar"))->isVisible());
        w.press(QStringLiteral("&Cerrar"));
    });
    GLO.CAMPOINFO = QStringLiteral("algo");
    GlobalRequest = SelectRecord;
    ASSERT_TRUE(ui::callProcedure(QStringLiteral("SelectQzNomTacxxx")));
    EXPECT_EQ(GlobalResponse, RequestCancelled);
    EXPECT_EQ(GLO.CAMPOINFO, QStringLiteral("algo")) << "the type lookup leaves the search text";
}

TEST_F(VentanasTest, TheFormChecksTheDateAndReportsAFailedCascade)
{
    abrir(QStringLiteral("AcumConce_Br"), [&](Window &w) {
        elegir(w, QStringLiteral("002"), QStringLiteral("10"));
        TestSeam::onOpen(QStringLiteral("UpdateQzNomPtaCon"), [](Window &f) {
            f.type(QStringLiteral("montoResultado"), QStringLiteral("5"));
            f.press(QStringLiteral("&Aceptar")); // no date
            f.type(QStringLiteral("fecha"), QStringLiteral("31/12/2019")); // before the date of entry
            f.press(QStringLiteral("&Aceptar"));
            f.type(QStringLiteral("fecha"), QStringLiteral("02/01/2024"));
            fallaEnTipo(QStringLiteral("PA"));
            f.press(QStringLiteral("&Aceptar"));
        });
        w.button(QStringLiteral("&Agregar"))->click();
    });
    const QStringList shown = shownTexts();
    // The early date is caught on the way to the concept field and again by "&Aceptar".
    ASSERT_EQ(shown.size(), 4) << shown.join(QStringLiteral(" // ")).toStdString();
    EXPECT_EQ(shown[0], QStringLiteral("No ha indicado la fecha para el acumulado."));
    EXPECT_EQ(shown[1], QStringLiteral("La fecha del acumulado no puede ser menor a la fecha de ingreso del personal."));
    EXPECT_EQ(shown[2], shown[1]);
    EXPECT_TRUE(shown[3].startsWith(QStringLiteral("Error: Actualizando Alias de Acumulados, Error : ")));
    EXPECT_EQ(TestSeam::messages().value(3).caption, ui::kCaptionError);
    EXPECT_EQ(test::countRows(QZNOMPTA::def(), Database::quote(QStringLiteral("FICHA")) + QStringLiteral(" = '002'")), 0)
        << "CON and SI were added before PA failed: all undone";

    // A row of concept 0: the change opens and closes at once.
    fila({"002", "V-2", "CON", 0, kDia, "1", "S"});
    TestSeam::clear();
    abrir(QStringLiteral("AcumConce_Br"), [&](Window &w) {
        elegir(w, QStringLiteral("002"), QStringLiteral("0"));
        Browse *b = listOf(w);
        ASSERT_EQ(b->rowCount(), 1);
        b->selectRow(0);
        w.button(QStringLiteral("&Modificar"))->click();
    });
    EXPECT_FALSE(TestSeam::openedWindows().contains(QStringLiteral("UpdateQzNomPtaCon")));
}

} // namespace
