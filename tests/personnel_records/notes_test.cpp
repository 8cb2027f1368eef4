// Employee notes: the pending rule, the note form and the list of pending notes.
#include "personnel_records/Notas.h"
#include "personnel_records/Register.h"

#include "personnel/EmployeeTypesFixture.h"
#include "platform/Fecha.h"
#include "support/Seam.h"
#include "ui/Procedures.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

using namespace qz;
using qz::ui::TestSeam;
using qz::ui::Window;

namespace {

class Notes : public test::EmployeeTypes {
protected:
    void fillFixture() override
    {
        personnel_records::registerPersonnelRecordsProcedures();
        addEmployee(QStringLiteral("100"), QStringLiteral("Activo"), QStringLiteral("PEREZ,JUAN"));
        addEmployee(QStringLiteral("200"), QStringLiteral("Activo"), QStringLiteral("GOMEZ,ANA"));
    }
    static void addNote(int numero, const QString &ficha, qint16 notificar, qint32 apartir)
    {
        data::Table nta(NTA);
        NTA.clear();
        NTA.NRONOTA = numero;
        NTA.FICHA = ficha;
        NTA.DESNOTA = QStringLiteral("nota %1").arg(numero);
        NTA.NOTIFICAR = notificar;
        NTA.APARTIR = apartir;
        ASSERT_TRUE(nta.add());
    }
    static bool fetchNote(int numero)
    {
        data::Table nta(NTA);
        NTA.clear();
        NTA.NRONOTA = numero;
        return nta.fetch(QZNOMNOT::KEYNTA01);
    }
    int call(const QString &name, int request, std::function<void(Window &)> script)
    {
        TestSeam::onOpen(name, std::move(script));
        GlobalRequest = request;
        GlobalResponse = NoResponse;
        EXPECT_TRUE(ui::callProcedure(name));
        return GlobalResponse;
    }
};

} // namespace

TEST(NotesRule, PendingFromItsDateOnWhenMarked)
{
    const int today = 80000;
    struct Case {
        qint16 notificar;
        qint32 apartir;
        bool pending;
    } cases[] = {{1, today, true}, {1, today + 1, false}, {1, 0, true}, {1, today - 30, true}, {0, today, false}, {0, 0, false}};
    for (const Case &c : cases)
        EXPECT_EQ(personnel_records::notaPendiente(c.notificar, c.apartir, today), c.pending)
            << c.notificar << " " << c.apartir;
}

TEST_F(Notes, TheListShowsTheNotesPendingTodayWithTheirEmployee)
{
    const int today = qz::today();
    addNote(1, QStringLiteral("100"), 1, today);
    addNote(2, QStringLiteral("100"), 1, today + 1); // from tomorrow on
    addNote(3, QStringLiteral("200"), 1, 0);         // no date: pending at once
    addNote(4, QStringLiteral("200"), 0, 0);         // a plain note
    addNote(5, QStringLiteral("999"), 1, today - 3); // its employee is gone
    QStringList fichas, names, dates;
    call(QStringLiteral("VerNotasPer"), NoRequest, [&](Window &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Notas Pendientes del Personal"));
        ui::Browse *b = test::listOf(w);
        fichas = test::columnTexts(b, 0);
        names = test::columnTexts(b, 1);
        dates = test::columnTexts(b, 4);
        // A note whose box is cleared drops out at the refresh.
        ASSERT_TRUE(test::selectRowWith(b, 0, QStringLiteral("200")));
        TestSeam::onOpen(QStringLiteral("UpdateNotasPer_Frm"), [](Window &f) {
            EXPECT_EQ(f.text(QStringLiteral("numero")), QStringLiteral("000003"));
            EXPECT_EQ(f.text(QStringLiteral("apenom")), QStringLiteral("GOMEZ,ANA"));
            f.findChild<QCheckBox *>(QStringLiteral("notificar"))->setChecked(false);
            f.press(QStringLiteral("&Aceptar"));
        });
        w.press(QStringLiteral("&Modificar"));
        EXPECT_EQ(test::columnTexts(b, 0), QStringList({QStringLiteral("100"), QStringLiteral("999")}));
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_EQ(fichas, QStringList({QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("999")}));
    EXPECT_EQ(names, QStringList({QStringLiteral("PEREZ,JUAN"), QStringLiteral("GOMEZ,ANA"), QString()}));
    EXPECT_EQ(dates, QStringList({formatDate(today), QString(), formatDate(today - 3)}));
    ASSERT_TRUE(fetchNote(3));
    EXPECT_EQ(NTA.NOTIFICAR, 0);
}

TEST_F(Notes, AddedNotesTakeTheNextNumberAndLoseTheirDateWhenNotNotified)
{
    addNote(7, QStringLiteral("200"), 0, 0);
    data::Table per(PER);
    PER.clear();
    PER.FICHA = QStringLiteral("100");
    ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
    bool dateShownAtFirst = true;
    const int added = call(QStringLiteral("UpdateNotasPer_Frm"), InsertRecord, [&](Window &f) {
        EXPECT_EQ(f.text(QStringLiteral("ficha")), QStringLiteral("100"));
        EXPECT_EQ(f.text(QStringLiteral("numero")), QString());
        dateShownAtFirst = f.control(QStringLiteral("apartir"))->isVisible();
        f.type(QStringLiteral("nota"), QStringLiteral("Llamar al banco"));
        auto *box = f.findChild<QCheckBox *>(QStringLiteral("notificar"));
        box->setChecked(true);
        f.type(QStringLiteral("apartir"), QStringLiteral("15/03/2030"));
        box->setChecked(false); // the typed date goes with the box
        f.press(QStringLiteral("&Aceptar"));
    });
    EXPECT_EQ(added, int(RequestCompleted));
    EXPECT_FALSE(dateShownAtFirst);
    ASSERT_TRUE(fetchNote(8));
    EXPECT_EQ(NTA.FICHA, QStringLiteral("100"));
    EXPECT_EQ(NTA.DESNOTA, QStringLiteral("Llamar al banco"));
    EXPECT_EQ(NTA.APARTIR, 0);
    EXPECT_EQ(test::countRows(QZNOMNOT::def(), QStringLiteral("\"APARTIR_D\" IS NULL AND \"NRONOTA\" = 8")), 1);

    // A marked note keeps its date; its companion holds the same day.
    call(QStringLiteral("UpdateNotasPer_Frm"), InsertRecord, [&](Window &f) {
        f.findChild<QCheckBox *>(QStringLiteral("notificar"))->setChecked(true);
        f.type(QStringLiteral("apartir"), QStringLiteral("15/03/2030"));
        f.press(QStringLiteral("&Aceptar"));
    });
    ASSERT_TRUE(fetchNote(9));
    EXPECT_EQ(NTA.APARTIR, qz::dayOf(2030, 3, 15));
    EXPECT_EQ(test::countRows(QZNOMNOT::def(), QStringLiteral("\"APARTIR_D\" IS NOT NULL AND \"NRONOTA\" = 9")), 1);

    // Deleting, then cancelling: the form's answers.
    EXPECT_EQ(call(QStringLiteral("UpdateNotasPer_Frm"), DeleteRecord, [](Window &f) { f.press(QStringLiteral("&Aceptar")); }),
              int(RequestCompleted));
    EXPECT_FALSE(fetchNote(9));
    ASSERT_TRUE(fetchNote(8));
    EXPECT_EQ(call(QStringLiteral("UpdateNotasPer_Frm"), ChangeRecord, [](Window &f) {
                  f.type(QStringLiteral("nota"), QStringLiteral("otra"));
                  f.press(QStringLiteral("&Cancelar"));
              }),
              int(RequestCancelled));
    ASSERT_TRUE(fetchNote(8));
    EXPECT_EQ(NTA.DESNOTA, QStringLiteral("Llamar al banco"));
}

TEST_F(Notes, ANoteStopsAtItsWidthAndAnUnreadableDateKeepsTheFormOpen)
{
    data::Table per(PER);
    PER.clear();
    PER.FICHA = QStringLiteral("100");
    ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
    QString shownNote;
    bool focusStayed = false;
    // 300 characters typed: the box holds the 254 the note keeps, and that is what is saved.
    const int refused = call(QStringLiteral("UpdateNotasPer_Frm"), InsertRecord, [&](Window &f) {
        f.type(QStringLiteral("nota"), QString(300, u'x'));
        shownNote = f.text(QStringLiteral("nota"));
        f.findChild<QCheckBox *>(QStringLiteral("notificar"))->setChecked(true);
        f.type(QStringLiteral("apartir"), QStringLiteral("31/02/2024"));
        focusStayed = QApplication::focusWidget() == f.control(QStringLiteral("apartir"));
        f.press(QStringLiteral("&Aceptar"));
        focusStayed = focusStayed && QApplication::focusWidget() == f.control(QStringLiteral("apartir"));
        f.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_EQ(refused, int(RequestCancelled));
    EXPECT_EQ(shownNote.size(), 254);
    EXPECT_TRUE(focusStayed);
    EXPECT_EQ(test::countRows(QZNOMNOT::def()), 0);
    // On leaving the date and on "&Aceptar": the date's own message, nothing else.
    const QStringList shown = test::shownTexts();
    ASSERT_GE(shown.size(), 2);
    for (const QString &m : shown)
        EXPECT_EQ(m, QStringLiteral("La fecha indicada no es válida."));

    // The same date, once the box is cleared, no longer counts: the note is saved whole.
    TestSeam::clear();
    const int saved = call(QStringLiteral("UpdateNotasPer_Frm"), InsertRecord, [&](Window &f) {
        f.type(QStringLiteral("nota"), QString(300, u'x'));
        auto *box = f.findChild<QCheckBox *>(QStringLiteral("notificar"));
        box->setChecked(true);
        ui::Window::setControlText(f.control(QStringLiteral("apartir")), QStringLiteral("31/02/2024"));
        box->setChecked(false);
        f.press(QStringLiteral("&Aceptar"));
    });
    EXPECT_EQ(saved, int(RequestCompleted));
    EXPECT_TRUE(test::shownTexts().isEmpty());
    data::Table nta(NTA);
    NTA.clear();
    nta.set(QZNOMNOT::KEYNTA01);
    ASSERT_TRUE(nta.next());
    EXPECT_EQ(NTA.DESNOTA, QString(254, u'x'));
    EXPECT_EQ(NTA.APARTIR, 0);
}
