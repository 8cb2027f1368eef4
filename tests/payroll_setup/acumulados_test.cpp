// The accumulator rules without windows: the concept cascade (one transaction, the
// movement of one employee only), signing and exact totals, the step to the next
// employee with rows.
#include "AcumFixture.h"

#include "payroll_setup/Acumulados.h"
#include "support/ColleagueLock.h"
#include "ui/PleaseWait.h"
#include "zundaril/Zundaril.h"

#include <optional>

using namespace acumtest;
using namespace qz::payroll_setup;

namespace {

const qint32 kDia = qz::dayOf(2024, 3, 15);

class CascadaTest : public AcumTest {
protected:
    void SetUp() override
    {
        AcumTest::SetUp();
        if (IsSkipped())
            return;
        empleado(QStringLiteral("001"), QStringLiteral("V-1"), QStringLiteral("PEREZ JUAN"));
        empleado(QStringLiteral("002"), QStringLiteral("V-1"), QStringLiteral("GOMEZ ANA")); // same identity number
        concepto(10, QStringLiteral("SUELDO"), QStringLiteral("D"), QStringLiteral("A"));
        concepto(20, QStringLiteral("BONO"));
        concepto(30, QStringLiteral("SIN RELACION"));
        relacion(10, QStringLiteral("CON"), QStringLiteral("S"));
        relacion(10, QStringLiteral("SI"), QStringLiteral("R"));
        relacion(10, QStringLiteral("PA"), QStringLiteral("S"));
        relacion(20, QStringLiteral("SI"), QStringLiteral("S")); // no "CON" row
    }

    // The form's row for a new movement of concept `codcon`.
    QZNOMPTA nuevo(qint32 codcon, const char *monto)
    {
        QZNOMPTA r;
        r.CODCON = codcon;
        r.FECHA = kDia;
        r.MONTORESUL = money(monto);
        r.MONTOTOTAL = money(monto);
        r.REF3 = money("1.25");
        return r;
    }
    bool insertar(qint32 codcon, const char *monto, int *written = nullptr)
    {
        Table per(PER), con(CON);
        PER.clear();
        PER.FICHA = QStringLiteral("001");
        EXPECT_TRUE(per.fetch(QZNOMPER::KEYPER03));
        CON.clear();
        CON.CODCON = codcon;
        EXPECT_TRUE(con.fetch(QZNOMCON::KEYCON01));
        QString error;
        const bool ok = cascadaInsertar(nuevo(codcon, monto), PER, CON, &error, written);
        error_ = error;
        return ok;
    }
    QString error_;
};

TEST_F(CascadaTest, InsertWritesOneRowPerTypeTheConceptFeeds)
{
    // concept -> rows written as "tac op"
    const struct {
        qint32 codcon;
        QStringList rows;
    } cases[] = {
        {10, {QStringLiteral("CON S"), QStringLiteral("PA S"), QStringLiteral("SI R")}},
        {20, {QStringLiteral("SI S")}},
        {30, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codcon);
        int written = -1;
        ASSERT_TRUE(insertar(c.codcon, "1500.50", &written)) << error_.toStdString();
        EXPECT_EQ(written, c.rows.size());
        QZNOMPTA r;
        Table pta(r);
        QStringList got, controls;
        r.CODCON = c.codcon;
        r.CEDULA = QStringLiteral("V-1");
        r.FECHA = kDia;
        pta.set(QZNOMPTA::KEYPTA05);
        while (pta.next() && r.CODCON == c.codcon) {
            got << r.COD_TAC + QLatin1Char(' ') + r.OPERACION;
            controls << r.CONTROL;
            EXPECT_EQ(r.FICHA, QStringLiteral("001"));
            EXPECT_EQ(r.CODNOM, 0);
            EXPECT_EQ(r.ANIOA, 2024);
            EXPECT_EQ(r.MESA, 3);
            EXPECT_EQ(r.DIAA, 15);
            EXPECT_EQ(r.MONTORESUL, money("1500.50"));
            EXPECT_EQ(r.REF3, money("1.25"));
            EXPECT_EQ(r.UNIDAD, c.codcon == 10 ? QStringLiteral("D") : QStringLiteral("M"));
        }
        got.sort();
        EXPECT_EQ(got, c.rows);
        controls.removeDuplicates();
        EXPECT_EQ(controls.size(), c.rows.size()) << "each row its own control number";
        for (const QString &ctl : controls)
            EXPECT_FALSE(ctl.isEmpty());
    }
}

// A colleague holding the control counter (writing its row; on SQLite also reading the
// file, which holds the commit up): the cascade waits a moment quietly, then with the
// please-wait window, and gives up in Spanish with no row written (naming the counter
// where the counter itself was held; on SQLite the whole file: the data). A colleague who lets
// go while the window is up: the rows are written on that second try, once.
TEST_F(CascadaTest, AColleagueHoldingTheControlCounterIsWaitedForThenRefusedInSpanish)
{
    ASSERT_FALSE(zundaril::GETNUMCONTROL().isEmpty()) << zundaril::lastError().toStdString(); // the counter row exists
    const QString control = Database::sqlName(QZNOMNUMCTL::def());
    using Colleague = std::optional<test::ColleagueLock>;
    zundaril::setCounterWaitsForTest(50, 300);
    for (const auto &c : test::counterColleagues(control, "VALOR")) {
        SCOPED_TRACE(c.name);
        const int windows = ui::windowMenOpenCount();
        const qint64 rows = test::countRows(QZNOMPTA::def());
        {
            Colleague colleague;
            c.hold(colleague);
            EXPECT_EQ(insertar(10, "100.00"), !c.holdsUp) << error_.toStdString();
            if (c.holdsUp) {
                EXPECT_EQ(error_, cascadaError(c.holdsTheCounter ? zundaril::counterBusyText()
                                                                 : Database::colleagueBusyText()));
            }
            EXPECT_EQ(ui::windowMenOpenCount(), windows + (c.holdsUp ? 1 : 0));
            EXPECT_FALSE(ui::windowMenOpen());
        }
        EXPECT_EQ(test::countRows(QZNOMPTA::def()), rows + (c.holdsUp ? 0 : 3));

        Colleague colleague;
        c.hold(colleague);
        test::OnWaitingWindow letGo([&] { colleague.reset(); });
        int written = -1;
        EXPECT_TRUE(insertar(10, "100.00", &written)) << error_.toStdString();
        EXPECT_EQ(written, 3);
        EXPECT_EQ(ui::windowMenOpenCount(), windows + (c.holdsUp ? 2 : 0));
        EXPECT_EQ(test::countRows(QZNOMPTA::def()), rows + (c.holdsUp ? 3 : 6));
    }
    zundaril::setCounterWaitsForTest(-1, -1);
}

// The movement of employee 001, concept 10, 15/03/2024, run 0 (with a duplicate entered
// by hand for the same day), and the rows the cascade must leave alone.
class MovimientoTest : public CascadaTest {
protected:
    void SetUp() override
    {
        CascadaTest::SetUp();
        if (IsSkipped())
            return;
        fila({"001", "V-1", "CON", 10, kDia, "100.00", "S"});
        fila({"001", "V-1", "SI", 10, kDia, "100.00", "R"});
        fila({"001", "V-1", "PA", 10, kDia, "100.00", "S"});
        fila({"001", "V-1", "CON", 10, kDia, "40.00", "S"});          // duplicate: same movement
        fila({"001", "V-1", "CON", 10, kDia, "70.00", "S", 5});       // from payroll run 5
        fila({"002", "V-1", "CON", 10, kDia, "80.00", "S"});          // same identity, other employee
        fila({"001", "V-1", "CON", 10, kDia + 1, "90.00", "S"});      // other day
        fila({"001", "V-1", "CON", 20, kDia, "60.00", "S"});          // other concept
        antes_ = filas();
    }
    QZNOMPTA delForm()
    {
        QZNOMPTA r = nuevo(10, "555.55");
        r.FICHA = QStringLiteral("001");
        r.CEDULA = QStringLiteral("V-1");
        r.CODNOM = 0;
        return r;
    }
    QStringList antes_;
};

TEST_F(MovimientoTest, ChangeAndDeleteReachTheWholeMovementOfThatEmployeeOnly)
{
    int written = 0;
    QString error;
    ASSERT_TRUE(cascadaModificar(delForm(), &error, &written)) << error.toStdString();
    EXPECT_EQ(written, 4);
    QStringList expected;
    for (const QString &row : antes_) {
        QStringList p = row.split(QLatin1Char('|'));
        const bool inMovement = p[0] == QLatin1String("001") && p[2] == QLatin1String("10")
            && p[3] == QString::number(kDia) && p[5] == QLatin1String("0");
        if (inMovement)
            p[6] = p[7] = QStringLiteral("555.55"); // type, operation and control kept
        expected << p.join(QLatin1Char('|'));
    }
    expected.sort();
    EXPECT_EQ(filas(), expected);

    ASSERT_TRUE(cascadaEliminar(delForm(), &error, &written)) << error.toStdString();
    EXPECT_EQ(written, 4);
    QStringList left;
    for (const QString &row : expected)
        if (!row.contains(QStringLiteral("555.55")))
            left << row;
    EXPECT_EQ(filas(), left);
    EXPECT_EQ(filas().size(), 4);
}

TEST_F(MovimientoTest, AFailureAtTheSecondRowLeavesTheTableAsItWas)
{
    fallaEnTipo(QStringLiteral("SI"));
    QString error;
    EXPECT_FALSE(cascadaModificar(delForm(), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error: Actualizando Alias de Acumulados, Error : ")));
    EXPECT_TRUE(error.endsWith(QStringLiteral("| El Proceso se cancelará.")));
    EXPECT_TRUE(error.contains(QStringLiteral("falla inyectada"))) << error.toStdString();
    EXPECT_EQ(filas(), antes_);

    EXPECT_FALSE(cascadaEliminar(delForm(), &error));
    EXPECT_EQ(filas(), antes_);

    EXPECT_FALSE(insertar(10, "1.00")) << "CON is written before SI";
    EXPECT_EQ(filas(), antes_);
}

// ---- signing and totals --------------------------------------------------------------

TEST_F(CascadaTest, TotalsSignTheRowsAndSumExactly)
{
    const qint32 y = qz::dayOf(2024, 1, 10);
    fila({"001", "V-1", "CON", 10, y, "100.10", "S"});
    fila({"001", "V-1", "CON", 10, y, "30.05", "R"});
    fila({"001", "V-1", "CON", 10, y, "5.00", "r"});   // lower case: adds
    fila({"001", "V-1", "CON", 10, y, "-7.00", "R"});  // subtracting a negative: positive
    fila({"001", "V-1", "CON", 10, y, "0", "S"});      // only the net
    fila({"001", "V-1", "CON", 10, y, "999999999999999.99", "S"}); // 15 digits keep their cents
    fila({"001", "V-1", "CON", 10, y, "0.01", "S"});
    fila({"001", "V-1", "SI", 10, y, "1000", "S"});    // other type
    fila({"001", "V-1", "CON", 10, qz::dayOf(2023, 5, 1), "1000", "S"}); // other year
    fila({"002", "V-1", "CON", 10, y, "1000", "S"});   // other employee

    AcumSeleccion s;
    s.ficha = QStringLiteral("001");
    s.codcon = 10;
    s.anio = 2024;
    AcumTotales t;
    ASSERT_TRUE(acumTotales(s, t));
    EXPECT_EQ(t.positivo.toString(2), QStringLiteral("1000000000000112.10"));
    EXPECT_EQ(t.negativo.toString(2), QStringLiteral("-30.05"));
    EXPECT_EQ(t.saldo.toString(2), QStringLiteral("1000000000000082.05"));
    EXPECT_EQ(signedAmount(QStringLiteral("R"), money("-7")), money("7"));
    EXPECT_EQ(signedAmount(QStringLiteral("r"), money("5")), money("5"));

    // By type, between dates, and "Desde" after "Hasta".
    s.porTipo = true;
    s.codTac = QStringLiteral("SI");
    s.porAnio = false;
    s.desde = qz::dayOf(2024, 1, 1);
    s.hasta = qz::dayOf(2024, 12, 31);
    ASSERT_TRUE(acumTotales(s, t));
    EXPECT_EQ(t.saldo.toString(2), QStringLiteral("1000.00"));
    std::swap(s.desde, s.hasta);
    ASSERT_TRUE(acumTotales(s, t));
    EXPECT_TRUE(t.saldo.isZero() && t.positivo.isZero() && t.negativo.isZero());

    // Values reach SQL bound: quotes and wildcards match only themselves.
    for (const QString &odd : {QStringLiteral("0%"), QStringLiteral("'0"), QStringLiteral("00_"), QStringLiteral("*")}) {
        s.ficha = odd;
        s.codTac = QStringLiteral("S%");
        ASSERT_TRUE(acumTotales(s, t));
        EXPECT_TRUE(t.saldo.isZero());
    }
}

// ---- the step to the next employee ----------------------------------------------------

TEST_F(CascadaTest, StepFindsTheNearestEmployeeWithRowsOfTheConceptOrTypeInTheYear)
{
    const qint32 d24 = qz::dayOf(2024, 2, 1), d23 = qz::dayOf(2023, 2, 1);
    fila({"A01", "1", "CON", 10, d24, "1"});
    fila({"A02", "2", "CON", 11, d24, "1"}); // other concept only
    fila({"A03", "3", "CON", 10, d23, "1"}); // other year only
    fila({"A04", "4", "SI", 10, d24, "1"});  // concept 10 under another type
    fila({"A05", "5", "CON", 10, d24, "1"});
    fila({"A05", "5", "CON", 10, d24 + 3, "1"});

    const struct {
        const char *held;
        bool porTipo, forward;
        const char *expect; // nullptr: "No hay mas que mostrar"
    } cases[] = {
        {"A01", false, true, "A04"},  // by concept any type counts (the concept key)
        {"A04", false, true, "A05"},
        {"A05", false, true, nullptr},
        {"A05", false, false, "A04"},
        {"A01", false, false, nullptr},
        {"", false, true, "A01"},
        {"A01", true, true, "A02"},   // type CON in 2024, any concept
        {"A02", true, true, "A05"},   // A03 only 2023, A04 only SI
        {"A05", true, false, "A02"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.held) + (c.porTipo ? " tipo" : " concepto") + (c.forward ? " >" : " <"));
        const auto got = siguienteFicha(QString::fromLatin1(c.held), 2024, c.porTipo, 10, QStringLiteral("CON"), c.forward);
        if (c.expect)
            EXPECT_EQ(got.value_or(QStringLiteral("<none>")), QString::fromLatin1(c.expect));
        else
            EXPECT_FALSE(got.has_value()) << got->toStdString();
    }
}

} // namespace
