#pragma once
// Period housekeeping of the payroll runs.
#include <QString>

namespace qz::payroll_setup {

// The runs of the active payroll type: the user marks the runs to keep (HMV.MARKAR 1)
// and the others are deleted with their lines by sp_qznomeliminarnominas (database
// mode 1 only). Opening clears every keep-mark.
void ElimNom_Brw();

// Clears the keep-mark of every run of the active payroll type.
bool limpiarMarcasNominas(QString *error = nullptr);

} // namespace qz::payroll_setup
