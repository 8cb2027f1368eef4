#pragma once
// The program's shared globals. GLO and DCT are process-wide; GlobalRequest,
// GlobalResponse and TipoNominaEnLogin are per thread.
#include "platform/Decimal.h"

#include <QString>
#include <QStringList>

namespace qz {

// Calling convention between procedures.
enum Request { NoRequest = 0, InsertRecord = 1, ChangeRecord = 2, DeleteRecord = 3, SelectRecord = 4, ViewRecord = 6 };
enum Response { NoResponse = 0, RequestCompleted = 1, RequestCancelled = 2 };
extern thread_local int GlobalRequest;
extern thread_local int GlobalResponse;
extern thread_local quint8 TipoNominaEnLogin;

struct GloVars {
    quint8 MAINTHREADNO = 0;
    QString RUTAPROG;   // start-up folder (Sistemas.ini)
    QString RUTA;       // data folder
    QString REPORTES;   // report-layout folder
    QString CODUSER;
    qint32 CODTIP = 0;
    QString NOMTIP;
    QString CLAVE;      // never holds a password: passwords are kept only as hashes
    quint8 NIVEL = 0, ACCUSU = 0, ACCEDISENIO = 0, ENTER = 0;
    QString MENSAJE, MENSAJE2, MENSAJE3; // please-wait lines
    QString DB, VERSION, EMPRESA;
    quint8 TIPOPRES = 0;
    quint8 SUCURSAL = 0, DIRECCION = 0, VICEPRESIDENCIA = 0, GERENCIA = 0, DEPARTAMENTO = 0;
    QString RUTACONTAB, RUTADATOSCONTAB;
    quint8 MANEJACON = 0, TIPOFICHA = 0;
    quint8 REPORTDIFF = 0, NETONEG = 0, SELECTOR = 0;
    Decimal PORCDIFF;
    QString NACIONALIDAD;
    QString CAMPOINFO;        // current search text, bound as "glo:campoinfo"
    QStringList COLABUSCAR;   // every search text since start, never emptied
    QString SELINFO;
    QString FICHAUNO;
    quint8 ESTADOTODOS = 0;
    qint32 CODSDES = 0, CODSHAS = 0, CODDDES = 0, CODDHAS = 0, CODVDES = 0, CODVHAS = 0,
           CODGDES = 0, CODGHAS = 0, CODTDES = 0, CODTHAS = 0;
    qint32 FECHADESDE = 0, FECHAHASTA = 0, FECDES = 0;
    quint8 EDOPARAELIMINAR = 1; // situation whose accumulators the cleaning deletes (1 "Todos")
    QString CODFICHA;        // last employee number chosen (personal calendars)
    qint32 ANIOCALEN = 0;    // year handed to the calendar editor and the weekday toggle
    QString DETLOG;          // concept typed in the salary projection (80 characters)
    QString EXVALOR;         // text picked in the formula-variables list (150 characters)
    // Handed to the benefits report by the accumulator windows' "Imprimir".
    QString FICHAPRESTACIONES;
    Decimal MONTOPOSITIVOPRESTACIONES, MONTONEGATIVOPRESTACIONES;
};

struct DctVars {
    quint8 SISTEMA = 1;
    QString OWNER, OWNERPAR;
    quint8 REMOTO = 0;
    QString OWNERREMOTO, OWNERREMOTO1;
    QString PAIS;
    QString VERSION;
    QString NOMBREEQUIPO;
    quint8 BORRAPER = 0;
    QString NOMNIV1, NOMNIV2, NOMNIV3, NOMNIV4, NOMNIV5;
    QString NOMCAMPO1, NOMCAMPO2, NOMCAMPO3;
    quint8 RECONVERSION = 0;
    Decimal FACTORCONVERSION;
    QString NOMBREMONEDA;
    QString CONCEPTOSGLOPAR;
    quint8 NOSUELDOCERO = 0, MEDIAJORNADA = 0, NUEVASSITUACIONES = 0;
};

extern GloVars GLO;
extern DctVars DCT;

// Other process-wide values named by the program.
extern QString BaseDatosTipo;
extern quint8 PermisoFoto;
extern QString RutaFotos;
extern quint8 ValorRectext, ValorConvertidor;
extern qint32 CanTMenuLeido;
extern qint32 EdadMaxGuarderia;
extern QStringList ColaSituaciones;
extern QString FichaTransferir;
extern qint32 CodTipOrigen, CodTipDestino;
extern qint32 FTRANDESDE, FTRANHASTA;
extern QString SituacionesConsolidar;

// Back to the values of a fresh start (tests run many starts in one process).
void resetGlobals();

} // namespace qz
