// Contracts due: who is listed (one table of cases), the search box's keys and literal
// characters, the identity numbers, the count, and "&Borrar" hidden or routed to the
// employee deletion.
#include "RecordsFixture.h"

#include "personnel_records/Contratos.h"
#include "ui/Browse.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using namespace recordstest;
using qz::test::columnTexts;
using qz::test::listOf;
using qz::test::shownTexts;

namespace {

void addContract(const QString &ficha, const QString &estado, qint32 fecfin, const QString &apellidos,
                 const QString &tipemp = QStringLiteral("Contratado"))
{
    addEmployee({ficha, estado, dayOf(2020, 1, 1)});
    data::Table per(PER);
    PER.FICHA = ficha;
    ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
    PER.FECFIN = fecfin;
    PER.TIPEMP = tipemp;
    PER.APELLIDOS = apellidos;
    PER.APENOM = apellidos + QStringLiteral(",Nombre");
    ASSERT_TRUE(per.put());
}

// A key as the keyboard gives it: to the control that has the focus.
void key(int k)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
}

// "Buscary ordenar", the choice, Enter on it (to the box), the text and Enter.
void search(Window &w, const QString &letterCaption, const QString &text)
{
    w.press(QStringLiteral("Buscary ordenar"));
    auto *choice = static_cast<QRadioButton *>(w.control(letterCaption));
    choice->setChecked(true);
    w.focusControl(choice);
    key(Qt::Key_Return);
    auto *box = static_cast<QComboBox *>(w.control(QStringLiteral("campoinfo")));
    ASSERT_TRUE(box->hasFocus()) << "Enter on a choice goes to the search box";
    box->setEditText(text);
    key(Qt::Key_Return);
}

class ContratosTest : public RecordsTest {};

} // namespace

TEST(ContratoRules, IdentityNumbersShowAsNumbers)
{
    struct Case {
        const char *cedula, *shown;
    };
    const Case cases[] = {
        {"12345678", "12,345,678"},
        {"00123", "123"},
        {" 42 ", "42"},
        {"0", ""},           // blank when zero
        {"", ""},
        {"V-12345678", ""},  // no number
        {"12.345.678", ""},
        {"12345678901234", "12345678901234"}, // no room for the separators
        {"123456789012345", ""}, // beyond 14 digits
    };
    for (const Case &c : cases)
        EXPECT_EQ(personnel_records::cedulaComoNumero(QString::fromLatin1(c.cedula)), QString::fromLatin1(c.shown))
            << c.cedula;
}

TEST_F(ContratosTest, WhoIsListedAndSearches)
{
    QZ_REQUIRE_DB();
    PAR.DIASVENCCONTRATOS = 30;
    const qint32 hoy = today();
    struct Case {
        const char *ficha, *estado;
        qint32 fecfin;
        const char *apellidos;
        bool listed;
    };
    const Case cases[] = {
        {"01", "Activo", hoy + 30, "Rodriguez", true},      // notice limit
        {"02", "Activo", hoy + 31, "Rodas", false},         // one day beyond it
        {"03", "Activo", hoy - 400, "rodas", true},         // long past
        {"04", "Activo", 0, "Rodolfo", false},              // no end date
        {"05", "Vacaciones", hoy, "Rojas", false},
        {"06", "Suspendido", hoy, "Rivas", false},
        {"07", "Nuevo", hoy, "Ramos", false},
        {"08", "Activo", hoy, "50%_O'Neil\\x", true},      // the search's own characters
        {"09", "Activo", hoy + 1, "50 O'Neil", true},
    };
    for (const Case &c : cases)
        addContract(QString::fromLatin1(c.ficha), QString::fromLatin1(c.estado), c.fecfin,
                    QString::fromLatin1(c.apellidos), c.fecfin == 0 ? QStringLiteral("Fijo") : QStringLiteral("Pasante"));
    QStringList expected;
    for (const Case &c : cases)
        if (c.listed)
            expected << QString::fromLatin1(c.ficha);

    QStringList all, rod, special, again;
    QString total, totalRod;
    bool borrarHidden = false;
    TestSeam::onOpen(QStringLiteral("VerContratos"), [&](Window &w) {
        ui::Browse *list = listOf(w);
        all = columnTexts(list, 0);
        total = w.text(QStringLiteral("totalPersonal"));
        borrarHidden = !w.button(QStringLiteral("&Borrar"))->isVisible();
        search(w, QStringLiteral("Apellidos"), QStringLiteral("rod"));
        rod = columnTexts(list, 0);
        totalRod = w.text(QStringLiteral("totalPersonal"));
        search(w, QStringLiteral("Apellidos"), QStringLiteral("50%_O'Neil\\"));
        special = columnTexts(list, 0);
        search(w, QStringLiteral("Apellidos"), QString());
        again = columnTexts(list, 2);
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_EQ(run(QStringLiteral("VerContratos")), int(RequestCompleted));
    QStringList sortedAll = all;
    sortedAll.sort();
    EXPECT_EQ(sortedAll, expected);
    EXPECT_EQ(all.first(), QStringLiteral("03")) << "ordered by the end date";
    EXPECT_EQ(total, QString::number(expected.size()));
    EXPECT_TRUE(borrarHidden);
    EXPECT_EQ(rod, QStringList({QStringLiteral("01"), QStringLiteral("03")})); // any case, due only
    EXPECT_EQ(totalRod, QStringLiteral("2"));
    EXPECT_EQ(special, QStringList({QStringLiteral("08")}));
    EXPECT_EQ(again.size(), expected.size());
    EXPECT_TRUE(again.first().startsWith(QStringLiteral("50 O'Neil"))) << "ordered by the surnames";
}

// Enter on a choice goes to the search box; Esc there goes back to the list without
// searching and the window stays.
// The identity numbers stand right-aligned; the box has room for its 30 characters.
TEST_F(ContratosTest, EscInTheSearchBoxAndTheIdentityColumn)
{
    QZ_REQUIRE_DB();
    PAR.DIASVENCCONTRATOS = 0;
    addContract(QStringLiteral("20"), QStringLiteral("Activo"), today(), QStringLiteral("Uno"));
    addContract(QStringLiteral("21"), QStringLiteral("Activo"), today(), QStringLiteral("Dos"));
    data::Table per(PER);
    PER.FICHA = QStringLiteral("20");
    ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
    PER.CEDULA = QStringLiteral("0012345678");
    ASSERT_TRUE(per.put());
    QStringList cedulas, afterEsc;
    int alignment = 0;
    bool stayed = false, backOnList = false, roomFor30 = false, enterOnFirstChoice = false;
    TestSeam::onOpen(QStringLiteral("VerContratos"), [&](Window &w) {
        ui::Browse *list = listOf(w);
        cedulas = columnTexts(list, 1);
        alignment = list->view()->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt();
        w.press(QStringLiteral("Buscary ordenar"));
        auto *box = static_cast<QComboBox *>(w.control(QStringLiteral("campoinfo")));
        roomFor30 = box->lineEdit()->width() >= 30 * box->fontMetrics().averageCharWidth();
        key(Qt::Key_Return); // on "Ficha", the first choice
        enterOnFirstChoice = box->hasFocus();
        box->setEditText(QStringLiteral("21"));
        key(Qt::Key_Escape);
        stayed = w.isVisible();
        backOnList = QApplication::focusWidget() == list->view();
        afterEsc = columnTexts(list, 0);
        w.press(QStringLiteral("&Cerrar"));
    });
    run(QStringLiteral("VerContratos"));
    EXPECT_EQ(cedulas, QStringList({QStringLiteral("12,345,678"), QString()})); // "V-21" is no number
    EXPECT_TRUE(alignment & Qt::AlignRight);
    EXPECT_TRUE(roomFor30);
    EXPECT_TRUE(enterOnFirstChoice) << "Enter on a choice goes to the search box";
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(backOnList);
    EXPECT_EQ(afterEsc, QStringList({QStringLiteral("20"), QStringLiteral("21")}));
    EXPECT_TRUE(GLO.COLABUSCAR.isEmpty());
}

TEST_F(ContratosTest, BorrarGoesThroughTheEmployeeDeletion)
{
    QZ_REQUIRE_DB();
    PAR.DIASVENCCONTRATOS = 0;
    DCT.BORRAPER = 1;
    addContract(QStringLiteral("10"), QStringLiteral("Activo"), today() - 1, QStringLiteral("Uno"));
    addContract(QStringLiteral("11"), QStringLiteral("Activo"), today(), QStringLiteral("Dos"));
    QString fichaAtCall;
    TestSeam::onOpen(QStringLiteral("VerContratos"), [&](Window &w) {
        ui::Browse *list = listOf(w);
        ASSERT_EQ(list->rowCount(), 2);
        list->selectRow(1);
        TestSeam::answer(ui::BtnNo); // whatever the deletion asks, the answer is No
        PER.clear();
        w.press(QStringLiteral("&Borrar"));
        fichaAtCall = PER.FICHA;
        w.press(QStringLiteral("&Cerrar"));
    });
    run(QStringLiteral("VerContratos"));
    EXPECT_EQ(fichaAtCall, QStringLiteral("11")) << "the highlighted employee in the PER buffer";
    EXPECT_FALSE(TestSeam::messages().isEmpty()) << "the employee deletion speaks for itself";
    EXPECT_EQ(test::countRows(QZNOMPER::def()), 2) << "no bare row delete";
}
