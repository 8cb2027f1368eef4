#include "payroll_setup/Common.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "ui/Message.h"
#include "ui/PleaseWait.h"
#include "ui/Procedures.h"

#include "ui/Entries.h"

namespace qz::payroll_setup {

UnitLevel unitLevel(int level)
{
    switch (level) {
    case 1: return {&QZNOMSUC::def(), &SUC, QStringLiteral("SELECTQZNOMSUC")};
    case 2: return {&QZNOMDIR::def(), &DIR, QStringLiteral("SELECTQZNOMDIR")};
    case 3: return {&QZNOMVIP::def(), &VIP, QStringLiteral("SELECTQZNOMVIP")};
    case 4: return {&QZNOMGER::def(), &GER, QStringLiteral("SELECTQZNOMGER")};
    default: return {&QZNOMDEP::def(), &DEP, QStringLiteral("SELECTQZNOMDEP")};
    }
}

data::Found findUnit(int level, qint32 code)
{
    const UnitLevel u = unitLevel(level);
    data::Table t(*u.def, u.record);
    u.def->set(u.record, 0, code);
    return t.lookup(0);
}

ui::Form::Lookup unitLookup(int level, ui::WholeEntry *entry, QAbstractButton *button)
{
    ui::Form::Lookup l;
    l.button = button;
    l.isEmpty = [entry](const QString &) { return entry->value() == 0; };
    l.find = [level, entry](const QString &) { return findUnit(level, qint32(entry->value())); };
    l.choose = [level, entry] {
        const UnitLevel u = unitLevel(level);
        u.def->clear(u.record);
        u.def->set(u.record, 0, qint32(entry->value()));
        const int saved = GlobalRequest;
        GlobalRequest = SelectRecord;
        GlobalResponse = RequestCancelled;
        const bool ran = ui::callProcedureOrNotice(u.lookup);
        GlobalRequest = saved;
        if (!ran || GlobalResponse != RequestCompleted)
            return false;
        entry->setValue(u.def->get(u.record, 0).toInt());
        return true;
    };
    return l;
}

bool batchStarted(data::Transaction &tr)
{
    if (tr.started())
        return true;
    ui::errorMessage(QStringLiteral("Error: iniciando la transacción, Error : ") + tr.errorText()
                     + QStringLiteral("| El Proceso se cancelará."));
    return false;
}

bool runBatch(const std::function<bool(QString *error)> &steps, const QString &failure)
{
    data::Transaction tr;
    if (!batchStarted(tr))
        return false;
    QString error;
    if (!steps(&error) || !tr.commit()) {
        if (error.isEmpty())
            error = tr.errorText();
        tr.rollback();
        ui::errorMessage(failure + error);
        return false;
    }
    return true;
}

void empleadosDelTipoActivo(data::Table &per)
{
    if (data::Database::sistema() == 0) // one database: only the active type's employees
        per.setFilter(per.col(QZNOMPER::F_TIPNOM) + QStringLiteral(" = ?"), {GLO.CODTIP});
    PER.clear();
    per.setStart(QZNOMPER::KEYPER03);
}

void AvancePorFila::mostrarUltima()
{
    if (rows_ > 0)
        ui::displayWindowMen();
}

void AvancePorFila::operator()(const QString &second, const QString &third)
{
    constexpr int kDisplayEvery = 64;
    GLO.MENSAJE2 = second;
    GLO.MENSAJE3 = third;
    if (rows_++ % kDisplayEvery == 0)
        ui::displayWindowMen();
}

QString personalWriteError(const QString &driverText)
{
    return QStringLiteral("Error: Actualizando archivo de Personal ") + driverText;
}

} // namespace qz::payroll_setup
