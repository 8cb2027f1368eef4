#pragma once
// Helpers of the database-side tests: a payroll type's database with its tables,
// and the creation scripts written where the program reads them.
#include "data/Database.h"
#include "data/Dictionary.h"
#include "server/CreationScripts.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace qz::test {

// Creates the type's database (file / schema) and every per-type table in it.
inline bool makeTypeDatabase(int code, QString *error = nullptr)
{
    using qz::data::Database;
    QString local;
    QString *err = error ? error : &local;
    const QString name = Database::typeDatabaseName(code);
    if (!Database::createTypeDatabase(name, err))
        return false;
    return Database::withTypeDatabase(name, [&] {
        for (const qz::data::TableDef *t : qz::data::allTables()) {
            if (t->scope != qz::data::Scope::PerType)
                continue;
            for (const QString &sql : Database::createStatements(*t, name))
                if (!Database::exec(sql, {}, err))
                    return false;
        }
        return true;
    }, err);
}

// Writes the generated scripts of the configured engine to `folder`/<engine>/ and
// makes `folder` the configured script folder. Returns the engine's folder.
inline QString installScripts(const QString &folder)
{
    using qz::data::Database;
    const QStringList names = qz::server::creationScriptNames();
    const QStringList texts = qz::server::creationScripts(Database::engine());
    const QString dir = QDir(folder).filePath(qz::server::engineFolderName(Database::engine()));
    QDir().mkpath(dir);
    for (int i = 0; i < names.size(); ++i) {
        QFile f(QDir(dir).filePath(names.at(i)));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(texts.at(i).toUtf8());
    }
    qz::data::ConnectionSettings s = Database::settings();
    s.scriptFolder = folder;
    Database::configure(s);
    return dir;
}

// Rows of a table, by its SQL name for the calling thread; -1 when it cannot be read.
inline qint64 countRows(const qz::data::TableDef &t, const QString &where = {}, const QVariantList &binds = {})
{
    using qz::data::Database;
    const QString name = Database::sqlName(t);
    if (name.isEmpty())
        return -1;
    QSqlQuery q;
    if (!Database::exec(q, QStringLiteral("SELECT COUNT(*) FROM ") + name + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where), binds, nullptr) || !q.next())
        return -1;
    const qint64 n = q.value(0).toLongLong();
    q.finish();
    return n;
}

} // namespace qz::test
