// The next employee number read from the tables, the server check of a new number,
// and the save with everything written beside the employee row in one transaction.
#include "EmployeeDb.h"

#include "personnel/EmployeeSave.h"
#include "platform/PrintQString.h"
#include "platform/Strings.h"
#include "server/PassThrough.h"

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
    EXPECT_EQ(counter(), 501); // follows the saved number, even below the counter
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
