// Family members: age and nursery rules, the company-wide control number and the form.
#include "personnel_records/Familiares.h"
#include "personnel_records/Register.h"

#include "personnel/EmployeeTypesFixture.h"
#include "platform/Fecha.h"
#include "platform/PrintQString.h"
#include "support/ColleagueLock.h"
#include "support/Seam.h"
#include "ui/PleaseWait.h"
#include "ui/Procedures.h"
#include "zundaril/Zundaril.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>
#include <thread>

using namespace qz;
using qz::personnel_records::edadFamiliar;
using qz::personnel_records::guarderiaVisible;
using qz::ui::TestSeam;
using qz::ui::Window;

TEST(FamilyRules, AgeInDaysMonthsOrYearsAndTheNurseryLimit)
{
    const int today = qz::dayOf(2024, 5, 10);
    struct Case {
        int born;
        int numero;
        const char *unidad;
        int limite;
        int shown; // -1: the fields stay as they are
    } cases[] = {
        {today - 20, 20, "Días", 6, 1},
        {today - 60, 60, "Días", 6, 1},
        {today - 61, 2, "Meses", 6, 1},
        {qz::dayOf(2023, 6, 10), 11, "Meses", 6, 1},
        {qz::dayOf(2022, 9, 10), 20, "Meses", 1, 1},
        {qz::dayOf(2022, 5, 10), 24, "Meses", 1, 1},
        {qz::dayOf(2022, 5, 11), 23, "Meses", 1, 1},
        {qz::dayOf(2022, 4, 10), 2, "Años", 1, 0},
        {qz::dayOf(2019, 5, 10), 5, "Años", 6, 1},
        {qz::dayOf(2017, 5, 10), 7, "Años", 6, 0},
        {qz::dayOf(2017, 5, 10), 7, "Años", 0, -1},
        {0, 0, "", 6, 1},
    };
    for (const Case &c : cases) {
        const auto edad = edadFamiliar(c.born, today);
        EXPECT_EQ(edad.numero, c.numero) << c.born;
        EXPECT_EQ(edad.unidad, QString::fromUtf8(c.unidad)) << c.born;
        const std::optional<bool> shown = guarderiaVisible(edad, c.limite);
        EXPECT_EQ(shown.has_value() ? int(*shown) : -1, c.shown) << c.born << " limit " << c.limite;
    }
}

namespace {

class Family : public test::EmployeeTypes {
protected:
    void fillFixture() override
    {
        personnel_records::registerPersonnelRecordsProcedures();
        data::Table par(PAR), pat(PAT), gua(GUA), nac(NAC);
        PAR.clear();
        PAR.CODEMP = 1;
        PAR.PROXFAMILIAR = 0;
        PAR.EDADMAXGUARDERIA = 6;
        ASSERT_TRUE(par.add());
        PAT.clear();
        PAT.CODORG = QStringLiteral("3");
        PAT.DESCRIP = QStringLiteral("HIJO(A)");
        ASSERT_TRUE(pat.add());
        GUA.clear();
        GUA.CODORG = 4;
        GUA.DESCRIP = QStringLiteral("Los Pitufos");
        GUA.COSTO = Decimal::fromString(QStringLiteral("150.00"));
        ASSERT_TRUE(gua.add());
        NAC.clear();
        NAC.NACIONALIDAD = QStringLiteral("Venezolana");
        ASSERT_TRUE(nac.add());
        addEmployee(QStringLiteral("100"));
        PER.NACIONALIDAD = QStringLiteral("Venezolana");
    }
    static qint32 counter()
    {
        data::Table par(PAR);
        PAR.clear();
        PAR.CODEMP = 1;
        EXPECT_TRUE(par.fetch(QZNOMPAR::KEYEMP01));
        return PAR.PROXFAMILIAR;
    }
    int call(int request, std::function<void(Window &)> script)
    {
        TestSeam::onOpen(QStringLiteral("UpdateQzNomFam"), std::move(script));
        GlobalRequest = request;
        GlobalResponse = NoResponse;
        EXPECT_TRUE(ui::callProcedure(QStringLiteral("UpdateQzNomFam")));
        return GlobalResponse;
    }
    static void fill(Window &f, const QString &name, const QString &born)
    {
        f.type(QStringLiteral("nombre"), name);
        f.type(QStringLiteral("codpar"), QStringLiteral("3"));
        f.type(QStringLiteral("fecnac"), born);
    }
};

} // namespace

TEST_F(Family, TheCounterHandsOutEachNumberOnceAcrossConnections)
{
    QString error;
    EXPECT_EQ(personnel_records::tomarNumeroFamiliar(&error), 1) << error.toStdString();
    EXPECT_EQ(counter(), 2);
    const data::ConnectionSettings settings = data::Database::settings();
    QList<qint32> taken[2];
    auto worker = [&](int i) {
        for (int n = 0; n < 15; ++n) {
            QString e;
            taken[i] << personnel_records::tomarNumeroFamiliar(&e);
        }
        data::Database::closeThreadConnection();
    };
    std::thread a(worker, 0), b(worker, 1);
    a.join();
    b.join();
    QSet<qint32> all;
    for (const auto &list : taken)
        for (qint32 v : list) {
            EXPECT_GT(v, 1);
            all << v;
        }
    EXPECT_EQ(all.size(), 30);
    EXPECT_EQ(counter(), 32);
}

// "&Agregar" while a colleague holds the company record: a moment's quiet wait, then
// the please-wait window, then a Spanish refusal; no form opens and no number is taken.
TEST_F(Family, ACounterAColleagueHoldsIsRefusedInSpanishWithoutAForm)
{
    bool opened = false;
    const int waitWindows = ui::windowMenOpenCount();
    zundaril::setCounterWaitsForTest(50, 300);
    {
        test::ColleagueLock colleague(
            QStringLiteral("UPDATE %1 SET \"PROXFAMILIAR\" = \"PROXFAMILIAR\" WHERE \"CODEMP\" = 1")
                .arg(data::Database::sqlName(QZNOMPAR::def())));
        call(InsertRecord, [&](Window &f) {
            opened = true;
            f.press(QStringLiteral("&Cancelar"));
        });
    }
    zundaril::setCounterWaitsForTest(-1, -1);
    EXPECT_FALSE(opened);
    EXPECT_EQ(test::shownTexts(), QStringList{QStringLiteral("Error tomando el número de control del familiar. Error: ")
                                              + zundaril::counterBusyText()});
    EXPECT_EQ(ui::windowMenOpenCount(), waitWindows + 1);
    EXPECT_FALSE(ui::windowMenOpen());
    EXPECT_EQ(counter(), 0);
}

TEST_F(Family, TwoFormsOpenAtOnceGetTheirOwnNumbersAndACancelLeavesAGap)
{
    qint32 outer = 0, inner = 0;
    const int saved = call(InsertRecord, [&](Window &f) {
        outer = f.text(QStringLiteral("control")).toInt();
        EXPECT_EQ(f.text(QStringLiteral("nacionalidad")), QStringLiteral("Venezolana"));
        // A second form opened meanwhile (another workstation) is cancelled.
        call(InsertRecord, [&](Window &g) {
            inner = g.text(QStringLiteral("control")).toInt();
            g.press(QStringLiteral("&Cancelar"));
        });
        fill(f, QStringLiteral("ANA PEREZ"), formatDate(qz::today() - 400));
        f.press(QStringLiteral("&Aceptar"));
    });
    EXPECT_EQ(saved, int(RequestCompleted));
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(counter(), 3);
    data::Table fam(DFA);
    DFA.clear();
    DFA.CONTROL = 1;
    ASSERT_TRUE(fam.fetch(QZNOMFAM::KEYDFA00));
    EXPECT_EQ(DFA.FICHA, QStringLiteral("100"));
    EXPECT_EQ(DFA.NOM_FAM, QStringLiteral("ANA PEREZ"));
    EXPECT_EQ(DFA.COD_PAR, QStringLiteral("3"));
    EXPECT_EQ(DFA.AFILIADO, QStringLiteral("S"));
    EXPECT_EQ(DFA.SEX_FAM, QStringLiteral("Masculino"));
    EXPECT_EQ(test::countRows(QZNOMFAM::def()), 1);

    // The repeat key brings back the last member's fields, never its control number.
    call(InsertRecord, [&](Window &f) {
        auto *nombre = f.control(QStringLiteral("nombre"));
        f.focusControl(nombre);
        test::pressRepeatKey(nombre);
        EXPECT_EQ(f.text(QStringLiteral("nombre")), QStringLiteral("ANA PEREZ"));
        EXPECT_EQ(f.text(QStringLiteral("control")), QStringLiteral("3"));
        f.press(QStringLiteral("&Cancelar"));
    });
}

TEST_F(Family, NurseryFieldsFollowTheAgeAndTheCostComesFromTheNursery)
{
    bool shownForChild = false, shownForAdult = true;
    QString cost;
    call(InsertRecord, [&](Window &f) {
        fill(f, QStringLiteral("PEDRO"), formatDate(qz::today() - 300));
        shownForChild = f.control(QStringLiteral("codgua"))->isVisible();
        f.type(QStringLiteral("codgua"), QStringLiteral("4"));
        EXPECT_EQ(f.text(QStringLiteral("guarderia")), QStringLiteral("Los Pitufos"));
        // Entering the cost always takes the nursery's; a cost typed afterwards stays.
        f.type(QStringLiteral("costo"), QStringLiteral("90"));
        cost = f.text(QStringLiteral("costo"));
        f.press(QStringLiteral("&Aceptar"));
    });
    EXPECT_TRUE(shownForChild);
    EXPECT_EQ(cost, QStringLiteral("90.00"));
    data::Table fam(DFA);
    DFA.clear();
    DFA.CONTROL = 1;
    ASSERT_TRUE(fam.fetch(QZNOMFAM::KEYDFA00));
    EXPECT_EQ(DFA.CODGUA, 4);
    EXPECT_EQ(DFA.COSTO, Decimal::fromString(QStringLiteral("90")));

    // Grown up above the limit: the nursery fields hide, its code and cost stay stored.
    call(ChangeRecord, [&](Window &f) {
        f.type(QStringLiteral("fecnac"), formatDate(qz::dayOf(qz::yearOf(qz::today()) - 10, 1, 1)));
        shownForAdult = f.control(QStringLiteral("codgua"))->isVisible();
        EXPECT_EQ(f.text(QStringLiteral("unidad")), QStringLiteral("Años"));
        f.press(QStringLiteral("&Aceptar"));
    });
    EXPECT_FALSE(shownForAdult);
    ASSERT_TRUE(fam.fetch(QZNOMFAM::KEYDFA00));
    EXPECT_EQ(DFA.CODGUA, 4);
    EXPECT_EQ(DFA.COSTO, Decimal::fromString(QStringLiteral("90")));
}

TEST_F(Family, ABirthDateOfTomorrowIsRefused)
{
    TestSeam::clear();
    const int response = call(InsertRecord, [&](Window &f) {
        f.type(QStringLiteral("nombre"), QStringLiteral("X"));
        f.type(QStringLiteral("codpar"), QStringLiteral("3"));
        f.type(QStringLiteral("fecnac"), formatDate(qz::today() + 1));
        f.press(QStringLiteral("&Aceptar"));
        f.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_EQ(response, int(RequestCancelled));
    EXPECT_TRUE(test::shownTexts().contains(QStringLiteral("La fecha de nacimiento no puede ser mayor a la fecha actual.")));
    EXPECT_EQ(test::countRows(QZNOMFAM::def()), 0);
    // Tabbing into the relationship with no name.
    TestSeam::clear();
    call(InsertRecord, [&](Window &f) {
        f.focusControl(f.control(QStringLiteral("codpar")));
        f.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_EQ(test::shownTexts(), QStringList{QStringLiteral("No se a indicado el nombre.")});
}

TEST_F(Family, ViewingAMemberWithAnUnknownRelationshipOnlyShowsIt)
{
    data::Table fam(DFA);
    DFA.clear();
    DFA.FICHA = QStringLiteral("100");
    DFA.NOM_FAM = QStringLiteral("TIO");
    DFA.COD_PAR = QStringLiteral("99"); // a kind deleted since
    DFA.CONTROL = 50;
    DFA.FEC_NAC = qz::today() - 9000;
    ASSERT_TRUE(fam.add());
    TestSeam::clear();
    const int response = call(ViewRecord, [](Window &f) {
        EXPECT_EQ(f.text(QStringLiteral("nombre")), QStringLiteral("TIO"));
        f.press(QStringLiteral("&Aceptar"));
    });
    EXPECT_EQ(response, int(RequestCancelled));
    EXPECT_EQ(TestSeam::openedWindows(), QStringList{QStringLiteral("UpdateQzNomFam")});
    EXPECT_TRUE(TestSeam::closedBySeam().isEmpty());

    // Deleting it: the member goes, nothing else is asked.
    EXPECT_EQ(call(DeleteRecord, [](Window &f) { f.press(QStringLiteral("&Aceptar")); }), int(RequestCompleted));
    EXPECT_EQ(test::countRows(QZNOMFAM::def()), 0);
    EXPECT_TRUE(TestSeam::messages().isEmpty());
}

TEST_F(Family, AnUnreadableDateOrCostIsNamedAsSuchAndNothingIsSaved)
{
    const struct {
        const char *field, *typed, *message;
    } cases[] = {
        {"fecnac", "31/02/2024", "La fecha indicada no es válida."},
        {"fecnac", "31/12/24", "La fecha indicada no es válida."},
        {"costo", "150,50", "Use el punto como separador decimal."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        TestSeam::clear();
        bool focusStayed = false;
        const int response = call(InsertRecord, [&](Window &f) {
            fill(f, QStringLiteral("X"), formatDate(qz::today() - 300)); // a baby: the nursery shows
            if (QLatin1String(c.field) == QLatin1String("costo"))
                f.type(QStringLiteral("codgua"), QStringLiteral("4"));
            f.type(QString::fromUtf8(c.field), QString::fromUtf8(c.typed));
            focusStayed = QApplication::focusWidget() == f.control(QString::fromUtf8(c.field));
            f.press(QStringLiteral("&Aceptar"));
            focusStayed = focusStayed && QApplication::focusWidget() == f.control(QString::fromUtf8(c.field));
            f.press(QStringLiteral("&Cancelar"));
        });
        EXPECT_EQ(response, int(RequestCancelled));
        EXPECT_TRUE(focusStayed);
        const QStringList shown = test::shownTexts();
        ASSERT_FALSE(shown.isEmpty());
        for (const QString &s : shown) // never "No ha indicado la fecha de nacimiento."
            EXPECT_TRUE(s.startsWith(QString::fromUtf8(c.message))) << s.toStdString();
        EXPECT_EQ(test::countRows(QZNOMFAM::def()), 0);
    }
}

// A nursery that cannot be read (a colleague holds its table, the server ended the
// session) is no unknown nursery: the clerk reads why, the code stays as typed, no
// list opens and nothing is saved.
TEST_F(Family, ANurseryThatCannotBeReadSaysWhyAndKeepsTheCode)
{
    for (const bool lost : {false, true}) {
        if (lost && !test::usingPostgres())
            continue;
        SCOPED_TRACE(lost ? "the session lost" : "a colleague's lock");
        TestSeam::clear();
        QStringList shown;
        QString kept;
        call(InsertRecord, [&](Window &f) {
            fill(f, QStringLiteral("X"), formatDate(qz::today() - 300)); // a baby: the nursery shows
            const qsizetype before = test::shownTexts().size();
            {
                std::optional<test::ColleagueLock> colleague;
                std::optional<test::NoLockWait> impatient;
                QString error;
                if (lost)
                    ASSERT_TRUE(test::endThisSession(&error)) << error.toStdString();
                else {
                    colleague.emplace(test::ColleagueLock::Barring{}, data::Database::sqlName(QZNOMGUA::def()));
                    impatient.emplace();
                }
                f.type(QStringLiteral("codgua"), QStringLiteral("9"));
            }
            shown = test::shownTexts().mid(before);
            kept = f.text(QStringLiteral("codgua"));
            f.press(QStringLiteral("&Cancelar"));
        });
        ASSERT_EQ(shown.size(), 1) << shown.join(QStringLiteral(" || ")).toStdString();
        EXPECT_TRUE(shown.first().startsWith(QStringLiteral("Error leyendo QZNOMGUA| Error: ")))
            << shown.first().toStdString();
        EXPECT_FALSE(TestSeam::openedWindows().contains(QStringLiteral("SelectQzNomGua")));
        EXPECT_EQ(kept.toInt(), 9);
        EXPECT_EQ(test::countRows(QZNOMFAM::def()), 0);
    }
}

TEST_F(Family, NameRelationshipAndBirthDateCarryTheRequiredMark)
{
    QStringList marked;
    call(InsertRecord, [&](Window &f) {
        for (const char *name : {"nombreRequerido", "parentescoRequerido", "fecnacRequerido"})
            if (QWidget *mark = f.control(QString::fromLatin1(name)); mark && mark->isVisible()
                && mark->accessibleName() == QStringLiteral("Requerido"))
                marked << QString::fromLatin1(name);
        f.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_EQ(marked, QStringList({QStringLiteral("nombreRequerido"), QStringLiteral("parentescoRequerido"),
                                   QStringLiteral("fecnacRequerido")}));
}

// What a screen reader reads of the form: the age beside "Edad:" as the number shown,
// the grade's typing line by its prompt, and each choice by its prompt and its text.
TEST_F(Family, AScreenReaderReadsTheAgeTheGradeAndEachChoiceByName)
{
    QStringList names;
    call(InsertRecord, [&](Window &f) {
        fill(f, QStringLiteral("ANA"), formatDate(qz::dayOf(qz::yearOf(qz::today()) - 11, 1, 1)));
        const auto name = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
        names << name(f.control(QStringLiteral("edad"))).trimmed();
        names << name(f.findChild<QComboBox *>(QStringLiteral("grado"))->lineEdit());
        for (const char *choice : {"Masculino", "Femenino", "Si", "No"})
            names << name(f.control(QString::fromLatin1(choice)));
        f.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_EQ(names, (QStringList{"11", "Grado Escolar:", "Sexo: Masculino", "Sexo: Femenino", "Afiliado: Si",
                                  "Afiliado: No"}));
}


// Reaching a sex radio with no relationship accepts the
// relationship once more: its list opens; closed without a choice, the focus goes back
// to the relationship; a kind chosen is copied. A relationship typed stays as it is.
TEST_F(Family, ReachingTheSexWithNoRelationshipOpensItsList)
{
    const struct {
        const char *typed;
        bool choose;
        bool listOpens;
        const char *kept;
        const char *focus;
    } cases[] = {
        {"", false, true, "", "codpar"},
        {"", true, true, "3", "Femenino"},
        {"3", false, false, "3", "Femenino"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("typed '") + c.typed + "' choose " + (c.choose ? "yes" : "no"));
        int listed = 0;
        ui::registerProcedure(QStringLiteral("SelectQzNomPat"), [&] {
            ++listed;
            EXPECT_EQ(GlobalRequest, int(SelectRecord));
            GlobalResponse = c.choose ? RequestCompleted : RequestCancelled;
            if (c.choose) {
                PAT.CODORG = QStringLiteral("3");
                PAT.DESCRIP = QStringLiteral("HIJO(A)");
            }
        });
        QString kept, focus, kind;
        call(InsertRecord, [&](Window &f) {
            f.type(QStringLiteral("nombre"), QStringLiteral("ANA"));
            if (*c.typed)
                f.type(QStringLiteral("codpar"), QString::fromLatin1(c.typed));
            listed = 0;
            f.focusControl(f.control(QStringLiteral("Femenino")));
            kept = f.text(QStringLiteral("codpar"));
            kind = f.text(QStringLiteral("parentesco"));
            focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            f.press(QStringLiteral("&Cancelar"));
        });
        EXPECT_EQ(listed, c.listOpens ? 1 : 0);
        EXPECT_EQ(kept, QString::fromLatin1(c.kept));
        EXPECT_EQ(kind, *c.kept ? QStringLiteral("HIJO(A)") : QString());
        EXPECT_EQ(focus, QString::fromLatin1(c.focus));
    }
}

// Up, Down and Esc move between the fields; in the school grade Up and Down choose a
// grade (from none, Down gives the first) and Esc closes the form unsaved.
TEST_F(Family, ArrowsAndEscMoveBetweenFieldsExceptInTheSchoolGrade)
{
    const auto press = [](int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &e);
    };
    QStringList seen;
    bool openAfterEsc = true;
    const int response = call(InsertRecord, [&](Window &f) {
        const auto where = [&] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
        f.type(QStringLiteral("nombre"), QStringLiteral("ANA"));
        f.focusControl(f.control(QStringLiteral("cedfam")));
        press(Qt::Key_Down);
        seen << where();
        press(Qt::Key_Up);
        seen << where();
        press(Qt::Key_Escape);
        seen << where();
        auto *grado = f.findChild<QComboBox *>(QStringLiteral("grado"));
        f.focusControl(grado);
        press(Qt::Key_Down);
        seen << where() + QLatin1Char(' ') + grado->currentText();
        press(Qt::Key_Escape);
        openAfterEsc = f.isVisible();
        if (openAfterEsc)
            f.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_EQ(seen, (QStringList{"nombre", "cedfam", "nacionalidad", "grado 1er Grado"}));
    EXPECT_FALSE(openAfterEsc);
    EXPECT_EQ(response, int(RequestCancelled));
    EXPECT_EQ(test::countRows(QZNOMFAM::def()), 0);
}

// Entering the cost re-reads the nursery's unit cost: when the nursery cannot be read
// the clerk reads why and the cost stays as it was.
TEST_F(Family, EnteringTheCostWhileTheNurseryCannotBeReadSaysWhyAndKeepsTheCost)
{
    QStringList shown;
    QString cost;
    call(InsertRecord, [&](Window &f) {
        fill(f, QStringLiteral("X"), formatDate(qz::today() - 300)); // a baby: the nursery shows
        f.type(QStringLiteral("codgua"), QStringLiteral("4"));
        f.type(QStringLiteral("costo"), QStringLiteral("90"));
        f.focusControl(f.control(QStringLiteral("codgua")));
        const qsizetype before = test::shownTexts().size();
        {
            test::ColleagueLock colleague(test::ColleagueLock::Barring{}, data::Database::sqlName(QZNOMGUA::def()));
            test::NoLockWait impatient;
            f.focusControl(f.control(QStringLiteral("costo")));
        }
        shown = test::shownTexts().mid(before);
        cost = f.text(QStringLiteral("costo"));
        f.press(QStringLiteral("&Cancelar"));
    });
    ASSERT_EQ(shown.size(), 1) << shown.join(QStringLiteral(" || ")).toStdString();
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("Error leyendo QZNOMGUA| Error: "))) << shown.first().toStdString();
    EXPECT_EQ(cost, QStringLiteral("90.00"));
}
