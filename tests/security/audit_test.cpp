// The audit trail: its list with the employee's name, and the deletion of a date
// range for one user or all.
#include "security/Auditoria.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Fecha.h"
#include "platform/PrintQString.h"
#include "support/Seam.h"
#include "support/TestDb.h"
#include "ui/Message.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <gtest/gtest.h>
#include <memory>

using namespace qz;
using qz::test::shownTexts;
using qz::ui::TestSeam;
using qz::ui::Window;

namespace {

class AuditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QZ_REQUIRE_DB();
        db_ = std::make_unique<test::TestDatabase>(1);
        TestSeam::install();
    }
    void TearDown() override
    {
        TestSeam::uninstall();
        db_.reset();
    }
    std::unique_ptr<test::TestDatabase> db_;
};

struct AuditRow {
    const char *control, *user;
    int day;
};

void addAudit(const AuditRow &r, const QString &ficha = {})
{
    data::Table aud(AUD);
    AUD.clear();
    AUD.NUMCONTROL = QString::fromUtf8(r.control);
    AUD.CODUSER = QString::fromUtf8(r.user);
    AUD.FECHAAUDI = r.day;
    AUD.FICHA = ficha;
    ASSERT_TRUE(aud.add()) << aud.errorText().toStdString();
}

QStringList auditControls()
{
    QStringList out;
    data::Table aud(AUD);
    aud.setStart(QZNOMAUD::KEYAUD01);
    while (aud.next())
        out << AUD.NUMCONTROL;
    return out;
}

TEST_F(AuditTest, AuditDeletionForOneUserOrAllOverADateRange)
{
    const int feb28 = dayFromDate(QDate(2026, 2, 28)), mar1 = dayFromDate(QDate(2026, 3, 1)),
              mar31 = dayFromDate(QDate(2026, 3, 31)), apr1 = dayFromDate(QDate(2026, 4, 1));
    const AuditRow rows[] = {{"1", "ANA", feb28}, {"2", "ANA", mar31}, {"3", "ANA", mar1},
                             {"4", "ANA", apr1},  {"5", "BETO", mar1}, {"6", "ANASTASIA", mar1}};
    for (const AuditRow &r : rows)
        addAudit(r);
    QString error;
    qint64 deleted = -1;
    ASSERT_TRUE(security::deleteAuditRows(mar1, mar31, QStringLiteral("ANAMARIAX"), &error, &deleted)); // longer than 8
    EXPECT_EQ(auditControls().size(), 6);
    EXPECT_EQ(deleted, 0);
    // The please-wait line names each row before it goes: one user's rows by date,
    // every user's by control number.
    QStringList lines;
    const auto progress = [&lines](const QString &line) { lines << line; };
    ASSERT_TRUE(security::deleteAuditRows(mar1, mar31, QStringLiteral("ANA"), &error, &deleted, progress))
        << error.toStdString();
    EXPECT_EQ(auditControls(), QStringList({"1", "4", "5", "6"}));
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(lines, QStringList({"Procesando registro 3", "Procesando registro 2"}));
    lines.clear();
    ASSERT_TRUE(security::deleteAuditRows(mar1, mar31, QString(), &error, &deleted, progress)) << error.toStdString();
    EXPECT_EQ(auditControls(), QStringList({"1", "4"}));
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(lines, QStringList({"Procesando registro 5", "Procesando registro 6"}));
    // A deletion that cannot run says so.
    ASSERT_TRUE(data::Database::exec(QStringLiteral("DROP TABLE ") + data::Database::sqlName(QZNOMAUD::def())));
    error.clear();
    EXPECT_FALSE(security::deleteAuditRows(mar1, mar31, QString(), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(AuditTest, AuditDeletionWindowChecksDatesAndAsks)
{
    addAudit({"1", "ANA", 100});
    addAudit({"2", "BETO", 100});
    bool hiddenAtOpen = false, openAfterNo = false;
    TestSeam::onOpen(QStringLiteral("Auditoria_Borrar_Win"), [&](Window &w) {
        hiddenAtOpen = !w.control(QStringLiteral("usuario"))->isVisible();
        w.press(QStringLiteral("&Aceptar")); // no dates
        Window::setControlText(w.control(QStringLiteral("fechaDesde")), formatDate(100));
        Window::setControlText(w.control(QStringLiteral("fechaHasta")), formatDate(99));
        w.press(QStringLiteral("&Aceptar")); // reversed
        Window::setControlText(w.control(QStringLiteral("fechaHasta")), formatDate(100));
        qobject_cast<QCheckBox *>(w.control(QStringLiteral("todosUsuarios")))->setChecked(false);
        Window::setControlText(w.control(QStringLiteral("usuario")), QStringLiteral("BETO"));
        TestSeam::answer(ui::BtnNo);
        TestSeam::answer(ui::BtnYes);
        w.press(QStringLiteral("&Aceptar")); // No
        openAfterNo = w.isVisible();
        w.press(QStringLiteral("&Aceptar")); // Yes
    });
    security::Auditoria_Borrar_Win();
    EXPECT_TRUE(hiddenAtOpen);
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(shownTexts(), QStringList({QStringLiteral("Error en las fechas indicadas."),
                                          QStringLiteral("Error en las fechas indicadas."),
                                          QStringLiteral("Esta seguro de ejecutar este proceso?."),
                                          QStringLiteral("Esta seguro de ejecutar este proceso?.")}));
    EXPECT_EQ(auditControls(), QStringList({"1"}));
}

// A date that cannot be read is named as such; a pass that matches no row says that
// nothing was deleted, never closes as if it had.
TEST_F(AuditTest, AuditDeletionSaysWhenNothingWasDeleted)
{
    addAudit({"1", "BETO", 100});
    struct Case {
        const char *desde, *usuario, *message;
        bool asks;
    } cases[] = {
        {"31/02/2026", "BETO", "La fecha indicada no es válida.", false},
        {"01/01/26", "BETO", "La fecha indicada no es válida.", false},
        {nullptr, "beto", "No se eliminó ningún registro de auditoria: ninguno coincide con las fechas y el usuario "
                          "indicados.", true},
        {nullptr, "", "No se eliminó ningún registro de auditoria: ninguno coincide con las fechas y el usuario "
                      "indicados.", true},
    };
    for (const Case &c : cases) {
        TestSeam::clear();
        QString focused;
        bool open = false;
        TestSeam::onOpen(QStringLiteral("Auditoria_Borrar_Win"), [&](Window &w) {
            Window::setControlText(w.control(QStringLiteral("fechaDesde")), c.desde ? QString::fromUtf8(c.desde)
                                                                                     : formatDate(100));
            Window::setControlText(w.control(QStringLiteral("fechaHasta")), formatDate(100));
            qobject_cast<QCheckBox *>(w.control(QStringLiteral("todosUsuarios")))->setChecked(false);
            Window::setControlText(w.control(QStringLiteral("usuario")), QString::fromUtf8(c.usuario));
            TestSeam::answer(ui::BtnYes);
            w.press(QStringLiteral("&Aceptar"));
            open = w.isVisible();
            focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            if (open)
                w.press(QStringLiteral("&Cancelar"));
        });
        security::Auditoria_Borrar_Win();
        QStringList expected;
        if (c.asks)
            expected << QStringLiteral("Esta seguro de ejecutar este proceso?.");
        expected << QString::fromUtf8(c.message);
        EXPECT_EQ(test::shownTexts(), expected) << c.usuario;
        EXPECT_EQ(open, !c.asks) << c.usuario; // a refused date keeps the window, a confirmed pass closes it
        if (!c.asks) {
            EXPECT_EQ(focused, QStringLiteral("fechaDesde"));
        }
    }
    EXPECT_EQ(auditControls(), QStringList({"1"}));
}

TEST_F(AuditTest, ListShowsTheEmployeesNameAndTheDeleteButtonOnTheFirstTabOnly)
{
    ASSERT_TRUE(data::Database::createTypeDatabase(data::Database::typeDatabaseName(1)));
    ASSERT_TRUE(data::Database::setActiveTypeDatabase(data::Database::typeDatabaseName(1)));
    for (const QString &sql : data::Database::createStatements(QZNOMPER::def(), data::Database::typeDatabaseName(1)))
        ASSERT_TRUE(data::Database::exec(sql));
    data::Table per(PER);
    PER.clear();
    PER.FICHA = QStringLiteral("77");
    PER.APENOM = QStringLiteral("Perez, Juan");
    ASSERT_TRUE(per.add());
    addAudit({"1", "ANA", 100}, QStringLiteral("77"));
    addAudit({"2", "ANA", 100}, QStringLiteral("OTRA"));
    QStringList names;
    bool deleteOnFirst = false, deleteOnSecond = true;
    QString secondPrompt, title;
    TestSeam::onOpen(QStringLiteral("Auditoria_Brw"), [&](Window &w) {
        title = w.windowTitle();
        ui::Browse *b = test::listOf(w);
        names = test::columnTexts(b, 9);
        deleteOnFirst = w.control(QStringLiteral("Eliminar"))->isVisible();
        b->setCurrentTab(1);
        deleteOnSecond = w.control(QStringLiteral("Eliminar"))->isVisible();
        for (QLabel *l : w.findChildren<QLabel *>())
            if (l->buddy() == b->locator())
                secondPrompt = l->text();
        w.press(QStringLiteral("&Cerrar"));
    });
    security::Auditoria_Brw();
    EXPECT_EQ(names, QStringList({QStringLiteral("Perez, Juan"), QString()}));
    EXPECT_TRUE(deleteOnFirst);
    EXPECT_FALSE(deleteOnSecond);
    EXPECT_EQ(secondPrompt, QStringLiteral("Localizar &Usuario:"));
    EXPECT_EQ(title, QStringLiteral("Mantenimiento de Auditoria")); // never the procedure's name
}

} // namespace

// The user code selects whose rows go: typed past its eight characters it is refused
// whole, never cut into another user's code.
TEST_F(AuditTest, AUserCodeLongerThanItsFieldDeletesNothing)
{
    const int mar1 = dayFromDate(QDate(2026, 3, 1)), mar31 = dayFromDate(QDate(2026, 3, 31));
    addAudit({"1", "AUDITOR1", mar1});
    addAudit({"2", "AUDITOR1", mar31});
    QString shownUser, focused;
    bool open = false;
    TestSeam::onOpen(QStringLiteral("Auditoria_Borrar_Win"), [&](Window &w) {
        Window::setControlText(w.control(QStringLiteral("fechaDesde")), formatDate(mar1));
        Window::setControlText(w.control(QStringLiteral("fechaHasta")), formatDate(mar31));
        qobject_cast<QCheckBox *>(w.control(QStringLiteral("todosUsuarios")))->setChecked(false);
        Window::setControlText(w.control(QStringLiteral("usuario")), QStringLiteral("AUDITOR1X"));
        shownUser = w.text(QStringLiteral("usuario"));
        w.press(QStringLiteral("&Aceptar"));
        open = w.isVisible();
        focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        w.press(QStringLiteral("&Cancelar"));
    });
    security::Auditoria_Borrar_Win();
    EXPECT_EQ(shownUser, QStringLiteral("AUDITOR1X"));
    EXPECT_TRUE(open);
    EXPECT_EQ(focused, QStringLiteral("usuario"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("El texto indicado excede el largo del campo (8 caracteres).")});
    EXPECT_EQ(auditControls(), QStringList({"1", "2"}));
}
