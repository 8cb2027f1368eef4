#include "data/Globals.h"

namespace qz {

thread_local int GlobalRequest = NoRequest;
thread_local int GlobalResponse = NoResponse;
thread_local quint8 TipoNominaEnLogin = 0;

GloVars GLO;
DctVars DCT;

QString BaseDatosTipo;
quint8 PermisoFoto = 0;
QString RutaFotos;
quint8 ValorRectext = 0, ValorConvertidor = 0;
qint32 CanTMenuLeido = 0;
qint32 EdadMaxGuarderia = 0;
QStringList ColaSituaciones;
QString FichaTransferir;
qint32 CodTipOrigen = 0, CodTipDestino = 0;
qint32 FTRANDESDE = 0, FTRANHASTA = 0;
QString SituacionesConsolidar;

void resetGlobals()
{
    GLO = GloVars{};
    DCT = DctVars{};
    GlobalRequest = NoRequest;
    GlobalResponse = NoResponse;
    TipoNominaEnLogin = 0;
    BaseDatosTipo.clear();
    PermisoFoto = 0;
    RutaFotos.clear();
    ValorRectext = ValorConvertidor = 0;
    CanTMenuLeido = 0;
    EdadMaxGuarderia = 0;
    ColaSituaciones.clear();
    FichaTransferir.clear();
    CodTipOrigen = CodTipDestino = 0;
    FTRANDESDE = FTRANHASTA = 0;
    SituacionesConsolidar.clear();
}

} // namespace qz
