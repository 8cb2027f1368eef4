#include "payroll_setup/Acumulados.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Transaction.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "ui/PleaseWait.h"
#include "zundaril/Zundaril.h"

#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <vector>

namespace qz::payroll_setup {

using data::Database;

namespace {

// The please-wait window follows the cascade type by type.
void showLine(const QString &line)
{
    GLO.MENSAJE = line;
    ui::displayWindowMen();
}

QString col(QZNOMPTA::Field f) { return Database::quote(QLatin1String(QZNOMPTA::def().fields[size_t(f)].name)); }

// The row amount of one row, as SQL: "R" subtracts.
QString signedSql()
{
    return QStringLiteral("CASE WHEN %1 = 'R' THEN -%2 ELSE %2 END")
        .arg(col(QZNOMPTA::F_OPERACION), col(QZNOMPTA::F_MONTORESUL));
}

Decimal amountFrom(const QVariant &v)
{
    if (v.isNull())
        return Decimal::fromUnits(0, 2);
    const data::FieldDef &f = QZNOMPTA::def().fields[size_t(QZNOMPTA::F_MONTORESUL)];
    return data::fromStorage(f, v).value<Decimal>().rescaled(2);
}

// The rows of the movement of `row` (concept, identity number, date, run), of the same
// employee: the identity number alone may be shared by employees of other files.
bool movimiento(const QZNOMPTA &row, std::vector<qint64> &ids, QString *error)
{
    data::Table apt(APT);
    APT.clear();
    APT.CODCON = row.CODCON;
    APT.CEDULA = row.CEDULA;
    APT.FECHA = row.FECHA;
    apt.set(QZNOMPTA::KEYPTA05);
    while (apt.next()) {
        if (APT.CODCON != row.CODCON || APT.CEDULA != row.CEDULA || APT.FECHA != row.FECHA)
            return true;
        if (APT.CODNOM != row.CODNOM || APT.FICHA != row.FICHA)
            continue;
        ids.push_back(apt.currentId());
    }
    if (apt.errorCode() != 33) {
        *error = apt.errorText();
        return false;
    }
    return true;
}

template <class Step>
bool inTransaction(QString *error, Step step)
{
    QString local;
    QString *err = error ? error : &local;
    data::Transaction t;
    if (!t.started()) {
        *err = cascadaError(t.errorText());
        return false;
    }
    QString driver;
    if (!step(driver)) {
        *err = cascadaError(driver);
        return false; // the transaction rolls back
    }
    if (!t.commit()) {
        *err = cascadaError(t.errorText());
        return false;
    }
    return true;
}

void copyAmounts(const QZNOMPTA &from, QZNOMPTA &to)
{
    to.FECHA = from.FECHA;
    derivarFecha(to);
    to.MONTOTOTAL = from.MONTOTOTAL;
    to.MONTOBASE = from.MONTOBASE;
    to.REFER = from.REFER;
    to.MONTORESUL = from.MONTORESUL;
    to.MONTOOTROS = from.MONTOOTROS;
    to.CODCON = from.CODCON;
    to.REF1 = from.REF1;
    to.REF2 = from.REF2;
    to.REF3 = from.REF3;
    to.REF4 = from.REF4;
    to.REF5 = from.REF5;
    to.REF6 = from.REF6;
    to.REF7 = from.REF7;
}

} // namespace

bool restaOperacion(const QString &operacion) { return operacion == QLatin1String("R"); }

Decimal signedAmount(const QString &operacion, const Decimal &montoResul)
{
    return restaOperacion(operacion) ? -montoResul : montoResul;
}

QString acumCondition(const AcumSeleccion &s, QVariantList &binds)
{
    QStringList parts;
    parts << col(QZNOMPTA::F_FICHA) + QStringLiteral(" = ?");
    binds << clip(s.ficha);
    if (s.porTipo) {
        parts << col(QZNOMPTA::F_COD_TAC) + QStringLiteral(" = ?");
        binds << clip(s.codTac);
    } else {
        parts << col(QZNOMPTA::F_COD_TAC) + QStringLiteral(" = 'CON'");
        parts << col(QZNOMPTA::F_CODCON) + QStringLiteral(" = ?");
        binds << s.codcon;
    }
    if (s.porAnio) {
        parts << col(QZNOMPTA::F_ANIOA) + QStringLiteral(" = ?");
        binds << s.anio;
    } else {
        parts << col(QZNOMPTA::F_FECHA) + QStringLiteral(" >= ?") << col(QZNOMPTA::F_FECHA) + QStringLiteral(" <= ?");
        binds << s.desde << s.hasta;
    }
    return parts.join(QStringLiteral(" AND "));
}

bool acumTotales(const AcumSeleccion &s, AcumTotales &out, QString *error)
{
    out = AcumTotales{};
    const QString name = Database::sqlName(QZNOMPTA::def());
    if (name.isEmpty()) {
        if (error)
            *error = QStringLiteral("El archivo no esta abierto");
        return false;
    }
    QVariantList binds;
    const QString where = acumCondition(s, binds);
    const QString sql = QStringLiteral("SELECT SUM(CASE WHEN s > 0 THEN s ELSE 0 END), "
                                       "SUM(CASE WHEN s < 0 THEN s ELSE 0 END), SUM(s) "
                                       "FROM (SELECT %1 AS s FROM %2 WHERE %3) t")
                            .arg(signedSql(), name, where);
    QSqlQuery q;
    QString err;
    if (!Database::exec(q, sql, binds, &err) || !q.next()) {
        if (error)
            *error = err.isEmpty() ? q.lastError().text() : err;
        return false;
    }
    out.positivo = amountFrom(q.value(0));
    out.negativo = amountFrom(q.value(1));
    out.saldo = amountFrom(q.value(2));
    return true;
}

std::optional<QString> siguienteFicha(const QString &held, qint32 anio, bool porTipo, qint32 codcon,
                                      const QString &codTac, bool forward, QString *error)
{
    const QString name = Database::sqlName(QZNOMPTA::def());
    if (name.isEmpty())
        return std::nullopt;
    // The list's own key leads with the employee and the year, so the first employee
    // beyond the held one with a matching row is one ordered, limited read.
    const QString ficha = col(QZNOMPTA::F_FICHA);
    QVariantList binds{clip(held), anio};
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %1 %3 ? AND %4 = ? AND ")
                      .arg(ficha, name, forward ? QStringLiteral(">") : QStringLiteral("<"), col(QZNOMPTA::F_ANIOA));
    if (porTipo) {
        sql += col(QZNOMPTA::F_COD_TAC) + QStringLiteral(" = ?");
        binds << clip(codTac);
    } else {
        sql += col(QZNOMPTA::F_CODCON) + QStringLiteral(" = ?");
        binds << codcon;
    }
    sql += QStringLiteral(" ORDER BY %1 %2 LIMIT 1").arg(ficha, forward ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    QSqlQuery q;
    QString err;
    if (!Database::exec(q, sql, binds, &err)) {
        if (error)
            *error = err;
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

QString cascadaError(const QString &driverText)
{
    return QStringLiteral("Error: Actualizando Alias de Acumulados, Error : ") + driverText
        + QStringLiteral("| El Proceso se cancelará.");
}

void derivarFecha(QZNOMPTA &row)
{
    row.ANIOA = row.FECHA ? yearOf(row.FECHA) : 0;
    row.MESA = qint16(row.FECHA ? monthOf(row.FECHA) : 0);
    row.DIAA = qint16(row.FECHA ? dayOfMonth(row.FECHA) : 0);
}

bool cascadaInsertar(const QZNOMPTA &row, const QZNOMPER &per, const QZNOMCON &con, QString *error, int *written)
{
    // It takes control numbers inside its transaction: a colleague holding the counter
    // is waited for as by every step that takes a number, and a try held up is undone
    // whole and made again.
    QString failure;
    const bool ok = zundaril::inShortStep([&](QString *out) {
        QString &driver = *out;
        if (written)
            *written = 0;
        // The relation rows first: the control numbers come from the same connection.
        struct Relacion {
            QString codTac, operacion;
        };
        std::vector<Relacion> relaciones;
        QZNOMCTA ctaRow;
        data::Table cta(ctaRow);
        ctaRow.CODCON = row.CODCON;
        cta.set(QZNOMCTA::KEYCTA01);
        while (cta.next() && ctaRow.CODCON == row.CODCON)
            relaciones.push_back({ctaRow.COD_TAC, ctaRow.OPERACION});
        if (cta.errorCode() != 0 && cta.errorCode() != 33) {
            driver = cta.errorText();
            return false;
        }
        // A control number for each row, taken as one block in one statement.
        qint64 control = 0;
        if (!zundaril::reserveControlNumbers(qint64(relaciones.size()), &control)) {
            driver = zundaril::lastError();
            return false;
        }
        data::Table apt(APT);
        apt.setFailureEndsBatch(); // the whole cascade rolls back
        for (const Relacion &r : relaciones) {
            showLine(QStringLiteral("Un momento por favor; generando acumulados de ") + r.codTac);
            APT.clear();
            APT.CONTROL = zundaril::controlNumberText(control++);
            APT.CEDULA = per.CEDULA;
            APT.FICHA = per.FICHA;
            copyAmounts(row, APT);
            APT.COD_TAC = r.codTac;
            APT.CODNOM = 0;
            APT.OPERACION = r.operacion;
            APT.UNIDAD = con.UNIDAD;
            APT.TIPCON = con.TIPCON;
            if (!apt.add()) {
                driver = apt.errorText();
                return false;
            }
            if (written)
                ++*written;
        }
        return true;
    }, &failure);
    if (!ok && error)
        *error = cascadaError(failure);
    return ok;
}

namespace {

// Every row of the row's movement, one after the other in one transaction: `step`
// changes the row standing in the APT buffer and writes it.
bool porMovimiento(const QZNOMPTA &row, const QString &mensaje, QString *error, int *written,
                   const std::function<bool(data::Table &)> &step)
{
    if (written)
        *written = 0;
    return inTransaction(error, [&](QString &driver) {
        std::vector<qint64> ids;
        if (!movimiento(row, ids, &driver))
            return false;
        data::Table apt(APT);
        apt.setFailureEndsBatch(); // the whole cascade rolls back
        for (const qint64 id : ids) {
            showLine(mensaje + row.COD_TAC);
            if (!apt.fetchId(id) || !step(apt)) {
                driver = apt.errorText();
                return false;
            }
            if (written)
                ++*written;
        }
        return true;
    });
}

} // namespace

bool cascadaModificar(const QZNOMPTA &row, QString *error, int *written)
{
    return porMovimiento(row, QStringLiteral("Um momento por favor modificando acumulados ..."), error, written,
                         [&](data::Table &apt) {
                             copyAmounts(row, APT);
                             APT.UNIDAD = row.UNIDAD;
                             APT.TIPCON = row.TIPCON;
                             return apt.put();
                         });
}

bool cascadaEliminar(const QZNOMPTA &row, QString *error, int *written)
{
    return porMovimiento(row, QStringLiteral("Um momento por favor eliminando acumulados ..."), error, written,
                         [](data::Table &apt) { return apt.remove(); });
}

} // namespace qz::payroll_setup
