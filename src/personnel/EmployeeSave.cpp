#include "personnel/EmployeeSave.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Transaction.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "server/PassThrough.h"
#include "zundaril/Zundaril.h"

#include <QSqlQuery>

namespace qz::personnel {

namespace {

using data::Database;

void report(const Progress &progress, const QString &one, const QString &two)
{
    if (progress)
        progress(one, two);
}

bool failWith(QString *error, const QString &step, const QString &driver)
{
    if (error)
        *error = step + driver;
    return false;
}

// A statement on the company's employee-number counter: a colleague's lock it waited
// out is the counter's, and the clerk is told so.
bool runOnCounter(QSqlQuery &q, const QString &sql, const QVariantList &binds, QString *driver)
{
    if (Database::exec(q, sql, binds, driver))
        return true;
    zundaril::noteCounterWait(q.lastError());
    return false;
}

// Company record 1 locked to the commit, so new employees are numbered one at a time
// (PostgreSQL; SQLite's transaction holds the file's write lock already). The counter
// is no row a clerk edits: it is written without the stale-row check.
bool lockNumbering(QString *error)
{
    if (Database::engine() != data::Engine::PostgreSQL)
        return true;
    QSqlQuery q;
    QString driver;
    if (!runOnCounter(q,
             QStringLiteral("SELECT 1 FROM %1 WHERE %2 = 1 FOR UPDATE")
                 .arg(Database::sqlName(QZNOMPAR::def()), Database::quote(QStringLiteral("CODEMP"))),
             {}, &driver))
        return failWith(error, QStringLiteral("Error leyendo los datos de la empresa | Error: "), driver);
    q.finish();
    return true;
}

// Whether a new employee's number is taken, seen under the numbering lock: by an
// employee of the active type, and in every type's database through `check` where that
// can run inside the transaction (PostgreSQL; SQLite opens another type's file only
// outside one, so there the check made before the lock answers for the other types).
FichaCheckResult fichaUsada(const QString &ficha, const SaveRequest &req)
{
    QZNOMPER other;
    data::Table per(QZNOMPER::def(), &other);
    other.FICHA = ficha;
    if (per.fetch(QZNOMPER::KEYPER03))
        return {FichaCheck::Exists, {}};
    if (per.errorCode() != 35)
        return {FichaCheck::Failed, per.errorText()};
    if (req.check && Database::engine() == data::Engine::PostgreSQL)
        return req.check(ficha);
    return {};
}

// The company counter after the saved number, with the accounting marks the company
// record gets on every save. A number typed below the counter leaves it where it
// stands: going back would propose numbers already on file.
bool counterStep(const QString &ficha, QString *error)
{
    const std::optional<qint32> next = counterAfter(ficha);
    if (!next)
        return failWith(error,
                        QStringLiteral("El número de ficha excede el máximo del contador de fichas de la empresa (2147483647)."),
                        {});
    QSqlQuery q;
    QString driver;
    if (!runOnCounter(q,
             QStringLiteral("UPDATE %1 SET %2 = CASE WHEN %2 > ? THEN %2 ELSE ? END, %3 = 1, %4 = 'MSQL', "
                            "%5 = 'MSQL' WHERE %6 = 1")
                 .arg(Database::sqlName(QZNOMPAR::def()), Database::quote(QStringLiteral("PROXFICHA")),
                      Database::quote(QStringLiteral("MARCACONTAB")), Database::quote(QStringLiteral("RUTACONTAB")),
                      Database::quote(QStringLiteral("RUTADATOSCONTAB")), Database::quote(QStringLiteral("CODEMP"))),
             {*next, *next}, &driver))
        return failWith(error, QStringLiteral("Error actualizando el contador de fichas | Error: "), driver);
    const int rows = q.numRowsAffected();
    q.finish();
    if (rows <= 0)
        return failWith(error, QStringLiteral("Error leyendo los datos de la empresa | Error: "),
                        QStringLiteral("no existe el registro 1 de la empresa."));
    return true;
}

bool auditStep(const SaveRequest &req, QString *error)
{
    const AuditValues now{PER.CODCAT, PER.CODCARGO, PER.CONTRATO, PER.SUESAL};
    const auto [before, after] = auditPieces(req.loaded.audit, now);
    if (before.isEmpty())
        return true;
    const QString control = zundaril::GETNUMCONTROL();
    if (control.isEmpty())
        return failWith(error, QStringLiteral("Error registrando la auditoría | Error: "), zundaril::lastError());
    data::Table aud(AUD);
    AUD.clear();
    AUD.NUMCONTROL = control.left(15);
    AUD.CODUSER = GLO.CODUSER;
    AUD.FECHAAUDI = today();
    AUD.HORAAUDI = clockNow();
    AUD.EQUIPOAUDI = DCT.NOMBREEQUIPO;
    AUD.CASOAUDI = QStringLiteral("Cambios en ficha integrante");
    AUD.VALORANTERIOR = before;
    AUD.VALORACTUAL = after;
    AUD.FICHA = PER.FICHA;
    if (!aud.add())
        return failWith(error, QStringLiteral("Error registrando la auditoría | Error: "), aud.errorText());
    return true;
}

// One statement per table: the identity number follows the employee into its
// accumulators (by employee number) and its curriculum (by the old identity number,
// when there was one).
bool cascadeStep(const QString &oldCedula, const Progress &progress, QString *error)
{
    const QString cedula = Database::quote(QStringLiteral("CEDULA"));
    report(progress, QStringLiteral("Un Momento Por favor...."), QStringLiteral("Actualizando acumulados ") + PER.FICHA);
    const QString pta = Database::sqlName(QZNOMPTA::def());
    QString driver;
    QSqlQuery q;
    if (!Database::exec(q, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(pta, cedula, Database::quote(QStringLiteral("FICHA"))),
             {PER.CEDULA, PER.FICHA}, &driver))
        return failWith(error, QStringLiteral("Error actualizando acumulados | Error: "), driver);
    struct Cv {
        const data::TableDef &def;
        const char *text;
    };
    const Cv tables[] = {
        {KXELEGIBLESDOC::def(), "Actualizando documentos CV "}, {KXELEGIBLESEST::def(), "Actualizando estudios CV "},
        {KXELEGIBLESEXA::def(), "Actualizando examenes CV "},   {KXELEGIBLESEXP::def(), "Actualizando experiencia CV "},
        {KXELEGIBLESINT::def(), "Actualizando interés CV "},    {KXELEGIBLESLEN::def(), "Actualizando lenguas CV "},
        {KXELEGIBLESOTR::def(), "Actualizando otros CV "},
    };
    // An employee who had no identity number owns no curriculum: the rows without one
    // are nobody's and stay so.
    if (clip(oldCedula).isEmpty())
        return true;
    for (const Cv &t : tables) {
        const QString line = QString::fromUtf8(t.text);
        report(progress, QStringLiteral("Un Momento Por favor...."), line + PER.CEDULA);
        if (!Database::exec(q, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(Database::sqlName(t.def), cedula),
                 {PER.CEDULA, oldCedula}, &driver))
            return failWith(error, QStringLiteral("Error: ") + line + QStringLiteral("| Error: "), driver);
    }
    return true;
}

} // namespace

FichaCheckResult buscaFicha(const QString &ficha, int codtip)
{
    if (DCT.SISTEMA != 1)
        return {};
    // The number goes as a bound value: no character of it can change the statement.
    const server::CallResult r = server::PassThrough::call(
        QStringLiteral("sp_qznombuscaficha"), {ficha, QStringLiteral("%1").arg(codtip, 6, 10, QLatin1Char('0'))});
    if (!r.ok)
        return {FichaCheck::Failed, r.error};
    bool ok = false;
    const qint64 count = r.row.isEmpty() ? 0 : r.row.first().trimmed().toLongLong(&ok);
    if (!ok)
        return {FichaCheck::Failed, QStringLiteral("respuesta no válida del servidor: '%1'")
                                        .arg(r.row.isEmpty() ? QString() : r.row.first().left(40))};
    return {count > 0 ? FichaCheck::Exists : FichaCheck::Free, {}};
}

bool generarCamposAdicionales(const QString &ficha, const QString &progressText, const Progress &progress,
                              QString *error)
{
    QZNOMCAM cam;
    QZNOMPCA pca;
    data::Table camTable(QZNOMCAM::def(), &cam);
    data::Table pcaTable(QZNOMPCA::def(), &pca);
    cam.TABLA = QStringLiteral("QzNomPer");
    cam.ID = 0;
    camTable.set(QZNOMCAM::KEYCAM02);
    while (camTable.next() && cam.TABLA == QLatin1String("QzNomPer")) {
        report(progress, QStringLiteral("Un Momento Por favor...."), progressText + QString::number(cam.ID));
        pca.clear();
        pca.FICHA = ficha;
        pca.ID = cam.ID;
        if (pcaTable.fetch(QZNOMPCA::KEYPCA01))
            continue; // the employee has this field already: its value stays
        pca.clear();
        pca.FICHA = ficha;
        pca.ID = cam.ID;
        pca.TIPO = cam.TIPO;
        pca.CODORGH = cam.CODORGH;
        if (!pcaTable.add())
            return failWith(error, QStringLiteral("Error agregando campos adicionales | Error: "), pcaTable.errorText());
    }
    if (camTable.errorCode() != 0 && camTable.errorCode() != 33)
        return failWith(error, QStringLiteral("Error leyendo campos adicionales | Error: "), camTable.errorText());
    return true;
}

QString fichaPropuestaVigente(const QString &ficha, quint8 tipoFicha)
{
    const QString next = ProximaFicha(tipoFicha);
    return clip(next) == QLatin1String("0") ? ficha : next;
}

FichaCheckResult checkNewNumber(QString &ficha, quint8 tipoFicha, bool takeNumber,
                                const std::function<FichaCheckResult(const QString &ficha)> &check)
{
    FichaCheckResult c = check(ficha);
    // Each round means a colleague saved the number meanwhile; the save takes the
    // number under its lock all the same, so a few rounds are enough.
    for (int round = 0; round < 100 && takeNumber && c.answer == FichaCheck::Exists; ++round) {
        const QString next = fichaPropuestaVigente(ficha, tipoFicha);
        if (clip(next) == clip(ficha))
            break; // used elsewhere, not by a colleague's new employee
        ficha = next;
        c = check(ficha);
    }
    return c;
}

QString fichaTomadaTexto(const QString &propuesta, const QString &guardada)
{
    return QStringLiteral("La ficha %1 fue usada por otro usuario mientras se llenaban los datos.|El integrante se guardó "
                          "con la ficha %2.")
        .arg(clip(propuesta), clip(guardada));
}

namespace {

// How one round of a save ended: written, or moved on to the number that follows
// (a colleague saved the kept one meanwhile), or refused.
enum class Round { Saved, Renumbered, Failed };

// One round of guardarIntegrante in `tr`: every step, then the commit.
Round saveRound(data::Transaction &tr, data::Table &per, const SaveRequest &req, const Progress &progress,
                QString *error)
{
    const bool insert = req.request == InsertRecord;
    if (!tr.started()) {
        failWith(error, QStringLiteral("Error: Actualizado datos del personal. Error : "), tr.errorText());
        return Round::Failed;
    }
    if (insert && !lockNumbering(error))
        return Round::Failed;
    if (insert && req.takeNumber) {
        // The kept number moves only when it is itself taken: a number a colleague
        // typed, or an employee deleted, changes the proposal but not this number.
        const FichaCheckResult used = fichaUsada(PER.FICHA, req);
        if (used.answer == FichaCheck::Failed) {
            failWith(error, QStringLiteral("Error Verificando existencia de Ficha | Error: "), used.error);
            return Round::Failed;
        }
        if (used.answer == FichaCheck::Exists) {
            QString next = fichaPropuestaVigente(PER.FICHA, req.tipoFicha);
            if (clip(next) == clip(PER.FICHA)) {
                failWith(error, QStringLiteral("La ficha ya existe en esta o en otra nómina / planilla."), {});
                return Round::Failed;
            }
            if (req.check) {
                // The server's check reaches every type's database: not inside the lock.
                tr.rollback();
                const FichaCheckResult c = checkNewNumber(next, req.tipoFicha, true, req.check);
                if (c.answer == FichaCheck::Failed) {
                    failWith(error, QStringLiteral("Error Verificando existencia de Ficha | Error: "), c.error);
                    return Round::Failed;
                }
                if (c.answer == FichaCheck::Exists) {
                    failWith(error, QStringLiteral("La ficha ya existe en esta o en otra nómina / planilla."), {});
                    return Round::Failed;
                }
            }
            PER.FICHA = next;
            return Round::Renumbered; // the next round sees that number under the lock
        }
    }
    PER.CUMPLE = cumpleanos(PER.FECNAC);
    if (insert && req.tipoFicha == 0 && !counterStep(PER.FICHA, error))
        return Round::Failed;
    if (insert && !generarCamposAdicionales(PER.FICHA, QStringLiteral("Actualizando contantes del personal "), progress, error))
        return Round::Failed;
    if (!insert && req.audit && !auditStep(req, error))
        return Round::Failed;
    if (!insert && clip(PER.CEDULA) != clip(req.loaded.cedula) && !cascadeStep(req.loaded.cedula, progress, error))
        return Round::Failed;
    if (insert ? !per.add() : !per.put()) {
        failWith(error,
                 insert ? QStringLiteral("Error: Agregando datos del personal. Error : ")
                        : QStringLiteral("Error: Actualizado datos del personal. Error : "),
                 per.errorText());
        return Round::Failed;
    }
    if (!tr.commit()) {
        failWith(error, QStringLiteral("Error: Actualizado datos del personal. Error : "), tr.errorText());
        return Round::Failed;
    }
    return Round::Saved;
}

} // namespace

bool guardarIntegrante(data::Table &per, const SaveRequest &req, const Progress &progress, QString *error)
{
    // The table as it read the row: a round undone leaves it so, for the next try and for
    // the clerk's next "&Aceptar", whose check of a colleague's change compares with it.
    const data::Table asRead = per;
    // Each new round means a colleague saved a new employee meanwhile: the number that
    // follows is checked, then taken under the lock.
    constexpr int kRounds = 100;
    for (int round = 0; round < kRounds; ++round) {
        Round r = Round::Failed;
        const zundaril::StepOutcome outcome = zundaril::waitingForColleague([&](int waitMs) {
            per = asRead;
            data::Transaction tr(waitMs);
            r = saveRound(tr, per, req, progress, error);
            if (r != Round::Failed)
                return zundaril::StepOutcome::Done;
            return tr.lockBusy() ? zundaril::StepOutcome::Busy : zundaril::StepOutcome::Failed;
        });
        if (outcome == zundaril::StepOutcome::Done && r == Round::Saved)
            return true;
        if (outcome == zundaril::StepOutcome::Done)
            continue;
        per = asRead;
        if (outcome == zundaril::StepOutcome::Busy)
            return failWith(error,
                            req.request == InsertRecord ? QStringLiteral("Error: Agregando datos del personal. Error : ")
                                                        : QStringLiteral("Error: Actualizado datos del personal. Error : "),
                            zundaril::busyText());
        return false;
    }
    return failWith(error, QStringLiteral("Error: Agregando datos del personal. Error : "),
                    QStringLiteral("otros usuarios están agregando integrantes en este momento; intente de nuevo."));
}

} // namespace qz::personnel
