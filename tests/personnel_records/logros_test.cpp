// Salary and position changes: processing, reversal (by employee number, never by the
// shared identity number), rows with equal key values, a failed write, the change form.
#include "RecordsFixture.h"

#include "personnel_records/Logros.h"
#include "ui/Browse.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMap>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

using namespace recordstest;
using qz::test::columnTexts;
using qz::test::listOf;
using qz::test::shownTexts;

namespace {

const qint32 kHoy = dayOf(2024, 6, 15);

QZNOMPER withUnits()
{
    QZNOMPER p;
    p.TIPNOM = 1;
    p.CODSUC = 1;
    p.CODDIR = 2;
    p.CODVP = 3;
    p.CODGER = 4;
    p.CODDEP = 5;
    p.CODCARGO = QStringLiteral("OLD");
    p.CODCAT = QStringLiteral("C1");
    p.SUESAL = Decimal::fromString(QStringLiteral("1000.00"));
    p.SUELDOPRO = Decimal::fromString(QStringLiteral("1200.00"));
    p.FECSUELDOPRO = kHoy - 10;
    p.APLICALOGRO = 1;
    return p;
}

QZNOMPLO change(qint32 fecha, const char *sueN, const char *sueO)
{
    QZNOMPLO c;
    c.FECHA = fecha;
    c.TIPNOM_N = 2;
    c.SUC_N = 11;
    c.DIR_N = 12;
    c.VPR_N = 13;
    c.GER_N = 14;
    c.DEP_N = 15;
    c.CAR_N = QStringLiteral("NEW");
    c.CODCAT_N = QStringLiteral("C9");
    c.SUE_N = Decimal::fromString(QString::fromLatin1(sueN));
    c.SUE_O = Decimal::fromString(QString::fromLatin1(sueO));
    c.TIPNOM_O = 1;
    c.SUC_O = 1;
    c.DIR_O = 2;
    c.VPR_O = 3;
    c.GER_O = 4;
    c.DEP_O = 5;
    c.CAR_O = QStringLiteral("OLD");
    c.ESTADO = QStringLiteral("Pendiente");
    return c;
}

qint64 addChange(const QString &ficha, const QString &cedula, QZNOMPLO c, const QString &detalle = {})
{
    data::Table plo(PLO);
    PLO = c;
    PLO.FICHA = ficha;
    PLO.CEDULA = cedula;
    PLO.CODLOGRO = 1;
    PLO.DETLOGRO = detalle;
    EXPECT_TRUE(plo.add()) << plo.errorText().toStdString();
    return plo.currentId();
}

QString estadoOf(qint64 id)
{
    data::Table plo(PLO);
    return plo.fetchId(id) ? PLO.ESTADO : QStringLiteral("(borrado)");
}

void setUnits(const QString &ficha, const QZNOMPER &u)
{
    data::Table per(PER);
    PER.clear();
    PER.FICHA = ficha;
    ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
    PER.TIPNOM = u.TIPNOM;
    PER.CODSUC = u.CODSUC;
    PER.CODDIR = u.CODDIR;
    PER.CODVP = u.CODVP;
    PER.CODGER = u.CODGER;
    PER.CODDEP = u.CODDEP;
    PER.CODCARGO = u.CODCARGO;
    PER.CODCAT = u.CODCAT;
    PER.SUESAL = u.SUESAL;
    PER.SUELDOPRO = u.SUELDOPRO;
    PER.FECSUELDOPRO = u.FECSUELDOPRO;
    PER.APLICALOGRO = u.APLICALOGRO;
    ASSERT_TRUE(per.put());
}

class LogrosTest : public RecordsTest {};

} // namespace

TEST(LogroRules, ProcessingByDateAndSalary)
{
    struct Case {
        const char *what;
        qint32 fecha;
        const char *sueN, *sueO;
        bool applied;   // payroll type, units and position taken
        bool pending;   // pending salary set (else cleared)
    };
    const Case cases[] = {
        {"dated today, new salary", kHoy, "1500.00", "1000.00", true, true},
        {"dated earlier, new salary", kHoy - 40, "1500.00", "1000.00", true, true},
        {"dated next month: only the pending salary", kHoy + 30, "1500.00", "1000.00", false, true},
        {"proposed salary 0 clears the pending one", kHoy, "0", "1000.00", true, false},
        {"proposed equal to the former clears it", kHoy + 30, "1000.00", "1000.00", false, false},
    };
    for (const Case &c : cases) {
        QZNOMPER p = withUnits();
        const QZNOMPLO plo = change(c.fecha, c.sueN, c.sueO);
        personnel_records::aplicarLogro(plo, p, kHoy);
        EXPECT_EQ(p.TIPNOM, c.applied ? 2 : 1) << c.what;
        EXPECT_EQ(p.CODDEP, c.applied ? 15 : 5) << c.what;
        EXPECT_EQ(p.CODCARGO, QString::fromLatin1(c.applied ? "NEW" : "OLD")) << c.what;
        EXPECT_EQ(p.CODCAT, QStringLiteral("C1")) << c.what << ": the category is never applied";
        EXPECT_EQ(p.SUESAL, Decimal::fromString(QStringLiteral("1000"))) << c.what;
        EXPECT_EQ(p.APLICALOGRO, c.pending ? 1 : 0) << c.what;
        EXPECT_EQ(p.FECSUELDOPRO, c.pending ? c.fecha : 0) << c.what;
        EXPECT_EQ(p.SUELDOPRO, c.pending ? plo.SUE_N : Decimal()) << c.what;
    }
    // The reversal puts the former side back and clears the pending salary, whatever the state.
    QZNOMPER p = withUnits();
    p.TIPNOM = 7;
    p.CODCARGO = QStringLiteral("X");
    personnel_records::revertirLogro(change(kHoy, "1500", "1000"), p);
    EXPECT_EQ(p.TIPNOM, 1);
    EXPECT_EQ(p.CODSUC, 1);
    EXPECT_EQ(p.CODCARGO, QStringLiteral("OLD"));
    EXPECT_EQ(p.APLICALOGRO, 0);
    EXPECT_EQ(p.FECSUELDOPRO, 0);
}

TEST(LogroRules, SalaryOfferConditions)
{
    struct Case {
        const char *grupo, *nueva, *anterior;
        bool finalPass;
        bool offered;
    };
    const Case cases[] = {
        {"G1", "C2", "C1", false, true},
        {"G1", "C1", "C1", false, false},   // the same category
        {"", "C2", "C1", false, false},     // no salary group
        {"  ", "C2", "C1", false, false},   // a blank group
        {"G1", "C2", "C1", true, false},    // the final pass of "&Aceptar"
        {"G1", "C2", "", false, true},      // a category where there was none
    };
    for (const Case &c : cases)
        EXPECT_EQ(personnel_records::ofreceSalario(QString::fromLatin1(c.grupo), QString::fromLatin1(c.nueva),
                                                   QString::fromLatin1(c.anterior), c.finalPass),
                  c.offered)
            << c.grupo << "/" << c.nueva << "/" << c.anterior << "/" << c.finalPass;
}

TEST_F(LogrosTest, ProcessingAndReversalTouchOnlyTheChangesEmployee)
{
    QZ_REQUIRE_DB();
    const QString cedula = QStringLiteral("V-555"); // two employees share it
    addEmployee({QStringLiteral("A1"), QStringLiteral("Activo"), dayOf(2020, 1, 1), cedula});
    addEmployee({QStringLiteral("B2"), QStringLiteral("Activo"), dayOf(2020, 1, 1), cedula});
    setUnits(QStringLiteral("A1"), withUnits());
    setUnits(QStringLiteral("B2"), withUnits());
    // Two changes with equal key values (employee, date, type): each is processed alone.
    const qint64 first = addChange(QStringLiteral("B2"), cedula, change(today(), "1500.00", "1000.00"), QStringLiteral("uno"));
    const qint64 second = addChange(QStringLiteral("B2"), cedula, change(today(), "1500.00", "1000.00"), QStringLiteral("dos"));

    TestSeam::answer(ui::BtnYes);
    EXPECT_TRUE(personnel_records::procesarLogro(second, today()));
    EXPECT_EQ(estadoOf(first), QStringLiteral("Pendiente"));
    EXPECT_EQ(estadoOf(second), QStringLiteral("Procesado"));
    QZNOMPER b = employee(QStringLiteral("B2"));
    EXPECT_EQ(b.TIPNOM, 2);
    EXPECT_EQ(b.CODCARGO, QStringLiteral("NEW"));
    EXPECT_EQ(b.SUELDOPRO, Decimal::fromString(QStringLiteral("1500")));
    EXPECT_EQ(b.APLICALOGRO, 1);
    EXPECT_EQ(employee(QStringLiteral("A1")).TIPNOM, 1);

    // Again: only the notice.
    TestSeam::clear();
    EXPECT_FALSE(personnel_records::procesarLogro(second, today()));
    ASSERT_EQ(TestSeam::messages().size(), 1);
    EXPECT_EQ(TestSeam::messages()[0].text, QStringLiteral("Variación del Expediente ya se encuentra procesada"));
    EXPECT_EQ(TestSeam::messages()[0].caption, QStringLiteral("Procesar Variaciones"));

    // No to the question: nothing.
    TestSeam::clear();
    TestSeam::answer(ui::BtnNo);
    EXPECT_FALSE(personnel_records::procesarLogro(first, today()));
    EXPECT_EQ(estadoOf(first), QStringLiteral("Pendiente"));

    // Reversal of the processed change: B2 is restored, A1 (same identity number) untouched.
    setUnits(QStringLiteral("A1"), [] {
        QZNOMPER u = withUnits();
        u.CODCARGO = QStringLiteral("A1CARGO");
        return u;
    }());
    TestSeam::clear();
    TestSeam::answer(ui::BtnYes);
    EXPECT_TRUE(personnel_records::reversarLogro(second));
    EXPECT_EQ(estadoOf(second), QStringLiteral("(borrado)"));
    b = employee(QStringLiteral("B2"));
    EXPECT_EQ(b.TIPNOM, 1);
    EXPECT_EQ(b.CODCARGO, QStringLiteral("OLD"));
    EXPECT_EQ(b.APLICALOGRO, 0);
    EXPECT_EQ(b.SUELDOPRO, Decimal());
    EXPECT_EQ(employee(QStringLiteral("A1")).CODCARGO, QStringLiteral("A1CARGO"));
    EXPECT_EQ(employee(QStringLiteral("A1")).APLICALOGRO, 1);

    // A pending change deleted also restores and clears the pending salary.
    setUnits(QStringLiteral("B2"), withUnits());
    TestSeam::answer(ui::BtnYes);
    EXPECT_TRUE(personnel_records::reversarLogro(first));
    EXPECT_EQ(employee(QStringLiteral("B2")).APLICALOGRO, 0);

    // A change whose employee is gone: the notice, and the row still goes.
    const qint64 orphan = addChange(QStringLiteral("ZZ"), cedula, change(today(), "1", "1"));
    TestSeam::clear();
    TestSeam::answer(ui::BtnYes);
    EXPECT_TRUE(personnel_records::reversarLogro(orphan));
    EXPECT_EQ(shownTexts().value(1), QStringLiteral("Error: No se encontró el Empleado en el Archivo Maestro."));
    EXPECT_EQ(TestSeam::messages().value(1).caption, QStringLiteral("Mensaje de Error de Advertencia"));
    EXPECT_EQ(estadoOf(orphan), QStringLiteral("(borrado)"));
}

TEST_F(LogrosTest, FailedWriteChangesNothing)
{
    QZ_REQUIRE_DB();
    addEmployee({QStringLiteral("C3"), QStringLiteral("Activo"), dayOf(2020, 1, 1)});
    setUnits(QStringLiteral("C3"), withUnits());
    const qint64 id = addChange(QStringLiteral("C3"), QStringLiteral("V-C3"), change(today(), "1500", "1000"));
    failWritesOn(QZNOMPLO::def());
    TestSeam::answer(ui::BtnYes);
    EXPECT_FALSE(personnel_records::procesarLogro(id, today()));
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_TRUE(shownTexts().last().startsWith(QStringLiteral("Error: Actualizando el Detalle de Logro. Error: ")));
    EXPECT_EQ(TestSeam::messages().last().openTransactions, 0) << "shown while the change still held the database";
    const QZNOMPER c = employee(QStringLiteral("C3"));
    EXPECT_EQ(c.TIPNOM, 1) << "the employee's write went back with the change's";
    EXPECT_EQ(c.CODCARGO, QStringLiteral("OLD"));
    EXPECT_EQ(estadoOf(id), QStringLiteral("Pendiente"));

    TestSeam::clear();
    TestSeam::answer(ui::BtnYes);
    setUnits(QStringLiteral("C3"), [] {
        QZNOMPER u = withUnits();
        u.CODCARGO = QStringLiteral("NOW");
        return u;
    }());
    EXPECT_FALSE(personnel_records::reversarLogro(id));
    EXPECT_EQ(employee(QStringLiteral("C3")).CODCARGO, QStringLiteral("NOW"));
    EXPECT_EQ(estadoOf(id), QStringLiteral("Pendiente"));
}

TEST_F(LogrosTest, BrowseProcessesTheHighlightedRowAndTheFormOffersTheSalary)
{
    QZ_REQUIRE_DB();
    addEmployee({QStringLiteral("D4"), QStringLiteral("Activo"), dayOf(2020, 1, 1)});
    setUnits(QStringLiteral("D4"), withUnits());
    {
        data::Table cat(CAT), gru(GRU), log(LOG), tip(TIP);
        CAT.clear();
        CAT.CODORG = QStringLiteral("C9");
        CAT.DESCRIP = QStringLiteral("Supervisor");
        CAT.GR = QStringLiteral("G9");
        ASSERT_TRUE(cat.add());
        GRU.GR = QStringLiteral("G9");
        GRU.SUELDO = Decimal::fromString(QStringLiteral("2345.60"));
        ASSERT_TRUE(gru.add());
        LOG.CODLOGRO = 1;
        LOG.DESCRIP = QStringLiteral("Ascenso");
        ASSERT_TRUE(log.add());
        TIP.clear();
        TIP.CODTIP = 1;
        TIP.DESCRIP = QStringLiteral("Semanal");
        ASSERT_TRUE(tip.add());
    }
    const qint64 processed = addChange(QStringLiteral("D4"), QStringLiteral("V-D4"), [] {
        QZNOMPLO c = change(dayOf(2023, 1, 1), "1100", "1000");
        c.ESTADO = QStringLiteral("Procesado");
        return c;
    }());
    Q_UNUSED(processed);
    bool okHidden = false, fieldDisabled = false, grey = false;
    QString newDate, newEstado, offeredCaption, sueldoAfterYes;
    QStringList descripcion;
    TestSeam::onOpen(QStringLiteral("Aumentos_Br"), [&](Window &w) {
        w.press(QStringLiteral("&Procesar")); // no employee: nothing
        w.type(QStringLiteral("ficha"), QStringLiteral("D4"));
        ui::Browse *list = listOf(w);
        ASSERT_EQ(list->rowCount(), 1);
        descripcion = columnTexts(list, 2);
        list->selectRow(0);
        TestSeam::onOpen(QStringLiteral("UpdateQzNomPlo"), [&](Window &f) {
            okHidden = !f.button(QStringLiteral("&Aceptar"))->isVisible();
            fieldDisabled = !f.control(QStringLiteral("SUE_N"))->isEnabled();
            grey = f.control(QStringLiteral("CAR_N"))->styleSheet().contains(QStringLiteral("E3E3E3"));
            f.press(QStringLiteral("&Cancelar"));
        });
        w.press(QStringLiteral("&Modificar"));
        TestSeam::onOpen(QStringLiteral("UpdateQzNomPlo"), [&](Window &f) {
            newDate = f.text(QStringLiteral("FECHA"));
            newEstado = f.text(QStringLiteral("ESTADO"));
            f.type(QStringLiteral("CODLOGRO"), QStringLiteral("1"));
            TestSeam::answer(ui::BtnYes);
            f.type(QStringLiteral("CODCAT_N"), QStringLiteral("C9"));
            offeredCaption = TestSeam::messages().isEmpty() ? QString() : TestSeam::messages().last().caption;
            sueldoAfterYes = f.text(QStringLiteral("SUE_N"));
            f.press(QStringLiteral("&Aceptar"));
        });
        w.press(QStringLiteral("&Agregar"));
        ASSERT_EQ(list->rowCount(), 2);
        // The new change is the later one: process it.
        list->selectRow(1);
        TestSeam::answer(ui::BtnYes);
        w.press(QStringLiteral("&Procesar"));
        w.press(QStringLiteral("&Cerrar"));
    });
    run(QStringLiteral("Aumentos_Br"));
    EXPECT_EQ(descripcion, QStringList({QStringLiteral("Ascenso")}));
    EXPECT_TRUE(okHidden);
    EXPECT_TRUE(fieldDisabled);
    EXPECT_TRUE(grey);
    EXPECT_EQ(newDate, formatDate(today()).trimmed());
    EXPECT_EQ(newEstado, QStringLiteral("Pendiente"));
    EXPECT_EQ(offeredCaption, QStringLiteral("Mensaje de Confirmación    2,345.60"));
    EXPECT_EQ(sueldoAfterYes, QStringLiteral("2,345.60"));
    const QZNOMPER d = employee(QStringLiteral("D4"));
    EXPECT_EQ(d.SUELDOPRO, Decimal::fromString(QStringLiteral("2345.60")));
    EXPECT_EQ(d.FECSUELDOPRO, today());
    EXPECT_EQ(d.CODCAT, QStringLiteral("C1"));
    EXPECT_EQ(test::countRows(QZNOMPLO::def(), QStringLiteral("\"ESTADO\" = 'Procesado'")), 2);
}

TEST_F(LogrosTest, TheProposedSalaryIsReadAsShownOrRefused)
{
    QZ_REQUIRE_DB();
    addEmployee({QStringLiteral("E5"), QStringLiteral("Activo"), dayOf(2020, 1, 1)});
    setUnits(QStringLiteral("E5"), withUnits());
    {
        data::Table log(LOG), cat(CAT);
        LOG.CODLOGRO = 1;
        LOG.DESCRIP = QStringLiteral("Ascenso");
        ASSERT_TRUE(log.add());
        CAT.clear();
        CAT.CODORG = QStringLiteral("C1"); // the employee's category, proposed unchanged
        ASSERT_TRUE(cat.add());
    }
    const auto open = [&](const QString &typed, const std::function<void(Window &)> &then) {
        PER.clear();
        PER.FICHA = QStringLiteral("E5");
        TestSeam::onOpen(QStringLiteral("UpdateQzNomPlo"), [&](Window &f) {
            f.type(QStringLiteral("CODLOGRO"), QStringLiteral("1"));
            f.type(QStringLiteral("SUE_N"), typed);
            then(f);
        });
        return run(QStringLiteral("UpdateQzNomPlo"), InsertRecord);
    };
    // Never a comma as decimal mark, never rounded: refused, the form stays, nothing written.
    const struct {
        const char *typed, *message;
    } refused[] = {
        {"1500,50", "Use el punto como separador decimal."},
        {"1.500,50", "Use el punto como separador decimal."},
        {"1,50", "Use el punto como separador decimal."},
        {"1500.555", "El monto admite como máximo 2 decimales."},
        {"-1500", "El monto no puede ser negativo."},
        {"mil", "El monto indicado no es válido."},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.typed);
        TestSeam::clear();
        bool focusStayed = false;
        const int response = open(QString::fromUtf8(c.typed), [&](Window &f) {
            focusStayed = QApplication::focusWidget() == f.control(QStringLiteral("SUE_N"));
            f.press(QStringLiteral("&Aceptar"));
            focusStayed = focusStayed && QApplication::focusWidget() == f.control(QStringLiteral("SUE_N"));
            f.press(QStringLiteral("&Cancelar"));
        });
        EXPECT_EQ(response, int(RequestCancelled));
        EXPECT_TRUE(focusStayed);
        // On leaving the salary and on "&Aceptar": the entry's own message, nothing else.
        const QStringList shown = shownTexts();
        ASSERT_GE(shown.size(), 2);
        for (const QString &m : shown)
            EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.message))) << m.toStdString();
        EXPECT_EQ(test::countRows(QZNOMPLO::def()), 0);
    }
    // The grouping the program shows is read back as shown.
    TestSeam::clear();
    QString shownAfter;
    EXPECT_EQ(open(QStringLiteral("1,500.5"), [&](Window &f) {
                  shownAfter = f.text(QStringLiteral("SUE_N"));
                  f.press(QStringLiteral("&Aceptar"));
              }),
              int(RequestCompleted));
    EXPECT_EQ(shownAfter, QStringLiteral("1,500.50"));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(QStringLiteral(" // ")).toStdString();
    data::Table plo(PLO);
    PLO.clear();
    plo.set(QZNOMPLO::KEYPLO01);
    ASSERT_TRUE(plo.next());
    EXPECT_EQ(PLO.SUE_N, Decimal::fromString(QStringLiteral("1500.50")));
}

// A new installation has no change type (another module keeps them): the form says
// so once, when it opens, and where they are kept; Tab goes on through "&Tipo:" and the
// proposed payroll type, the list's button is off, and "&Aceptar" refuses the change
// with the same words, the focus on the type; nothing is written.
TEST_F(LogrosTest, WithNoChangeTypeTheFormSaysSoOnceAndTabGoesOn)
{
    QZ_REQUIRE_DB();
    addEmployee({QStringLiteral("F6"), QStringLiteral("Activo"), dayOf(2020, 1, 1)});
    setUnits(QStringLiteral("F6"), withUnits());
    {
        data::Table tip(TIP), cat(CAT);
        TIP.clear();
        TIP.CODTIP = 1;
        TIP.DESCRIP = QStringLiteral("Semanal");
        ASSERT_TRUE(tip.add());
        CAT.clear();
        CAT.CODORG = QStringLiteral("C1"); // the employee's category, proposed unchanged
        ASSERT_TRUE(cat.add());
    }
    const QString sinTipos = QStringLiteral("No hay tipos de aumentos registrados.|Los tipos de aumentos se registran en "
                                            "Configurador > Tipos > Tipos de aumentos (módulo SEVRANDOLI).");
    const auto tab = [](Window &) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    };
    bool listOpened = false;
    const struct {
        const char *what;
        std::function<void(Window &)> act;
        const char *focusOn; // where the focus is after `act`
        int told;            // times the clerk reads that there are no types
    } ways[] = {
        {"Tab through the empty type", [&](Window &f) {
             f.focusControl(f.control(QStringLiteral("CODLOGRO")));
             tab(f);
         }, "TIPNOM_N", 1},
        {"a code typed, then Tab", [](Window &f) { f.type(QStringLiteral("CODLOGRO"), QStringLiteral("7")); }, "TIPNOM_N", 1},
        {"entering the proposed payroll type", [](Window &f) { f.focusControl(f.control(QStringLiteral("TIPNOM_N"))); },
         "TIPNOM_N", 1},
        {"F2 in the type", [](Window &f) {
             f.focusControl(f.control(QStringLiteral("CODLOGRO")));
             QKeyEvent press(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
             QApplication::sendEvent(QApplication::focusWidget(), &press);
         }, "CODLOGRO", 1},
        {"\"&Aceptar\" with the type empty", [](Window &f) { f.press(QStringLiteral("&Aceptar")); }, "CODLOGRO", 2},
        {"\"&Aceptar\" with a code typed", [](Window &f) {
             f.type(QStringLiteral("CODLOGRO"), QStringLiteral("7"));
             f.press(QStringLiteral("&Aceptar"));
         }, "CODLOGRO", 2},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.what);
        TestSeam::clear();
        PER.clear();
        PER.FICHA = QStringLiteral("F6");
        QString focusOn;
        bool buttonOn = true;
        TestSeam::onOpen(QStringLiteral("SelectQzNomLog"), [&](Window &l) {
            listOpened = true;
            l.press(QStringLiteral("&Cerrar"));
        });
        TestSeam::onOpen(QStringLiteral("UpdateQzNomPlo"), [&](Window &f) {
            w.act(f);
            focusOn = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            buttonOn = f.control(QStringLiteral("CODLOGROBoton"))->isEnabled();
            f.press(QStringLiteral("&Cancelar"));
        });
        EXPECT_EQ(run(QStringLiteral("UpdateQzNomPlo"), InsertRecord), int(RequestCancelled));
        EXPECT_FALSE(listOpened);
        EXPECT_FALSE(buttonOn);
        EXPECT_EQ(focusOn, QString::fromLatin1(w.focusOn));
        EXPECT_EQ(shownTexts(), QStringList(w.told, sinTipos)) << shownTexts().join(QStringLiteral(" // ")).toStdString();
        EXPECT_EQ(test::countRows(QZNOMPLO::def()), 0);
    }
}

// A new row or a change is only for an employee on file: a number of no employee typed
// in "&Ficha:" and left unchosen opens no form, and says so; an employee that cannot be
// read is said to be unreadable, never missing. Both browses of one employee's rows.
TEST_F(LogrosTest, ARowIsRefusedForAnEmployeeNotOnFileOrUnreadable)
{
    QZ_REQUIRE_DB();
    addEmployee({QStringLiteral("K1"), QStringLiteral("Activo"), dayOf(2020, 1, 1)});
    recordstest::fake(QStringLiteral("SELECCIONARPERSONAL"), [] { GlobalResponse = RequestCancelled; });
    // Unreadable: the employees' table is renamed away while the browse is open.
    const QString per = data::Database::sqlName(QZNOMPER::def());
    const QString schema = per.left(per.lastIndexOf(QLatin1Char('.')) + 1); // empty, or "schema".
    const auto rename = [](const QString &from, const QString &to) {
        QString error;
        ASSERT_TRUE(data::Database::exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(from, to), {}, &error))
            << error.toStdString();
    };
    const struct {
        const char *browse, *form;
    } windows[] = {{"Aumentos_Br", "UpdateQzNomPlo"}, {"Suspensiones_Brw", "UpdateQzNomPpe"}};
    for (const auto &win : windows) {
        SCOPED_TRACE(win.browse);
        TestSeam::clear();
        QStringList formsOpened;
        QString focusOn, unreadable;
        TestSeam::onOpen(QString::fromLatin1(win.browse), [&](Window &w) {
            w.type(QStringLiteral("ficha"), QStringLiteral("NADIE")); // the list of employees is cancelled
            w.button(QStringLiteral("&Agregar"))->click();
            focusOn = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            // An employee on file that cannot be read when the row is to be added.
            w.type(QStringLiteral("ficha"), QStringLiteral("K1"));
            rename(per, QStringLiteral("qz_per_fuera"));
            w.button(QStringLiteral("&Agregar"))->click();
            rename(schema + QStringLiteral("qz_per_fuera"), data::Database::quote(QStringLiteral("QZNOMPER")));
            w.press(QStringLiteral("&Cerrar"));
        });
        TestSeam::onOpen(QString::fromLatin1(win.form), [&](Window &f) {
            formsOpened << f.procedureName();
            f.press(QStringLiteral("&Cancelar"));
        });
        run(QString::fromLatin1(win.browse));
        EXPECT_TRUE(formsOpened.isEmpty());
        EXPECT_EQ(focusOn, QStringLiteral("ficha"));
        const QStringList shown = shownTexts();
        ASSERT_EQ(shown.size(), 2) << shown.join(QStringLiteral(" // ")).toStdString();
        EXPECT_EQ(shown[0], QStringLiteral("La ficha NADIE no corresponde a ningún integrante registrado."));
        EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Error leyendo QZNOMPER| Error: "))) << shown[1].toStdString();
        EXPECT_EQ(test::countRows(QZNOMPLO::def()) + test::countRows(QZNOMPPE::def()), 0);
    }
}

// The salary a category offers is shown whole in the question's caption, however large.
TEST_F(LogrosTest, TheOfferOfTheLargestSalaryShowsItWhole)
{
    QZ_REQUIRE_DB();
    addEmployee({QStringLiteral("G7"), QStringLiteral("Activo"), dayOf(2020, 1, 1)});
    setUnits(QStringLiteral("G7"), withUnits());
    {
        data::Table cat(CAT), gru(GRU), log(LOG);
        CAT.clear();
        CAT.CODORG = QStringLiteral("C9");
        CAT.GR = QStringLiteral("G9");
        ASSERT_TRUE(cat.add());
        GRU.GR = QStringLiteral("G9");
        GRU.SUELDO = Decimal::fromString(QStringLiteral("9999999999999.99"));
        ASSERT_TRUE(gru.add());
        LOG.CODLOGRO = 1;
        LOG.DESCRIP = QStringLiteral("Ascenso");
        ASSERT_TRUE(log.add());
    }
    PER.clear();
    PER.FICHA = QStringLiteral("G7");
    QString sueldo;
    TestSeam::onOpen(QStringLiteral("UpdateQzNomPlo"), [&](Window &f) {
        f.type(QStringLiteral("CODLOGRO"), QStringLiteral("1"));
        TestSeam::answer(ui::BtnYes);
        f.type(QStringLiteral("CODCAT_N"), QStringLiteral("C9"));
        sueldo = f.text(QStringLiteral("SUE_N"));
        f.press(QStringLiteral("&Cancelar"));
    });
    run(QStringLiteral("UpdateQzNomPlo"), InsertRecord);
    ASSERT_EQ(TestSeam::messages().size(), 1);
    EXPECT_EQ(TestSeam::messages().first().caption, QStringLiteral("Mensaje de Confirmación9,999,999,999,999.99"));
    EXPECT_EQ(sueldo, QStringLiteral("9,999,999,999,999.99"));
}

// A change type picked shows its description beside its code: the entries keep their
// place and width, however long the description.
TEST_F(LogrosTest, AChangeTypesDescriptionMovesNoEntry)
{
    QZ_REQUIRE_DB();
    addEmployee({QStringLiteral("H8"), QStringLiteral("Activo"), dayOf(2020, 1, 1)});
    setUnits(QStringLiteral("H8"), withUnits());
    {
        data::Table log(LOG);
        LOG.CODLOGRO = 1;
        LOG.DESCRIP = QStringLiteral("AUMENTO POR MERITO");
        ASSERT_TRUE(log.add());
    }
    PER.clear();
    PER.FICHA = QStringLiteral("H8");
    QString shown;
    QStringList moved;
    TestSeam::onOpen(QStringLiteral("UpdateQzNomPlo"), [&](Window &f) {
        const auto places = [&] {
            QApplication::processEvents();
            f.layout()->activate();
            QMap<QString, QRect> at;
            for (QLineEdit *e : f.findChildren<QLineEdit *>())
                if (e->isVisible())
                    at.insert(e->objectName(), QRect(e->mapTo(&f, QPoint(0, 0)), e->size()));
            return at;
        };
        const QMap<QString, QRect> before = places();
        f.type(QStringLiteral("CODLOGRO"), QStringLiteral("1"));
        shown = f.text(QStringLiteral("CODLOGRODescripcion"));
        const QMap<QString, QRect> after = places();
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (after.value(it.key()) != it.value())
                moved << it.key();
        f.press(QStringLiteral("&Cancelar"));
    });
    run(QStringLiteral("UpdateQzNomPlo"), InsertRecord);
    EXPECT_EQ(shown, QStringLiteral("AUMENTO POR MERITO"));
    EXPECT_TRUE(moved.isEmpty()) << moved.join(QStringLiteral(", ")).toStdString();
}

// On a laptop screen the changes list opens wide enough for every column and tall
// enough for fifteen rows.
TEST_F(LogrosTest, TheChangesListOpensWithEveryColumnAndFifteenRows)
{
    QZ_REQUIRE_DB();
    int listWidth = 0, needed = 0, shownRows = 0;
    TestSeam::onOpen(QStringLiteral("Aumentos_Br"), [&](Window &w) {
        ui::Browse *list = listOf(w);
        listWidth = list->width();
        needed = list->columnsWidth();
        const QTableView *v = list->view();
        shownRows = (v->viewport()->height()) / v->verticalHeader()->defaultSectionSize();
        w.press(QStringLiteral("&Cerrar"));
    });
    run(QStringLiteral("Aumentos_Br"));
    EXPECT_GE(listWidth, needed);
    EXPECT_GE(shownRows, 15);
}
