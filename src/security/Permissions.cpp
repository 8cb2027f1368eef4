#include "security/Permissions.h"

#include <initializer_list>
#include <vector>

namespace qz::security {

namespace {

QChar at(const QString &permissions, int position)
{
    if (position < 1 || position > permissions.size())
        return QLatin1Char(' ');
    return permissions.at(position - 1);
}

struct PositionRule {
    int position;
    std::vector<int> hides;
    std::vector<const char *> keys;
};

// What each denied position hides. Position 33/34 (the time-sheet button) is a
// pair and handled apart.
const std::vector<PositionRule> &positionRules()
{
    static const std::vector<PositionRule> rules = {
        {1, {1}, {}},
        {2, {2, 3}, {}},
        {3, {4, 10}, {}},
        {4, {11, 30}, {}},
        {5, {31, 37}, {}},
        {6, {38, 45}, {}},
        {7, {46, 50}, {}},
        {8, {51, 57}, {}},
        {9, {58, 66, 305, 300}, {"F3", "F4"}},
        {10, {67, 73}, {}},
        {11, {78}, {}},
        {12, {79, 81, 264}, {"F5"}},
        {13, {82}, {}},
        {14, {83}, {}},
        {15, {84}, {}},
        {16, {85}, {}},
        {17, {86}, {}},
        {18, {87}, {}},
        {19, {88, 95, 266}, {"F6", "F7"}},
        {20, {96, 100, 267}, {"F8"}},
        {21, {101, 103, 268}, {"F9"}},
        {22, {104, 269}, {"F10"}},
        {23, {111}, {}},
        {24, {134}, {}},
        {25, {143}, {}},
        {26, {192}, {}},
        {27, {106}, {}},
    };
    return rules;
}

// The menu rows that name a short-cut key, with the submenus they sit in
// (innermost first). A key stays only while its row can be reached: a row inside
// a hidden menu is hidden too, so a denied menu cannot be entered through its key.
struct KeyedRow {
    const char *key;
    int row;
    std::vector<int> ancestors;
};
const std::vector<KeyedRow> &keyedRows()
{
    static const std::vector<KeyedRow> rows = {
        {"F3", 61, {58, 1}},  {"F4", 63, {58, 1}},   {"F5", 79, {78}},
        {"F6", 89, {88, 87}}, {"F7", 91, {88, 87}},  {"F8", 99, {96, 87}},
        {"F9", 102, {101, 87}}, {"F10", 105, {104, 87}},
    };
    return rows;
}

class Builder {
public:
    void hide(std::initializer_list<int> ns) { for (int n : ns) v.hidden.insert(n); }
    void show(std::initializer_list<int> ns) { for (int n : ns) v.hidden.remove(n); }
    void hide(int n) { v.hidden.insert(n); }
    void show(int n) { v.hidden.remove(n); }
    void showIf(bool cond, std::initializer_list<int> ns) { cond ? show(ns) : hide(ns); }
    void takeKey(const QString &k) { v.alertKeys.insert(k); }
    FrameVisibility v;
};

} // namespace

bool granted(const QString &permissions, int position)
{
    const QChar c = at(permissions, position);
    return c >= QLatin1Char('1') && c <= QLatin1Char('9');
}

bool switchedOn(const QString &permissions, int position)
{
    return at(permissions, position) == QLatin1Char('1');
}

bool deniedOnZero(const QString &permissions, int position)
{
    return at(permissions, position) == QLatin1Char('0');
}

FrameVisibility frameVisibility(const FrameContext &ctx)
{
    Builder b;
    // An unreadable user row denies every position.
    const QString perm = ctx.permissions.value_or(QString());
    auto grants = [&](int position) { return granted(perm, position); };

    // The window's own design: the consolidation controls start hidden.
    for (int n : kConsolidatedOnly)
        b.hide(n);

    // When the window opens: level rows, contracts, import, SQL connection.
    for (int n = 0; n < 5; ++n) {
        if (ctx.levels[n] == 1)
            b.show(5 + n);
        else
            b.hide(5 + n);
    }
    b.showIf(ctx.manejacon != 0, {38, 37});
    b.showIf(ctx.convertidor == 1, {118});
    if (ctx.sistema == 0)
        b.hide({74, 75});
    else if (ctx.sistema == 1 || ctx.sistema == 2)
        b.showIf(ctx.administrator == 1, {74, 75});

    // Menu set-up.
    if (ctx.sistema == 2)
        b.hide({193, 71});
    for (const PositionRule &r : positionRules()) {
        if (grants(r.position))
            continue;
        for (int n : r.hides)
            b.hide(n);
        for (const char *k : r.keys)
            b.takeKey(QString::fromLatin1(k));
    }
    if (!grants(33) || !grants(34))
        b.hide(299);
    if (ctx.administrator == 0)
        b.hide({27, 28});
    // The company settings (read again at this point) decide the level rows.
    for (int n = 0; n < 5; ++n) {
        if (ctx.levels[n] == 1)
            b.show(5 + n);
        else
            b.hide(5 + n);
    }
    b.showIf(ctx.manejacon != 0 && grants(6), {38, 37});
    b.showIf(grants(36), {41, 45});

    // The consolidated type shows only what applies to it.
    if (ctx.consolidated && (ctx.sistema == 1 || ctx.sistema == 2)) {
        for (int n = 2; n <= 11; ++n)
            b.hide(n);
        b.hide({27, 28, 30, 31, 37, 38, 41, 45, 46, 50, 51, 57, 58, 66, 73, 74});
        b.hide({78, 79, 81, 82, 83, 84, 85, 86});
        b.hide({87, 88, 95, 96, 100, 101, 103, 104, 106});
        b.hide({111, 134, 143, 192});
        b.hide({264, 266, 267, 268, 269, 299, 300, 305});
        for (int f = 3; f <= 10; ++f)
            b.takeKey(QStringLiteral("F%1").arg(f));
        b.show({265, 303, 304, 307, 194});
        if (grants(23))
            b.show(111);
        if (grants(25))
            b.show(143);
        if (grants(26))
            b.show(192);
    }

    // A key whose row is out of reach is taken away as well.
    for (const KeyedRow &k : keyedRows()) {
        bool reachable = !b.v.hidden.contains(k.row);
        for (int a : k.ancestors)
            reachable = reachable && !b.v.hidden.contains(a);
        if (!reachable)
            b.takeKey(QString::fromLatin1(k.key));
    }
    return b.v;
}

} // namespace qz::security
