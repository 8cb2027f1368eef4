#include "personnel/TransferDelete.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "security/Permissions.h"
#include "server/PassThrough.h"
#include "ui/Message.h"
#include "ui/PleaseWait.h"
#include "ui/Procedures.h"
#include "zundaril/Zundaril.h"

#include <QSqlQuery>

namespace qz::personnel {

namespace {

using data::Database;

const QString kTransferido = QStringLiteral("Transferido");
constexpr qint32 kConsolidado = 999999;

void menLines(const QString &one, const QString &two = {}, const QString &three = {})
{
    GLO.MENSAJE = one;
    GLO.MENSAJE2 = two;
    GLO.MENSAJE3 = three;
}

// Runs one server step with WINDOW_MEN showing `line`.
server::CallResult serverStep(const QString &line, const QString &procedure, const QVariantList &args)
{
    menLines(line);
    ui::openWindowMen();
    ui::displayWindowMen();
    server::CallResult r = server::PassThrough::call(procedure, args);
    menLines({});
    ui::closeWindowMen();
    return r;
}

enum class Outcome { Done, ExportFailed, RenameFailed };

// Both server steps in one transaction over the origin's and the target's databases.
// No message box is shown here: nothing waits for the user while the locks are held.
Outcome transferOnServer(QString *error)
{
    Outcome outcome = Outcome::ExportFailed;
    QString outer;
    const QVariantList exportArgs{FichaTransferir, CodTipOrigen, CodTipDestino};
    const QVariantList renameArgs{FichaTransferir, CodTipOrigen};
    // The target's database is reached before the transaction starts (SQLite attaches
    // it only outside one).
    const bool ran = Database::withTypeDatabase(Database::typeDatabaseName(CodTipDestino), [&] {
        data::Transaction tr(data::Transaction::Kind::ShortStep);
        if (!tr.started()) {
            *error = tr.errorText();
            return true;
        }
        server::CallResult r = serverStep(QStringLiteral("Un momento por favor, exportando datos..."),
                                          QStringLiteral("sp_qznomtransferirficha"), exportArgs);
        if (!r.ok) {
            *error = r.error;
            return true;
        }
        r = serverStep(QStringLiteral("Un momento por favor, renombrando datos anteriores..."),
                       QStringLiteral("sp_qznomcambiaficha"), renameArgs);
        if (!r.ok) {
            *error = r.error;
            outcome = Outcome::RenameFailed;
            return true;
        }
        if (!tr.commit()) {
            *error = tr.errorText();
            return true;
        }
        outcome = Outcome::Done;
        return true;
    }, &outer);
    if (!ran)
        *error = outer;
    return outcome;
}

// The deletion's audit row for the employee in PER, inside the deletion's transaction.
// Its control number is taken there too: a number that could not be taken, or a row
// that could not be added, refuses the deletion.
bool addDeletionAudit(QString *error)
{
    const QString control = zundaril::GETNUMCONTROL();
    if (control.isEmpty()) {
        *error = zundaril::lastError();
        return false;
    }
    data::Table aud(AUD);
    aud.setFailureEndsBatch(); // the deletion rolls back with it
    AUD.clear();
    AUD.NUMCONTROL = control.left(15);
    AUD.CODUSER = GLO.CODUSER;
    AUD.FECHAAUDI = qz::today();
    AUD.HORAAUDI = qz::clockNow();
    AUD.EQUIPOAUDI = DCT.NOMBREEQUIPO;
    AUD.CASOAUDI = QStringLiteral("Eliminación ficha integrante");
    AUD.VALORANTERIOR = QStringLiteral(" Ficha eliminada= ") + PER.FICHA;
    AUD.FICHA = PER.FICHA;
    if (aud.add())
        return true;
    *error = aud.errorText();
    return false;
}

} // namespace

QString permisosUsuario()
{
    data::Table sec(SEC);
    const QZNOMSEC saved = SEC;
    SEC.clear();
    SEC.CODUSER = clip(GLO.CODUSER);
    const QString permisos = sec.fetch(QZNOMSEC::KEYSEC01) ? SEC.PERMISOS : QString();
    SEC = saved;
    return permisos;
}

bool integranteEnNominaAbierta(const QString &ficha)
{
    const QString hmv = Database::sqlName(QZNOMHMV::def());
    const QString mdt = Database::sqlName(QZNOMMDT::def());
    if (hmv.isEmpty() || mdt.isEmpty())
        return false;
    // Open runs by HMV.KEYHMV11 (status, run), each probed on MDT.KEYMDT02 (run, employee).
    QSqlQuery q;
    const bool found = Database::exec(q, QStringLiteral("SELECT 1 FROM %1 h WHERE h.\"STATUS\" = 'A' AND EXISTS "
                                                        "(SELECT 1 FROM %2 m WHERE m.\"CODNOM\" = h.\"CODNOM\" AND m.\"FICHA\" = ?) LIMIT 1")
                                              .arg(hmv, mdt),
                                      {data::toStorage(QZNOMMDT::def().fields[QZNOMMDT::F_FICHA], ficha)}, nullptr)
        && q.next();
    q.finish();
    return found;
}

void TransferirIntegrante()
{
    FichaTransferir.clear();
    CodTipOrigen = 0;
    CodTipDestino = 0;
    if (clip(PER.ESTADO) == kTransferido) {
        ui::warningMessage(QStringLiteral("El integrante se encuentra transferido."));
        return;
    }
    FichaTransferir = PER.FICHA;
    CodTipOrigen = GLO.CODTIP;
    CodTipDestino = 0;

    menLines(QStringLiteral("Un Momento Por favor...."));
    ui::openWindowMen();
    ui::displayWindowMen();
    const bool enNomina = integranteEnNominaAbierta(FichaTransferir);
    menLines({});
    ui::closeWindowMen();
    if (enNomina) {
        ui::warningMessage(
            QStringLiteral("El integrante se encuentra en nomina / Planilla aun no acumuladas, no se puede transferir."));
        return;
    }

    const int savedRequest = GlobalRequest;
    GlobalRequest = SelectRecord;
    GlobalResponse = NoResponse;
    const bool called = ui::callProcedureOrNotice(QStringLiteral("PidenuevaNomina_Brw"));
    const int response = GlobalResponse;
    GlobalRequest = savedRequest;
    if (!called || response == RequestCancelled)
        return;
    if (CodTipDestino == 0) {
        ui::errorMessage(QStringLiteral("No se ha seleccionado la nómina / planilla destino."));
        return;
    }
    // The consolidated type is rebuilt from the live types: an employee moved into it
    // would be lost at the next consolidation.
    if (CodTipDestino == kConsolidado) {
        ui::errorMessage(QStringLiteral("No se puede transferir a la nómina / planilla consolidada (999999).|"
                                        "Elija una nómina / planilla de trabajo."));
        return;
    }
    if (CodTipOrigen == CodTipDestino) {
        ui::errorMessage(QStringLiteral("No se pueden hacer transferencias en la misma nómina / planilla."));
        return;
    }

    data::Table per(PER);
    PER.FICHA = FichaTransferir;
    if (!per.fetch(QZNOMPER::KEYPER03)) {
        ui::errorMessage(QStringLiteral("Error leyendo integrante a transferir. Error :") + per.errorText());
        return;
    }
    if (!ui::confirm(QStringLiteral("Desea Ud. transferir la ficha: ") + PER.FICHA + QStringLiteral("|Perteneciente a: ")
                         + PER.APENOM + QStringLiteral("|De la nómina / planilla: ") + QString::number(CodTipOrigen)
                         + QStringLiteral("|A la nómina / planilla: ") + QString::number(CodTipDestino),
                     false))
        return;
    if (DCT.SISTEMA != 1) {
        ui::warningMessage(QStringLiteral("No se transfirió el integrante: la transferencia se hace en el servidor "
                                          "de base de datos y este sistema no trabaja con él."));
        return;
    }

    QString error;
    switch (transferOnServer(&error)) {
    case Outcome::ExportFailed:
        ui::errorMessage(QStringLiteral("Error exportando datos. | Error: ") + error);
        break;
    case Outcome::RenameFailed:
        ui::errorMessage(QStringLiteral("Error reasignando datos originales. | Error: ") + error);
        break;
    case Outcome::Done:
        ui::warningMessage(QStringLiteral("La exportación fué culminada."));
        ui::warningMessage(QStringLiteral("La reasignación fué culminada."));
        break;
    }
}

void EliminarIntegrante()
{
    if (DCT.BORRAPER == 0)
        return;
    if (!ui::confirm(QStringLiteral("Esta seguro de eliminar al integrante ") + PER.APENOM
                         + QStringLiteral("|Este procedimiento elimina toda la información relacionada."),
                     false))
        return;
    if (DCT.SISTEMA != 1) {
        ui::warningMessage(QStringLiteral("No se eliminó el integrante: la eliminación se hace en el servidor "
                                          "de base de datos y este sistema no trabaja con él."));
        return;
    }
    menLines(QStringLiteral("Un momento por favor, eliminando integrante..."));
    ui::openWindowMen();
    ui::displayWindowMen();
    const bool audit = security::switchedOn(permisosUsuario(), 37);
    // The deletion and its audit row are one step: both stay or neither does, and a
    // colleague's lock is waited for once for the two. The control number comes last,
    // so colleagues taking numbers wait for this step's commit only, not its deletion.
    QString error;
    const bool deleted = zundaril::inShortStep([&](QString *stepError) {
        const server::CallResult r =
            server::PassThrough::call(QStringLiteral("sp_qznomeliminaficha"), {PER.FICHA, GLO.CODTIP});
        if (!r.ok) {
            *stepError = r.error;
            return false;
        }
        return !audit || addDeletionAudit(stepError);
    }, &error);
    menLines({});
    ui::closeWindowMen();
    if (!deleted)
        ui::errorMessage(QStringLiteral("Error eliminando personal| Error: ") + error);
}

} // namespace qz::personnel
