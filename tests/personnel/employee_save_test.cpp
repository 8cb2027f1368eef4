// The next employee number read from the tables, the server check of a new number,
// and the save with everything written beside the employee row in one transaction.
#include "EmployeeDb.h"

#include "personnel/EmployeeSave.h"
#include "platform/PrintQString.h"
#include "platform/Strings.h"
#include "server/PassThrough.h"
#include "support/ColleagueLock.h"
#include "support/Wait.h"
#include "ui/PleaseWait.h"
#include "zundaril/Zundaril.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <future>
#include <optional>
#include <string>
#include <tuple>

using namespace qz;
using namespace qz::personnel;
using qz::test::countRows;

namespace {

class EmployeeSaveTest : public test::EmployeeDbTest {
protected:
    void TearDown() override
    {
        server::PassThrough::clearOverrides();
        EmployeeDbTest::TearDown();
    }

    // The PER buffer as the form leaves it for a new employee.
    static void newEmployee(const QString &ficha, const QString &cedula = QStringLiteral("V-NEW"))
    {
        PER.clear();
        PER.FICHA = ficha;
        PER.CEDULA = cedula;
        PER.APELLIDOS = QStringLiteral("NUEVO");
        PER.NOMBRES = QStringLiteral("INTEGRANTE");
        PER.TIPNOM = 1;
        PER.FECNAC = dayOf(1990, 3, 7);
        PER.FECING = dayOf(2020, 1, 1);
        PER.ESTADO = QStringLiteral("Activo");
        PER.SUESAL = Decimal(1000);
    }

    static bool save(int request, SaveRequest req = {}, QString *error = nullptr)
    {
        req.request = request;
        data::Table per(PER);
        if (request == ChangeRecord && !per.fetch(QZNOMPER::KEYPER03))
            return false;
        QString local;
        return guardarIntegrante(per, req, {}, error ? error : &local);
    }
};

} // namespace

TEST_F(EmployeeSaveTest, ProximaFichaFromTheTables)
{
    GLO.TIPOFICHA = 0;
    EXPECT_EQ(ProximaFicha(), QStringLiteral("0"));
    newEmployee(QStringLiteral("1"));
    ASSERT_TRUE(save(InsertRecord));
    EXPECT_EQ(counter(), 2);
    EXPECT_EQ(ProximaFicha(), QStringLiteral("2"));

    // Per type: the numerically highest number-only number, not the last in text order.
    GLO.TIPOFICHA = 1;
    addEmployee(QStringLiteral("9"));
    addEmployee(QStringLiteral("10"));
    EXPECT_EQ(ProximaFicha(), QStringLiteral("11"));
    // No employee of the active type, employees of another: "0".
    addEmployee(QStringLiteral("0457"), 2);
    GLO.CODTIP = 2;
    ASSERT_TRUE(data::Database::setActiveTypeDatabase(data::Database::typeDatabaseName(2)));
    EXPECT_EQ(ProximaFicha(), QStringLiteral("458"));
    GLO.CODTIP = 3;
    EXPECT_EQ(ProximaFicha(), QStringLiteral("0"));
}

TEST_F(EmployeeSaveTest, InsertWritesCounterAndAdditionalFieldsWithTheRow)
{
    defineField(1, "N");
    defineField(2, "F");
    setCounter(20);
    newEmployee(QStringLiteral("500"));
    ASSERT_TRUE(save(InsertRecord));
    EXPECT_EQ(counter(), 501); // follows the saved number past the counter
    EXPECT_EQ(countRows(QZNOMPCA::def(), QStringLiteral("\"FICHA\" = ?"), {QStringLiteral("500")}), 2);
    data::Table per(PER);
    PER.clear();
    PER.FICHA = QStringLiteral("500");
    ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
    EXPECT_EQ(PER.CUMPLE, QStringLiteral("07/03"));

    // Numbering per type leaves the company counter alone.
    SaveRequest perType;
    perType.tipoFicha = 1;
    newEmployee(QStringLiteral("501"));
    ASSERT_TRUE(save(InsertRecord, perType));
    EXPECT_EQ(counter(), 501);
}

// A number typed below the counter leaves the counter where it stands: going back
// would propose numbers already on file.
TEST_F(EmployeeSaveTest, ANumberTypedBelowTheCounterNeverMovesItBack)
{
    const struct {
        const char *ficha;
        qint32 counterAfter;
        const char *proposal; // the next "&Agregar" (the last number in key order gives the form)
    } cases[] = {
        {"0000000000", 102, "102"}, // the number 0 once cut from a long one
        {"5", 102, "102"},
        {"0101", 102, "102"},       // a number of its own beside 101
        {"A0007", 102, "A0102"},
        {"102", 103, "A0103"},
        {"0000000500", 501, "A0501"},
    };
    addEmployee(QStringLiteral("101"));
    setCounter(102);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ficha);
        newEmployee(QString::fromLatin1(c.ficha), QStringLiteral("V-") + QString::fromLatin1(c.ficha));
        QString error;
        ASSERT_TRUE(save(InsertRecord, {}, &error)) << error.toStdString();
        EXPECT_EQ(counter(), c.counterAfter);
        EXPECT_EQ(ProximaFicha(quint8(0)), QString::fromLatin1(c.proposal));
    }
}

TEST_F(EmployeeSaveTest, AFailedEmployeeWriteLeavesNothingWritten)
{
    defineField(1, "N");
    addEmployee(QStringLiteral("7"));
    setCounter(7);
    newEmployee(QStringLiteral("7")); // the number is taken: the row cannot be added
    QString error;
    EXPECT_FALSE(save(InsertRecord, {}, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error: Agregando datos del personal. Error : "))) << error.toStdString();
    EXPECT_EQ(counter(), 7);
    EXPECT_EQ(countRows(QZNOMPCA::def()), 0);

    newEmployee(QStringLiteral("2147483647"));
    EXPECT_FALSE(save(InsertRecord, {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("2147483647")));
    EXPECT_EQ(countRows(QZNOMPER::def()), 1);
}

TEST_F(EmployeeSaveTest, AuditRowOnlyForAuditedChangesUnderPosition37)
{
    addEmployee(QStringLiteral("30"));
    auto change = [&](bool audit, auto edit) {
        PER.clear();
        PER.FICHA = QStringLiteral("30");
        data::Table per(PER);
        ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
        SaveRequest req;
        req.request = ChangeRecord;
        req.audit = audit;
        req.loaded.cedula = PER.CEDULA;
        req.loaded.audit = {PER.CODCAT, PER.CODCARGO, PER.CONTRATO, PER.SUESAL};
        edit();
        QString error;
        ASSERT_TRUE(guardarIntegrante(per, req, {}, &error)) << error.toStdString();
    };
    change(true, [] { PER.NOMBRES = QStringLiteral("OTRO"); });
    EXPECT_EQ(countRows(QZNOMAUD::def()), 0);
    change(false, [] { PER.CODCAT = QStringLiteral("X"); });
    EXPECT_EQ(countRows(QZNOMAUD::def()), 0);
    change(true, [] {
        PER.CODCAT = QStringLiteral("C9");
        PER.SUESAL = Decimal(2500);
    });
    ASSERT_EQ(countRows(QZNOMAUD::def()), 1);
    data::Table aud(AUD);
    AUD.clear();
    aud.setStart(QZNOMAUD::KEYAUD01);
    ASSERT_TRUE(aud.next());
    EXPECT_EQ(AUD.CASOAUDI, QStringLiteral("Cambios en ficha integrante"));
    EXPECT_EQ(AUD.VALORANTERIOR, QStringLiteral(" Categoria=X Sueldo=             0.00"));
    EXPECT_EQ(AUD.VALORACTUAL, QStringLiteral(" Categoria=C9 Sueldo=         2,500.00"));
    EXPECT_EQ(AUD.FICHA, QStringLiteral("30"));
    EXPECT_EQ(AUD.CODUSER, QStringLiteral("TEST"));
}

TEST_F(EmployeeSaveTest, IdentityNumberFollowsIntoAccumulatorsAndCurriculum)
{
    addEmployee(QStringLiteral("40"), 1, QStringLiteral("V-OLD"));
    addEmployee(QStringLiteral("41"), 1, QStringLiteral("V-OTHER"));
    data::Table pta(PTA), est(KXES), otr(KXOTR);
    for (const char *f : {"40", "40", "41"}) {
        PTA.clear();
        PTA.FICHA = QString::fromLatin1(f);
        PTA.CEDULA = f == QLatin1String("40") ? QStringLiteral("V-OLD") : QStringLiteral("V-OTHER");
        ASSERT_TRUE(pta.add());
    }
    for (const char *c : {"V-OLD", "V-NEW", "V-OTHER"}) {
        KXES.clear();
        KXES.CEDULA = QString::fromLatin1(c);
        KXES.CONTROL = QString::fromLatin1(c);
        ASSERT_TRUE(est.add());
    }
    KXOTR.clear();
    KXOTR.CEDULA = QStringLiteral("V-OLD");
    KXOTR.DEPORTESHOBB = QStringLiteral("FUTBOL");
    ASSERT_TRUE(otr.add());

    PER.clear();
    PER.FICHA = QStringLiteral("40");
    data::Table per(PER);
    ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
    SaveRequest req;
    req.request = ChangeRecord;
    req.loaded.cedula = PER.CEDULA;
    PER.CEDULA = QStringLiteral("V-NEW");
    QString error;
    ASSERT_TRUE(guardarIntegrante(per, req, {}, &error)) << error.toStdString();

    const QString byCedula = QStringLiteral("\"CEDULA\" = ?");
    EXPECT_EQ(countRows(QZNOMPTA::def(), byCedula, {QStringLiteral("V-NEW")}), 2);
    EXPECT_EQ(countRows(QZNOMPTA::def(), byCedula, {QStringLiteral("V-OTHER")}), 1);
    EXPECT_EQ(countRows(KXELEGIBLESEST::def(), byCedula, {QStringLiteral("V-NEW")}), 2);
    EXPECT_EQ(countRows(KXELEGIBLESEST::def(), byCedula, {QStringLiteral("V-OTHER")}), 1);
    EXPECT_EQ(countRows(KXELEGIBLESOTR::def(), byCedula, {QStringLiteral("V-NEW")}), 1);

    // An employee stored without an identity number takes no curriculum row that has none.
    addEmployee(QStringLiteral("42"));
    KXES.clear();
    KXES.CONTROL = QStringLiteral("SIN-CEDULA");
    ASSERT_TRUE(est.add());
    PER.clear();
    PER.FICHA = QStringLiteral("42");
    ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
    PER.CEDULA.clear();
    ASSERT_TRUE(per.put());
    ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
    req.loaded.cedula = QLatin1String(""); // as the form loads a blank one
    PER.CEDULA = QStringLiteral("V-42");
    ASSERT_TRUE(guardarIntegrante(per, req, {}, &error)) << error.toStdString();
    EXPECT_EQ(countRows(KXELEGIBLESEST::def(), byCedula, {QStringLiteral("V-42")}), 0);
    EXPECT_EQ(countRows(KXELEGIBLESEST::def(), byCedula, {QLatin1String("")}), 1);
}

TEST_F(EmployeeSaveTest, ServerCheckAnswersForEveryPayrollType)
{
    addEmployee(QStringLiteral("77"), 2);
    addEmployee(QStringLiteral("O'HARA"), 1);
    EXPECT_EQ(int(buscaFicha(QStringLiteral("77"), 1).answer), int(FichaCheck::Exists));
    EXPECT_EQ(int(buscaFicha(QStringLiteral("O'HARA"), 1).answer), int(FichaCheck::Exists));
    EXPECT_EQ(int(buscaFicha(QStringLiteral("78' OR '1'='1"), 1).answer), int(FichaCheck::Free));

    // An answer that is not a count is a failure, never "free".
    server::PassThrough::overrideForTest(QStringLiteral("sp_qznombuscaficha"), [](const QVariantList &) {
        return server::CallResult::success({QStringLiteral("??")});
    });
    const FichaCheckResult r = buscaFicha(QStringLiteral("78"), 1);
    EXPECT_EQ(int(r.answer), int(FichaCheck::Failed));
    server::PassThrough::overrideForTest(QStringLiteral("sp_qznombuscaficha"), [](const QVariantList &) {
        return server::CallResult::failure(QStringLiteral("sin conexión"));
    });
    EXPECT_EQ(buscaFicha(QStringLiteral("78"), 1).error, QStringLiteral("sin conexión"));
    // Outside the normal storage mode the check is not made.
    DCT.SISTEMA = 0;
    EXPECT_EQ(int(buscaFicha(QStringLiteral("78"), 1).answer), int(FichaCheck::Free));
}

// A clerk who kept the proposal while a colleague saved that number: the save takes the
// number that follows, checked on the server first; a number the check finds used
// elsewhere refuses the save with nothing written. A number the clerk typed is kept.
TEST_F(EmployeeSaveTest, AKeptProposalTakenMeanwhileSavesUnderTheNextNumber)
{
    addEmployee(QStringLiteral("100"));
    setCounter(101);
    for (const quint8 mode : {quint8(0), quint8(1)}) {
        SCOPED_TRACE(int(mode));
        const QString proposal = ProximaFicha(mode);
        newEmployee(proposal, QStringLiteral("V-A%1").arg(mode));
        ASSERT_TRUE(save(InsertRecord, [&] { SaveRequest r; r.tipoFicha = mode; return r; }()));

        QStringList checked;
        SaveRequest req;
        req.tipoFicha = mode;
        req.takeNumber = true;
        req.check = [&](const QString &f) {
            checked << f;
            return buscaFicha(f, GLO.CODTIP);
        };
        newEmployee(proposal, QStringLiteral("V-B%1").arg(mode));
        QString error;
        ASSERT_TRUE(save(InsertRecord, req, &error)) << error.toStdString();
        const QString next = QString::number(proposal.toInt() + 1);
        EXPECT_EQ(PER.FICHA, next);
        checked.removeDuplicates(); // PostgreSQL checks it once more under the lock
        EXPECT_EQ(checked, QStringList{next});
        EXPECT_EQ(fichaTomadaTexto(proposal, PER.FICHA),
                  QStringLiteral("La ficha %1 fue usada por otro usuario mientras se llenaban los datos.|El integrante se "
                                 "guardó con la ficha %2.").arg(proposal, next));
        if (mode == 0) {
            EXPECT_EQ(counter(), next.toInt() + 1);
        }
    }

    // The next number is used in another type: refused, nothing written.
    setCounter(200);
    const QString proposal = ProximaFicha(0);
    addEmployee(proposal); // a colleague's save...
    setCounter(201);       // ...moved the counter on
    addEmployee(QStringLiteral("201"), 2);
    const qint64 before = countRows(QZNOMPER::def());
    const qint32 counterBefore = counter();
    SaveRequest req;
    req.takeNumber = true;
    req.check = [](const QString &f) { return buscaFicha(f, GLO.CODTIP); };
    newEmployee(proposal, QStringLiteral("V-C"));
    QString error;
    EXPECT_FALSE(save(InsertRecord, req, &error));
    EXPECT_EQ(error, QStringLiteral("La ficha ya existe en esta o en otra nómina / planilla."));
    EXPECT_EQ(countRows(QZNOMPER::def()), before);
    EXPECT_EQ(counter(), counterBefore);

    // A typed number is no proposal: it is saved as typed (or refused as taken).
    newEmployee(QStringLiteral("700"), QStringLiteral("V-D"));
    ASSERT_TRUE(save(InsertRecord));
    EXPECT_EQ(PER.FICHA, QStringLiteral("700"));
}

// A kept proposal nobody used is saved as shown, whatever a colleague's save did to
// the proposal meanwhile: a number typed by hand moves the company counter far past it
// (and saving the proposal leaves it there), or one typed below leaves the counter where
// it was; a deleted employee lowers the proposal of its type. The form's own sequence:
// its check on "&Aceptar", then the save that takes the number.
TEST_F(EmployeeSaveTest, AKeptProposalNobodyUsedIsSavedAsShown)
{
    const auto typed = [](const char *ficha) {
        newEmployee(QString::fromLatin1(ficha), QStringLiteral("V-B"));
        ASSERT_TRUE(save(InsertRecord));
    };
    const struct {
        const char *name;
        quint8 mode;
        QStringList existing;
        std::function<void()> colleague;
        const char *proposal;
        qint32 counterAfter; // the company counter after the save (mode 0)
    } cases[] = {
        {"a number typed far past the proposal", 0, {"100", "51"}, [&] { typed("500"); }, "101", 501},
        {"a number typed below the counter", 0, {"100", "51"}, [&] { typed("50"); }, "101", 102},
        {"the employee before the proposal deleted", 1, {"100", "101"},
         [] { ASSERT_TRUE(data::Database::exec(QStringLiteral("DELETE FROM %1 WHERE \"FICHA\" = '101'")
                                                   .arg(data::Database::sqlName(QZNOMPER::def())))); },
         "102", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(data::Database::exec(QStringLiteral("DELETE FROM ") + data::Database::sqlName(QZNOMPER::def())));
        for (const QString &f : c.existing)
            addEmployee(f);
        setCounter(101);
        const QString proposal = ProximaFicha(c.mode);
        ASSERT_EQ(proposal, QString::fromLatin1(c.proposal));
        c.colleague();

        SaveRequest req;
        req.tipoFicha = c.mode;
        req.takeNumber = true;
        req.check = [](const QString &f) { return buscaFicha(f, GLO.CODTIP); };
        QString ficha = proposal;
        ASSERT_EQ(int(checkNewNumber(ficha, c.mode, true, req.check).answer), int(FichaCheck::Free));
        EXPECT_EQ(ficha, proposal);
        newEmployee(ficha, QStringLiteral("V-A"));
        QString error;
        ASSERT_TRUE(save(InsertRecord, req, &error)) << error.toStdString();
        EXPECT_EQ(PER.FICHA, proposal);
        PER.clear();
        PER.FICHA = proposal;
        data::Table per(PER);
        ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
        EXPECT_EQ(PER.CEDULA, QStringLiteral("V-A"));
        if (c.mode == 0) {
            EXPECT_EQ(counter(), c.counterAfter);
        }
    }
}

// The form's check of a kept proposal a colleague saved in the meantime: the number that
// follows is checked instead, never refused; a number used elsewhere, or one the clerk
// typed, is.
TEST_F(EmployeeSaveTest, TheCheckOfAKeptProposalTakenMeanwhileMovesToTheNextNumber)
{
    addEmployee(QStringLiteral("300"));
    setCounter(301);
    const QString proposal = ProximaFicha(0);
    addEmployee(proposal); // a colleague's save...
    setCounter(302);       // ...moved the counter on
    const auto check = [](const QString &f) { return buscaFicha(f, GLO.CODTIP); };

    QString ficha = proposal;
    EXPECT_EQ(int(checkNewNumber(ficha, 0, true, check).answer), int(FichaCheck::Free));
    EXPECT_EQ(ficha, QStringLiteral("302"));

    ficha = proposal;
    EXPECT_EQ(int(checkNewNumber(ficha, 0, false, check).answer), int(FichaCheck::Exists));
    EXPECT_EQ(ficha, proposal);

    addEmployee(QStringLiteral("302"), 2); // the next number is used in another type
    ficha = proposal;
    EXPECT_EQ(int(checkNewNumber(ficha, 0, true, check).answer), int(FichaCheck::Exists));
    EXPECT_EQ(ficha, QStringLiteral("302"));
}

// Clerks saving new employees at the same moment, each on a connection of its own and
// each keeping the proposed number: every save succeeds, every number is distinct, in
// both numbering modes; the company counter follows the highest.
TEST_F(EmployeeSaveTest, ClerksSavingAtOnceAllSucceedWithDistinctNumbers)
{
    defineField(1, "N");
    addEmployee(QStringLiteral("100"));
    setCounter(101);
    constexpr int kClerks = 6;
    constexpr int kEach = 4;
    for (const quint8 mode : {quint8(0), quint8(1)}) {
        SCOPED_TRACE(int(mode));
        std::promise<void> go;
        std::shared_future<void> start = go.get_future().share();
        std::vector<std::future<QStringList>> clerks;
        for (int c = 0; c < kClerks; ++c) {
            clerks.push_back(std::async(std::launch::async, [start, c, mode] {
                QStringList saved;
                start.wait();
                for (int i = 0; i < kEach; ++i) {
                    newEmployee(fichaPropuestaVigente(ProximaFicha(mode), mode), QStringLiteral("V-%1-%2-%3").arg(mode).arg(c).arg(i));
                    SaveRequest req;
                    req.tipoFicha = mode;
                    req.takeNumber = true;
                    req.check = [](const QString &f) { return buscaFicha(f, 1); };
                    QString error;
                    saved << (save(InsertRecord, req, &error) ? clip(PER.FICHA) : QStringLiteral("refused: ") + error);
                }
                data::Database::closeThreadConnection();
                return saved;
            }));
        }
        go.set_value();
        QStringList all;
        for (auto &c : clerks)
            all += test::await(std::move(c), "a clerk's saves").value_or(QStringList{QStringLiteral("refused: no answer")});
        for (const QString &f : all)
            EXPECT_FALSE(f.startsWith(QStringLiteral("refused"))) << f.toStdString();
        EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), kClerks * kEach);
        QList<int> numbers;
        for (const QString &f : all)
            numbers << f.toInt();
        std::sort(numbers.begin(), numbers.end());
        if (mode == 0) {
            EXPECT_EQ(counter(), numbers.last() + 1);
        }
        EXPECT_EQ(countRows(QZNOMPCA::def()), qint64(numbers.size()) * (mode + 1));
    }
}

// A colleague holding what a save takes a number from: the counter row it writes (the
// control counter for an audited change, the company record for a new employee), or on
// SQLite a read of the file, which holds the commit up. The save waits a moment
// quietly, then with the please-wait window, and gives up in Spanish with nothing
// stored; the clerk's next "&Aceptar", the colleague gone, saves what was typed. A
// colleague who lets go while the window is up: saved on that second try, once.
TEST_F(EmployeeSaveTest, AColleagueHoldingTheCounterIsWaitedForThenRefusedInSpanish)
{
    defineField(1, "N");
    addEmployee(QStringLiteral("30"));
    setCounter(100);
    ASSERT_FALSE(zundaril::GETNUMCONTROL().isEmpty()) << zundaril::lastError().toStdString(); // the counter row exists
    const QString control = data::Database::sqlName(QZNOMNUMCTL::def());
    const QString company = data::Database::sqlName(QZNOMPAR::def());
    const auto controlCounter = [&] {
        QSqlQuery q;
        data::Database::exec(q, QStringLiteral("SELECT \"VALOR\" FROM ") + control, {}, nullptr);
        return q.next() ? q.value(0).toLongLong() : -1;
    };
    const auto salary = [] {
        QZNOMPER p;
        p.FICHA = QStringLiteral("30");
        data::Table t(QZNOMPER::def(), &p);
        return t.fetch(QZNOMPER::KEYPER03) ? p.SUESAL.toString(2) : QString();
    };
    // Employees, audit rows, additional fields, the company counter, the control counter
    // and employee 30's salary.
    const auto stored = [&] {
        return std::make_tuple(countRows(QZNOMPER::def()), countRows(QZNOMAUD::def()), countRows(QZNOMPCA::def()),
                               counter(), controlCounter(), salary());
    };
    using Colleague = std::optional<test::ColleagueLock>;
    const struct {
        const char *name;
        bool insert;
        QString counter; // the table the save takes its number from
        const char *column;
    } saves[] = {
        {"an audited change", false, control, "VALOR"},
        {"a new employee", true, company, "PROXFICHA"},
    };
    zundaril::setCounterWaitsForTest(50, 300);
    int typed = 500; // the new employee's number, or the changed salary
    for (const auto &c : saves) {
        for (const test::CounterColleague &colleagueCase : test::counterColleagues(c.counter, c.column)) {
            SCOPED_TRACE(std::string(c.name) + ", a colleague " + colleagueCase.name);
            const bool holdsUp = colleagueCase.holdsUp;
            // The form's table as it read the row and what the clerk typed.
            const auto fill = [&](data::Table &per, SaveRequest &req) {
                ++typed;
                if (c.insert) {
                    newEmployee(QString::number(typed), QStringLiteral("V-N%1").arg(typed));
                    req.request = InsertRecord;
                    return;
                }
                PER.clear();
                PER.FICHA = QStringLiteral("30");
                ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
                req.request = ChangeRecord;
                req.audit = true;
                req.loaded.cedula = PER.CEDULA;
                req.loaded.audit = {PER.CODCAT, PER.CODCARGO, PER.CONTRATO, PER.SUESAL};
                PER.SUESAL = Decimal(typed);
            };
            // What a save stored: one employee more, or one audit row more and the salary.
            const auto savedOnce = [&](const auto &before) {
                auto after = before;
                if (c.insert) {
                    ++std::get<0>(after);
                    ++std::get<2>(after);
                    std::get<3>(after) = typed + 1;
                } else {
                    ++std::get<1>(after);
                    ++std::get<4>(after);
                    std::get<5>(after) = Decimal(typed).toString(2);
                }
                return after;
            };
            const int windows = ui::windowMenOpenCount();
            {
                data::Table per(PER);
                SaveRequest req;
                fill(per, req);
                const QZNOMPER form = PER;
                const auto before = stored();
                QString error;
                Colleague colleague;
                colleagueCase.hold(colleague);
                EXPECT_EQ(guardarIntegrante(per, req, {}, &error), !holdsUp) << error.toStdString();
                colleague.reset();
                EXPECT_EQ(ui::windowMenOpenCount(), windows + (holdsUp ? 1 : 0));
                EXPECT_FALSE(ui::windowMenOpen());
                if (holdsUp) {
                    EXPECT_EQ(error, (c.insert ? QStringLiteral("Error: Agregando datos del personal. Error : ")
                                               : QStringLiteral("Error: Actualizado datos del personal. Error : "))
                                         + (colleagueCase.holdsTheCounter ? zundaril::counterBusyText()
                                                                          : data::Database::colleagueBusyText()));
                    EXPECT_EQ(stored(), before);
                    PER = form;
                    ASSERT_TRUE(guardarIntegrante(per, req, {}, &error)) << error.toStdString();
                }
                EXPECT_EQ(stored(), savedOnce(before));
            }
            data::Table per(PER);
            SaveRequest req;
            fill(per, req);
            const auto before = stored();
            Colleague colleague;
            colleagueCase.hold(colleague);
            QString waitingLine;
            test::OnWaitingWindow letGo([&] {
                waitingLine = ui::windowMenLines().value(0);
                colleague.reset();
            });
            QString error;
            EXPECT_TRUE(guardarIntegrante(per, req, {}, &error)) << error.toStdString();
            EXPECT_EQ(ui::windowMenOpenCount(), windows + (holdsUp ? 2 : 0));
            EXPECT_FALSE(ui::windowMenOpen());
            EXPECT_EQ(stored(), savedOnce(before));
            if (holdsUp) {
                EXPECT_EQ(waitingLine, colleagueCase.holdsTheCounter
                                           ? QStringLiteral("Un momento por favor, esperando que otro usuario libere el contador...")
                                           : QStringLiteral("Un momento por favor, otro usuario está modificando estos datos..."));
            }
        }
    }
    zundaril::setCounterWaitsForTest(-1, -1);
}

// A change that takes no number (no audit row) held up by a colleague (on SQLite one
// writing anything at all, on PostgreSQL one writing this employee): the please-wait
// window and the refusal speak of the data, never of a counter; nothing is stored.
TEST_F(EmployeeSaveTest, AChangeWithoutANumberHeldUpByAColleagueNamesTheData)
{
    addEmployee(QStringLiteral("30"));
    const QString colleagueWrites =
        data::Database::engine() == data::Engine::SQLite
            ? QStringLiteral("UPDATE %1 SET \"PROXFICHA\" = \"PROXFICHA\"").arg(data::Database::sqlName(QZNOMPAR::def()))
            : QStringLiteral("UPDATE %1 SET \"APENOM\" = \"APENOM\" WHERE \"FICHA\" = '30'")
                  .arg(data::Database::sqlName(QZNOMPER::def()));
    const auto salary = [] {
        QZNOMPER p;
        p.FICHA = QStringLiteral("30");
        data::Table t(QZNOMPER::def(), &p);
        return t.fetch(QZNOMPER::KEYPER03) ? p.SUESAL.toString(2) : QString();
    };
    const QString before = salary();
    zundaril::setCounterWaitsForTest(50, 300);
    data::Table per(PER);
    PER.clear();
    PER.FICHA = QStringLiteral("30");
    ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
    SaveRequest req;
    req.request = ChangeRecord;
    req.loaded.cedula = PER.CEDULA;
    PER.SUESAL = Decimal(777);
    QString error, waitingLine;
    {
        test::ColleagueLock colleague(colleagueWrites);
        test::OnWaitingWindow seen([&] { waitingLine = ui::windowMenLines().value(0); });
        EXPECT_FALSE(guardarIntegrante(per, req, {}, &error));
    }
    zundaril::setCounterWaitsForTest(-1, -1);
    EXPECT_EQ(waitingLine, QStringLiteral("Un momento por favor, otro usuario está modificando estos datos..."));
    EXPECT_EQ(error, QStringLiteral("Error: Actualizado datos del personal. Error : ")
                         + QStringLiteral("Otro usuario está modificando estos datos en este momento; intente de nuevo."));
    EXPECT_EQ(salary(), before);
    EXPECT_EQ(countRows(QZNOMAUD::def()), 0);
}
