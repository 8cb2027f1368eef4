#include "personnel/EmployeeRules.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <limits>

namespace qz::personnel {

namespace {

constexpr qint64 kMaxLong = std::numeric_limits<qint32>::max();

const QString kAdvertencia = QStringLiteral("Mensaje de Advertencia");

} // namespace

// ---- dates -------------------------------------------------------------------------

int DifFechas(int fecha1, int fecha2, const QString &unidad)
{
    bool numericUnit = false;
    unidad.trimmed().toDouble(&numericUnit);
    if (numericUnit)
        return 0;
    const int start = qMin(fecha1, fecha2), end = qMax(fecha1, fecha2);
    const int d1 = dayOfMonth(start), m1 = monthOf(start), y1 = yearOf(start);
    int d2 = dayOfMonth(end), m2 = monthOf(end), y2 = yearOf(end);
    if (m2 < m1) {
        y2 -= 1;
        m2 += 12;
    }
    if (d2 < d1) {
        d2 += 30;
        m2 -= 1;
    }
    if (y1 != y2 && m2 < m1) {
        y2 -= 1;
        m2 += 12;
    }
    const QString u = unidad.trimmed().toUpper();
    if (u == QLatin1String("A"))
        return y2 - y1;
    if (u == QLatin1String("M"))
        return m2 - m1;
    if (u == QLatin1String("D"))
        return d2 - d1 + ((y1 == y2 && m2 == m1) ? 1 : 0);
    return 0;
}

QString tiempoServicio(int fecing, int hoy)
{
    if (fecing == 0)
        return {};
    return QStringLiteral("%1 Años, %2 meses y %3 días")
        .arg(DifFechas(fecing, hoy, QStringLiteral("A")))
        .arg(DifFechas(fecing, hoy, QStringLiteral("M")))
        .arg(DifFechas(fecing, hoy, QStringLiteral("D")));
}

Edad edadEn(int fecnac, int hoy)
{
    const QDate born = dateFromDay(fecnac), now = dateFromDay(hoy);
    if (!born.isValid() || !now.isValid() || born > now)
        return {};
    int months = (now.year() - born.year()) * 12 + now.month() - born.month();
    if (now.day() < born.day())
        --months;
    if (months >= 12)
        return {months / 12, QStringLiteral("Años")};
    if (months >= 1)
        return {months, QStringLiteral("Meses")};
    return {int(born.daysTo(now)), QStringLiteral("Días")};
}

QString cumpleanos(int fecnac)
{
    if (fecnac == 0)
        return {};
    return QStringLiteral("%1/%2").arg(dayOfMonth(fecnac), 2, 10, QLatin1Char('0')).arg(monthOf(fecnac), 2, 10, QLatin1Char('0'));
}

// ---- situations --------------------------------------------------------------------

StateGroup groupOf(const QString &estado)
{
    const QString e = clip(estado);
    if (e == QLatin1String("Nuevo") || e == QLatin1String("Activo"))
        return StateGroup::None;
    if (e == QLatin1String("Suspendido"))
        return StateGroup::Suspension;
    if (e == QLatin1String("Vacaciones"))
        return StateGroup::Vacation;
    if (e == QLatin1String("Inactivo") || e == QLatin1String("Jubilado"))
        return StateGroup::Retirement;
    return StateGroup::Unchanged;
}

StateGroup applySituation(QZNOMPER &per, const QString &nuevo, const QString &loaded, bool insert, bool keepFields)
{
    const QString e = clip(nuevo);
    const StateGroup group = groupOf(e);
    if (!insert && e == clip(loaded))
        return group;
    const bool clear = insert || !keepFields;
    auto suspension = [&] {
        per.FECHASUS = 0;
        per.FECHAREISUS = 0;
        per.CODIDI = 0;
        per.SUSPENDIDO = 0;
    };
    auto vacation = [&] {
        per.FECHAVAC = 0;
        per.FECHAREIVAC = 0;
    };
    auto retirement = [&] {
        per.FECHARETIRO = 0;
        per.COD_TLI.clear();
        per.MONTOLIQ = Decimal();
    };
    switch (group) {
    case StateGroup::None:
        if (clear) {
            per.SUELDOPRO = Decimal();
            per.FECSUELDOPRO = 0;
            per.APLICALOGRO = 0;
            suspension();
            vacation();
            per.PERIODO = 0;
            retirement();
        }
        return StateGroup::None;
    case StateGroup::Suspension:
        per.SUSPENDIDO = 1;
        if (clear) {
            vacation();
            per.PERIODO = 0;
            retirement();
        }
        return group;
    case StateGroup::Vacation:
        if (clear) {
            suspension();
            retirement();
            if (insert)
                per.PERIODO = 0;
        }
        return group;
    case StateGroup::Retirement:
        if (clear) {
            per.FECHASUS = 0;
            per.FECHAREISUS = 0;
            vacation();
            per.CODIDI = 0;
            per.PERIODO = 0;
            per.SUSPENDIDO = 0;
            per.APLICALOGRO = 0;
            if (e == QLatin1String("Jubilado")) {
                per.COD_TLI.clear();
                per.MONTOLIQ = Decimal();
            }
        }
        return group;
    case StateGroup::Unchanged:
        break;
    }
    return insert ? StateGroup::Unchanged : StateGroup::None;
}

// ---- checks of "&Aceptar" ----------------------------------------------------------

bool needsBank(const QString &forcob)
{
    const QString f = clip(forcob);
    return f != QLatin1String("Efectivo") && f != QLatin1String("Cheque");
}

ChainResult completionChain(const QZNOMPER &per, const ChainInput &in)
{
    ChainResult r;
    auto refuse = [&r](int step, const QString &text, EmpField focus) {
        r.passed = false;
        r.step = step;
        r.focus = focus;
        r.messages.push_back({text, kAdvertencia});
        return r;
    };
    if (clip(per.CEDULA).isEmpty())
        return refuse(1, QStringLiteral("No ha indicado el documento de identidad."), EmpField::Cedula);
    if (clip(per.APELLIDOS).trimmed().isEmpty())
        return refuse(2, QStringLiteral("No ha indicado los apellidos del integrante."), EmpField::Apellidos);
    if (clip(per.NOMBRES).trimmed().isEmpty())
        return refuse(3, QStringLiteral("No ha indicado los nombres del integrante."), EmpField::Nombres);
    if (clip(per.FICHA).isEmpty())
        return refuse(4, QStringLiteral("No ha indicado el nro. de ficha o identificador del integrante."), EmpField::Ficha);
    if (in.request == InsertRecord) {
        if (const QString refusal = fichaRefusal(per.FICHA); !refusal.isEmpty())
            return refuse(4, refusal, EmpField::Ficha);
    }
    if (per.FECNAC == 0)
        return refuse(5, QStringLiteral("No ha indicado la fecha de nacimiento"), EmpField::FecNac);
    if (per.FECING == 0)
        return refuse(6, QStringLiteral("No ha indicado la fecha de ingreso del integrante."), EmpField::FecIng);
    if (per.FECING < per.FECNAC)
        return refuse(7, QStringLiteral("La fecha de nacimiento no puede ser mayor a la fecha de ingreso."), EmpField::FecNac);
    if (per.FECING == per.FECNAC)
        return refuse(8, QStringLiteral("La fecha de nacimiento no puede ser igual a la fecha de ingreso."), EmpField::FecNac);
    if (yearOf(per.FECING) > yearOf(in.hoy))
        r.messages.push_back({QStringLiteral("El año de la fecha de ingreso no corresponde con el año actual o añoas anteriores."),
                              kAdvertencia});
    if (needsBank(per.FORCOB) && (per.CODBANCOB == 0 || clip(per.CUENTACOB).isEmpty()))
        return refuse(10, QStringLiteral("No indicó los datos del banco"), EmpField::CodBanCob);
    if (per.TIPNOM == 0)
        return refuse(12, QStringLiteral("No ha indicado el tipo de nómina / planilla."), EmpField::TipNom);
    // Level 1 is asked for only where the company uses it.
    if (in.usesLevel1 && per.CODSUC == 0)
        return refuse(13, QStringLiteral("No ha indicado el nivel 1."), EmpField::CodSuc);
    if (clip(per.CODCAT).isEmpty())
        return refuse(14, QStringLiteral("No ha indicado la categoria."), EmpField::CodCat);
    if (per.CODPRO == 0)
        return refuse(15, QStringLiteral("No ha indicado la profesión."), EmpField::CodPro);
    const data::Found nationality = in.nationality ? in.nationality(per.NACIONALIDAD) : data::Found::No;
    if (nationality.failed()) {
        r.passed = false;
        r.step = 16;
        r.focus = EmpField::Nacionalidad;
        r.unreadable = nationality;
        return r;
    }
    if (!nationality.yes()) {
        r.clearNacionalidad = true;
        return refuse(16, QStringLiteral("La nacionalidad indicado no existe."), EmpField::Nacionalidad);
    }
    // Only the dates of the state the employee is in: the others are cleared or hidden.
    const StateGroup group = groupOf(per.ESTADO);
    if (group == StateGroup::Suspension) {
        if (const QString refusal = reintegroRefusal(group, per.FECHASUS, per.FECHAREISUS); !refusal.isEmpty())
            return refuse(19, refusal, EmpField::FecReiSus);
    } else if (group == StateGroup::Vacation) {
        if (const QString refusal = reintegroRefusal(group, per.FECHAVAC, per.FECHAREIVAC); !refusal.isEmpty())
            return refuse(19, refusal, EmpField::FecReiVac);
    }
    if (in.request == ChangeRecord) {
        if (per.SUESAL != in.loadedSalary)
            r.messages.push_back({QStringLiteral("Se produjo un cambio de sueldo/salario.|Anterior: ")
                                      + montoAviso(in.loadedSalary) + QStringLiteral("|Nuevo: ") + montoAviso(per.SUESAL)
                                      + QStringLiteral("|Esto puede afectar los calculos de las nominas / planillas pendientes"),
                                  kAdvertencia});
        if (clip(per.ESTADO) != clip(in.loadedState))
            r.messages.push_back({QStringLiteral("Se produjo un cambio de situación del integrante.|Anterior: ")
                                      + clip(in.loadedState) + QStringLiteral("|Nueva: ") + clip(per.ESTADO)
                                      + QStringLiteral("|Esto puede afectar los calculos de las nominas / planillas pendientes"),
                                  kAdvertencia});
    }
    return r;
}

QString reintegroRefusal(StateGroup group, qint32 desde, qint32 hasta)
{
    if (desde == 0 || hasta == 0 || hasta >= desde)
        return {};
    if (group == StateGroup::Suspension)
        return QStringLiteral("La fecha de reintegro no puede ser menor a la fecha de inicio de la suspensión.");
    if (group == StateGroup::Vacation)
        return QStringLiteral("La fecha de reintegro no puede ser menor a la fecha de salida de vacaciones.");
    return {};
}

QString montoAviso(const Decimal &monto)
{
    static const QString picture = QStringLiteral("n12.2");
    const QString fixed = formatNumber(monto, picture);
    if (!fixed.startsWith(QLatin1Char('#')))
        return fixed;
    Picture whole = readPicture(picture);
    whole.width = 0; // as wide as the amount
    QString out;
    appendNumber(out, monto, whole);
    return out;
}

// ---- employee numbers --------------------------------------------------------------

bool isNumericFicha(const QString &ficha)
{
    static const QRegularExpression numeric(QStringLiteral("^\\s*[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)\\s*$"));
    return numeric.match(ficha).hasMatch();
}

QString fichaRefusal(const QString &ficha)
{
    const QString f = ficha.trimmed();
    if (!isNumericFicha(f))
        return {};
    if (f.startsWith(QLatin1Char('-')))
        return QStringLiteral("El nro. de ficha no puede ser negativo.");
    if (f.startsWith(QLatin1Char('+')) || f.contains(QLatin1Char('.')))
        return QStringLiteral("El nro. de ficha no admite signo ni decimales.");
    return {};
}

namespace {

// The whole part of a numeric employee number (nullopt beyond 18 digits).
std::optional<qint64> wholePart(const QString &ficha)
{
    QString t = ficha.trimmed();
    const int dot = int(t.indexOf(QLatin1Char('.')));
    if (dot >= 0)
        t = t.left(dot);
    if (t.isEmpty() || t == QLatin1String("+") || t == QLatin1String("-"))
        return 0;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

// Prefix, zeros to keep the length of `last`, then the digits of `n`, cut to 10.
QString withPrefix(const QString &last, qint64 n)
{
    const QString prefix = fichaPrefix(last);
    const QString digits = QString::number(n);
    const int zeros = int(clip(last).size()) - int(prefix.size() + digits.size());
    return (prefix + QString(qMax(0, zeros), QLatin1Char('0')) + digits).left(10);
}

} // namespace

QString fichaPrefix(const QString &ficha)
{
    const QString s = clip(ficha);
    const int n = int(qMin<qsizetype>(s.size(), 11));
    int i = 0;
    while (i < n && !s.at(i).isDigit())
        ++i;
    return s.left(i);
}

qint64 fichaValueAfterPrefix(const QString &ficha)
{
    const QString s = clip(ficha).mid(fichaPrefix(ficha).size());
    qint64 v = 0;
    for (const QChar c : s) {
        if (!c.isDigit() || v > kMaxLong * 10)
            break;
        v = v * 10 + c.digitValue();
    }
    return v;
}

QString nextFichaMode0(const std::optional<QString> &last, qint64 counter)
{
    if (!last)
        return QStringLiteral("0");
    if (isNumericFicha(*last))
        return QString::number(counter);
    return withPrefix(*last, counter);
}

QString nextFichaMode1(const std::optional<QString> &last, std::optional<qint64> maxNumeric)
{
    if (!last)
        return QStringLiteral("0");
    qint64 next = 0;
    if (isNumericFicha(*last)) {
        // The highest number, not the last in text order: "9" sorts after "10".
        const std::optional<qint64> whole = wholePart(*last);
        if (!whole)
            return QStringLiteral("0");
        next = qMax(*whole, maxNumeric.value_or(*whole)) + 1;
        if (next > kMaxLong)
            return QStringLiteral("0");
        return QString::number(next);
    }
    next = fichaValueAfterPrefix(*last) + 1;
    if (next > kMaxLong)
        return QStringLiteral("0");
    return withPrefix(*last, next);
}

namespace {

// The last employee number in KEYPER03 order, or of the active type in KEYPER19 order.
std::optional<QString> lastFicha(bool ofActiveType)
{
    data::Table ape(QZNOMPER::def(), &APE);
    APE.clear();
    if (ofActiveType) {
        APE.TIPNOM = GLO.CODTIP + 1;
        ape.set(QZNOMPER::KEYPER19);
    } else {
        APE.FICHA = QStringLiteral("ZZZZZZZZZZ");
        ape.set(QZNOMPER::KEYPER03);
    }
    if (!ape.previous())
        return std::nullopt;
    if (ofActiveType && APE.TIPNOM != GLO.CODTIP)
        return std::nullopt;
    return clip(APE.FICHA);
}

// The highest number-only employee number of the active type, read from KEYPER21
// (one index seek, whatever the size of the type).
std::optional<qint64> maxNumericFicha()
{
    using data::Database;
    const QString per = Database::sqlName(QZNOMPER::def());
    if (per.isEmpty())
        return std::nullopt;
    const data::FieldDef &ficha = QZNOMPER::def().fields[QZNOMPER::F_FICHA];
    const QString number = data::numericKeyValue(ficha);
    QSqlQuery q;
    if (!Database::exec(q,
                        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 ORDER BY %1 DESC LIMIT 1")
                            .arg(number, per, Database::quote(QStringLiteral("TIPNOM")), data::numericKeyCondition(ficha)),
                        {GLO.CODTIP}, nullptr)
        || !q.next() || q.value(0).isNull())
        return std::nullopt;
    const qint64 v = q.value(0).toLongLong();
    q.finish();
    return v;
}

} // namespace

QString ProximaFicha()
{
    return ProximaFicha(GLO.TIPOFICHA);
}

QString ProximaFicha(quint8 tipoFicha)
{
    if (tipoFicha == 0) {
        const std::optional<QString> last = lastFicha(false);
        if (!last)
            return QStringLiteral("0");
        data::Table par(PAR);
        PAR.clear();
        PAR.CODEMP = 1;
        const qint64 counter = par.fetch(QZNOMPAR::KEYEMP01) ? PAR.PROXFICHA : 0;
        return nextFichaMode0(last, counter);
    }
    if (tipoFicha == 1) {
        const std::optional<QString> last = lastFicha(true);
        if (!last)
            return QStringLiteral("0");
        return nextFichaMode1(last, isNumericFicha(*last) ? maxNumericFicha() : std::nullopt);
    }
    return QStringLiteral("0");
}

std::optional<qint32> counterAfter(const QString &ficha)
{
    qint64 next = 0;
    if (isNumericFicha(ficha)) {
        const std::optional<qint64> whole = wholePart(ficha);
        if (!whole)
            return std::nullopt;
        next = *whole + 1;
    } else {
        next = fichaValueAfterPrefix(ficha) + 1;
    }
    if (next > kMaxLong || next < std::numeric_limits<qint32>::min())
        return std::nullopt;
    return qint32(next);
}

// ---- audit -------------------------------------------------------------------------

std::pair<QString, QString> auditPieces(const AuditValues &before, const AuditValues &after)
{
    QString oldText, newText;
    auto piece = [&](const char *label, const QString &o, const QString &n) {
        oldText += QLatin1String(label) + o;
        newText += QLatin1String(label) + n;
    };
    if (clip(before.categoria) != clip(after.categoria))
        piece(" Categoria=", clip(before.categoria), clip(after.categoria));
    if (clip(before.cargo) != clip(after.cargo))
        piece(" Cargo=", clip(before.cargo), clip(after.cargo));
    if (clip(before.contrato) != clip(after.contrato))
        piece(" Contrato=", clip(before.contrato), clip(after.contrato));
    if (before.sueldo != after.sueldo)
        piece(" Sueldo=", formatNumber(before.sueldo, QStringLiteral("n17.2")), formatNumber(after.sueldo, QStringLiteral("n17.2")));
    return {oldText, newText};
}

const std::vector<std::pair<int, int>> &ubicacionFields()
{
    using L = QZNOMPLO;
    using P = QZNOMPER;
    static const std::vector<std::pair<int, int>> fields{
        {L::F_TIPNOM_N, P::F_TIPNOM}, {L::F_TIPNOM_O, P::F_TIPNOM}, {L::F_SUC_N, P::F_CODSUC},
        {L::F_SUC_O, P::F_CODSUC},     {L::F_DIR_N, P::F_CODDIR},     {L::F_DIR_O, P::F_CODDIR},
        {L::F_VPR_N, P::F_CODVP},      {L::F_VPR_O, P::F_CODVP},      {L::F_GER_N, P::F_CODGER},
        {L::F_GER_O, P::F_CODGER},     {L::F_DEP_N, P::F_CODDEP},     {L::F_DEP_O, P::F_CODDEP},
        {L::F_CAR_N, P::F_CODCARGO},   {L::F_CAR_O, P::F_CODCARGO},
    };
    return fields;
}

void ubicacionActual(QZNOMPLO &plo, const QZNOMPER &per)
{
    const data::TableDef &l = QZNOMPLO::def(), &p = QZNOMPER::def();
    for (const auto &[to, from] : ubicacionFields())
        l.set(&plo, to, p.get(&per, from));
}

} // namespace qz::personnel
