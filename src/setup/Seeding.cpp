#include "setup/Seeding.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Fecha.h"
#include "platform/Ini.h"
#include "platform/Strings.h"
#include "setup/CreateDatabase.h"
#include "ui/Message.h"
#include "zundaril/Passwords.h"
#include "zundaril/Zundaril.h"

namespace qz::setup {

using qz::data::Table;

namespace {

const QString kDenominaciones =
    QStringLiteral("50000|20000|10000|5000|2000|1000|500|100|50|20|10|5|2|1|0.50|0.25|0.05|");

// Test hook: the number of rows after which the seeding stops as if the program had
// been ended (-1: never), and whether it did.
int stopAfterRows = -1;
int rowsAdded = 0;
bool stopped = false;

// Every row of the seeding goes in here.
bool insertRow(Table &t)
{
    if (stopAfterRows >= 0 && rowsAdded >= stopAfterRows)
        stopped = true;
    if (stopped)
        return false;
    if (!t.add())
        return false;
    ++rowsAdded;
    return true;
}

// A checked insertion: on failure its text, directly followed by the driver's message.
bool added(Table &t, const QString &text)
{
    if (insertRow(t))
        return true;
    if (!stopped)
        qz::ui::stepError(text, t.errorText());
    return false;
}

// Whether `t` is empty (and its rows), from a count that succeeded: a failed count (a
// locked or broken table) is the step's error, never "empty", so nothing is added on
// a guess.
bool counted(Table &t, const QString &text, bool *isEmpty, qint64 *rows = nullptr)
{
    const qint64 n = t.records();
    if (t.errorCode() != 0) {
        if (!stopped)
            qz::ui::stepError(text, t.errorText());
        return false;
    }
    *isEmpty = n == 0;
    if (rows)
        *rows = n;
    return true;
}

// The defaults present are the first ones of their list and some are missing: what a
// first run ended part way leaves (it adds them in order), unlike a company that
// deleted a default row of its own will.
bool cutShort(const std::vector<bool> &present)
{
    size_t k = 0;
    while (k < present.size() && present[k])
        ++k;
    if (k == present.size())
        return false;
    for (size_t i = k; i < present.size(); ++i)
        if (present[i])
            return false;
    return true;
}

// 1 empty, 0 not, -1 the count failed (reported).
int emptiness(Table &t)
{
    bool isEmpty = false;
    if (!counted(t, QStringLiteral("Error: Leyendo ") + QLatin1String(t.def().name) + QLatin1Char(' '), &isEmpty))
        return -1;
    return isEmpty ? 1 : 0;
}

// The default rows of a list, completed row by row: all of them into an empty table;
// into a table holding only default rows (a first run that was cut short) the ones
// missing, each looked up by the table's first key so none is added twice. A table
// with rows of the company's own is left as it is. `n` is the table's row count.
// An empty `text`: the insertions are not checked (nothing is shown).
template <class Fill>
bool completeRows(Table &t, qint64 n, int count, const QString &text, Fill fill)
{
    // As many rows as the list: all defaults are there, or some row is the company's.
    if (n >= count)
        return true;
    std::vector<bool> present(size_t(count), false);
    if (n > 0) {
        qint64 found = 0;
        for (int i = 0; i < count; ++i) {
            t.clearRecord();
            fill(i);
            const qz::data::Found row = t.lookup(0);
            if (row.failed()) {
                if (!text.isEmpty())
                    qz::ui::stepError(text, row.error);
                return false;
            }
            if (row.yes()) {
                present[size_t(i)] = true;
                ++found;
            }
        }
        if (found != n || !cutShort(present))
            return true;
    }
    for (int i = 0; i < count; ++i) {
        if (present[size_t(i)])
            continue;
        t.clearRecord();
        fill(i);
        if (text.isEmpty() ? !insertRow(t) && stopped : !added(t, text))
            return false;
    }
    return true;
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
    QString problem;     // why the account cannot be made from them; empty when it can
    QString userProblem; // why the user code cannot be used (the access rows need only it)
};

// The login's password field takes 8 characters.
constexpr int kLoginPasswordChars = 8;

QString accountHead(const Installation &inst)
{
    return QStringLiteral("Error: Agregando Usuario ") + inst.user + QStringLiteral(".|");
}

// Once the default account exists its password has no business in the settings.
void forgetInstallationPassword()
{
    // remove() writes the file only when the key is there.
    qz::sistemasIni().remove(qz::kSeccionInstalacion, QStringLiteral("ClaveInicial"));
}

Installation installation()
{
    const qz::IniFile ini = qz::sistemasIni();
    Installation i;
    i.user = ini.read(qz::kSeccionInstalacion, QStringLiteral("UsuarioInicial"), QString()).trimmed();
    i.password = ini.read(qz::kSeccionInstalacion, QStringLiteral("ClaveInicial"), QString());
    if (i.user.isEmpty())
        i.userProblem = QStringLiteral("falta UsuarioInicial en la sección [Instalacion] de Sistemas.ini");
    else if (i.user.size() > QZNOMSEC::def().fields[QZNOMSEC::F_CODUSER].size)
        i.userProblem = QStringLiteral("UsuarioInicial de Sistemas.ini tiene más de 8 caracteres");
    i.problem = i.userProblem;
    if (i.problem.isEmpty() && i.password.trimmed().isEmpty())
        // Removed once the account exists: a new database needs it written again.
        i.problem = QStringLiteral("falta ClaveInicial en la sección [Instalacion] de Sistemas.ini");
    else if (i.problem.isEmpty() && clip(i.password).size() > kLoginPasswordChars)
        // The login could never take it: the default account would be locked out.
        i.problem = QStringLiteral("ClaveInicial de Sistemas.ini tiene más de %1 caracteres").arg(kLoginPasswordChars);
    return i;
}

bool seedDefaultAccount(const Installation &inst)
{
    Table sec(SEC);
    const QString head = accountHead(inst);
    const qint64 users = sec.records();
    if (sec.errorCode() != 0) {
        qz::ui::stepError(head, sec.errorText() + QLatin1Char(' ') + sec.errorText());
        return false;
    }
    if (users > 0) {
        // Never the default account again once any user exists.
        forgetInstallationPassword();
        return true;
    }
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
    const bool ok = insertRow(sec);
    const QString driver = sec.errorText();
    SEC.DESCRIP = qz::zundaril::FCRIPT(SEC.DESCRIP);
    SEC.PREGUNTA = qz::zundaril::FCRIPT(SEC.PREGUNTA);
    if (!ok) {
        if (!stopped)
            qz::ui::stepError(head, driver + QLatin1Char(' ') + driver);
        return false;
    }
    forgetInstallationPassword();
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
    bool isEmpty = false;
    qint64 n = 0;
    return counted(t, text, &isEmpty, &n) && completeRows(t, n, int(N), text, [&](int i) { fill(rows[i]); });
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
    bool isEmpty = false;
    if (!counted(t, QStringLiteral("Error: Agregando diagnostico "), &isEmpty))
        return false;
    if (isEmpty)
        return added(t, QStringLiteral("Error: Agregando diagnostico "));
    if (const qz::data::Found row = t.lookup(HCMDIAGNOSTICOS::KEYDIAG01); !row.no()) {
        if (row.failed())
            qz::ui::stepError(QStringLiteral("Error: Agregando diagnostico "), row.error);
        return row.yes();
    }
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
    bool isEmpty = false;
    if (!counted(t, QStringLiteral("Error: Agregando directorio "), &isEmpty))
        return false;
    if (isEmpty) {
        fill();
        return added(t, QStringLiteral("Error: Agregando directorio "));
    }
    HDIR.clear();
    HDIR.CODIGO = 1;
    if (const qz::data::Found row = t.lookup(HCMDIRECTORIO::KEYSICLI01); !row.no()) {
        if (row.failed())
            qz::ui::stepError(QStringLiteral("Error: Agregando directorio "), row.error);
        return row.yes();
    }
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
    const QString text = QStringLiteral("Error: Agregando Situaciones: ");
    bool isEmpty = false;
    qint64 n = 0;
    if (!counted(t, text, &isEmpty, &n))
        return false;
    if (!completeRows(t, n, int(std::size(names)), text, [&](int i) { SIT.SITUACION = u(names[i]); }))
        return false;
    if (isEmpty)
        return true; // the windows that use the list load it themselves
    // "Transferido" is repaired without a word; looked up first so that no second
    // row can appear, whatever the key's uniqueness.
    SIT.clear();
    SIT.SITUACION = QStringLiteral("Transferido");
    const qz::data::Found transferido = t.lookup(QZNOMSIT::KEYSIT01);
    if (transferido.failed()) {
        qz::ui::stepError(text, transferido.error);
        return false;
    }
    if (transferido.no()) {
        SIT.clear();
        SIT.SITUACION = QStringLiteral("Transferido");
        insertRow(t);
    }
    ColaSituaciones.clear();
    SIT.clear();
    t.setStart(QZNOMSIT::KEYSIT01);
    while (t.next())
        ColaSituaciones << SIT.SITUACION; // fixed text: held without its trailing blanks
    return true;
}

// The default rows of each curriculum list, completed like the other lists when a
// first run was cut short inside it; not checked.
template <class R>
void seedList(R &record, QString R::*field, std::initializer_list<const char *> entries)
{
    Table t(record);
    bool isEmpty = false;
    qint64 n = 0;
    if (!counted(t, QStringLiteral("Error: Leyendo ") + QLatin1String(R::def().name) + QLatin1Char(' '), &isEmpty, &n))
        return;
    const std::vector<const char *> rows(entries);
    completeRows(t, n, int(rows.size()), QString(), [&](int i) { record.*field = u(rows[size_t(i)]); });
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
    // An installation password the login could not take stops the first run before
    // anything is written.
    {
        const Installation inst = installation();
        Table sec(SEC);
        bool noUsers = false;
        if (!inst.password.isEmpty() && clip(inst.password).size() > kLoginPasswordChars) {
            if (!counted(sec, accountHead(inst), &noUsers))
                return false;
            if (noUsers) {
                qz::ui::errorMessage(accountHead(inst) + inst.problem);
                return false;
            }
        }
    }
    Table tip(TIP);
    bool isEmpty = false;
    qint64 rows = 0;
    if (!counted(tip, QStringLiteral("Error: Agregando Tipo de Nómina / Planilla "), &isEmpty, &rows))
        return false;
    if (isEmpty) {
        // The pass over pending databases is not run here: each default type's
        // database is created as the type is added.
        for (const DefaultType &d : kDefaultTypes)
            if (!addPayrollType(tip, d, true))
                return false;
        return true;
    }
    // A first run cut short (only default types there): the missing ones go in
    // pending, and the pass below creates their databases.
    // With as many rows as defaults nothing is completed: only 999999 is looked up.
    const bool lookUpAll = rows < qint64(std::size(kDefaultTypes));
    qint64 found = 0;
    std::vector<bool> present;
    for (const DefaultType &d : kDefaultTypes) {
        if (!lookUpAll && d.code != 999999) {
            present.push_back(true);
            ++found;
            continue;
        }
        TIP.clear();
        TIP.CODTIP = d.code;
        if (tip.fetch(QZNOMTIP::KEYTIP01))
            ++found;
        else if (tip.errorCode() != 35) {
            qz::ui::stepError(QStringLiteral("Error: Agregando Tipo de Nómina / Planilla "), tip.errorText());
            return false;
        }
        present.push_back(tip.errorCode() == 0);
    }
    const bool complete = found == rows && cutShort(present);
    for (size_t i = 0; i < present.size(); ++i) {
        const DefaultType *d = &kDefaultTypes[i];
        // Type 999999 is repaired in every case.
        if (present[i] || (!complete && d->code != 999999))
            continue;
        if (!addPayrollType(tip, *d, false))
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
        if (const int e = emptiness(g1); e < 0) {
            return false;
        } else if (e == 1) {
            ENG1.clear();
            ENG1.NOMBREEGEO1 = QStringLiteral("SELECCIONE");
            insertRow(g1);
        }
        Table g2(ENG2);
        if (const int e = emptiness(g2); e < 0) {
            return false;
        } else if (e == 1) {
            ENG2.clear();
            ENG2.NOMBREEGEO1 = QStringLiteral("SELECCIONE");
            ENG2.NOMBREEGEO2 = QStringLiteral("SELECCIONE");
            insertRow(g2);
        }
        Table g3(ENG3);
        if (const int e = emptiness(g3); e < 0) {
            return false;
        } else if (e == 1) {
            ENG3.clear();
            ENG3.NOMBREEGEO2 = QStringLiteral("SELECCIONE");
            ENG3.NOMBREEGEO3 = QStringLiteral("SELECCIONE");
            insertRow(g3);
        }
    }

    // 4. Access rows of the default user: all four into an empty table, the missing
    // ones when it holds only those (a first run cut short).
    {
        Table cse(CSE);
        const QString first = QStringLiteral("Error: Agregando Combinado de Tipo de Nómina / Planilla ");
        const QString last = QStringLiteral("Error: Agregando Combinado  de Tipo de Nómina / Planilla ");
        const qint32 codes[] = {1, 2, 3, 999999};
        bool isEmpty = false;
        qint64 rows = 0;
        if (!counted(cse, first, &isEmpty, &rows))
            return false;
        bool present[4] = {false, false, false, false};
        bool complete = isEmpty;
        // With four rows or more the defaults are there or the company has its own.
        if (!isEmpty && rows < 4 && inst.userProblem.isEmpty()) {
            qint64 found = 0;
            for (int i = 0; i < 4; ++i) {
                CSE.clear();
                CSE.CODUSER = inst.user;
                CSE.CODTIP = codes[i];
                const qz::data::Found row = cse.lookup(QZNOMCSE::KEYCSE01);
                if (row.failed()) {
                    qz::ui::stepError(first, row.error);
                    return false;
                }
                present[i] = row.yes();
                found += present[i] ? 1 : 0;
            }
            complete = found == rows && cutShort({present[0], present[1], present[2], present[3]});
        }
        for (int i = 0; complete && i < 4; ++i) {
            if (present[i])
                continue;
            const QString &text = i < 2 ? first : last;
            if (!inst.userProblem.isEmpty()) {
                qz::ui::errorMessage(text + inst.userProblem);
                return false;
            }
            CSE.clear();
            CSE.CODUSER = inst.user;
            CSE.CODTIP = codes[i];
            if (!added(cse, text))
                return false;
        }
    }

    // 5. Company record 1, read again in every case.
    {
        Table par(PAR);
        if (const int e = emptiness(par); e < 0) {
            return false;
        } else if (e == 1) {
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
        if (const int e = emptiness(part); e < 0) {
            return false;
        } else if (e == 1) {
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
        if (const int e = emptiness(suc); e < 0) {
            return false;
        } else if (e == 1) {
            SUC.clear();
            SUC.CODSUC = 1;
            SUC.DESCRIP = QStringLiteral("Unidad Unica");
            if (!added(suc, QStringLiteral("Error: Agregando Sucursal ")))
                return false;
        }
        Table dir(DIR);
        if (const int e = emptiness(dir); e < 0) {
            return false;
        } else if (e == 1) {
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
        if (const int e = emptiness(pro); e < 0) {
            return false;
        } else if (e == 1) {
            PRO.clear();
            PRO.CODORG = 1;
            PRO.DESCRIP = QStringLiteral("Profesion Unica");
            if (!added(pro, QStringLiteral("Error: Agregando Profesión ")))
                return false;
        }
        Table car(CAR);
        if (const int e = emptiness(car); e < 0) {
            return false;
        } else if (e == 1) {
            CAR.clear();
            CAR.COD_CAR = QStringLiteral("1");
            CAR.DES_CAR = QStringLiteral("Cargo Unico");
            if (!added(car, QStringLiteral("Error: Agregando Cargos ")))
                return false;
        }
        Table gba(GBA);
        if (const int e = emptiness(gba); e < 0) {
            return false;
        } else if (e == 1) {
            GBA.clear();
            GBA.CODGBA = 1;
            GBA.DESCRIP = QStringLiteral("Grupos de Banco Unico");
            if (!added(gba, QStringLiteral("Error: Agregando Grupo de Bancos ")))
                return false;
        }
        Table ban(BAN);
        if (const int e = emptiness(ban); e < 0) {
            return false;
        } else if (e == 1) {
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

void stopSeedingAfterRowsForTest(int rows)
{
    stopAfterRows = rows;
    rowsAdded = 0;
    stopped = false;
}

bool firstAccountPasswordGiven()
{
    return !installation().password.trimmed().isEmpty();
}

bool runFirstRunSeeding()
{
    // A colleague's first start at the same moment seeds first; this one then finds
    // the rows there and adds none.
    const qz::data::InstallLock lock;
    if (!lock.held()) {
        qz::ui::stepError(QStringLiteral("Error: preparando la base de datos. Error: "), lock.error());
        return false;
    }
    return seedPayrollTypes() && seedRemaining();
}

} // namespace qz::setup
