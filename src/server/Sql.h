#pragma once
// Small SQL pieces the server procedures share. Identifiers come from fixed names only.
#include "data/Database.h"
#include "data/Globals.h"

#include <QString>
#include <QVariantList>

namespace qz::server::sql {

inline QString col(const char *name) { return data::Database::quote(QLatin1String(name)); }
inline QString col(const QString &alias, const char *name) { return alias + QLatin1Char('.') + col(name); }

// With one database for every type (mode 0), " AND <column> = ?" binding the active
// type's code, so only its rows count; with a database per type, nothing.
inline QString activeTypeCondition(const QString &column, QVariantList &binds)
{
    if (data::Database::sistema() != 0)
        return {};
    binds << GLO.CODTIP;
    return QStringLiteral(" AND ") + column + QStringLiteral(" = ?");
}

// " FOR UPDATE" on PostgreSQL, so the rows read stay as read until the transaction
// ends; nothing on SQLite, whose write transaction holds the whole file already.
inline QString forUpdate()
{
    return data::Database::engine() == data::Engine::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
}

} // namespace qz::server::sql
