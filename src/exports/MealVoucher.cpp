#include "exports/MealVoucher.h"

#include "data/Globals.h"
#include "data/Tables.h"

#include <QLineEdit>

namespace qz::exports {

namespace {
const CellStyle kLetterhead{12, true, 60};
} // namespace

QString plainNumber(const Decimal &v)
{
    QString t = v.toString();
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

MealVoucherWindow::MealVoucherWindow(const QString &procedure, By by)
    : ExportWindow(procedure,
                   by == By::Unit ? QStringLiteral("Pasar Sodexho a Excel (Nivel 3)") : QStringLiteral("Pasar Sodexho a Excel (Cargo)"),
                   by == By::Unit ? QStringLiteral("Opciones (Nivel 3)") : QStringLiteral("Opciones (Cargo)")),
      by_(by)
{
    CodeField field = conceptField(QStringLiteral("concepto"), &GLO.CODSDES, &con_);
    field.toolTip = QStringLiteral("Indique el código del concepto");
    markRequired(addCodeField(field));
    markRequired(addDateField(QStringLiteral("Fecha Desde:"), QStringLiteral("fechaDesde"), &GLO.CODDDES));
    markRequired(addDateField(QStringLiteral("Fecha Hasta:"), QStringLiteral("fechaHasta"), &GLO.CODDHAS));
    // "n-16.2": up to 999,999,999,999.99, negative values accepted.
    markRequired(addAmountField(QStringLiteral("Valor Tiket:"), QStringLiteral("valorTiket"), &valorTiket_, 14, true));
}

bool MealVoucherWindow::init()
{
    GLO.ENTER = 1;
    GLO.CODSDES = 0;
    GLO.CODDDES = 0;
    GLO.CODDHAS = 0;
    valorTiket_ = Decimal::fromUnits(0, 2);
    redisplay();
    return true;
}

bool MealVoucherWindow::days(Sheet &s, qint32 &out)
{
    out = 0;
    const qint32 code = GLO.CODSDES;
    const qint32 last = GLO.CODDHAS;
    const QString ficha = PER.FICHA;
    const QString cedula = PER.CEDULA;
    // The scan's upper bound as a row value (the keyset gives the lower one), so the
    // rows come straight from the key's index; the loop still checks each row.
    QVariantList binds;
    QString where;
    PTA.clear();
    PTA.CODCON = code;
    PTA.FECHA = GLO.CODDDES;
    int key;
    if (by_ == By::Unit) {
        // The employee's rows of the by-concept type, by date.
        PTA.FICHA = ficha;
        PTA.COD_TAC = QStringLiteral("CON");
        key = QZNOMPTA::KEYPAT01;
        where = QStringLiteral("(%1, %2, %3, %4) <= (?, ?, ?, ?)")
                    .arg(pta_.col(QZNOMPTA::F_FICHA), pta_.col(QZNOMPTA::F_COD_TAC), pta_.col(QZNOMPTA::F_CODCON),
                         pta_.col(QZNOMPTA::F_FECHA));
        binds << ficha << QStringLiteral("CON") << code << last;
    } else {
        // The concept's rows of the employee's identity number, by date.
        PTA.CEDULA = cedula;
        key = QZNOMPTA::KEYPTA05;
        where = QStringLiteral("(%1, %2, %3) <= (?, ?, ?)")
                    .arg(pta_.col(QZNOMPTA::F_CODCON), pta_.col(QZNOMPTA::F_CEDULA), pta_.col(QZNOMPTA::F_FECHA));
        binds << code << cedula << last;
    }
    pta_.setFilter(where, binds);
    pta_.set(key);
    bool ended = false;
    while (true) {
        if (!pta_.next()) {
            ended = true;
            break;
        }
        if (PTA.CODCON != code || PTA.FECHA > last)
            break;
        if (by_ == By::Unit ? (PTA.FICHA != ficha || PTA.COD_TAC != QLatin1String("CON")) : PTA.CEDULA != cedula)
            break;
        if (by_ == By::Position && (PTA.COD_TAC != QLatin1String("CON") || PTA.FICHA != ficha))
            continue;
        if (PTA.OPERACION == QLatin1String("S"))
            out = addTruncated(out, PTA.MONTORESUL); // "R" rows are passed over, not subtracted
    }
    return !ended || s.checkScan(pta_);
}

bool MealVoucherWindow::runExport()
{
    Sheet s(procedureName());
    if (!s.fetchCompany())
        return s.finish();
    if (!s.start())
        return s.finish();
    s.text(PAR.NOM_EMP, kLetterhead);
    s.newLine();
    s.text(PAR.DIRECCION, kLetterhead);
    s.newLine();
    s.text(QStringLiteral("Telefonos: ") + PAR.TELEFONOS + QStringLiteral("-Fax: ") + PAR.FAX.leftJustified(20),
           kLetterhead);
    s.newLine();
    s.text(PAR.DIRECCION2 + QStringLiteral(" - ") + PAR.DIRECCION3, kLetterhead);
    s.newLine();
    s.text(QStringLiteral("Nomina / Planilla ") + GLO.NOMTIP.leftJustified(60), kLetterhead);
    s.newLine();
    s.text(QStringLiteral("Valor Tiket: ") + plainNumber(valorTiket_), kLetterhead);

    s.row = 8, s.column = 1;
    s.text(QStringLiteral("Nro"), {10, true, 4});
    s.text(QStringLiteral("Apellidos"), {10, true, 60});
    s.text(QStringLiteral("C.I."), {10, true});
    s.text(QStringLiteral("Dias"), {10, true, 4});
    s.text(QStringLiteral("Valor"), {10, true});
    s.text(QStringLiteral("Total General"), {10, true});
    s.text(by_ == By::Unit ? QStringLiteral("Departamento") : QStringLiteral("Cargo"), {10, true, 40});
    s.row += 1;

    qint64 number = 0;
    PER.clear();
    per_.setBatch(500);
    per_.set(QZNOMPER::KEYPER02);
    bool ended = false;
    while (!s.failed()) {
        if (!per_.next()) {
            ended = true;
            break;
        }
        qint32 n = 0;
        if (!days(s, n))
            break;
        if (n == 0)
            continue;
        const bool found = by_ == By::Unit
            ? s.fetchBy(vip_, QZNOMVIP::KEYVIP01, [] { VIP.CODVIP = PER.CODVP; })
            : s.fetchBy(car_, QZNOMCAR::KEYCAR01, [] { CAR.COD_CAR = PER.CODCARGO; });
        if (!found)
            break;
        ++number;
        s.newLine();
        s.number(number, {10, false, 4});
        s.text(PER.APENOM, {10, false, 60});
        s.text(PER.CEDULA, {10, false});
        s.number(qint64(n), {10, false, 4});
        s.number(valorTiket_, {10, false, 0, 2});
        s.number(Decimal(n) * valorTiket_, {10, false, 0, 2});
        s.text(by_ == By::Unit ? VIP.DESCRIP : CAR.DES_CAR, {10, false, 40});
    }
    if (ended)
        s.checkScan(per_);
    return s.finish();
}

} // namespace qz::exports
