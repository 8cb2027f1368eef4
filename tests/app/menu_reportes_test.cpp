// The "Reportes y formatos especiales" menu of row 192: numbering of its submenus and items, the
// choice of an item, and the rebuild after the report administrator.
#include "AppFixture.h"

#include "app/MenuReportes.h"
#include "platform/Ini.h"
#include "siblings/Libraries.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

using namespace apptest;
using qz::app::MainPersonal;
using qz::app::ReportRow;

namespace {

ReportRow group(qint32 code, const char *text) { return {code, {}, QString::fromUtf8(text), QStringLiteral("   "), {}, {}}; }
ReportRow report(qint32 code, const char *number, const char *text, const QString &file)
{
    return {code, QString::fromUtf8(number), QString::fromUtf8(text), QStringLiteral("R"), file, {}};
}

TEST(MenuReportesModel, GroupsAndItemsAreNumberedInKeyOrder)
{
    const auto m = qz::app::buildReportMenuModel({report(1, "7", "Suelto", QStringLiteral("s.rpt")), group(2, "A"),
                                                  report(3, "10", "Uno", QStringLiteral("uno.rpt")),
                                                  report(4, " 11", "Dos", QStringLiteral("dos.rpt")), group(5, "B"),
                                                  report(6, "12", "Tres", QStringLiteral("tres.rpt"))});
    ASSERT_EQ(m.groups.size(), 2);
    EXPECT_EQ(m.groups[0].number, -1001);
    EXPECT_EQ(m.groups[1].number, -1002);
    ASSERT_EQ(m.items.size(), 4);
    const int expectedGroup[] = {0, -1001, -1001, -1002}; // before any group: row 192 itself
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.items[i].item, 2000 + i);
        EXPECT_EQ(m.items[i].grupo, expectedGroup[i]);
    }
    EXPECT_EQ(m.items[2].numero, 11);
    EXPECT_TRUE(qz::app::buildReportMenuModel({}).items.isEmpty());
}

void addReportRow(const ReportRow &r)
{
    qz::data::Table rpt(qz::RPT);
    qz::RPT.clear();
    qz::RPT.CODIGO = r.codigo;
    qz::RPT.NUMREPORTE = r.numReporte;
    qz::RPT.DESCRIPCION = r.descripcion;
    qz::RPT.TIPO = r.tipo;
    qz::RPT.ARCHIVO = r.archivo;
    ASSERT_TRUE(rpt.add()) << rpt.errorText().toStdString();
}

int actionsIn(QMenu *m)
{
    int n = 0;
    for (QAction *a : m->actions())
        n += !a->isSeparator() && !a->menu();
    return n;
}

TEST_F(FrameTest, ReportMenuIsBuiltChosenAndRebuiltOnce)
{
    prepare(1);
    login();
    counters(row14(1));
    qz::sistemasIni().write(qz::kSeccionSistemas, QStringLiteral("CanTMenu"), QStringLiteral("1"));
    const QString longFile = QString(90, QLatin1Char('x'));
    addReportRow(group(1, "A"));
    addReportRow(report(2, "1", "Reporte 1", QStringLiteral("r1.rpt")));
    addReportRow(report(3, "2", "Reporte 2", longFile));
    addReportRow(group(4, "B"));
    addReportRow(report(5, "3", "Reporte 3", QStringLiteral("r3.rpt")));
    fake(QStringLiteral("PROCESOS"));
    fake(QStringLiteral("ADMINISTRADORREPORTES_BR"), [] { EXPECT_TRUE(fakeCalls().size() > 0); });

    runFrame([&](MainPersonal &f) {
        qz::app::MenuReportes *menu = f.menuReportes();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->submenu(-1001), nullptr);
        ASSERT_NE(menu->submenu(-1002), nullptr);
        EXPECT_EQ(actionsIn(menu->submenu(-1001)), 2);
        EXPECT_EQ(actionsIn(menu->submenu(-1002)), 1);

        qz::GLO.REPORTES = QStringLiteral("/reportes");
        menu->item(-2001)->trigger();
        EXPECT_EQ(qz::siblings::procesosReportCode(), QStringLiteral("3"));
        EXPECT_EQ(qz::ReportKit::reportFile, longFile.left(80));
        EXPECT_EQ(qz::ReportKit::searchPath, QStringLiteral("/reportes"));

        f.takeAccepted(68); // the administrator removes the items while it runs
        EXPECT_EQ(menu->ColaReportes().size(), 0);
        QCoreApplication::sendPostedEvents(&f);
        // A second notice while the items exist must not add them twice.
        QCoreApplication::postEvent(&f, new QEvent(QEvent::Type(MainPersonal::kReportsChangedEvent)));
        QCoreApplication::sendPostedEvents(&f);
        EXPECT_EQ(actionsIn(menu->submenu(-1001)), 2);
        EXPECT_EQ(actionsIn(menu->submenu(-1002)), 1);
        ASSERT_EQ(menu->ColaReportes().size(), 3);
        EXPECT_EQ(menu->ColaReportes().first().item, 2000);
        EXPECT_NE(menu->item(-2002), nullptr);
    });
}

TEST_F(FrameTest, NoReportMenuWhenTheSettingIsZero)
{
    prepare(1);
    login();
    counters(row14(1));
    addReportRow(group(1, "A"));
    addReportRow(report(2, "1", "Reporte 1", QStringLiteral("r1.rpt")));
    runFrame([&](MainPersonal &f) {
        EXPECT_EQ(f.menuReportes()->submenu(-1001), nullptr);
        EXPECT_TRUE(f.menuReportes()->ColaReportes().isEmpty());
    });
}

} // namespace
