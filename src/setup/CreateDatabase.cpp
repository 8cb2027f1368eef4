#include "setup/CreateDatabase.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Ini.h"
#include "platform/Strings.h"
#include "server/CreationScripts.h"
#include "server/PassThrough.h"
#include "ui/Message.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

namespace qz::setup {

using qz::data::Database;
using qz::server::CallResult;
using qz::server::PassThrough;

namespace {

const QString kCaptionFatal = QStringLiteral("Error fatal..");
const QString kCaptionAlUsuario = QStringLiteral("Mensaje al Usuario");
// The runtime's code of a failed statement sent to the server.
constexpr int kDriverError = 90;

struct BusyCursor {
    bool on = false;
    BusyCursor()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            on = true;
        }
    }
    ~BusyCursor()
    {
        if (on)
            QGuiApplication::restoreOverrideCursor();
    }
};

QString sixDigits(qint32 code)
{
    return QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0'));
}

// One creation script as the program sends it: every line with its trailing blanks
// removed, each preceded by a line break. The whole file is kept, however long.
bool loadScript(const QString &path, QString *text, QString *problem)
{
    const QString unreadable = QStringLiteral("No se pudo leer el archivo de creación ") + QDir::toNativeSeparators(path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *problem = unreadable;
        return false;
    }
    QTextStream in(&f);
    QString buffer;
    QString line;
    while (in.readLineInto(&line))
        buffer = clip(buffer) + QStringLiteral("\r\n") + clip(line);
    if (in.status() != QTextStream::Ok || f.error() != QFileDevice::NoError) {
        *problem = unreadable;
        return false;
    }
    if (qz::server::splitStatements(buffer).isEmpty()) {
        *problem = QStringLiteral("El archivo de creación ") + QDir::toNativeSeparators(path)
            + QStringLiteral(" no contiene sentencias");
        return false;
    }
    *text = buffer;
    return true;
}

void fatal(const QString &text, qz::ui::Icon icon)
{
    qz::ui::message(text, kCaptionFatal, icon, qz::ui::BtnOk, qz::ui::BtnOk);
}

// A statement the server refused: "Error=<code> D(<where>)=<driver's text>".
void refused(const QString &where, const QString &driverText, qz::ui::Icon icon)
{
    fatal(QStringLiteral("Error=") + QString::number(kDriverError) + QStringLiteral(" D(") + where
              + QStringLiteral(")=") + driverText,
          icon);
}

// The SQL mode's scripts report with the exclamation icon, the schema procedures with
// the stop icon.
void scriptRefused(const QString &where, const QString &driverText)
{
    refused(where, driverText, qz::ui::Icon::Exclamation);
}

bool createSqlDatabase()
{
    const QString name = BaseDatosTipo.trimmed();
    const QString folder = qz::server::scriptFolder(Database::engine());
    const QStringList files = qz::server::creationScriptNames();

    // Every script is read before anything is sent: a missing one leaves nothing
    // half-created and the type pending.
    QStringList scripts;
    bool readable = true;
    for (const QString &file : files) {
        QString text, problem;
        if (!loadScript(QDir(folder).filePath(file), &text, &problem)) {
            fatal(problem, qz::ui::Icon::Exclamation);
            readable = false;
            continue;
        }
        scripts << text.replace(QStringLiteral("BASEDEDATOS"), name);
    }
    if (!readable)
        return false;

    bool ok = true;
    QString createError;
    if (!Database::createTypeDatabase(name, &createError)) {
        scriptRefused(QStringLiteral("loc:sql"), createError);
        ok = false;
    } else {
        QString outer;
        bool entered = false;
        Database::withTypeDatabase(name, [&] {
            entered = true;
            const CallResult db = qz::server::execScript(scripts.at(0));
            if (!db.ok) {
                scriptRefused(QStringLiteral("loc:sql"), db.error);
                ok = false;
                return false;
            }
            for (int i = 1; i < scripts.size(); ++i) {
                const CallResult r = qz::server::execScript(scripts.at(i));
                if (!r.ok) {
                    scriptRefused(QStringLiteral("loc:sql%1").arg(i), r.error);
                    ok = false;
                }
            }
            return ok;
        }, &outer);
        if (!entered) {
            scriptRefused(QStringLiteral("loc:sql"), outer);
            ok = false;
        }
    }

    const CallResult dicc = PassThrough::call(QStringLiteral("sp_qznominsertdicc"), {TIP.CODTIP});
    if (!dicc.ok)
        qz::ui::stepError(QStringLiteral("Error Creando tablas en diccionario de reportes | Error: "), dicc.error);
    return ok;
}

bool createSchema()
{
    const QString name = BaseDatosTipo.trimmed();
    qz::ui::message(QStringLiteral("A continuación se creará el usuario ") + BaseDatosTipo, kCaptionAlUsuario,
                    qz::ui::Icon::Exclamation, qz::ui::BtnOk, qz::ui::BtnOk);
    const CallResult user = PassThrough::call(QStringLiteral("SP_CREA_USER"), {name});
    if (!user.ok) {
        refused(QStringLiteral("LOC:ORACLE"), user.error, qz::ui::Icon::Stop);
        return false;
    }
    qz::ui::message(QStringLiteral("A continuación se crearán las tablas, para el usuario ") + BaseDatosTipo,
                    kCaptionAlUsuario, qz::ui::Icon::Exclamation, qz::ui::BtnOk, qz::ui::BtnOk);
    const CallResult tables = PassThrough::call(QStringLiteral("SP_CREA_TABLASNOM"), {name});
    if (!tables.ok) {
        refused(QStringLiteral("LOC:ORACLE"), tables.error, qz::ui::Icon::Stop);
        return false;
    }
    return true;
}

} // namespace

TypeDatabase typeDatabaseFor(qint32 code)
{
    TypeDatabase t;
    const QString owner = DCT.OWNER.trimmed();
    if (DCT.SISTEMA == 1) {
        t.baseDatosTipo = QStringLiteral("QZNOMMSSQL") + sixDigits(code);
        const QString word = QStringLiteral("QZNOMMSSQL");
        const qsizetype at = owner.indexOf(word);
        QString s = owner;
        if (at >= 0)
            s.replace(at, word.size(), t.baseDatosTipo.trimmed());
        t.owner = s.trimmed();
    } else if (DCT.SISTEMA == 2) {
        t.baseDatosTipo = QStringLiteral("QZNOMORA") + sixDigits(code);
        // The schema password stays in the installation's settings; its slot only says
        // whether there is one.
        const bool hasPassword = !qz::sistemasIni()
                                      .read(qz::kSeccionInstalacion, QStringLiteral("ClaveEsquemas"), QString())
                                      .trimmed()
                                      .isEmpty();
        const qsizetype at = owner.indexOf(QLatin1Char('@'));
        t.owner = (t.baseDatosTipo + QStringLiteral("/") + (hasPassword ? QStringLiteral("*") : QString())
                   + (at >= 0 ? owner.mid(at) : QString()))
                      .trimmed();
    }
    return t;
}

bool createOneDatabase()
{
    if (DCT.SISTEMA != 1 && DCT.SISTEMA != 2)
        return true;
    BusyCursor busy;
    return DCT.SISTEMA == 1 ? createSqlDatabase() : createSchema();
}

void passOverPendingDatabases()
{
    if (DCT.SISTEMA != 1 && DCT.SISTEMA != 2)
        return;
    // The pending codes first: a created type moves within KEYTIP04, so reading on
    // while writing could skip a type or meet one twice.
    qz::data::Table tip(TIP);
    QList<qint32> pending;
    TIP.clear();
    TIP.BDGENERADA = 1;
    TIP.CODTIP = 0;
    tip.set(QZNOMTIP::KEYTIP04);
    while (tip.next() && TIP.BDGENERADA == 1)
        pending << TIP.CODTIP;

    for (qint32 code : pending) {
        TIP.clear();
        TIP.CODTIP = code;
        if (!tip.fetch(QZNOMTIP::KEYTIP01) || TIP.BDGENERADA != 1)
            continue; // gone, or created meanwhile from another workstation
        const TypeDatabase names = typeDatabaseFor(code);
        BaseDatosTipo = names.baseDatosTipo;
        TIP.OWNER = names.owner;
        if (createOneDatabase()) {
            TIP.BDGENERADA = 0;
            tip.put(); // a failed write leaves it pending; creating it again is harmless
        }
    }
}

} // namespace qz::setup
