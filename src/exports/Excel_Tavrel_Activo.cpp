// The staff at work for the client Tavrel ("Activo", "Eventual", "Vacaciones") by
// level-1 unit (client), level-3 unit (zone), state and name, through the scratch
// table TMNOMPER, refilled and read back in one transaction.
#include "data/Globals.h"
#include "data/Keyset.h"
#include "data/Rows.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "exports/Export.h"
#include "exports/Exports.h"
#include "platform/Fecha.h"
#include "server/ExportScratch.h"
#include "ui/Message.h"

namespace qz::exports {

namespace {

class ExcelTavrelActivo : public ExportWindow {
public:
    ExcelTavrelActivo() : ExportWindow(QStringLiteral("Excel_Tavrel_Activo"), QStringLiteral("Personal Activo a Excel")) {}

protected:
    bool init() override
    {
        GLO.ENTER = 1;
        return true;
    }

    bool runExport() override
    {
        data::Transaction tr;
        if (!tr.started()) {
            ui::errorMessage(QStringLiteral("Error iniciando transacción, Error: ") + tr.errorText());
            return false;
        }
        server::ScratchResult filled;
        {
            PleaseWaitLines wait(QStringLiteral("Un momento por favor...."));
            filled = server::refillTmNomPer([&](const QString &t) { wait.second(t); });
        }
        if (!filled.ok) {
            tr.rollback();
            ui::errorMessage(filled.message());
            return false;
        }

        Sheet s(procedureName());
        if (!s.fetchCompany() || !s.start()) {
            endBatch(tr, s);
            return s.finish();
        }
        const CellStyle bold{8, true};
        s.text(PAR.NOM_EMP, bold);
        s.row = 4, s.column = 1;
        for (const char *title : {"Cliente", "Zona", "Ficha", "Trabajador", "Do.Ident.", "F.Nacimiento", "Cargo",
                                  "F.Ingreso", "Sueldo", "Estado", "Sexo"})
            s.text(QString::fromUtf8(title), bold);
        s.row += 1;

        const CellStyle plain{8, false};
        const data::FieldDef &suesal = TMNOMPER::def().fields[TMNOMPER::F_SUESAL];
        const ActiveStaffStatements sql = activeStaffStatements();
        QVariantList after; // the position of a page's last row: the next page starts after it
        for (bool first = true;; first = false) {
            int rows = 0;
            const bool read = readRows(s, TMNOMPER::def(), first ? sql.first : sql.next, after, [&](const data::RowValues &q) {
                s.newLine();
                s.text(q.value(0).toString(), plain);
                s.text(q.value(1).toString(), plain);
                s.text(q.value(2).toString(), plain);
                s.text(q.value(3).toString(), plain);
                s.text(q.value(4).toString(), {8, false, 0, 0});
                s.text(formatDate(q.value(5).toInt(), QStringLiteral("d06b")), plain);
                s.text(q.value(6).toString(), plain);
                s.text(formatDate(q.value(7).toInt(), QStringLiteral("d06b")), plain);
                s.number(data::decimalFromStorage(suesal, q.value(8)), {8, false, 0, 2});
                s.text(q.value(9).toString(), plain);
                s.text(q.value(10).toString(), plain);
                if (++rows == kPageRows) {
                    after.clear();
                    for (int c = kActiveStaffPosition; c < q.count(); ++c)
                        after << q.value(c);
                }
            });
            if (!read || rows < kPageRows)
                break;
        }
        endBatch(tr, s);
        return s.finish();
    }
};

} // namespace

void Excel_Tavrel_Activo() { runExportWindow<ExcelTavrelActivo>(); }

ActiveStaffStatements activeStaffStatements()
{
    using data::Database;
    const data::TableDef &t = TMNOMPER::def();
    QStringList columns;
    for (const int f : {TMNOMPER::F_DESSUC, TMNOMPER::F_DESVP, TMNOMPER::F_FICHA, TMNOMPER::F_APENOM,
                        TMNOMPER::F_CEDULA, TMNOMPER::F_FECNAC, TMNOMPER::F_DES_CAR, TMNOMPER::F_FECING,
                        TMNOMPER::F_SUESAL, TMNOMPER::F_ESTADO, TMNOMPER::F_SEXO})
        columns << Database::quote(data::columnName(t.fields[size_t(f)]));
    // In the order of KEYTPER01, equal keys in the order they were added.
    std::vector<data::KeysetColumn> order;
    for (const data::KeyPart &p : t.keys[TMNOMPER::KEYTPER01].parts) {
        const data::FieldDef &f = t.fields[size_t(p.field)];
        order.push_back({Database::quote(p.folded ? data::foldedCompanionName(f) : data::columnName(f)), {}, p.descending});
    }
    order.push_back({data::rowIdColumn(), {}, false});
    for (const data::KeysetColumn &c : order)
        columns << c.column;
    const QString select = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
        + Database::sqlName(t);
    const QString page = QStringLiteral(" ORDER BY ") + data::keysetOrderBy(order, true) + QStringLiteral(" LIMIT ")
        + QString::number(kPageRows);
    QVariantList positionBinds; // bound by the caller from each page's last row
    return {select + page,
            select + QStringLiteral(" WHERE ") + data::keysetCondition(order, true, false, positionBinds) + page};
}

} // namespace qz::exports
