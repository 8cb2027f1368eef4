// "Inventario de Personal" of one payroll run with one chosen concept: one line per
// employee with the concept's amount, the other earnings and their total.
#include "data/Globals.h"
#include "data/Tables.h"
#include "exports/Export.h"
#include "exports/Exports.h"

namespace qz::exports {

namespace {

class ExcelNomina1 : public ExportWindow {
public:
    ExcelNomina1() : ExportWindow(QStringLiteral("ExcelNomina1_Win"), QStringLiteral("Pasar Nómina a Excel (1 concepto)"))
    {
        addCodeField(runField(QStringLiteral("&Nómina / Planilla:"), &hmv_));
        addCodeField(conceptField(QStringLiteral("concepto"), &GLO.CODSHAS, &con_));
        addTextField(QStringLiteral("Numero:"), QStringLiteral("numero"), 12, &numeroFac_);
    }

protected:
    bool init() override
    {
        HMV.clear();
        CON.clear();
        GLO.CODSDES = 0;
        GLO.CODSHAS = 0;
        numeroFac_.clear();
        redisplay();
        return true;
    }

    bool runExport() override
    {
        Sheet s(procedureName());
        Beside beside;
        if (!s.fetchCompany() || !s.fetchBy(con_, QZNOMCON::KEYCON01, [] { CON.CODCON = GLO.CODSHAS; }))
            return s.finish();
        if (!s.start())
            return s.finish();
        s.text(PAR.NOM_EMP, {12, true, 60});
        s.row = 2, s.column = 1;
        s.text(QStringLiteral("Inventario de Personal"), {10, true});
        s.row = 4, s.column = 1;
        s.text(QStringLiteral("Numero ") + numeroFac_, {10, true});

        s.row = 7, s.column = 1;
        const CellStyle title{10, true};
        s.text(QStringLiteral("Nombre"), {10, true, 40});
        s.text(QStringLiteral("Doc.Identidad"), title);
        s.text(QStringLiteral("Sexo"), {10, true, 6});
        s.text(QStringLiteral("Nacionalidad"), title);
        s.text(QStringLiteral("Fecha Ingreso"), {10, true, 16});
        s.text(QStringLiteral("Cargo o puesto"), {10, true, 40});
        s.text(QStringLiteral("Area Administrativa"), {10, true, 40});
        s.text(QStringLiteral("Localidad"), {10, true, 40});
        s.text(CON.DESCRIP, title);
        s.text(QStringLiteral("Incidencias"), title);
        s.text(QStringLiteral("Costo Total"), title);
        s.text(QStringLiteral("Forma de calculo"), title);
        s.text(QStringLiteral("Observaciones"), {10, true, 40});
        s.row += 1;

        const qint32 chosenConcept = GLO.CODSHAS;
        Decimal amount, others;
        EmployeeBreak lines;
        lines.counts = [] { return MDT.TIPO == QLatin1String("A"); };
        lines.narrow = [](const data::Table &t, QVariantList &binds) {
            binds << QStringLiteral("A");
            return t.col(QZNOMMDT::F_TIPO) + QStringLiteral(" = ?");
        };
        lines.reset = [&] { amount = others = Decimal(); };
        lines.add = [&] {
            if (MDT.CODCON == chosenConcept)
                amount = MDT.MONTO; // the last line of the concept, not their sum
            else
                others += MDT.MONTO;
        };
        lines.employees = true;
        lines.lineFields = {QZNOMMDT::F_TIPO, QZNOMMDT::F_CODCON, QZNOMMDT::F_MONTO};
        lines.employeeFields = {QZNOMPER::F_APENOM, QZNOMPER::F_CEDULA, QZNOMPER::F_SEXO, QZNOMPER::F_NACIONALIDAD,
                                QZNOMPER::F_FECING, QZNOMPER::F_CODCARGO, QZNOMPER::F_TIPNOM, QZNOMPER::F_CODSUC};
        lines.writeEmployee = [&](const QString &) { return writeLine(s, beside, amount, others); };
        lines.run(s, QZNOMMDT::KEYMDT02, GLO.CODSDES);
        return s.finish();
    }

private:
    // The rows shown beside each employee, read once per code.
    struct Beside {
        CodeCache<QZNOMCAR, QString> positions{CAR};
        CodeCache<QZNOMTIP, qint32> types{TIP};
        CodeCache<QZNOMSUC, qint32> units{SUC};
    };

    // The employee's line; PER holds his row.
    bool writeLine(Sheet &s, Beside &beside, const Decimal &amount, const Decimal &others)
    {
        if (!beside.positions.fetch(s, QZNOMCAR::KEYCAR01, PER.CODCARGO, [] { CAR.COD_CAR = PER.CODCARGO; })
            || !beside.types.fetch(s, QZNOMTIP::KEYTIP01, PER.TIPNOM, [] { TIP.CODTIP = PER.TIPNOM; })
            || !beside.units.fetch(s, QZNOMSUC::KEYSUC01, PER.CODSUC, [] { SUC.CODSUC = PER.CODSUC; }))
            return false;
        s.newLine();
        const CellStyle data{10, false};
        const CellStyle money{10, false, 0, 2};
        s.text(PER.APENOM, {10, false, 40});
        s.text(PER.CEDULA, data);
        s.text(PER.SEXO.left(1), {10, false, 6});
        s.text(PER.NACIONALIDAD.left(1), data);
        s.date(PER.FECING, {10, false, 16});
        s.text(CAR.DES_CAR, {10, false, 40});
        s.text(SUC.DESCRIP, {10, false, 40});
        s.text(TIP.DESCRIP, {10, false, 40});
        s.number(amount, money);
        s.number(others, money);
        s.number(amount + others, money);
        s.text(QString(), data);
        s.text(QString(), {10, false, 40});
        return !s.failed();
    }

    data::Table hmv_{HMV}, con_{CON};
    QString numeroFac_;
};

} // namespace

void ExcelNomina1_Win() { runExportWindow<ExcelNomina1>(); }

} // namespace qz::exports
