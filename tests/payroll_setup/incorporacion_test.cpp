// Incorporating a concept's run lines into the marked accumulator types: the runs
// taken (closed, paid in the period, both ends), one row per line and marked type with
// its own control number and operation, missing employees, a failed write, the checks
// before the confirmation, the marks and the concept search.
#include "AcumFixture.h"

#include "payroll_setup/Incorporacion.h"
#include "ui/Browse.h"
#include "ui/Window.h"
#include "zundaril/Zundaril.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QSet>
#include <QTableView>

#include <utility>

using namespace acumtest;
using qz::test::columnTexts;
using qz::test::listOf;
using qz::test::selectRowWith;
using qz::test::shownTexts;
using qz::ui::Browse;
using qz::ui::Window;

namespace {

const qint32 kDesde = dayOf(2024, 3, 1), kHasta = dayOf(2024, 3, 31);

class IncorporacionTest : public AcumTest {
protected:
    void SetUp() override
    {
        AcumTest::SetUp();
        if (IsSkipped())
            return;
        empleado(QStringLiteral("001"), QStringLiteral("V-1"), QStringLiteral("UNO"));
        empleado(QStringLiteral("002"), QStringLiteral("V-2"), QStringLiteral("DOS"));
        concepto(100, QStringLiteral("SUELDO"));
        concepto(200, QStringLiteral("BONO"));
        for (const char *t : {"SI", "PA", "IP"})
            tipo(QString::fromLatin1(t), QStringLiteral("Tipo ") + QString::fromLatin1(t));
        relacion(100, QStringLiteral("IP"), QStringLiteral("S"));
        relacion(100, QStringLiteral("PA"), QStringLiteral("R"));
        relacion(100, QStringLiteral("SI"), QStringLiteral("S"));
        relacion(200, QStringLiteral("SI"), QStringLiteral("S"));
        // Runs around the period: before it, on both ends, open inside, after it.
        nomina(1, kDesde - 1, "C");
        nomina(2, kDesde, "C");
        nomina(3, kDesde + 10, "A");
        nomina(4, kHasta, "C");
        nomina(5, kHasta + 1, "C");
    }

    void nomina(qint32 codnom, qint32 fecha, const char *status, QStringList fichas = {"002", "001"})
    {
        Table hmv(HMV), mdt(MDT);
        HMV.clear();
        HMV.CODNOM = codnom;
        HMV.DESCRIP = QStringLiteral("Nomina %1").arg(codnom);
        HMV.FECHAPAGO = fecha;
        HMV.STATUS = QString::fromLatin1(status);
        ASSERT_TRUE(hmv.add());
        for (const QString &ficha : fichas)
            for (qint32 codcon : {100, 200}) {
                MDT.clear();
                MDT.CODNOM = codnom;
                MDT.CODCON = codcon;
                MDT.FICHA = ficha;
                MDT.TIPO = QStringLiteral("D");
                MDT.CANTIDAD = money("15");
                MDT.MONTO = money(ficha == QLatin1String("001") ? "-12.34" : "0");
                MDT.MONTOTOTAL = money("99.99");
                MDT.UNIDAD = QStringLiteral("QUINCENAS-LARGAS");
                MDT.REF7 = money("7.07");
                ASSERT_TRUE(mdt.add()) << mdt.errorText().toStdString();
            }
    }

    static void marcar(qint32 codcon, const QString &tac)
    {
        Table cta(CTA);
        CTA.CODCON = codcon;
        CTA.COD_TAC = tac;
        ASSERT_TRUE(cta.fetch(QZNOMCTA::KEYCTA01));
        CTA.EE = 1;
        ASSERT_TRUE(cta.put());
    }
    static int marcas()
    {
        QSqlQuery q;
        EXPECT_TRUE(Database::exec(q, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"EE\" <> 0")
                                          .arg(Database::sqlName(QZNOMCTA::def())),
                                   {}, nullptr));
        return q.next() ? q.value(0).toInt() : -1;
    }

    // Makes every clearing of a mark fail (on) or succeed again (off).
    static void fallaAlLimpiarMarcas(bool on)
    {
        const QString cta = Database::sqlName(QZNOMCTA::def());
        QStringList sql;
        if (Database::engine() == data::Engine::SQLite)
            sql << (on ? QStringLiteral("CREATE TRIGGER falla_marcas BEFORE UPDATE ON %1 WHEN NEW.\"EE\" = 0 "
                                        "BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END")
                       : QStringLiteral("DROP TRIGGER falla_marcas"));
        else if (on)
            sql << QStringLiteral("CREATE FUNCTION falla_marcas() RETURNS trigger AS $$ BEGIN IF NEW.\"EE\" = 0 THEN "
                                  "RAISE EXCEPTION 'falla inyectada'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                << QStringLiteral("CREATE TRIGGER falla_marcas BEFORE UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION falla_marcas()");
        else
            sql << QStringLiteral("DROP TRIGGER falla_marcas ON %1");
        for (const QString &s : sql) {
            QString error;
            ASSERT_TRUE(Database::exec(s.contains(QStringLiteral("%1")) ? s.arg(cta) : s, {}, &error)) << error.toStdString();
        }
    }

    // Opens the window, gives the period, highlights concept 100 and marks `tipos`
    // (clicking their marks), presses "Procesar" answering `answers`, then closes.
    void procesar(qint32 desde, qint32 hasta, const QStringList &tipos, QList<int> answers = {ui::BtnYes},
                  const QString &concepto = QStringLiteral("000100"))
    {
        TestSeam::onOpen(QStringLiteral("IncorporarConceptoAcum_brw"), [&](Window &w) {
            w.type(QStringLiteral("fechaDesde"), formatDate(desde));
            w.type(QStringLiteral("fechaHasta"), formatDate(hasta));
            Browse *conceptos = listOf(w);
            if (!concepto.isEmpty()) {
                EXPECT_TRUE(selectRowWith(conceptos, 0, concepto));
            }
            Browse *t = w.findChild<Browse *>(QStringLiteral("tipos"));
            t->setPageSize(30);
            for (const QString &tac : tipos) {
                const int row = int(columnTexts(t, 1).indexOf(tac));
                ASSERT_GE(row, 0) << tac.toStdString();
                ASSERT_TRUE(t->toggleMark(row, 0));
            }
            for (int a : answers)
                TestSeam::answer(a);
            w.press(QStringLiteral("Procesar"));
            w.press(QStringLiteral("&Cerrar"));
        });
        ASSERT_TRUE(ui::callProcedure(QStringLiteral("IncorporarConceptoAcum_brw")));
    }
};

TEST(IncorporacionRules, PeriodCheckAndRunsTaken)
{
    using payroll_setup::chequeoPeriodo;
    const struct {
        qint32 desde, hasta;
        const char *mensaje;
        bool enHasta;
    } checks[] = {{0, 10, "No ha indicado la fecha desde, del periodo.", false},
                  {0, 0, "No ha indicado la fecha desde, del periodo.", false},
                  {10, 0, "No ha indicado la fecha hasta, del periodo.", true},
                  {10, 9, "La fecha desde no puede ser mayor a la fecha hasta.", false},
                  {10, 10, "", false}};
    for (const auto &c : checks) {
        const auto r = chequeoPeriodo(c.desde, c.hasta);
        EXPECT_EQ(r.mensaje, QString::fromUtf8(c.mensaje)) << c.desde << "-" << c.hasta;
        EXPECT_EQ(r.enHasta, c.enHasta) << c.desde << "-" << c.hasta;
    }
    const struct {
        const char *status;
        qint32 fecha;
        bool taken;
    } runs[] = {{"C", 10, true}, {"C", 20, true}, {"C", 9, false}, {"C", 21, false}, {"A", 15, false}, {"X", 15, false}, {"c", 15, false}};
    for (const auto &r : runs)
        EXPECT_EQ(payroll_setup::nominaIncorporable(QString::fromLatin1(r.status), r.fecha, 10, 20), r.taken)
            << r.status << r.fecha;
}

TEST_F(IncorporacionTest, ClosedRunsOnBothEndsGiveOneRowPerLineAndMarkedType)
{
    procesar(kDesde, kHasta, {QStringLiteral("SI"), QStringLiteral("PA")});
    EXPECT_EQ(shownTexts(), QStringList{"¿Está Ud. Seguro de ejecutar este Proceso?|Este proceso puede demorar."});
    // Runs 2 and 4 (paid on the period's ends), lines 001 and 002, types SI and PA.
    QZNOMPTA r;
    Table pta(r);
    pta.setStart(QZNOMPTA::KEYPTA07);
    QStringList got;
    QSet<QString> controls;
    while (pta.next()) {
        controls.insert(r.CONTROL);
        got << QStringLiteral("%1 %2 %3 %4 %5 %6-%7-%8 %9")
                   .arg(r.CODNOM)
                   .arg(r.FICHA, r.CEDULA, r.COD_TAC, r.OPERACION)
                   .arg(r.ANIOA)
                   .arg(r.MESA)
                   .arg(r.DIAA)
                   .arg(r.FECHA == (r.CODNOM == 2 ? kDesde : kHasta) ? QStringLiteral("fecha") : QStringLiteral("?"));
        EXPECT_EQ(r.CODCON, 100);
        EXPECT_EQ(r.MONTORESUL, money(r.FICHA == QLatin1String("001") ? "-12.34" : "0"));
        EXPECT_EQ(r.REFER, money("15"));
        EXPECT_EQ(r.MONTOTOTAL, money("99.99"));
        EXPECT_EQ(r.REF7, money("7.07"));
        EXPECT_EQ(r.UNIDAD, QStringLiteral("QUINCENAS-"));
        EXPECT_EQ(r.TIPCON, QStringLiteral("D"));
    }
    got.sort();
    EXPECT_EQ(got, (QStringList{"2 001 V-1 PA R 2024-3-1 fecha", "2 001 V-1 SI S 2024-3-1 fecha",
                                "2 002 V-2 PA R 2024-3-1 fecha", "2 002 V-2 SI S 2024-3-1 fecha",
                                "4 001 V-1 PA R 2024-3-31 fecha", "4 001 V-1 SI S 2024-3-31 fecha",
                                "4 002 V-2 PA R 2024-3-31 fecha", "4 002 V-2 SI S 2024-3-31 fecha"}));
    EXPECT_EQ(controls.size(), 8) << "every row its own control number";
    EXPECT_EQ(marcas(), 0);
    // The next control number follows the block the batch took.
    bool numeric = false;
    const qint64 next = zundaril::GETNUMCONTROL().toLongLong(&numeric);
    ASSERT_TRUE(numeric);
    for (const QString &c : controls)
        EXPECT_LT(c.toLongLong(), next);
    EXPECT_TRUE(controls.contains(QString::number(next - 1)));
    EXPECT_TRUE(controls.contains(QString::number(next - 8)));

    // Twice over the same period: the rows are added again.
    procesar(kDesde, kHasta, {QStringLiteral("IP")});
    EXPECT_EQ(test::countRows(QZNOMPTA::def()), 12);
}

TEST_F(IncorporacionTest, MissingEmployeeWarnsOncePerMarkedTypeTheRestCommits)
{
    nomina(6, kDesde + 3, "C", {QStringLiteral("009"), QStringLiteral("001")});
    procesar(kDesde, kHasta, {QStringLiteral("SI"), QStringLiteral("IP")});
    const QString aviso = QStringLiteral("Error leyendo la ficha de integrante 009 Error: El registro no se encuentra");
    EXPECT_EQ(shownTexts(), (QStringList{"¿Está Ud. Seguro de ejecutar este Proceso?|Este proceso puede demorar.", aviso, aviso}));
    EXPECT_EQ(TestSeam::messages().back().caption, ui::kCaptionAdvertencia);
    // Runs 2, 4 (two lines each) and 6 (one line with an employee), two types each.
    EXPECT_EQ(test::countRows(QZNOMPTA::def()), 10);
}

// The please-wait lines name every run read and, in each run taken, every line of the
// concept in line-key order, whether a type is marked or not.
TEST_F(IncorporacionTest, ThePleaseWaitLinesNameEachRunAndEachLineTaken)
{
    nomina(6, kDesde + 3, "C", {QStringLiteral("009"), QStringLiteral("001")});
    const auto run = [](int n) { return QStringLiteral("Procesando Nomina / Planilla Nomina %1|").arg(n); };
    const auto line = [&run](int n, const char *ficha) { return run(n) + QStringLiteral("Procesando Ficha Nro. ") + ficha; };
    const QStringList expected{run(1), run(2), line(2, "001"), line(2, "002"), run(3), run(4), line(4, "001"),
                               line(4, "002"), run(5), run(6), line(6, "001"), line(6, "009")};
    for (const bool marked : {false, true}) {
        if (marked)
            marcar(100, QStringLiteral("SI"));
        QStringList seen;
        const payroll_setup::Incorporacion r = payroll_setup::incorporarConcepto(100, kDesde, kHasta, [&seen] {
            seen << GLO.MENSAJE2 + QLatin1Char('|') + GLO.MENSAJE3;
        });
        EXPECT_EQ(seen, expected) << (marked ? "marked" : "none marked");
        EXPECT_EQ(r.filas, marked ? 5 : 0);
        EXPECT_EQ(r.avisos.size(), marked ? 1 : 0);
    }
}

TEST_F(IncorporacionTest, ATypeMarkedWhileTheBatchRunsIsNotTaken)
{
    marcar(100, QStringLiteral("SI"));
    bool marked = false;
    // Another mark arrives once the batch has counted its rows and reserved their
    // control numbers: the batch adds the rows it counted, inside its block.
    const payroll_setup::Incorporacion r = payroll_setup::incorporarConcepto(100, kDesde, kHasta, [&] {
        if (!std::exchange(marked, true)) {
            ASSERT_TRUE(Database::exec(QStringLiteral("UPDATE %1 SET \"EE\" = 1 WHERE \"CODCON\" = 100 AND \"COD_TAC\" = 'PA'")
                                           .arg(Database::sqlName(QZNOMCTA::def()))));
        }
    });
    ASSERT_TRUE(r.iniciada);
    EXPECT_FALSE(r.fallo) << r.error.toStdString();
    EXPECT_EQ(r.filas, 4); // runs 2 and 4, two lines each, type SI only
    QStringList types;
    QSet<QString> controls;
    for (const QString &f : filas()) {
        types << f.section(QLatin1Char('|'), 1, 1);
        controls.insert(f.section(QLatin1Char('|'), 8, 8));
    }
    EXPECT_EQ(types, QStringList(4, QStringLiteral("SI")));
    // The next control number follows the block: no row took one of it.
    const qint64 next = zundaril::GETNUMCONTROL().toLongLong();
    for (const QString &c : controls)
        EXPECT_LT(c.toLongLong(), next);
    EXPECT_EQ(controls.size(), 4);
}

TEST_F(IncorporacionTest, FailedAddRollsAllBackAndStillClearsTheMarks)
{
    fallaEnTipo(QStringLiteral("SI"));
    marcar(200, QStringLiteral("SI")); // another concept's mark goes only when the window closes
    TestSeam::onOpen(QStringLiteral("IncorporarConceptoAcum_brw"), [&](Window &w) {
        w.type(QStringLiteral("fechaDesde"), formatDate(kDesde));
        w.type(QStringLiteral("fechaHasta"), formatDate(kHasta));
        EXPECT_TRUE(selectRowWith(listOf(w), 0, QStringLiteral("000100")));
        Browse *t = w.findChild<Browse *>(QStringLiteral("tipos"));
        t->setPageSize(30);
        for (int row = 0; row < t->rowCount(); ++row)
            ASSERT_TRUE(t->toggleMark(row, 0)); // IP, PA, SI
        TestSeam::answer(ui::BtnYes);
        w.press(QStringLiteral("Procesar"));
        EXPECT_EQ(marcas(), 1) << "the concept's marks are cleared after the failure";
        w.press(QStringLiteral("&Cerrar"));
    });
    ASSERT_TRUE(ui::callProcedure(QStringLiteral("IncorporarConceptoAcum_brw")));
    EXPECT_EQ(test::countRows(QZNOMPTA::def()), 0) << filas().join(QStringLiteral("\n")).toStdString();
    const auto shown = TestSeam::messages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[1].text.startsWith(QStringLiteral("Ha ocurrido un error fatal, el proceso se cancelará. Error : ")))
        << shown[1].text.toStdString();
    EXPECT_TRUE(shown[1].text.contains(QStringLiteral("falla inyectada")));
    EXPECT_EQ(shown[1].caption, ui::kCaptionError);
    EXPECT_EQ(marcas(), 0);
}

// The marks go with the rows they produced: a process stopped before its marks are
// cleared (here the clearing fails) leaves neither, so the next one counts each line once.
TEST_F(IncorporacionTest, TheMarksAreClearedWithTheRowsTheyProduced)
{
    marcar(100, QStringLiteral("SI"));
    fallaAlLimpiarMarcas(true);
    payroll_setup::Incorporacion r = payroll_setup::incorporarConcepto(100, kDesde, kHasta);
    EXPECT_TRUE(r.fallo);
    EXPECT_TRUE(r.error.contains(QStringLiteral("falla inyectada"))) << r.error.toStdString();
    EXPECT_EQ(test::countRows(QZNOMPTA::def()), 0);
    EXPECT_EQ(marcas(), 1);

    fallaAlLimpiarMarcas(false);
    for (int vez = 0; vez < 2; ++vez) { // the second time nothing is marked any more
        r = payroll_setup::incorporarConcepto(100, kDesde, kHasta);
        EXPECT_FALSE(r.fallo) << r.error.toStdString();
        EXPECT_EQ(test::countRows(QZNOMPTA::def()), 4); // runs 2 and 4, two lines each, type SI
        EXPECT_EQ(marcas(), 0);
    }
}

TEST_F(IncorporacionTest, ChecksBeforeTheConfirmationAndClosingClearsMarks)
{
    const struct {
        const char *name;
        qint32 desde, hasta;
        const char *concepto;
        const char *mensaje;
    } cases[] = {{"desde ilegible", -1, kHasta, "000100", "La fecha indicada no es válida."},
                 {"sin desde", 0, kHasta, "000100", "No ha indicado la fecha desde, del periodo."},
                 {"sin hasta", kDesde, 0, "000100", "No ha indicado la fecha hasta, del periodo."},
                 {"al revés", kHasta, kDesde, "000100", "La fecha desde no puede ser mayor a la fecha hasta."},
                 {"sin concepto", kDesde, kHasta, "", "No ha indicado el concepto."}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestSeam::clear();
        TestSeam::onOpen(QStringLiteral("IncorporarConceptoAcum_brw"), [&](Window &w) {
            // -1: a date that does not exist, which names its own problem.
            w.type(QStringLiteral("fechaDesde"), c.desde < 0 ? QStringLiteral("31/02/2024") : formatDate(c.desde));
            w.type(QStringLiteral("fechaHasta"), formatDate(c.hasta));
            Browse *conceptos = listOf(w);
            if (*c.concepto == 0) { // a search that finds nothing leaves no concept highlighted
                w.press(QStringLiteral("&Buscar"));
                w.type(QStringLiteral("campoinfo"), QStringLiteral("NADA"));
                EXPECT_EQ(conceptos->rowCount(), 0);
            }
            Browse *t = w.findChild<Browse *>(QStringLiteral("tipos"));
            if (t->rowCount() > 0) {
                ASSERT_TRUE(t->toggleMark(0, 0));
            }
            // Leaving the end date for "Procesar" may warn already; each press warns once more.
            qsizetype before = shownTexts().size();
            w.press(QStringLiteral("Procesar"));
            EXPECT_EQ(shownTexts().size(), before + 1);
            // A click without the focus arriving (the mouse on a focused button): checked too.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
            QApplication::sendEvent(w.control(QStringLiteral("fechaDesde")), &key);
            before = shownTexts().size();
            w.button(QStringLiteral("Procesar"))->click();
            EXPECT_EQ(shownTexts().size(), before + 1);
            w.press(QStringLiteral("&Cerrar"));
        });
        ASSERT_TRUE(ui::callProcedure(QStringLiteral("IncorporarConceptoAcum_brw")));
        const QStringList shown = shownTexts();
        EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()), QSet<QString>{QString::fromUtf8(c.mensaje)})
            << "no confirmation";
        EXPECT_EQ(test::countRows(QZNOMPTA::def()), 0);
        EXPECT_EQ(marcas(), 0) << "closing clears the marks";
    }
}

// Keyboard only, both dates blank: Tab reaches "Procesar", whose check tells the first
// missing date once and sends the clerk to it. The box closing brings nothing back (the
// seam fails a message that comes back by itself); the next move there checks again,
// and Esc closes the window.
TEST_F(IncorporacionTest, TabToProcesarWithNoDatesWarnsOnceAndTheWindowStillCloses)
{
    const QString sinDesde = QStringLiteral("No ha indicado la fecha desde, del periodo.");
    TestSeam::onOpen(QStringLiteral("IncorporarConceptoAcum_brw"), [&](Window &w) {
        const auto press = [](int k) {
            QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
            QApplication::sendEvent(QApplication::focusWidget(), &e);
        };
        QWidget *desde = w.control(QStringLiteral("fechaDesde"));
        QStringList path;
        for (int i = 0; i < 10 && shownTexts().isEmpty(); ++i) {
            press(Qt::Key_Tab);
            path << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(shownTexts(), QStringList{sinDesde}) << path.join(QStringLiteral(" ")).toStdString();
        EXPECT_EQ(QApplication::focusWidget(), desde);
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        EXPECT_EQ(shownTexts(), (QStringList{sinDesde, sinDesde}));
        EXPECT_EQ(QApplication::focusWidget(), desde);
        press(Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    ASSERT_TRUE(ui::callProcedure(QStringLiteral("IncorporarConceptoAcum_brw")));
    EXPECT_TRUE(TestSeam::closedBySeam().isEmpty());
    EXPECT_EQ(shownTexts().size(), 2);
}

// Another concept's accumulator types show from the first, highlighted, whichever type
// of the last concept was.
TEST_F(IncorporacionTest, AnotherConceptsTypesShowFromTheFirst)
{
    concepto(50, QStringLiteral("PRIMA"));
    for (const char *t : {"IP", "PA", "SI"})
        relacion(50, QString::fromLatin1(t), QStringLiteral("S"));
    QString first, highlighted;
    TestSeam::onOpen(QStringLiteral("IncorporarConceptoAcum_brw"), [&](Window &w) {
        Browse *conceptos = listOf(w);
        Browse *t = w.findChild<Browse *>(QStringLiteral("tipos"));
        EXPECT_TRUE(selectRowWith(conceptos, 0, QStringLiteral("000100")));
        t->selectRow(2);
        EXPECT_TRUE(selectRowWith(conceptos, 0, QStringLiteral("000050")));
        first = t->cell(0, 1);
        highlighted = t->cell(t->view()->currentIndex().row(), 1);
        w.press(QStringLiteral("&Cerrar"));
    });
    ASSERT_TRUE(ui::callProcedure(QStringLiteral("IncorporarConceptoAcum_brw")));
    EXPECT_EQ(first, QStringLiteral("IP"));
    EXPECT_EQ(highlighted, QStringLiteral("IP"));
}

TEST_F(IncorporacionTest, ConceptSearchMatchesSpecialCharactersLiterally)
{
    concepto(300, QStringLiteral("BONO 10%"));
    concepto(301, QStringLiteral("BONO 100"));
    concepto(302, QStringLiteral("PRIMA_A"));
    concepto(303, QStringLiteral("PRIMAXA"));
    concepto(304, QStringLiteral("O'HARA \\ X"));
    const struct {
        const char *eleccion, *texto;
        QStringList codigos;
    } cases[] = {{"Descripción", "bono 10%", {"000300"}},
                 {"Descripción", "PRIMA_", {"000302"}},
                 {"Descripción", "PRIMA?A", {"000303", "000302"}},
                 {"Descripción", "O'HARA \\", {"000304"}},
                 {"Descripción", "*100", {"000301"}},
                 {"Código", "30*", {"000300", "000301", "000302", "000303", "000304"}},
                 {"Código", "2", {"000200"}}};
    // Top to bottom: "&Buscar", the search group it enables, "&Cerrar".
    TestSeam::onOpen(QStringLiteral("IncorporarConceptoAcum_brw"), [&](Window &w) {
        const auto top = [&w](const QString &name) {
            QWidget *c = w.control(name);
            return c ? c->mapTo(&w, QPoint(0, 0)).y() : -1;
        };
        EXPECT_LT(top(QStringLiteral("&Buscar")), top(QStringLiteral("busquedas")));
        EXPECT_LT(top(QStringLiteral("busquedas")), top(QStringLiteral("&Cerrar")));
        w.press(QStringLiteral("&Cerrar"));
    });
    ASSERT_TRUE(ui::callProcedure(QStringLiteral("IncorporarConceptoAcum_brw")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texto);
        TestSeam::onOpen(QStringLiteral("IncorporarConceptoAcum_brw"), [&](Window &w) {
            w.press(QStringLiteral("&Buscar"));
            w.press(QString::fromUtf8(c.eleccion));
            w.type(QStringLiteral("campoinfo"), QString::fromUtf8(c.texto));
            EXPECT_EQ(columnTexts(listOf(w), 0), c.codigos);
            w.press(QStringLiteral("&Cerrar"));
        });
        ASSERT_TRUE(ui::callProcedure(QStringLiteral("IncorporarConceptoAcum_brw")));
    }
}

} // namespace
