// First-run seeding and the creation of the payroll types' databases, in the three
// database modes.
#include "setup/CreateDatabase.h"
#include "setup/Seeding.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Fecha.h"
#include "platform/Ini.h"
#include "server/PassThrough.h"
#include "server/Procedures.h"
#include "server/TypeDbFixture.h"
#include "support/Seam.h"
#include "support/TestDb.h"
#include "support/Wait.h"
#include "ui/TestSeam.h"
#include "zundaril/Passwords.h"
#include "zundaril/Zundaril.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include <map>

using qz::data::Database;
using qz::data::Table;
using qz::server::CallResult;
using qz::server::PassThrough;
using qz::test::shownTexts;
using qz::ui::ShownMessage;
using qz::ui::TestSeam;

namespace {

std::string s(const QString &q) { return q.toStdString(); }

// The values of one column in the order the rows were added.
QStringList column(const qz::data::TableDef &t, const char *col)
{
    QStringList out;
    QSqlQuery q;
    if (!Database::exec(q, QStringLiteral("SELECT %1 FROM %2 ORDER BY \"QZ_ID\"")
                               .arg(Database::quote(QLatin1String(col)), Database::sqlName(t)),
                        {}, nullptr))
        return {QStringLiteral("<error>")};
    while (q.next())
        out << q.value(0).toString();
    q.finish();
    return out;
}

QString typeDb(int code) { return Database::typeDatabaseName(code); }

// A type's database exists and its per-type tables named in `only` (all when empty)
// can be read.
bool typeTablesReadable(int code, const QStringList &only = {})
{
    if (!Database::typeDatabaseExists(typeDb(code)))
        return false;
    bool ok = true;
    int read = 0;
    Database::withTypeDatabase(typeDb(code), [&] {
        for (const qz::data::TableDef *t : qz::data::allTables()) {
            if (t->scope != qz::data::Scope::PerType || !(only.isEmpty() || only.contains(QLatin1String(t->name))))
                continue;
            ++read;
            if (qz::test::countRows(*t) < 0)
                ok = false;
        }
        return true;
    });
    return ok && read > 0;
}

bool typeDatabaseWorks(int code) { return typeTablesReadable(code); }

qint64 perTypeTableCount()
{
    qint64 n = 0;
    for (const qz::data::TableDef *t : qz::data::allTables())
        n += t->scope == qz::data::Scope::PerType;
    return n;
}

// Rows of every company table (what a second run must leave alone).
std::map<std::string, qint64> companyCounts()
{
    std::map<std::string, qint64> out;
    for (const qz::data::TableDef *t : qz::data::allTables())
        if (t->scope == qz::data::Scope::Company)
            out[t->name] = qz::test::countRows(*t);
    return out;
}

void rewriteFile(const QString &path, const QString &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

QString readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

void addPendingType(int code)
{
    Table tip(qz::TIP);
    qz::TIP.clear();
    qz::TIP.CODTIP = code;
    qz::TIP.DESCRIP = QStringLiteral("Tipo %1").arg(code);
    qz::TIP.BDGENERADA = 1;
    ASSERT_TRUE(tip.add()) << s(tip.errorText());
}

struct TypeRow {
    int bdGenerada = -1;
    QString owner;
};
TypeRow typeRow(int code)
{
    Table tip(qz::TIP);
    qz::TIP.clear();
    qz::TIP.CODTIP = code;
    if (!tip.fetch(qz::QZNOMTIP::KEYTIP01))
        return {};
    return {qz::TIP.BDGENERADA, qz::TIP.OWNER};
}

// A fresh installation in `mode`, with the creation scripts where the program reads them.
class SetupFixture {
public:
    explicit SetupFixture(int mode) : db(mode)
    {
        qz::setFastSecretHashing(true);
        TestSeam::install();
        TestSeam::clear();
        PassThrough::clearOverrides();
        scripts = qz::test::installScripts(db.folder() + QStringLiteral("/scripts"));
        if (mode == 1) {
            qz::DCT.OWNER = QStringLiteral(" SRV01,QZNOMMSSQL,nomina, ");
        } else if (mode == 2) {
            qz::DCT.OWNER = QStringLiteral("nomina/@ORCL ");
            qz::sistemasIni().write(qz::kSeccionInstalacion, QStringLiteral("ClaveEsquemas"), QStringLiteral("S3creta"));
        }
    }
    ~SetupFixture()
    {
        PassThrough::clearOverrides();
        TestSeam::clear();
        TestSeam::uninstall();
    }
    QString script(const char *name) const { return QDir(scripts).filePath(QLatin1String(name)); }

    qz::test::TestDatabase db;
    QString scripts;
};

QString expectedOwner(int mode, int code)
{
    const QString digits = QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0'));
    if (mode == 1)
        return QStringLiteral("SRV01,QZNOMMSSQL") + digits + QStringLiteral(",nomina,");
    if (mode == 2)
        return QStringLiteral("QZNOMORA") + digits + QStringLiteral("/*@ORCL");
    return {};
}

class Seeding : public ::testing::TestWithParam<int> {};
class SqlModes : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(Seeding, FirstRunFillsEveryTableAndCreatesTheTypesDatabases)
{
    QZ_REQUIRE_DB();
    const int mode = GetParam();
    SetupFixture fx(mode);
    ASSERT_TRUE(qz::setup::runFirstRunSeeding()) << s(shownTexts().join(QStringLiteral(" || ")));

    // 1. Payroll types, their owner strings and databases.
    EXPECT_EQ(column(qz::QZNOMTIP::def(), "CODTIP"), (QStringList{"1", "2", "3", "999999"}));
    EXPECT_EQ(column(qz::QZNOMTIP::def(), "DESCRIP"),
              (QStringList{"Semanal", "Quincenal", "Mensual", "Nomina / Planilla Consolidada"}));
    EXPECT_EQ(column(qz::QZNOMTIP::def(), "CLASE"), (QStringList{"1", "3", "4", "4"}));
    EXPECT_EQ(column(qz::QZNOMTIP::def(), "CONCEPTOSGLO"), QStringList(4, QStringLiteral("G")));
    EXPECT_EQ(column(qz::QZNOMTIP::def(), "DENOMINACIONES"),
              QStringList(4, QStringLiteral("50000|20000|10000|5000|2000|1000|500|100|50|20|10|5|2|1|0.50|0.25|0.05|")));
    for (int code : {1, 2, 3, 999999}) {
        const TypeRow row = typeRow(code);
        EXPECT_EQ(row.bdGenerada, 0) << code;
        EXPECT_EQ(row.owner, expectedOwner(mode, code)) << code;
        if (mode != 0) {
            EXPECT_TRUE(typeDatabaseWorks(code)) << code;
        }
    }
    if (mode == 0) {
        EXPECT_FALSE(QFile::exists(QDir(fx.db.dataFolder()).filePath(QStringLiteral("QZNOMMSSQL000001.db"))));
    }
    if (mode == 1) {
        EXPECT_EQ(qz::test::countRows(qz::QZNOMDICC::def()), 4 * perTypeTableCount());
    }
    if (mode == 2) {
        QStringList expected;
        for (const char *code : {"000001", "000002", "000003", "999999"}) {
            expected << QStringLiteral("A continuación se creará el usuario QZNOMORA") + QLatin1String(code)
                     << QStringLiteral("A continuación se crearán las tablas, para el usuario QZNOMORA") + QLatin1String(code);
        }
        EXPECT_EQ(shownTexts(), expected);
        for (const ShownMessage &m : TestSeam::messages())
            EXPECT_EQ(m.caption, QStringLiteral("Mensaje al Usuario"));
    } else {
        EXPECT_TRUE(TestSeam::messages().isEmpty()) << s(shownTexts().join(QStringLiteral(" || ")));
    }

    // 2. The default account: name scrambled, password only as a hash.
    {
        Table sec(qz::SEC);
        EXPECT_EQ(sec.records(), 1);
        qz::SEC.clear();
        qz::SEC.CODUSER = QStringLiteral("TEST");
        ASSERT_TRUE(sec.fetch(qz::QZNOMSEC::KEYSEC01));
        EXPECT_EQ(qz::SEC.DESCRIP, QStringLiteral("IKI]LUO~ZY~NLIY\\]")); // "USUARIO DE PRUEBA" scrambled
        EXPECT_TRUE(qz::verifySecret(qz::SEC.CLAVE, QStringLiteral("clave1 ")));
        EXPECT_FALSE(qz::SEC.CLAVE.contains(QStringLiteral("CLAVE1")));
        EXPECT_EQ(qz::SEC.PERMISOS.leftJustified(100, QLatin1Char(' ')),
                  QString(53, QLatin1Char('1')) + QString(47, QLatin1Char(' ')));
        EXPECT_EQ(qz::SEC.NIVEL, 1);
        EXPECT_EQ(qz::SEC.FECHACREACION, qz::today());
        EXPECT_EQ(qz::SEC.ENCRIPTADO, 1);
        EXPECT_EQ(qz::SEC.ACCUSU + qz::SEC.PERMISOFOTO + qz::SEC.ACCEDISENIO + qz::SEC.OPCIONADIC + qz::SEC.BORRAPER, 5);
        EXPECT_EQ(qz::SEC.FLAG01 + qz::SEC.FLAG11 + qz::SEC.FLAG21, 3);
        EXPECT_EQ(qz::SEC.EXPIRA, 0);
        EXPECT_TRUE(qz::SEC.RESPUESTA.isEmpty());
        EXPECT_TRUE(qz::SEC.CLAVEANT.isEmpty());
    }
    // 3 to 8.
    EXPECT_EQ(column(qz::ENTIDADGEO1::def(), "NOMBREEGEO1"), QStringList{"SELECCIONE"});
    EXPECT_EQ(column(qz::ENTIDADGEO2::def(), "NOMBREEGEO1"), QStringList{"SELECCIONE"});
    EXPECT_EQ(column(qz::ENTIDADGEO2::def(), "NOMBREEGEO2"), QStringList{"SELECCIONE"});
    EXPECT_EQ(column(qz::ENTIDADGEO3::def(), "NOMBREEGEO2"), QStringList{"SELECCIONE"});
    EXPECT_EQ(column(qz::ENTIDADGEO3::def(), "NOMBREEGEO3"), QStringList{"SELECCIONE"});
    EXPECT_EQ(column(qz::QZNOMCSE::def(), "CODUSER"), QStringList(4, QStringLiteral("TEST")));
    EXPECT_EQ(column(qz::QZNOMCSE::def(), "CODTIP"), (QStringList{"1", "2", "3", "999999"}));
    EXPECT_EQ(qz::PAR.CODEMP, 1); // record 1 read again into the buffer
    EXPECT_EQ(qz::PAR.NOM_EMP, QStringLiteral("Empresa para Pruebas"));
    EXPECT_EQ(qz::PAR.USANIVEL1 + qz::PAR.USANIVEL2, 2);
    EXPECT_EQ(qz::PAR.NOMNIV1 + QLatin1Char('/') + qz::PAR.NOMNIV2, QStringLiteral("Unidades/Departamentos"));
    EXPECT_EQ(qz::PAR.NOMCAMPO1 + QLatin1Char('/') + qz::PAR.NOMCAMPO2 + QLatin1Char('/') + qz::PAR.NOMCAMPO3,
              QStringLiteral("NOMINA BASE/NO DEFINIDA/No DEFINIDA"));
    EXPECT_EQ(qz::PAR.PROXFICHA + qz::PAR.CONTADOR + qz::PAR.PROXFAMILIAR, 3);
    EXPECT_EQ(qz::PART.CODEMP, 1);
    EXPECT_EQ(column(qz::QZNOMPART::def(), "CODEMP"), QStringList{"1"});
    EXPECT_EQ(column(qz::QZNOMSUC::def(), "DESCRIP"), QStringList{"Unidad Unica"});
    EXPECT_EQ(column(qz::QZNOMDIR::def(), "DESCRIP"), QStringList{"Departamento Unico"});
    // 9 to 18.
    EXPECT_EQ(column(qz::QZNOMFRE::def(), "CODFRE"), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "999999"}));
    EXPECT_EQ(column(qz::QZNOMFRE::def(), "DESCRIP").value(8), QStringLiteral("Terminación relación de trabajo"));
    EXPECT_EQ(column(qz::QZNOMCAT::def(), "CLASE").join(QString()), QStringLiteral("PSFGDEOAJICVTXNB"));
    EXPECT_EQ(column(qz::QZNOMCAT::def(), "DESCRIP").value(11), QStringLiteral("Trabajador de inspección o vigilancia"));
    EXPECT_EQ(column(qz::QZNOMPRO::def(), "DESCRIP"), QStringList{"Profesion Unica"});
    EXPECT_EQ(column(qz::QZNOMCAR::def(), "COD_CAR"), QStringList{"1"});
    EXPECT_EQ(column(qz::QZNOMGBA::def(), "DESCRIP"), QStringList{"Grupos de Banco Unico"});
    EXPECT_EQ(column(qz::QZNOMBAN::def(), "CODGBA"), QStringList{"1"});
    EXPECT_EQ(column(qz::QZNOMTAC::def(), "COD_TAC"), (QStringList{"CON", "SI", "PA", "IP"}));
    EXPECT_EQ(column(qz::QZNOMTLI::def(), "DES_TLI").value(3), QStringLiteral("Causa ajena a la voluntad de ambas partes"));
    EXPECT_EQ(column(qz::QZNOMMPE::def(), "CODIGO"),
              (QStringList{"1", "2", "10", "11", "12", "13", "14", "15", "16", "17"}));
    EXPECT_EQ(column(qz::QZNOMMPE::def(), "TIPOSUSPER").value(2), QStringLiteral("Suspension"));
    EXPECT_EQ(column(qz::QZNOMTPR::def(), "COD_TPR"), (QStringList{"CP", "MP", "LP"}));
    // 19 to 23.
    EXPECT_EQ(column(qz::HCMDIAGNOSTICOS::def(), "DIAGNOSTICO"), QStringList{" SELECCIONE"});
    EXPECT_EQ(column(qz::HCMDIRECTORIO::def(), "NOMBRE"), QStringList{" SELECCIONE"});
    EXPECT_EQ(column(qz::QZNOMPAT::def(), "DESCRIP"), (QStringList{"PADRE", "MADRE", "HIJO(A)"}));
    EXPECT_EQ(column(qz::QZNOMSIT::def(), "SITUACION"),
              (QStringList{"Nuevo", "Activo", "Suspendido", "Vacaciones", "Inactivo", "Jubilado", "Transferido"}));
    EXPECT_TRUE(qz::ColaSituaciones.isEmpty()); // left as it was after a first fill
    EXPECT_EQ(column(qz::KXCARRERAS::def(), "CARRERA"), QStringList{" SELECCIONAR"});
    EXPECT_EQ(column(qz::KXPAISES::def(), "PAIS"), QStringList{" SELECCIONAR"});
    EXPECT_EQ(column(qz::KXOTROS::def(), "DEPORTESHOBB"), QStringList{" SELECCIONAR"});
    EXPECT_EQ(column(qz::KXDOCUMENTOS::def(), "DOCUMENTO"),
              (QStringList{"CONTACTO TELEFONICO", "ENTREVISTA", "EXAMEN PSICOTECNICO", "EXAMEN FISICO"}));
}

TEST_P(Seeding, SecondRunRepairsWhatIsMissingAndLeavesTheRestAlone)
{
    QZ_REQUIRE_DB();
    const int mode = GetParam();
    SetupFixture fx(mode);
    ASSERT_TRUE(qz::setup::runFirstRunSeeding());
    // A user changed a row; type 999999, "Transferido" and the health placeholders went.
    ASSERT_TRUE(Database::exec(QStringLiteral("UPDATE %1 SET \"DESCRIP\" = ? WHERE \"CODFRE\" = 1")
                                   .arg(Database::sqlName(qz::QZNOMFRE::def())),
                               {QStringLiteral("Semanal propia")}));
    const auto before = companyCounts();
    ASSERT_TRUE(Database::exec(QStringLiteral("DELETE FROM %1 WHERE \"CODTIP\" = 999999").arg(Database::sqlName(qz::QZNOMTIP::def()))));
    ASSERT_TRUE(Database::exec(QStringLiteral("DELETE FROM %1 WHERE \"SITUACION\" = 'Transferido'").arg(Database::sqlName(qz::QZNOMSIT::def()))));
    ASSERT_TRUE(Database::exec(QStringLiteral("DELETE FROM %1").arg(Database::sqlName(qz::HCMDIRECTORIO::def()))));
    ASSERT_TRUE(Database::exec(QStringLiteral("INSERT INTO %1 (\"CODIGO\", \"NOMBRE\") VALUES (7, 'Clinica')").arg(Database::sqlName(qz::HCMDIRECTORIO::def()))));
    ASSERT_TRUE(Database::exec(QStringLiteral("UPDATE %1 SET \"DIAGNOSTICO\" = 'Gripe'").arg(Database::sqlName(qz::HCMDIAGNOSTICOS::def()))));
    TestSeam::clear();

    ASSERT_TRUE(qz::setup::runFirstRunSeeding()) << s(shownTexts().join(QStringLiteral(" || ")));
    const TypeRow consolidated = typeRow(999999);
    EXPECT_EQ(consolidated.bdGenerada, 0);
    EXPECT_EQ(consolidated.owner, expectedOwner(mode, 999999));
    EXPECT_EQ(column(qz::HCMDIRECTORIO::def(), "CODIGO"), (QStringList{"7", "1"}));
    EXPECT_EQ(column(qz::HCMDIAGNOSTICOS::def(), "DIAGNOSTICO"), (QStringList{"Gripe", " SELECCIONE"}));
    const auto afterSecond = companyCounts();
    auto after = afterSecond;
    EXPECT_EQ(after["HCMDIRECTORIO"], 2);
    EXPECT_EQ(after["HCMDIAGNOSTICOS"], 2);
    after["HCMDIRECTORIO"] = before.at("HCMDIRECTORIO");
    after["HCMDIAGNOSTICOS"] = before.at("HCMDIAGNOSTICOS");
    EXPECT_EQ(after, before);
    EXPECT_EQ(column(qz::QZNOMFRE::def(), "DESCRIP").value(0), QStringLiteral("Semanal propia"));
    EXPECT_EQ(qz::ColaSituaciones, (QStringList{"Activo", "Inactivo", "Jubilado", "Nuevo", "Suspendido", "Transferido",
                                                "Vacaciones"}));
    if (mode == 2) {
        EXPECT_EQ(shownTexts(), (QStringList{"A continuación se creará el usuario QZNOMORA999999",
                                               "A continuación se crearán las tablas, para el usuario QZNOMORA999999"}));
    } else {
        EXPECT_TRUE(TestSeam::messages().isEmpty()) << s(shownTexts().join(QStringLiteral(" || ")));
    }

    // A third run finds nothing to do and says nothing.
    TestSeam::clear();
    ASSERT_TRUE(qz::setup::runFirstRunSeeding());
    EXPECT_EQ(companyCounts(), afterSecond);
    EXPECT_TRUE(TestSeam::messages().isEmpty());
}

TEST_P(SqlModes, PassCreatesEveryPendingTypeOnce)
{
    QZ_REQUIRE_DB();
    const int mode = GetParam();
    SetupFixture fx(mode);
    ASSERT_TRUE(qz::setup::runFirstRunSeeding());
    addPendingType(15);
    addPendingType(16);
    addPendingType(17);
    QStringList calls;
    const QString registering = mode == 1 ? QStringLiteral("sp_qznominsertdicc") : QStringLiteral("SP_CREA_USER");
    PassThrough::overrideForTest(registering, [&](const QVariantList &args) {
        calls << args.value(0).toString();
        return mode == 1 ? qz::server::sp_qznominsertdicc(args) : qz::server::SP_CREA_USER(args);
    });
    TestSeam::clear();

    ASSERT_TRUE(qz::setup::seedPayrollTypes());
    EXPECT_EQ(calls, mode == 1 ? (QStringList{"15", "16", "17"})
                               : (QStringList{"QZNOMORA000015", "QZNOMORA000016", "QZNOMORA000017"}));
    for (int code : {15, 16, 17}) {
        const TypeRow row = typeRow(code);
        EXPECT_EQ(row.bdGenerada, 0) << code;
        EXPECT_EQ(row.owner, expectedOwner(mode, code)) << code;
        EXPECT_TRUE(typeDatabaseWorks(code)) << code;
    }
    if (mode == 1) {
        EXPECT_EQ(qz::test::countRows(qz::QZNOMDICC::def(), QStringLiteral("\"BASEDATOS\" = ?"),
                                      {QStringLiteral("QZNOMMSSQL000015")}),
                  perTypeTableCount());
        EXPECT_TRUE(TestSeam::messages().isEmpty()) << s(shownTexts().join(QStringLiteral(" || ")));
    } else {
        EXPECT_EQ(TestSeam::messages().size(), 6);
    }
    // Nothing pending any more: the next pass sends nothing.
    calls.clear();
    ASSERT_TRUE(qz::setup::seedPayrollTypes());
    EXPECT_TRUE(calls.isEmpty());
}

TEST_P(SqlModes, FailedSchemaCreationKeepsTheTypePending)
{
    QZ_REQUIRE_DB();
    const int mode = GetParam();
    SetupFixture fx(mode);
    ASSERT_TRUE(qz::setup::runFirstRunSeeding());
    addPendingType(20);
    const QString failing = mode == 1 ? QStringLiteral("sp_qznominsertdicc") : QStringLiteral("SP_CREA_TABLASNOM");
    PassThrough::overrideForTest(failing, [](const QVariantList &) { return CallResult::failure(QStringLiteral("sin espacio")); });
    TestSeam::clear();
    ASSERT_TRUE(qz::setup::seedPayrollTypes());
    const QList<ShownMessage> shown = TestSeam::messages();
    ASSERT_FALSE(shown.isEmpty());
    if (mode == 1) {
        // The dictionary's failure is reported but does not keep the type pending.
        EXPECT_EQ(shown.last().text, QStringLiteral("Error Creando tablas en diccionario de reportes | Error: sin espacio"));
        EXPECT_EQ(shown.last().caption, QStringLiteral("Mensaje de Error"));
        EXPECT_EQ(typeRow(20).bdGenerada, 0);
    } else {
        EXPECT_EQ(shown.last().text, QStringLiteral("Error=90 D(LOC:ORACLE)=sin espacio"));
        EXPECT_EQ(shown.last().caption, QStringLiteral("Error fatal.."));
        EXPECT_EQ(shown.last().icon, qz::ui::Icon::Stop);
        EXPECT_EQ(typeRow(20).bdGenerada, 1);
        PassThrough::clearOverrides();
        ASSERT_TRUE(qz::setup::seedPayrollTypes());
        EXPECT_EQ(typeRow(20).bdGenerada, 0);
        EXPECT_TRUE(typeDatabaseWorks(20));
    }
}

// A creation script missing or refused by the server: one message, the type stays
// pending, the scripts after a refused one still run, and the dictionary is told
// unless nothing could be read. With the script put back, the next pass creates it.
TEST(CreateDatabase, SpoiledScriptIsReportedAndTheTypeStaysPendingUntilItIsMended)
{
    QZ_REQUIRE_DB();
    const struct Case {
        const char *what;
        const char *script;
        const char *spoiled;   // its new text; nullptr: removed
        const char *head;      // the message's start; the script's path or the driver's text follow
        int dictionaryCalls;
        bool databaseLeft;
        QStringList readable, unreadable; // per-type tables after the failure
    } cases[] = {
        {"missing table script: nothing is sent", "CREATABLAS3.SQL", nullptr,
         "No se pudo leer el archivo de creación ", 0, false, {}, {}},
        {"refused table script: the others still run", "CREATABLAS2.SQL", "CREATE TABLE BASEDEDATOS.\"ROTA\" (;\n",
         "Error=90 D(loc:sql2)=", 1, true, {"QZNOMFAM", "QZNOMPER", "QZNOMCUA"}, {"QZNOMHMV"}},
        {"refused database script: no table script runs", "CREADB.SQL", "CREATE NOTHING BASEDEDATOS;\n",
         "Error=90 D(loc:sql)=", 1, true, {}, {"QZNOMFAM", "QZNOMHMV", "QZNOMPER", "QZNOMCUA"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetupFixture fx(1);
        ASSERT_TRUE(qz::setup::runFirstRunSeeding());
        const QString path = fx.script(c.script);
        const QString good = readFile(path);
        if (c.spoiled)
            rewriteFile(path, QString::fromUtf8(c.spoiled));
        else
            ASSERT_TRUE(QFile::remove(path));
        addPendingType(15);
        int dictionaryCalls = 0;
        PassThrough::overrideForTest(QStringLiteral("sp_qznominsertdicc"), [&](const QVariantList &args) {
            ++dictionaryCalls;
            return qz::server::sp_qznominsertdicc(args);
        });
        TestSeam::clear();

        ASSERT_TRUE(qz::setup::seedPayrollTypes());
        ASSERT_EQ(TestSeam::messages().size(), 1) << s(shownTexts().join(QStringLiteral(" || ")));
        const ShownMessage m = TestSeam::messages().first();
        const QString head = QString::fromUtf8(c.head);
        if (c.spoiled) {
            EXPECT_TRUE(m.text.startsWith(head)) << s(m.text);
            EXPECT_GT(m.text.size(), head.size()) << "the driver's text follows";
        } else {
            EXPECT_EQ(m.text, head + QDir::toNativeSeparators(path));
        }
        EXPECT_EQ(m.caption, QStringLiteral("Error fatal.."));
        EXPECT_EQ(m.icon, qz::ui::Icon::Exclamation);
        EXPECT_EQ(typeRow(15).bdGenerada, 1);
        EXPECT_EQ(dictionaryCalls, c.dictionaryCalls);
        EXPECT_EQ(Database::typeDatabaseExists(typeDb(15)), c.databaseLeft); // nothing half-created
        for (const QString &t : c.readable)
            EXPECT_TRUE(typeTablesReadable(15, {t})) << s(t);
        for (const QString &t : c.unreadable)
            EXPECT_FALSE(typeTablesReadable(15, {t})) << s(t);

        rewriteFile(path, good);
        TestSeam::clear();
        ASSERT_TRUE(qz::setup::seedPayrollTypes());
        EXPECT_TRUE(TestSeam::messages().isEmpty()) << s(shownTexts().join(QStringLiteral(" || ")));
        EXPECT_EQ(typeRow(15).bdGenerada, 0);
        EXPECT_TRUE(typeDatabaseWorks(15));
    }
}

TEST(CreateDatabase, ScriptsAreNotCutAtTwentyThousandCharacters)
{
    QZ_REQUIRE_DB();
    SetupFixture fx(1);
    ASSERT_TRUE(qz::setup::runFirstRunSeeding());
    QString padding;
    while (padding.size() < 25000)
        padding += QStringLiteral("-- ") + QString(96, QLatin1Char('x')) + QLatin1Char('\n');
    const QString last = readFile(fx.script("CREATABLAS4.SQL"));
    ASSERT_TRUE(last.contains(QStringLiteral("BASEDEDATOS")));
    rewriteFile(fx.script("CREATABLAS4.SQL"), padding + last);
    addPendingType(15);
    TestSeam::clear();
    ASSERT_TRUE(qz::setup::seedPayrollTypes());
    EXPECT_TRUE(TestSeam::messages().isEmpty()) << s(shownTexts().join(QStringLiteral(" || ")));
    EXPECT_EQ(typeRow(15).bdGenerada, 0);
    EXPECT_TRUE(typeDatabaseWorks(15)); // the tables of the last script are there
}

TEST(CreateDatabase, FirstRunCreationFailureLeavesTheDefaultTypesPending)
{
    QZ_REQUIRE_DB();
    SetupFixture fx(1);
    const QString creadb = readFile(fx.script("CREADB.SQL"));
    ASSERT_TRUE(QFile::remove(fx.script("CREADB.SQL")));
    ASSERT_TRUE(qz::setup::runFirstRunSeeding()); // a failed creation does not stop the login
    EXPECT_EQ(TestSeam::messages().size(), 4);
    for (int code : {1, 2, 3, 999999})
        EXPECT_EQ(typeRow(code).bdGenerada, 1) << code;

    rewriteFile(fx.script("CREADB.SQL"), creadb);
    TestSeam::clear();
    ASSERT_TRUE(qz::setup::runFirstRunSeeding());
    EXPECT_TRUE(TestSeam::messages().isEmpty()) << s(shownTexts().join(QStringLiteral(" || ")));
    for (int code : {1, 2, 3, 999999}) {
        EXPECT_EQ(typeRow(code).bdGenerada, 0) << code;
        EXPECT_TRUE(typeDatabaseWorks(code)) << code;
    }
}

TEST(CreateDatabase, TypeDatabaseNamesAndOwnerStrings)
{
    QZ_REQUIRE_DB();
    SetupFixture fx(1);
    qz::DCT.SISTEMA = 1;
    qz::DCT.OWNER = QStringLiteral("SRV,QZNOMMSSQL,u,QZNOMMSSQL");
    EXPECT_EQ(qz::setup::typeDatabaseFor(15).baseDatosTipo, QStringLiteral("QZNOMMSSQL000015"));
    EXPECT_EQ(qz::setup::typeDatabaseFor(15).owner, QStringLiteral("SRV,QZNOMMSSQL000015,u,QZNOMMSSQL"));
    qz::DCT.OWNER = QStringLiteral("  SRV,OTRA,u,  ");
    EXPECT_EQ(qz::setup::typeDatabaseFor(15).owner, QStringLiteral("SRV,OTRA,u,"));
    qz::DCT.SISTEMA = 2;
    qz::DCT.OWNER = QStringLiteral("u/@SERVICIO");
    EXPECT_EQ(qz::setup::typeDatabaseFor(3).baseDatosTipo, QStringLiteral("QZNOMORA000003"));
    EXPECT_EQ(qz::setup::typeDatabaseFor(3).owner, QStringLiteral("QZNOMORA000003/@SERVICIO")); // no schema password set
    qz::sistemasIni().write(qz::kSeccionInstalacion, QStringLiteral("ClaveEsquemas"), QStringLiteral("S3creta"));
    EXPECT_EQ(qz::setup::typeDatabaseFor(3).owner, QStringLiteral("QZNOMORA000003/*@SERVICIO"));
    qz::DCT.OWNER = QStringLiteral("sin arroba");
    EXPECT_EQ(qz::setup::typeDatabaseFor(3).owner, QStringLiteral("QZNOMORA000003/*"));
    qz::DCT.SISTEMA = 0;
    EXPECT_TRUE(qz::setup::typeDatabaseFor(3).baseDatosTipo.isEmpty());
    EXPECT_TRUE(qz::setup::typeDatabaseFor(3).owner.isEmpty());
}

TEST(SeedingFailure, ACheckedInsertionStopsWithItsTextAndTheDriversMessage)
{
    QZ_REQUIRE_DB();
    SetupFixture fx(0);
    ASSERT_TRUE(Database::exec(QStringLiteral("DROP TABLE ") + Database::sqlName(qz::QZNOMCAT::def())));
    EXPECT_FALSE(qz::setup::runFirstRunSeeding());
    ASSERT_EQ(TestSeam::messages().size(), 1);
    const ShownMessage m = TestSeam::messages().first();
    const QString head = QStringLiteral("Error: Agregando categoria ");
    EXPECT_TRUE(m.text.startsWith(head)) << s(m.text);
    EXPECT_TRUE(m.text.mid(head.size()).contains(QStringLiteral("QZNOMCAT"), Qt::CaseInsensitive)) << s(m.text);
    EXPECT_EQ(m.caption, QStringLiteral("Mensaje de Error"));
    EXPECT_EQ(m.icon, qz::ui::Icon::Stop);
    // Earlier steps stay, later ones did not run.
    EXPECT_EQ(qz::test::countRows(qz::QZNOMFRE::def()), 10);
    EXPECT_EQ(qz::test::countRows(qz::QZNOMPRO::def()), 0);
    EXPECT_EQ(qz::test::countRows(qz::QZNOMSIT::def()), 0);
}

TEST(SeedingFailure, PayrollTypeAndUserInsertions)
{
    QZ_REQUIRE_DB();
    {
        SetupFixture fx(0);
        ASSERT_TRUE(Database::exec(QStringLiteral("DROP TABLE ") + Database::sqlName(qz::QZNOMTIP::def())));
        EXPECT_FALSE(qz::setup::seedPayrollTypes());
        ASSERT_EQ(TestSeam::messages().size(), 1);
        EXPECT_TRUE(TestSeam::messages().first().text.startsWith(QStringLiteral("Error: Agregando Tipo de Nómina / Planilla ")));
        EXPECT_GT(TestSeam::messages().first().text.size(), QStringLiteral("Error: Agregando Tipo de Nómina / Planilla ").size());
    }
    {
        // The driver's message is given twice in this one text.
        SetupFixture fx(0);
        ASSERT_TRUE(Database::exec(QStringLiteral("DROP TABLE ") + Database::sqlName(qz::QZNOMSEC::def())));
        EXPECT_FALSE(qz::setup::seedRemaining());
        ASSERT_EQ(TestSeam::messages().size(), 1);
        const QString text = TestSeam::messages().first().text;
        const QString head = QStringLiteral("Error: Agregando Usuario TEST.|");
        ASSERT_TRUE(text.startsWith(head)) << s(text);
        const QString rest = text.mid(head.size());
        const QString driver = rest.left((rest.size() - 1) / 2);
        EXPECT_FALSE(driver.isEmpty());
        EXPECT_EQ(rest, driver + QLatin1Char(' ') + driver);
        EXPECT_EQ(qz::test::countRows(qz::ENTIDADGEO1::def()), 0);
    }
    // No default account in the installation settings: nothing is made up, and the
    // message names the key that is missing.
    const struct {
        const char *removed;
        const char *text;
    } missing[] = {
        {"UsuarioInicial=TEST\n", "Error: Agregando Usuario .|falta UsuarioInicial en la sección [Instalacion] de Sistemas.ini"},
        {"ClaveInicial=CLAVE1\n", "Error: Agregando Usuario TEST.|falta ClaveInicial en la sección [Instalacion] de Sistemas.ini"},
    };
    for (const auto &c : missing) {
        SetupFixture fx(0);
        const QString ini = QDir(fx.db.folder()).filePath(QStringLiteral("Sistemas.ini"));
        QString text = readFile(ini);
        text.remove(QString::fromUtf8(c.removed));
        rewriteFile(ini, text);
        EXPECT_FALSE(qz::setup::seedRemaining());
        ASSERT_EQ(TestSeam::messages().size(), 1) << c.removed;
        EXPECT_EQ(TestSeam::messages().first().text, QString::fromUtf8(c.text));
        EXPECT_EQ(qz::test::countRows(qz::QZNOMSEC::def()), 0);
    }
}

TEST(SeedingFailure, AccessRowsNameTheirRowInTheText)
{
    QZ_REQUIRE_DB();
    // A second row of the default user from type `from` on is refused, so the row
    // after the first one of type `from` or above fails: the first two rows (types 1
    // and 2) have one text, the last two (3 and 999999) the one with two blanks.
    const struct {
        int from;
        const char *text;
        qint64 left;
    } cases[] = {
        {1, "Error: Agregando Combinado de Tipo de Nómina / Planilla ", 1},
        {2, "Error: Agregando Combinado  de Tipo de Nómina / Planilla ", 2},
        {3, "Error: Agregando Combinado  de Tipo de Nómina / Planilla ", 3},
    };
    for (const auto &c : cases) {
        SetupFixture fx(0);
        ASSERT_TRUE(Database::exec(QStringLiteral("CREATE UNIQUE INDEX \"QZ_CSE_ONE\" ON %1 (\"CODUSER\") WHERE \"CODTIP\" >= %2")
                                       .arg(Database::sqlName(qz::QZNOMCSE::def()))
                                       .arg(c.from)));
        EXPECT_FALSE(qz::setup::seedRemaining());
        ASSERT_EQ(TestSeam::messages().size(), 1) << c.from;
        const QString text = TestSeam::messages().first().text;
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.text))) << s(text);
        EXPECT_GT(text.size(), QString::fromUtf8(c.text).size()) << s(text); // the driver's message follows
        EXPECT_EQ(qz::test::countRows(qz::QZNOMCSE::def()), c.left);
        EXPECT_EQ(qz::test::countRows(qz::QZNOMPAR::def()), 0); // the company step did not run
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, Seeding, ::testing::Values(0, 1, 2));
INSTANTIATE_TEST_SUITE_P(Modes, SqlModes, ::testing::Values(1, 2));

namespace {

// The program ended at several points of a first run: the next start completes the
// default rows, none twice, and the installation password leaves the settings once
// the account exists.
TEST(SeedingInterrupted, NextStartCompletesTheDefaultsWithoutDuplicates)
{
    QZ_REQUIRE_DB();
    std::map<std::string, qint64> reference;
    {
        SetupFixture fx(0);
        ASSERT_TRUE(qz::setup::runFirstRunSeeding());
        reference = companyCounts();
        EXPECT_FALSE(qz::sistemasIni().contains(qz::kSeccionInstalacion, QStringLiteral("ClaveInicial")));
    }
    // The last rows of a first run are the curriculum lists', the document kinds last.
    qint64 total = 0;
    for (const auto &[table, rows] : reference)
        total += rows;
    const qint64 documents = reference.at("KXDOCUMENTOS");
    ASSERT_EQ(documents, 4);
    for (const qint64 rows : {qint64(0), qint64(2), qint64(3), qint64(5), qint64(6), qint64(9), qint64(16), qint64(20),
                              qint64(30), qint64(45), qint64(55), total - 3, total - 2, total - 1}) {
        SCOPED_TRACE(rows);
        SetupFixture fx(0);
        qz::setup::stopSeedingAfterRowsForTest(int(rows));
        const bool seeded = qz::setup::runFirstRunSeeding();
        if (rows <= total - documents) {
            EXPECT_FALSE(seeded); // the curriculum lists, not checked, do not stop the start
        }
        qz::setup::stopSeedingAfterRowsForTest(-1);
        EXPECT_TRUE(TestSeam::messages().isEmpty());
        if (rows > total - documents) {
            EXPECT_EQ(qz::test::countRows(qz::KXDOCUMENTOS::def()), documents - (total - rows));
        }
        ASSERT_TRUE(qz::setup::runFirstRunSeeding()) << s(shownTexts().join(QStringLiteral(" || ")));
        EXPECT_EQ(companyCounts(), reference);
    }
}

// A locked user table during the seeding is an error, not "no users": the renamed
// default account does not come back.
TEST(SeedingInterrupted, LockedTableAddsNothing)
{
    QZ_REQUIRE_DB();
    SetupFixture fx(0);
    ASSERT_TRUE(qz::setup::runFirstRunSeeding());
    const QString sec = Database::sqlName(qz::QZNOMSEC::def());
    ASSERT_TRUE(Database::exec(QStringLiteral("UPDATE %1 SET \"CODUSER\" = 'NUEVO'").arg(sec)));
    const bool sqlite = Database::engine() == qz::data::Engine::SQLite;
    std::promise<bool> holding;
    std::promise<void> release;
    std::thread holder([&] {
        const bool ok = sqlite ? Database::exec(QStringLiteral("BEGIN EXCLUSIVE"))
                               : Database::exec(QStringLiteral("BEGIN"))
                && Database::exec(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(sec));
        holding.set_value(ok);
        release.get_future().wait();
        Database::exec(QStringLiteral("ROLLBACK"));
        Database::closeThreadConnection();
    });
    ASSERT_EQ(qz::test::await(holding.get_future(), "the other connection to lock the user table"), true);
    // Give up at once instead of waiting for the lock.
    Database::exec(sqlite ? QStringLiteral("PRAGMA busy_timeout = 0") : QStringLiteral("SET lock_timeout = '1ms'"));
    TestSeam::clear();
    EXPECT_FALSE(qz::setup::seedRemaining());
    EXPECT_EQ(TestSeam::messages().size(), 1);
    release.set_value();
    holder.join();
    EXPECT_EQ(qz::test::countRows(qz::QZNOMSEC::def()), 1);
    Database::closeThreadConnection();
}

} // namespace

namespace {

// Two first starts on one installation at once: the second waits for the first and
// then finds every default row there (none twice, no error); one that cannot wait long
// enough says so plainly and adds nothing. On the server the second is seen waiting;
// SQLite's waits on the lock file beside the main database.
TEST(SeedingAtOnce, SecondStartWaitsForTheFirst)
{
    QZ_REQUIRE_DB();
    const bool pg = qz::test::usingPostgres();
    SetupFixture fx(1);
    const auto empty = companyCounts();
    auto held = std::make_unique<qz::data::InstallLock>();
    ASSERT_TRUE(held->held()) << s(held->error());

    // Another workstation: its own connection on another thread.
    auto otherStart = [pg](std::promise<int> *backend) {
        return std::async(std::launch::async, [backend, pg] {
            QSqlQuery q;
            const bool connected = pg ? Database::exec(q, QStringLiteral("SELECT pg_backend_pid()"), {}, nullptr) && q.next()
                                      : Database::isOpen();
            backend->set_value(connected ? (pg ? q.value(0).toInt() : 1) : -1);
            q.finish();
            const bool ok = qz::setup::runFirstRunSeeding();
            Database::closeThreadConnection();
            return ok;
        });
    };

    {
        qz::data::InstallLock::setWaitForTest(1);
        std::promise<int> backend;
        auto other = otherStart(&backend);
        ASSERT_GT(qz::test::await(backend.get_future(), "the other start to connect").value_or(-1), 0);
        EXPECT_EQ(qz::test::await(std::move(other), "the other start to give up"), false);
        qz::data::InstallLock::setWaitForTest(-1);
        EXPECT_EQ(shownTexts(), QStringList(QStringLiteral("Error: preparando la base de datos. Error: otra estación está "
                                                           "preparando la base de datos en este momento; intente entrar de "
                                                           "nuevo en unos minutos")));
        EXPECT_EQ(companyCounts(), empty);
        TestSeam::clear();
    }

    std::promise<int> backend;
    auto other = otherStart(&backend);
    const int pid = qz::test::await(backend.get_future(), "the second start to connect").value_or(-1);
    ASSERT_GT(pid, 0);
    // It cannot go on while the lock is held here: wait until the server shows it waiting,
    // asking every 10 ms (the server tells no one), for at most the wait limit. SQLite's
    // second start waits on the lock file, which shows no waiter.
    const QDeadlineTimer deadline(qz::test::kWaitLimit);
    while (pg) {
        QSqlQuery q;
        ASSERT_TRUE(Database::exec(q, QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_locks WHERE locktype = 'advisory' "
                                                     "AND NOT granted AND pid = ?)"),
                                   {pid}, nullptr));
        if (q.next() && q.value(0).toBool())
            break;
        ASSERT_NE(other.wait_for(std::chrono::milliseconds(10)), std::future_status::ready)
            << "the second start did not wait";
        ASSERT_FALSE(deadline.hasExpired()) << "the server never showed the second start waiting for the lock";
    }
    ASSERT_TRUE(qz::setup::runFirstRunSeeding()) << s(shownTexts().join(QStringLiteral(" || ")));
    const auto seeded = companyCounts();
    held.reset();
    EXPECT_EQ(qz::test::await(std::move(other), "the second start to finish"), true)
        << s(shownTexts().join(QStringLiteral(" || ")));
    EXPECT_EQ(companyCounts(), seeded);
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_TRUE(typeDatabaseWorks(1));
    EXPECT_EQ(typeRow(2).bdGenerada, 0);
}

} // namespace
