#include "setup/Company.h"

#include "data/Globals.h"
#include "data/Tables.h"

namespace qz::setup {

void copyCompanyLevels()
{
    PAR.MARCACONTAB = 1;
    PAR.RUTACONTAB = QStringLiteral("MSQL");
    PAR.RUTADATOSCONTAB = QStringLiteral("MSQL");
    GLO.SUCURSAL = quint8(PAR.USANIVEL1);
    GLO.DIRECCION = quint8(PAR.USANIVEL2);
    GLO.VICEPRESIDENCIA = quint8(PAR.USANIVEL3);
    GLO.GERENCIA = quint8(PAR.USANIVEL4);
    GLO.DEPARTAMENTO = quint8(PAR.USANIVEL5);
    GLO.RUTACONTAB = PAR.RUTACONTAB;
    GLO.RUTADATOSCONTAB = PAR.RUTADATOSCONTAB;
    GLO.MANEJACON = PAR.MANEJACON;
    DCT.NOMNIV1 = PAR.NOMNIV1;
    DCT.NOMNIV2 = PAR.NOMNIV2;
    DCT.NOMNIV3 = PAR.NOMNIV3;
    DCT.NOMNIV4 = PAR.NOMNIV4;
    DCT.NOMNIV5 = PAR.NOMNIV5;
}

} // namespace qz::setup
