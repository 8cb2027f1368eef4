// The frame's menu table, its country wording and the dashboard's plain rules.
#include "app/Dashboard.h"
#include "app/MenuModel.h"
#include "security/Permissions.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace qz::app;

TEST(MenuModel, TreeIsWellFormed)
{
    const auto &rows = menuRows();
    EXPECT_EQ(rows.size(), 209); // rows 1..202 and 212..218
    EXPECT_EQ(frameButtons().size(), 14);
    QSet<int> seen;
    int last = 0;
    for (const FrameItem &r : rows) {
        SCOPED_TRACE(r.number);
        EXPECT_GT(r.number, last);
        last = r.number;
        if (r.parent != 0) {
            // A row sits in a menu declared before it.
            ASSERT_TRUE(seen.contains(r.parent));
            const FrameItem *p = findItem(r.parent);
            EXPECT_TRUE(p->kind == RowKind::Menu || p->kind == RowKind::Submenu);
        } else {
            EXPECT_EQ(r.kind, RowKind::Menu);
        }
        if (r.kind == RowKind::Item) {
            EXPECT_NE(r.action, RowAction::None);
        }
        seen.insert(r.number);
    }
    EXPECT_EQ(childrenOf(0), (QList<int>{1, 78, 87, 111, 134, 143, 192, 195, 199, 212}));
    EXPECT_EQ(childrenOf(12), (QList<int>{13, 14}));
    EXPECT_EQ(childrenOf(38), (QList<int>{39, 40}));
    EXPECT_EQ(findItem(41)->parent, 1); // works sit beside contracts, not inside
    EXPECT_EQ(findItem(106)->parent, 87);
}

TEST(MenuModel, TextsAndTargetsAsTheWindowHasThem)
{
    EXPECT_EQ(findItem(5)->text, QStringLiteral("&Organización Nivel 1          "));
    EXPECT_EQ(findItem(61)->text, QStringLiteral("Constantes del  &personal     [F3]"));
    EXPECT_EQ(findItem(192)->text, QStringLiteral("&Reportes y formatos especiales\u00A0\u00A0\u00A0\u00A0"));
    EXPECT_EQ(findItem(198)->text, QStringLiteral("&Pegar   "));
    EXPECT_EQ(findItem(265)->text, QStringLiteral("nóminas cosolidadas"));
    EXPECT_EQ(findItem(303)->text, QStringLiteral("integrantes consolidades"));

    const FrameItem *empresa = findItem(2);
    EXPECT_EQ(empresa->action, RowAction::CompanyForm);
    EXPECT_EQ(empresa->procedure, QStringLiteral("UPDATEQZNOMPAR"));
    EXPECT_EQ(empresa->request, 2);
    EXPECT_EQ(findItem(135)->request, 2);
    EXPECT_EQ(findItem(26)->procedure, QStringLiteral("NACIONALIDADES_BRW"));
    EXPECT_EQ(findItem(26)->library, QStringLiteral("ZUNDARIL"));
    EXPECT_EQ(findItem(125)->procedure, QStringLiteral("ExcelNomina1_Win"));
    EXPECT_EQ(findItem(307)->action, RowAction::ConsolidateEmployees);

    // Exactly the employee and payroll procedures refresh the dashboard.
    QSet<int> refreshing;
    for (const FrameItem &r : menuRows())
        if (r.refreshesDashboard)
            refreshing.insert(r.number);
    for (const FrameItem &b : frameButtons())
        if (b.refreshesDashboard)
            refreshing.insert(b.number);
    EXPECT_EQ(refreshing, (QSet<int>{79, 91, 99, 102, 105, 264, 266, 267, 268, 269}));
}

// Every key named in a row's text goes when its row, or a menu it sits in, is hidden.
TEST(MenuModel, KeysFollowTheirRowsReach)
{
    auto perm = [](int denied) {
        QString s(100, QLatin1Char('1'));
        s[denied - 1] = QLatin1Char('0');
        return s;
    };
    for (int position = 1; position <= 40; ++position) {
        for (bool consolidated : {false, true}) {
            qz::security::FrameContext c;
            c.permissions = perm(position);
            c.administrator = 1;
            c.levels = {1, 1, 1, 1, 1};
            c.manejacon = 1;
            c.consolidated = consolidated;
            const auto v = qz::security::frameVisibility(c);
            for (const FrameItem &r : menuRows()) {
                if (r.key.isEmpty())
                    continue;
                bool reachable = true;
                for (const FrameItem *p = &r; p; p = p->parent ? findItem(p->parent) : nullptr)
                    reachable = reachable && !v.isHidden(p->number);
                EXPECT_EQ(v.alertKeys.contains(r.key), !reachable)
                    << "position " << position << " row " << r.number << " consolidated " << consolidated;
            }
        }
    }
}

TEST(MenuModel, PlanillaWordingForCountry507)
{
    EXPECT_EQ(textFor(12, findItem(12)->text, QStringLiteral("507")), QStringLiteral("Tipos de planilla"));
    EXPECT_EQ(textFor(14, findItem(14)->text, QStringLiteral("507")), QStringLiteral("Tipos de planilla"));
    EXPECT_EQ(textFor(91, findItem(91)->text, QStringLiteral("507")),
              QStringLiteral("Planilla de &pago                  [F7]"));
    EXPECT_EQ(textFor(165, findItem(165)->text, QStringLiteral("507")),
              QStringLiteral("&Nómina (Datos del personal al momento de planilla)"));
    EXPECT_EQ(textFor(224, kNominaPago, QStringLiteral("507")), QStringLiteral("planilla pago"));
    EXPECT_EQ(textFor(304, findItem(304)->text, QStringLiteral("507")), QStringLiteral("consolidar planillas"));
    EXPECT_EQ(planillaWording().size(), 32);
    // Other countries keep the window's own texts.
    EXPECT_EQ(textFor(12, findItem(12)->text, QStringLiteral("58")), QStringLiteral("Tipos de nómina"));
    EXPECT_EQ(textFor(13, findItem(13)->text, QStringLiteral("507")), QStringLiteral("Grupos"));
}

TEST(Dashboard, CounterRowGoesToItsDisplays)
{
    QStringList row;
    for (int i = 1; i <= 14; ++i)
        row << QString::number(i * 10);
    Counters c;
    ASSERT_TRUE(applyCounterRow(row, c));
    EXPECT_EQ(c.TODOS, 10);
    EXPECT_EQ(c.ACTIVOS, 20);
    EXPECT_EQ(c.VACACIONES, 30);
    EXPECT_EQ(c.SUSPENDIDOS, 40);
    EXPECT_EQ(c.OTROS, 50);
    EXPECT_EQ(c.NORMALESABIERTAS, 60);
    EXPECT_EQ(c.NORMALESCERRADAS, 70);
    EXPECT_EQ(c.EGRESOABIERTAS, 80);
    EXPECT_EQ(c.EGRESOCERRADAS, 90);
    EXPECT_EQ(c.VACACIONABIERTAS, 100);
    EXPECT_EQ(c.VACACIONCERRADAS, 110);
    EXPECT_EQ(c.PRESTACIONABIERTAS, 120);
    EXPECT_EQ(c.PRESTACIONCERRADAS, 130);
    EXPECT_EQ(c.INACTIVOS, 140);
    EXPECT_EQ(c.TOTALNORMALES, 130);
    EXPECT_EQ(c.TOTALEGRESOS, 170);
    EXPECT_EQ(c.TOTALVACACIONES, 210);
    EXPECT_EQ(c.TOTALPRESTACIONES, 250);
}

TEST(Dashboard, MissingOrShortRowChangesNothing)
{
    QStringList good;
    for (int i = 1; i <= 14; ++i)
        good << QString::number(i);
    Counters c;
    ASSERT_TRUE(applyCounterRow(good, c));
    const Counters before = c;
    QString error;
    EXPECT_FALSE(applyCounterRow({}, c, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(c, before);
    QStringList shortRow = good.mid(0, 13);
    error.clear();
    EXPECT_FALSE(applyCounterRow(shortRow, c, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("13"))) << error.toStdString();
    EXPECT_EQ(c, before);
    // Text that is no number counts 0; a decimal text its whole part.
    QStringList odd = good;
    odd[0] = QStringLiteral("n/d");
    odd[1] = QStringLiteral(" 12.0 ");
    ASSERT_TRUE(applyCounterRow(odd, c));
    EXPECT_EQ(c.TODOS, 0);
    EXPECT_EQ(c.ACTIVOS, 12);
}

TEST(Dashboard, SmallRules)
{
    EXPECT_EQ(counterArgument(1), QStringLiteral("QZNOMMSSQL000001"));
    EXPECT_EQ(counterArgument(999999), QStringLiteral("QZNOMMSSQL999999"));
    EXPECT_EQ(descripcionMenu(2, QStringLiteral("Quincenal")), QStringLiteral("(2) Quincenal"));
    EXPECT_EQ(timerPeriod(100), 100);
    EXPECT_EQ(timerPeriod(1), 1);
    EXPECT_EQ(timerPeriod(0), 100);
    EXPECT_EQ(timerPeriod(500), 100);
    EXPECT_EQ(timerPeriod(-5), 100);
}
