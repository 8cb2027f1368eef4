#include "personnel/EmployeeSave.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Transaction.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "server/PassThrough.h"
#include "zundaril/Zundaril.h"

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

// Company record 1 with the loaded copy's accounting values, ready to be written back.
bool counterStep(const QString &ficha, QString *error)
{
    const std::optional<qint32> next = counterAfter(ficha);
    if (!next)
        return failWith(error,
                        QStringLiteral("El número de ficha excede el máximo del contador de fichas de la empresa (2147483647)."),
                        {});
    data::Table par(PAR);
    PAR.clear();
    PAR.CODEMP = 1;
    if (!par.fetch(QZNOMPAR::KEYEMP01))
        return failWith(error, QStringLiteral("Error leyendo los datos de la empresa | Error: "), par.errorText());
    PAR.MARCACONTAB = 1;
    PAR.RUTACONTAB = QStringLiteral("MSQL");
    PAR.RUTADATOSCONTAB = QStringLiteral("MSQL");
    PAR.PROXFICHA = *next;
    if (!par.put())
        return failWith(error, QStringLiteral("Error actualizando el contador de fichas | Error: "), par.errorText());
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
// accumulators (by employee number) and its curriculum (by the old identity number).
bool cascadeStep(const QString &oldCedula, const Progress &progress, QString *error)
{
    const QString cedula = Database::quote(QStringLiteral("CEDULA"));
    report(progress, QStringLiteral("Un Momento Por favor...."), QStringLiteral("Actualizando acumulados ") + PER.FICHA);
    const QString pta = Database::sqlName(QZNOMPTA::def());
    QString driver;
    if (!Database::exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                            .arg(pta, cedula, Database::quote(QStringLiteral("FICHA"))),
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
    for (const Cv &t : tables) {
        const QString line = QString::fromUtf8(t.text);
        report(progress, QStringLiteral("Un Momento Por favor...."), line + PER.CEDULA);
        if (!Database::exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(Database::sqlName(t.def), cedula),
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

bool guardarIntegrante(data::Table &per, const SaveRequest &req, const Progress &progress, QString *error)
{
    data::Transaction tr;
    if (!tr.started())
        return failWith(error, QStringLiteral("Error: Actualizado datos del personal. Error : "), tr.errorText());
    PER.CUMPLE = cumpleanos(PER.FECNAC);
    const bool insert = req.request == InsertRecord;
    if (insert && req.tipoFicha == 0 && !counterStep(PER.FICHA, error))
        return false;
    if (insert && !generarCamposAdicionales(PER.FICHA, QStringLiteral("Actualizando contantes del personal "), progress, error))
        return false;
    if (!insert && req.audit && !auditStep(req, error))
        return false;
    if (!insert && clip(PER.CEDULA) != clip(req.loaded.cedula) && !cascadeStep(req.loaded.cedula, progress, error))
        return false;
    if (insert ? !per.add() : !per.put())
        return failWith(error,
                        insert ? QStringLiteral("Error: Agregando datos del personal. Error : ")
                               : QStringLiteral("Error: Actualizado datos del personal. Error : "),
                        per.errorText());
    if (!tr.commit())
        return failWith(error, QStringLiteral("Error: Actualizado datos del personal. Error : "), tr.errorText());
    return true;
}

} // namespace qz::personnel
