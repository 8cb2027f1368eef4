// Contracts due: who is listed (one table of cases), the search box's patterns and
// literal characters, the count, and "&Borrar" hidden or routed to the employee deletion.
#include "RecordsFixture.h"

#include "personnel_records/Contratos.h"
#include "ui/Browse.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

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

void search(Window &w, const QString &letterCaption, const QString &text)
{
    w.press(QStringLiteral("Buscary ordenar"));
    static_cast<QRadioButton *>(w.control(letterCaption))->setChecked(true);
    auto *box = static_cast<QComboBox *>(w.control(QStringLiteral("campoinfo")));
    w.focusControl(box->lineEdit());
    box->setCurrentText(text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(box->lineEdit(), &enter);
}

class ContratosTest : public RecordsTest {};

} // namespace

TEST(ContratoRules, SearchPatterns)
{
    const QString thirty = QString(30, QLatin1Char('a'));
    struct Case {
        QString typed, want;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("*")},
        {QStringLiteral("   "), QStringLiteral("*")},
        {QStringLiteral("rod"), QStringLiteral("rod*")},
        {QStringLiteral("  rod  "), QStringLiteral("rod*")},
        {QStringLiteral("*rod"), QStringLiteral("*rod")},
        {QStringLiteral("r*d"), QStringLiteral("r*d")},
        {thirty, thirty}, // no room for the "*": matched whole
    };
    for (const Case &c : cases)
        EXPECT_EQ(personnel_records::patronBusqueda(c.typed), c.want) << c.typed.toStdString();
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
