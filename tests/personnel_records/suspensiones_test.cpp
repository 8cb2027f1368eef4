// Suspensions and permissions: what saving and deleting rows does to the employee's
// state (one table), the hours total around "Procesar", and a save that fails as a whole.
#include "RecordsFixture.h"

#include "personnel_records/Suspensiones.h"
#include "ui/Browse.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>

using namespace recordstest;
using qz::personnel_records::EfectoSuspension;
using qz::test::columnTexts;
using qz::test::listOf;
using qz::test::shownTexts;

namespace {

const qint32 kHoy = dayOf(2024, 6, 15);

void addRow(const QString &ficha, qint32 fecha, qint32 horas, const QString &suspende = QStringLiteral("No"),
            const QString &justificado = QStringLiteral("Si"))
{
    data::Table ppe(PPE);
    PPE.clear();
    PPE.FICHA = ficha;
    PPE.FECHA = fecha;
    PPE.CODIGO = 1;
    PPE.CANHORAS = horas;
    PPE.SUSPENDE = suspende;
    PPE.JUSTIFICADO = justificado;
    ASSERT_TRUE(ppe.add()) << ppe.errorText().toStdString();
}

class SuspensionesTest : public RecordsTest {};

} // namespace

TEST(SuspensionRules, EffectOnTheEmployeeByRequestDateAndState)
{
    using E = EfectoSuspension;
    const qint32 manana = kHoy + 1;
    struct Case {
        const char *what;
        int request;
        const char *suspende;
        qint32 fecha;
        const char *estado;
        qint32 reiVac;
        E want;
    };
    const Case cases[] = {
        {"active, starts today: suspended", InsertRecord, "Si", kHoy, "Activo", 0, E::Suspender},
        {"active, started before: suspended", ChangeRecord, "Si", kHoy - 5, "Activo", 0, E::Suspender},
        {"active, starts tomorrow: recorded only", InsertRecord, "Si", manana, "Activo", 0, E::Registrar},
        {"vacation, later start within the vacation", InsertRecord, "Si", manana, "Vacaciones", manana, E::AvisoVacaciones},
        {"vacation, later start after the vacation", InsertRecord, "Si", manana + 1, "Vacaciones", manana, E::Registrar},
        {"vacation, starts today", InsertRecord, "Si", kHoy, "Vacaciones", kHoy - 30, E::AvisoVacaciones},
        {"another state, starts today", InsertRecord, "Si", kHoy, "Nuevo", 0, E::Registrar},
        {"already suspended, starts today", InsertRecord, "Si", kHoy, "Suspendido", 0, E::Registrar},
        {"a permission changes nothing", InsertRecord, "No", kHoy, "Activo", 0, E::Ninguno},
        {"a permission of a vacation", ChangeRecord, "No", kHoy, "Vacaciones", kHoy + 9, E::Ninguno},
        {"deleting any row of a suspended employee", DeleteRecord, "No", kHoy, "Suspendido", 0, E::Reactivar},
        {"deleting a suspension of a suspended one", DeleteRecord, "Si", kHoy, "Suspendido", 0, E::Reactivar},
        {"deleting a row of an active employee", DeleteRecord, "Si", kHoy, "Activo", 0, E::AvisoEstado},
        {"deleting a row of a vacation", DeleteRecord, "Si", kHoy, "Vacaciones", 0, E::AvisoEstado},
    };
    for (const Case &c : cases)
        EXPECT_EQ(personnel_records::efectoSuspension(c.request, QString::fromLatin1(c.suspende), c.fecha,
                                                      QString::fromLatin1(c.estado), c.reiVac, kHoy),
                  c.want)
            << c.what;
}

TEST_F(SuspensionesTest, SaveAndDeleteKeepTheEmployeeInStep)
{
    QZ_REQUIRE_DB();
    struct Case {
        const char *what;
        const char *estado;
        int request;
        const char *suspende;
        qint32 fecha;
        const char *estadoAfter;
        bool recorded; // FECHASUS... from the row
        bool cleared;  // FECHASUS... emptied
        QStringList messages;
    };
    const Case cases[] = {
        {"active, today", "Activo", InsertRecord, "Si", kHoy, "Suspendido", true, false, {}},
        {"active, tomorrow", "Activo", InsertRecord, "Si", kHoy + 1, "Activo", true, false, {}},
        {"vacation, today", "Vacaciones", InsertRecord, "Si", kHoy, "Vacaciones", false, false,
         {personnel_records::kAvisoVacaciones}},
        {"permission", "Activo", InsertRecord, "No", kHoy, "Activo", false, false, {}},
        {"delete of a suspended employee's row", "Suspendido", DeleteRecord, "No", kHoy, "Activo", false, true, {}},
        {"delete of an active employee's row", "Activo", DeleteRecord, "Si", kHoy, "Activo", false, false,
         {personnel_records::kAvisoEstado}},
    };
    int n = 0;
    for (const Case &c : cases) {
        TestSeam::clear();
        const QString ficha = QStringLiteral("S%1").arg(++n);
        addEmployee({ficha, QString::fromLatin1(c.estado), dayOf(2020, 1, 1)});
        if (QLatin1String(c.estado) == QLatin1String("Suspendido")) {
            data::Table per(PER);
            PER.FICHA = ficha;
            ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
            PER.FECHASUS = kHoy - 3;
            PER.FECHAREISUS = kHoy + 3;
            PER.SUSPENDIDO = 1;
            PER.CODIDI = 9;
            ASSERT_TRUE(per.put());
        }
        data::Table ppe(PPE);
        if (c.request == DeleteRecord) {
            addRow(ficha, c.fecha, 4, QString::fromLatin1(c.suspende));
            PPE.FICHA = ficha;
            ppe.set(QZNOMPPE::KEYPPE03);
            ASSERT_TRUE(ppe.next());
        } else {
            PPE.clear();
            PPE.FICHA = ficha;
            PPE.FECHA = c.fecha;
            PPE.FECHAREI = c.fecha + 10;
            PPE.CODIGO = 7;
            PPE.SUSPENDE = QString::fromLatin1(c.suspende);
        }
        GLO.CODFICHA = ficha;
        EXPECT_TRUE(personnel_records::guardarSuspension(c.request, ppe, kHoy)) << c.what;
        EXPECT_EQ(shownTexts(), c.messages) << c.what;
        const QZNOMPER e = employee(ficha);
        EXPECT_EQ(e.ESTADO, QString::fromLatin1(c.estadoAfter)) << c.what;
        if (c.recorded) {
            EXPECT_EQ(e.FECHASUS, c.fecha) << c.what;
            EXPECT_EQ(e.FECHAREISUS, c.fecha + 10) << c.what;
            EXPECT_EQ(e.SUSPENDIDO, 1) << c.what;
            EXPECT_EQ(e.CODIDI, 7) << c.what;
        } else if (c.cleared) {
            EXPECT_EQ(e.FECHASUS, 0) << c.what;
            EXPECT_EQ(e.FECHAREISUS, 0) << c.what;
            EXPECT_EQ(e.SUSPENDIDO, 0) << c.what;
            EXPECT_EQ(e.CODIDI, 0) << c.what;
        } else {
            EXPECT_EQ(e.SUSPENDIDO, 0) << c.what;
            EXPECT_EQ(e.FECHASUS, 0) << c.what;
        }
        const qint64 rows = test::countRows(QZNOMPPE::def(), QStringLiteral("\"FICHA\" = ?"), {ficha});
        EXPECT_EQ(rows, c.request == DeleteRecord ? 0 : 1) << c.what;
    }
    // The DATE companions follow the day numbers.
    EXPECT_EQ(test::countRows(QZNOMPER::def(), QStringLiteral("\"FICHA\" = 'S1' AND \"FECHASUS_D\" IS NOT NULL")), 1);
    EXPECT_EQ(test::countRows(QZNOMPER::def(), QStringLiteral("\"FICHA\" = 'S5' AND \"FECHASUS_D\" IS NULL")), 1);
}

TEST_F(SuspensionesTest, UnknownEmployeeSavesNothing)
{
    QZ_REQUIRE_DB();
    data::Table ppe(PPE);
    PPE.clear();
    PPE.FICHA = QStringLiteral("NADIE");
    PPE.SUSPENDE = QStringLiteral("Si");
    GLO.CODFICHA = QStringLiteral("NADIE");
    EXPECT_FALSE(personnel_records::guardarSuspension(InsertRecord, ppe, kHoy));
    ASSERT_EQ(TestSeam::messages().size(), 1);
    EXPECT_TRUE(TestSeam::messages()[0].text.startsWith(QStringLiteral("Error: leyendo Personal. Error: ")));
    EXPECT_EQ(test::countRows(QZNOMPPE::def()), 0);
}

// A row whose save fails leaves the employee as it was: one transaction for both.
TEST_F(SuspensionesTest, FailedRowSaveKeepsTheEmployee)
{
    QZ_REQUIRE_DB();
    addEmployee({QStringLiteral("100"), QStringLiteral("Activo"), dayOf(2020, 1, 1)});
    addMpe(1, QStringLiteral("Reposo medico"));
    addRow(QStringLiteral("100"), today() - 2, 8, QStringLiteral("No"));
    QString typedRei;
    TestSeam::onOpen(QStringLiteral("Suspensiones_Brw"), [&](Window &w) {
        w.type(QStringLiteral("ficha"), QStringLiteral("100"));
        ui::Browse *list = listOf(w);
        ASSERT_EQ(list->rowCount(), 1);
        list->selectRow(0);
        TestSeam::onOpen(QStringLiteral("UpdateQzNomPpe"), [&](Window &f) {
            EXPECT_EQ(f.text(QStringLiteral("actionLine")), QStringLiteral("Modificando Suspensión"));
            Window::setControlText(f.control(QStringLiteral("suspende")), QStringLiteral("Si"));
            f.type(QStringLiteral("fecharei"), formatDate(today() + 5).trimmed());
            // Someone else removes the row meanwhile: its rewrite fails.
            ASSERT_TRUE(data::Database::exec(QStringLiteral("DELETE FROM ") + data::Database::sqlName(QZNOMPPE::def())));
            f.press(QStringLiteral("&Aceptar"));
            EXPECT_TRUE(f.isVisible()) << "the form stays open with what was typed";
            typedRei = f.text(QStringLiteral("fecharei"));
            f.press(QStringLiteral("&Cancelar"));
        });
        w.press(QStringLiteral("&Modificar"));
        w.press(QStringLiteral("&Cerrar"));
    });
    run(QStringLiteral("Suspensiones_Brw"));
    EXPECT_EQ(typedRei, formatDate(today() + 5).trimmed());
    const QStringList texts = shownTexts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.last().startsWith(QStringLiteral("Error: Modificando suspensión o permiso. Error: "))) << texts.last().toStdString();
    const QZNOMPER e = employee(QStringLiteral("100"));
    EXPECT_EQ(e.ESTADO, QStringLiteral("Activo"));
    EXPECT_EQ(e.SUSPENDIDO, 0);
    EXPECT_EQ(e.FECHASUS, 0);
}

TEST_F(SuspensionesTest, TotalHoursBeforeAndAfterProcesar)
{
    QZ_REQUIRE_DB();
    const qint32 ing = dayOf(2020, 1, 1);
    addEmployee({QStringLiteral("200"), QStringLiteral("Activo"), ing});
    addEmployee({QStringLiteral("201"), QStringLiteral("Activo"), ing});
    addMpe(1, QStringLiteral("Permiso"));
    addRow(QStringLiteral("200"), dayOf(2019, 12, 31), 3, QStringLiteral("No"), QStringLiteral("No")); // before the hire date
    addRow(QStringLiteral("200"), dayOf(2021, 3, 1), 5);
    addRow(QStringLiteral("200"), dayOf(2021, 3, 31), 7);
    addRow(QStringLiteral("200"), today() + 40, 11); // after today
    addRow(QStringLiteral("201"), dayOf(2021, 3, 1), 100);
    struct Seen {
        QString total;
        int rows = 0;
    };
    QList<Seen> seen;
    QString redText;
    TestSeam::onOpen(QStringLiteral("Suspensiones_Brw"), [&](Window &w) {
        ui::Browse *list = listOf(w);
        seen.append({w.text(QStringLiteral("totalHoras")), list->rowCount()}); // no employee: empty
        w.type(QStringLiteral("ficha"), QStringLiteral("200"));
        seen.append({w.text(QStringLiteral("totalHoras")), list->rowCount()}); // all rows, whatever the dates
        redText = list->cell(0, 4);
        // The filter's limits count.
        w.type(QStringLiteral("fechaDesde"), QStringLiteral("01/03/2021"));
        w.type(QStringLiteral("fechaHasta"), QStringLiteral("31/03/2021"));
        w.press(QStringLiteral("Procesar"));
        seen.append({w.text(QStringLiteral("totalHoras")), list->rowCount()});
        // Next employee: the filter stays with the same dates.
        w.press(QStringLiteral("P&róximo"));
        seen.append({w.text(QStringLiteral("totalHoras")), list->rowCount()});
        w.press(QStringLiteral("P&róximo"));
        w.press(QStringLiteral("&Cerrar"));
    });
    run(QStringLiteral("Suspensiones_Brw"));
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[0].rows, 0);
    EXPECT_EQ(seen[1].total, QStringLiteral("26"));
    EXPECT_EQ(seen[1].rows, 4);
    EXPECT_EQ(redText, QStringLiteral("Permiso"));
    EXPECT_EQ(seen[2].total, QStringLiteral("12"));
    EXPECT_EQ(seen[2].rows, 2);
    EXPECT_EQ(seen[3].total, QStringLiteral("100"));
    EXPECT_EQ(shownTexts(), QStringList({QStringLiteral("No hay mas que mostrar")}));
}

// "Procesar" shows the filtered list from its first row, wherever the clerk had paged to.
TEST_F(SuspensionesTest, ProcesarShowsTheListFromItsFirstRow)
{
    QZ_REQUIRE_DB();
    addEmployee({QStringLiteral("210"), QStringLiteral("Activo"), dayOf(2020, 1, 1)});
    addMpe(1, QStringLiteral("Permiso"));
    for (int i = 0; i < 60; ++i)
        addRow(QStringLiteral("210"), dayOf(2021, 1, 1) + i, 1);
    QString firstShown, highlighted;
    TestSeam::onOpen(QStringLiteral("Suspensiones_Brw"), [&](Window &w) {
        ui::Browse *list = listOf(w);
        w.type(QStringLiteral("ficha"), QStringLiteral("210"));
        for (int i = 0; i < 3; ++i) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
            QApplication::sendEvent(list->view(), &down);
        }
        w.type(QStringLiteral("fechaDesde"), QStringLiteral("05/01/2021"));
        w.type(QStringLiteral("fechaHasta"), QStringLiteral("31/12/2021"));
        w.press(QStringLiteral("Procesar"));
        firstShown = list->cell(0, 3);
        highlighted = list->cell(list->view()->currentIndex().row(), 3);
        w.press(QStringLiteral("&Cerrar"));
    });
    run(QStringLiteral("Suspensiones_Brw"));
    EXPECT_EQ(firstShown, QStringLiteral("05/01/2021"));
    EXPECT_EQ(highlighted, QStringLiteral("05/01/2021"));
}

TEST_F(SuspensionesTest, FormChecksAndButtonsWithoutEmployee)
{
    QZ_REQUIRE_DB();
    addEmployee({QStringLiteral("300"), QStringLiteral("Activo"), today() - 100});
    addMpe(4, QStringLiteral("Suspension disciplinaria"));
    TestSeam::onOpen(QStringLiteral("Suspensiones_Brw"), [&](Window &w) {
        w.press(QStringLiteral("&Agregar")); // no employee yet
        w.press(QStringLiteral("&Modificar"));
        w.type(QStringLiteral("ficha"), QStringLiteral("300"));
        TestSeam::onOpen(QStringLiteral("UpdateQzNomPpe"), [&](Window &f) {
            EXPECT_EQ(f.text(QStringLiteral("actionLine")), QStringLiteral("Incluyendo Suspensión"));
            EXPECT_FALSE(f.control(QStringLiteral("fecharei"))->isVisible()); // "No" by default
            f.press(QStringLiteral("&Aceptar")); // no date
            f.type(QStringLiteral("fecha"), formatDate(today() - 200).trimmed()); // before the hire date
            f.press(QStringLiteral("&Aceptar"));
            f.type(QStringLiteral("fecha"), formatDate(today()).trimmed());
            f.type(QStringLiteral("codigo"), QStringLiteral("4"));
            Window::setControlText(f.control(QStringLiteral("suspende")), QStringLiteral("Si"));
            f.type(QStringLiteral("fecharei"), formatDate(today() - 1).trimmed()); // before the start
            f.press(QStringLiteral("&Aceptar"));
            f.type(QStringLiteral("fecharei"), formatDate(today() + 3).trimmed());
            f.type(QStringLiteral("canhoras"), QStringLiteral("8"));
            f.press(QStringLiteral("&Aceptar"));
        });
        w.press(QStringLiteral("&Agregar"));
        w.press(QStringLiteral("&Cerrar"));
    });
    run(QStringLiteral("Suspensiones_Brw"));
    QStringList texts = shownTexts();
    texts.removeAll(QStringLiteral("El año de la fecha de la transacción no corresponde con el año actual."));
    // The date before the hire date is refused on leaving it and again on "&Aceptar".
    const QString antesIngreso = QStringLiteral("La fecha de la transacción no puede ser menor a la fecha de ingreso del personal.");
    EXPECT_EQ(texts, QStringList({QStringLiteral("Seleccione la ficha deseada."), QStringLiteral("No ha indicado la fecha."),
                                  antesIngreso, antesIngreso,
                                  QStringLiteral("La fecha de reintegro no puede ser menor a la fecha de la transacción.")}));
    const QZNOMPER e = employee(QStringLiteral("300"));
    EXPECT_EQ(e.ESTADO, QStringLiteral("Suspendido"));
    EXPECT_EQ(e.FECHAREISUS, today() + 3);
    EXPECT_EQ(e.CODIDI, 4);
    EXPECT_EQ(test::countRows(QZNOMPPE::def(), QStringLiteral("\"CANHORAS\" = 8 AND \"DIAGNOSTICO\" = ' SELECCIONE' AND \"CODDIRECTORIO\" = 1")), 1);
}

// Another employee's list starts at its first row, with its remarks; the total counts
// the rows beyond the page too; a row of a type that no longer exists shows no reason.
TEST_F(SuspensionesTest, AnotherEmployeeStartsAtTheTopAndTheTotalCountsEveryRow)
{
    QZ_REQUIRE_DB();
    const qint32 ing = dayOf(2020, 1, 1);
    addEmployee({QStringLiteral("400"), QStringLiteral("Activo"), ing});
    addEmployee({QStringLiteral("401"), QStringLiteral("Activo"), ing});
    addMpe(1, QStringLiteral("Permiso"));
    for (int i = 1; i <= 80; ++i)
        addRow(QStringLiteral("400"), dayOf(2021, 1, 1) + i, i);
    {
        data::Table ppe(PPE);
        PPE.clear();
        PPE.FICHA = QStringLiteral("400");
        PPE.FECHA = dayOf(2021, 1, 2); // the first row
        ASSERT_TRUE(ppe.fetch(QZNOMPPE::KEYPPE03));
        PPE.DETALLE = QStringLiteral("Reposo en casa");
        PPE.CODIGO = 9; // no such type
        ASSERT_TRUE(ppe.put()) << ppe.errorText().toStdString();
    }
    for (int i = 1; i <= 3; ++i)
        addRow(QStringLiteral("401"), dayOf(2022, 1, 1) + i, 100);
    QString total401, total400, detalle, motivo, firstDate;
    int highlighted = -1, shown = 0;
    TestSeam::onOpen(QStringLiteral("Suspensiones_Brw"), [&](Window &w) {
        ui::Browse *list = listOf(w);
        w.type(QStringLiteral("ficha"), QStringLiteral("401"));
        total401 = w.text(QStringLiteral("totalHoras"));
        list->selectRow(2); // the last row: the previous employee's list must not start there
        w.press(QStringLiteral("Ant&erior"));
        total400 = w.text(QStringLiteral("totalHoras"));
        highlighted = list->view()->currentIndex().row();
        shown = list->rowCount();
        firstDate = list->cell(0, 3);
        motivo = list->cell(0, 4);
        detalle = w.text(QStringLiteral("detalle"));
        w.press(QStringLiteral("&Cerrar"));
    });
    run(QStringLiteral("Suspensiones_Brw"));
    EXPECT_EQ(total401, QStringLiteral("300"));
    EXPECT_EQ(total400, QStringLiteral("3240")) << "1 + 2 + ... + 80, most of them beyond the page";
    EXPECT_LT(shown, 80);
    EXPECT_EQ(highlighted, 0);
    EXPECT_EQ(firstDate, formatDate(dayOf(2021, 1, 2), QStringLiteral("d06b")));
    EXPECT_EQ(motivo, QString());
    EXPECT_EQ(detalle, QStringLiteral("Reposo en casa"));
}

// A row added below the rows in sight is shown and highlighted, also when it starts on
// the same day as another row of the employee.
TEST_F(SuspensionesTest, ARowAddedIsShownAndHighlightedBelowTheRowsInSight)
{
    QZ_REQUIRE_DB();
    addEmployee({QStringLiteral("500"), QStringLiteral("Activo"), today() - 100});
    addMpe(4, QStringLiteral("Permiso"));
    for (int i = 1; i <= 30; ++i)
        addRow(QStringLiteral("500"), today() - 60 + i, 1);
    addRow(QStringLiteral("500"), today(), 2); // the day the new row starts
    QString horas;
    bool inSight = false;
    TestSeam::onOpen(QStringLiteral("Suspensiones_Brw"), [&](Window &w) {
        ui::Browse *list = listOf(w);
        w.type(QStringLiteral("ficha"), QStringLiteral("500"));
        TestSeam::onOpen(QStringLiteral("UpdateQzNomPpe"), [&](Window &f) {
            f.type(QStringLiteral("fecha"), formatDate(today()).trimmed());
            f.type(QStringLiteral("codigo"), QStringLiteral("4"));
            f.type(QStringLiteral("canhoras"), QStringLiteral("8"));
            f.press(QStringLiteral("&Aceptar"));
        });
        w.press(QStringLiteral("&Agregar"));
        const QModelIndex at = list->view()->currentIndex();
        horas = list->cell(at.row(), 2).trimmed();
        inSight = list->view()->viewport()->rect().contains(list->view()->visualRect(at));
        w.press(QStringLiteral("&Cerrar"));
    });
    run(QStringLiteral("Suspensiones_Brw"));
    EXPECT_EQ(horas, QStringLiteral("8"));
    EXPECT_TRUE(inSight);
}

// A screen reader names the list by what it lists, not by the tools box around it.
TEST_F(SuspensionesTest, TheListIsNamedByWhatItLists)
{
    QZ_REQUIRE_DB();
    QString name;
    TestSeam::onOpen(QStringLiteral("Suspensiones_Brw"), [&](Window &w) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(listOf(w)->view());
        name = a ? a->text(QAccessible::Name) : QString();
        w.press(QStringLiteral("&Cerrar"));
    });
    run(QStringLiteral("Suspensiones_Brw"));
    EXPECT_EQ(name, QStringLiteral("Suspensiones o Permisos"));
}

// "Remunerada" and "Se suspende" stand centred; the change form takes hours of up to
// three digits and, on "&Aceptar", warns of a start date of another year (and saves).
TEST_F(SuspensionesTest, CentredChoicesThreeDigitHoursAndTheYearWarningOnAceptar)
{
    QZ_REQUIRE_DB();
    addEmployee({QStringLiteral("310"), QStringLiteral("Activo"), dayOf(2000, 1, 1)});
    addMpe(1, QStringLiteral("Permiso"));
    addRow(QStringLiteral("310"), dayOf(yearOf(today()) - 1, 3, 1), 4);
    QList<int> alignments;
    TestSeam::onOpen(QStringLiteral("Suspensiones_Brw"), [&](Window &w) {
        w.type(QStringLiteral("ficha"), QStringLiteral("310"));
        QAbstractItemModel *m = listOf(w)->view()->model();
        for (int c : {0, 1, 2})
            alignments << (m->index(0, c).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask);
        TestSeam::onOpen(QStringLiteral("UpdateQzNomPpe"), [&](Window &f) {
            f.type(QStringLiteral("canhoras"), QStringLiteral("1000"));
            f.type(QStringLiteral("canhoras"), QStringLiteral("999"));
            f.press(QStringLiteral("&Aceptar"));
        });
        w.press(QStringLiteral("&Modificar"));
        w.press(QStringLiteral("&Cerrar"));
    });
    run(QStringLiteral("Suspensiones_Brw"));
    EXPECT_EQ(alignments, QList<int>({Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignRight}));
    const QStringList texts = shownTexts();
    ASSERT_EQ(texts.size(), 2) << texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("999"))) << "1000 hours refused";
    EXPECT_EQ(texts[1], QStringLiteral("El año de la fecha de la transacción no corresponde con el año actual."));
    EXPECT_EQ(test::countRows(QZNOMPPE::def(), QStringLiteral("\"CANHORAS\" = 999")), 1);
}
