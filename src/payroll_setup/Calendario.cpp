#include "payroll_setup/Calendario.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "payroll_setup/Common.h"
#include "platform/Fecha.h"
#include "ui/Message.h"
#include "ui/PleaseWait.h"

#include <QSet>

namespace qz::payroll_setup {

namespace {

constexpr int kNoMoreRows = 33;

const QString kErrorAgregando = QStringLiteral("Error: Agregando día al calendario personal. Error: ");
const QString kErrorActualizando = QStringLiteral("Error: Actualizando calendario personal. Error: ");

// The employee's days of a year, read by the key (employee, date).
class YearDays {
public:
    YearDays(const QString &ficha, int year) : fip_(FIP), ficha_(ficha), last_(dayOf(year, 12, 31))
    {
        FIP.clear();
        FIP.FICHA = ficha;
        FIP.FECHA = dayOf(year, 1, 1);
        fip_.set(QZNOMFIP::KEYFIP01);
    }
    bool next() { return fip_.next() && FIP.FICHA == ficha_ && FIP.FECHA <= last_; }
    bool failed() const { return fip_.errorCode() != 0 && fip_.errorCode() != kNoMoreRows; }
    data::Table &table() { return fip_; }

private:
    data::Table fip_;
    QString ficha_;
    qint32 last_;
};

// The lines follow every day; the window is repainted once a week of days, as a
// repaint costs more than the day itself.
void showDay(qint32 day)
{
    GLO.MENSAJE = QStringLiteral("Un momento por favor....");
    GLO.MENSAJE2 = QStringLiteral("Procesando día ") + formatDate(day);
    if (day % 7 == 0)
        ui::displayWindowMen();
}

} // namespace

data::Found yearExists(const QString &ficha, int year)
{
    QZNOMFIP r;
    data::Table fip(r);
    r.FICHA = ficha;
    r.FECHA = dayOf(year, 1, 1);
    return fip.lookup(QZNOMFIP::KEYFIP01);
}

bool CrearAnioPersonal(const QString &ficha, qint32 tipnom, int year, YearBase base)
{
    const qint32 first = dayOf(year, 1, 1);
    const qint32 last = dayOf(year, 12, 31);
    GLO.MENSAJE = QStringLiteral("Un momento por favor....");
    GLO.MENSAJE2.clear();
    GLO.MENSAJE3.clear();
    ui::openWindowMen();
    data::Transaction tr;
    if (!batchStarted(tr)) {
        ui::closeWindowMen();
        return false;
    }
    // Days already there are skipped by this check: a failed insert would end the
    // transaction on PostgreSQL.
    QSet<qint32> existing;
    {
        YearDays days(ficha, year);
        while (days.next())
            existing.insert(FIP.FECHA);
        if (days.failed()) {
            const QString text = days.table().errorText();
            tr.rollback();
            ui::closeWindowMen();
            ui::errorMessage(QStringLiteral("Error: Leyendo calendario personal. Error: ") + text);
            return false;
        }
    }
    QZNOMFIP row;
    data::Table fip(row);
    QString failure;
    auto add = [&](qint32 day, const QString &descrip, qint16 kind) {
        if (existing.contains(day))
            return true;
        row.clear();
        row.FICHA = ficha;
        row.FECHA = day;
        row.DESCRIP = descrip;
        row.TIPODIA = kind;
        if (fip.add())
            return true;
        failure = kErrorAgregando + fip.errorText();
        return false;
    };
    bool ok = true;
    switch (base) {
    case YearBase::Company: {
        data::Table fie(FIE);
        FIE.clear();
        FIE.FECHA = first;
        fie.set(QZNOMFIE::KEYFIE01);
        while (ok && fie.next() && FIE.FECHA <= last) {
            showDay(FIE.FECHA);
            ok = add(FIE.FECHA, FIE.DESCRIP, FIE.TIPODIA);
        }
        break;
    }
    case YearBase::PayrollType: {
        data::Table fit(FIT);
        FIT.clear();
        FIT.CODTIP = tipnom;
        FIT.FECHA = first;
        fit.set(QZNOMFIT::KEYFIT01);
        while (ok && fit.next() && FIT.CODTIP == tipnom && FIT.FECHA <= last)
            ok = add(FIT.FECHA, FIT.DESCRIP, FIT.TIPODIA);
        break;
    }
    case YearBase::WorkingDays:
        for (qint32 day = first; ok && day <= last; ++day) {
            showDay(day);
            ok = add(day, QString(), DiaLaborable);
        }
        break;
    }
    if (ok && !tr.commit()) {
        ok = false;
        failure = kErrorAgregando + tr.errorText();
    }
    if (!ok)
        tr.rollback();
    ui::closeWindowMen();
    if (!ok)
        ui::errorMessage(failure);
    return ok;
}

bool CambiarDiaSemana(const QString &ficha, int year, int weekday)
{
    GLO.MENSAJE = QStringLiteral("Un momento por favor actualizando calendario");
    GLO.MENSAJE2.clear();
    GLO.MENSAJE3.clear();
    ui::openWindowMen();
    data::Transaction tr;
    if (!batchStarted(tr)) {
        ui::closeWindowMen();
        return false;
    }
    QString failure;
    {
        YearDays days(ficha, year);
        while (failure.isEmpty() && days.next()) {
            if (FIP.FECHA % 7 != weekday)
                continue;
            FIP.TIPODIA = FIP.TIPODIA == DiaNoLaborable ? DiaLaborable : DiaNoLaborable;
            if (!days.table().put())
                failure = kErrorActualizando + days.table().errorText();
        }
        if (failure.isEmpty() && days.failed())
            failure = kErrorActualizando + days.table().errorText();
    }
    if (failure.isEmpty() && !tr.commit())
        failure = kErrorActualizando + tr.errorText();
    if (!failure.isEmpty())
        tr.rollback();
    ui::closeWindowMen();
    if (!failure.isEmpty())
        ui::errorMessage(failure);
    return failure.isEmpty();
}

qint16 kindAfterClick(qint16 current, Click click)
{
    const qint16 kind = click == Click::Left ? DiaNoLaborable : click == Click::Right ? MediaJornada : DiaFeriado;
    return current == kind ? qint16(DiaLaborable) : kind;
}

qint16 storedKind(const QString &ficha, qint32 day, bool *hasRow)
{
    QZNOMFIP r;
    data::Table fip(r);
    r.FICHA = ficha;
    r.FECHA = day;
    const bool found = fip.fetch(QZNOMFIP::KEYFIP01);
    if (hasRow)
        *hasRow = found;
    return found ? r.TIPODIA : qint16(DiaLaborable);
}

StoreResult storeKind(const QString &ficha, qint32 day, qint16 kind)
{
    QZNOMFIP r;
    data::Table fip(r);
    r.FICHA = ficha;
    r.FECHA = day;
    if (!fip.fetch(QZNOMFIP::KEYFIP01))
        return StoreResult::NoRow;
    r.TIPODIA = kind;
    if (!fip.put()) {
        ui::errorMessage(kErrorActualizando + fip.errorText());
        return StoreResult::Failed;
    }
    return StoreResult::Stored;
}

} // namespace qz::payroll_setup
