#include "setup/Seeding.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Fecha.h"
#include "platform/Ini.h"
#include "setup/CreateDatabase.h"
#include "ui/Message.h"
#include "zundaril/Passwords.h"
#include "zundaril/Zundaril.h"

namespace qz::setup {

using qz::data::Table;

namespace {

const QString kDenominaciones =
    QStringLiteral("50000|20000|10000|5000|2000|1000|500|100|50|20|10|5|2|1|0.50|0.25|0.05|");

bool empty(Table &t) { return t.records() == 0; }

// A checked insertion: on failure its text, directly followed by the driver's message.
bool added(Table &t, const QString &text)
{
    if (t.add())
        return true;
    qz::ui::errorMessage(text + t.errorText());
    return false;
}

// ---- step 1 -----------------------------------------------------------------------

struct DefaultType {
    qint32 code;
    const char *name;
    qint32 clase;
};
const DefaultType kDefaultTypes[] = {
    {1, "Semanal", 1},
    {2, "Quincenal", 3},
    {3, "Mensual", 4},
    {999999, "Nomina / Planilla Consolidada", 4},
};

// Adds one default type. In the SQL modes the row goes in pending (BDGENERADA 1)
// and is marked created only once its database exists, so a failed or interrupted
// creation is retried by the next login's pass.
bool addPayrollType(Table &tip, const DefaultType &d, bool createNow)
{
    TIP.clear();
    TIP.CODTIP = d.code;
    TIP.DESCRIP = QString::fromUtf8(d.name);
    TIP.CLASE = d.clase;
    TIP.DENOMINACIONES = kDenominaciones;
    TIP.CONCEPTOSGLO = QStringLiteral("G");
    const TypeDatabase names = typeDatabaseFor(d.code);
    BaseDatosTipo = names.baseDatosTipo;
    TIP.OWNER = names.owner;
    const bool sql = DCT.SISTEMA != 0;
    TIP.BDGENERADA = sql ? 1 : 0;
    if (!added(tip, QStringLiteral("Error: Agregando Tipo de Nómina / Planilla ")))
        return false;
    if (sql && createNow && createOneDatabase()) {
        TIP.BDGENERADA = 0;
        tip.put(); // a failed write leaves it pending: the next pass creates it again, harmlessly
    }
    return true;
}

// ---- the default account ----------------------------------------------------------

struct Installation {
    QString user;
    QString password;
    QString problem; // why the settings cannot be used; empty when they can
};

Installation installation()
{
    const qz::IniFile ini = qz::sistemasIni();
    Installation i;
    i.user = ini.read(qz::kSeccionInstalacion, QStringLiteral("UsuarioInicial"), QString()).trimmed();
    i.password = ini.read(qz::kSeccionInstalacion, QStringLiteral("ClaveInicial"), QString());
    if (i.user.isEmpty() || i.password.trimmed().isEmpty())
        i.problem = QStringLiteral("falta UsuarioInicial/ClaveInicial en la sección [Instalacion] de Sistemas.ini");
    else if (i.user.size() > QZNOMSEC::def().fields[QZNOMSEC::F_CODUSER].size)
        i.problem = QStringLiteral("UsuarioInicial de Sistemas.ini tiene más de 8 caracteres");
    return i;
}

bool seedDefaultAccount(const Installation &inst)
{
    Table sec(SEC);
    if (!empty(sec))
        return true;
    const QString head = QStringLiteral("Error: Agregando Usuario ") + inst.user + QStringLiteral(".|");
    if (!inst.problem.isEmpty()) {
        qz::ui::errorMessage(head + inst.problem);
        return false;
    }
    SEC.clear();
    SEC.CODUSER = inst.user;
    SEC.DESCRIP = QStringLiteral("USUARIO DE PRUEBA");
    SEC.NIVEL = 1;
    SEC.FECHACREACION = qz::today();
    SEC.ACCUSU = 1;
    SEC.PERMISOFOTO = 1;
    SEC.ACCEDISENIO = 1;
    SEC.OPCIONADIC = 1;
    SEC.PERMISOS = QString(53, QLatin1Char('1')).leftJustified(100, QLatin1Char(' '));
    SEC.BORRAPER = 1;
    for (quint8 *flag : {&SEC.FLAG01, &SEC.FLAG02, &SEC.FLAG03, &SEC.FLAG04, &SEC.FLAG05, &SEC.FLAG06,
                         &SEC.FLAG07, &SEC.FLAG08, &SEC.FLAG09, &SEC.FLAG10, &SEC.FLAG11, &SEC.FLAG12,
                         &SEC.FLAG13, &SEC.FLAG14, &SEC.FLAG15, &SEC.FLAG16, &SEC.FLAG17, &SEC.FLAG18,
                         &SEC.FLAG19, &SEC.FLAG20, &SEC.FLAG21})
        *flag = 1;
    // The default password never expires; no question, answer or previous password.
    SEC.EXPIRA = 0;
    SEC.DIASVALIDEZ = 0;
    SEC.POSTERGACIONES = 0;
    SEC.CLAVE = qz::hashSecret(inst.password);
    if (SEC.CLAVE.isEmpty()) {
        qz::ui::errorMessage(head + QStringLiteral("no se pudo proteger la clave inicial"));
        return false;
    }
    // At rest: the name and the question scrambled, the secrets only as hashes.
    SEC.ENCRIPTADO = 1;
    SEC.DESCRIP = qz::zundaril::FCRIPT(SEC.DESCRIP);
    SEC.PREGUNTA = qz::zundaril::FCRIPT(SEC.PREGUNTA);
    const bool ok = sec.add();
    const QString driver = sec.errorText();
    SEC.DESCRIP = qz::zundaril::FCRIPT(SEC.DESCRIP);
    SEC.PREGUNTA = qz::zundaril::FCRIPT(SEC.PREGUNTA);
    if (!ok) {
        qz::ui::errorMessage(head + driver + QLatin1Char(' ') + driver);
        return false;
    }
    return true;
}

// ---- lookup rows ------------------------------------------------------------------

QString u(const char *s) { return QString::fromUtf8(s); }

// The rows of an empty table, in order, each a checked insertion with `text`;
// `fill` puts one row into the cleared record buffer.
template <class R, class Row, std::size_t N, class Fill>
bool addWhenEmpty(R &record, const Row (&rows)[N], const QString &text, Fill fill)
{
    Table t(record);
    if (!empty(t))
        return true;
    for (const Row &row : rows) {
        record.clear();
        fill(row);
        if (!added(t, text))
            return false;
    }
    return true;
}

struct CodeName {
    qint32 code;
    const char *name;
};
struct TextName {
    const char *code;
    const char *name;
};

bool seedFrequencies()
{
    static const CodeName rows[] = {
        {1, "Semanal"},      {2, "1ra Quincena"}, {3, "2da Quincena"}, {4, "Quincenal"},
        {5, "Mensual"},      {6, "Prestaciones"}, {7, "Utilidades"},   {8, "Vacaciones"},
        {9, "Terminación relación de trabajo"},   {999999, "Nomina / Planilla Consolidada"},
    };
    return addWhenEmpty(FRE, rows, QStringLiteral("Error: Agregando Frecuencias de Nómina / Planilla "),
                        [](const CodeName &r) {
                            FRE.CODFRE = r.code;
                            FRE.DESCRIP = u(r.name);
                        });
}

bool seedCategories()
{
    struct Category {
        const char *code, *name, *clase;
    };
    static const Category rows[] = {
        {"1", "Propietario", "P"},
        {"2", "Socio", "S"},
        {"3", "Familiar", "F"},
        {"4", "Gerente", "G"},
        {"5", "Director", "D"},
        {"6", "Empleado", "E"},
        {"7", "Obrero", "O"},
        {"8", "Aprendiz", "A"},
        {"9", "Menos - Jornada", "J"},
        {"10", "Trabajador de direccion", "I"},
        {"11", "Trabajador de confianza", "C"},
        {"12", "Trabajador de inspección o vigilancia", "V"},
        {"13", "Adolecente", "T"},
        {"14", "Extranjero", "X"},
        {"15", "Con discapacidad", "N"},
        {"16", "Trabajador", "B"},
    };
    return addWhenEmpty(CAT, rows, QStringLiteral("Error: Agregando categoria "), [](const Category &r) {
        CAT.CODORG = u(r.code);
        CAT.DESCRIP = u(r.name);
        CAT.CLASE = u(r.clase);
    });
}

bool seedAccumulatorTypes()
{
    static const TextName rows[] = {
        {"CON", "POR CONCEPTO"},
        {"SI", "Salario Integral"},
        {"PA", "Prestaciones de Antiguedad"},
        {"IP", "Intereses S/Prestaciones"},
    };
    return addWhenEmpty(TAC, rows, QStringLiteral("Error: Agregando Tipo de Acumulado "), [](const TextName &r) {
        TAC.COD_TAC = u(r.code);
        TAC.DES_TAC = u(r.name);
    });
}

bool seedTerminationKinds()
{
    static const TextName rows[] = {
        {"1", "Despido"},
        {"2", "Retiro"},
        {"3", "Voluntad comun entre las partes"},
        {"4", "Causa ajena a la voluntad de ambas partes"},
    };
    return addWhenEmpty(TLI, rows, QStringLiteral("Error: Agregando Tipo de Liquidación "), [](const TextName &r) {
        TLI.COD_TLI = u(r.code);
        TLI.DES_TLI = u(r.name);
    });
}

bool seedSuspensionTypes()
{
    struct Kind {
        qint32 code;
        const char *name, *kind;
    };
    static const Kind rows[] = {
        {1, "Remunerado", "Permiso"},
        {2, "NO Remunerado", "Permiso"},
        {10, "Accidente o enfermedad profesional", "Suspension"},
        {11, "Enfermedad no profesional", "Suspension"},
        {12, "Servicio militar obligatorio", "Suspension"},
        {13, "Descanso pre y postnatal", "Suspension"},
        {14, "Conflicto colectivo declarado", "Suspension"},
        {15, "Detención preventiva a fines de averiguación", "Suspension"},
        {16, "Licencia concedida al trabajador por el patrono (estudios)", "Suspension"},
        {17, "Casos fortuitos o de fuerza mayor", "Suspension"},
    };
    return addWhenEmpty(MPE, rows, QStringLiteral("Error: Agregando suspensión o permiso."), [](const Kind &r) {
        MPE.CODIGO = r.code;
        MPE.DESCRIP = u(r.name);
        MPE.TIPOSUSPER = u(r.kind);
    });
}

bool seedLoanTypes()
{
    static const TextName rows[] = {{"CP", "Corto Plazo"}, {"MP", "Mediano Plazo"}, {"LP", "Largo Plazo"}};
    return addWhenEmpty(TPR, rows, QStringLiteral("Error: Agregando Tipo de Prestamo "), [](const TextName &r) {
        TPR.COD_TPR = u(r.code);
        TPR.DES_TPR = u(r.name);
    });
}

bool seedDiagnoses()
{
    Table t(DIAG);
    auto fill = [] {
        DIAG.clear();
        DIAG.DIAGNOSTICO = QStringLiteral(" SELECCIONE");
    };
    fill();
    if (empty(t))
        return added(t, QStringLiteral("Error: Agregando diagnostico "));
    if (t.fetch(HCMDIAGNOSTICOS::KEYDIAG01))
        return true;
    fill();
    return added(t, QStringLiteral("Error: Agregando diagnostico 2"));
}

bool seedDirectory()
{
    Table t(HDIR);
    auto fill = [] {
        HDIR.clear();
        HDIR.CODIGO = 1;
        HDIR.NOMBRE = QStringLiteral(" SELECCIONE");
    };
    if (empty(t)) {
        fill();
        return added(t, QStringLiteral("Error: Agregando directorio "));
    }
    HDIR.clear();
    HDIR.CODIGO = 1;
    if (t.fetch(HCMDIRECTORIO::KEYSICLI01))
        return true;
    fill();
    return added(t, QStringLiteral("Error: Agregando directorio 2"));
}

bool seedRelationships()
{
    static const TextName rows[] = {{"1", "PADRE"}, {"2", "MADRE"}, {"3", "HIJO(A)"}};
    return addWhenEmpty(PAT, rows, QStringLiteral("Error: Agregando Tipo de Parentescos "), [](const TextName &r) {
        PAT.CODORG = u(r.code);
        PAT.DESCRIP = u(r.name);
    });
}

bool seedSituations()
{
    static const char *const names[] = {"Nuevo",    "Activo",   "Suspendido", "Vacaciones",
                                        "Inactivo", "Jubilado", "Transferido"};
    Table t(SIT);
    if (empty(t)) {
        for (const char *name : names) {
            SIT.clear();
            SIT.SITUACION = u(name);
            if (!added(t, QStringLiteral("Error: Agregando Situaciones: ")))
                return false;
        }
        return true; // the windows that use the list load it themselves
    }
    // "Transferido" is repaired without a word; looked up first so that no second
    // row can appear, whatever the key's uniqueness.
    SIT.clear();
    SIT.SITUACION = QStringLiteral("Transferido");
    if (!t.fetch(QZNOMSIT::KEYSIT01)) {
        SIT.clear();
        SIT.SITUACION = QStringLiteral("Transferido");
        t.add();
    }
    ColaSituaciones.clear();
    SIT.clear();
    t.setStart(QZNOMSIT::KEYSIT01);
    while (t.next())
        ColaSituaciones << SIT.SITUACION; // fixed text: held without its trailing blanks
    return true;
}

// One row in each empty curriculum list; not checked.
template <class R>
void seedList(R &record, QString R::*field, std::initializer_list<const char *> entries)
{
    Table t(record);
    if (!empty(t))
        return;
    for (const char *entry : entries) {
        record.clear();
        record.*field = u(entry);
        t.add();
    }
}

void seedCurriculumLists()
{
    const char *sel = " SELECCIONAR";
    seedList(KXCA, &KXCARRERAS::CARRERA, {sel});
    seedList(KXUNI, &KXINSTITUTOS::INSTIUNI, {sel});
    seedList(KXIN, &KXINTERES::AREAINTERES, {sel});
    seedList(KXLE, &KXLENGUAS::LENGUA, {sel});
    seedList(KXLU, &KXLUGARES::LUGAR, {sel});
    seedList(KXPA, &KXPAISES::PAIS, {sel});
    seedList(KXDEP, &KXOTROS::DEPORTESHOBB, {sel});
    seedList(KXDO, &KXDOCUMENTOS::DOCUMENTO,
             {"CONTACTO TELEFONICO", "ENTREVISTA", "EXAMEN PSICOTECNICO", "EXAMEN FISICO"});
}

} // namespace

bool seedPayrollTypes()
{
    Table tip(TIP);
    if (empty(tip)) {
        // The pass over pending databases is not run here: each default type's
        // database is created as the type is added.
        for (const DefaultType &d : kDefaultTypes)
            if (!addPayrollType(tip, d, true))
                return false;
        return true;
    }
    TIP.clear();
    TIP.CODTIP = 999999;
    if (!tip.fetch(QZNOMTIP::KEYTIP01)) {
        // In modes 1 and 2 it goes in pending and the pass below creates its database.
        if (!addPayrollType(tip, kDefaultTypes[3], false))
            return false;
    }
    if (DCT.SISTEMA == 1 || DCT.SISTEMA == 2)
        passOverPendingDatabases();
    return true;
}

bool seedRemaining()
{
    const Installation inst = installation();

    // 2. The default account.
    if (!seedDefaultAccount(inst))
        return false;

    // 3. Geographic entities (not checked).
    {
        Table g1(ENG1);
        if (empty(g1)) {
            ENG1.clear();
            ENG1.NOMBREEGEO1 = QStringLiteral("SELECCIONE");
            g1.add();
        }
        Table g2(ENG2);
        if (empty(g2)) {
            ENG2.clear();
            ENG2.NOMBREEGEO1 = QStringLiteral("SELECCIONE");
            ENG2.NOMBREEGEO2 = QStringLiteral("SELECCIONE");
            g2.add();
        }
        Table g3(ENG3);
        if (empty(g3)) {
            ENG3.clear();
            ENG3.NOMBREEGEO2 = QStringLiteral("SELECCIONE");
            ENG3.NOMBREEGEO3 = QStringLiteral("SELECCIONE");
            g3.add();
        }
    }

    // 4. Access rows of the default user.
    {
        Table cse(CSE);
        if (empty(cse)) {
            const QString first = QStringLiteral("Error: Agregando Combinado de Tipo de Nómina / Planilla ");
            const QString last = QStringLiteral("Error: Agregando Combinado  de Tipo de Nómina / Planilla ");
            const qint32 codes[] = {1, 2, 3, 999999};
            for (int i = 0; i < 4; ++i) {
                const QString &text = i < 2 ? first : last;
                if (!inst.problem.isEmpty()) {
                    qz::ui::errorMessage(text + inst.problem);
                    return false;
                }
                CSE.clear();
                CSE.CODUSER = inst.user;
                CSE.CODTIP = codes[i];
                if (!added(cse, text))
                    return false;
            }
        }
    }

    // 5. Company record 1, read again in every case.
    {
        Table par(PAR);
        if (empty(par)) {
            PAR.clear();
            PAR.CODEMP = 1;
            PAR.NOM_EMP = QStringLiteral("Empresa para Pruebas");
            PAR.USANIVEL1 = 1;
            PAR.USANIVEL2 = 1;
            PAR.NOMNIV1 = QStringLiteral("Unidades");
            PAR.NOMNIV2 = QStringLiteral("Departamentos");
            PAR.NOMCAMPO1 = QStringLiteral("NOMINA BASE");
            PAR.NOMCAMPO2 = QStringLiteral("NO DEFINIDA");
            PAR.NOMCAMPO3 = QStringLiteral("No DEFINIDA");
            PAR.PROXFICHA = 1;
            PAR.CONTADOR = 1;
            PAR.PROXFAMILIAR = 1;
            if (!added(par, QStringLiteral("Error: Agregando Empresa ")))
                return false;
        }
        PAR.clear();
        PAR.CODEMP = 1;
        par.fetch(QZNOMPAR::KEYEMP01);
    }

    // 6. Company row for third parties, read again in every case.
    {
        Table part(PART);
        if (empty(part)) {
            PART.clear();
            PART.CODEMP = 1;
            if (!added(part, QStringLiteral("Error: Agregando Empresa en terceros")))
                return false;
        }
        PART.clear();
        PART.CODEMP = 1;
        part.fetch(QZNOMPART::KEYPART01);
    }

    // 7, 8. Organisation levels 1 and 2.
    {
        Table suc(SUC);
        if (empty(suc)) {
            SUC.clear();
            SUC.CODSUC = 1;
            SUC.DESCRIP = QStringLiteral("Unidad Unica");
            if (!added(suc, QStringLiteral("Error: Agregando Sucursal ")))
                return false;
        }
        Table dir(DIR);
        if (empty(dir)) {
            DIR.clear();
            DIR.CODDIR = 1;
            DIR.DESCRIP = QStringLiteral("Departamento Unico");
            if (!added(dir, QStringLiteral("Error: Agregando Departamento ")))
                return false;
        }
    }

    // 9, 10.
    if (!seedFrequencies() || !seedCategories())
        return false;

    // 11 to 14.
    {
        Table pro(PRO);
        if (empty(pro)) {
            PRO.clear();
            PRO.CODORG = 1;
            PRO.DESCRIP = QStringLiteral("Profesion Unica");
            if (!added(pro, QStringLiteral("Error: Agregando Profesión ")))
                return false;
        }
        Table car(CAR);
        if (empty(car)) {
            CAR.clear();
            CAR.COD_CAR = QStringLiteral("1");
            CAR.DES_CAR = QStringLiteral("Cargo Unico");
            if (!added(car, QStringLiteral("Error: Agregando Cargos ")))
                return false;
        }
        Table gba(GBA);
        if (empty(gba)) {
            GBA.clear();
            GBA.CODGBA = 1;
            GBA.DESCRIP = QStringLiteral("Grupos de Banco Unico");
            if (!added(gba, QStringLiteral("Error: Agregando Grupo de Bancos ")))
                return false;
        }
        Table ban(BAN);
        if (empty(ban)) {
            BAN.clear();
            BAN.CODBAN = 1;
            BAN.DESCRIP = QStringLiteral("Banco");
            BAN.CODGBA = 1;
            if (!added(ban, QStringLiteral("Error: Agregando Banco ")))
                return false;
        }
    }

    // 15 to 22.
    if (!seedAccumulatorTypes() || !seedTerminationKinds() || !seedSuspensionTypes() || !seedLoanTypes()
        || !seedDiagnoses() || !seedDirectory() || !seedRelationships() || !seedSituations())
        return false;

    // 23.
    seedCurriculumLists();
    return true;
}

bool runFirstRunSeeding()
{
    return seedPayrollTypes() && seedRemaining();
}

} // namespace qz::setup
