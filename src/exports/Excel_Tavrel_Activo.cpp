// The staff at work for the client Tavrel ("Activo", "Eventual", "Vacaciones") by
// level-1 unit (client), level-3 unit (zone), state and name, through the scratch
// table TMNOMPER, refilled and read back in one transaction.
#include "data/Globals.h"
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
        data::Table tper(TPER);
        tper.setBatch(1000);
        // The columns shown (and the key's): the unit names the sheet leaves out would
        // double what is read per row.
        tper.setReadFields({TMNOMPER::F_DESSUC, TMNOMPER::F_DESVP, TMNOMPER::F_FICHA, TMNOMPER::F_APENOM,
                            TMNOMPER::F_CEDULA, TMNOMPER::F_FECNAC, TMNOMPER::F_DES_CAR, TMNOMPER::F_FECING,
                            TMNOMPER::F_SUESAL, TMNOMPER::F_ESTADO, TMNOMPER::F_SEXO});
        TPER.clear();
        tper.set(TMNOMPER::KEYTPER01);
        while (!s.failed() && tper.next()) {
            s.newLine();
            s.text(TPER.DESSUC, plain);
            s.text(TPER.DESVP, plain);
            s.text(TPER.FICHA, plain);
            s.text(TPER.APENOM, plain);
            s.text(TPER.CEDULA, {8, false, 0, 0});
            s.text(formatDate(TPER.FECNAC, QStringLiteral("d06b")), plain);
            s.text(TPER.DES_CAR, plain);
            s.text(formatDate(TPER.FECING, QStringLiteral("d06b")), plain);
            s.number(TPER.SUESAL, {8, false, 0, 2});
            s.text(TPER.ESTADO, plain);
            s.text(TPER.SEXO, plain);
        }
        if (!s.failed())
            s.checkScan(tper);
        endBatch(tr, s);
        return s.finish();
    }
};

} // namespace

void Excel_Tavrel_Activo() { runExportWindow<ExcelTavrelActivo>(); }

} // namespace qz::exports
