#include "personnel_records/Familiares.h"

#include "data/Database.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "platform/Fecha.h"

#include <QSqlQuery>

namespace qz::personnel_records {

EdadFamiliar edadFamiliar(qint32 fecnac, qint32 today)
{
    const QDate born = dateFromDay(fecnac);
    const QDate now = dateFromDay(today);
    if (!born.isValid() || !now.isValid() || fecnac > today)
        return {};
    const int days = today - fecnac;
    if (days <= 60)
        return {days, QStringLiteral("Días")};
    int months = (now.year() - born.year()) * 12 + now.month() - born.month();
    if (now.day() < born.day())
        --months;
    // A child of exactly 24 months still counts in months.
    if (months <= 24)
        return {months, QStringLiteral("Meses")};
    return {months / 12, QStringLiteral("Años")};
}

std::optional<bool> guarderiaVisible(const EdadFamiliar &edad, qint32 limite)
{
    if (limite == 0)
        return std::nullopt;
    return edad.numero <= limite || edad.unidad != QStringLiteral("Años");
}

qint32 tomarNumeroFamiliar(QString *error)
{
    using data::Database;
    const QString par = Database::sqlName(QZNOMPAR::def());
    // A busy moment on another workstation is waited out a few times before it is an error.
    constexpr int kAttempts = 5;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        data::Transaction tr(data::Transaction::Kind::ShortStep);
        if (!tr.started()) {
            *error = tr.errorText();
            continue;
        }
        QSqlQuery q;
        if (!Database::exec(q, QStringLiteral("UPDATE %1 SET \"PROXFAMILIAR\" = CASE WHEN \"PROXFAMILIAR\" < 1 THEN 2 "
                                              "ELSE \"PROXFAMILIAR\" + 1 END WHERE \"CODEMP\" = 1 RETURNING \"PROXFAMILIAR\"")
                                   .arg(par),
                            {}, error))
            continue;
        if (!q.next()) {
            *error = QStringLiteral("No existe el registro de la empresa.");
            return 0;
        }
        const qint32 next = q.value(0).toInt();
        q.finish();
        if (tr.commit())
            return next - 1;
        *error = tr.errorText();
    }
    return 0;
}

} // namespace qz::personnel_records
