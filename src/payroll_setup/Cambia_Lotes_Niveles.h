#pragma once
// Batch relocation of organisation levels: every employee of the active payroll type
// in a given unit of a level moves to another unit of that level, all levels set to
// change in one transaction.
#include <QChar>
#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>

namespace qz::payroll_setup {

struct NivelLote {
    QChar choice = QLatin1Char('S'); // 'S' unchanged, 'N' changed, ' ' level not used
    qint32 actual = 0;               // current unit
    qint32 nuevo = 999999;           // new unit
};

// Applies the levels on "N" (1 to 5, in order) inside one transaction. A transaction
// that cannot start, a failed read or write or a failed commit is reported, and nothing
// is changed. True when committed. With `progreso`, every employee of the active type
// is named to it (number and name), in employee-number order, as the pass reaches him.
using ProgresoFicha = std::function<void(const QString &ficha, const QString &nombre)>;
bool CambiaLotes(const std::array<NivelLote, 5> &niveles, const ProgresoFicha &progreso = {});

// The window (menu "Reubicación por lotes de integrantes").
void Cambia_Lotes_Niveles();

} // namespace qz::payroll_setup
