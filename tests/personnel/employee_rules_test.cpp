// The employee form's rules that need no window: date span, age, situation table,
// the order of the completion checks, next employee numbers, audit pieces.
#include "personnel/EmployeeRules.h"

#include "data/Globals.h"

#include "platform/Fecha.h"
#include "platform/PrintQString.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::personnel;

namespace {

int d(int y, int m, int day) { return dayOf(y, m, day); }

} // namespace

TEST(DifFechas, BorrowsAndUnits)
{
    struct Case {
        int from, to;
        int years, months, days;
    } cases[] = {
        {d(2024, 1, 31), d(2024, 3, 1), 0, 1, 0},  // 1 + 30 - 31
        {d(2024, 5, 10), d(2024, 5, 10), 0, 0, 1}, // a span within one month counts both ends
        {d(2024, 5, 10), d(2024, 5, 20), 0, 0, 11},
        {d(2020, 3, 15), d(2024, 3, 20), 4, 0, 5},
        {d(2020, 11, 20), d(2024, 2, 10), 3, 2, 20},
        {d(2024, 3, 1), d(2024, 1, 31), 0, 1, 0},  // the earlier date is the start
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DifFechas(c.from, c.to, QStringLiteral("A")), c.years) << c.from << " " << c.to;
        EXPECT_EQ(DifFechas(c.from, c.to, QStringLiteral("m")), c.months) << c.from << " " << c.to;
        EXPECT_EQ(DifFechas(c.from, c.to, QStringLiteral("D")), c.days) << c.from << " " << c.to;
    }
    EXPECT_EQ(DifFechas(d(2020, 1, 1), d(2024, 1, 1), QStringLiteral("5")), 0);
    EXPECT_EQ(tiempoServicio(today(), today()), QStringLiteral("0 Años, 0 meses y 1 días"));
    EXPECT_EQ(tiempoServicio(0, today()), QString());
}

TEST(Edad, UnitGrowsWithTheAge)
{
    const int hoy = d(2024, 6, 15);
    EXPECT_EQ(edadEn(d(2024, 6, 1), hoy).unidad, QStringLiteral("Días"));
    EXPECT_EQ(edadEn(d(2024, 6, 1), hoy).numero, 14);
    EXPECT_EQ(edadEn(d(2024, 1, 20), hoy).unidad, QStringLiteral("Meses"));
    EXPECT_EQ(edadEn(d(2024, 1, 20), hoy).numero, 4);
    EXPECT_EQ(edadEn(d(1990, 6, 16), hoy).numero, 33);
    EXPECT_EQ(edadEn(d(1990, 6, 16), hoy).unidad, QStringLiteral("Años"));
    EXPECT_EQ(cumpleanos(d(1990, 3, 7)), QStringLiteral("07/03"));
}

namespace {

// Every state field set, so the table shows what each new state clears.
QZNOMPER fullState()
{
    QZNOMPER p;
    p.SUELDOPRO = Decimal(100);
    p.FECSUELDOPRO = 10;
    p.APLICALOGRO = 1;
    p.SUSPENDIDO = 1;
    p.FECHASUS = 11;
    p.FECHAREISUS = 12;
    p.CODIDI = 3;
    p.FECHAVAC = 13;
    p.FECHAREIVAC = 14;
    p.PERIODO = 2023;
    p.FECHARETIRO = 15;
    p.COD_TLI = QStringLiteral("DESP");
    p.MONTOLIQ = Decimal(500);
    return p;
}

// Which of the state fields are still set: S suspension dates/type, U suspended flag,
// V vacation dates, P period, R retirement date, T kind and amount, L projected salary,
// A the projection flag.
QString kept(const QZNOMPER &p)
{
    QString s;
    if (p.FECHASUS || p.FECHAREISUS || p.CODIDI)
        s += u'S';
    if (p.SUSPENDIDO)
        s += u'U';
    if (p.FECHAVAC || p.FECHAREIVAC)
        s += u'V';
    if (p.PERIODO)
        s += u'P';
    if (p.FECHARETIRO)
        s += u'R';
    if (!p.COD_TLI.isEmpty() || !p.MONTOLIQ.isZero())
        s += u'T';
    if (!p.SUELDOPRO.isZero() || p.FECSUELDOPRO)
        s += u'L';
    if (p.APLICALOGRO)
        s += u'A';
    return s;
}

} // namespace

TEST(Situacion, ClearingTable)
{
    struct Case {
        const char *nuevo, *loaded;
        bool insert, keep;
        StateGroup group;
        const char *left;
    } cases[] = {
        {"Activo", "Vacaciones", false, false, StateGroup::None, ""},
        {"Nuevo", "Vacaciones", false, true, StateGroup::None, "SUVPRTLA"}, // position 41 keeps them
        {"Suspendido", "Activo", false, false, StateGroup::Suspension, "SULA"},
        {"Vacaciones", "Activo", false, false, StateGroup::Vacation, "VPLA"},
        {"Vacaciones", "Activo", true, false, StateGroup::Vacation, "VLA"}, // insert clears the period too
        {"Inactivo", "Activo", false, false, StateGroup::Retirement, "RTL"},
        {"Jubilado", "Activo", false, false, StateGroup::Retirement, "RL"},
        {"Reposo", "Activo", false, false, StateGroup::None, "SUVPRTLA"},
        {"Reposo", "", true, false, StateGroup::Unchanged, "SUVPRTLA"},
        {"Vacaciones", "Vacaciones", false, false, StateGroup::Vacation, "SUVPRTLA"}, // same as loaded
    };
    for (const Case &c : cases) {
        QZNOMPER p = fullState();
        if (QLatin1String(c.nuevo) == QLatin1String("Suspendido"))
            p.SUSPENDIDO = 0; // set by the state itself
        const StateGroup g = applySituation(p, QString::fromUtf8(c.nuevo), QString::fromUtf8(c.loaded), c.insert, c.keep);
        EXPECT_EQ(int(g), int(c.group)) << c.nuevo << " from " << c.loaded;
        EXPECT_EQ(kept(p), QString::fromUtf8(c.left)) << c.nuevo << " from " << c.loaded;
    }
}

namespace {

QZNOMPER validEmployee()
{
    QZNOMPER p;
    p.CEDULA = QStringLiteral("V-1");
    p.APELLIDOS = QStringLiteral("PEREZ");
    p.NOMBRES = QStringLiteral("ANA");
    p.FICHA = QStringLiteral("10");
    p.FECNAC = dayOf(1990, 1, 1);
    p.FECING = dayOf(2020, 1, 1);
    p.FORCOB = QStringLiteral("Efectivo");
    p.TIPNOM = 1;
    p.CODSUC = 1;
    p.CODCAT = QStringLiteral("C1");
    p.CODPRO = 1;
    p.NACIONALIDAD = QStringLiteral("VENEZOLANA");
    p.ESTADO = QStringLiteral("Activo");
    p.SUESAL = Decimal(1000);
    return p;
}

ChainInput input(int request = InsertRecord)
{
    ChainInput in;
    in.request = request;
    in.hoy = dayOf(2024, 6, 1);
    in.nationality = [](const QString &n) {
        return n == QLatin1String("VENEZOLANA") ? data::Found::Yes : data::Found::No;
    };
    in.loadedSalary = Decimal(1000);
    in.loadedState = QStringLiteral("Activo");
    return in;
}

} // namespace

TEST(CompletionChain, FirstRefusalWinsInOrder)
{
    // Each case breaks one more field: the earliest broken step is the one reported.
    struct Case {
        std::function<void(QZNOMPER &)> breakIt;
        int step;
        EmpField focus;
    } cases[] = {
        {[](QZNOMPER &p) { p.NACIONALIDAD = QStringLiteral("MARCIANA"); }, 16, EmpField::Nacionalidad},
        {[](QZNOMPER &p) { p.CODPRO = 0; }, 15, EmpField::CodPro},
        {[](QZNOMPER &p) { p.CODCAT.clear(); }, 14, EmpField::CodCat},
        {[](QZNOMPER &p) { p.CODSUC = 0; }, 13, EmpField::CodSuc},
        {[](QZNOMPER &p) { p.TIPNOM = 0; }, 12, EmpField::TipNom},
        {[](QZNOMPER &p) { p.FORCOB = QStringLiteral("Deposito Ahorro"); p.CODBANCOB = 3; }, 10, EmpField::CodBanCob},
        {[](QZNOMPER &p) { p.FECING = p.FECNAC; }, 8, EmpField::FecNac},
        {[](QZNOMPER &p) { p.FECING = p.FECNAC - 1; }, 7, EmpField::FecNac},
        {[](QZNOMPER &p) { p.FECING = 0; }, 6, EmpField::FecIng},
        {[](QZNOMPER &p) { p.FECNAC = 0; }, 5, EmpField::FecNac},
        {[](QZNOMPER &p) { p.FICHA.clear(); }, 4, EmpField::Ficha},
        {[](QZNOMPER &p) { p.NOMBRES = QStringLiteral("  "); }, 3, EmpField::Nombres},
        {[](QZNOMPER &p) { p.APELLIDOS.clear(); }, 2, EmpField::Apellidos},
        {[](QZNOMPER &p) { p.CEDULA.clear(); }, 1, EmpField::Cedula},
    };
    QZNOMPER p = validEmployee();
    EXPECT_TRUE(completionChain(p, input()).passed);
    for (const Case &c : cases) {
        c.breakIt(p);
        const ChainResult r = completionChain(p, input());
        EXPECT_FALSE(r.passed);
        EXPECT_EQ(r.step, c.step);
        EXPECT_EQ(int(r.focus), int(c.focus)) << c.step;
        EXPECT_EQ(r.clearNacionalidad, c.step == 16);
    }
}

// A nationality that could not be read is no missing one: the chain stops at it without
// saying it does not exist and without clearing it, and hands on why.
TEST(CompletionChain, AnUnreadableNationalityIsNeitherMissingNorCleared)
{
    ChainInput in = input(ChangeRecord);
    data::Found unreadable(data::Found::Unreadable);
    unreadable.table = QStringLiteral("NACIONALIDADES");
    unreadable.error = QStringLiteral("Se perdió la conexión con el servidor de base de datos.");
    in.nationality = [&](const QString &) { return unreadable; };
    QZNOMPER p = validEmployee();
    const ChainResult r = completionChain(p, in);
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.step, 16);
    EXPECT_EQ(int(r.focus), int(EmpField::Nacionalidad));
    EXPECT_FALSE(r.clearNacionalidad);
    ASSERT_TRUE(r.unreadable.has_value());
    EXPECT_EQ(r.unreadable->error, unreadable.error);
    for (const ChainMessage &m : r.messages)
        EXPECT_FALSE(m.text.contains(QStringLiteral("no existe"))) << m.text.toStdString();
}

TEST(CompletionChain, NoticesGoOnAndLevelOneOnlyWhereUsed)
{
    QZNOMPER p = validEmployee();
    p.CODSUC = 0;
    ChainInput in = input(ChangeRecord);
    in.usesLevel1 = false;
    p.FECING = dayOf(2025, 1, 10); // next year: a notice only
    p.SUESAL = Decimal::fromString(QStringLiteral("1500.5"));
    p.ESTADO = QStringLiteral("Vacaciones");
    const ChainResult r = completionChain(p, in);
    ASSERT_TRUE(r.passed);
    ASSERT_EQ(r.messages.size(), 3u);
    EXPECT_EQ(r.messages[0].text,
              QStringLiteral("El año de la fecha de ingreso no corresponde con el año actual o añoas anteriores."));
    EXPECT_EQ(r.messages[1].text, QStringLiteral("Se produjo un cambio de sueldo/salario.|Anterior:     1,000.00|Nuevo:     "
                                                 "1,500.50|Esto puede afectar los calculos de las nominas / planillas pendientes"));
    EXPECT_TRUE(r.messages[2].text.startsWith(QStringLiteral("Se produjo un cambio de situación del integrante.|Anterior: Activo|Nueva: Vacaciones")));
    in.usesLevel1 = true;
    EXPECT_EQ(completionChain(p, in).step, 13);
    // "Cheque" with no bank passes; a deposit with a bank but no account does not.
    p = validEmployee();
    p.FORCOB = QStringLiteral("Cheque");
    EXPECT_TRUE(completionChain(p, input()).passed);
}

// A new employee's number and the dates of the state the employee is in: a refusal
// sends the clerk to the field; the dates of another state do not count (they are
// cleared, or kept hidden under position 41).
TEST(CompletionChain, NumberOfANewEmployeeAndReturnDatesOfItsState)
{
    const int dic2026 = dayOf(2026, 12, 1), ene2020 = dayOf(2020, 1, 1);
    const QString negativo = QStringLiteral("El nro. de ficha no puede ser negativo.");
    const QString suspension = QStringLiteral("La fecha de reintegro no puede ser menor a la fecha de inicio de la suspensión.");
    const QString vacacion = QStringLiteral("La fecha de reintegro no puede ser menor a la fecha de salida de vacaciones.");
    const struct {
        const char *what;
        int request;
        std::function<void(QZNOMPER &)> set;
        QString message; // empty: passes
        EmpField focus;
    } cases[] = {
        {"negative number, insert", InsertRecord, [](QZNOMPER &p) { p.FICHA = QStringLiteral("-5"); }, negativo, EmpField::Ficha},
        // a change never touches the number: what is on file stays as it is
        {"negative number, change", ChangeRecord, [](QZNOMPER &p) { p.FICHA = QStringLiteral("-5"); }, {}, EmpField::None},
        {"suspension ends before it starts", InsertRecord,
         [&](QZNOMPER &p) { p.ESTADO = QStringLiteral("Suspendido"); p.FECHASUS = dic2026; p.FECHAREISUS = ene2020; },
         suspension, EmpField::FecReiSus},
        {"suspension of one day", ChangeRecord,
         [&](QZNOMPER &p) { p.ESTADO = QStringLiteral("Suspendido"); p.FECHASUS = dic2026; p.FECHAREISUS = dic2026; }, {},
         EmpField::None},
        {"suspension with no end yet", InsertRecord,
         [&](QZNOMPER &p) { p.ESTADO = QStringLiteral("Suspendido"); p.FECHASUS = dic2026; p.FECHAREISUS = 0; }, {},
         EmpField::None},
        {"vacation ends before it starts", ChangeRecord,
         [&](QZNOMPER &p) { p.ESTADO = QStringLiteral("Vacaciones"); p.FECHAVAC = dic2026; p.FECHAREIVAC = ene2020; },
         vacacion, EmpField::FecReiVac},
        {"reversed vacation kept hidden on an active employee", ChangeRecord,
         [&](QZNOMPER &p) { p.ESTADO = QStringLiteral("Activo"); p.FECHAVAC = dic2026; p.FECHAREIVAC = ene2020; }, {},
         EmpField::None},
        {"reversed suspension kept hidden during a vacation", ChangeRecord,
         [&](QZNOMPER &p) { p.ESTADO = QStringLiteral("Vacaciones"); p.FECHASUS = dic2026; p.FECHAREISUS = ene2020; }, {},
         EmpField::None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QZNOMPER p = validEmployee();
        c.set(p);
        ChainInput in = input(c.request);
        in.loadedState = p.ESTADO; // no notice of a change of situation
        const ChainResult r = completionChain(p, in);
        EXPECT_EQ(r.passed, c.message.isEmpty());
        EXPECT_EQ(int(r.focus), int(c.focus));
        if (!c.message.isEmpty()) {
            ASSERT_FALSE(r.messages.empty());
            EXPECT_EQ(r.messages.back().text, c.message);
        }
    }
}

TEST(CompletionChain, SalaryNoticeShowsTheLargestSalaryWhole)
{
    QZNOMPER p = validEmployee();
    p.SUESAL = Decimal::fromString(QStringLiteral("9999999999999.99"));
    ChainInput in = input(ChangeRecord);
    in.loadedSalary = Decimal::fromString(QStringLiteral("99999999.99"));
    const ChainResult r = completionChain(p, in);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, QStringLiteral("Se produjo un cambio de sueldo/salario.|Anterior:  99999999.99|Nuevo: "
                                                 "9,999,999,999,999.99|Esto puede afectar los calculos de las nominas / "
                                                 "planillas pendientes"));
}

TEST(Montos, NoticeAmountKeepsItsPictureAndNeverShowsHashes)
{
    const struct {
        const char *amount, *shown;
    } cases[] = {
        {"0", "        0.00"},
        {"1500.5", "    1,500.50"},
        {"9999999.99", "9,999,999.99"},          // the widest grouped amount the picture holds
        {"99999999.99", " 99999999.99"},         // the picture drops the groups before it grows
        {"999999999.99", "999999999.99"},
        {"1000000000", "1,000,000,000.00"},      // past the picture: the whole amount, grouped
        {"9999999999999.99", "9,999,999,999,999.99"},
        {"999999999999999.99", "999,999,999,999,999.99"}, // the largest salary a 17.2 field holds
        {"-999999999999999.99", "-999,999,999,999,999.99"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(montoAviso(Decimal::fromString(QString::fromLatin1(c.amount))), QString::fromLatin1(c.shown)) << c.amount;
}

TEST(ProximaFicha, NumbersTypedForANewEmployee)
{
    const QString negativo = QStringLiteral("El nro. de ficha no puede ser negativo.");
    const QString signo = QStringLiteral("El nro. de ficha no admite signo ni decimales.");
    const struct {
        const char *typed;
        QString refusal;
    } cases[] = {
        {"101", {}},
        {"0101", {}}, // a number of its own beside 101: numbers are compared as typed
        {" 101 ", {}}, // the blanks around it are not part of it
        {"EMP0100", {}},
        {"P-07", {}},  // a prefix may hold a hyphen
        {"-A5", {}},   // letters: a code, not a negative number
        {"-5", negativo},
        {" -5", negativo},
        {"-0", negativo},
        {"+5", signo},
        {"5.5", signo},
        {"5.", signo},
        {".5", signo},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fichaRefusal(QString::fromLatin1(c.typed)), c.refusal) << c.typed;
}

TEST(ProximaFicha, NextNumberTable)
{
    struct Case {
        int mode;
        std::optional<QString> last;
        qint64 counterOrMax; // mode 0: the counter; mode 1: the highest number-only number (-1: none)
        const char *expected;
    } cases[] = {
        {0, std::nullopt, 1, "0"},
        {0, QStringLiteral("1"), 2, "2"},
        {0, QStringLiteral("EMP0099"), 100, "EMP0100"},
        {0, QStringLiteral("A0012"), 13, "A0013"},
        {0, QStringLiteral("A0012"), 1000, "A1000"},
        {0, QStringLiteral("A0012"), 10000, "A10000"},
        {1, std::nullopt, -1, "0"},
        {1, QStringLiteral("0457"), 457, "458"},
        {1, QStringLiteral("P-07"), -1, "P-08"},
        {1, QStringLiteral("9"), 10, "11"},           // "9" sorts after "10": the highest counts
        {1, QStringLiteral("2147483647"), 2147483647, "0"}, // past the 4-byte range: no proposal
    };
    for (const Case &c : cases) {
        const QString got = c.mode == 0
                                ? nextFichaMode0(c.last, c.counterOrMax)
                                : nextFichaMode1(c.last, c.counterOrMax < 0 ? std::nullopt : std::optional<qint64>(c.counterOrMax));
        EXPECT_EQ(got, QString::fromUtf8(c.expected)) << c.mode << " " << c.last.value_or(QStringLiteral("-")).toStdString();
    }
}

TEST(ProximaFicha, CounterAfterASave)
{
    EXPECT_EQ(counterAfter(QStringLiteral("500")), 501);
    EXPECT_EQ(counterAfter(QStringLiteral("EMP0100")), 101);
    EXPECT_EQ(counterAfter(QStringLiteral("2147483646")), 2147483647);
    EXPECT_EQ(counterAfter(QStringLiteral("2147483647")), std::nullopt);
    EXPECT_EQ(counterAfter(QStringLiteral("X9999999999")), std::nullopt);
}

TEST(Audit, PiecesInOrderForWhatChanged)
{
    const AuditValues before{QStringLiteral("C1"), QStringLiteral("CAR1"), QStringLiteral("K1"), Decimal(1000)};
    AuditValues after = before;
    EXPECT_EQ(auditPieces(before, after).first, QString());
    after.categoria = QStringLiteral("C2");
    after.sueldo = Decimal(1234567);
    const auto [o, n] = auditPieces(before, after);
    EXPECT_EQ(o, QStringLiteral(" Categoria=C1 Sueldo=         1,000.00"));
    EXPECT_EQ(n, QStringLiteral(" Categoria=C2 Sueldo=     1,234,567.00"));
}
