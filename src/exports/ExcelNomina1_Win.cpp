// "Inventario de Personal" of one payroll run with one chosen concept: one line per
// employee with the concept's amount, the other earnings and their total.
#include "data/Globals.h"
#include "data/Rows.h"
#include "data/Tables.h"
#include "exports/Export.h"
#include "exports/Exports.h"

#include <QHash>
#include <vector>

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

        // A page of employees at a time: the lines summed by the database, then the
        // employees of the page; the rows beside them read once per code.
        const InventoryStatements sql = inventoryStatements();
        const QVariantList lineBinds{GLO.CODSHAS, GLO.CODSHAS, GLO.CODSDES, QStringLiteral("A")};
        const data::FieldDef &monto = QZNOMMDT::def().fields[QZNOMMDT::F_MONTO];
        QString after = QStringLiteral(""); // the empty employee number, never NULL
        for (bool first = true;; first = false) {
            std::vector<Line> page;
            if (!readRows(s, QZNOMMDT::def(), first ? sql.firstLines : sql.lines, lineBinds + QVariantList{after},
                          [&](const data::RowValues &q) {
                              page.push_back({q.value(0).toString(), data::decimalFromStorage(monto, q.value(1)),
                                              data::decimalFromStorage(monto, q.value(2))});
                          }))
                break;
            if (page.empty())
                break;
            QHash<QString, Employee> employees;
            if (!readRows(s, QZNOMPER::def(), sql.employees,
                          {page.front().ficha, page.back().ficha, GLO.CODSDES, QStringLiteral("A")},
                          [&](const data::RowValues &q) {
                              employees.insert(q.value(0).toString(),
                                               {q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                                q.value(4).toString(), q.value(5).toInt(), q.value(6).toString(),
                                                q.value(7).toInt(), q.value(8).toInt()});
                          }))
                break;
            bool written = true;
            for (const Line &line : page)
                if (!(written = writeLine(s, beside, employees.value(line.ficha), line)))
                    break;
            if (!written || int(page.size()) < kPageRows)
                break;
            after = page.back().ficha;
        }
        return s.finish();
    }

private:
    // An employee's line of the run: his number, the concept's amount and the other earnings.
    struct Line {
        QString ficha;
        Decimal amount, others;
    };
    // What the sheet shows of an employee (all empty for one not on file).
    struct Employee {
        QString apenom, cedula, sexo, nacionalidad;
        qint32 fecing = 0;
        QString codcargo;
        qint32 tipnom = 0, codsuc = 0;
    };
    // The rows shown beside each employee, read once per code.
    struct Beside {
        CodeCache<QZNOMCAR, QString> positions{CAR};
        CodeCache<QZNOMTIP, qint32> types{TIP};
        CodeCache<QZNOMSUC, qint32> units{SUC};
    };

    bool writeLine(Sheet &s, Beside &beside, const Employee &e, const Line &line)
    {
        if (!beside.positions.fetch(s, QZNOMCAR::KEYCAR01, e.codcargo, [&] { CAR.COD_CAR = e.codcargo; })
            || !beside.types.fetch(s, QZNOMTIP::KEYTIP01, e.tipnom, [&] { TIP.CODTIP = e.tipnom; })
            || !beside.units.fetch(s, QZNOMSUC::KEYSUC01, e.codsuc, [&] { SUC.CODSUC = e.codsuc; }))
            return false;
        s.newLine();
        const CellStyle data{10, false};
        const CellStyle money{10, false, 0, 2};
        s.text(e.apenom, {10, false, 40});
        s.text(e.cedula, data);
        s.text(e.sexo.left(1), {10, false, 6});
        s.text(e.nacionalidad.left(1), data);
        s.date(e.fecing, {10, false, 16});
        s.text(CAR.DES_CAR, {10, false, 40});
        s.text(SUC.DESCRIP, {10, false, 40});
        s.text(TIP.DESCRIP, {10, false, 40});
        s.number(line.amount, money);
        s.number(line.others, money);
        s.number(line.amount + line.others, money);
        s.text(QString(), data);
        s.text(QString(), {10, false, 40});
        return !s.failed();
    }

    data::Table hmv_{HMV}, con_{CON};
    QString numeroFac_;
};

} // namespace

void ExcelNomina1_Win() { runExportWindow<ExcelNomina1>(); }

InventoryStatements inventoryStatements()
{
    using data::Database;
    const auto c = [](const char *name) { return Database::quote(QLatin1String(name)); };
    const QString mdt = Database::sqlName(QZNOMMDT::def());
    // The run's earnings lines of a page of employees, read in the order of KEYMDT02;
    // of a concept's lines the last one read (the highest row id) gives its amount,
    // looked up by row id for each employee of the page: as a join, PostgreSQL hashes
    // the whole table for every page.
    const QString lines =
        QStringLiteral("SELECT g.%1, COALESCE((SELECT x.%2 FROM %5 x WHERE x.%4 = g.l), 0), g.o FROM (SELECT m.%1, "
                       "MAX(CASE WHEN m.%3 = ? THEN m.%4 END) AS l, SUM(CASE WHEN m.%3 = ? THEN 0 ELSE m.%2 END) AS o "
                       "FROM %5 m WHERE m.%6 = ? AND m.%7 = ? AND m.%1 %8 ? GROUP BY m.%1 ORDER BY m.%1 LIMIT %9) g "
                       "ORDER BY g.%1");
    const auto page = [&](const char *from) {
        return QString(lines)
            .arg(c("FICHA"), c("MONTO"), c("CODCON"), data::rowIdColumn(), mdt, c("CODNOM"), c("TIPO"), QLatin1String(from))
            .arg(kPageRows);
    };
    InventoryStatements s;
    s.firstLines = page(">=");
    s.lines = page(">");
    s.employees = QStringLiteral("SELECT p.%1, p.%2, p.%3, p.%4, p.%5, p.%6, p.%7, p.%8, p.%9 FROM %10 p "
                                 "WHERE p.%1 >= ? AND p.%1 <= ? AND EXISTS (SELECT 1 FROM %11 m WHERE m.%12 = ? "
                                 "AND m.%1 = p.%1 AND m.%13 = ?)")
                      .arg(c("FICHA"), c("APENOM"), c("CEDULA"), c("SEXO"), c("NACIONALIDAD"), c("FECING"), c("CODCARGO"),
                           c("TIPNOM"), c("CODSUC"))
                      .arg(Database::sqlName(QZNOMPER::def()), mdt, c("CODNOM"), c("TIPO"));
    return s;
}

} // namespace qz::exports
