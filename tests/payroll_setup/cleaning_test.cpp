// Cleaning of a period: which accumulator rows and time sheets go, all or nothing when
// a step fails, and the windows' warnings, confirmation and type lookup.
#include "AcumFixture.h"

#include "data/Transaction.h"
#include "payroll_setup/Limpieza.h"
#include "server/Batches.h"
#include "ui/PleaseWait.h"
#include "support/Wait.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <future>
#include <thread>

using namespace acumtest;
using qz::payroll_setup::LimpiezaAcumulados;

namespace {

constexpr qint32 kDesde = 80000, kHasta = 80030, kDentro = 80015;

class CleaningTest : public AcumTest {
protected:
    void SetUp() override
    {
        AcumTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        GLO.FECHADESDE = GLO.FECHAHASTA = 0;
        for (const auto &[ficha, estado] : {std::pair{"A", "Activo"}, {"L", "activo"}, {"S", "Suspendido"},
                                            {"U", "Contratista"}, {"T", "Transferido"}})
            persona(QString::fromLatin1(ficha), QString::fromLatin1(estado));
        tipo(QStringLiteral("CON"), QStringLiteral("POR CONCEPTO"));
        tipo(QStringLiteral("SI"), QStringLiteral("Salario Integral"));
    }

    static void persona(const QString &ficha, const QString &estado, qint32 tipnom = 1)
    {
        Table per(PER);
        PER.clear();
        PER.FICHA = ficha;
        PER.CEDULA = QStringLiteral("V-") + ficha;
        PER.ESTADO = estado;
        PER.TIPNOM = tipnom;
        ASSERT_TRUE(per.add()) << per.errorText().toStdString();
    }

    // Rows named by their control number: employee, type, date. X has no employee.
    void acumulados()
    {
        ASSERT_TRUE(Database::exec(QStringLiteral("DELETE FROM ") + Database::sqlName(QZNOMPTA::def())));
        const struct {
            const char *control, *ficha, *tac;
            qint32 fecha;
        } rows[] = {
            {"A-desde", "A", "CON", kDesde}, {"A-hasta", "A", "CON", kHasta}, {"A-antes", "A", "CON", kDesde - 1},
            {"A-despues", "A", "CON", kHasta + 1}, {"A-SI", "A", "SI", kDentro}, {"L", "L", "CON", kDentro},
            {"S", "S", "CON", kDentro}, {"U", "U", "CON", kDentro}, {"T", "T", "CON", kDentro},
            {"X", "X", "CON", kDentro},
        };
        Table pta(PTA);
        for (const auto &r : rows) {
            PTA.clear();
            PTA.CONTROL = QString::fromLatin1(r.control);
            PTA.FICHA = QString::fromLatin1(r.ficha);
            PTA.COD_TAC = QString::fromLatin1(r.tac);
            PTA.CODCON = 1;
            PTA.FECHA = r.fecha;
            ASSERT_TRUE(pta.add()) << pta.errorText().toStdString();
        }
    }
    static QStringList quedan()
    {
        QZNOMPTA r;
        Table pta(r);
        QStringList out;
        pta.setStart(QZNOMPTA::KEYPTA07);
        while (pta.next())
            out << r.CONTROL;
        out.sort();
        return out;
    }
    static QStringList sorted(QStringList l)
    {
        l.sort();
        return l;
    }
    static QStringList todos()
    {
        return sorted({"A-antes", "A-despues", "A-desde", "A-hasta", "A-SI", "L", "S", "T", "U", "X"});
    }

    // Sheets 1..5 with two lines each: 1 dated on the first day, 2 on the last, 3 the
    // day before, 4 the day after, 5 inside; lines of sheet 9 have no header.
    static void hojas()
    {
        Table hth(HTH), htd(HTD);
        const std::pair<qint32, qint32> sheets[] = {{1, kDesde}, {2, kHasta}, {3, kDesde - 1}, {4, kHasta + 1}, {5, kDentro}};
        for (const auto &[numero, fecha] : sheets) {
            HTH.clear();
            HTH.NUMHOJA = numero;
            HTH.CODTIP = 1;
            HTH.FECHA = fecha;
            ASSERT_TRUE(hth.add()) << hth.errorText().toStdString();
        }
        for (qint32 numero : {1, 2, 3, 4, 5, 9})
            for (const char *ficha : {"A", "S"}) {
                HTD.clear();
                HTD.NUMHOJA = numero;
                HTD.FICHA = QString::fromLatin1(ficha);
                ASSERT_TRUE(htd.add()) << htd.errorText().toStdString();
            }
    }
    // "header numbers | line numbers" as they stand.
    static QString hojasQuedan()
    {
        QStringList headers, lines;
        QZNOMHTH h;
        Table hth(h);
        hth.setStart(QZNOMHTH::KEYHTH01);
        while (hth.next())
            headers << QString::number(h.NUMHOJA);
        QZNOMHTD d;
        Table htd(d);
        htd.setStart(QZNOMHTD::KEYHTD01);
        while (htd.next())
            lines << QString::number(d.NUMHOJA);
        return headers.join(QLatin1Char(' ')) + QStringLiteral(" | ") + lines.join(QLatin1Char(' '));
    }
    static constexpr const char *kTodasLasHojas = "1 2 3 4 5 | 1 1 2 2 3 3 4 4 5 5 9 9";

    // A failing start on SQLite, a lock that outlasts the second on PostgreSQL: another
    // workstation's batch holding `table` while `fn` runs.
    static void mientrasOtroBloquea(const data::TableDef &table, const std::function<void()> &fn)
    {
        std::promise<bool> holding;
        std::promise<void> release;
        std::thread holder([&] {
            bool ok;
            {
                data::Transaction t;
                ok = t.started();
                if (ok && Database::engine() == data::Engine::PostgreSQL)
                    ok = Database::exec(QStringLiteral("LOCK TABLE ") + Database::sqlName(table)
                                        + QStringLiteral(" IN EXCLUSIVE MODE"));
                holding.set_value(ok);
                release.get_future().wait();
            }
            Database::closeThreadConnection();
        });
        const bool held = qz::test::await(holding.get_future(), "the other batch to hold the table").value_or(false);
        if (held)
            fn();
        release.set_value();
        holder.join();
        ASSERT_TRUE(held);
    }
    // The one message of a failed cleaning: the start failure on SQLite, the failed
    // deletion on PostgreSQL (whose start takes no lock).
    static void fallaReportada(const QString &deleting)
    {
        const QStringList shown = test::shownTexts();
        ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('\n')).toStdString();
        const QString start = Database::engine() == data::Engine::SQLite
                                  ? QStringLiteral("Error: iniciando la transacción, Error : ")
                                  : deleting;
        EXPECT_TRUE(shown[0].startsWith(start)) << shown[0].toStdString();
        if (Database::engine() == data::Engine::SQLite) {
            EXPECT_TRUE(shown[0].endsWith(QStringLiteral("| El Proceso se cancelará."))) << shown[0].toStdString();
        }
        EXPECT_EQ(TestSeam::messages()[0].caption, QStringLiteral("Mensaje de Error"));
    }
};

TEST_F(CleaningTest, AccumulatorRowsGoByRangeTypeAndSituation)
{
    struct Case {
        const char *name;
        LimpiezaAcumulados p;
        QStringList remain;
    };
    const Case cases[] = {
        {"all types, every employee found",
         {kDesde, kHasta, false, {}, 1},
         {"A-antes", "A-despues", "X"}},
        {"one type",
         {kDesde, kHasta, true, QStringLiteral("CON"), 1},
         {"A-antes", "A-despues", "A-SI", "X"}},
        {"a type typed, then the box unchecked",
         {kDesde, kHasta, false, QStringLiteral("SI"), 1},
         {"A-antes", "A-despues", "X"}},
        {"Activo: exact text only",
         {kDesde, kHasta, false, {}, 3},
         {"A-antes", "A-despues", "L", "S", "T", "U", "X"}},
        {"Suspendido of one type",
         {kDesde, kHasta, true, QStringLiteral("CON"), 4},
         {"A-antes", "A-despues", "A-desde", "A-hasta", "A-SI", "L", "T", "U", "X"}},
        {"Nuevo: nobody", {kDesde, kHasta, false, {}, 2}, todos()},
        {"a choice beyond the list", {kDesde, kHasta, false, {}, 8}, todos()},
        {"range ending before it starts", {kHasta, kDesde, false, {}, 1}, todos()},
        {"one day", {kHasta, kHasta, false, {}, 1}, {"A-antes", "A-despues", "A-desde", "A-SI", "L", "S", "T", "U", "X"}},
    };
    for (const Case &c : cases) {
        acumulados();
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(payroll_setup::LimpiarAcumulados(c.p)) << c.name;
        EXPECT_EQ(quedan(), sorted(c.remain)) << c.name;
    }
    EXPECT_TRUE(test::shownTexts().isEmpty());
}

TEST_F(CleaningTest, ModeZeroCleansOnlyTheActiveTypesEmployees)
{
    db_.reset();
    db_ = std::make_unique<test::TestDatabase>(0);
    GLO.CODTIP = 1;
    persona(QStringLiteral("A"), QStringLiteral("Activo"));
    persona(QStringLiteral("B"), QStringLiteral("Activo"), 2);
    Table pta(PTA);
    for (const char *ficha : {"A", "B"}) {
        PTA.clear();
        PTA.FICHA = QString::fromLatin1(ficha);
        PTA.CONTROL = PTA.FICHA;
        PTA.FECHA = kDentro;
        ASSERT_TRUE(pta.add());
    }
    EXPECT_TRUE(payroll_setup::LimpiarAcumulados({kDesde, kHasta, false, {}, 1}));
    EXPECT_EQ(quedan(), QStringList{QStringLiteral("B")});
}

TEST_F(CleaningTest, TimeSheetsInTheRangeGoWithTheirLines)
{
    const struct {
        const char *name;
        qint32 desde, hasta;
        const char *remain;
    } cases[] = {
        {"range ending before it starts", kHasta, kDesde, kTodasLasHojas},
        {"both ends included", kDesde, kHasta, "3 4 | 3 3 4 4 9 9"},
    };
    hojas();
    for (const auto &c : cases) {
        EXPECT_TRUE(payroll_setup::LimpiarHojasTiempo(c.desde, c.hasta)) << c.name;
        EXPECT_EQ(hojasQuedan(), QString::fromLatin1(c.remain)) << c.name;
    }
    EXPECT_TRUE(test::shownTexts().isEmpty());
}

// The please-wait window names what goes: each accumulator row's employee in control
// order; each sheet, then the employee of each of its lines.
TEST_F(CleaningTest, EachRowAndSheetIsNamedAsItGoes)
{
    acumulados();
    hojas();
    Table hth(HTH);
    HTH.clear();
    HTH.NUMHOJA = 6; // no lines
    HTH.CODTIP = 1;
    HTH.FECHA = kDentro;
    ASSERT_TRUE(hth.add()) << hth.errorText().toStdString();

    QStringList named;
    QString error;
    ASSERT_TRUE(server::deleteAccumulatorsOfPeriod(kDesde, kHasta, QString(), QString(), &error,
                                                   [&](const QString &ficha) { named << ficha; }))
        << error.toStdString();
    EXPECT_EQ(named, QStringList({"A", "A", "A", "L", "S", "T", "U"})) << "A-SI, A-desde, A-hasta, L, S, T, U";
    named.clear();
    ASSERT_TRUE(server::deleteTimeSheetsOfPeriod(kDesde, kHasta, &error, [&](qint32 hoja, const QString &ficha) {
        named << QString::number(hoja) + (ficha.isNull() ? QString() : QLatin1Char(' ') + ficha);
    })) << error.toStdString();
    EXPECT_EQ(named, QStringList({"1 A", "1 S", "2 A", "2 S", "5 A", "5 S", "6"}));
    EXPECT_EQ(hojasQuedan(), QStringLiteral("3 4 | 3 3 4 4 9 9"));
}

TEST_F(CleaningTest, AFailedDeletionLeavesEverything)
{
    acumulados();
    fallaEnTipo(QStringLiteral("SI"));
    EXPECT_FALSE(payroll_setup::LimpiarAcumulados({kDesde, kHasta, false, {}, 1}));
    EXPECT_EQ(quedan(), todos());

    // The header fails after its lines were deleted: the lines come back.
    hojas();
    const QString hth = Database::sqlName(QZNOMHTH::def());
    QString error;
    if (Database::engine() == data::Engine::SQLite) {
        const int dot = int(hth.lastIndexOf(QLatin1Char('.')));
        ASSERT_TRUE(Database::exec(QStringLiteral("CREATE TRIGGER %1.falla_hth BEFORE DELETE ON %2 "
                                                  "BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END")
                                       .arg(hth.left(dot), hth.mid(dot + 1)),
                                   {}, &error))
            << error.toStdString();
    } else {
        const QString fn = hth.left(hth.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".falla_hth()");
        ASSERT_TRUE(Database::exec(QStringLiteral("CREATE FUNCTION %1 RETURNS trigger AS $$ BEGIN "
                                                  "RAISE EXCEPTION 'falla inyectada'; END $$ LANGUAGE plpgsql")
                                       .arg(fn),
                                   {}, &error))
            << error.toStdString();
        ASSERT_TRUE(Database::exec(QStringLiteral("CREATE TRIGGER falla_hth BEFORE DELETE ON %1 FOR EACH ROW "
                                                  "EXECUTE FUNCTION %2")
                                       .arg(hth, fn),
                                   {}, &error))
            << error.toStdString();
    }
    EXPECT_FALSE(payroll_setup::LimpiarHojasTiempo(kDesde, kHasta));
    EXPECT_EQ(hojasQuedan(), QString::fromLatin1(kTodasLasHojas));

    const QStringList shown = test::shownTexts();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Error eliminando acumulados| Error: "))) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Error eliminando hojas de tiempo| Error: "))) << shown[1].toStdString();
    for (const QString &s : shown)
        EXPECT_TRUE(s.contains(QStringLiteral("falla inyectada"))) << s.toStdString();
}

TEST_F(CleaningTest, AnotherBatchHoldingTheTablesCancelsTheCleaning)
{
    acumulados();
    mientrasOtroBloquea(QZNOMPTA::def(), [] {
        EXPECT_FALSE(payroll_setup::LimpiarAcumulados({kDesde, kHasta, false, {}, 1}));
    });
    EXPECT_EQ(quedan(), todos());
    fallaReportada(QStringLiteral("Error eliminando acumulados| Error: "));

    TestSeam::clear();
    hojas();
    mientrasOtroBloquea(QZNOMHTD::def(), [] { EXPECT_FALSE(payroll_setup::LimpiarHojasTiempo(kDesde, kHasta)); });
    EXPECT_EQ(hojasQuedan(), QString::fromLatin1(kTodasLasHojas));
    fallaReportada(QStringLiteral("Error eliminando hojas de tiempo| Error: "));
}

TEST_F(CleaningTest, AccumulatorWindowRefusesThenCleansTheChosenTypeAndSituation)
{
    acumulados();
    struct Run {
        const char *name;
        std::function<void(ui::Window &)> fill;
        int answer; // the confirmation's answer, 0 when none is asked
        const char *warning;
    };
    const auto fechas = [](ui::Window &w) {
        w.type(QStringLiteral("fechaDesde"), formatDate(kDesde));
        w.type(QStringLiteral("fechaHasta"), formatDate(kHasta));
    };
    const Run refused[] = {
        {"no dates", [](ui::Window &) {}, 0, "No ha indicado alguna fecha"},
        {"one type, none given",
         [&](ui::Window &w) {
             fechas(w);
             w.findChild<QCheckBox *>(QStringLiteral("unSoloTipo"))->setChecked(true);
         },
         0, "No ha indicado el tipo de acumulado."},
        {"No at the confirmation", fechas, ui::BtnNo, nullptr},
    };
    for (const Run &r : refused) {
        TestSeam::clear();
        if (r.answer)
            TestSeam::answer(r.answer);
        bool closed = false;
        ui::TestSeam::onOpen(QStringLiteral("Limpiar_Acumulados"), [&](ui::Window &w) {
            r.fill(w);
            w.press(QStringLiteral("&Procesar"));
            closed = !w.isVisible();
        });
        EXPECT_TRUE(ui::callProcedure(QStringLiteral("Limpiar_Acumulados"))) << r.name;
        EXPECT_TRUE(closed) << r.name;
        EXPECT_EQ(quedan(), todos()) << r.name;
        const QList<ui::ShownMessage> shown = TestSeam::messages();
        ASSERT_EQ(shown.size(), 1) << r.name;
        if (r.warning) {
            EXPECT_EQ(shown[0].text, QString::fromUtf8(r.warning)) << r.name;
            EXPECT_EQ(shown[0].caption, QStringLiteral("Mensaje de advertencia")) << r.name;
        } else {
            EXPECT_EQ(shown[0].text, QStringLiteral("¿Está Ud. Seguro de ejecutar este Proceso?|Este proceso puede demorar."));
        }
    }
    EXPECT_EQ(GLO.FECHADESDE, kDesde); // the range stays for the next window
    EXPECT_EQ(GLO.FECHAHASTA, kHasta);

    // An unknown type opens the lookup, whose choice replaces it; "Activo" is chosen.
    TestSeam::clear();
    fake(QStringLiteral("SelectQzNomTacxxx"), [] {
        EXPECT_EQ(TAC.COD_TAC, QStringLiteral("ZZ"));
        EXPECT_EQ(GlobalRequest, SelectRecord);
        TAC.COD_TAC = QStringLiteral("CON");
        GlobalResponse = RequestCompleted;
    });
    bool hiddenAtFirst = false;
    QString chosen;
    TestSeam::answer(ui::BtnYes);
    ui::TestSeam::onOpen(QStringLiteral("Limpiar_Acumulados"), [&](ui::Window &w) {
        hiddenAtFirst = !w.control(QStringLiteral("tipoAcumulado"))->isVisible();
        w.findChild<QCheckBox *>(QStringLiteral("unSoloTipo"))->setChecked(true);
        w.type(QStringLiteral("tipoAcumulado"), QStringLiteral("ZZ"));
        chosen = w.text(QStringLiteral("tipoAcumulado"));
        w.findChild<QRadioButton *>(QStringLiteral("situacion3"))->setChecked(true);
        w.press(QStringLiteral("&Procesar"));
    });
    EXPECT_TRUE(ui::callProcedure(QStringLiteral("Limpiar_Acumulados")));
    EXPECT_TRUE(hiddenAtFirst);
    EXPECT_EQ(chosen, QStringLiteral("CON"));
    EXPECT_EQ(calls(), QStringList{QStringLiteral("SelectQzNomTacxxx")});
    EXPECT_EQ(GLO.EDOPARAELIMINAR, 3);
    EXPECT_EQ(GlobalResponse, RequestCompleted);
    EXPECT_EQ(quedan(), sorted({"A-antes", "A-despues", "A-SI", "L", "S", "T", "U", "X"}));
    EXPECT_EQ(ui::windowMenLines().value(1), QStringLiteral("Procesando Ficha Número A"));
}

TEST_F(CleaningTest, TimeSheetWindowCleansTheRangeItShows)
{
    hojas();
    GLO.FECHADESDE = kDesde;
    GLO.FECHAHASTA = kDentro;
    TestSeam::answer(ui::BtnYes);
    QString shownFrom;
    ui::TestSeam::onOpen(QStringLiteral("Limpiar_HojasTiempo"), [&](ui::Window &w) {
        shownFrom = w.text(QStringLiteral("fechaDesde"));
        w.type(QStringLiteral("fechaHasta"), formatDate(kHasta));
        w.press(QStringLiteral("&Procesar"));
    });
    EXPECT_TRUE(ui::callProcedure(QStringLiteral("Limpiar_HojasTiempo")));
    EXPECT_EQ(shownFrom, formatDate(kDesde));
    EXPECT_EQ(hojasQuedan(), QStringLiteral("3 4 | 3 3 4 4 9 9"));
    EXPECT_EQ(ui::windowMenLines(), QStringList({"Un Momento Por favor... ", "Procesando Hoja Número 5",
                                                 "Procesando Ficha Número S"}));
    EXPECT_EQ(test::shownTexts().size(), 1); // the confirmation only
    EXPECT_EQ(GLO.ENTER, 1);

    // Without dates: the warning, and nothing more goes.
    GLO.FECHADESDE = 0;
    TestSeam::clear();
    ui::TestSeam::onOpen(QStringLiteral("Limpiar_HojasTiempo"),
                         [](ui::Window &w) { w.press(QStringLiteral("&Procesar")); });
    EXPECT_TRUE(ui::callProcedure(QStringLiteral("Limpiar_HojasTiempo")));
    EXPECT_EQ(test::shownTexts(), QStringList{QStringLiteral("No ha indicado alguna fecha")});
    EXPECT_EQ(hojasQuedan(), QStringLiteral("3 4 | 3 3 4 4 9 9"));
}

} // namespace

// The type selects the rows deleted: a text longer than a type code is no type (not the
// type it starts with: the list opens), and one past the entry's width is refused whole.
TEST_F(CleaningTest, ATypeLongerThanATypeCodeSelectsNoType)
{
    acumulados();
    tipo(QStringLiteral("SALINT"), QStringLiteral("Salario Integral Anual"));
    fake(QStringLiteral("SelectQzNomTacxxx"), [] { GlobalResponse = RequestCancelled; });
    ui::TestSeam::onOpen(QStringLiteral("Limpiar_Acumulados"), [&](ui::Window &w) {
        w.findChild<QCheckBox *>(QStringLiteral("unSoloTipo"))->setChecked(true);
        w.type(QStringLiteral("tipoAcumulado"), QStringLiteral("SALINTX"));
        w.type(QStringLiteral("tipoAcumulado"), QString(20, QLatin1Char('S')));
        w.press(QStringLiteral("&Cancelar"));
    });
    EXPECT_TRUE(ui::callProcedure(QStringLiteral("Limpiar_Acumulados")));
    EXPECT_EQ(calls(), QStringList{QStringLiteral("SelectQzNomTacxxx")});
    EXPECT_EQ(test::shownTexts(), QStringList{QStringLiteral("El texto indicado excede el largo del campo (19 caracteres).")});
    EXPECT_EQ(quedan(), todos());
}
