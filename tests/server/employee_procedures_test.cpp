// The employee procedures of the database side: export into another payroll type,
// marking the origin row "Transferido", and deletion with everything related.
#include "server/PassThrough.h"

#include "personnel/EmployeeTypesFixture.h"

#include "data/Transaction.h"
#include "support/Wait.h"

#include <QSqlQuery>
#include <functional>
#include <future>

using namespace qz;
using qz::server::CallResult;
using qz::server::PassThrough;

namespace {

class EmployeeProcedures : public test::EmployeeTypes {};

CallResult transferir(const QString &ficha, QVariant from, QVariant to)
{
    return PassThrough::call(QStringLiteral("sp_qznomtransferirficha"), {ficha, from, to});
}

QList<int> notesIn(int code, const QString &ficha)
{
    QList<int> out;
    data::Database::withTypeDatabase(data::Database::typeDatabaseName(code), [&] {
        QSqlQuery q;
        data::Database::exec(q, QStringLiteral("SELECT \"NRONOTA\" FROM %1 WHERE \"FICHA\" = ? ORDER BY 1")
                                    .arg(data::Database::sqlName(QZNOMNOT::def())),
                             {ficha}, nullptr);
        while (q.next())
            out << q.value(0).toInt();
        q.finish();
        return true;
    });
    return out;
}

} // namespace

TEST_F(EmployeeProcedures, TransferCopiesTheEmployeeAndItsRecordsThenTheRenameMarksTheOrigin)
{
    addEmployee(QStringLiteral("100"));
    addRecords(QStringLiteral("100"), 1);
    addEmployee(QStringLiteral("200"));
    addRecords(QStringLiteral("200"), 2);
    // The target already has notes: the copies are numbered after them.
    GLO.CODTIP = 2;
    data::Database::withTypeDatabase(data::Database::typeDatabaseName(2), [&] {
        addEmployee(QStringLiteral("900"));
        addRecords(QStringLiteral("900"), 5);
        return true;
    });
    GLO.CODTIP = 1;

    const CallResult r = transferir(QStringLiteral("100"), 1, QStringLiteral("000002"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(perValue(2, QStringLiteral("100"), QStringLiteral("TIPNOM")), QStringLiteral("2"));
    EXPECT_EQ(perValue(2, QStringLiteral("100"), QStringLiteral("ESTADO")), QStringLiteral("Activo"));
    EXPECT_EQ(perValue(2, QStringLiteral("100"), QStringLiteral("FECING_D")).left(4), QStringLiteral("2020"));
    EXPECT_EQ(rowsIn(2, QZNOMPTA::def(), QStringLiteral("100")), 3);
    EXPECT_EQ(rowsIn(2, QZNOMPCA::def(), QStringLiteral("100")), 1);
    EXPECT_EQ(rowsIn(2, QZNOMFAM::def(), QStringLiteral("100")), 1);
    EXPECT_EQ(notesIn(2, QStringLiteral("100")), QList<int>{6});
    // Run lines belong to the origin's runs; another employee is not touched.
    EXPECT_EQ(rowsIn(2, QZNOMMDT::def(), QStringLiteral("100")), 0);
    EXPECT_EQ(rowsIn(2, QZNOMPER::def(), QStringLiteral("200")), 0);
    // The origin is unchanged until the rename marks it.
    EXPECT_EQ(perValue(1, QStringLiteral("100"), QStringLiteral("ESTADO")), QStringLiteral("Activo"));
    const CallResult rename = PassThrough::call(QStringLiteral("sp_qznomcambiaficha"), {QStringLiteral("100"), 1});
    ASSERT_TRUE(rename.ok) << rename.error.toStdString();
    EXPECT_EQ(perValue(1, QStringLiteral("100"), QStringLiteral("ESTADO")), QStringLiteral("Transferido"));
    EXPECT_EQ(rowsIn(1, QZNOMPTA::def(), QStringLiteral("100")), 3);
    EXPECT_EQ(perValue(1, QStringLiteral("200"), QStringLiteral("ESTADO")), QStringLiteral("Activo"));

    // Going back: the origin's "Transferido" row and its records give way to the returning ones.
    EXPECT_FALSE(transferir(QStringLiteral("100"), 1, 2).ok); // transferred away already
    ASSERT_TRUE(transferir(QStringLiteral("100"), 2, 1).ok);
    EXPECT_EQ(perValue(1, QStringLiteral("100"), QStringLiteral("ESTADO")), QStringLiteral("Activo"));
    EXPECT_EQ(perValue(1, QStringLiteral("100"), QStringLiteral("TIPNOM")), QStringLiteral("1"));
    EXPECT_EQ(rowsIn(1, QZNOMPTA::def(), QStringLiteral("100")), 3);
    EXPECT_EQ(rowsIn(1, QZNOMPER::def(), QStringLiteral("100")), 1);
}

TEST_F(EmployeeProcedures, TransferRefusalsChangeNothing)
{
    addEmployee(QStringLiteral("100"));
    addEmployee(QStringLiteral("300"), QStringLiteral("Transferido"));
    GLO.CODTIP = 2;
    data::Database::withTypeDatabase(data::Database::typeDatabaseName(2), [&] {
        addEmployee(QStringLiteral("100")); // the same number, an employee of its own
        return true;
    });
    struct Case {
        const char *what;
        QVariantList args;
        const char *error;
    } cases[] = {
        {"same type", {QStringLiteral("100"), 1, 1}, "misma nómina"},
        {"target 0", {QStringLiteral("100"), 1, 0}, "no válido"},
        {"target without database", {QStringLiteral("100"), 1, 7}, "No existe la base de datos"},
        {"unknown employee", {QStringLiteral("555"), 1, 2}, "No existe la ficha 555"},
        {"already transferred", {QStringLiteral("300"), 1, 2}, "se encuentra transferido"},
        {"number in use in the target", {QStringLiteral("100"), 1, 2}, "ya existe en la nómina / planilla 2"},
        {"blank number", {QStringLiteral("  "), 1, 2}, "falta el número"},
        {"missing argument", {QStringLiteral("100"), 1}, "argumentos"},
    };
    for (const Case &c : cases) {
        const CallResult r = PassThrough::call(QStringLiteral("sp_qznomtransferirficha"), c.args);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.error))) << c.what << ": " << r.error.toStdString();
    }
    EXPECT_EQ(rowsIn(2, QZNOMPER::def(), QStringLiteral("300")), 0);
    EXPECT_EQ(rowsIn(2, QZNOMPER::def(), QStringLiteral("100")), 1);
    EXPECT_FALSE(PassThrough::call(QStringLiteral("sp_qznomcambiaficha"), {QStringLiteral("555"), 1}).ok);
}

// The server ends the session between two steps: the transfer says the connection was
// lost (not that a database is missing) and writes nothing, the number check does not
// answer "free", and the next call works on a new session.
TEST_F(EmployeeProcedures, SessionEndedByTheServerIsSaidAndTheNextCallReconnects)
{
    if (data::Database::engine() != data::Engine::PostgreSQL)
        GTEST_SKIP() << "a server's session";
    addEmployee(QStringLiteral("100"));
    const QString lost = QStringLiteral("Se perdió la conexión con el servidor de base de datos.");
    const auto buscaFicha = [] {
        return PassThrough::call(QStringLiteral("sp_qznombuscaficha"), {QStringLiteral("100"), QStringLiteral("000001")});
    };
    QString error;
    ASSERT_TRUE(test::endThisSession(&error)) << error.toStdString();
    CallResult r = transferir(QStringLiteral("100"), 1, 2);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith(lost)) << r.error.toStdString();
    EXPECT_EQ(rowsIn(2, QZNOMPER::def(), QStringLiteral("100")), 0);

    ASSERT_TRUE(test::endThisSession(&error)) << error.toStdString();
    r = buscaFicha();
    EXPECT_FALSE(r.ok) << "answered " << r.row.value(0).toStdString();
    EXPECT_TRUE(r.error.startsWith(lost)) << r.error.toStdString();
    r = buscaFicha();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.row.value(0), QStringLiteral("1"));

    r = transferir(QStringLiteral("100"), 1, 2);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rowsIn(2, QZNOMPER::def(), QStringLiteral("100")), 1);
}

// Two clerks transferring one employee at the same moment, each sending both steps in
// one transaction as the browse does: one transfer is done, the other is refused with
// the procedure's own words, and the employee is in the target once. On the server the
// second clerk is seen waiting for the first before the first commits.
TEST_F(EmployeeProcedures, TwoTransfersOfOneEmployeeAtOnceTheSecondIsRefused)
{
    addEmployee(QStringLiteral("100"));
    addRecords(QStringLiteral("100"), 1);
    const bool pg = test::usingPostgres();
    // One clerk's transfer; `whileHeld` runs after both steps, before the commit.
    auto transfer = [](const std::function<void()> &whileHeld) {
        CallResult result;
        QString outer;
        const bool ran = data::Database::withTypeDatabase(data::Database::typeDatabaseName(2), [&] {
            data::Transaction tr(data::Transaction::Kind::ShortStep);
            if (!tr.started()) {
                result = CallResult::failure(tr.errorText());
                return true;
            }
            result = transferir(QStringLiteral("100"), 1, 2);
            if (result.ok)
                result = PassThrough::call(QStringLiteral("sp_qznomcambiaficha"), {QStringLiteral("100"), 1});
            if (result.ok && whileHeld)
                whileHeld();
            if (result.ok && !tr.commit())
                result = CallResult::failure(tr.errorText());
            return true;
        }, &outer);
        return ran ? result : CallResult::failure(outer);
    };

    std::future<CallResult> second;
    const CallResult first = transfer([&] {
        std::promise<int> backend;
        auto connected = backend.get_future();
        second = std::async(std::launch::async, [&] {
            QSqlQuery q;
            const bool ok = !pg || (data::Database::exec(q, QStringLiteral("SELECT pg_backend_pid()"), {}, nullptr) && q.next());
            backend.set_value(ok ? (pg ? q.value(0).toInt() : 0) : -1);
            q.finish();
            const CallResult r = transfer({});
            data::Database::closeThreadConnection();
            return r;
        });
        const int pid = test::await(std::move(connected), "the second clerk to connect").value_or(-1);
        ASSERT_GE(pid, 0);
        // SQLite shows no waiter; its second clerk waits on the file all the same.
        const QDeadlineTimer deadline(test::kWaitLimit);
        while (pg) {
            QSqlQuery q;
            ASSERT_TRUE(data::Database::exec(q, QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_locks WHERE NOT granted AND pid = ?)"),
                                             {pid}, nullptr));
            if (q.next() && q.value(0).toBool())
                break;
            ASSERT_NE(second.wait_for(std::chrono::milliseconds(10)), std::future_status::ready) << "the second clerk did not wait";
            ASSERT_FALSE(deadline.hasExpired()) << "the server never showed the second clerk waiting";
        }
    });
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    ASSERT_TRUE(second.valid());
    const CallResult r = test::await(std::move(second), "the second clerk's transfer")
                             .value_or(CallResult::failure(QStringLiteral("no answer")));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("El integrante se encuentra transferido."));
    EXPECT_EQ(rowsIn(2, QZNOMPER::def(), QStringLiteral("100")), 1);
    EXPECT_EQ(rowsIn(2, QZNOMPTA::def(), QStringLiteral("100")), 3);
    EXPECT_EQ(perValue(1, QStringLiteral("100"), QStringLiteral("ESTADO")), QStringLiteral("Transferido"));
}

TEST_F(EmployeeProcedures, DeletionRemovesEverythingOfTheEmployeeInItsTypeOnly)
{
    // A number with a quote is data, never part of the statement.
    const QString odd = QStringLiteral("O'1; --");
    for (const QString &f : {QStringLiteral("100"), odd}) {
        addEmployee(f);
        addRecords(f, f == odd ? 2 : 1);
    }
    ASSERT_TRUE(transferir(odd, 1, 2).ok);

    const CallResult r = PassThrough::call(QStringLiteral("sp_qznomeliminaficha"), {odd, 1});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    for (const data::TableDef *t : {&QZNOMPER::def(), &QZNOMPTA::def(), &QZNOMPCA::def(), &QZNOMFAM::def(),
                                    &QZNOMNOT::def(), &QZNOMMDT::def()}) {
        EXPECT_EQ(rowsIn(1, *t, odd), 0) << t->name;
        EXPECT_GT(rowsIn(1, *t, QStringLiteral("100")), 0) << t->name;
    }
    EXPECT_EQ(rowsIn(2, QZNOMPER::def(), odd), 1); // the other type's copy stays
    const CallResult again = PassThrough::call(QStringLiteral("sp_qznomeliminaficha"), {odd, 1});
    EXPECT_FALSE(again.ok);
    EXPECT_TRUE(again.error.contains(QStringLiteral("No existe la ficha"))) << again.error.toStdString();
}

class EmployeeProceduresOneDatabase : public test::EmployeeTypes {
protected:
    int sistema() const override { return 0; }
};

TEST_F(EmployeeProceduresOneDatabase, NeedADatabasePerType)
{
    addEmployee(QStringLiteral("100"));
    EXPECT_FALSE(transferir(QStringLiteral("100"), 1, 2).ok);
    EXPECT_FALSE(PassThrough::call(QStringLiteral("sp_qznomeliminaficha"), {QStringLiteral("100"), 1}).ok);
    EXPECT_EQ(rowsIn(1, QZNOMPER::def(), QStringLiteral("100")), 1);
}
