#include "personnel/TransferDelete.h"

#include "ui/Procedures.h"

namespace qz::personnel {

void TransferirIntegrante() { ui::notAvailableNotice(QStringLiteral("Transferir")); }

void EliminarIntegrante() { ui::notAvailableNotice(QStringLiteral("Eliminar integrante")); }

} // namespace qz::personnel
