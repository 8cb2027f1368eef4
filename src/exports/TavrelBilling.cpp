#include "exports/TavrelBilling.h"

#include "data/Globals.h"
#include "data/Tables.h"

#include <QLineEdit>
#include <algorithm>

namespace qz::exports {

namespace {

using K = BillingColumn::Kind;

BillingColumn q(const char *title, std::vector<qint32> codes) { return {K::Quantity, QString::fromUtf8(title), 6, std::move(codes)}; }
BillingColumn a(const char *title, std::vector<qint32> codes) { return {K::Amount, QString::fromUtf8(title), 12, std::move(codes)}; }

const CellStyle kBold8{8, true};

} // namespace

const BillingDesign &quincenalDesign()
{
    static const BillingDesign d{{
                                     q("Dias Trab.", {20010, 20015}),
                                     q("Dias Pend.", {20020}),
                                     q("Dias Feri.", {20420}),
                                     a("Monto Dias Feri.", {20420}),
                                     q("HED", {20030}),
                                     a("Monto HED", {20030}),
                                     q("HEN", {20041, 20042, 20043}),
                                     a("Monto HEN", {20041, 20042, 20043}),
                                     q("D.Desc.Trab.", {20060}),
                                     a("Monto D.Desc.", {20060}),
                                     q("Dias BN", {20050}),
                                     a("Monto Dias BN", {20050}),
                                     q("Dias Pend.", {20180}),
                                     a("Monto Pend.", {20180}),
                                 },
                                 12};
    return d;
}

const BillingDesign &semanalDesign()
{
    static const BillingDesign d{{
                                     q("Dias Trab.", {30010}),
                                     q("Dias Pend.", {30020}),
                                     {K::Total, QStringLiteral("Total"), 6, {}},
                                     q("Dias Feri.", {30070}),
                                     a("Monto Dias Feri.", {30070}),
                                     q("HED", {30040}),
                                     a("Monto HED", {30040}),
                                     q("HEN", {30053}),
                                     a("Monto HEN", {30053}),
                                     q("D.Desc.Trab.", {30400, 30030}),
                                     a("Monto D.Desc.", {30400, 30030}),
                                     q("Dias BN", {30060}),
                                     a("Monto Dias BN", {30060}),
                                     a("Otras Asig.", {30260}),
                                 },
                                 20};
    return d;
}

// ---- BillingLine ------------------------------------------------------------------------

void BillingLine::add(qint32 code, const Decimal &quantity, const Decimal &amount)
{
    for (size_t i = 0; i < design->columns.size(); ++i) {
        const BillingColumn &c = design->columns[i];
        if (std::find(c.codes.begin(), c.codes.end(), code) == c.codes.end())
            continue;
        if (c.kind == K::Quantity)
            quantities[i] = addTruncated(quantities[i], quantity);
        else if (c.kind == K::Amount)
            amounts[i] += amount;
    }
}

Decimal BillingLine::value(size_t index) const
{
    const BillingColumn &c = design->columns[index];
    switch (c.kind) {
    case K::Quantity: return Decimal(quantities[index]);
    case K::Amount: return amounts[index];
    case K::Total: return Decimal(quantities[0] + quantities[1]); // the two day counters before it
    }
    return {};
}

bool BillingLine::counts(qint32 code) const
{
    for (const BillingColumn &c : design->columns)
        if (std::find(c.codes.begin(), c.codes.end(), code) != c.codes.end())
            return true;
    return false;
}

void BillingLine::clear()
{
    std::fill(quantities.begin(), quantities.end(), 0);
    std::fill(amounts.begin(), amounts.end(), Decimal());
}

// ---- BillingWindow ----------------------------------------------------------------------

BillingWindow::BillingWindow(const QString &procedure, const QString &caption, const BillingDesign &design)
    : ExportWindow(procedure, caption), design_(design)
{
    CodeField run = runField(QStringLiteral("&Nómina / Planilla:"), &hmv_);
    run.toolTip = QStringLiteral("Código de Nómina");
    markRequired(addCodeField(run));
    // "n5.2": 0.00 to 99.99.
    addAmountField(QStringLiteral("Factor:"), QStringLiteral("factor"), &factor_, 4, false);
}

bool BillingWindow::init()
{
    GLO.ENTER = 1;
    HMV.clear();
    GLO.CODSDES = 0;
    factor_ = Decimal::fromUnits(0, 2);
    redisplay();
    return true;
}

bool BillingWindow::runExport()
{
    Sheet s(procedureName());
    if (!s.fetchCompany() || !s.fetchBy(hmv_, QZNOMHMV::KEYHMV01, [] { HMV.CODNOM = GLO.CODSDES; })
        || !s.fetchBy(tip_, QZNOMTIP::KEYTIP01, [] { TIP.CODTIP = HMV.CODTIP; }))
        return s.finish();
    if (!s.start())
        return s.finish();
    s.text(PAR.NOM_EMP, kBold8);
    s.newLine();
    s.text(TIP.DESCRIP, kBold8);
    s.newLine();
    s.text(HMV.DESCRIP, kBold8);
    s.newLine();
    s.text(QStringLiteral("Factor:"), kBold8);
    s.number(factor_, kBold8);

    // Widths of columns 1 to 18, set on the titles and again on every data cell.
    std::vector<int> widths{0, design_.widthCedula, 0, 12};
    for (const BillingColumn &c : design_.columns)
        widths.push_back(c.width);
    const QStringList first{QStringLiteral("Nombre y Apellido"), QStringLiteral("Doc.Identidad"), QStringLiteral("Cargo"),
                            QStringLiteral("Sueldo")};
    s.row = 7, s.column = 1;
    for (int i = 0; i < 4; ++i)
        s.text(first[i], {8, true, widths[size_t(i)]});
    for (size_t i = 0; i < design_.columns.size(); ++i)
        s.text(design_.columns[i].title, {8, true, widths[i + 4]});
    s.row += 1;

    BillingLine line(design_);
    std::vector<qint32> codes;
    for (const BillingColumn &c : design_.columns)
        codes.insert(codes.end(), c.codes.begin(), c.codes.end());
    CodeCache<QZNOMCAR, QString> positions(CAR);
    EmployeeBreak lines;
    lines.counts = [&] { return !MDT.MONTO.isZero() && line.counts(MDT.CODCON); };
    lines.narrow = [&](const data::Table &t, QVariantList &binds) {
        QStringList marks;
        for (qint32 code : codes) {
            binds << code;
            marks << QStringLiteral("?");
        }
        return t.col(QZNOMMDT::F_CODCON) + QStringLiteral(" IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    };
    lines.reset = [&] { line.clear(); };
    lines.add = [&] { line.add(MDT.CODCON, MDT.CANTIDAD, MDT.MONTO); };
    lines.employees = true;
    lines.lineFields = {QZNOMMDT::F_CODCON, QZNOMMDT::F_CANTIDAD, QZNOMMDT::F_MONTO};
    lines.employeeFields = {QZNOMPER::F_APENOM, QZNOMPER::F_CEDULA, QZNOMPER::F_CODCARGO, QZNOMPER::F_SUESAL};
    lines.writeEmployee = [&](const QString &) {
        if (!positions.fetch(s, QZNOMCAR::KEYCAR01, PER.CODCARGO, [] { CAR.COD_CAR = PER.CODCARGO; }))
            return false;
        s.newLine();
        s.text(PER.APENOM, {8, false, widths[0]});
        s.text(PER.CEDULA, {8, false, widths[1]});
        s.text(CAR.DES_CAR, {8, false, widths[2]});
        s.number(PER.SUESAL, {8, false, widths[3], 2});
        for (size_t i = 0; i < design_.columns.size(); ++i)
            s.number(line.value(i), {8, false, widths[i + 4], 2});
        return !s.failed();
    };
    lines.run(s, QZNOMMDT::KEYMDT02, GLO.CODSDES);
    return s.finish();
}

} // namespace qz::exports
