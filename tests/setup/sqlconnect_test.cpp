// The SQL connection records: the list's note and the form's typed entries.
#include "setup/SQLConnect.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/PrintQString.h"
#include "support/Seam.h"
#include "ui/Browse.h"
#include "support/TestDb.h"
#include "ui/Message.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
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
    QString title, locatorPrompt;
    TestSeam::onOpen(QStringLiteral("BrowseSQLConnect"), [&](Window &w) {
        title = w.windowTitle();
        for (QLabel *l : w.findChildren<QLabel *>())
            if (l->buddy() && l->buddy() == test::listOf(w)->locator())
                locatorPrompt = l->text();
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
    EXPECT_EQ(locatorPrompt, QStringLiteral("&Localizar:"));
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

// The connection line is edited in the list itself: a double click on it or F2 opens
// an editor over the cell; Enter writes the line, Esc drops it, a line with a password
// is refused with the editor still open; leaving the cell keeps the line. The record
// number is not edited in place.
TEST_F(SQLConnectTest, TheLineIsEditedInTheList)
{
    data::Table t(SQLC);
    for (int r : {1, 2}) {
        SQLC.clear();
        SQLC.REGISTRO = r;
        SQLC.CONECTIVIDAD = QStringLiteral("viejo,QZNOMMSSQL,ana,");
        ASSERT_TRUE(t.add()) << t.errorText().toStdString();
    }
    const auto key = [](QWidget *w, int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    };
    const auto doubleClick = [](ui::Browse *b, int row, int column) {
        QTableView *v = b->view();
        const QPoint at = v->visualRect(v->model()->index(row, column)).center();
        QMouseEvent e(QEvent::MouseButtonDblClick, at, v->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(v->viewport(), &e);
    };
    const auto editor = [](Window &w) { return qobject_cast<QLineEdit *>(w.control(QStringLiteral("conectividadLista"))); };
    int formsOpened = 0;
    TestSeam::onOpen(QStringLiteral("UpdateSQLConnect"), [&](Window &f) {
        ++formsOpened;
        f.press(QStringLiteral("Cancelar"));
    });
    bool refusedStaysOpen = false, escClosed = false, numberNotEdited = false;
    TestSeam::onOpen(QStringLiteral("BrowseSQLConnect"), [&](Window &w) {
        ui::Browse *b = test::listOf(w);
        doubleClick(b, 0, 1);
        QLineEdit *e = editor(w);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->text(), QStringLiteral("viejo,QZNOMMSSQL,ana,"));
        Window::setControlText(e, QStringLiteral("nuevo,QZNOMMSSQL,beto,"));
        key(e, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(editor(w), nullptr);

        b->selectRow(1);
        key(b->view(), Qt::Key_F2);
        e = editor(w);
        ASSERT_NE(e, nullptr);
        Window::setControlText(e, QStringLiteral("srv,QZNOMMSSQL,ana,secreta"));
        key(e, Qt::Key_Return);
        refusedStaysOpen = editor(w) == e && e->isVisible();
        key(e, Qt::Key_Escape);
        QApplication::processEvents();
        escClosed = editor(w) == nullptr && w.isVisible();

        doubleClick(b, 0, 0); // the record number is not edited in place
        numberNotEdited = editor(w) == nullptr;

        // Leaving the cell for "&Cerrar" keeps the line, then closes.
        b->selectRow(1);
        key(b->view(), Qt::Key_F2);
        ASSERT_NE(editor(w), nullptr);
        Window::setControlText(editor(w), QStringLiteral("otro,QZNOMMSSQL,ana,"));
        w.press(QStringLiteral("&Cerrar"));
    });
    setup::BrowseSQLConnect();
    EXPECT_TRUE(refusedStaysOpen);
    EXPECT_TRUE(escClosed);
    EXPECT_EQ(shownTexts(), QStringList({QStringLiteral("La clave no se guarda en la línea de conectividad: el servidor la "
                                                        "toma del archivo de claves de PostgreSQL (.pgpass).")}));
    EXPECT_TRUE(numberNotEdited);
    EXPECT_EQ(formsOpened, 0); // the edit in place opens no form
    EXPECT_EQ(storedLines(), QStringList({QStringLiteral("1:nuevo,QZNOMMSSQL,beto,"),
                                          QStringLiteral("2:otro,QZNOMMSSQL,ana,")}));
}

} // namespace
