#include "personnel_records/Familiares.h"

#include "data/Database.h"
#include "data/Tables.h"
#include "platform/Fecha.h"
#include "zundaril/Zundaril.h"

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
    const QString sql = QStringLiteral("UPDATE %1 SET \"PROXFAMILIAR\" = CASE WHEN \"PROXFAMILIAR\" < 1 THEN 2 "
                                       "ELSE \"PROXFAMILIAR\" + 1 END WHERE \"CODEMP\" = 1 RETURNING \"PROXFAMILIAR\"")
                            .arg(Database::sqlName(QZNOMPAR::def()));
    qint64 next = 0;
    if (!zundaril::takeCounter(sql, {}, QStringLiteral("No existe el registro de la empresa."), &next, error))
        return 0;
    return qint32(next - 1);
}

} // namespace qz::personnel_records
