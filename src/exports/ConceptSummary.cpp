#include "exports/ConceptSummary.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "exports/Export.h"
#include "platform/Fecha.h"
#include "server/ExportScratch.h"
#include "ui/Message.h"

#include <array>

namespace qz::exports {

namespace {

constexpr qint32 kConsolidado = 999999;
const CellStyle kHeader{12, true, 60};
const CellStyle kBlockFirst{10, true, 40};
const CellStyle kBlockTitle{10, true, 20};
const CellStyle kConceptName{10, false, 40};
const CellStyle kAmount{10, false, 20, 2};

// One block of concept lines of a payroll type (TIP buffer).
bool writeBlock(Sheet &s, const SummaryPeriod &p, data::Table &det, data::Table &con)
{
    const qint32 type = TIP.CODTIP;
    s.row += 3, s.column = 1;
    s.text(TIP.DESCRIP, kBlockFirst);
    const QString year = QString::number(p.year);
    if (p.quarter) {
        for (int i = 0; i < 3; ++i)
            s.text(quarterMonthTitle(p.quarter, i) + year, kBlockTitle);
        s.text(QStringLiteral("Total"), kBlockTitle);
    } else {
        s.text(QStringLiteral("Monto"), kBlockTitle);
        s.text(QStringLiteral("Total"), kBlockTitle);
    }
    s.row += 1;

    const int firstMonth = p.quarter ? (p.quarter - 1) * 3 + 1 : 0;
    std::array<Decimal, 3> months{};
    Decimal amount;
    qint32 current = 0;
    bool first = false, added = false;
    auto writeConcept = [&] {
        if (!s.fetchBy(con, QZNOMCON::KEYCON01, [current] { CON.CODCON = current; }))
            return false;
        s.newLine();
        s.text(CON.DESCRIP, kConceptName);
        if (p.quarter) {
            for (const Decimal &m : months)
                s.number(m, kAmount);
            s.number(months[0] + months[1] + months[2], kAmount);
        } else {
            s.number(amount, kAmount);
            s.number(amount, kAmount);
        }
        return !s.failed();
    };

    det.setFilter(det.col(QZNOMDET::F_CODTIP) + QStringLiteral(" <= ?"), {type}); // bound, not equality: see EmployeeBreak
    DET.clear();
    DET.CODTIP = type;
    det.set(QZNOMDET::KEYRES01);
    while (det.next()) {
        if (DET.CODTIP != type)
            break;
        if (!first) {
            first = true;
            current = DET.CODCON;
        }
        if (DET.CODCON != current) {
            if (!writeConcept())
                return false;
            months.fill(Decimal());
            amount = Decimal();
            current = DET.CODCON;
        }
        if (p.quarter) {
            const int i = DET.MES - firstMonth;
            if (i >= 0 && i < 3)
                months[size_t(i)] += DET.MONTO;
        } else {
            amount += DET.MONTO;
        }
        added = true;
    }
    if (!s.checkScan(det))
        return false;
    return !added || writeConcept();
}

} // namespace

SummaryPeriod quarterPeriod(int quarter, int year)
{
    SummaryPeriod p;
    p.quarter = quarter;
    p.year = year;
    p.from = dayOf(year, (quarter - 1) * 3 + 1, 1);
    p.to = dayOf(year, quarter * 3 + 1, 0); // day 0: the last day of the month before
    return p;
}

QString quarterTitle(int quarter)
{
    static const char *const titles[] = {"1er. Trimestre Año ", "2er. Trimestre Año ", "3er. Trimestre Año ",
                                         "4er. Trimestre Año "};
    return QString::fromUtf8(titles[qBound(1, quarter, 4) - 1]);
}

QString quarterMonthTitle(int quarter, int column)
{
    static const char *const months[] = {"Enero ", "Febrero ", "Marzo ", "Abril ", "Mayo ", "Junio ",
                                         "Julio ", "Agosto ", "Septiembre ", "Octubre ", "Noviembre ", "Diciembre "};
    return QString::fromUtf8(months[(qBound(1, quarter, 4) - 1) * 3 + qBound(0, column, 2)]);
}

bool runConceptSummary(const QString &procedure, const SummaryPeriod &period)
{
    // The scratch rows of this run are read back before anyone else can rebuild them.
    data::Transaction tr;
    if (!tr.started()) {
        ui::errorMessage(QStringLiteral("Error iniciando transacción, Error: ") + tr.errorText());
        return false;
    }
    server::ScratchResult rebuilt;
    {
        PleaseWaitLines wait(QStringLiteral("Un momento por favor...."));
        rebuilt = server::rebuildQzNomDet(period.from, period.to, [&](const QString &t) { wait.second(t); });
    }
    if (!rebuilt.ok) {
        tr.rollback();
        ui::errorMessage(rebuilt.message());
        return false;
    }

    Sheet s(procedure);
    // A message shown once the transaction has ended.
    QString notice;
    const auto end = [&] {
        endBatch(tr, s);
        if (!notice.isEmpty() && !s.failed())
            ui::message(notice, ui::kCaptionAdvertencia, ui::Icon::Stop, ui::BtnOk, ui::BtnOk);
        return s.finish();
    };
    if (!s.fetchCompany() || !s.start())
        return end();
    s.text(PAR.NOM_EMP, kHeader);
    s.row = 2, s.column = 1;
    if (period.quarter) {
        s.text(QStringLiteral("Relación de Asignaciones"), kHeader);
        s.row = 3, s.column = 1;
        s.text(quarterTitle(period.quarter) + QString::number(period.year), kHeader);
    } else {
        s.text(QStringLiteral("Relación de Asignaciones de ") + formatDate(period.from, QStringLiteral("d06"))
                   + QStringLiteral(" hasta ") + formatDate(period.to, QStringLiteral("d06")),
               kHeader);
    }

    data::Table tip(TIP), det(DET), con(CON);
    det.setBatch(1000);
    if (GLO.CODTIP == kConsolidado) {
        TIP.clear();
        tip.set(QZNOMTIP::KEYTIP01);
        while (!s.failed() && tip.next()) {
            if (TIP.CODTIP == kConsolidado)
                continue;
            const QZNOMTIP type = TIP;
            writeBlock(s, period, det, con);
            TIP = type;
        }
        if (!s.failed())
            s.checkScan(tip);
    } else {
        TIP.clear();
        TIP.CODTIP = GLO.CODTIP;
        if (tip.fetch(QZNOMTIP::KEYTIP01)) {
            writeBlock(s, period, det, con);
        } else if (tip.errorCode() == 90) {
            s.fail(QStringLiteral("Error leyendo tipo de nomina / planilla, Error: ") + tip.errorText());
        } else {
            // The header stays in the workbook; no block is written.
            notice = QStringLiteral("Error leyendo tipo de nomina / planilla, Error: ") + tip.errorText();
        }
    }
    return end();
}

} // namespace qz::exports
