#include "payroll_setup/Consolidacion.h"

#include "data/Database.h"
#include "data/Tables.h"

namespace qz::payroll_setup {

using data::Database;

namespace {

const QString kMarkar = QStringLiteral("\"MARKAR\"");

bool quitar(const data::TableDef &def, const QString &condition, QString *error)
{
    return Database::exec(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 %3").arg(Database::sqlName(def), kMarkar, condition),
                          {}, error);
}

} // namespace

bool limpiarMarcasTiposYFrecuencias(QString *error)
{
    return quitar(QZNOMTIP::def(), QStringLiteral("<> 0"), error) && quitar(QZNOMFRE::def(), QStringLiteral("= 1"), error);
}

bool limpiarMarcasSituacionesYTipos(QString *error)
{
    return quitar(QZNOMSIT::def(), QStringLiteral("= 1"), error) && quitar(QZNOMTIP::def(), QStringLiteral("= 1"), error);
}

bool marcarTodosLosTipos(bool marcar, bool sinConsolidado, QString *error)
{
    const int value = marcar ? 1 : 0;
    QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 <> ?").arg(Database::sqlName(QZNOMTIP::def()), kMarkar);
    QVariantList binds{value, value};
    if (sinConsolidado) {
        sql += QStringLiteral(" AND \"CODTIP\" <> ?");
        binds << kTipoConsolidado;
    }
    return Database::exec(sql, binds, error);
}

} // namespace qz::payroll_setup
