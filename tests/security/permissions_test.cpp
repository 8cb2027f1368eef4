// The permission string's two rules and what the frame hides for a user, its
// company and the database mode.
#include "security/Permissions.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <initializer_list>
#include <utility>

using qz::security::deniedOnZero;
using qz::security::FrameContext;
using qz::security::frameVisibility;
using qz::security::FrameVisibility;
using qz::security::granted;
using qz::security::switchedOn;

namespace {

// A 100-position string of '1' with some positions changed.
QString perm(std::initializer_list<std::pair<int, char>> changes = {}, int length = 100)
{
    QString s(length, QLatin1Char('1'));
    for (const auto &[pos, c] : changes)
        s[pos - 1] = QLatin1Char(c);
    return s;
}

FrameContext everything()
{
    FrameContext c;
    c.permissions = perm();
    c.administrator = 1;
    c.levels = {1, 1, 1, 1, 1};
    c.manejacon = 1;
    c.convertidor = 1;
    c.sistema = 1;
    return c;
}

QSet<int> set(std::initializer_list<int> l) { return QSet<int>(l.begin(), l.end()); }

} // namespace

TEST(PermissionRules, PositionIsReadUnderItsRule)
{
    struct Case {
        const char *what;
        QString s;
        int pos;
        bool hideRuleGrants, on, zeroDenies;
    };
    const Case cases[] = {
        {"1 grants and switches on", QStringLiteral("1"), 1, true, true, false},
        {"any other digit grants but does not switch on", QStringLiteral("7"), 1, true, false, false},
        {"0 denies", QStringLiteral("0"), 1, false, false, true},
        {"blank denies like 0 but leaves a 0-only field enabled", QStringLiteral(" "), 1, false, false, false},
        {"a letter denies", QStringLiteral("S"), 1, false, false, false},
        {"beyond a short string denies", QStringLiteral("111"), 4, false, false, false},
        {"position 0 does not exist", QStringLiteral("111"), 0, false, false, false},
        {"the n-th character counts from 1", QStringLiteral("10"), 2, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(granted(c.s, c.pos), c.hideRuleGrants);
        EXPECT_EQ(switchedOn(c.s, c.pos), c.on);
        EXPECT_EQ(deniedOnZero(c.s, c.pos), c.zeroDenies);
    }
}

TEST(FrameVisibilityRules, FullRightsHideOnlyTheConsolidatedControls)
{
    const FrameVisibility v = frameVisibility(everything());
    EXPECT_EQ(v.hidden, set({194, 265, 303, 304, 307}));
    EXPECT_TRUE(v.alertKeys.isEmpty());
}

// One denied or changed input at a time: which rows and buttons are hidden, which
// stay, which keys go.
TEST(FrameVisibilityRules, TableOfCases)
{
    struct Case {
        const char *what;
        FrameContext ctx;
        QSet<int> hidden;
        QSet<int> shown;
        QSet<QString> keys;
    };
    auto with = [](auto change) {
        FrameContext c = everything();
        change(c);
        return c;
    };
    const QSet<QString> none;
    const Case cases[] = {
        {"position 12 '0': employees rows, button and F5",
         with([](FrameContext &c) { c.permissions = perm({{12, '0'}}); }), set({79, 81, 264}), set({78, 80, 82}),
         {QStringLiteral("F5")}},
        {"position 12 blank counts as '0'", with([](FrameContext &c) { c.permissions = perm({{12, ' '}}); }),
         set({79, 81, 264}), set({78}), {QStringLiteral("F5")}},
        {"position 12 not a digit denies", with([](FrameContext &c) { c.permissions = perm({{12, 'N'}}); }),
         set({79, 81, 264}), set({78}), {QStringLiteral("F5")}},
        {"position 9: formulas group, both buttons, F3 and F4",
         with([](FrameContext &c) { c.permissions = perm({{9, '0'}}); }), set({58, 66, 300, 305}), set({57, 67}),
         {QStringLiteral("F3"), QStringLiteral("F4")}},
        {"position 19: payroll group, separator 95, button 266, F6 F7",
         with([](FrameContext &c) { c.permissions = perm({{19, '0'}}); }), set({88, 95, 266}), set({87, 96}),
         {QStringLiteral("F6"), QStringLiteral("F7")}},
        {"position 22: benefits group and button, F10 (no separator)",
         with([](FrameContext &c) { c.permissions = perm({{22, '0'}}); }), set({104, 269}), set({103, 106}),
         {QStringLiteral("F10")}},
        {"33 granted, 34 denied: time-sheet button hidden, payroll group stays",
         with([](FrameContext &c) { c.permissions = perm({{34, '0'}}); }), set({299}), set({88, 89, 266}), none},
        {"33 denied alone hides the time-sheet button too",
         with([](FrameContext &c) { c.permissions = perm({{33, ' '}}); }), set({299}), set({88}), none},
        {"contracts kept by the company but position 6 denied: contracts group hidden; position 36 "
         "shows separator 45 although position 6 hid it",
         with([](FrameContext &c) { c.permissions = perm({{6, '0'}}); }), set({38, 37}), set({41, 45}), none},
        {"company keeps no contracts: hidden even with position 6",
         with([](FrameContext &c) { c.manejacon = 0; }), set({38, 37}), set({41, 45}), none},
        {"position 36 denied: works group hidden",
         with([](FrameContext &c) { c.permissions = perm({{36, '0'}}); }), set({41, 45}), set({38, 37}), none},
        {"position 5 hides separator 37, the contracts rule shows it again",
         with([](FrameContext &c) { c.permissions = perm({{5, '0'}}); }), set({31}), set({37, 38}), none},
        {"no administrator: user types and audit, SQL connection",
         with([](FrameContext &c) { c.administrator = 0; }), set({27, 28, 74, 75}), set({26, 29}), none},
        {"mode 0: SQL connection rows hidden even for an administrator",
         with([](FrameContext &c) { c.sistema = 0; }), set({74, 75}), set({27, 28, 193, 71}), none},
        {"mode 2: report rows 193 and 71 hidden", with([](FrameContext &c) { c.sistema = 2; }), set({193, 71}),
         set({74, 75, 69, 70}), none},
        {"levels 2, 4 and 5 unused", with([](FrameContext &c) { c.levels = {1, 0, 1, 0, 0}; }), set({6, 8, 9}),
         set({5, 7}), none},
        {"import row only with Convertidor 1", with([](FrameContext &c) { c.convertidor = 2; }), set({118}),
         set({117, 119}), none},
        {"menu 11 denied: F5 goes with the menu it sits in",
         with([](FrameContext &c) { c.permissions = perm({{11, '0'}}); }), set({78}), set({79, 264}),
         {QStringLiteral("F5")}},
        {"menu 18 denied: F6 to F10 go with it", with([](FrameContext &c) { c.permissions = perm({{18, '0'}}); }),
         set({87}), set({266, 267, 268, 269, 299}),
         {QStringLiteral("F6"), QStringLiteral("F7"), QStringLiteral("F8"), QStringLiteral("F9"),
          QStringLiteral("F10")}},
        {"position 39 hides nothing", with([](FrameContext &c) { c.permissions = perm({{39, '0'}}); }), {}, {}, none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const FrameVisibility v = frameVisibility(c.ctx);
        for (int n : c.hidden)
            EXPECT_TRUE(v.isHidden(n)) << "should be hidden: " << n;
        for (int n : c.shown)
            EXPECT_FALSE(v.isHidden(n)) << "should be shown: " << n;
        EXPECT_EQ(v.alertKeys, c.keys);
        // Nothing beyond what the case names (and the consolidated controls) is hidden.
        QSet<int> extra = v.hidden - c.hidden - set({194, 265, 303, 304, 307});
        EXPECT_TRUE(extra.isEmpty()) << "also hidden: " << extra.values().value(0);
    }
}

TEST(FrameVisibilityRules, UnreadableUserRowHidesEveryGatedRow)
{
    FrameContext c = everything();
    c.permissions.reset();
    const FrameVisibility v = frameVisibility(c);
    for (int n : {1, 2, 3, 4, 10, 11, 30, 31, 37, 38, 45, 41, 46, 50, 51, 57, 58, 66, 67, 73, 78, 79, 81, 82, 83, 84,
                  85, 86, 87, 88, 95, 96, 100, 101, 103, 104, 106, 111, 134, 143, 192, 264, 266, 267, 268, 269, 299,
                  300, 305})
        EXPECT_TRUE(v.isHidden(n)) << n;
    EXPECT_EQ(v.alertKeys.size(), 8);
    // Rows no position gates stay.
    for (int n : {195, 199, 212, 218, 273, 306})
        EXPECT_FALSE(v.isHidden(n)) << n;
}

TEST(FrameVisibilityRules, ShortStringDeniesTheMissingPositions)
{
    FrameContext c = everything();
    c.permissions = perm({}, 11); // positions 1..11 only
    const FrameVisibility v = frameVisibility(c);
    EXPECT_FALSE(v.isHidden(1));
    EXPECT_FALSE(v.isHidden(78));
    EXPECT_TRUE(v.isHidden(79));  // 12
    EXPECT_TRUE(v.isHidden(87));  // 18
    EXPECT_TRUE(v.isHidden(299)); // 33, 34
    EXPECT_TRUE(v.isHidden(41));  // 36
}

TEST(FrameVisibilityRules, ConsolidatedTypeShowsItsOwnSet)
{
    FrameContext c = everything();
    c.consolidated = true;
    const FrameVisibility v = frameVisibility(c);
    for (int n : {265, 303, 304, 307, 194, 1, 67, 75, 76, 77, 111, 143, 192})
        EXPECT_FALSE(v.isHidden(n)) << n;
    for (int n : {2, 5, 9, 11, 27, 28, 38, 41, 58, 73, 74, 78, 79, 87, 88, 106, 134, 264, 266, 267, 268, 269, 299,
                  300, 305})
        EXPECT_TRUE(v.isHidden(n)) << n;
    EXPECT_EQ(v.alertKeys.size(), 8);

    // The three menus come back only when their positions grant.
    c.permissions = perm({{23, '0'}, {25, ' '}});
    const FrameVisibility w = frameVisibility(c);
    EXPECT_TRUE(w.isHidden(111));
    EXPECT_TRUE(w.isHidden(143));
    EXPECT_FALSE(w.isHidden(192));

    // Without a server mode the consolidated set does not apply.
    c.permissions = perm();
    c.sistema = 0;
    const FrameVisibility z = frameVisibility(c);
    EXPECT_TRUE(z.isHidden(304));
    EXPECT_FALSE(z.isHidden(79));
}

// Each position denied alone, all else granted: exactly the rows and buttons of its
// line are hidden, with the keys of its line and those of the rows it puts out of
// reach. Positions 5 and 6 meet the contracts and works rules that follow the table.
TEST(FrameVisibilityRules, EveryPositionHidesExactlyItsLine)
{
    struct Line {
        int position;
        QSet<int> hidden;
        QSet<QString> keys;
    };
    const QSet<QString> none;
    const QSet<QString> f3f4{QStringLiteral("F3"), QStringLiteral("F4")};
    const QSet<QString> f6toF10{QStringLiteral("F6"), QStringLiteral("F7"), QStringLiteral("F8"), QStringLiteral("F9"),
                                QStringLiteral("F10")};
    const Line lines[] = {
        {1, set({1}), f3f4},
        {2, set({2, 3}), none},
        {3, set({4, 10}), none},
        {4, set({11, 30}), none},
        {5, set({31}), none},        // separator 37 comes back with the contracts group
        {6, set({38, 37}), none},    // separator 45 comes back with the works group
        {7, set({46, 50}), none},
        {8, set({51, 57}), none},
        {9, set({58, 66, 305, 300}), f3f4},
        {10, set({67, 73}), none},
        {11, set({78}), {QStringLiteral("F5")}},
        {12, set({79, 81, 264}), {QStringLiteral("F5")}},
        {13, set({82}), none},
        {14, set({83}), none},
        {15, set({84}), none},
        {16, set({85}), none},
        {17, set({86}), none},
        {18, set({87}), f6toF10},
        {19, set({88, 95, 266}), {QStringLiteral("F6"), QStringLiteral("F7")}},
        {20, set({96, 100, 267}), {QStringLiteral("F8")}},
        {21, set({101, 103, 268}), {QStringLiteral("F9")}},
        {22, set({104, 269}), {QStringLiteral("F10")}},
        {23, set({111}), none},
        {24, set({134}), none},
        {25, set({143}), none},
        {26, set({192}), none},
        {27, set({106}), none},
        {33, set({299}), none},
        {34, set({299}), none},
        {36, set({41, 45}), none},
    };
    const QSet<int> consolidatedOnly = set({194, 265, 303, 304, 307});
    for (const Line &l : lines) {
        SCOPED_TRACE(l.position);
        FrameContext c = everything();
        c.permissions = perm({{l.position, '0'}});
        const FrameVisibility v = frameVisibility(c);
        EXPECT_EQ(v.hidden, l.hidden + consolidatedOnly);
        EXPECT_EQ(v.alertKeys, l.keys);
    }
}

// The consolidated type hides exactly its listed rows and buttons and every
// function key, and shows its own controls.
TEST(FrameVisibilityRules, ConsolidatedHideSetIsExact)
{
    QSet<int> listed = set({27, 28, 30, 31, 37, 38, 41, 45, 46, 50, 51, 57, 58, 66, 73, 74, 78, 79, 81, 82, 83, 84,
                            85, 86, 87, 88, 95, 96, 100, 101, 103, 104, 106, 134, 264, 266, 267, 268, 269, 299, 300,
                            305});
    for (int n = 2; n <= 11; ++n)
        listed.insert(n);
    for (int sistema : {1, 2}) {
        SCOPED_TRACE(sistema);
        FrameContext c = everything();
        c.sistema = sistema;
        c.consolidated = true;
        const FrameVisibility v = frameVisibility(c);
        // Mode 2 also hides the two old report generator rows.
        EXPECT_EQ(v.hidden, sistema == 2 ? listed + set({71, 193}) : listed);
        EXPECT_EQ(v.alertKeys.size(), 8);
    }
}
