// Companies, works, phases and crews: the crew's pair of work and phase (at the
// supervisor and at "&Aceptar"), refused deletions, a company renamed in its works,
// duplicates, the company lookup of the work form and the crew lookup.
#include "RecordsFixture.h"

#include "personnel_records/RecordsUi.h"
#include "ui/Browse.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>

using namespace recordstest;
using qz::test::columnTexts;
using qz::test::listOf;
using qz::test::shownTexts;

namespace {

qint64 addCia(const QString &name)
{
    data::Table t(CIA);
    CIA.NOMEMPRESA = name;
    EXPECT_TRUE(t.add());
    return t.currentId();
}

qint64 addObra(const QString &nro, const QString &empresa, const QString &inspector = {})
{
    data::Table t(OBR);
    OBR.clear();
    OBR.NROOBRA = nro;
    OBR.NOMOBRA = QStringLiteral("Obra ") + nro;
    OBR.NOMEMPRESA = empresa;
    OBR.NOMINS = inspector;
    EXPECT_TRUE(t.add());
    return t.currentId();
}

qint64 addFase(const QString &obra, const QString &fase)
{
    data::Table t(OBRF);
    OBRF.NROOBRA = obra;
    OBRF.NROFASE = fase;
    OBRF.NOMFASE = QStringLiteral("Fase ") + fase + QStringLiteral(" de ") + obra;
    EXPECT_TRUE(t.add());
    return t.currentId();
}

qint64 addCuadrilla(const QString &nro, const QString &obra, const QString &fase)
{
    data::Table t(CUA);
    CUA.clear();
    CUA.NROCUADRILLA = nro;
    CUA.NOMCUADRILLA = QStringLiteral("Cuadrilla ") + nro;
    CUA.NROOBRA = obra;
    CUA.NROFASE = fase;
    CUA.CUADRILLAACT = 1;
    EXPECT_TRUE(t.add());
    return t.currentId();
}

// Runs an update form on the row with this id, as its list would, pressing "&Aceptar".
int runFormOn(const QString &form, const data::TableDef &def, void *record, qint64 id, int request,
              std::function<void(Window &)> before = {})
{
    data::Table t(def, record);
    EXPECT_TRUE(t.fetchId(id));
    personnel_records::setBufferRow(def, id);
    TestSeam::onOpen(form, [before](Window &f) {
        if (before)
            before(f);
        f.press(QStringLiteral("&Aceptar"));
        if (f.isVisible())
            f.press(QStringLiteral("&Cancelar"));
    });
    GlobalRequest = request;
    ui::callProcedure(form);
    return GlobalResponse;
}

class ObrasTest : public RecordsTest {};

} // namespace

TEST_F(ObrasTest, CrewPairOfWorkAndPhase)
{
    QZ_REQUIRE_DB();
    addCia(QStringLiteral("ACME"));
    addObra(QStringLiteral("W1"), QStringLiteral("ACME"), QStringLiteral("Inspector Uno"));
    addObra(QStringLiteral("W2"), QStringLiteral("ACME"), QStringLiteral("Inspector Dos"));
    addFase(QStringLiteral("W1"), QStringLiteral("F1"));
    addFase(QStringLiteral("W2"), QStringLiteral("F2"));

    QString faseAfterSupervisor, inspector, faseAfterOk;
    bool ticked = false, openAfterOk = false;
    TestSeam::onOpen(QStringLiteral("Cuadrillas_Brw"), [&](Window &w) {
        // 1. The supervisor check: F2 is a phase, but not of W1.
        TestSeam::onOpen(QStringLiteral("Cuadrillas_Frm"), [&](Window &f) {
            ticked = static_cast<QCheckBox *>(f.control(QStringLiteral("cuadrillaact")))->isChecked();
            f.type(QStringLiteral("NROCUADRILLA"), QStringLiteral("C1"));
            f.type(QStringLiteral("NOMCUADRILLA"), QStringLiteral("Primera"));
            f.type(QStringLiteral("NROOBRA"), QStringLiteral("W1"));
            f.type(QStringLiteral("NROFASE"), QStringLiteral("F2"));
            faseAfterSupervisor = f.text(QStringLiteral("NROFASE"));
            f.type(QStringLiteral("NROFASE"), QStringLiteral("F1"));
            f.type(QStringLiteral("NOMINS"), QStringLiteral("Escrito"));
            f.focusControl(f.control(QStringLiteral("NOMSUP"))); // the work's inspector replaces it
            inspector = f.text(QStringLiteral("NOMINS"));
            f.press(QStringLiteral("&Aceptar"));
        });
        w.press(QStringLiteral("&Agregar"));
        // 2. "&Aceptar" without reaching the supervisor: the pair is checked there too.
        TestSeam::onOpen(QStringLiteral("Cuadrillas_Frm"), [&](Window &f) {
            f.type(QStringLiteral("NROCUADRILLA"), QStringLiteral("C2"));
            f.type(QStringLiteral("NOMCUADRILLA"), QStringLiteral("Segunda"));
            Window::setControlText(f.control(QStringLiteral("NROOBRA")), QStringLiteral("W1"));
            Window::setControlText(f.control(QStringLiteral("NROFASE")), QStringLiteral("F2"));
            f.press(QStringLiteral("&Aceptar"));
            openAfterOk = f.isVisible();
            faseAfterOk = f.text(QStringLiteral("NROFASE"));
            f.press(QStringLiteral("&Aceptar")); // no phase now: accepted
        });
        w.press(QStringLiteral("&Agregar"));
        w.press(QStringLiteral("&Cerrar"));
    });
    run(QStringLiteral("Cuadrillas_Brw"));
    EXPECT_TRUE(ticked);
    EXPECT_EQ(faseAfterSupervisor, QString());
    EXPECT_EQ(inspector, QStringLiteral("Inspector Uno"));
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(faseAfterOk, QString());
    const QList<ui::ShownMessage> m = TestSeam::messages();
    ASSERT_EQ(m.size(), 2);
    for (const ui::ShownMessage &s : m) {
        EXPECT_TRUE(s.text.startsWith(QStringLiteral("Error:leyendo fase indicada. Error: "))) << s.text.toStdString();
        EXPECT_EQ(s.caption, QStringLiteral("Mensaje de error"));
        EXPECT_EQ(s.icon, ui::Icon::Stop);
    }
    EXPECT_EQ(test::countRows(QZNOMCUA::def(), QStringLiteral("\"NROCUADRILLA\" = 'C1' AND \"NROFASE\" = 'F1' AND \"NOMINS\" = 'Inspector Uno' AND \"CUADRILLAACT\" = 1")), 1);
    EXPECT_EQ(test::countRows(QZNOMCUA::def(), QStringLiteral("\"NROCUADRILLA\" = 'C2' AND \"NROFASE\" = ''")), 1);
}

TEST_F(ObrasTest, DeletionsRefusedWhileNamedAndAWorksPhasesGoWithIt)
{
    QZ_REQUIRE_DB();
    const qint64 acme = addCia(QStringLiteral("ACME"));
    const qint64 libre = addCia(QStringLiteral("Libre"));
    const qint64 w1 = addObra(QStringLiteral("W1"), QStringLiteral("ACME"));
    const qint64 w2 = addObra(QStringLiteral("W2"), QStringLiteral("ACME"));
    const qint64 f1 = addFase(QStringLiteral("W1"), QStringLiteral("F1"));
    addFase(QStringLiteral("W2"), QStringLiteral("F1"));
    addFase(QStringLiteral("W2"), QStringLiteral("F9"));
    const qint64 c1 = addCuadrilla(QStringLiteral("C1"), QStringLiteral("W1"), QStringLiteral("F1"));
    const qint64 c2 = addCuadrilla(QStringLiteral("C2"), QStringLiteral("W1"), QString());
    addEmployee({QStringLiteral("E1")});
    {
        data::Table per(PER);
        PER.FICHA = QStringLiteral("E1");
        ASSERT_TRUE(per.fetch(QZNOMPER::KEYPER03));
        PER.NROCUADRILLA = QStringLiteral("C1");
        ASSERT_TRUE(per.put());
    }
    struct Case {
        const char *what;
        const char *form;
        const data::TableDef &def;
        void *record;
        qint64 id;
        QString refusal; // empty: deleted
    };
    const Case cases[] = {
        {"company named by works", "EmpresasObras_Frm", QZNOMCIA::def(), &CIA, acme,
         QStringLiteral("La empresa está asignada a una o más obras.|No se puede eliminar.")},
        {"work with crews", "ObrasFases_Frm", QZNOMOBR::def(), &OBR, w1,
         QStringLiteral("La obra tiene cuadrillas asignadas.|No se puede eliminar.")},
        {"phase with crews", "UpdateQzNomObrF", QZNOMOBRF::def(), &OBRF, f1,
         QStringLiteral("La fase tiene cuadrillas asignadas.|No se puede eliminar.")},
        {"crew with employees", "Cuadrillas_Frm", QZNOMCUA::def(), &CUA, c1,
         QStringLiteral("La cuadrilla tiene integrantes asignados.|No se puede eliminar.")},
        {"crew without employees", "Cuadrillas_Frm", QZNOMCUA::def(), &CUA, c2, QString()},
        {"work without crews, with two phases", "ObrasFases_Frm", QZNOMOBR::def(), &OBR, w2, QString()},
        {"company without works", "EmpresasObras_Frm", QZNOMCIA::def(), &CIA, libre, QString()},
    };
    for (const Case &c : cases) {
        TestSeam::clear();
        // The delete form shows the row and edits nothing: "&Aceptar" confirms it.
        const int response = runFormOn(QString::fromLatin1(c.form), c.def, c.record, c.id, DeleteRecord,
                                       [](Window &f) { test::expectEditsNothing(f); });
        data::Table t(c.def, c.record);
        EXPECT_EQ(t.fetchId(c.id), !c.refusal.isEmpty()) << c.what;
        EXPECT_EQ(response, c.refusal.isEmpty() ? int(RequestCompleted) : int(RequestCancelled)) << c.what;
        EXPECT_EQ(shownTexts(), c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal}) << c.what;
    }
    EXPECT_EQ(test::countRows(QZNOMOBRF::def(), QStringLiteral("\"NROOBRA\" = 'W2'")), 0);
    EXPECT_EQ(test::countRows(QZNOMOBRF::def(), QStringLiteral("\"NROOBRA\" = 'W1'")), 1);
}

TEST_F(ObrasTest, CompanyRenamedInItsWorksAndDuplicatesRefused)
{
    QZ_REQUIRE_DB();
    const qint64 acme = addCia(QStringLiteral("ACME"));
    addCia(QStringLiteral("Otra"));
    addObra(QStringLiteral("W1"), QStringLiteral("ACME"));
    addObra(QStringLiteral("W2"), QStringLiteral("ACME"));
    addObra(QStringLiteral("W3"), QStringLiteral("Otra"));

    QString kept;
    runFormOn(QStringLiteral("EmpresasObras_Frm"), QZNOMCIA::def(), &CIA, acme, ChangeRecord, [&](Window &f) {
        f.type(QStringLiteral("NOMEMPRESA"), QStringLiteral("Otra"));
        f.press(QStringLiteral("&Aceptar"));
        kept = f.text(QStringLiteral("NOMEMPRESA"));
        f.type(QStringLiteral("NOMEMPRESA"), QStringLiteral("ACME Nueva"));
    });
    EXPECT_EQ(kept, QStringLiteral("Otra"));
    EXPECT_EQ(shownTexts(), QStringList({QStringLiteral("Ya existe una empresa con ese nombre.")}));
    EXPECT_EQ(test::countRows(QZNOMOBR::def(), QStringLiteral("\"NOMEMPRESA\" = 'ACME Nueva'")), 2);
    EXPECT_EQ(test::countRows(QZNOMOBR::def(), QStringLiteral("\"NOMEMPRESA\" = 'Otra'")), 1);
    EXPECT_EQ(test::countRows(QZNOMCIA::def(), QStringLiteral("\"NOMEMPRESA\" = 'ACME'")), 0);

    // Another user renames the company while the form is open: the form's rename is
    // refused, the other user's name and the works stay.
    TestSeam::clear();
    runFormOn(QStringLiteral("EmpresasObras_Frm"), QZNOMCIA::def(), &CIA, acme, ChangeRecord, [&](Window &f) {
        ASSERT_TRUE(data::Database::exec(QStringLiteral("UPDATE ") + data::Database::sqlName(QZNOMCIA::def())
                                             + QStringLiteral(" SET \"NOMEMPRESA\" = 'ACME de Otro'")
                                             + QStringLiteral(" WHERE \"NOMEMPRESA\" = 'ACME Nueva'"),
                                         {}));
        f.type(QStringLiteral("NOMEMPRESA"), QStringLiteral("ACME Mia"));
    });
    EXPECT_EQ(shownTexts(), QStringList({QStringLiteral("Error: Modificando Empresa. Error: El registro fue modificado desde otra terminal")}));
    EXPECT_EQ(test::countRows(QZNOMCIA::def(), QStringLiteral("\"NOMEMPRESA\" = 'ACME de Otro'")), 1);
    EXPECT_EQ(test::countRows(QZNOMOBR::def(), QStringLiteral("\"NOMEMPRESA\" = 'ACME Nueva'")), 2);

    // Empty and duplicate numbers of works, phases and crews: the message, nothing written.
    struct Case {
        const char *form;
        QStringList fields, values;
        QString message;
    };
    addFase(QStringLiteral("W1"), QStringLiteral("F1"));
    addCuadrilla(QStringLiteral("C1"), QStringLiteral("W1"), QString());
    OBR.NROOBRA = QStringLiteral("W1");
    const Case cases[] = {
        {"ObrasFases_Frm", {"NROOBRA", "NOMOBRA", "NOMEMPRESA"}, {"", "Nueva", "Otra"}, QStringLiteral("Debe indicar el número de la obra.")},
        {"ObrasFases_Frm", {"NROOBRA", "NOMOBRA", "NOMEMPRESA"}, {"W3", "Nueva", "Otra"}, QStringLiteral("Ya existe una obra con ese número.")},
        {"UpdateQzNomObrF", {"NROFASE", "NOMFASE"}, {"F1", "Repetida"}, QStringLiteral("Ya existe esa fase en la obra.")},
        {"UpdateQzNomObrF", {"NROFASE", "NOMFASE"}, {"F2", ""}, QStringLiteral("Debe indicar el nombre de la fase.")},
        {"Cuadrillas_Frm", {"NROCUADRILLA", "NOMCUADRILLA", "NROOBRA"}, {"C1", "Otra", "W1"}, QStringLiteral("Ya existe una cuadrilla con ese número.")},
    };
    for (const Case &c : cases) {
        TestSeam::clear();
        const qint64 before = test::countRows(QZNOMOBR::def()) + test::countRows(QZNOMOBRF::def()) + test::countRows(QZNOMCUA::def());
        OBRF.clear();
        OBRF.NROOBRA = QStringLiteral("W1");
        CUA.clear();
        OBR.clear();
        TestSeam::onOpen(QString::fromLatin1(c.form), [&](Window &f) {
            for (int i = 0; i < c.fields.size(); ++i)
                f.type(c.fields[i], c.values[i]);
            f.press(QStringLiteral("&Aceptar"));
            EXPECT_TRUE(f.isVisible()) << c.form;
            EXPECT_EQ(f.text(c.fields[0]), c.values[0]) << "the form keeps what was typed";
            f.press(QStringLiteral("&Cancelar"));
        });
        GlobalRequest = InsertRecord;
        ui::callProcedure(QString::fromLatin1(c.form));
        EXPECT_EQ(shownTexts().value(0), c.message) << c.form;
        EXPECT_EQ(test::countRows(QZNOMOBR::def()) + test::countRows(QZNOMOBRF::def()) + test::countRows(QZNOMCUA::def()), before);
    }
}

TEST_F(ObrasTest, WorkCompanyLookupAndCrewLookupMode)
{
    QZ_REQUIRE_DB();
    addCia(QStringLiteral("ACME"));
    addCia(QStringLiteral("Beta"));
    addCuadrilla(QStringLiteral("C1"), QString(), QString());
    addCuadrilla(QStringLiteral("C2"), QString(), QString());

    // An exact name passes; a near one opens the companies; closing it keeps the form open.
    int companyLists = 0;
    TestSeam::onOpen(QStringLiteral("ObrasFases_Frm"), [&](Window &f) {
        f.type(QStringLiteral("NROOBRA"), QStringLiteral("W7"));
        f.type(QStringLiteral("NOMOBRA"), QStringLiteral("Puente"));
        TestSeam::onOpen(QStringLiteral("EmpresasObras_Brw"), [&](Window &l) {
            ++companyLists;
            EXPECT_TRUE(l.button(QStringLiteral("&Seleccionar"))->isVisible());
            l.press(QStringLiteral("&Cerrar"));
        });
        f.type(QStringLiteral("NOMEMPRESA"), QStringLiteral("ACMEX"));
        EXPECT_TRUE(f.isVisible());
        TestSeam::onOpen(QStringLiteral("EmpresasObras_Brw"), [&](Window &l) {
            ++companyLists;
            ASSERT_TRUE(qz::test::selectRowWith(listOf(l), 0, QStringLiteral("Beta")));
            l.press(QStringLiteral("&Seleccionar"));
        });
        f.press(QStringLiteral("&Aceptar")); // leaving the company opens the list: the click stops there
        if (f.isVisible())
            f.press(QStringLiteral("&Aceptar"));
    });
    GlobalRequest = InsertRecord;
    ui::callProcedure(QStringLiteral("ObrasFases_Frm"));
    EXPECT_EQ(companyLists, 2);
    EXPECT_EQ(test::countRows(QZNOMOBR::def(), QStringLiteral("\"NROOBRA\" = 'W7' AND \"NOMEMPRESA\" = 'Beta'")), 1);

    // The crew lookup: opens at the caller's crew; "&Cerrar" leaves the buffer as it was.
    CUA.clear();
    CUA.NROCUADRILLA = QStringLiteral("C2");
    CUA.NOMCUADRILLA = QStringLiteral("del llamador");
    QString highlighted;
    TestSeam::onOpen(QStringLiteral("Cuadrillas_Brw"), [&](Window &w) {
        ui::Browse *list = listOf(w);
        ASSERT_TRUE(list->loadSelected());
        highlighted = CUA.NROCUADRILLA;
        list->selectRow(0); // C1 into the buffer
        list->loadSelected();
        w.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_EQ(run(QStringLiteral("Cuadrillas_Brw"), SelectRecord), int(RequestCancelled));
    EXPECT_EQ(highlighted, QStringLiteral("C2"));
    EXPECT_EQ(CUA.NROCUADRILLA, QStringLiteral("C2"));
    EXPECT_EQ(CUA.NOMCUADRILLA, QStringLiteral("del llamador"));

    TestSeam::onOpen(QStringLiteral("Cuadrillas_Brw"), [&](Window &w) {
        ASSERT_TRUE(qz::test::selectRowWith(listOf(w), 0, QStringLiteral("C1")));
        w.press(QStringLiteral("&Seleccionar"));
    });
    EXPECT_EQ(run(QStringLiteral("Cuadrillas_Brw"), SelectRecord), int(RequestCompleted));
    EXPECT_EQ(CUA.NROCUADRILLA, QStringLiteral("C1"));
}

// Another work's phases show from the first, highlighted, whichever phase of the last
// work was.
TEST_F(ObrasTest, AnotherWorksPhasesShowFromTheFirst)
{
    QZ_REQUIRE_DB();
    addCia(QStringLiteral("ACME"));
    for (const char *obra : {"W1", "W2"}) {
        addObra(QString::fromLatin1(obra), QStringLiteral("ACME"));
        for (const char *fase : {"F1", "F2", "F3"})
            addFase(QString::fromLatin1(obra), QString::fromLatin1(fase));
    }
    QString first, highlighted;
    TestSeam::onOpen(QStringLiteral("ObrasFases_Brw"), [&](Window &w) {
        ui::Browse *list = listOf(w);
        auto *fases = w.findChild<ui::Browse *>(QStringLiteral("fases"));
        list->selectRow(1);
        fases->selectRow(2);
        list->selectRow(0);
        first = fases->cell(0, 0);
        highlighted = fases->cell(fases->view()->currentIndex().row(), 0);
        w.press(QStringLiteral("&Cerrar"));
    });
    run(QStringLiteral("ObrasFases_Brw"));
    EXPECT_EQ(first, QStringLiteral("F1"));
    EXPECT_EQ(highlighted, QStringLiteral("F1"));
}

TEST_F(ObrasTest, WorksBrowseFollowsTheWorkAndPhaseLookups)
{
    QZ_REQUIRE_DB();
    addCia(QStringLiteral("ACME"));
    addObra(QStringLiteral("W1"), QStringLiteral("ACME"));
    addObra(QStringLiteral("W2"), QStringLiteral("ACME"));
    addFase(QStringLiteral("W1"), QStringLiteral("F1"));
    addFase(QStringLiteral("W2"), QStringLiteral("F1"));
    addFase(QStringLiteral("W2"), QStringLiteral("F2"));
    QStringList fasesW1, fasesW2, enMantenimiento, lookupFases;
    TestSeam::onOpen(QStringLiteral("ObrasFases_Brw"), [&](Window &w) {
        ui::Browse *list = listOf(w);
        auto *fases = w.findChild<ui::Browse *>(QStringLiteral("fases"));
        fasesW1 = columnTexts(fases, 0);
        list->selectRow(1);
        fasesW2 = columnTexts(fases, 0);
        TestSeam::onOpen(QStringLiteral("BrowseQzNomObrFByOBRF:KeyOBRF01"), [&](Window &p) {
            EXPECT_TRUE(p.text(QStringLiteral("obra")).startsWith(QStringLiteral("W2")));
            TestSeam::onOpen(QStringLiteral("UpdateQzNomObrF"), [&](Window &f) {
                EXPECT_EQ(f.text(QStringLiteral("actionLine")), QStringLiteral("Agregando fase"));
                f.type(QStringLiteral("NROFASE"), QStringLiteral("F3"));
                f.type(QStringLiteral("NOMFASE"), QStringLiteral("Tercera"));
                f.press(QStringLiteral("&Aceptar"));
            });
            p.press(QStringLiteral("&Agregar"));
            enMantenimiento = columnTexts(listOf(p), 0);
            // A character typed in the list steps on the phase number.
            EXPECT_EQ(test::typeInList(listOf(p), QStringLiteral("F"), 0), QStringLiteral("F1"));
            p.press(QStringLiteral("&Cerrar"));
        });
        w.press(QStringLiteral("Mantenimiento Fases de obra"));
        w.press(QStringLiteral("&Cerrar"));
    });
    run(QStringLiteral("ObrasFases_Brw"));
    EXPECT_EQ(fasesW1, QStringList({QStringLiteral("F1")}));
    EXPECT_EQ(fasesW2, QStringList({QStringLiteral("F1"), QStringLiteral("F2")}));
    EXPECT_EQ(enMantenimiento, QStringList({QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3")}));

    // The phase lookup lists the phases of the work in the OBR buffer only.
    OBR.clear();
    OBR.NROOBRA = QStringLiteral("W1");
    TestSeam::onOpen(QStringLiteral("SelectQzNomObrF"), [&](Window &l) {
        lookupFases = columnTexts(listOf(l), 1);
        l.press(QStringLiteral("&Cerrar"));
    });
    EXPECT_EQ(run(QStringLiteral("SelectQzNomObrF"), SelectRecord), int(RequestCancelled));
    EXPECT_EQ(lookupFases, QStringList({QStringLiteral("Fase F1 de W1")}));

    // No work in the buffer: the phases whose work number is blank.
    addFase(QString(), QStringLiteral("F9"));
    OBR.clear();
    TestSeam::onOpen(QStringLiteral("SelectQzNomObrF"), [&](Window &l) {
        lookupFases = columnTexts(listOf(l), 1);
        l.press(QStringLiteral("&Cerrar"));
    });
    run(QStringLiteral("SelectQzNomObrF"), SelectRecord);
    EXPECT_EQ(lookupFases, QStringList({QStringLiteral("Fase F9 de")}));
}
