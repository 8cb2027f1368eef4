// The lookups of the units of the five organisation levels and of the banks: one
// code lookup each, on the unit's or bank's code, headed with the level's name.
#include "data/Globals.h"
#include "data/Tables.h"
#include "platform/Strings.h"
#include "zundaril/CodeLookup.h"
#include "zundaril/Lookups.h"

namespace qz::zundaril {

namespace {

template <class T>
void runUnitLookup(const QString &procedure, void *record, const QString &levelName, int level)
{
    CodeLookupSpec s;
    s.procedure = procedure;
    const QString name = clip(levelName).isEmpty() ? QStringLiteral("Nivel %1").arg(level) : clip(levelName);
    s.heading = QStringLiteral("Seleccionando ") + name;
    s.def = &T::def();
    s.record = record;
    // Every unit table: the code first, its description second.
    static_assert(T::F_DESCRIP == 1);
    s.tabs = {{QStringLiteral("Por código"), 0, 0, QStringLiteral("Código")}};
    s.columns = {{QStringLiteral("Código"), 0, QStringLiteral("n06b"), 6},
                 {QStringLiteral("Descripción"), 1, QStringLiteral("s60"), 60}};
    s.searchField = 1;
    runCodeLookup(s);
}

} // namespace

void SELECTQZNOMSUC() { runUnitLookup<QZNOMSUC>(QStringLiteral("SELECTQZNOMSUC"), &SUC, DCT.NOMNIV1, 1); }
void SELECTQZNOMDIR() { runUnitLookup<QZNOMDIR>(QStringLiteral("SELECTQZNOMDIR"), &DIR, DCT.NOMNIV2, 2); }
void SELECTQZNOMVIP() { runUnitLookup<QZNOMVIP>(QStringLiteral("SELECTQZNOMVIP"), &VIP, DCT.NOMNIV3, 3); }
void SELECTQZNOMGER() { runUnitLookup<QZNOMGER>(QStringLiteral("SELECTQZNOMGER"), &GER, DCT.NOMNIV4, 4); }
void SELECTQZNOMDEP() { runUnitLookup<QZNOMDEP>(QStringLiteral("SELECTQZNOMDEP"), &DEP, DCT.NOMNIV5, 5); }

void SELECTQZNOMBAN() { runUnitLookup<QZNOMBAN>(QStringLiteral("SELECTQZNOMBAN"), &BAN, QStringLiteral("Bancos Disponibles"), 0); }

} // namespace qz::zundaril
