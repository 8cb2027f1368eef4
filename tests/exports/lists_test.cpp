// Meal-voucher lists, client billing sheets and the active staff list.
#include "ExportFixture.h"
#include "exports/MealVoucher.h"
#include "exports/TavrelBilling.h"
#include "data/Transaction.h"
#include "support/Wait.h"

#include <QApplication>
#include <algorithm>
#include <future>
#include <thread>

using namespace qz;
using test::dec;
using test::ExportTest;
using test::Xlsx;
using ui::Window;

namespace {

// Whether the index of key `k` of company table `t` is in the database.
bool hasKeyIndex(const data::TableDef &t, const data::KeyDef &k)
{
    const QString sql = data::Database::engine() == data::Engine::PostgreSQL
        ? QStringLiteral("SELECT 1 FROM pg_indexes WHERE schemaname = 'public' AND indexname = ?")
        : QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?");
    QSqlQuery q;
    return data::Database::exec(q, sql, {data::Database::indexName(t, k)}, nullptr) && q.next();
}

class ListsTest : public ExportTest {
protected:
    static void accumulator(const QString &ficha, const QString &cedula, const QString &tac, qint32 codcon, int fecha,
                            const char *operacion, const char *monto)
    {
        data::Table pta(PTA);
        PTA.clear();
        PTA.FICHA = ficha;
        PTA.CEDULA = cedula;
        PTA.COD_TAC = tac;
        PTA.CODCON = codcon;
        PTA.FECHA = fecha;
        PTA.OPERACION = QString::fromLatin1(operacion);
        PTA.MONTORESUL = dec(monto);
        ASSERT_TRUE(pta.add()) << pta.errorText().toStdString();
    }
    static void position(const QString &code, const QString &name)
    {
        data::Table car(CAR);
        CAR.clear();
        CAR.COD_CAR = code;
        CAR.DES_CAR = name;
        ASSERT_TRUE(car.add());
    }
    template <class R>
    static void unit(R &buffer, qint32 code, const QString &name)
    {
        data::Table t(buffer);
        buffer.clear();
        t.def().set(&buffer, 0, code);
        buffer.DESCRIP = name;
        ASSERT_TRUE(t.add());
    }
    void mealVoucher(const char *procedure, const char *valor)
    {
        run(QString::fromLatin1(procedure), [=](Window &w) {
            w.type(QStringLiteral("concepto"), QStringLiteral("500"));
            w.type(QStringLiteral("fechaDesde"), QStringLiteral("01/03/2024"));
            w.type(QStringLiteral("fechaHasta"), QStringLiteral("31/03/2024"));
            w.type(QStringLiteral("valorTiket"), QString::fromLatin1(valor));
            w.press(QStringLiteral("&Aceptar"));
        });
    }
};

} // namespace

TEST_F(ListsTest, TruncatedAdditionsAndPlainNumbers)
{
    struct Case { std::vector<const char *> adds; qint32 expected; };
    for (const Case &c : {Case{{"10.00", "10.00"}, 20}, Case{{"0.50", "0.50"}, 0}, Case{{"1.50", "1.50"}, 2},
                          Case{{"-1.50", "-1.50"}, -2}, Case{{"2.99"}, 2}}) {
        qint32 n = 0;
        for (const char *a : c.adds)
            n = exports::addTruncated(n, dec(a));
        EXPECT_EQ(n, c.expected) << c.adds.front();
    }
    EXPECT_EQ(exports::plainNumber(dec("12.50")), QStringLiteral("12.5"));
    EXPECT_EQ(exports::plainNumber(dec("1234.00")), QStringLiteral("1234"));
    EXPECT_EQ(exports::plainNumber(dec("-3.25")), QStringLiteral("-3.25"));
}

TEST_F(ListsTest, MealVoucherDaysByUnitAndByPosition)
{
    concept_(500, QStringLiteral("Cesta ticket"));
    unit(VIP, 3, QStringLiteral("Zona Este"));
    position(QStringLiteral("C1"), QStringLiteral("Analista"));
    const int d1 = dayOf(2024, 3, 1), d31 = dayOf(2024, 3, 31);
    // In name order: ALFA, BETA (0 days), DELTA, GAMMA.
    employee(QStringLiteral("1"), QStringLiteral("ALFA"), QStringLiteral("Inactivo"), [] { PER.CODVP = 3; PER.CODCARGO = QStringLiteral("C1"); });
    employee(QStringLiteral("2"), QStringLiteral("BETA"));
    employee(QStringLiteral("3"), QStringLiteral("DELTA"), QStringLiteral("Activo"), [] { PER.CODVP = 99; });
    employee(QStringLiteral("4"), QStringLiteral("GAMMA"));
    accumulator("1", "V-1", "CON", 500, d1, "S", "10.00");        // first day counts
    accumulator("1", "V-1", "CON", 500, d31, "S", "10.00");       // last day counts
    accumulator("1", "V-1", "CON", 500, dayOf(2024, 3, 15), "R", "3.00"); // passed over
    accumulator("1", "V-1", "CON", 500, d1 - 1, "S", "100.00");   // a day outside
    accumulator("1", "V-1", "CON", 500, d31 + 1, "S", "100.00");
    accumulator("1", "V-1", "SI", 500, d1, "S", "100.00");        // another accumulator type
    accumulator("2", "V-2", "CON", 500, d1, "S", "0.50");
    accumulator("2", "V-2", "CON", 500, d1, "S", "0.50");         // 0 days: no row, no gap
    accumulator("3", "V-3", "CON", 500, d1, "S", "1.50");
    accumulator("3", "V-3", "CON", 500, d1, "S", "1.50");
    accumulator("4", "V-X", "CON", 500, d1, "S", "4.00");         // another identity number

    mealVoucher("ExcelNomina3_Win", "12.50");
    const Xlsx x = opened();
    EXPECT_EQ(x.text(5, 1), QStringLiteral("Nomina / Planilla ") + QStringLiteral("Quincenal").leftJustified(60));
    EXPECT_EQ(x.text(6, 1), QStringLiteral("Valor Tiket: 12.5"));
    EXPECT_EQ(x.rowTexts(8, 7), QStringList({"Nro", "Apellidos", "C.I.", "Dias", "Valor", "Total General", "Departamento"}));
    EXPECT_EQ(x.width(1), 4); // set by its title after the letterhead set 60
    EXPECT_EQ(x.number(10, 1), 1);
    EXPECT_EQ(x.text(10, 2), QStringLiteral("ALFA"));
    EXPECT_EQ(x.number(10, 4), 20);
    EXPECT_EQ(x.number(10, 5), 12.5);
    EXPECT_EQ(x.number(10, 6), 250);
    EXPECT_EQ(x.cell(10, 6).format, QStringLiteral("#,##0.00"));
    EXPECT_EQ(x.text(10, 7), QStringLiteral("Zona Este"));
    EXPECT_EQ(x.number(11, 1), 2);
    EXPECT_EQ(x.text(11, 2), QStringLiteral("DELTA"));
    EXPECT_EQ(x.number(11, 4), 2);
    EXPECT_TRUE(x.empty(11, 7)); // unit 99 does not exist: empty, not "Zona Este"
    EXPECT_EQ(x.text(12, 2), QStringLiteral("GAMMA")); // by unit the identity number is not compared
    EXPECT_EQ(x.maxRow(), 12);

    exports::DesktopOpener::clear();
    mealVoucher("ExcelNomina4_Win", "0");
    const Xlsx y = opened();
    EXPECT_EQ(y.text(8, 7), QStringLiteral("Cargo"));
    EXPECT_EQ(y.text(10, 7), QStringLiteral("Analista"));
    EXPECT_EQ(y.number(10, 5), 0.0);
    EXPECT_EQ(y.number(10, 6), 0.0);
    EXPECT_EQ(y.text(11, 2), QStringLiteral("DELTA"));
    EXPECT_EQ(y.maxRow(), 11); // GAMMA's row carries another identity number
}

TEST_F(ListsTest, BillingCodesFeedTheirColumns)
{
    // Every code of both tables, one employee each, quantity 1.50 twice (3 when
    // truncated at each addition: 1, then 3) and amount 1.25 twice.
    auto columnsOf = [](const exports::BillingDesign &d, qint32 code) {
        QList<int> out;
        for (size_t i = 0; i < d.columns.size(); ++i)
            for (qint32 c : d.columns[i].codes)
                if (c == code)
                    out << int(i) + 5;
        return out;
    };
    struct Expect { qint32 code; QList<int> columns; };
    const std::vector<Expect> fortnight{{20010, {5}}, {20015, {5}}, {20020, {6}}, {20420, {7, 8}}, {20030, {9, 10}},
                                        {20041, {11, 12}}, {20042, {11, 12}}, {20043, {11, 12}}, {20060, {13, 14}},
                                        {20050, {15, 16}}, {20180, {17, 18}}};
    const std::vector<Expect> week{{30010, {5}}, {30020, {6}}, {30070, {8, 9}}, {30040, {10, 11}}, {30053, {12, 13}},
                                   {30400, {14, 15}}, {30030, {14, 15}}, {30060, {16, 17}}, {30260, {18}}};
    for (const Expect &e : fortnight)
        EXPECT_EQ(columnsOf(exports::quincenalDesign(), e.code), e.columns) << e.code;
    for (const Expect &e : week)
        EXPECT_EQ(columnsOf(exports::semanalDesign(), e.code), e.columns) << e.code;

    exports::BillingLine l(exports::semanalDesign());
    l.add(30010, dec("5.00"), dec("1"));
    l.add(30020, dec("2.00"), dec("1"));
    l.add(30260, dec("9.00"), dec("40.10"));
    EXPECT_EQ(l.value(2), Decimal(7)); // "Total" = "Dias Trab." + "Dias Pend."
    EXPECT_EQ(l.value(13), dec("40.10")); // "Otras Asig.": amount only

    position(QStringLiteral("C1"), QStringLiteral("Vigilante"));
    run_(40, QStringLiteral("Quincena 1"), QStringLiteral("C"), 0, 1);
    payrollType(1, QStringLiteral("Quincenal"));
    employee(QStringLiteral("0"), QStringLiteral("CERO"), QStringLiteral("Activo"), [] {
        PER.CODCARGO = QStringLiteral("C1");
        PER.SUESAL = dec("1500.00");
    });
    employee(QStringLiteral("5"), QStringLiteral("CINCO"));
    line(40, QStringLiteral("0"), 20010, "15.00", "15.00");
    line(40, QStringLiteral("0"), 20010, "0.00", "15.00");  // amount 0: its quantity is not counted
    line(40, QStringLiteral("0"), 20041, "10.00", "2.00");
    line(40, QStringLiteral("0"), 20043, "20.00", "3.00");  // adds up with 20041 under "HEN"
    line(40, QStringLiteral("0"), 20180, "7.00", "0.50");
    line(40, QStringLiteral("0"), 20180, "7.00", "0.50");   // 0.50 + 0.50 truncated each time: 0
    line(40, QStringLiteral("0"), 99999, "500.00", "9.00"); // not a billing code
    line(40, QStringLiteral("5"), 20010, "0.00", "9.00");   // nothing with an amount: no row
    run(QStringLiteral("Excel_Tavrel_Quincenal"), [](Window &w) {
        w.type(QStringLiteral("nomina"), QStringLiteral("40"));
        w.press(QStringLiteral("&Aceptar"));
    });
    const Xlsx x = opened();
    EXPECT_EQ(x.rowTexts(1, 3), QStringList({"Empresa Modelo, C.A.", "", ""}));
    EXPECT_EQ(x.text(2, 1), QStringLiteral("Quincenal"));
    EXPECT_EQ(x.text(3, 1), QStringLiteral("Quincena 1"));
    EXPECT_EQ(x.text(4, 1), QStringLiteral("Factor:"));
    EXPECT_EQ(x.number(4, 2), 0.0); // the factor left at 0.00
    EXPECT_EQ(x.text(7, 17), QStringLiteral("Dias Pend."));
    EXPECT_EQ(x.text(9, 1), QStringLiteral("CERO"));
    EXPECT_EQ(x.text(9, 3), QStringLiteral("Vigilante"));
    EXPECT_EQ(x.number(9, 4), 1500.0);
    EXPECT_EQ(x.number(9, 5), 15.0);
    EXPECT_EQ(x.cell(9, 5).format, QStringLiteral("#,##0.00"));
    EXPECT_EQ(x.number(9, 11), 5.0);
    EXPECT_EQ(x.number(9, 12), 30.0);
    EXPECT_EQ(x.number(9, 17), 0.0);
    EXPECT_EQ(x.number(9, 18), 14.0);
    EXPECT_EQ(x.maxRow(), 9);
    EXPECT_EQ(x.width(2), 12);
    EXPECT_EQ(x.width(5), 6);
    EXPECT_EQ(x.width(8), 12);
    EXPECT_EQ(x.width(1), 0);
}

// The parameter windows read amounts and dates as the program shows them ("." the
// decimal mark, "," the thousands): a refused value keeps the window open with the
// focus on it and its message shown, and nothing is written.
TEST_F(ListsTest, ParameterWindowsReadWhatTheProgramShowsOrRefuse)
{
    run_(40, QStringLiteral("Quincena 1"), QStringLiteral("C"), 0, 1);
    payrollType(1, QStringLiteral("Quincenal"));
    concept_(500, QStringLiteral("Cesta ticket"));
    struct Case {
        const char *procedure, *field, *typed;
        const char *refusal;  // nullptr: accepted
        int row, column;      // the header cell showing the value
        QVariant shown;
    };
    const Case cases[] = {
        {"Excel_Tavrel_Quincenal", "factor", "1,500", "El monto excede el máximo que admite el campo (99.99).", 0, 0, {}},
        {"Excel_Tavrel_Quincenal", "factor", "1500,50", "Use el punto como separador decimal.|La coma solo separa los "
                                                        "miles en grupos de tres (1,500.50).", 0, 0, {}},
        {"Excel_Tavrel_Quincenal", "factor", "-1", "El monto no puede ser negativo.", 0, 0, {}},
        {"Excel_Tavrel_Quincenal", "factor", "abc", "El monto indicado no es válido.|Escriba solo dígitos, el punto como "
                                                    "separador decimal y la coma para separar los miles (1,500.50).", 0, 0, {}},
        {"Excel_Tavrel_Quincenal", "factor", "1.50", nullptr, 4, 2, 1.5}, // "." is the decimal mark
        {"Excel_Tavrel_Quincenal", "factor", "1.500", "El monto admite como máximo 2 decimales.", 0, 0, {}},
        {"ExcelNomina3_Win", "valorTiket", "1,500", nullptr, 6, 1, QStringLiteral("Valor Tiket: 1500")},
        {"ExcelNomina3_Win", "valorTiket", "1.5", nullptr, 6, 1, QStringLiteral("Valor Tiket: 1.5")},
        {"ExcelNomina3_Win", "valorTiket", "-2,500.25", nullptr, 6, 1, QStringLiteral("Valor Tiket: -2500.25")},
        {"ExcelNomina3_Win", "valorTiket", "12.505", "El monto admite como máximo 2 decimales.", 0, 0, {}},
        {"ExcelNomina3_Win", "fechaHasta", "31/02/2024", "La fecha indicada no es válida.", 0, 0, {}},
        {"ExcelNomina4_Win", "fechaDesde", "1/3/24", "La fecha indicada no es válida.", 0, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.procedure) + " " + c.typed);
        ui::TestSeam::clear();
        exports::DesktopOpener::clear();
        bool open = false;
        QString focused;
        run(QString::fromLatin1(c.procedure), [&](Window &w) {
            if (QString::fromLatin1(c.procedure).startsWith(QStringLiteral("Excel_Tavrel")))
                w.type(QStringLiteral("nomina"), QStringLiteral("40"));
            else
                w.type(QStringLiteral("concepto"), QStringLiteral("500"));
            w.type(QString::fromLatin1(c.field), QString::fromUtf8(c.typed));
            w.press(QStringLiteral("&Aceptar"));
            open = w.isVisible();
            focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            if (open)
                w.press(QStringLiteral("&Cancelar"));
        });
        if (c.refusal) {
            ASSERT_FALSE(test::shownTexts().isEmpty());
            for (const QString &t : test::shownTexts())
                EXPECT_EQ(t, QString::fromUtf8(c.refusal));
            EXPECT_TRUE(open);
            EXPECT_EQ(focused, QString::fromLatin1(c.field));
            EXPECT_TRUE(exports::DesktopOpener::opened().isEmpty());
        } else {
            EXPECT_TRUE(test::shownTexts().isEmpty()) << test::shownTexts().join(QLatin1Char('\n')).toStdString();
            EXPECT_FALSE(open);
            EXPECT_EQ(opened().cell(c.row, c.column).value, c.shown);
        }
    }
}

TEST_F(ListsTest, ActiveStaffInKeyOrderAndASecondRunReplacesTheFirst)
{
    unit(SUC, 1, QStringLiteral("ZULIA"));
    unit(SUC, 2, QStringLiteral("ARAGUA")); // unit 2 after unit 1 whatever the names
    unit(VIP, 7, QStringLiteral("Centro"));
    position(QStringLiteral("C1"), QString(60, QLatin1Char('X')));
    auto at = [](qint32 suc, qint32 vp, const char *cargo = "C1") {
        return [=] {
            PER.CODSUC = suc;
            PER.CODVP = vp;
            PER.CODCARGO = QString::fromLatin1(cargo);
            PER.FECNAC = dayOf(1990, 5, 6);
            PER.SUESAL = dec("2500.50");
            PER.SEXO = QStringLiteral("Masculino");
        };
    };
    employee(QStringLiteral("1"), QStringLiteral("ZAPATA"), QStringLiteral("Activo"), at(1, 7));
    employee(QStringLiteral("2"), QStringLiteral("ARIAS"), QStringLiteral("Activo"), at(1, 7));
    employee(QStringLiteral("3"), QStringLiteral("ARIAS"), QStringLiteral("Activo"), at(1, 7)); // a namesake
    employee(QStringLiteral("4"), QStringLiteral("BRAVO"), QStringLiteral("Vacaciones"), at(1, 7));
    employee(QStringLiteral("5"), QStringLiteral("ANZOLA"), QStringLiteral("Eventual"), at(2, 0, "NO"));
    employee(QStringLiteral("6"), QStringLiteral("CASTRO"), QStringLiteral("Suspendido"), at(1, 7));
    employee(QStringLiteral("7"), QStringLiteral("DIAZ"), QStringLiteral("activo"), at(1, 7)); // case counts
    employee(QStringLiteral("8"), QStringLiteral("ESPINOZA"), QStringLiteral("Nuevo"), at(1, 7));
    data::Table per(PER);
    PER.clear();
    PER.FICHA = QStringLiteral("4");
    ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
    PER.FECNAC = 0;
    ASSERT_TRUE(per.put());

    for (int pass = 0; pass < 2; ++pass) {
        exports::DesktopOpener::clear();
        run(QStringLiteral("Excel_Tavrel_Activo"), [](Window &w) { w.press(QStringLiteral("&Aceptar")); });
        const Xlsx x = opened();
        EXPECT_EQ(x.rowTexts(4, 11), QStringList({"Cliente", "Zona", "Ficha", "Trabajador", "Do.Ident.", "F.Nacimiento",
                                                  "Cargo", "F.Ingreso", "Sueldo", "Estado", "Sexo"}));
        EXPECT_TRUE(x.cell(4, 1).bold);
        EXPECT_EQ(x.cell(4, 1).size, 8);
        // Unit 1 zone 7: "Activo" before "Vacaciones", names in order; then unit 2.
        QStringList order;
        for (int r = 6; r <= x.maxRow(); ++r)
            order << x.text(r, 3);
        EXPECT_EQ(order, QStringList({"2", "3", "1", "4", "5"})) << pass;
        EXPECT_EQ(x.text(6, 1), QStringLiteral("ZULIA"));
        EXPECT_EQ(x.text(6, 2), QStringLiteral("Centro"));
        EXPECT_EQ(x.text(6, 6), QStringLiteral("06/05/1990"));
        EXPECT_EQ(x.text(6, 7), QString(44, QLatin1Char('X')));
        EXPECT_EQ(x.number(6, 9), 2500.5);
        EXPECT_EQ(x.cell(6, 9).format, QStringLiteral("#,##0.00"));
        EXPECT_EQ(x.text(6, 5), QStringLiteral("V-2")); // identity numbers stay texts
        EXPECT_TRUE(x.empty(9, 6));                     // no birth date
        EXPECT_EQ(x.text(10, 1), QStringLiteral("ARAGUA"));
        EXPECT_TRUE(x.empty(10, 2));                    // no level-3 unit 0: empty
        EXPECT_TRUE(x.empty(10, 7));
        EXPECT_EQ(test::countRows(TMNOMPER::def()), 5);
        // The key was made again over the fresh rows and stays for the next run.
        EXPECT_TRUE(hasKeyIndex(TMNOMPER::def(), TMNOMPER::def().keys[TMNOMPER::KEYTPER01])) << pass;
    }
}

// A list longer than two pages (as many rows as the export reads at a time), namesakes
// of the same units and state straddling the pages' ends: every employee once, in key
// order, namesakes in employee-number order.
TEST_F(ListsTest, ActiveStaffLongerThanAPageListsEveryEmployeeOnceInOrder)
{
    const int n = exports::kPageRows * 2 + 7;
    QList<std::pair<QString, QString>> expected; // state and name sort before the number
    {
        data::Transaction tr;
        ASSERT_TRUE(tr.started());
        for (int i = n; i >= 1; --i) { // added backwards: the row ids run against the order
            const QString ficha = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            const QString name = QStringLiteral("NOMBRE %1").arg(i % 97, 3, 10, QLatin1Char('0'));
            const QString state = i % 5 == 0 ? QStringLiteral("Vacaciones") : QStringLiteral("Activo");
            employee(ficha, name, state, [] { PER.CODSUC = 1; });
            expected.push_back({state + QLatin1Char('|') + name + QLatin1Char('|') + ficha, ficha});
        }
        ASSERT_TRUE(tr.commit()) << tr.errorText().toStdString();
    }
    std::sort(expected.begin(), expected.end());
    run(QStringLiteral("Excel_Tavrel_Activo"), [](Window &w) { w.press(QStringLiteral("&Aceptar")); });
    const Xlsx x = opened();
    ASSERT_EQ(x.maxRow(), 5 + n);
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(x.text(6 + i, 3), expected[i].second) << "row " << 6 + i;
}

// Another workstation is refilling the list: this one waits at most a second, then
// says so and writes nothing.
TEST_F(ListsTest, ActiveStaffWhileAnotherRunHoldsTheListGetsTheStartFailure)
{
    std::promise<bool> holding;
    std::promise<void> release;
    std::thread holder([&] {
        bool ok;
        {
            data::Transaction t;
            ok = t.started();
            if (ok && data::Database::engine() == data::Engine::PostgreSQL)
                ok = data::Database::exec(QStringLiteral("LOCK TABLE ") + data::Database::sqlName(TMNOMPER::def())
                                          + QStringLiteral(" IN EXCLUSIVE MODE"));
            holding.set_value(ok);
            release.get_future().wait();
        }
        data::Database::closeThreadConnection();
    });
    ASSERT_EQ(test::await(holding.get_future(), "the other run to hold the list"), true);
    run(QStringLiteral("Excel_Tavrel_Activo"), [](Window &w) {
        w.press(QStringLiteral("&Aceptar"));
        w.press(QStringLiteral("&Cancelar"));
    });
    release.set_value();
    holder.join();
    ASSERT_EQ(test::shownTexts().size(), 1);
    EXPECT_TRUE(test::shownTexts().first().startsWith(QStringLiteral("Error iniciando transacción, Error: ")));
    EXPECT_TRUE(exports::DesktopOpener::opened().isEmpty());
    EXPECT_TRUE(workbooksOnDisk().isEmpty());
}
