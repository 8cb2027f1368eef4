// The employee form driven as a clerk would: a new employee saved under the proposed
// number, the checks of "&Aceptar" also on a direct click, stepping with
// "Ant&erior"/"P&róximo", a refused write that keeps the typed values, the photo.
#include "EmployeeDb.h"

#include "personnel/EmployeePhoto.h"
#include "personnel/UpdateQzNomPer.h"
#include "platform/PrintQString.h"
#include "platform/System.h"
#include "support/ColleagueLock.h"
#include "support/Rows.h"
#include "support/Seam.h"
#include "ui/UiTest.h"
#include "ui/Procedures.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"
#include "zundaril/Lookups.h"

#include <QTest>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include <map>

using namespace qz;
using qz::test::shownTexts;
using qz::ui::TestSeam;
using qz::ui::Window;

namespace {

class EmployeeFormTest : public test::EmployeeDbTest {
protected:
    void SetUp() override
    {
        EmployeeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TestSeam::install();
        SEC.PERMISOS = QString(100, QLatin1Char('1'));
        GLO.SUCURSAL = 1;
        GLO.TIPOFICHA = 0;
        // The rows the lookups of a complete employee find.
        test::addRow(NAC, [] { NAC.NACIONALIDAD = QStringLiteral("VENEZOLANA"); });
        test::addRow(PRO, [] { PRO.CODORG = 4; PRO.DESCRIP = QStringLiteral("CONTADOR"); });
        test::addRow(CAT, [] { CAT.CODORG = QStringLiteral("C1"); CAT.DESCRIP = QStringLiteral("OBRERO"); });
        test::addRow(SUC, [] { SUC.CODSUC = 1; SUC.DESCRIP = QStringLiteral("SEDE"); });
        test::addRow(KXLU, [] { KXLU.LUGAR = QStringLiteral(" SELECCIONAR"); });
        test::addRow(KXIN, [] { KXIN.AREAINTERES = QStringLiteral(" SELECCIONAR"); });
        test::addRow(ENG1, [] { ENG1.NOMBREEGEO1 = QStringLiteral("SELECCIONE"); });
        test::addRow(ENG2, [] { ENG2.NOMBREEGEO2 = QStringLiteral("SELECCIONE"); });
        test::addRow(ENG3, [] { ENG3.NOMBREEGEO3 = QStringLiteral("SELECCIONE"); });
    }
    void TearDown() override
    {
        ExternalPrograms::setStarter(nullptr);
        personnel::setPhotoChooser(nullptr);
        TestSeam::uninstall();
        EmployeeDbTest::TearDown();
    }

    int open(int request, std::function<void(Window &)> script)
    {
        TestSeam::onOpen(QStringLiteral("UpdateQzNomPer"), std::move(script));
        GlobalRequest = request;
        personnel::UpdateQzNomPer();
        return GlobalResponse;
    }

    static void fill(Window &w, const QString &field, const QString &text)
    {
        Window::setControlText(w.control(field), text);
    }

    // Everything a new employee needs, typed without moving through the fields.
    static void fillComplete(Window &w)
    {
        fill(w, QStringLiteral("nacionalidad"), QStringLiteral("VENEZOLANA"));
        fill(w, QStringLiteral("cedula"), QStringLiteral("V-100"));
        fill(w, QStringLiteral("apellidos"), QStringLiteral("  PEREZ"));
        fill(w, QStringLiteral("nombres"), QStringLiteral("ANA"));
        fill(w, QStringLiteral("fecnac"), QStringLiteral("07/03/1990"));
        fill(w, QStringLiteral("fecing"), QStringLiteral("01/02/2020"));
        fill(w, QStringLiteral("codpro"), QStringLiteral("4"));
        fill(w, QStringLiteral("codsuc"), QStringLiteral("1"));
        fill(w, QStringLiteral("codcat"), QStringLiteral("C1"));
        fill(w, QStringLiteral("suesal"), QStringLiteral("1500.00"));
    }

    // A stored employee made complete, so the checks of "&Aceptar" pass; left in PER.
    static void complete(const QString &ficha)
    {
        PER.clear();
        PER.FICHA = ficha;
        data::Table per(PER);
        ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
        PER.NACIONALIDAD = QStringLiteral("VENEZOLANA");
        PER.FECNAC = dayOf(1990, 1, 1);
        PER.FECING = dayOf(2020, 1, 1);
        PER.CODPRO = 4;
        PER.CODSUC = 1;
        PER.CODCAT = QStringLiteral("C1");
        PER.FORCOB = QStringLiteral("Efectivo");
        ASSERT_TRUE(per.put());
    }

    static void clickOk(Window &w) { w.button(QStringLiteral("&Aceptar"))->click(); }

    // The tab that holds a field shown, so the clerk can reach it.
    static void showTabOf(Window &w, const QString &field)
    {
        auto *tabs = w.findChild<QTabWidget *>();
        for (QWidget *p = w.control(field); p; p = p->parentWidget())
            if (int i = tabs->indexOf(p); i >= 0)
                tabs->setCurrentIndex(i);
    }

    // A stored employee's fields set by `change` (the row in PER afterwards).
    static void update(const QString &ficha, const std::function<void()> &change)
    {
        PER.clear();
        PER.FICHA = ficha;
        data::Table per(PER);
        ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
        change();
        ASSERT_TRUE(per.put());
    }

    static bool stored(const QString &ficha)
    {
        PER.clear();
        PER.FICHA = ficha;
        data::Table per(PER);
        return per.fetch(QZNOMPER::KEYPER03);
    }
};

} // namespace

TEST_F(EmployeeFormTest, NewEmployeeUnderTheProposedNumberAfterTheChecks)
{
    addEmployee(QStringLiteral("1"));
    setCounter(2);
    QString proposed;
    const int response = open(InsertRecord, [&](Window &w) {
        proposed = w.text(QStringLiteral("ficha"));
        EXPECT_EQ(w.text(QStringLiteral("actionLine")), QStringLiteral("Incluyendo Datos Integrante"));
        fillComplete(w);
        fill(w, QStringLiteral("apellidos"), QString());
        clickOk(w); // a direct click still runs the checks
        EXPECT_EQ(shownTexts().value(0), QStringLiteral("No ha indicado los apellidos del integrante."));
        EXPECT_TRUE(w.isVisible());
        fill(w, QStringLiteral("apellidos"), QStringLiteral("  PEREZ"));
        fill(w, QStringLiteral("codpro"), QString());
        clickOk(w);
        EXPECT_EQ(shownTexts().value(1), QStringLiteral("No ha indicado la profesión."));
        EXPECT_EQ(QApplication::focusWidget(), w.control(QStringLiteral("codpro")));
        fill(w, QStringLiteral("codpro"), QStringLiteral("4"));
        clickOk(w);
    });
    EXPECT_EQ(proposed, QStringLiteral("2"));
    EXPECT_EQ(response, RequestCompleted);
    ASSERT_TRUE(stored(QStringLiteral("2")));
    EXPECT_EQ(PER.APELLIDOS, QStringLiteral("PEREZ"));
    EXPECT_EQ(PER.APENOM, QStringLiteral("PEREZ,ANA"));
    EXPECT_EQ(PER.TIPNOM, 1);
    EXPECT_EQ(PER.ESTADO, QStringLiteral("Activo"));
    EXPECT_EQ(PER.FORCOB, QStringLiteral("Efectivo"));
    EXPECT_EQ(PER.TIPEMP, QStringLiteral("Fijo"));
    EXPECT_EQ(PER.TIPOPRES, 3);
    EXPECT_EQ(PER.CUMPLE, QStringLiteral("07/03"));
    EXPECT_EQ(PER.SUESAL, Decimal(1500));
    // Nothing chosen: the place, the area and the regions keep the words of their lists'
    // placeholder rows.
    EXPECT_EQ(PER.LUGARNAC, QStringLiteral(" SELECCIONAR"));
    EXPECT_EQ(PER.AREAINTERES, QStringLiteral(" SELECCIONAR"));
    EXPECT_EQ((QStringList{PER.NOMBREEGEO1, PER.NOMBREEGEO2, PER.NOMBREEGEO3}), QStringList(3, QStringLiteral("SELECCIONE")));
    EXPECT_EQ(counter(), 3);
}

// A colleague who saves a number typed by hand while the form is open moves the company
// counter, not the number the form proposed: that number is saved as shown, with no
// word of its having been used, and never takes the counter back.
TEST_F(EmployeeFormTest, AProposalNobodyUsedIsSavedAsShownAfterAColleaguesTypedNumber)
{
    addEmployee(QStringLiteral("100"));
    addEmployee(QStringLiteral("51"));
    for (const char *typed : {"500", "50"}) {
        SCOPED_TRACE(typed);
        setCounter(101);
        TestSeam::clear();
        QString proposed;
        const int response = open(InsertRecord, [&](Window &w) {
            proposed = w.text(QStringLiteral("ficha"));
            addEmployee(QString::fromLatin1(typed)); // the colleague's save...
            setCounter(QString::fromLatin1(typed).toInt() + 1); // ...and the counter after it
            fillComplete(w);
            fill(w, QStringLiteral("cedula"), QStringLiteral("V-A") + QString::fromLatin1(typed));
            clickOk(w);
        });
        EXPECT_EQ(proposed, QStringLiteral("101"));
        EXPECT_EQ(response, RequestCompleted);
        EXPECT_EQ(shownTexts(), QStringList{});
        ASSERT_TRUE(stored(QStringLiteral("101")));
        EXPECT_EQ(PER.CEDULA, QStringLiteral("V-A") + QString::fromLatin1(typed));
        EXPECT_EQ(counter(), std::max(QString::fromLatin1(typed).toInt() + 1, 102));
        ASSERT_TRUE(data::Database::exec(QStringLiteral("DELETE FROM %1 WHERE \"FICHA\" IN ('101', '%2')")
                                             .arg(data::Database::sqlName(QZNOMPER::def()), QString::fromLatin1(typed))));
    }
}

TEST_F(EmployeeFormTest, NumberUsedInAnotherPayrollTypeIsRefusedByTheServerCheck)
{
    addEmployee(QStringLiteral("5"), 2);
    const int response = open(InsertRecord, [&](Window &w) {
        fillComplete(w);
        fill(w, QStringLiteral("ficha"), QStringLiteral("5"));
        clickOk(w);
        EXPECT_EQ(shownTexts().last(), QStringLiteral("La ficha ya existe en esta o en otra nómina / planilla."));
        EXPECT_EQ(QApplication::focusWidget(), w.control(QStringLiteral("ficha")));
        w.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_EQ(response, RequestCancelled);
    EXPECT_FALSE(stored(QStringLiteral("5")) && PER.TIPNOM == 1);
}

TEST_F(EmployeeFormTest, EnteringAFieldBeforeItsPredecessorSendsTheUserBack)
{
    open(InsertRecord, [&](Window &w) {
        w.focusControl(w.control(QStringLiteral("apellidos")));
        EXPECT_EQ(shownTexts().value(0), QStringLiteral("No ha indicado el documento de identidad."));
        EXPECT_EQ(QApplication::focusWidget(), w.control(QStringLiteral("cedula")));
        w.press(QStringLiteral("&Cancelar"));
    });
}

// An entry date in a later year, on entering the seniority-benefit choice: a notice
// worded as that choice has always worded it, and the focus stays.
TEST_F(EmployeeFormTest, AnEntryDateNextYearIsNoticedOnTheSeniorityBenefitChoice)
{
    const int nextYear = yearOf(today()) + 1;
    const struct {
        int choice;
        QString notice;
    } cases[] = {
        {1, QStringLiteral("El año de la fecha de ingreso no corresponde con el año actual o años anteriores.")},
        {2, QStringLiteral("El año de la fecha de ingreso no corresponde con el año actual o añoas anteriores.")},
        {3, QStringLiteral("El año de la fecha de ingreso no corresponde con el año actual o años anteriores.")},
    };
    addEmployee(QStringLiteral("8"));
    complete(QStringLiteral("8"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.choice);
        update(QStringLiteral("8"), [&] {
            PER.FECING = dayOf(nextYear, 1, 15);
            PER.TIPOPRES = c.choice;
        });
        TestSeam::clear();
        bool focusKept = false;
        open(ChangeRecord, [&](Window &w) {
            showTabOf(w, QStringLiteral("tipopres"));
            w.focusControl(w.control(QStringLiteral("tipopres")));
            focusKept = QApplication::focusWidget() == w.control(QStringLiteral("tipopres"));
            w.press(QStringLiteral("&Cancelar"));
        });
        EXPECT_EQ(shownTexts(), QStringList{c.notice});
        EXPECT_TRUE(focusKept);
    }
}

TEST_F(EmployeeFormTest, NextAndPreviousSaveCheckAndReloadWhatTheyCompareAgainst)
{
    addEmployee(QStringLiteral("1"), 1, QStringLiteral("V-1"));
    addEmployee(QStringLiteral("2"), 1, QStringLiteral("V-2"));
    addEmployee(QStringLiteral("3"), 1, QStringLiteral("V-3"));
    data::Table est(KXES);
    for (const char *c : {"V-2", "V-3"}) {
        KXES.clear();
        KXES.CEDULA = QString::fromLatin1(c);
        KXES.CONTROL = QString::fromLatin1(c);
        ASSERT_TRUE(est.add());
    }
    for (const char *f : {"1", "2", "3"})
        complete(QString::fromLatin1(f));
    ASSERT_TRUE(stored(QStringLiteral("2")));
    QStringList fichas;
    open(ChangeRecord, [&](Window &w) {
        fill(w, QStringLiteral("cedula"), QStringLiteral("V-22"));
        w.press(QStringLiteral("P&róximo"));
        fichas << w.text(QStringLiteral("ficha"));
        w.press(QStringLiteral("P&róximo")); // the last one: stays
        fichas << w.text(QStringLiteral("ficha"));
        w.press(QStringLiteral("&Aceptar")); // 3 saved as it is: its curriculum stays its own
    });
    EXPECT_EQ(fichas, (QStringList{"3", "3"}));
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("No hay mas que mostrar")));
    const QString byCedula = QStringLiteral("\"CEDULA\" = ?");
    EXPECT_EQ(test::countRows(KXELEGIBLESEST::def(), byCedula, {QStringLiteral("V-22")}), 1);
    EXPECT_EQ(test::countRows(KXELEGIBLESEST::def(), byCedula, {QStringLiteral("V-3")}), 1);
    ASSERT_TRUE(stored(QStringLiteral("2")));
    EXPECT_EQ(PER.CEDULA, QStringLiteral("V-22"));
}

TEST_F(EmployeeFormTest, ARefusedWriteKeepsTheFormOpenWithWhatWasTyped)
{
    addEmployee(QStringLiteral("8"));
    complete(QStringLiteral("8"));
    open(ChangeRecord, [&](Window &w) {
        fill(w, QStringLiteral("nombres"), QStringLiteral("TECLEADO"));
        // Another clerk removes the row meanwhile.
        data::Database::exec(QStringLiteral("DELETE FROM ") + data::Database::sqlName(QZNOMPER::def()));
        clickOk(w);
        EXPECT_TRUE(shownTexts().last().startsWith(QStringLiteral("Error: Actualizado datos del personal."))) << shownTexts().last().toStdString();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.text(QStringLiteral("nombres")), QStringLiteral("TECLEADO"));
        w.press(QStringLiteral("&Cancelar"));
    });
}

TEST_F(EmployeeFormTest, PhotoTakenChosenAndAStaleResultNeverRead)
{
    const QString result = QDir(GLO.RUTAPROG).filePath(QStringLiteral("NewFoto.txt"));
    QStringList launches;
    QString writes; // what the photo program writes into its result file ("" nothing)
    ExternalPrograms::setStarter([&](const QString &program, const QStringList &args, QString *) {
        launches << program + QLatin1Char(' ') + args.join(QLatin1Char('|'));
        if (!writes.isEmpty()) {
            QFile f(result);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(writes.toUtf8());
        }
        return true;
    });
    PermisoFoto = 0;
    QString foto1, foto2, foto3;
    open(InsertRecord, [&](Window &w) {
        EXPECT_FALSE(w.control(QStringLiteral("seleccionarFoto"))->isEnabled());
        fill(w, QStringLiteral("ficha"), QString());
        w.press(QStringLiteral("Tomar foto"));
        EXPECT_EQ(shownTexts().last(), QStringLiteral("Indique el identificador (ficha) del integrante."));
        EXPECT_TRUE(launches.isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), w.control(QStringLiteral("ficha")));
        w.findChild<QTabWidget *>()->setCurrentIndex(0); // back to the photo
        fill(w, QStringLiteral("ficha"), QStringLiteral("44"));
        writes = QStringLiteral("SinFoto\n");
        w.press(QStringLiteral("Tomar foto"));
        foto1 = w.control(QStringLiteral("foto"))->toolTip();
        writes = QStringLiteral("OK\n");
        w.press(QStringLiteral("Tomar foto"));
        foto2 = w.control(QStringLiteral("foto"))->toolTip();
        writes.clear(); // the earlier result file is gone: nothing changes
        w.press(QStringLiteral("Tomar foto"));
        foto3 = w.control(QStringLiteral("foto"))->toolTip();
        // Numbers that would leave the folder or split the program's argument.
        for (const char *bad : {"../x", "4,4"}) {
            fill(w, QStringLiteral("ficha"), QString::fromLatin1(bad));
            w.press(QStringLiteral("Tomar foto"));
            EXPECT_EQ(shownTexts().last(),
                      QStringLiteral("El identificador (ficha) del integrante no puede usarse como nombre de archivo."));
        }
        w.press(QStringLiteral("&Cancelar"));
    });
    const QString folder = personnel::photoFolder();
    ASSERT_EQ(launches.size(), 3);
    EXPECT_EQ(launches.first(), QStringLiteral("Velmiro.exe I44,") + folder + QLatin1Char('/'));
    // Photos of the photo folder are stored by name: the data folder's length never cuts them.
    EXPECT_EQ(foto1, QStringLiteral("NoFoto.bmp"));
    EXPECT_EQ(foto2, QStringLiteral("I44.bmp"));
    EXPECT_EQ(foto3, foto2);
    EXPECT_EQ(zundaril::photoFilePath(foto2), folder + QStringLiteral("I44.bmp"));

    // A program that cannot be started is reported; a chosen file becomes the photo.
    ExternalPrograms::setStarter([](const QString &, const QStringList &, QString *error) {
        *error = QStringLiteral("No se pudo ejecutar el programa Velmiro.exe");
        return false;
    });
    PermisoFoto = 1;
    // A file elsewhere is stored by its path when it fits; one whose path does not fit
    // is refused, never cut; one in the photo folder by its name.
    const QString tooLong = QStringLiteral("/fotos/") + QString(80, QLatin1Char('x')) + QStringLiteral(".jpg");
    QStringList answers{QStringLiteral("/fotos/elegida.jpg"), tooLong, folder + QStringLiteral("I45.jpg")};
    personnel::setPhotoChooser([&](const QString &) { return answers.takeFirst(); });
    QStringList chosen;
    open(InsertRecord, [&](Window &w) {
        w.press(QStringLiteral("Tomar foto"));
        EXPECT_EQ(shownTexts().last(), QStringLiteral("No se pudo ejecutar el programa Velmiro.exe"));
        for (int i = 0; i < 3; ++i) {
            static_cast<QAbstractButton *>(w.control(QStringLiteral("seleccionarFoto")))->click();
            chosen << w.control(QStringLiteral("foto"))->toolTip();
        }
        w.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_EQ(chosen, (QStringList{QStringLiteral("/fotos/elegida.jpg"), QStringLiteral("/fotos/elegida.jpg"),
                                   QStringLiteral("I45.jpg")}));
    EXPECT_TRUE(shownTexts().contains(personnel::fotoDemasiadoLargaTexto(tooLong)));
}

TEST_F(EmployeeFormTest, SalaryOfTheCategoryOrPositionGroupOfferedByTheCompanysOrigin)
{
    test::addRow(GRU, [] { GRU.GR = QStringLiteral("G1"); GRU.SUELDO = Decimal::fromString(QStringLiteral("2100.50")); });
    test::addRow(CAT, [] { CAT.CODORG = QStringLiteral("C2"); CAT.DESCRIP = QStringLiteral("TECNICO"); CAT.GR = QStringLiteral("G1"); });
    test::addRow(GCA, [] { GCA.CODGRUPO = QStringLiteral("P1"); GCA.SUELDO = Decimal::fromString(QStringLiteral("3200.00")); });
    test::addRow(CAR, [] { CAR.COD_CAR = QStringLiteral("K1"); CAR.DES_CAR = QStringLiteral("JEFE"); CAR.CODGRUPO = QStringLiteral("P1"); });
    test::addRow(CAR, [] { CAR.COD_CAR = QStringLiteral("K2"); CAR.DES_CAR = QStringLiteral("SIN GRUPO"); });
    const QString byCategory = QStringLiteral("¿Desea Ud. asignar el salario de la categoria al salario del trabajador ?");
    const QString byPosition = QStringLiteral("¿Desea Ud. asignar el salario del tabulador de cargo al salario del trabajador ?");
    struct Case {
        int origin;
        const char *field, *code;
        QString question; // empty: none asked
        const char *salary;
    } cases[] = {
        {0, "codcat", "C2", byCategory, "2100.50"},
        {1, "codcargo", "K1", byPosition, "3200.00"},
        {1, "codcat", "C2", {}, "1234.56"},   // the other origin's field asks nothing
        {1, "codcargo", "K2", {}, "1234.56"}, // a position without a group asks nothing
    };
    addEmployee(QStringLiteral("5"));
    complete(QStringLiteral("5"));
    for (const Case &c : cases) {
        data::Table par(PAR);
        PAR.clear();
        PAR.CODEMP = 1;
        ASSERT_TRUE(par.fetch(QZNOMPAR::KEYEMP01));
        PAR.ORIGENSUELDO = c.origin;
        ASSERT_TRUE(par.put());
        data::Table per(PER);
        PER.clear();
        PER.FICHA = QStringLiteral("5");
        ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
        PER.SUESAL = Decimal::fromString(QStringLiteral("1234.56"));
        ASSERT_TRUE(per.put());
        TestSeam::clear();
        TestSeam::answer(ui::BtnYes);
        QString salary;
        open(ChangeRecord, [&](Window &w) {
            w.type(QString::fromLatin1(c.field), QString::fromLatin1(c.code));
            salary = w.text(QStringLiteral("suesal"));
            w.press(QStringLiteral("&Cancelar"));
        });
        EXPECT_EQ(shownTexts().contains(byCategory) || shownTexts().contains(byPosition), !c.question.isEmpty())
            << c.field << ' ' << c.code;
        if (!c.question.isEmpty()) {
            EXPECT_TRUE(shownTexts().contains(c.question)) << c.field;
        }
        EXPECT_EQ(Decimal::fromString(salary.remove(QLatin1Char(','))), Decimal::fromString(QString::fromLatin1(c.salary)))
            << c.field << ' ' << c.code << ' ' << salary.toStdString();
    }
}

// Every value typed into the form is read by its entry: what cannot be read is refused
// with the entry's message (never taken for an empty value), whether the clerk leaves
// the field or goes straight to "&Aceptar"; the form stays open on the field and the
// row keeps what it had.
TEST_F(EmployeeFormTest, AnUnreadableValueIsRefusedKeepsTheFocusAndWritesNothing)
{
    const QString badDate = QStringLiteral("La fecha indicada no es válida.");
    const struct {
        const char *field, *typed, *estado;
        QString message;
    } cases[] = {
        {"suesal", "1500,50", "Activo", QStringLiteral("Use el punto como separador decimal.")},
        {"suesal", "abc", "Activo", QStringLiteral("El monto indicado no es válido.")},
        {"fecnac", "31/02/2024", "Activo", badDate},
        {"fecing", "31/12/24", "Activo", badDate},
        {"fecfin", "31/02/2024", "Activo", badDate},
        {"fechavac", "31/02/2024", "Vacaciones", badDate},
        {"fechareivac", "3/13/2024", "Vacaciones", badDate},
        {"fechasus", "31/02/2024", "Suspendido", badDate},
        {"fechareisus", "31/12/24", "Suspendido", badDate},
        {"fecharetiro", "31/02/2024", "Inactivo", badDate},
        {"montoliq", "1.500,00", "Inactivo", QStringLiteral("Use el punto como separador decimal.")},
        {"nrohijos", "300", "Activo", QStringLiteral("El número debe estar entre 0 y 255.")},
        // never cut to fewer digits, nor read with a thousands group that starts with 0
        {"nrohijos", "1000", "Activo", QStringLiteral("El número debe estar entre 0 y 255.")},
        {"periodo", "99999", "Vacaciones", QStringLiteral("El número debe estar entre 0 y 9999.")},
        {"diascontrato", "1234567", "Activo", QStringLiteral("El número debe estar entre 0 y 999999.")},
        {"suesal", "0,500", "Activo", QStringLiteral("Use el punto como separador decimal.")},
    };
    addEmployee(QStringLiteral("8"));
    complete(QStringLiteral("8"));
    for (const auto &c : cases) {
        for (const bool leaving : {true, false}) {
            SCOPED_TRACE(std::string(c.field) + (leaving ? " leaving the field" : " straight to Aceptar"));
            update(QStringLiteral("8"), [&] {
                PER.ESTADO = QString::fromLatin1(c.estado);
                PER.TIPEMP = QStringLiteral("Contratado");
                PER.FECFIN = dayOf(2021, 1, 1);
                PER.SUESAL = Decimal(900);
            });
            const QZNOMPER before = PER;
            TestSeam::clear();
            const QString field = QString::fromLatin1(c.field);
            bool focusKept = false, open = false;
            const int response = this->open(ChangeRecord, [&](Window &w) {
                showTabOf(w, field);
                if (leaving)
                    w.type(field, QString::fromLatin1(c.typed));
                else
                    fill(w, field, QString::fromLatin1(c.typed));
                w.press(QStringLiteral("&Aceptar"));
                open = w.isVisible();
                focusKept = QApplication::focusWidget() == w.control(field);
                w.press(QStringLiteral("&Cancelar"));
            });
            EXPECT_EQ(response, RequestCancelled);
            EXPECT_TRUE(open);
            EXPECT_TRUE(focusKept);
            const QStringList shown = shownTexts();
            ASSERT_FALSE(shown.isEmpty());
            for (const QString &t : shown)
                EXPECT_TRUE(t.startsWith(c.message)) << t.toStdString();
            ASSERT_TRUE(stored(QStringLiteral("8")));
            const data::TableDef &def = QZNOMPER::def();
            for (int f = 0; f < int(def.fields.size()); ++f)
                EXPECT_EQ(data::toStorage(def.fields[f], def.get(&PER, f)), data::toStorage(def.fields[f], def.get(&before, f)))
                    << def.fields[f].name;
        }
    }
}

// What the program itself shows is read back exactly; a text stops at its field's width.
TEST_F(EmployeeFormTest, GroupedAmountsAndFullWidthTextsAreStoredAsShown)
{
    addEmployee(QStringLiteral("8"));
    complete(QStringLiteral("8"));
    update(QStringLiteral("8"), [] { PER.ESTADO = QStringLiteral("Inactivo"); });
    QString salaryShown, direccionShown;
    const int response = open(ChangeRecord, [&](Window &w) {
        showTabOf(w, QStringLiteral("suesal"));
        w.type(QStringLiteral("suesal"), QStringLiteral("1,500"));
        salaryShown = w.text(QStringLiteral("suesal"));
        showTabOf(w, QStringLiteral("direccion"));
        w.type(QStringLiteral("direccion"), QString(300, QLatin1Char('D')));
        direccionShown = w.text(QStringLiteral("direccion"));
        w.type(QStringLiteral("montoliq"), QStringLiteral("2,500.50"));
        w.type(QStringLiteral("nrohijos"), QStringLiteral("255"));
        w.press(QStringLiteral("&Aceptar"));
    });
    EXPECT_EQ(response, RequestCompleted);
    EXPECT_EQ(salaryShown, QStringLiteral("1,500.00"));
    EXPECT_EQ(direccionShown, QString(100, QLatin1Char('D')));
    ASSERT_TRUE(stored(QStringLiteral("8")));
    EXPECT_EQ(PER.SUESAL, Decimal(1500));
    EXPECT_EQ(PER.MONTOLIQ, Decimal::fromString(QStringLiteral("2500.50")));
    EXPECT_EQ(PER.NROHIJOS, 255);
    EXPECT_EQ(PER.DIRECCION, direccionShown);
}

// "P&róximo" and "Ant&erior" save the row through the accept-all pass: the rules that
// only make sense while the clerk edits (a change of contract kind or length, of
// situation) never run in it, so stepping leaves every contract as stored.
TEST_F(EmployeeFormTest, SteppingThroughContractEmployeesLeavesTheirContractsAsStored)
{
    for (const char *f : {"1", "2", "3"}) {
        addEmployee(QString::fromLatin1(f));
        complete(QString::fromLatin1(f));
        update(QString::fromLatin1(f), [] {
            PER.TIPEMP = QStringLiteral("Contratado");
            PER.DIASCONTRATO = 90;
            PER.FECFIN = PER.FECING + 90;
        });
    }
    ASSERT_TRUE(stored(QStringLiteral("1")));
    QStringList fichas;
    open(ChangeRecord, [&](Window &w) {
        w.press(QStringLiteral("P&róximo"));
        fichas << w.text(QStringLiteral("ficha"));
        w.press(QStringLiteral("P&róximo"));
        fichas << w.text(QStringLiteral("ficha"));
        w.press(QStringLiteral("Ant&erior"));
        w.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_EQ(fichas, (QStringList{"2", "3"}));
    for (const char *f : {"1", "2", "3"}) {
        ASSERT_TRUE(stored(QString::fromLatin1(f)));
        EXPECT_EQ(PER.TIPEMP, QStringLiteral("Contratado")) << f;
        EXPECT_EQ(PER.DIASCONTRATO, 90) << f;
        EXPECT_EQ(PER.FECFIN, dayOf(2020, 1, 1) + 90) << f;
    }
}

// A new employee on vacation keeps the period typed after choosing the situation.
TEST_F(EmployeeFormTest, TheAcceptAllPassClearsNoFieldOfTheSituationChosen)
{
    const int response = open(InsertRecord, [&](Window &w) {
        fillComplete(w);
        fill(w, QStringLiteral("ficha"), QStringLiteral("1"));
        w.type(QStringLiteral("estado"), QStringLiteral("Vacaciones"));
        w.type(QStringLiteral("fechavac"), QStringLiteral("01/07/2024"));
        w.type(QStringLiteral("periodo"), QStringLiteral("2023"));
        w.press(QStringLiteral("&Aceptar"));
    });
    EXPECT_EQ(response, RequestCompleted);
    ASSERT_TRUE(stored(QStringLiteral("1")));
    EXPECT_EQ(PER.ESTADO, QStringLiteral("Vacaciones"));
    EXPECT_EQ(PER.FECHAVAC, dayOf(2024, 7, 1));
    EXPECT_EQ(PER.PERIODO, 2023);
}

// Tab 5 names each relative's relationship; on tabs 4 and 5 Enter or Tab on a row opens
// it for change (on an empty list the focus stays) and F3 in the additional fields asks
// before generating them.
TEST_F(EmployeeFormTest, TheListsOfTheEmployeeOpenTheirRowsAndNameTheRelationship)
{
    addEmployee(QStringLiteral("8"));
    complete(QStringLiteral("8"));
    test::addRow(PAT, [] { PAT.CODORG = QStringLiteral("HI"); PAT.DESCRIP = QStringLiteral("HIJO"); });
    test::addRow(DFA, [] {
        DFA.FICHA = QStringLiteral("8");
        DFA.CONTROL = 5;
        DFA.COD_PAR = QStringLiteral("HI");
        DFA.NOM_FAM = QStringLiteral("PEREZ, LUIS");
    });
    test::addRow(DFA, [] {
        DFA.FICHA = QStringLiteral("8");
        DFA.CONTROL = 6;
        DFA.COD_PAR = QStringLiteral("XX"); // a code without a relationship row
    });
    QStringList calls;
    for (const char *proc : {"UpdateQzNomPca", "UpdateQzNomFam"}) {
        const QString name = QString::fromLatin1(proc);
        ui::registerProcedure(name, [&calls, name] {
            calls << QStringLiteral("%1:%2:%3").arg(name).arg(GlobalRequest).arg(name.endsWith(u"Fam") ? DFA.CONTROL : PCA.ID);
            GlobalResponse = RequestCancelled;
        });
    }
    ASSERT_TRUE(stored(QStringLiteral("8")));
    QStringList relationships;
    const auto key = [](QWidget *to, Qt::Key k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(to, &press);
    };
    open(ChangeRecord, [&](Window &w) {
        auto *tabs = w.findChild<QTabWidget *>();
        tabs->setCurrentIndex(3);
        ui::Browse *pca = w.findChild<ui::Browse *>(QStringLiteral("listaConstantes"));
        w.focusControl(pca->view());
        key(pca->view(), Qt::Key_Tab); // no row: nothing opens, the focus stays
        EXPECT_EQ(QApplication::focusWidget(), pca->view());
        TestSeam::answer(ui::BtnNo);
        key(pca->view(), Qt::Key_F3);
        tabs->setCurrentIndex(4);
        ui::Browse *fam = w.findChild<ui::Browse *>(QStringLiteral("listaFamiliares"));
        relationships = test::columnTexts(fam, 2);
        w.focusControl(fam->view());
        ASSERT_TRUE(test::selectRowWith(fam, 3, QStringLiteral("00000005")) || test::selectRowWith(fam, 3, QStringLiteral("5")));
        key(fam->view(), Qt::Key_Tab);
        key(fam->view(), Qt::Key_Return);
        w.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_EQ(relationships, (QStringList{QStringLiteral("HIJO"), QString()}));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Esta Ud. Seguro de ejecutar este Proceso")});
    EXPECT_EQ(calls, (QStringList{QStringLiteral("UpdateQzNomFam:2:5"), QStringLiteral("UpdateQzNomFam:2:5")}));
}

// Tab 4 names each additional field by its definition's label beside its number.
TEST_F(EmployeeFormTest, TheAdditionalFieldsListNamesEachField)
{
    addEmployee(QStringLiteral("8"));
    defineField(1, "N");
    for (const qint32 id : {1, 7}) // 7: a value whose definition is gone
        test::addRow(PCA, [id] {
            PCA.FICHA = QStringLiteral("8");
            PCA.ID = id;
            PCA.TIPO = QStringLiteral("N");
            PCA.VALOR = QStringLiteral("1,500.00");
        });
    // A value from an auxiliary table shows its row's text there; none without the row.
    test::addRow(DTA, [] {
        DTA.CODORGH = QStringLiteral("T1");
        DTA.CODORGD = QStringLiteral("A");
        DTA.DESCRIP = QStringLiteral("TALLA M");
    });
    for (const auto &[id, code] : {std::pair{8, "A"}, std::pair{9, "Z"}})
        test::addRow(PCA, [id, code] {
            PCA.FICHA = QStringLiteral("8");
            PCA.ID = id;
            PCA.TIPO = QStringLiteral("T");
            PCA.CODORGH = QStringLiteral("T1");
            PCA.CODORGD = QString::fromLatin1(code);
            PCA.VALOR = QStringLiteral("ANTERIOR");
        });
    ASSERT_TRUE(stored(QStringLiteral("8")));
    QStringList headings, names, ids, values;
    open(ViewRecord, [&](Window &w) {
        ui::Browse *pca = w.findChild<ui::Browse *>(QStringLiteral("listaConstantes"));
        for (int c = 0; c < pca->view()->model()->columnCount(); ++c)
            headings << pca->view()->model()->headerData(c, Qt::Horizontal).toString();
        names = test::columnTexts(pca, 1);
        values = test::columnTexts(pca, 2);
        ids = test::columnTexts(pca, 7);
        w.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_EQ(headings, (QStringList{"Constante", "Nombre", "Valor", "T", "Código", "Código", "Ficha", "ID"}));
    EXPECT_EQ(names, (QStringList{"Campo 1", "", "", ""}));
    EXPECT_EQ(values, (QStringList{"1,500.00", "1,500.00", "TALLA M", ""}));
    EXPECT_EQ(ids, (QStringList{"1", "7", "8", "9"}));
}

// The required mark stands beside each field the checks of "&Aceptar" insist on, and
// beside the salary only where the company refuses a salary of zero.
TEST_F(EmployeeFormTest, TheFieldsTheChecksInsistOnCarryTheRequiredMark)
{
    const QStringList always{"apellidosRequerido", "cedulaRequerido", "codcatRequerido", "codproRequerido",
                             "codsucRequerido", "fecingRequerido", "fecnacRequerido", "fichaRequerido",
                             "nacionalidadRequerido", "nombresRequerido", "tipnomRequerido"};
    for (const quint8 noZero : {0, 1}) {
        SCOPED_TRACE(int(noZero));
        DCT.NOSUELDOCERO = noZero;
        QStringList marked;
        open(InsertRecord, [&](Window &w) {
            for (QLabel *l : w.findChildren<QLabel *>())
                if (l->objectName().endsWith(QStringLiteral("Requerido")) && !l->isHidden())
                    marked << l->objectName();
            w.press(QStringLiteral("&Cancelar"));
        });
        marked.sort();
        QStringList expected = always;
        if (noZero)
            expected << QStringLiteral("suesalRequerido");
        expected.sort();
        EXPECT_EQ(marked, expected);
    }
    DCT.NOSUELDOCERO = 0;
}

// The buttons of the employee's lists in their order: the additional fields and the
// family change first, the notes add first.
TEST_F(EmployeeFormTest, TheListsButtonsStandInTheirOrder)
{
    addEmployee(QStringLiteral("8"));
    ASSERT_TRUE(stored(QStringLiteral("8")));
    std::map<QString, QStringList> buttons;
    open(ViewRecord, [&](Window &w) {
        for (const char *list : {"listaConstantes", "listaFamiliares", "listaNotas"}) {
            auto *b = w.findChild<ui::Browse *>(QString::fromLatin1(list));
            QLayout *row = b->parentWidget()->findChild<QGroupBox *>()->layout();
            for (int i = 0; i < row->count(); ++i)
                if (auto *btn = qobject_cast<QAbstractButton *>(row->itemAt(i)->widget()))
                    buttons[QString::fromLatin1(list)] << btn->text();
        }
        w.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_EQ(buttons[QStringLiteral("listaConstantes")], (QStringList{"&Generar", "&Modificar", "&Agregar", "&Borrar"}));
    EXPECT_EQ(buttons[QStringLiteral("listaFamiliares")], (QStringList{"&Modificar", "&Agregar", "&Borrar"}));
    EXPECT_EQ(buttons[QStringLiteral("listaNotas")], (QStringList{"&Agregar", "&Modificar", "&Borrar"}));
}

// On a 1366x768 laptop screen and on a 1024x768 one, less a window manager's frame, the
// form shows every tab's caption, "Situación:" and its buttons. A birth date typed
// shows the age beside it and moves nothing on its row.
TEST_F(EmployeeFormTest, TheFormFitsTheScreenAndKeepsItsPlaceAsTheAgeShows)
{
    for (const QSize size : {QSize(1366, 768), QSize(1024, 768)}) {
        SCOPED_TRACE(size.width());
        const QSize screen = size - QSize(Window::kFrameWidth, Window::kFrameHeight);
        QSize hint, least;
        QStringList outside;
        QRect dateBefore, dateAfter;
        QString age;
        open(InsertRecord, [&](Window &w) {
            hint = w.sizeHint();
            least = w.minimumSizeHint();
            w.resize(hint.boundedTo(screen));
            w.layout()->activate();
            auto *tabs = w.findChild<QTabWidget *>();
            QList<QWidget *> seen;
            for (QLabel *l : w.findChildren<QLabel *>())
                if (l->text() == QStringLiteral("&Situación:"))
                    seen << l;
            EXPECT_EQ(seen.size(), 1);
            for (const char *b : {"&Aceptar", "&Cancelar", "P&róximo", "Ant&erior"})
                seen << w.button(QString::fromUtf8(b));
            for (QWidget *c : seen) {
                const QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
                if (!QRect(QPoint(0, 0), w.size()).contains(r))
                    outside << (qobject_cast<QLabel *>(c) ? QStringLiteral("Situación:")
                                                          : static_cast<QAbstractButton *>(c)->text());
            }
            for (int i = 0; i < tabs->count(); ++i) {
                const QRect r = tabs->tabBar()->tabRect(i).translated(tabs->tabBar()->mapTo(&w, QPoint(0, 0)));
                if (!QRect(QPoint(0, 0), w.size()).contains(r))
                    outside << tabs->tabText(i);
            }
            QWidget *date = w.control(QStringLiteral("fecnac"));
            const auto place = [&] {
                QApplication::processEvents();
                w.layout()->activate();
                return QRect(date->mapTo(&w, QPoint(0, 0)), date->size());
            };
            dateBefore = place();
            w.type(QStringLiteral("fecnac"), QStringLiteral("07/03/1990"));
            dateAfter = place();
            age = w.text(QStringLiteral("tipoEdad"));
            w.press(QStringLiteral("&Cancelar"));
        });
        EXPECT_LE(least.width(), screen.width());
        EXPECT_LE(least.height(), screen.height());
        EXPECT_TRUE(outside.isEmpty()) << outside.join(QStringLiteral(", ")).toStdString() << " hint " << hint.width()
                                       << 'x' << hint.height() << ", least " << least.width() << 'x' << least.height();
        EXPECT_EQ(age, QStringLiteral("Años"));
        EXPECT_EQ(dateAfter, dateBefore) << "the date moved or shrank as the age showed";
    }
}

// Entering an account with no bank repeats the bank's check as the lookup has it: the
// optional auxiliary bank opens no list and the clerk goes on; a deposit without a main
// bank opens the bank list.
TEST_F(EmployeeFormTest, AnEmptyOptionalBankOpensNoListWhenItsAccountIsEntered)
{
    addEmployee(QStringLiteral("8"));
    complete(QStringLiteral("8"));
    int lists = 0;
    ui::registerProcedure(QStringLiteral("SELECTQZNOMBAN"), [&] {
        ++lists;
        GlobalResponse = RequestCancelled;
    });
    QWidget *focusAfterAux = nullptr, *auxAccount = nullptr, *mainBank = nullptr, *focusAfterMain = nullptr;
    int listsAfterAux = -1;
    open(ChangeRecord, [&](Window &w) {
        showTabOf(w, QStringLiteral("cuentalph"));
        auxAccount = w.control(QStringLiteral("cuentalph"));
        w.focusControl(auxAccount);
        focusAfterAux = QApplication::focusWidget();
        listsAfterAux = lists;
        w.type(QStringLiteral("forcob"), QStringLiteral("Deposito Ahorro"));
        mainBank = w.control(QStringLiteral("codbancob"));
        w.focusControl(w.control(QStringLiteral("cuentacob")));
        focusAfterMain = QApplication::focusWidget();
        w.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_EQ(listsAfterAux, 0);
    EXPECT_EQ(focusAfterAux, auxAccount);
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(focusAfterMain, mainBank);
    EXPECT_TRUE(shownTexts().isEmpty());
}

// A tap on "&Aceptar" (press and release together) right after changing the salary: the
// change notice the checks show takes the release, and the save goes on once it is read.
TEST_F(EmployeeFormTest, ATapOnAceptarAfterTheSalaryChangeNoticeSaves)
{
    addEmployee(QStringLiteral("9"));
    complete(QStringLiteral("9"));
    bool stillOpen = true;
    const int response = open(ChangeRecord, [&](Window &w) {
        showTabOf(w, QStringLiteral("suesal"));
        w.type(QStringLiteral("suesal"), QStringLiteral("2,800"));
        ASSERT_TRUE(w.focusControl(w.control(QStringLiteral("suesal"))));
        QTest::mousePress(w.button(QStringLiteral("&Aceptar")), Qt::LeftButton);
        stillOpen = w.isVisible();
        EXPECT_EQ(shownTexts().size(), 1);
        if (stillOpen)
            w.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(response, RequestCompleted);
    ASSERT_TRUE(stored(QStringLiteral("9")));
    EXPECT_EQ(PER.SUESAL, Decimal(2800));
}

// A code that cannot be read is no missing code: whether a colleague holds its table or
// the server ended the session, the clerk reads why, every field keeps what was typed,
// no list opens, and nothing is saved.
TEST_F(EmployeeFormTest, ACodeThatCannotBeReadSaysWhyKeepsTheFieldsAndSavesNothing)
{
    addEmployee(QStringLiteral("9"));
    complete(QStringLiteral("9"));
    const bool server = test::usingPostgres();
    const struct {
        const char *what;
        bool serverOnly;
        QString sentence;
    } ways[] = {
        {"a colleague's lock", false, QStringLiteral("Otro usuario está modificando estos datos en este momento; intente de nuevo.")},
        {"the session lost", true, QStringLiteral("Se perdió la conexión con el servidor de base de datos.")},
    };
    const struct {
        const char *what;
        const data::TableDef &table;
        QString field, kept;
        std::function<void(Window &)> act;
    } steps[] = {
        {"Aceptar after a salary change", NACIONALIDADES::def(), QStringLiteral("nacionalidad"),
         QStringLiteral("VENEZOLANA"), [](Window &w) { clickOk(w); }},
        {"a code typed", QZNOMPRO::def(), QStringLiteral("codpro"), QStringLiteral("77"),
         [](Window &w) {
             showTabOf(w, QStringLiteral("codpro"));
             w.type(QStringLiteral("codpro"), QStringLiteral("77"));
         }},
    };
    for (const auto &way : ways) {
        if (way.serverOnly && !server)
            continue;
        for (const auto &step : steps) {
            SCOPED_TRACE(std::string(way.what) + ", " + step.what);
            open(ChangeRecord, [&](Window &w) {
                showTabOf(w, QStringLiteral("suesal"));
                w.type(QStringLiteral("suesal"), QStringLiteral("2,800"));
                const qsizetype shown = shownTexts().size();
                const qsizetype opened = TestSeam::openedWindows().size();
                {
                    std::optional<test::ColleagueLock> colleague;
                    std::optional<test::NoLockWait> impatient;
                    if (way.serverOnly) {
                        QString error;
                        ASSERT_TRUE(test::endThisSession(&error)) << error.toStdString();
                    } else {
                        colleague.emplace(test::ColleagueLock::Barring{}, data::Database::sqlName(step.table));
                        impatient.emplace();
                    }
                    step.act(w);
                }
                const QStringList texts = shownTexts().mid(shown);
                ASSERT_EQ(texts.size(), 1) << texts.join(QStringLiteral(" || ")).toStdString();
                EXPECT_TRUE(texts.first().startsWith(QStringLiteral("Error leyendo ")) && texts.first().contains(way.sentence))
                    << texts.first().toStdString();
                EXPECT_EQ(TestSeam::openedWindows().size(), opened) << "no list opens";
                EXPECT_TRUE(w.isVisible());
                EXPECT_EQ(w.text(step.field), step.kept);
                EXPECT_EQ(w.text(QStringLiteral("nacionalidad")), QStringLiteral("VENEZOLANA"));
                w.press(QStringLiteral("&Cancelar"));
            });
            ASSERT_TRUE(stored(QStringLiteral("9")));
            EXPECT_NE(PER.SUESAL, Decimal(2800));
        }
    }
}

// A code typed and found shows its name beside the entry, as one chosen from the list.
TEST_F(EmployeeFormTest, ATypedCodeThatIsFoundShowsItsName)
{
    QString shown;
    open(InsertRecord, [&](Window &w) {
        showTabOf(w, QStringLiteral("codpro"));
        w.type(QStringLiteral("codpro"), QStringLiteral("4"));
        shown = qobject_cast<QLabel *>(w.control(QStringLiteral("codproNombre")))->text();
        w.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_EQ(shown.trimmed(), QStringLiteral("CONTADOR"));
}

// Keyboard only, as a clerk types a new contract employee: the form opens on its first
// field, not on its tab strip; Tab from the last field of a page goes on to the first
// field of the next one (Shift+Tab back), and the rows a contract shows take their
// place in the order as soon as the kind of contract is left.
TEST_F(EmployeeFormTest, KeyboardOnlyTabGoesFromPageToPageAndThroughTheRowsShown)
{
    QWidget *opened = nullptr, *firstField = nullptr;
    QStringList path;
    open(InsertRecord, [&](Window &w) {
        opened = QApplication::focusWidget();
        firstField = w.control(QStringLiteral("nacionalidad"));
        fillComplete(w);
        fill(w, QStringLiteral("ficha"), QStringLiteral("1"));
        ASSERT_TRUE(w.focusControl(w.control(QStringLiteral("estado"))));
        const auto tab = [&](Qt::Key k = Qt::Key_Tab) {
            test::key(k, k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            path << QApplication::focusWidget()->objectName();
        };
        tab();
        tab(Qt::Key_Backtab);
        for (int i = 0; i < 7; ++i)
            tab();
        Window::setControlText(w.control(QStringLiteral("tipemp")), QStringLiteral("Contratado o tiempo determinado"));
        for (int i = 0; i < 3; ++i)
            tab();
        w.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_EQ(opened, firstField);
    EXPECT_EQ(path, (QStringList{"ficha", "estado", "ficha", "fecing", "tipopres", "forcob", "codbanlph", "cuentalph",
                                 "tipemp", "diascontrato", "fecfin", "suesal"}));
}

// A number is stored as the clerk sees it, or refused with a message and nothing
// written: blanks around it are not part of it, a sign, a decimal point or a number
// longer than the field is refused. Typed and left, and typed and sent straight to
// "&Aceptar".
TEST_F(EmployeeFormTest, ANewEmployeesNumberIsStoredAsShownOrRefused)
{
    const QString taken = QStringLiteral("El Numero de ficha indicado, ya existe.");
    const QString negativo = QStringLiteral("El nro. de ficha no puede ser negativo.");
    const QString tooLong = QStringLiteral("El texto indicado excede el largo del campo (10 caracteres).");
    const struct {
        const char *typed;
        QString leaving, onAceptar; // the refusals; both empty: saved
        const char *stored;
        qint32 counterAfter;
    } cases[] = {
        {"-5", negativo, negativo, nullptr, 102},
        {"+5", QStringLiteral("El nro. de ficha no admite signo ni decimales."),
         QStringLiteral("El nro. de ficha no admite signo ni decimales."), nullptr, 102},
        {" 101", taken, taken, nullptr, 102},
        {"101 ", taken, taken, nullptr, 102},
        {"00000000000000000000101", tooLong, tooLong, nullptr, 102},
        {"0101", {}, {}, "0101", 102}, // a number of its own beside 101; the counter stays past it
        {" 205 ", {}, {}, "205", 206},
    };
    addEmployee(QStringLiteral("101"));
    for (const auto &c : cases) {
        for (const bool leaving : {true, false}) {
            SCOPED_TRACE(std::string("'") + c.typed + (leaving ? "' leaving the field" : "' straight to Aceptar"));
            setCounter(102);
            TestSeam::clear();
            const QString typed = QString::fromLatin1(c.typed);
            QString shownInField;
            bool focusKept = false;
            const int response = open(InsertRecord, [&](Window &w) {
                fillComplete(w);
                showTabOf(w, QStringLiteral("ficha"));
                if (leaving)
                    w.type(QStringLiteral("ficha"), typed);
                else
                    fill(w, QStringLiteral("ficha"), typed);
                shownInField = w.text(QStringLiteral("ficha"));
                w.press(QStringLiteral("&Aceptar"));
                if (!w.isVisible())
                    return;
                focusKept = QApplication::focusWidget() == w.control(QStringLiteral("ficha"));
                w.press(QStringLiteral("&Cancelar"));
            });
            const QString refusal = leaving ? c.leaving : c.onAceptar;
            if (!c.stored) {
                EXPECT_EQ(response, RequestCancelled);
                EXPECT_TRUE(focusKept);
                EXPECT_EQ(shownTexts().value(0), refusal);
                EXPECT_EQ(test::countRows(QZNOMPER::def()), 1);
                EXPECT_EQ(counter(), c.counterAfter);
                continue;
            }
            EXPECT_EQ(response, RequestCompleted);
            EXPECT_EQ(shownTexts(), QStringList{});
            if (leaving) {
                EXPECT_EQ(shownInField, QString::fromLatin1(c.stored));
            }
            ASSERT_TRUE(stored(QString::fromLatin1(c.stored)));
            EXPECT_EQ(PER.CEDULA, QStringLiteral("V-100"));
            EXPECT_EQ(counter(), c.counterAfter);
            ASSERT_TRUE(data::Database::exec(QStringLiteral("DELETE FROM %1 WHERE \"FICHA\" <> '101'")
                                                 .arg(data::Database::sqlName(QZNOMPER::def()))));
        }
    }
}

// A suspension or a vacation that ends before it starts is refused on the return date,
// and again by "&Aceptar"; a birth date after today is refused with its message.
TEST_F(EmployeeFormTest, DatesThatEndBeforeTheyStartAndABirthAfterTodayAreRefused)
{
    const struct {
        const char *estado;
        std::vector<std::pair<const char *, QString>> typed; // the last one is refused
        QString message;
        bool onAceptarToo;
    } cases[] = {
        {"Suspendido", {{"fechasus", "01/12/2026"}, {"fechareisus", "01/01/2020"}},
         QStringLiteral("La fecha de reintegro no puede ser menor a la fecha de inicio de la suspensión."), true},
        {"Vacaciones", {{"fechavac", "01/12/2026"}, {"fechareivac", "01/01/2020"}},
         QStringLiteral("La fecha de reintegro no puede ser menor a la fecha de salida de vacaciones."), true},
        {"Activo", {{"fecnac", formatDate(today() + 1).trimmed()}},
         QStringLiteral("La fecha de nacimiento no puede ser mayor a la fecha actual."), false},
    };
    addEmployee(QStringLiteral("8"));
    complete(QStringLiteral("8"));
    for (const auto &c : cases) {
        for (const bool leaving : {true, false}) {
            if (!leaving && !c.onAceptarToo)
                continue;
            SCOPED_TRACE(std::string(c.estado) + (leaving ? " leaving the field" : " straight to Aceptar"));
            update(QStringLiteral("8"), [&] { PER.ESTADO = QString::fromLatin1(c.estado); });
            const QZNOMPER before = PER;
            TestSeam::clear();
            const QString refused = QString::fromLatin1(c.typed.back().first);
            bool focusKept = false;
            const int response = open(ChangeRecord, [&](Window &w) {
                showTabOf(w, refused);
                for (const auto &[field, text] : c.typed) {
                    if (leaving)
                        w.type(QString::fromLatin1(field), text);
                    else
                        fill(w, QString::fromLatin1(field), text);
                }
                if (leaving) {
                    focusKept = QApplication::focusWidget() == w.control(refused);
                    EXPECT_EQ(shownTexts(), QStringList{c.message});
                }
                w.press(QStringLiteral("&Aceptar"));
                if (!leaving)
                    focusKept = QApplication::focusWidget() == w.control(refused);
                if (w.isVisible())
                    w.press(QStringLiteral("&Cancelar"));
            });
            EXPECT_EQ(response, RequestCancelled);
            EXPECT_TRUE(focusKept);
            EXPECT_EQ(shownTexts().value(0), c.message);
            ASSERT_TRUE(stored(QStringLiteral("8")));
            EXPECT_EQ(PER.FECHASUS, before.FECHASUS);
            EXPECT_EQ(PER.FECHAREISUS, before.FECHAREISUS);
            EXPECT_EQ(PER.FECHAVAC, before.FECHAVAC);
            EXPECT_EQ(PER.FECHAREIVAC, before.FECHAREIVAC);
            EXPECT_EQ(PER.FECNAC, before.FECNAC);
        }
    }
}
