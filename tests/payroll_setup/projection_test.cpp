// Salary projection and its reversal: what the run writes into the employees and the
// salary-change rows, what it keeps, its failures, and the two windows.
#include "payroll_setup/ProyeccionSueldos.h"

#include "PayrollFixture.h"
#include "ui/PleaseWait.h"

#include "personnel/EmployeeRules.h"
#include "platform/Fecha.h"
#include "zundaril/Formulas.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>

using namespace qz;
using qz::payroll_setup::EliminarSimulacion;
using qz::payroll_setup::Proyeccion;
using qz::payroll_setup::ProyectarSueldos;

namespace {

constexpr qint32 kFecha = 82000;
constexpr qint32 kOtraFecha = 81000;

Decimal dec(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }

class ProjectionTest : public test::PayrollTest {
protected:
    void SetUp() override
    {
        test::PayrollTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addEmployee(QStringLiteral("E1"), [](QZNOMPER &p) {
            p.SUESAL = dec("1000.10");
            p.CODSUC = 3;
            p.CODCARGO = QStringLiteral("CAR1");
        });
        // No salary: the formula gives 0, so its earlier projection stays.
        addEmployee(QStringLiteral("E2"), [](QZNOMPER &p) {
            p.SUELDOPRO = dec("777.00");
            p.FECSUELDOPRO = kOtraFecha;
            p.APLICALOGRO = 1;
        });
        addEmployee(QStringLiteral("E3"), [](QZNOMPER &p) { p.SUESAL = dec("2000.00"); p.ESTADO = QStringLiteral("Inactivo"); });
    }
    static void addChange(const QString &ficha, qint32 fecha, const QString &control)
    {
        data::Table plo(PLO);
        PLO.clear();
        PLO.FICHA = ficha;
        PLO.FECHA = fecha;
        PLO.ESTADO = QStringLiteral("Pendiente");
        PLO.NUMCONTROL = control;
        ASSERT_TRUE(plo.add());
    }
    static QStringList changes(const QString &where = {}, const QVariantList &binds = {})
    {
        QStringList out;
        data::Table plo(PLO);
        PLO.clear();
        plo.setStart(QZNOMPLO::KEYPLO01);
        while (plo.next())
            out << PLO.FICHA + QLatin1Char('/') + QString::number(PLO.FECHA) + QLatin1Char('/') + PLO.NUMCONTROL;
        return out;
    }
    static Proyeccion run(const char *formula, bool genera, const char *control = "C1")
    {
        Proyeccion p;
        p.formula = QString::fromLatin1(formula);
        p.genera = genera;
        p.fecha = kFecha;
        p.numControl = QString::fromLatin1(control);
        return p;
    }
};

} // namespace

TEST_F(ProjectionTest, WithoutSalaryChangesOnlyTheEmployeesChange)
{
    addChange(QStringLiteral("E1"), kFecha, QString()); // entered by hand: stays
    ASSERT_TRUE(ProyectarSueldos(run("SUELDO * 1.15", false)));
    const QZNOMPER e1 = employee(QStringLiteral("E1"));
    EXPECT_EQ(e1.SUELDOPRO, dec("1150.12"));
    EXPECT_EQ(e1.FECSUELDOPRO, kFecha);
    EXPECT_EQ(e1.APLICALOGRO, 0);
    EXPECT_EQ(employee(QStringLiteral("E3")).SUELDOPRO, dec("2300.00")); // every state
    const QZNOMPER e2 = employee(QStringLiteral("E2"));
    EXPECT_EQ(e2.SUELDOPRO, dec("777.00"));
    EXPECT_EQ(e2.FECSUELDOPRO, kOtraFecha);
    EXPECT_EQ(e2.APLICALOGRO, 1);
    EXPECT_EQ(changes(), QStringList{QStringLiteral("E1/82000/")});
    EXPECT_TRUE(test::shownTexts().isEmpty());
}

TEST_F(ProjectionTest, SalaryChangesReplaceEveryRowOfTheDate)
{
    addChange(QStringLiteral("E1"), kFecha, QString());        // by hand, same date: deleted
    addChange(QStringLiteral("E9"), kFecha, QStringLiteral("X")); // other employee, same date: deleted
    addChange(QStringLiteral("E1"), kOtraFecha, QStringLiteral("X")); // other date: kept
    ASSERT_TRUE(ProyectarSueldos(run("SUELDO * 1.2", true, "C1")));
    ASSERT_TRUE(ProyectarSueldos(run("SUELDO * 1.2", true, "C2")));
    EXPECT_EQ(changes(), (QStringList{QStringLiteral("E1/81000/X"), QStringLiteral("E1/82000/C2"),
                                      QStringLiteral("E3/82000/C2")}));
    data::Table plo(PLO);
    PLO.clear();
    PLO.FICHA = QStringLiteral("E1");
    PLO.FECHA = kFecha;
    PLO.CODLOGRO = 1;
    ASSERT_TRUE(plo.fetch(QZNOMPLO::KEYPLO01));
    EXPECT_EQ(PLO.CEDULA, QStringLiteral("V-E1"));
    EXPECT_EQ(PLO.SUE_N, dec("1200.12"));
    EXPECT_EQ(PLO.SUE_O, dec("1000.10"));
    EXPECT_EQ(PLO.SUC_N, 3);
    EXPECT_EQ(PLO.SUC_O, 3);
    EXPECT_EQ(PLO.TIPNOM_N, 1);
    EXPECT_EQ(PLO.CAR_N, QStringLiteral("CAR1"));
    EXPECT_EQ(PLO.CAR_O, QStringLiteral("CAR1"));
    EXPECT_EQ(PLO.ESTADO, QStringLiteral("Procesado"));
    EXPECT_EQ(employee(QStringLiteral("E1")).APLICALOGRO, 1);
}

// The change row is made in SQL from the employee's row: field by field it holds what
// the run and the employee give, as a row filled in the buffer would.
TEST_F(ProjectionTest, TheChangeRowHoldsTheRunsAndTheEmployeesValues)
{
    addEmployee(QStringLiteral("E4"), [](QZNOMPER &p) {
        p.SUESAL = dec("1234.56");
        p.TIPNOM = 1;
        p.CODSUC = 11;
        p.CODDIR = 12;
        p.CODVP = 13;
        p.CODGER = 14;
        p.CODDEP = 15;
        p.CODCARGO = QStringLiteral("CARGO8CH");
    });
    Proyeccion p = run("SUELDO * 1.1", true, "C7");
    p.concepto = QString(90, QLatin1Char('x')); // kept to 80
    ASSERT_TRUE(ProyectarSueldos(p));
    const QZNOMPER e4 = employee(QStringLiteral("E4"));

    QZNOMPLO expected;
    expected.CEDULA = e4.CEDULA;
    expected.FICHA = e4.FICHA;
    expected.FECHA = kFecha;
    expected.CODLOGRO = 1;
    personnel::ubicacionActual(expected, e4);
    expected.SUE_N = dec("1358.02");
    expected.SUE_O = e4.SUESAL;
    expected.ESTADO = QStringLiteral("Procesado");
    expected.NUMCONTROL = QStringLiteral("C7");
    expected.DETLOGRO = QString(80, QLatin1Char('x'));

    data::Table plo(PLO);
    PLO.clear();
    PLO.NUMCONTROL = QStringLiteral("C7");
    PLO.FICHA = QStringLiteral("E4");
    ASSERT_TRUE(plo.fetch(QZNOMPLO::KEYPLO05));
    const data::TableDef &def = QZNOMPLO::def();
    for (int f = 0; f < int(def.fields.size()); ++f)
        EXPECT_EQ(def.get(&PLO, f), def.get(&expected, f)) << def.fields[size_t(f)].name;
    QSqlQuery q;
    ASSERT_TRUE(data::Database::exec(q, QStringLiteral("SELECT CAST(\"FECHA_D\" AS TEXT) FROM ") + data::Database::sqlName(def)
                                         + QStringLiteral(" WHERE \"QZ_ID\" = ?"),
                                     {plo.currentId()}, nullptr));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), data::dateCompanionValue(kFecha).toString());
    q.finish();
    EXPECT_EQ(e4.SUELDOPRO, dec("1358.02"));
    EXPECT_EQ(e4.FECSUELDOPRO, kFecha);
    EXPECT_EQ(e4.APLICALOGRO, 1);
}

TEST_F(ProjectionTest, AFailureHalfWayChangesNothing)
{
    addChange(QStringLiteral("E1"), kFecha, QString());
    // E1 passes (1000.10 * 6e11 < 1e15); E3 overflows the field.
    EXPECT_FALSE(ProyectarSueldos(run("SUELDO * 600000000000", true)));
    EXPECT_EQ(employee(QStringLiteral("E1")).SUELDOPRO, Decimal());
    EXPECT_EQ(changes(), QStringList{QStringLiteral("E1/82000/")});
    QStringList shown = test::shownTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Error en la fórmula, ficha E3: "))) << shown[0].toStdString();

    // A formula that cannot be read is refused before the run, never as a silent 0.
    EXPECT_FALSE(ProyectarSueldos(run("SUELDO * ", false)));
    shown = test::shownTexts();
    EXPECT_EQ(shown.last(), QStringLiteral("La fórmula está incompleta: falta un valor al final."));

    // A failed write of an employee.
    ASSERT_TRUE(failUpdatesOf(QStringLiteral("E3")));
    EXPECT_FALSE(ProyectarSueldos(run("SUELDO * 2", true)));
    EXPECT_EQ(employee(QStringLiteral("E1")).SUELDOPRO, Decimal());
    EXPECT_EQ(changes(), QStringList{QStringLiteral("E1/82000/")});
    EXPECT_TRUE(test::shownTexts().last().startsWith(QStringLiteral("Error: Actualizando archivo de Personal ")));
}

// A negative projected salary is refused as a formula error: the run names the employee
// and writes nothing, the formula test marks the line and names the employee too.
TEST_F(ProjectionTest, ANegativeResultIsRefusedForTheEmployeeAndMarkedInTheTest)
{
    addChange(QStringLiteral("E1"), kFecha, QString());
    EXPECT_FALSE(ProyectarSueldos(run("SUELDO - 1500", true)));
    EXPECT_EQ(test::shownTexts(), QStringList{QStringLiteral("Error en la fórmula, ficha E1: El resultado de la fórmula es "
                                                             "negativo (-499.90): el monto no puede ser negativo.")});
    EXPECT_EQ(employee(QStringLiteral("E2")).SUELDOPRO, dec("777.00"));
    EXPECT_EQ(employee(QStringLiteral("E3")).SUELDOPRO, Decimal());
    EXPECT_EQ(changes(), QStringList{QStringLiteral("E1/82000/")});

    QStringList bad;
    call(QStringLiteral("ProyeccionSueldos_Src"), [&](ui::Window &w) {
        PER = employee(QStringLiteral("E1"));
        w.findChild<QLineEdit *>(QStringLiteral("formula"))->setText(QStringLiteral("SUELDO - 1500"));
        w.press(QStringLiteral("Test &Fórmula"));
        auto *list = w.findChild<QListWidget *>(QStringLiteral("prueba"));
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->foreground().color() == QColor(Qt::red))
                bad << list->item(i)->text();
        w.press(QStringLiteral("&Cerrar"));
    });
    ASSERT_FALSE(bad.isEmpty());
    // Whose result it is, as the run says it; broken between words.
    EXPECT_EQ(bad.first(), QStringLiteral("MAL (ficha E1): El resultado de la fórmula es negativo (-499.90): el monto no"));
}

TEST_F(ProjectionTest, ReversalClearsTheRunOfItsControlNumber)
{
    ASSERT_TRUE(ProyectarSueldos(run("SUELDO * 1.2", true, "C1")));
    addChange(QStringLiteral("E2"), kOtraFecha, QStringLiteral("C9"));
    EXPECT_TRUE(EliminarSimulacion(QStringLiteral("NOEXISTE"))); // changes nothing
    EXPECT_EQ(changes().size(), 3);
    QStringList named; // each row of the number, as the pass reaches it
    ASSERT_TRUE(EliminarSimulacion(QStringLiteral("C1"), [&named](const QString &ficha) { named << ficha; }));
    EXPECT_EQ(named, (QStringList{"E1", "E3"}));
    EXPECT_EQ(changes(), QStringList{QStringLiteral("E2/81000/C9")});
    for (const char *f : {"E1", "E3"}) {
        const QZNOMPER e = employee(QString::fromLatin1(f));
        EXPECT_EQ(e.SUELDOPRO, Decimal()) << f;
        EXPECT_EQ(e.FECSUELDOPRO, 0) << f;
        EXPECT_EQ(e.APLICALOGRO, 0) << f;
    }
    EXPECT_EQ(employee(QStringLiteral("E2")).SUELDOPRO, dec("777.00"));
    // A row whose employee is gone: reported, nothing reversed.
    addChange(QStringLiteral("GONE"), kOtraFecha, QStringLiteral("C9"));
    EXPECT_FALSE(EliminarSimulacion(QStringLiteral("C9")));
    EXPECT_EQ(test::shownTexts().last(), QStringLiteral("Error: Leyendo Ficha GONE"));
    EXPECT_EQ(employee(QStringLiteral("E2")).SUELDOPRO, dec("777.00"));
    EXPECT_FALSE(EliminarSimulacion(QStringLiteral("   ")));
}

TEST_F(ProjectionTest, ProjectionWindowChecksTheDateAndReportsTheRun)
{
    GLO.FECDES = 0;
    // "Genera" without a date: refused; then with a date it runs.
    QString control;
    ui::TestSeam::answer(ui::BtnOk);  // missing date
    ui::TestSeam::answer(ui::BtnYes); // confirmation
    ui::TestSeam::answer(ui::BtnOk);  // closing message
    call(QStringLiteral("ProyeccionSueldos_Src"), [&](ui::Window &w) {
        w.type(QStringLiteral("formula"), QStringLiteral("SUELDO * 1.5"));
        w.findChild<QCheckBox *>(QStringLiteral("genera"))->setChecked(true);
        control = w.text(QStringLiteral("numControl"));
        w.press(QStringLiteral("&Procesar"));
        w.type(QStringLiteral("fecha"), formatDate(kFecha));
        w.press(QStringLiteral("&Procesar"));
    });
    const QStringList shown = test::shownTexts();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], QStringLiteral("No ha indicado la fecha de aplicación"));
    EXPECT_EQ(shown[2], QStringLiteral("El proceso finalizó con éxito."));
    EXPECT_FALSE(control.isEmpty());
    EXPECT_EQ(changes(), (QStringList{QStringLiteral("E1/82000/") + control, QStringLiteral("E3/82000/") + control}));
    EXPECT_EQ(GLO.FECDES, kFecha);

    // No to the confirmation: nothing runs, and the run counts as failed.
    ui::TestSeam::clear();
    ui::TestSeam::answer(ui::BtnNo);
    call(QStringLiteral("ProyeccionSueldos_Src"), [&](ui::Window &w) {
        w.type(QStringLiteral("formula"), QStringLiteral("SUELDO * 3"));
        w.press(QStringLiteral("&Procesar"));
    });
    EXPECT_EQ(test::shownTexts().last(), QStringLiteral("El proceso no pudo ser ejecutado con éxito."));
    EXPECT_EQ(employee(QStringLiteral("E1")).SUELDOPRO, dec("1500.15"));

    // The reversal window refuses an empty number and reverses a given one.
    ui::TestSeam::clear();
    ui::TestSeam::answer(ui::BtnOk);
    ui::TestSeam::answer(ui::BtnYes);
    call(QStringLiteral("ElimSimula_Win"), [&](ui::Window &w) {
        w.press(QStringLiteral("&Procesar"));
        w.type(QStringLiteral("numControl"), control);
        w.press(QStringLiteral("&Procesar"));
    });
    EXPECT_EQ(test::shownTexts().first(), QStringLiteral("No ha indicado el número de control."));
    EXPECT_EQ(ui::windowMenLines(), (QStringList{"Un Momento Por favor... ", "Procesando Ficha Número E1", ""}));
    EXPECT_TRUE(changes().isEmpty());
    EXPECT_EQ(employee(QStringLiteral("E1")).SUELDOPRO, Decimal());
}

TEST_F(ProjectionTest, CamposPersonalInsertsTheVariableAtTheCaret)
{
    QString formula;
    ui::TestSeam::onOpen(QStringLiteral("BRVARIABLES"), [](ui::Window &w) { w.press(QStringLiteral("&Seleccionar")); });
    ui::TestSeam::onOpen(QStringLiteral("BRVARIABLES"), [](ui::Window &w) { w.press(QStringLiteral("&Cerrar")); });
    call(QStringLiteral("ProyeccionSueldos_Src"), [&](ui::Window &w) {
        auto *f = w.findChild<QLineEdit *>(QStringLiteral("formula"));
        f->setText(QStringLiteral(" * 2"));
        f->setCursorPosition(0);
        w.press(QStringLiteral("&Campos Personal"));
        w.press(QStringLiteral("&Campos Personal")); // cancelled: unchanged
        formula = f->text();
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_EQ(formula, QStringLiteral("SUELDO * 2"));
    EXPECT_EQ(GlobalResponse, RequestCancelled);
}

TEST_F(ProjectionTest, ACommaInTheFormulaIsRefusedAndNothingIsWritten)
{
    addChange(QStringLiteral("E1"), kFecha, QString());
    // The evaluator would give 15.00 for everybody: refused before the run starts.
    EXPECT_FALSE(ProyectarSueldos(run("SUELDO * 1,15", true)));
    EXPECT_EQ(employee(QStringLiteral("E1")).SUELDOPRO, Decimal());
    EXPECT_EQ(employee(QStringLiteral("E2")).SUELDOPRO, dec("777.00"));
    EXPECT_EQ(changes(), QStringList{QStringLiteral("E1/82000/")});
    ASSERT_EQ(test::shownTexts().size(), 1);
    EXPECT_TRUE(test::shownTexts()[0].startsWith(QStringLiteral("La fórmula tiene una coma fuera de los argumentos")));
}

TEST_F(ProjectionTest, TheWindowRefusesAnUnreadableFormulaAndTestsForTheEmployeeItNames)
{
    QStringList testLines;
    bool stillOpen = false;
    call(QStringLiteral("ProyeccionSueldos_Src"), [&](ui::Window &w) {
        // "Procesar" reads the formula first: its message, the focus on it, no question.
        w.findChild<QLineEdit *>(QStringLiteral("formula"))->setText(QStringLiteral("SUELDO * 1,15"));
        w.press(QStringLiteral("&Procesar"));
        stillOpen = w.isVisible();
        EXPECT_EQ(QApplication::focusWidget(), w.control(QStringLiteral("formula")));
        // Another employee was prepared last: the test still computes for the one named.
        PER.clear();
        PER.SUESAL = dec("5.00");
        zundaril::PREPARAR();
        PER = employee(QStringLiteral("E1"));
        w.findChild<QLineEdit *>(QStringLiteral("formula"))->setText(QStringLiteral("SUELDO * 2"));
        w.press(QStringLiteral("Test &Fórmula"));
        auto *list = w.findChild<QListWidget *>(QStringLiteral("prueba"));
        for (int i = 0; i < list->count(); ++i)
            testLines << list->item(i)->text();
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_TRUE(stillOpen);
    const QStringList shown = test::shownTexts();
    ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("La fórmula tiene una coma"))) << shown[0].toStdString();
    ASSERT_FALSE(testLines.isEmpty());
    EXPECT_EQ(testLines.last(), QStringLiteral("Resultado de prueba (ficha E1): 2,000.20"));
    EXPECT_EQ(employee(QStringLiteral("E1")).SUELDOPRO, Decimal());
}

// The control number selects the run reversed: typed past its fifteen characters it is
// refused whole, never cut into the number of another run.
TEST_F(ProjectionTest, AControlNumberLongerThanItsFieldReversesNothing)
{
    ASSERT_TRUE(ProyectarSueldos(run("SUELDO * 1.2", true, "123456789012345")));
    const QStringList before = changes();
    ASSERT_FALSE(before.isEmpty());
    bool open = false;
    call(QStringLiteral("ElimSimula_Win"), [&](ui::Window &w) {
        w.type(QStringLiteral("numControl"), QStringLiteral("1234567890123456"));
        w.press(QStringLiteral("&Procesar"));
        open = w.isVisible();
        w.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(changes(), before);
    const QStringList shown = test::shownTexts();
    ASSERT_FALSE(shown.isEmpty());
    for (const QString &t : shown)
        EXPECT_EQ(t, QStringLiteral("El texto indicado excede el largo del campo (15 caracteres)."));
}
