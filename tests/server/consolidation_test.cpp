// The consolidation procedures: runs and employees of the marked payroll types copied
// into the consolidated type 999999.
#include "server/PassThrough.h"

#include "data/Database.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Decimal.h"
#include "server/TypeDbFixture.h"
#include "support/TestDb.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <gtest/gtest.h>

using qz::data::Database;
using namespace qz;
using qz::data::Table;
using qz::server::CallResult;
using qz::server::PassThrough;

namespace {

std::string s(const QString &q) { return q.toStdString(); }

void addType(int code, quint8 marked)
{
    Table tip(qz::TIP);
    qz::TIP.clear();
    qz::TIP.CODTIP = code;
    qz::TIP.DESCRIP = QStringLiteral("Tipo %1").arg(code);
    qz::TIP.MARKAR = marked;
    ASSERT_TRUE(tip.add()) << s(tip.errorText());
    ASSERT_TRUE(qz::test::makeTypeDatabase(code));
}

void addFrequency(int code, quint8 marked)
{
    Table fre(qz::FRE);
    qz::FRE.clear();
    qz::FRE.CODFRE = code;
    qz::FRE.MARKAR = marked;
    ASSERT_TRUE(fre.add()) << s(fre.errorText());
}

void addSituation(const QString &name, quint8 marked)
{
    Table sit(qz::SIT);
    qz::SIT.clear();
    qz::SIT.SITUACION = name;
    qz::SIT.MARKAR = marked;
    ASSERT_TRUE(sit.add()) << s(sit.errorText());
}

template <class Fn>
void inType(int code, Fn fn)
{
    ASSERT_TRUE(Database::withTypeDatabase(Database::typeDatabaseName(code), [&] {
        fn();
        return true;
    }));
}

void addRun(int codnom, int codtip, int payDay, int codfre, const QStringList &fichas)
{
    Table hmv(qz::HMV);
    qz::HMV.clear();
    qz::HMV.CODNOM = codnom;
    qz::HMV.CODTIP = codtip;
    qz::HMV.FECHAPAGO = payDay;
    qz::HMV.CODFRE = codfre;
    qz::HMV.STATUS = QStringLiteral("C");
    qz::HMV.DESCRIP = QStringLiteral("Nomina %1/%2").arg(codtip).arg(codnom);
    ASSERT_TRUE(hmv.add()) << s(hmv.errorText());
    Table mdt(qz::MDT);
    for (const QString &ficha : fichas) {
        qz::MDT.clear();
        qz::MDT.CODNOM = codnom;
        qz::MDT.CODCON = 1;
        qz::MDT.FICHA = ficha;
        qz::MDT.MONTO = qz::Decimal::fromString(QStringLiteral("1234567890.12"));
        ASSERT_TRUE(mdt.add()) << s(mdt.errorText());
    }
}

void addEmployee(const QString &ficha, const QString &estado, int tipnom)
{
    Table per(qz::PER);
    qz::PER.clear();
    qz::PER.FICHA = ficha;
    qz::PER.ESTADO = estado;
    qz::PER.TIPNOM = tipnom;
    qz::PER.APENOM = QStringLiteral("Empleado ") + ficha;
    ASSERT_TRUE(per.add()) << s(per.errorText());
}

// "codtip/codnomori:lines" per consolidated run, in consolidated run order.
QStringList consolidatedRuns()
{
    QStringList out;
    Database::withTypeDatabase(Database::typeDatabaseName(999999), [&] {
        QSqlQuery q;
        const QString sql = QStringLiteral("SELECT h.\"CODTIP\", h.\"CODNOMORI\", h.\"CODNOM\", h.\"MARKAR\", "
                                           "(SELECT COUNT(*) FROM %2 m WHERE m.\"CODNOM\" = h.\"CODNOM\") "
                                           "FROM %1 h ORDER BY h.\"CODNOM\"")
                                .arg(Database::sqlName(QZNOMHMV::def()), Database::sqlName(QZNOMMDT::def()));
        EXPECT_TRUE(Database::exec(q, sql, {}, nullptr));
        while (q.next())
            out << QStringLiteral("%1/%2:%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(4).toInt());
        return true;
    });
    return out;
}

// The consolidated runs' numbers, in order.
QList<int> consolidatedNumbers()
{
    QList<int> out;
    inType(999999, [&] {
        Table hmv(qz::HMV);
        hmv.setStart(QZNOMHMV::KEYHMV01);
        while (hmv.next())
            out << qz::HMV.CODNOM;
    });
    return out;
}

// Every consolidated line as "codtip/codnomori ficha concept amount", each under the
// run it belongs to ("?" for none), sorted.
QStringList consolidatedLines()
{
    QStringList out;
    inType(999999, [&] {
        QHash<int, QString> runOf;
        Table hmv(qz::HMV);
        hmv.setStart(QZNOMHMV::KEYHMV01);
        while (hmv.next())
            runOf.insert(qz::HMV.CODNOM, QStringLiteral("%1/%2").arg(qz::HMV.CODTIP).arg(qz::HMV.CODNOMORI));
        Table mdt(qz::MDT);
        mdt.setStart(QZNOMMDT::KEYMDT01);
        while (mdt.next())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(runOf.value(qz::MDT.CODNOM, QStringLiteral("?")), qz::MDT.FICHA.trimmed())
                       .arg(qz::MDT.CODCON)
                       .arg(qz::MDT.MONTO.toString(2));
    });
    out.sort();
    return out;
}

QStringList consolidatedEmployees()
{
    QStringList out;
    inType(999999, [&] {
        Table per(qz::PER);
        per.setStart(QZNOMPER::KEYPER03);
        while (per.next())
            out << QStringLiteral("%1:%2:%3").arg(qz::PER.FICHA).arg(qz::PER.TIPNOM).arg(qz::PER.ESTADO.trimmed());
    });
    return out;
}

// Types 1 and 2 marked, 3 not; every type numbers its runs from 1.
class Consolidation : public ::testing::Test {
protected:
    void SetUp() override
    {
        QZ_REQUIRE_DB();
        db_ = std::make_unique<qz::test::TestDatabase>(1);
        addType(1, 1);
        addType(2, 1);
        addType(3, 0);
        addType(999999, 1); // "Marcar Todos" also marks the consolidated type itself
        addFrequency(1, 1);
        addFrequency(2, 0);
        addFrequency(4, 1);
        for (int code : {1, 2, 3, 999999})
            inType(code, [&] {
                if (code == 999999)
                    return;
                addRun(1, code, 100, code == 1 ? 1 : 4, {QStringLiteral("A%1").arg(code), QStringLiteral("B%1").arg(code)});
                addRun(2, code, 131, 1, {QStringLiteral("A%1").arg(code)});
                addRun(3, code, 132, 1, {QStringLiteral("A%1").arg(code)}); // after the period
                addRun(4, code, 110, 2, {QStringLiteral("A%1").arg(code)}); // frequency not marked
            });
    }
    std::unique_ptr<qz::test::TestDatabase> db_;
};

TEST_F(Consolidation, MovementsOfMarkedTypesPeriodAndFrequenciesAreRenumberedAndNeverAddedTwice)
{
    ASSERT_TRUE(PassThrough::call(QStringLiteral("sp_qznomconmov"), {100, 131}).ok);
    // Runs 1 and 2 of types 1 and 2: run 3 is paid after the period, run 4's frequency
    // is not marked, type 3 is not marked. Numbered 1 to 4 in the consolidated type.
    const QStringList runs{QStringLiteral("1/1:2"), QStringLiteral("1/2:1"), QStringLiteral("2/1:2"),
                           QStringLiteral("2/2:1")};
    QStringList expectedLines{QStringLiteral("1/1 A1 1 1234567890.12"), QStringLiteral("1/1 B1 1 1234567890.12"),
                              QStringLiteral("1/2 A1 1 1234567890.12"), QStringLiteral("2/1 A2 1 1234567890.12"),
                              QStringLiteral("2/1 B2 1 1234567890.12"), QStringLiteral("2/2 A2 1 1234567890.12")};
    EXPECT_EQ(consolidatedRuns(), runs);
    EXPECT_EQ(consolidatedNumbers(), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(consolidatedLines(), expectedLines);

    // A second run over the same period replaces the copies: the same runs and lines,
    // none twice, each run under a number of its own; the amounts stay exact.
    const CallResult again = PassThrough::call(QStringLiteral("sp_qznomconmov"), {QStringLiteral("100"), 131});
    ASSERT_TRUE(again.ok) << s(again.error);
    EXPECT_EQ(consolidatedRuns(), runs);
    EXPECT_EQ(consolidatedLines(), expectedLines);
    const QList<int> numbers = consolidatedNumbers();
    EXPECT_EQ(QSet<int>(numbers.begin(), numbers.end()).size(), 4);

    // A later period adds its runs beside the earlier ones.
    ASSERT_TRUE(PassThrough::call(QStringLiteral("sp_qznomconmov"), {132, 132}).ok);
    EXPECT_EQ(consolidatedRuns(), runs + QStringList({QStringLiteral("1/3:1"), QStringLiteral("2/3:1")}));
    expectedLines << QStringLiteral("1/3 A1 1 1234567890.12") << QStringLiteral("2/3 A2 1 1234567890.12");
    expectedLines.sort();
    EXPECT_EQ(consolidatedLines(), expectedLines);
}

TEST_F(Consolidation, AFailingTypeLeavesTheConsolidatedTablesAsTheyWere)
{
    ASSERT_TRUE(PassThrough::call(QStringLiteral("sp_qznomconmov"), {100, 131}).ok);
    const QStringList runsBefore = consolidatedRuns();
    const QStringList linesBefore = consolidatedLines();
    const QList<int> numbersBefore = consolidatedNumbers();
    ASSERT_EQ(runsBefore.size(), 4);
    ASSERT_EQ(linesBefore.size(), 6);
    // Type 2's lines can no longer be read: the whole consolidation goes back, also
    // type 1's copies that were already replaced.
    inType(2, [] { ASSERT_TRUE(Database::exec(QStringLiteral("DROP TABLE ") + Database::sqlName(QZNOMMDT::def()))); });
    const CallResult r = PassThrough::call(QStringLiteral("sp_qznomconmov"), {100, 131});
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(consolidatedRuns(), runsBefore);
    EXPECT_EQ(consolidatedNumbers(), numbersBefore);
    EXPECT_EQ(consolidatedLines(), linesBefore);
}

TEST_F(Consolidation, EmployeesOfMarkedSituationsOrAllStatesOnceEach)
{
    inType(1, [] {
        addEmployee(QStringLiteral("1"), QStringLiteral("Activo"), 1);
        addEmployee(QStringLiteral("2"), QStringLiteral("Vacaciones"), 1);
        addEmployee(QStringLiteral("5"), QStringLiteral("Transferido"), 1);
    });
    inType(2, [] {
        addEmployee(QStringLiteral("3"), QStringLiteral("Activo"), 2);
        addEmployee(QStringLiteral("5"), QStringLiteral("Activo"), 2); // transferred here from type 1
    });
    inType(3, [] { addEmployee(QStringLiteral("4"), QStringLiteral("Activo"), 3); });
    inType(999999, [] { addEmployee(QStringLiteral("OLD"), QStringLiteral("Activo"), 1); });
    addSituation(QStringLiteral("Activo"), 1);
    addSituation(QStringLiteral("Vacaciones"), 0);
    addSituation(QStringLiteral("Transferido"), 1);

    const CallResult some = PassThrough::call(QStringLiteral("sp_qznomconper"), {QString()});
    ASSERT_TRUE(some.ok) << s(some.error);
    EXPECT_EQ(consolidatedEmployees(),
              (QStringList{QStringLiteral("1:1:Activo"), QStringLiteral("3:2:Activo"), QStringLiteral("5:2:Activo")}));

    const CallResult all = PassThrough::call(QStringLiteral("sp_qznomconperall"));
    ASSERT_TRUE(all.ok) << s(all.error);
    EXPECT_EQ(consolidatedEmployees(), (QStringList{QStringLiteral("1:1:Activo"), QStringLiteral("2:1:Vacaciones"),
                                                    QStringLiteral("3:2:Activo"), QStringLiteral("5:2:Activo")}));
}

TEST_F(Consolidation, EmployeesWithNothingMarkedChangeNothingOrTakeEveryType)
{
    inType(1, [] { addEmployee(QStringLiteral("1"), QStringLiteral("Activo"), 1); });
    inType(3, [] { addEmployee(QStringLiteral("4"), QStringLiteral("Activo"), 3); });
    inType(999999, [] { addEmployee(QStringLiteral("OLD"), QStringLiteral("Activo"), 1); });
    addSituation(QStringLiteral("Activo"), 0);
    addSituation(QStringLiteral("Jubilado"), 0);
    const auto setMarks = [](const QString &table, const QString &where) {
        ASSERT_TRUE(Database::exec(QStringLiteral("UPDATE %1 SET \"MARKAR\" = CASE WHEN %2 THEN 1 ELSE 0 END").arg(table, where)));
    };
    const QString tip = Database::sqlName(QZNOMTIP::def()), sit = Database::sqlName(QZNOMSIT::def());
    const QStringList before{QStringLiteral("OLD:1:Activo")};
    const struct {
        const char *name, *types, *situations, *refusal;
    } cases[] = {
        {"ningún tipo", "1 = 0", "1 = 1", "No ha marcado ningún tipo de nómina / planilla"},
        {"ninguna situación", "\"CODTIP\" = 1", "1 = 0", "No ha marcado ninguna situación del personal"},
        {"nadie en la situación", "\"CODTIP\" = 1", "\"SITUACION\" = 'Jubilado'", "Ningún integrante cumple"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setMarks(tip, QString::fromUtf8(c.types));
        setMarks(sit, QString::fromUtf8(c.situations));
        const CallResult r = PassThrough::call(QStringLiteral("sp_qznomconper"), {QString()});
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.startsWith(QString::fromUtf8(c.refusal))) << s(r.error);
        EXPECT_EQ(consolidatedEmployees(), before) << "nothing emptied";
    }
    // Every state with no type marked: every type, as the check box promises.
    setMarks(tip, QStringLiteral("1 = 0"));
    const CallResult all = PassThrough::call(QStringLiteral("sp_qznomconperall"));
    ASSERT_TRUE(all.ok) << s(all.error);
    EXPECT_EQ(consolidatedEmployees(), (QStringList{QStringLiteral("1:1:Activo"), QStringLiteral("4:3:Activo")}));
}

TEST(ConsolidationModes, WithoutDatabasesPerTypeNothingIsConsolidated)
{
    QZ_REQUIRE_DB();
    qz::test::TestDatabase db(0);
    const CallResult r = PassThrough::call(QStringLiteral("sp_qznomconperall"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(PassThrough::call(QStringLiteral("sp_qznomconmov"), {QStringLiteral("x"), 2}).ok);
}

} // namespace
