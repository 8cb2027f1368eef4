#include "siblings/Libraries.h"

#include "siblings/StandIn.h"
#include "ui/Procedures.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace qz::siblings {

namespace {

struct ProcedureOf {
    const char *procedure;
    const char *library;
};

// Every procedure of a sibling library that this program starts: the frame's menu
// rows and buttons, the report runner and administrator, and the viewers, lookups
// and reports that the employee windows and the accumulator windows open.
constexpr ProcedureOf kProcedures[] = {
    {"NACIONALIDADES_BRW", "ZUNDARIL"},

    {"INFORMEGENERALPER_REP", "KEMBRILAUT"},
    {"INFORMEGENERALPER_REP5", "KEMBRILAUT"},
    {"INFORMEGENERALPER_REP2", "KEMBRILAUT"},
    {"INFORMEGENERALPER_REP3", "KEMBRILAUT"},
    {"RPROYECCION_REP", "KEMBRILAUT"},
    {"INFORMECARGASFAMILIARES", "KEMBRILAUT"},
    {"REXPEDIENTESPERSONAL_RPT", "KEMBRILAUT"},
    {"CUMPLEANOSPERSONAL_REP", "KEMBRILAUT"},
    {"GUARDERIAS_RPT", "KEMBRILAUT"},
    {"VENCIMIENTOS_RPT", "KEMBRILAUT"},

    {"MOVVAC_BRW", "FOLDRAVINE"},
    {"PROCVAC_WIN", "FOLDRAVINE"},
    {"RELVAC_RPT", "FOLDRAVINE"},
    {"FORMVACFICHA_RPT", "FOLDRAVINE"},
    {"FORMVAC_RPT", "FOLDRAVINE"},
    {"CONSULTAMOVVAC_BRW", "FOLDRAVINE"},

    {"UPDATEQZNOMPAR", "SEVRANDOLI"},
    {"SUCURSALES_BRW", "SEVRANDOLI"},
    {"DIRECCIONES_BRW", "SEVRANDOLI"},
    {"VICEPRESIDENCIAS_BRW", "SEVRANDOLI"},
    {"GERENCIAS_BRW", "SEVRANDOLI"},
    {"DEPARTAMENTOS_BRW", "SEVRANDOLI"},
    {"GRUPOSTIP_BRW", "SEVRANDOLI"},
    {"TIPOSNOMINA_BRW", "SEVRANDOLI"},
    {"FRECUENCIAS_BRW", "SEVRANDOLI"},
    {"TIPOSACUMULADOS_BRW", "SEVRANDOLI"},
    {"TIPOLIQUIDACION_BRW", "SEVRANDOLI"},
    {"PERMISOS_BRW", "SEVRANDOLI"},
    {"LOGROS_BRW", "SEVRANDOLI"},
    {"TIPOPRESTAMOS_BRW", "SEVRANDOLI"},
    {"PARENTESCOS_BRW", "SEVRANDOLI"},
    {"MOTIVOS_BRW", "SEVRANDOLI"},
    {"GUARDERIAS_BRW", "SEVRANDOLI"},
    {"USUARIOS_BRW", "SEVRANDOLI"},
    {"DIASDEFIESTA_BRW", "SEVRANDOLI"},
    {"CALENDARIOTIP_BR", "SEVRANDOLI"},
    {"DIASDEFIESTAV_BRW", "SEVRANDOLI"},
    {"CALENDARIOTIPV_BR", "SEVRANDOLI"},
    {"CONTRATOS_BRW", "SEVRANDOLI"},
    {"ADICIONALESCONTRATOS_BRW", "SEVRANDOLI"},
    {"GRUPOSBANCOS_BRW", "SEVRANDOLI"},
    {"BANCOS_BRW", "SEVRANDOLI"},
    {"TASA_BRW", "SEVRANDOLI"},
    {"PROFESIONES_BRW", "SEVRANDOLI"},
    {"GRUPOSCARGOS_BRW", "SEVRANDOLI"},
    {"CARGO_BRW", "SEVRANDOLI"},
    {"GRUPOS_BRW", "SEVRANDOLI"},
    {"CATEGORIA_BRW", "SEVRANDOLI"},
    {"BAREMASTER", "SEVRANDOLI"},
    {"SELECTQZNOMHTA", "SEVRANDOLI"},
    {"ADICIONALES_BRW", "SEVRANDOLI"},
    {"ADICIONALESCONCEPTO_BRW", "SEVRANDOLI"},
    {"CONCEPTOS_BRW", "SEVRANDOLI"},
    {"BRCONSTANTESFORMULAS", "SEVRANDOLI"},
    {"BRVARIABLES", "SEVRANDOLI"},

    {"GRUPOS_NOMINA_BRW", "PALDORIX"},
    {"HOJATIEMPO", "PALDORIX"},
    {"HTIEMPOCUADRILLA_BR", "PALDORIX"},
    {"PRENOMINA", "PALDORIX"},
    {"CARGACONTINUA_FRM", "PALDORIX"},
    {"CONSULTAMOVACT_BRW", "PALDORIX"},
    {"CONSULTAMOVHIS_BRW", "PALDORIX"},
    {"VACACIONES", "PALDORIX"},
    {"LIQUIDACIONES", "PALDORIX"},
    {"PRESTACIONES", "PALDORIX"},
    {"PASEHIS_SRC", "PALDORIX"},
    {"VER_FICHA_FRM", "PALDORIX"},
    {"VER_PRESTAMOS", "PALDORIX"},
    {"VER_NOMINAS", "PALDORIX"},

    {"REP_VARIACIONES_DEF", "DALVIROSTE"},
    {"REP_VARIACIONES_RES", "DALVIROSTE"},
    {"REP_VARIACIONES_DET", "DALVIROSTE"},
    {"REP_CON_FICHA_DEF", "DALVIROSTE"},
    {"REP_CON_FICHA_RES", "DALVIROSTE"},
    {"REP_CON_FICHA_RES_CONTAB", "DALVIROSTE"},
    {"REP_DOS_CONCEPTOS", "DALVIROSTE"},
    {"CONSOLIDADONOMINASCON_REP", "DALVIROSTE"},
    {"NETOS_REP", "DALVIROSTE"},
    {"CONSOLIDADOBANCOS_REP", "DALVIROSTE"},
    {"BANCOS_REP", "DALVIROSTE"},
    {"CONSOLIDADOBANCOSCON_REP", "DALVIROSTE"},
    {"BANCOSCON_REP", "DALVIROSTE"},

    {"AMORTIZA", "GRUNVELTAK"},
    {"AMORTIZAESPECIALES", "GRUNVELTAK"},
    {"PRESTAMOS_LIBRES", "GRUNVELTAK"},
    {"MANTEN_PRESTAMOS", "GRUNVELTAK"},
    {"ESTADOCUENTA_REP", "GRUNVELTAK"},
    {"ESTADOCUENTATIPO_REP", "GRUNVELTAK"},
    {"SALDOS_REP", "GRUNVELTAK"},

    {"UPDATEQZNOMPAR1", "QUILBERANTO"},
    {"CTASPERSONAL_BRW", "QUILBERANTO"},
    {"CTASBANCOS_BRW", "QUILBERANTO"},
    {"CTASCONCEPTOS_BRW", "QUILBERANTO"},
    {"OPCIONESCONSOLIDAR_NEW", "QUILBERANTO"},
    {"OPCIONES_GENERAR_TXT", "QUILBERANTO"},
    {"OPCIONES_GENERAR_1_TXT", "QUILBERANTO"},

    {"PROCESOS", "QUNDELAR"},
    {"ADMINISTRADORREPORTES_BR", "QUNDELAR"},
    {"DELPERSONAL_RPT", "QUNDELAR"},
    {"FORMATOS_ACUMULADOS_PRE_RPT", "QUNDELAR"},

    {"BRWEXP", "VASKELDRUN"},
    {"PROCESA_REG_PER", "VASKELDRUN"},

    {"REGIONES_GEOGRAFICAS_BRW", "MOLTREVANI"},
    {"MENSAJE_WIN", "MOLTREVANI"},
    {"IMPORTAR_WIN", "MOLTREVANI"},
    {"QUANTUM_IMPORT", "MOLTREVANI"},
    {"IMPORTAR_A_HT", "MOLTREVANI"},
    {"MODELOS_BRW", "MOLTREVANI"},
    {"SELECTREGION1_BRW", "MOLTREVANI"},
    {"SELECTREGION2_BRW", "MOLTREVANI"},
    {"SELECTREGION3_BRW", "MOLTREVANI"},

    {"REP_VARIACIONES_DEFX", "DALVIROSTEX"},
    {"REP_VARIACIONES_RESX", "DALVIROSTEX"},
    {"REP_VARIACIONES_DETX", "DALVIROSTEX"},
    {"REP_CON_FICHA_DEFX", "DALVIROSTEX"},
    {"REP_CON_FICHA_RESX", "DALVIROSTEX"},
    {"REP_CON_FICHA_RES_CONTABX", "DALVIROSTEX"},
    {"REP_DOS_CONCEPTOSX", "DALVIROSTEX"},
    {"NETOS_REPX", "DALVIROSTEX"},
    {"CONSOLIDADOBANCOS_REPY", "DALVIROSTEX"},
    {"BANCOS_REPY", "DALVIROSTEX"},
    {"CONSOLIDADOBANCOSCON_REPY", "DALVIROSTEX"},
    {"BANCOSCON_REPY", "DALVIROSTEX"},
};

struct State {
    QSet<QString> initialised;
    QStringList events;
    const IniFile *iniManager = nullptr;
    const ui::ErrorManager *errorManager = nullptr;
    QString procesosCode;
};

// INIT and KILL run on the user-interface thread; the lock only keeps a stray
// reader on another thread (events(), isInitialised()) from seeing a half change.
QMutex &mutex()
{
    static QMutex m;
    return m;
}

State &state()
{
    static State s;
    return s;
}

void registerStandIns(const QString &library)
{
    for (const ProcedureOf &p : kProcedures) {
        if (library != QLatin1String(p.library))
            continue;
        const QString name = QLatin1String(p.procedure);
        if (ui::hasProcedure(name)) // the program's own procedure of that name stays
            continue;
        ui::registerProcedure(name, [name, library] { runStandIn(name, library); });
    }
}

} // namespace

const QStringList &Libraries::order()
{
    static const QStringList kOrder{
        QStringLiteral("ZUNDARIL"),    QStringLiteral("KEMBRILAUT"), QStringLiteral("FOLDRAVINE"),
        QStringLiteral("SEVRANDOLI"),  QStringLiteral("PALDORIX"),   QStringLiteral("DALVIROSTE"),
        QStringLiteral("GRUNVELTAK"),  QStringLiteral("QUILBERANTO"), QStringLiteral("QUNDELAR"),
        QStringLiteral("VASKELDRUN"),  QStringLiteral("MOLTREVANI"), QStringLiteral("DALVIROSTEX")};
    return kOrder;
}

void Libraries::init(const ui::ErrorManager *errorManager, const IniFile *iniManager)
{
    for (const QString &library : order())
        initLibrary(library, errorManager, iniManager);
}

void Libraries::kill()
{
    for (const QString &library : order())
        killLibrary(library);
}

bool Libraries::initLibrary(const QString &library, const ui::ErrorManager *errorManager,
                            const IniFile *iniManager)
{
    if (!order().contains(library))
        return false;
    {
        QMutexLocker lock(&mutex());
        State &s = state();
        if (s.initialised.contains(library))
            return true;
        s.initialised.insert(library);
        s.errorManager = errorManager;
        s.iniManager = iniManager;
        s.events << library + QStringLiteral(":INIT");
    }
    registerStandIns(library);
    return true;
}

bool Libraries::killLibrary(const QString &library)
{
    QMutexLocker lock(&mutex());
    State &s = state();
    if (!s.initialised.remove(library))
        return false;
    s.events << library + QStringLiteral(":KILL");
    if (s.initialised.isEmpty()) {
        s.iniManager = nullptr;
        s.errorManager = nullptr;
    }
    return true;
}

bool Libraries::isInitialised(const QString &library)
{
    QMutexLocker lock(&mutex());
    return state().initialised.contains(library);
}

QStringList Libraries::events()
{
    QMutexLocker lock(&mutex());
    return state().events;
}

void Libraries::clearEvents()
{
    QMutexLocker lock(&mutex());
    state().events.clear();
}

const IniFile *Libraries::iniManager()
{
    QMutexLocker lock(&mutex());
    return state().iniManager;
}

QString libraryOf(const QString &procedure)
{
    for (const ProcedureOf &p : kProcedures)
        if (procedure == QLatin1String(p.procedure))
            return QLatin1String(p.library);
    return {};
}

QStringList proceduresOf(const QString &library)
{
    QStringList names;
    for (const ProcedureOf &p : kProcedures)
        if (library == QLatin1String(p.library))
            names << QLatin1String(p.procedure);
    return names;
}

bool PROCESOS(const QString &reportCode)
{
    {
        QMutexLocker lock(&mutex());
        state().procesosCode = reportCode;
    }
    return ui::callProcedure(QStringLiteral("PROCESOS"));
}

QString procesosReportCode()
{
    QMutexLocker lock(&mutex());
    return state().procesosCode;
}

} // namespace qz::siblings
