// The SQL connection records: the list's note and the form's typed entries.
#include "setup/SQLConnect.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/PrintQString.h"
#include "support/Seam.h"
#include "support/TestDb.h"
#include "ui/Message.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

using namespace qz;
using qz::test::shownTexts;
using qz::ui::TestSeam;
using qz::ui::Window;

namespace {

class SQLConnectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QZ_REQUIRE_DB();
        db_ = std::make_unique<test::TestDatabase>(1);
        TestSeam::install();
        setup::registerConnectionProcedures();
    }
    void TearDown() override
    {
        TestSeam::uninstall();
        db_.reset();
    }
    static QStringList storedLines()
    {
        QStringList out;
        data::Table t(SQLC);
        t.setStart(SQLCONNECT::KEYSQLC01);
        while (t.next())
            out << QString::number(SQLC.REGISTRO) + u':' + SQLC.CONECTIVIDAD;
        return out;
    }
    std::unique_ptr<test::TestDatabase> db_;
};

// The note tells the clerk what the form accepts: a fourth part left empty, the
// password taken from the PostgreSQL password file.
TEST_F(SQLConnectTest, TheListsNoteLeavesThePasswordOut)
{
    QStringList notes;
    QString title;
    TestSeam::onOpen(QStringLiteral("BrowseSQLConnect"), [&](Window &w) {
        title = w.windowTitle();
        for (QLabel *l : w.findChildren<QLabel *>())
            if (l->text().contains(QStringLiteral("QZNOMMSSQL")) || l->text().contains(QStringLiteral("clave")))
                notes << l->text();
        w.press(QStringLiteral("&Cerrar"));
    });
    setup::BrowseSQLConnect();
    EXPECT_EQ(notes, QStringList({QStringLiteral("<Servidor>,QZNOMMSSQL,<Usuario>,"),
                                  QStringLiteral("La cuarta parte (la clave) queda vacía: el servidor toma la clave del "
                                                 "archivo de claves de PostgreSQL (.pgpass o el indicado en "
                                                 "PGPASSFILE).")}));
    EXPECT_EQ(title, QStringLiteral("Valores de conectividad")); // never the procedure's name
}

// What the form refuses keeps it open with the focus on the field; what it takes is
// stored as typed.
TEST_F(SQLConnectTest, TheFormRefusesWhatItCannotStore)
{
    struct Case {
        const char *registro, *linea, *message, *focus;
    } cases[] = {
        {"1a", "srv,QZNOMMSSQL,ana,", "El número indicado no es válido: escriba solo dígitos.", "registro"},
        {"", "srv,QZNOMMSSQL,ana,", "Indique el número de registro.", "registro"},
        {"1", "srv,QZNOMMSSQL,ana,secreta", "La clave no se guarda en la línea de conectividad: el servidor la toma del "
                                            "archivo de claves de PostgreSQL (.pgpass).", "conectividad"},
    };
    for (const Case &c : cases) {
        TestSeam::clear();
        bool open = false;
        QString focused;
        TestSeam::onOpen(QStringLiteral("UpdateSQLConnect"), [&](Window &w) {
            Window::setControlText(w.control(QStringLiteral("registro")), QString::fromUtf8(c.registro));
            Window::setControlText(w.control(QStringLiteral("conectividad")), QString::fromUtf8(c.linea));
            w.press(QStringLiteral("&Aceptar"));
            open = w.isVisible();
            focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            w.press(QStringLiteral("Cancelar"));
        });
        GlobalRequest = InsertRecord;
        SQLC.clear();
        setup::UpdateSQLConnect();
        EXPECT_TRUE(open) << c.registro;
        EXPECT_EQ(focused, QString::fromUtf8(c.focus)) << c.registro;
        ASSERT_FALSE(shownTexts().isEmpty()) << c.registro;
        EXPECT_EQ(shownTexts().first(), QString::fromUtf8(c.message));
    }
    EXPECT_TRUE(storedLines().isEmpty());

    // Any record number is taken (only 1 and 2 mean anything); the line as typed.
    for (const char *registro : {"1", "3"}) {
        TestSeam::onOpen(QStringLiteral("UpdateSQLConnect"), [&](Window &w) {
            w.type(QStringLiteral("registro"), QString::fromUtf8(registro));
            w.type(QStringLiteral("conectividad"), QStringLiteral("srv,QZNOMMSSQL,ana,"));
            w.press(QStringLiteral("&Aceptar"));
        });
        GlobalRequest = InsertRecord;
        SQLC.clear();
        setup::UpdateSQLConnect();
        EXPECT_EQ(GlobalResponse, int(RequestCompleted));
    }
    EXPECT_EQ(storedLines(), QStringList({QStringLiteral("1:srv,QZNOMMSSQL,ana,"), QStringLiteral("3:srv,QZNOMMSSQL,ana,")}));
}

} // namespace
