// Transfer and deletion of the employee in the PER buffer, as every employee list
// calls them: the refusals, the target choice, the confirmation, the server steps
// and their messages; the deletion with its audit row, also under a colleague's lock.
#include "personnel/TransferDelete.h"

#include "personnel/EmployeeTypesFixture.h"
#include "server/PassThrough.h"
#include "server/Procedures.h"
#include "support/ColleagueLock.h"
#include "support/Seam.h"
#include "ui/Message.h"
#include "ui/PleaseWait.h"
#include "ui/Procedures.h"
#include "zundaril/Zundaril.h"

#include <optional>

using namespace qz;
using qz::server::CallResult;
using qz::server::PassThrough;
using qz::ui::TestSeam;

namespace {

class TransferDelete : public test::EmployeeTypes {
protected:
    void fillFixture() override
    {
        // The target choice: answers `target_` (or cancels when negative).
        ui::registerProcedure(QStringLiteral("PidenuevaNomina_Brw"), [this] {
            ++choices_;
            EXPECT_EQ(GlobalRequest, int(SelectRecord));
            EXPECT_EQ(CodTipDestino, 0);
            if (target_ < 0) {
                GlobalResponse = RequestCancelled;
                return;
            }
            CodTipDestino = target_;
            GlobalResponse = RequestCompleted;
        });
        addEmployee(QStringLiteral("100"));
        addRecords(QStringLiteral("100"), 1);
        load(QStringLiteral("100"));
    }
    void TearDown() override
    {
        PassThrough::clearOverrides();
        test::EmployeeTypes::TearDown();
    }
    static void load(const QString &ficha)
    {
        data::Table per(PER);
        PER.clear();
        PER.FICHA = ficha;
        ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
    }
    // Records the calls of a procedure that fails with `error`.
    void failing(const QString &name, const QString &error)
    {
        PassThrough::overrideForTest(name, [this, name, error](const QVariantList &) {
            sent_ << name;
            return CallResult::failure(error);
        });
    }
    // The last control number handed out.
    static qint64 controlCounter()
    {
        QSqlQuery q;
        data::Database::exec(q, QStringLiteral("SELECT \"VALOR\" FROM ") + data::Database::sqlName(QZNOMNUMCTL::def()),
                             {}, nullptr);
        return q.next() ? q.value(0).toLongLong() : 0;
    }
    int target_ = 2;
    int choices_ = 0;
    QStringList sent_;
};

} // namespace

TEST_F(TransferDelete, TransferSendsBothStepsAndReportsThemOnlyAfterBothCommitted)
{
    TestSeam::answer(ui::BtnYes);
    personnel::TransferirIntegrante();
    EXPECT_EQ(test::shownTexts(),
              QStringList({QStringLiteral("Desea Ud. transferir la ficha: 100|Perteneciente a: PEREZ,JUAN|"
                                          "De la nómina / planilla: 1|A la nómina / planilla: 2"),
                           QStringLiteral("La exportación fué culminada."), QStringLiteral("La reasignación fué culminada.")}));
    EXPECT_EQ(TestSeam::messages().first().defaultButton, int(ui::BtnNo));
    EXPECT_EQ(rowsIn(2, QZNOMPER::def(), QStringLiteral("100")), 1);
    EXPECT_EQ(rowsIn(2, QZNOMPTA::def(), QStringLiteral("100")), 3);
    EXPECT_EQ(perValue(1, QStringLiteral("100"), QStringLiteral("ESTADO")), QStringLiteral("Transferido"));
    EXPECT_EQ(FichaTransferir, QStringLiteral("100"));
    EXPECT_EQ(CodTipOrigen, 1);
    EXPECT_EQ(CodTipDestino, 2);
}

TEST_F(TransferDelete, AFailedStepUndoesTheTransferAndTheSecondNeverFollowsAFailedFirst)
{
    // The second step fails: the export done by the first is undone with it.
    PassThrough::overrideForTest(QStringLiteral("sp_qznomcambiaficha"),
                                 [](const QVariantList &) { return CallResult::failure(QStringLiteral("sin espacio")); });
    TestSeam::answer(ui::BtnYes);
    personnel::TransferirIntegrante();
    EXPECT_EQ(test::shownTexts().mid(1),
              QStringList({QStringLiteral("Error reasignando datos originales. | Error: sin espacio")}));
    EXPECT_EQ(rowsIn(2, QZNOMPER::def(), QStringLiteral("100")), 0);
    EXPECT_EQ(rowsIn(2, QZNOMPTA::def(), QStringLiteral("100")), 0);
    EXPECT_EQ(perValue(1, QStringLiteral("100"), QStringLiteral("ESTADO")), QStringLiteral("Activo"));

    // The first step fails: the second is never sent.
    PassThrough::clearOverrides();
    TestSeam::clear();
    failing(QStringLiteral("sp_qznomtransferirficha"), QStringLiteral("caído"));
    PassThrough::overrideForTest(QStringLiteral("sp_qznomcambiaficha"), [this](const QVariantList &) {
        sent_ << QStringLiteral("sp_qznomcambiaficha");
        return CallResult::success();
    });
    TestSeam::answer(ui::BtnYes);
    personnel::TransferirIntegrante();
    EXPECT_EQ(sent_, QStringList{QStringLiteral("sp_qznomtransferirficha")});
    EXPECT_EQ(test::shownTexts().mid(1), QStringList({QStringLiteral("Error exportando datos. | Error: caído")}));
}

TEST_F(TransferDelete, TransferRefusalsSendNothing)
{
    PassThrough::overrideForTest(QStringLiteral("sp_qznomtransferirficha"), [this](const QVariantList &) {
        sent_ << QStringLiteral("export");
        return CallResult::success();
    });
    struct Case {
        const char *what;
        std::function<void()> prepare;
        int target;
        QStringList texts;
        int choices;
    };
    const QString confirmation = QStringLiteral("Desea Ud. transferir la ficha: 100|Perteneciente a: PEREZ,JUAN|"
                                                "De la nómina / planilla: 1|A la nómina / planilla: 2");
    const Case cases[] = {
        {"already transferred", [] { PER.ESTADO = QStringLiteral("Transferido "); }, 2,
         {QStringLiteral("El integrante se encuentra transferido.")}, 0},
        {"in an open run", [] { addRun(7, QStringLiteral("A")); }, 2,
         {QStringLiteral("El integrante se encuentra en nomina / Planilla aun no acumuladas, no se puede transferir.")}, 0},
        {"the same type", [] {}, 1, {QStringLiteral("No se pueden hacer transferencias en la misma nómina / planilla.")}, 1},
        {"no target", [] {}, 0, {QStringLiteral("No se ha seleccionado la nómina / planilla destino.")}, 1},
        {"choice cancelled", [] {}, -1, {}, 1},
        {"answered No", [] {}, 2, {confirmation}, 1},
    };
    for (const Case &c : cases) {
        SetUp();
        ASSERT_FALSE(HasFatalFailure()) << c.what;
        TestSeam::clear();
        choices_ = 0;
        target_ = c.target;
        c.prepare();
        TestSeam::answer(ui::BtnNo);
        personnel::TransferirIntegrante();
        EXPECT_EQ(test::shownTexts(), c.texts) << c.what;
        EXPECT_EQ(choices_, c.choices) << c.what;
        EXPECT_TRUE(sent_.isEmpty()) << c.what;
        TearDown();
        PassThrough::overrideForTest(QStringLiteral("sp_qznomtransferirficha"), [this](const QVariantList &) {
            sent_ << QStringLiteral("export");
            return CallResult::success();
        });
    }
}

// The consolidated type is rebuilt from the live types: it is never a transfer target.
TEST_F(TransferDelete, TheConsolidatedTypeIsRefusedAsTargetEvenWhenConfirmed)
{
    PassThrough::overrideForTest(QStringLiteral("sp_qznomtransferirficha"), [this](const QVariantList &) {
        sent_ << QStringLiteral("export");
        return CallResult::success();
    });
    target_ = 999999;
    TestSeam::answer(ui::BtnYes);
    personnel::TransferirIntegrante();
    EXPECT_EQ(test::shownTexts(), QStringList({QStringLiteral("No se puede transferir a la nómina / planilla consolidada "
                                                              "(999999).|Elija una nómina / planilla de trabajo.")}));
    EXPECT_EQ(TestSeam::messages().value(0).icon, ui::Icon::Stop);
    EXPECT_TRUE(sent_.isEmpty());
    EXPECT_EQ(perValue(1, QStringLiteral("100"), QStringLiteral("ESTADO")), QStringLiteral("Activo"));
}

TEST_F(TransferDelete, ARunClosedAlreadyDoesNotBlockTheTransfer)
{
    addRun(7, QStringLiteral("C"));
    addRun(8, QStringLiteral("A")); // open, but without the employee
    EXPECT_FALSE(personnel::integranteEnNominaAbierta(QStringLiteral("100")));
    addRun(7 + 100, QStringLiteral("A"));
    data::Table mdt(MDT);
    MDT.clear();
    MDT.CODNOM = 107;
    MDT.FICHA = QStringLiteral("100");
    ASSERT_TRUE(mdt.add());
    EXPECT_TRUE(personnel::integranteEnNominaAbierta(QStringLiteral("100")));
    EXPECT_FALSE(personnel::integranteEnNominaAbierta(QStringLiteral("10")));
}

TEST_F(TransferDelete, DeletionConfirmsThenDeletesWithItsAuditRowInOneStep)
{
    PassThrough::overrideForTest(QStringLiteral("sp_qznomeliminaficha"), [&](const QVariantList &args) {
        EXPECT_EQ(TestSeam::messages().size(), 1); // the confirmation came first
        EXPECT_EQ(args, QVariantList({QStringLiteral("100"), 1}));
        EXPECT_GT(data::Database::transactionDepth(), 0); // inside the step's transaction
        return server::sp_qznomeliminaficha(args);
    });
    TestSeam::answer(ui::BtnYes);
    personnel::EliminarIntegrante();
    EXPECT_EQ(test::shownTexts(), QStringList({QStringLiteral("Esta seguro de eliminar al integrante PEREZ,JUAN|"
                                                              "Este procedimiento elimina toda la información relacionada.")}));
    EXPECT_EQ(rowsIn(1, QZNOMPER::def(), QStringLiteral("100")), 0);
    EXPECT_EQ(rowsIn(1, QZNOMPTA::def(), QStringLiteral("100")), 0);
    data::Table aud(AUD);
    AUD.clear();
    aud.setStart(QZNOMAUD::KEYAUD01);
    ASSERT_TRUE(aud.next());
    EXPECT_EQ(AUD.CASOAUDI, QStringLiteral("Eliminación ficha integrante"));
    EXPECT_EQ(AUD.VALORANTERIOR, QStringLiteral(" Ficha eliminada= 100"));
    EXPECT_EQ(AUD.VALORACTUAL, QString());
    EXPECT_EQ(AUD.FICHA, QStringLiteral("100"));
    EXPECT_EQ(AUD.CODUSER, QStringLiteral("TEST"));
    EXPECT_EQ(AUD.NUMCONTROL, QString::number(controlCounter()));
    EXPECT_FALSE(ui::windowMenOpen());
}

// The deletion and its audit row stand or fall together: a refusal of the server, a
// counter that gives no number, or an audit row that cannot be added leaves the
// employee and writes no audit row, with one message.
TEST_F(TransferDelete, DeletionAndItsAuditRowStayTogetherOrNeitherDoes)
{
    ASSERT_FALSE(zundaril::GETNUMCONTROL().isEmpty()) << zundaril::lastError().toStdString(); // the counter row exists
    const struct {
        const char *what;
        std::function<void()> prepare;
        QString error; // after "Error eliminando personal| Error: "; empty: any
    } cases[] = {
        {"the server refuses",
         [this] { failing(QStringLiteral("sp_qznomeliminaficha"), QStringLiteral("bloqueado")); },
         QStringLiteral("bloqueado")},
        {"the audit row's number is taken already",
         [this] {
             data::Table aud(AUD);
             AUD.clear();
             AUD.NUMCONTROL = QString::number(controlCounter() + 1);
             AUD.FICHA = QStringLiteral("9");
             ASSERT_TRUE(aud.add());
         },
         {}},
        {"the counter gives no number",
         [] {
             ASSERT_TRUE(data::Database::exec(QStringLiteral("DROP TABLE ")
                                              + data::Database::sqlName(QZNOMNUMCTL::def())));
         },
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PassThrough::clearOverrides();
        TestSeam::clear();
        c.prepare();
        const qint64 audits = test::countRows(QZNOMAUD::def());
        TestSeam::answer(ui::BtnYes);
        personnel::EliminarIntegrante();
        const QStringList texts = test::shownTexts().mid(1);
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts.first().startsWith(QStringLiteral("Error eliminando personal| Error: ") + c.error))
            << texts.first().toStdString();
        EXPECT_EQ(TestSeam::messages().value(1).icon, ui::Icon::Stop);
        EXPECT_EQ(rowsIn(1, QZNOMPER::def(), QStringLiteral("100")), 1);
        EXPECT_EQ(rowsIn(1, QZNOMPTA::def(), QStringLiteral("100")), 3);
        EXPECT_EQ(test::countRows(QZNOMAUD::def()), audits);
        EXPECT_FALSE(ui::windowMenOpen());
    }
}

TEST_F(TransferDelete, DeletionAuditOnlyForPosition37)
{
    for (const QString &permisos : {QString(36, QLatin1Char('1')) + QLatin1Char('0'), QString(36, QLatin1Char('1'))}) {
        SCOPED_TRACE(permisos.size());
        setPermissions(permisos);
        addEmployee(QStringLiteral("200"));
        load(QStringLiteral("200"));
        TestSeam::answer(ui::BtnYes);
        personnel::EliminarIntegrante();
        EXPECT_EQ(rowsIn(1, QZNOMPER::def(), QStringLiteral("200")), 0);
        EXPECT_EQ(test::countRows(QZNOMAUD::def()), 0);
    }
    // "No", and a user without the right to delete: nothing at all.
    load(QStringLiteral("100"));
    TestSeam::clear();
    TestSeam::answer(ui::BtnNo);
    personnel::EliminarIntegrante();
    DCT.BORRAPER = 0;
    personnel::EliminarIntegrante();
    EXPECT_EQ(TestSeam::messages().size(), 1);
    EXPECT_EQ(rowsIn(1, QZNOMPER::def(), QStringLiteral("100")), 1);
}

// A colleague's lock during a deletion: the step waits once (quietly, then with its
// please-wait window saying what it waits for) and gives up with one Spanish message,
// leaving the employee, no audit row and the control counter where it was. The
// colleague gone, the employee goes with its audit row and a number of its own.
TEST_F(TransferDelete, ADeletionUnderAColleaguesLockLeavesBothOrNeither)
{
    ASSERT_FALSE(zundaril::GETNUMCONTROL().isEmpty()) << zundaril::lastError().toStdString(); // the counter row exists
    const bool sqlite = data::Database::engine() == data::Engine::SQLite;
    const QString per = data::Database::sqlName(QZNOMPER::def());
    const QString counterLine = QStringLiteral("Un momento por favor, esperando que otro usuario libere el contador...");
    const QString dataLine = QStringLiteral("Un momento por favor, otro usuario está modificando estos datos...");
    const struct {
        const char *what;
        QString writes, reads;
        bool holdsUp, counter;
    } cases[] = {
        {"writing the employees", QStringLiteral("UPDATE %1 SET \"APENOM\" = \"APENOM\"").arg(per), {}, true, false},
        {"writing the control counter",
         QStringLiteral("UPDATE %1 SET \"VALOR\" = \"VALOR\"").arg(data::Database::sqlName(QZNOMNUMCTL::def())), {},
         true, !sqlite},
        // SQLite: a reader of the file holds the commit up; PostgreSQL keeps no writer
        // waiting for a reader.
        {"reading the employees", {}, QStringLiteral("SELECT COUNT(*) FROM ") + per, sqlite, false},
    };
    // Each try of the server step, with the first line of the please-wait window.
    QStringList tries;
    PassThrough::overrideForTest(QStringLiteral("sp_qznomeliminaficha"), [&](const QVariantList &args) {
        tries << ui::windowMenLines().value(0);
        return server::sp_qznomeliminaficha(args);
    });
    zundaril::setCounterWaitsForTest(50, 300);
    int ficha = 300;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString number = QString::number(++ficha);
        addEmployee(number);
        addRecords(number, ficha);
        load(number);
        TestSeam::clear();
        tries.clear();
        const qint64 audits = test::countRows(QZNOMAUD::def());
        const qint64 counter = controlCounter();
        const int windows = ui::windowMenOpenCount();
        {
            std::optional<test::ColleagueLock> colleague;
            if (c.reads.isEmpty())
                colleague.emplace(c.writes);
            else
                colleague.emplace(test::ColleagueLock::Reading{}, c.reads);
            TestSeam::answer(ui::BtnYes);
            personnel::EliminarIntegrante();
        }
        EXPECT_EQ(ui::windowMenOpenCount(), windows + 1); // the deletion's own window, once
        EXPECT_FALSE(ui::windowMenOpen());
        if (c.holdsUp) {
            EXPECT_EQ(test::shownTexts().mid(1),
                      QStringList{QStringLiteral("Error eliminando personal| Error: ")
                                  + (c.counter ? zundaril::counterBusyText() : data::Database::colleagueBusyText())});
            // A writing colleague holds SQLite's files before the server step; otherwise the
            // step ran and was held up on it or after it, then ran again under the
            // please-wait window's line for what was held.
            EXPECT_EQ(tries, sqlite && !c.writes.isEmpty()
                                 ? QStringList{}
                                 : QStringList({QStringLiteral("Un momento por favor, eliminando integrante..."),
                                                c.counter ? counterLine : dataLine}));
            EXPECT_EQ(rowsIn(1, QZNOMPER::def(), number), 1);
            EXPECT_EQ(rowsIn(1, QZNOMPTA::def(), number), 3);
            EXPECT_EQ(test::countRows(QZNOMAUD::def()), audits);
            EXPECT_EQ(controlCounter(), counter);
            // The colleague gone, the same deletion goes through.
            TestSeam::clear();
            load(number);
            TestSeam::answer(ui::BtnYes);
            personnel::EliminarIntegrante();
        }
        EXPECT_EQ(test::shownTexts().size(), 1) << test::shownTexts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(rowsIn(1, QZNOMPER::def(), number), 0);
        EXPECT_EQ(rowsIn(1, QZNOMPTA::def(), number), 0);
        EXPECT_EQ(test::countRows(QZNOMAUD::def()), audits + 1);
        data::Table aud(AUD);
        AUD.clear();
        AUD.NUMCONTROL = QString::number(controlCounter());
        ASSERT_TRUE(aud.fetch(QZNOMAUD::KEYAUD01));
        EXPECT_EQ(AUD.FICHA, number);
    }
    zundaril::setCounterWaitsForTest(-1, -1);
}

class TransferDeleteWithoutServer : public test::EmployeeTypes {
protected:
    int sistema() const override { return 0; }
};

TEST_F(TransferDeleteWithoutServer, TheUserIsToldThatNothingWasTransferredOrDeleted)
{
    ui::registerProcedure(QStringLiteral("PidenuevaNomina_Brw"), [] {
        CodTipDestino = 2;
        GlobalResponse = RequestCompleted;
    });
    addEmployee(QStringLiteral("100"));
    TestSeam::answer(ui::BtnYes);
    personnel::TransferirIntegrante();
    TestSeam::answer(ui::BtnYes);
    personnel::EliminarIntegrante();
    const QStringList texts = test::shownTexts();
    ASSERT_EQ(texts.size(), 4);
    EXPECT_TRUE(texts.at(1).startsWith(QStringLiteral("No se transfirió el integrante"))) << texts.at(1).toStdString();
    EXPECT_TRUE(texts.at(3).startsWith(QStringLiteral("No se eliminó el integrante"))) << texts.at(3).toStdString();
    EXPECT_EQ(test::countRows(QZNOMAUD::def()), 0);
    EXPECT_EQ(test::countRows(QZNOMPER::def()), 1);
}
