// "Inventario de Personal" of one payroll run with ten chosen concepts (five earnings,
// five deductions), one column each.
#include "data/Globals.h"
#include "data/Tables.h"
#include "exports/Export.h"
#include "exports/Exports.h"
#include "platform/Fecha.h"

#include <QGridLayout>
#include <QGroupBox>
#include <array>

namespace qz::exports {

namespace {

class ExcelNomina8C : public ExportWindow {
public:
    ExcelNomina8C() : ExportWindow(QStringLiteral("ExcelNomina8C_Win"), QStringLiteral("Pasar Nómina a Excel (10 conceptos)"))
    {
        addCodeField(runField(QStringLiteral("&Nómina  / Planilla:"), &hmv_));
        addCodeField(codeField(QStringLiteral("&Nivel 1:"), QStringLiteral("nivel1"), &GLO.CODSHAS, &suc_, QZNOMSUC::KEYSUC01,
                      [](qint32 c) { SUC.CODSUC = c; }, [] { return SUC.CODSUC; }, [] { return SUC.DESCRIP; },
                      QStringLiteral("SELECTQZNOMSUC")));
        auto *groups = new QGridLayout;
        fields()->addLayout(groups, fields()->rowCount(), 0, 1, 5);
        const char *names[] = {"conce1a", "conce2a", "conce3a", "conce4a", "conce5a",
                               "conce1d", "conce2d", "conce3d", "conce4d", "conce5d"};
        for (int g = 0; g < 2; ++g) {
            auto *box = new QGroupBox(g == 0 ? QStringLiteral("Asignación") : QStringLiteral("Deducción"), this);
            auto *grid = new QGridLayout(box);
            groups->addWidget(box, 0, g);
            for (int i = 0; i < 5; ++i) {
                const int slot = g * 5 + i;
                CodeField f = conceptField(QLatin1String(names[slot]), &slots_[size_t(slot)], &con_, false);
                f.button = slot == 0;     // a lookup button beside the first earnings concept only
                if (g == 1 && i >= 3)     // the last two deductions take any code
                    f.lookup.clear();
                addCodeField(f, grid);
            }
        }
    }

protected:
    bool init() override
    {
        HMV.clear();
        CON.clear();
        GLO.CODSDES = 0;
        slots_.fill(0); // GLO.CODSHAS keeps the value it has
        redisplay();
        return true;
    }

    bool runExport() override
    {
        Sheet s(procedureName());
        if (!s.fetchCompany() || !s.fetchBy(suc_, QZNOMSUC::KEYSUC01, [] { SUC.CODSUC = GLO.CODSHAS; }))
            return s.finish();
        const QString unit = SUC.DESCRIP.left(40);
        if (!s.start())
            return s.finish();
        s.text(PAR.NOM_EMP, {12, true, 60});
        s.row = 2, s.column = 1;
        s.text(QStringLiteral("Inventario de Personal"), {10, true});
        s.row = 4, s.column = 1;
        s.text(QStringLiteral("Localidad ") + unit, {10, true, 40});

        s.row = 7, s.column = 1;
        s.text(QStringLiteral("Apellidos y Nombres"), {10, true, 40});
        s.text(QStringLiteral("Doc.Identidad"), {10, true});
        s.text(QStringLiteral("Fecha Ingreso"), {10, true, 16});
        s.text(QStringLiteral("Cargo o puesto"), {10, true, 40});
        for (qint32 code : slots_) {
            if (!s.fetchBy(con_, QZNOMCON::KEYCON01, [code] { CON.CODCON = code; }))
                break;
            s.text(codeText(code) + QLatin1Char(' ') + CON.DESCRIP.left(33), {10, true, 40});
        }
        s.row += 1;

        const std::array<qint32, 10> chosen = slots_;
        std::array<Decimal, 10> sums;
        CodeCache<QZNOMCAR, QString> positions(CAR);
        EmployeeBreak lines;
        lines.counts = [&] { return std::find(chosen.begin(), chosen.end(), MDT.CODCON) != chosen.end(); };
        lines.narrow = [&](const data::Table &t, QVariantList &binds) {
            QStringList marks;
            for (qint32 code : chosen) {
                binds << code;
                marks << QStringLiteral("?");
            }
            return t.col(QZNOMMDT::F_CODCON) + QStringLiteral(" IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        };
        lines.reset = [&] { sums.fill(Decimal()); };
        lines.add = [&] {
            for (size_t i = 0; i < chosen.size(); ++i)
                if (chosen[i] != 0 && chosen[i] == MDT.CODCON)
                    sums[i] += MDT.MONTO;
        };
        lines.employees = true;
        lines.lineFields = {QZNOMMDT::F_CODCON, QZNOMMDT::F_MONTO};
        lines.employeeFields = {QZNOMPER::F_APENOM, QZNOMPER::F_CEDULA, QZNOMPER::F_FECING, QZNOMPER::F_CODCARGO};
        lines.writeEmployee = [&](const QString &) {
            if (!positions.fetch(s, QZNOMCAR::KEYCAR01, PER.CODCARGO, [] { CAR.COD_CAR = PER.CODCARGO; }))
                return false;
            s.newLine();
            s.text(PER.APENOM, {10, false, 40});
            s.text(PER.CEDULA, {10, false});
            s.date(PER.FECING, {10, false, 16});
            s.text(CAR.DES_CAR, {10, false, 40});
            for (const Decimal &sum : sums)
                s.number(sum, {10, false, 40, 2});
            return !s.failed();
        };
        lines.run(s, QZNOMMDT::KEYMDT09, GLO.CODSDES);
        return s.finish();
    }

private:
    data::Table hmv_{HMV}, suc_{SUC}, con_{CON};
    std::array<qint32, 10> slots_{};
};

} // namespace

void ExcelNomina8C_Win() { runExportWindow<ExcelNomina8C>(); }

} // namespace qz::exports
