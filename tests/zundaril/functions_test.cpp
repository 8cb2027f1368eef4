// The shared library's functions with a value: FCRIPT, CONVBC, GETNUMCONTROL,
// ACTESTATUS, and the password hashing every window relies on.
#include "zundaril/Passwords.h"
#include "zundaril/Zundaril.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "server/TypeDbFixture.h"
#include "support/ColleagueLock.h"
#include "support/TestDb.h"
#include "ui/PleaseWait.h"

#include <QSet>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using qz::data::Database;
using qz::data::Table;
using qz::zundaril::ACTESTATUS;
using qz::zundaril::CONVBC;
using qz::zundaril::FCRIPT;
using qz::zundaril::GETNUMCONTROL;

namespace {
std::string s(const QString &q) { return q.toStdString(); }
}

TEST(Fcript, TwiceGivesBackTheTextAndPrintableStaysPrintable)
{
    const QString samples[] = {
        QString(),
        QStringLiteral("USUARIO DE PRUEBA"),
        QStringLiteral(" ¿Cuál es el nombre de su mascota?  "),
        QStringLiteral("ñÑáéíóú¡¿ÿ "),
        QStringLiteral("tab\there\nline"),
        QStringLiteral("€ 𝄞 中文"),
        QString(QChar(127)) + QChar(159) + QChar(256),
    };
    for (const QString &t : samples) {
        const QString once = FCRIPT(t);
        EXPECT_EQ(once.size(), t.size());
        EXPECT_EQ(FCRIPT(once), t) << s(t);
        for (int i = 0; i < t.size(); ++i) {
            const ushort c = t.at(i).unicode();
            const ushort o = once.at(i).unicode();
            if (c >= 32 && c <= 126)
                EXPECT_TRUE(o >= 32 && o <= 126);
            else if (c >= 160 && c <= 255)
                EXPECT_TRUE(o >= 160 && o <= 255);
            else
                EXPECT_EQ(o, c); // control characters, DEL, C1 and beyond Latin-1 stay
        }
    }
    EXPECT_EQ(FCRIPT(QStringLiteral("A ~")), QStringLiteral("]~ "));
    EXPECT_NE(FCRIPT(QStringLiteral("USUARIO DE PRUEBA")), QStringLiteral("USUARIO DE PRUEBA"));
}

TEST(Passwords, HashVerifiesUpperCaseAndTrailingBlanksOnly)
{
    qz::setFastSecretHashing(true);
    EXPECT_EQ(qz::normaliseSecret(QStringLiteral("clave1  ")), QStringLiteral("CLAVE1"));
    EXPECT_EQ(qz::normaliseSecret(QStringLiteral(" ñandú ")), QStringLiteral(" ÑANDÚ"));

    const QString hash = qz::hashSecret(QStringLiteral("Clave1"));
    ASSERT_FALSE(hash.isEmpty());
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$"))) << s(hash);
    EXPECT_FALSE(hash.contains(QStringLiteral("CLAVE1"), Qt::CaseInsensitive));
    EXPECT_NE(qz::hashSecret(QStringLiteral("Clave1")), hash); // salted
    EXPECT_LE(hash.size(), qz::QZNOMSEC::def().fields[qz::QZNOMSEC::F_CLAVE].size);

    for (const char *typed : {"Clave1", "CLAVE1", "clave1", "clave1   "})
        EXPECT_TRUE(qz::verifySecret(hash, QString::fromLatin1(typed))) << typed;
    for (const char *typed : {"clave2", " clave1", "clave", "", "clave1\t"})
        EXPECT_FALSE(qz::verifySecret(hash, QString::fromLatin1(typed))) << typed;
    EXPECT_FALSE(qz::verifySecret(QString(), QStringLiteral("")));
    EXPECT_FALSE(qz::verifySecret(QStringLiteral("Clave1"), QStringLiteral("Clave1"))); // never plain text
    EXPECT_FALSE(qz::verifySecret(QString(200, QLatin1Char('$')), QStringLiteral("x")));

    // A hash made at the full cost verifies the same way.
    qz::setFastSecretHashing(false);
    const QString strong = qz::hashSecret(QStringLiteral("otra"));
    qz::setFastSecretHashing(true);
    EXPECT_TRUE(qz::verifySecret(strong, QStringLiteral("OTRA ")));
}

TEST(Convbc, DividesByTheFactorRoundingToCents)
{
    struct Case {
        const char *factor, *amount, *expected;
    } cases[] = {
        {"100000.0000", "1234567.89", "12.35"},
        {"2.5000", "10.00", "4.00"},
        {"3.0000", "10.00", "3.33"},
        {"2.0000", "-10.01", "-5.01"}, // half away from zero
        {"0.0000", "1234.5", "1234.50"}, // no factor: unchanged
        {"1.0000", "no es numero", "0.00"},
        {"4.0000", "99999999999999.99", "25000000000000.00"}, // 24999999999999.9975,
    };
    for (const Case &c : cases) {
        qz::DCT.FACTORCONVERSION = qz::Decimal::fromString(QString::fromLatin1(c.factor));
        bool ok = false;
        EXPECT_EQ(CONVBC(QString::fromLatin1(c.amount), &ok), QString::fromLatin1(c.expected)) << c.factor << " " << c.amount;
        EXPECT_TRUE(ok) << c.factor << " " << c.amount;
    }
    // A result beyond the largest amount is reported, never clipped to it.
    for (const char *amount : {"90000000000000000.00", "-1000000000000000.00"}) {
        qz::DCT.FACTORCONVERSION = qz::Decimal::fromString(QStringLiteral("0.0001"));
        bool ok = true;
        EXPECT_TRUE(CONVBC(QString::fromLatin1(amount), &ok).isEmpty()) << amount;
        EXPECT_FALSE(ok) << amount;
    }
    qz::DCT.FACTORCONVERSION = qz::Decimal();
}

TEST(GetNumControl, NeverRepeatsAcrossConnectionsRunningAtOnce)
{
    QZ_REQUIRE_DB();
    qz::test::TestDatabase db(1);
    const QString first = GETNUMCONTROL(); // creates the counter row
    ASSERT_FALSE(first.isEmpty()) << s(qz::zundaril::lastError());
    const QString second = GETNUMCONTROL();
    EXPECT_EQ(second.toLongLong(), first.toLongLong() + 1);

    constexpr int kThreads = 4;
    constexpr int kEach = 60;
    std::vector<QStringList> got(kThreads);
    std::vector<QStringList> errors(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &got, &errors] {
            for (int i = 0; i < kEach; ++i) {
                const QString n = GETNUMCONTROL();
                if (n.isEmpty())
                    errors[t] << qz::zundaril::lastError();
                else
                    got[t] << n;
            }
            Database::closeThreadConnection();
        });
    for (std::thread &th : threads)
        th.join();

    QSet<QString> seen{first, second};
    int total = 0;
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_TRUE(errors[t].isEmpty()) << s(errors[t].join(QStringLiteral(" | ")));
        for (const QString &n : got[t]) {
            EXPECT_LE(n.size(), 15);
            EXPECT_FALSE(seen.contains(n)) << s(n);
            seen.insert(n);
            ++total;
        }
    }
    EXPECT_EQ(total, kThreads * kEach);
}

// A colleague holding the counter (writing its row; on SQLite also reading the file,
// which holds the commit up): each way of taking numbers waits a moment quietly, then
// with the please-wait window, and gives up in Spanish without taking anything. A
// colleague who lets go while the window is up: the numbers are taken on that second
// try, once.
TEST(GetNumControl, AColleaguesLockIsWaitedForThenRefusedInSpanish)
{
    QZ_REQUIRE_DB();
    qz::test::TestDatabase db(1);
    ASSERT_EQ(GETNUMCONTROL(), QStringLiteral("1")) << s(qz::zundaril::lastError());
    const QString table = Database::sqlName(qz::QZNOMNUMCTL::def());
    const auto counter = [&] {
        QSqlQuery q;
        Database::exec(q, QStringLiteral("SELECT \"VALOR\" FROM ") + table, {}, nullptr);
        return q.next() ? q.value(0).toLongLong() : -1;
    };
    const struct {
        const char *name;
        qint64 count;
        std::function<bool()> take;
    } takers[] = {
        {"GETNUMCONTROL", 1, [] { return !GETNUMCONTROL().isEmpty(); }},
        {"reserveControlNumbers", 25, [] {
             qint64 first = 0;
             return qz::zundaril::reserveControlNumbers(25, &first);
         }},
    };
    using Colleague = std::optional<qz::test::ColleagueLock>;
    qz::zundaril::setCounterWaitsForTest(50, 300);
    qint64 expected = 1;
    for (const auto &c : qz::test::counterColleagues(table, "VALOR")) {
        for (const auto &t : takers) {
            SCOPED_TRACE(std::string(c.name) + ", " + t.name);
            const int opened = qz::ui::windowMenOpenCount();
            {
                Colleague colleague;
                c.hold(colleague);
                EXPECT_EQ(t.take(), !c.holdsUp) << s(qz::zundaril::lastError());
                if (c.holdsUp) {
                    EXPECT_EQ(qz::zundaril::lastError(), qz::zundaril::counterBusyText());
                }
                EXPECT_EQ(qz::ui::windowMenOpenCount(), opened + (c.holdsUp ? 1 : 0));
                EXPECT_FALSE(qz::ui::windowMenOpen());
            }
            if (!c.holdsUp)
                expected += t.count;
            EXPECT_EQ(counter(), expected);

            Colleague colleague;
            c.hold(colleague);
            qz::test::OnWaitingWindow letGo([&] { colleague.reset(); });
            EXPECT_TRUE(t.take()) << s(qz::zundaril::lastError());
            EXPECT_EQ(qz::ui::windowMenOpenCount(), opened + (c.holdsUp ? 2 : 0));
            EXPECT_FALSE(qz::ui::windowMenOpen());
            expected += t.count;
            EXPECT_EQ(counter(), expected);
        }
    }
    qz::zundaril::setCounterWaitsForTest(-1, -1);
    EXPECT_EQ(GETNUMCONTROL(), QString::number(expected + 1)); // free again
}

// The first number a session takes while a colleague holds the counter's whole table
// (PostgreSQL: LOCK TABLE) meets the lock at the statement's prepare: waited for like
// any other, with the please-wait window, then refused in Spanish. (SQLite has no table
// locks: its colleagues are the cases above.)
TEST(GetNumControl, TheFirstNumberUnderATableLockIsWaitedForToo)
{
    QZ_REQUIRE_DB();
    if (!qz::test::usingPostgres())
        GTEST_SKIP() << "PostgreSQL's table locks";
    qz::test::TestDatabase db(1);
    const QString table = Database::sqlName(qz::QZNOMNUMCTL::def());
    qz::zundaril::setCounterWaitsForTest(50, 300);
    const int opened = qz::ui::windowMenOpenCount();
    {
        qz::test::ColleagueLock colleague(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table));
        EXPECT_EQ(GETNUMCONTROL(), QString());
        EXPECT_EQ(qz::zundaril::lastError(), qz::zundaril::counterBusyText());
        EXPECT_EQ(qz::ui::windowMenOpenCount(), opened + 1);
        EXPECT_FALSE(qz::ui::windowMenOpen());
    }
    qz::zundaril::setCounterWaitsForTest(-1, -1);
    EXPECT_EQ(GETNUMCONTROL(), QStringLiteral("1")) << s(qz::zundaril::lastError());
}

namespace {

struct Emp {
    const char *ficha, *estado;
    int reivac, reisus;
    short suspendido;
};

void addEmployees(const std::vector<Emp> &rows, int tipnom)
{
    Table per(qz::PER);
    for (const Emp &e : rows) {
        qz::PER.clear();
        qz::PER.FICHA = QString::fromLatin1(e.ficha);
        qz::PER.ESTADO = QString::fromLatin1(e.estado);
        qz::PER.FECHAREIVAC = e.reivac;
        qz::PER.FECHAREISUS = e.reisus;
        qz::PER.SUSPENDIDO = e.suspendido;
        qz::PER.TIPNOM = tipnom;
        ASSERT_TRUE(per.add()) << s(per.errorText());
    }
}

std::pair<QString, int> stateOf(const char *ficha)
{
    Table per(qz::PER);
    qz::PER.clear();
    qz::PER.FICHA = QString::fromLatin1(ficha);
    if (!per.fetch(qz::QZNOMPER::KEYPER03))
        return {QStringLiteral("<no existe>"), -1};
    return {qz::PER.ESTADO, qz::PER.SUSPENDIDO};
}

const int kToday = 80000;
const std::vector<Emp> kStates = {
    {"V-PAST", "Vacaciones", kToday - 1, 0, 0},  {"V-TODAY", "Vacaciones", kToday, 0, 0},
    {"V-FUTURE", "Vacaciones", kToday + 1, 0, 0}, {"V-NODATE", "Vacaciones", 0, 0, 0},
    {"S-PAST", "Suspendido", 0, kToday - 30, 1}, {"S-TODAY", "Suspendido", 0, kToday, 1},
    {"S-FUTURE", "Suspendido", 0, kToday + 5, 1}, {"S-NODATE", "Suspendido", 0, 0, 1},
    {"A", "Activo", kToday - 1, kToday - 1, 0},   {"I", "Inactivo", kToday - 1, kToday - 1, 1},
};

void expectTransitions()
{
    EXPECT_EQ(stateOf("V-PAST"), std::make_pair(QStringLiteral("Activo"), 0));
    EXPECT_EQ(stateOf("V-TODAY"), std::make_pair(QStringLiteral("Activo"), 0));
    EXPECT_EQ(stateOf("V-FUTURE"), std::make_pair(QStringLiteral("Vacaciones"), 0));
    EXPECT_EQ(stateOf("V-NODATE"), std::make_pair(QStringLiteral("Vacaciones"), 0));
    EXPECT_EQ(stateOf("S-PAST"), std::make_pair(QStringLiteral("Activo"), 0));
    EXPECT_EQ(stateOf("S-TODAY"), std::make_pair(QStringLiteral("Activo"), 0));
    EXPECT_EQ(stateOf("S-FUTURE"), std::make_pair(QStringLiteral("Suspendido"), 1));
    EXPECT_EQ(stateOf("S-NODATE"), std::make_pair(QStringLiteral("Suspendido"), 1));
    EXPECT_EQ(stateOf("A"), std::make_pair(QStringLiteral("Activo"), 0));
    EXPECT_EQ(stateOf("I"), std::make_pair(QStringLiteral("Inactivo"), 1));
}

} // namespace

TEST(ActEstatus, EndsVacationsAndSuspensionsWhoseReturnHasCome)
{
    QZ_REQUIRE_DB();
    qz::test::TestDatabase db(1);
    // No active type: a failure with a reason.
    EXPECT_EQ(ACTESTATUS(kToday), 0);
    EXPECT_FALSE(qz::zundaril::lastError().isEmpty());

    ASSERT_TRUE(qz::test::makeTypeDatabase(1));
    ASSERT_TRUE(Database::setActiveTypeDatabase(Database::typeDatabaseName(1)));
    addEmployees(kStates, 1);
    ASSERT_EQ(ACTESTATUS(kToday), 1) << s(qz::zundaril::lastError());
    expectTransitions();
    ASSERT_EQ(ACTESTATUS(kToday), 1); // nothing left to change
    expectTransitions();
}

TEST(ActEstatus, ModeZeroTouchesOnlyTheActiveType)
{
    QZ_REQUIRE_DB();
    qz::test::TestDatabase db(0);
    qz::GLO.CODTIP = 1;
    addEmployees(kStates, 1);
    addEmployees({{"OTHER", "Vacaciones", kToday - 1, 0, 0}}, 2);
    ASSERT_EQ(ACTESTATUS(kToday), 1) << s(qz::zundaril::lastError());
    expectTransitions();
    EXPECT_EQ(stateOf("OTHER").first, QStringLiteral("Vacaciones"));
}

TEST(ActEstatus, ADriverFailureReturnsZeroWithItsText)
{
    QZ_REQUIRE_DB();
    qz::test::TestDatabase db(0);
    ASSERT_TRUE(Database::exec(QStringLiteral("DROP TABLE ") + Database::sqlName(qz::QZNOMPER::def())));
    EXPECT_EQ(ACTESTATUS(kToday), 0);
    EXPECT_TRUE(qz::zundaril::lastError().contains(QStringLiteral("QZNOMPER"), Qt::CaseInsensitive))
        << s(qz::zundaril::lastError());
}
