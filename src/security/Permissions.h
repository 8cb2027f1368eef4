#pragma once
// The user's permission string and what the frame shows for it.
//
// Position n (counting from 1) of the 100-character string is read under one of
// two rules, fixed per position:
//  - "hide": a digit other than '0' grants; '0', a blank, any other character and
//    a position beyond the end of a short string deny;
//  - "on when 1": the behaviour applies only when the character is '1'.
// A few form fields deny on '0' alone (a blank leaves them enabled).
#include <QSet>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

namespace qz::security {

// "hide" rule.
bool granted(const QString &permissions, int position);
// "on when 1" rule.
bool switchedOn(const QString &permissions, int position);
// Denies on '0' only (the accumulator edits, the salary amount in the employee windows).
bool deniedOnZero(const QString &permissions, int position);

// Everything the frame's visible set depends on.
struct FrameContext {
    // The user's permission string; nullopt when the user's row could not be read
    // (then every position denies).
    std::optional<QString> permissions;
    quint8 administrator = 0;        // GLO.ACCUSU
    // Organisation levels 1..5 in use (GLO.SUCURSAL ... GLO.DEPARTAMENTO).
    std::array<quint8, 5> levels{};
    quint8 manejacon = 0;            // GLO.MANEJACON
    quint8 convertidor = 0;          // ValorConvertidor
    int sistema = 1;                 // DCT.SISTEMA
    // The consolidated payroll type 999999 is the active one (its menu set applies
    // only in modes 1 and 2).
    bool consolidated = false;
};

struct FrameVisibility {
    // Menu rows (1..218) and frame controls (219..307) hidden by their own flag.
    // A row inside a hidden submenu is out of reach even when not listed here.
    QSet<int> hidden;
    // Short-cut keys taken away ("F3".."F10").
    QSet<QString> alertKeys;

    bool isHidden(int number) const { return hidden.contains(number); }
};

// The frame's visible set after the window opened and, when `consolidated`, after
// the consolidated menu set: level rows, contracts group, import row, SQL
// connection rows, Oracle report rows, the permission positions, the
// administrator rule, the company's contracts flag, the works group.
FrameVisibility frameVisibility(const FrameContext &ctx);

// Controls that exist only for the consolidated type.
inline constexpr int kConsolidatedOnly[] = {194, 265, 303, 304, 307};

} // namespace qz::security
