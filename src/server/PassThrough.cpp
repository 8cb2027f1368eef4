// The pass-through service and the registry of the database side's procedures.
#include "server/PassThrough.h"

#include "data/Database.h"
#include "data/Transaction.h"
#include "server/CreationScripts.h"
#include "server/Procedures.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlQuery>

namespace qz::server {

namespace {

struct Registry {
    QMutex mutex;
    QHash<QString, PassThrough::Impl> procedures; // by upper-case name
    QHash<QString, PassThrough::Impl> overrides;

    Registry()
    {
        // Built in here (not by static objects in their own files) so that a
        // static library never drops one of them at link time.
        procedures.insert(QStringLiteral("SP_QZNOMCONTADOR"), &sp_qznomcontador);
        procedures.insert(QStringLiteral("SPU_ASIGNANACIONALIDAD"), &spu_AsignaNacionalidad);
        procedures.insert(QStringLiteral("SP_QZNOMINSERTDICC"), &sp_qznominsertdicc);
        procedures.insert(QStringLiteral("SP_CREA_USER"), &SP_CREA_USER);
        procedures.insert(QStringLiteral("SP_CREA_TABLASNOM"), &SP_CREA_TABLASNOM);
        procedures.insert(QStringLiteral("SP_QZNOMBUSCAFICHA"), &sp_qznombuscaficha);
        procedures.insert(QStringLiteral("SP_QZNOMCONMOV"), &sp_qznomconmov);
        procedures.insert(QStringLiteral("SP_QZNOMCONPER"), &sp_qznomconper);
        procedures.insert(QStringLiteral("SP_QZNOMCONPERALL"), &sp_qznomconperall);
        procedures.insert(QStringLiteral("SP_QZNOMTRANSFERIRFICHA"), &sp_qznomtransferirficha);
        procedures.insert(QStringLiteral("SP_QZNOMCAMBIAFICHA"), &sp_qznomcambiaficha);
        procedures.insert(QStringLiteral("SP_QZNOMELIMINAFICHA"), &sp_qznomeliminaficha);
    }
};

Registry &registry()
{
    static Registry r;
    return r;
}

QString keyOf(const QString &name) { return name.trimmed().toUpper(); }

} // namespace

CallResult PassThrough::call(const QString &procedure, const QVariantList &args)
{
    Impl impl;
    {
        Registry &r = registry();
        QMutexLocker lock(&r.mutex);
        const QString key = keyOf(procedure);
        if (auto it = r.overrides.constFind(key); it != r.overrides.cend())
            impl = it.value();
        else if (auto jt = r.procedures.constFind(key); jt != r.procedures.cend())
            impl = jt.value();
    }
    if (!impl)
        return CallResult::failure(
            QStringLiteral("No se encontró el procedimiento almacenado '%1'.").arg(procedure.trimmed()));
    return impl(args);
}

void PassThrough::registerProcedure(const QString &name, Impl impl)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    r.procedures.insert(keyOf(name), std::move(impl));
}

bool PassThrough::hasProcedure(const QString &name)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    const QString key = keyOf(name);
    return r.procedures.contains(key) || r.overrides.contains(key);
}

void PassThrough::overrideForTest(const QString &name, Impl impl)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    r.overrides.insert(keyOf(name), std::move(impl));
}

void PassThrough::clearOverrides()
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    r.overrides.clear();
}

CallResult execScript(const QString &scriptText)
{
    const QStringList statements = splitStatements(scriptText);
    if (statements.isEmpty())
        return CallResult::success();

    data::Transaction tr;
    if (!tr.started())
        return CallResult::failure(tr.errorText());
    for (const QString &statement : statements) {
        QString error;
        if (!data::Database::exec(statement, {}, &error))
            return CallResult::failure(error); // the transaction rolls back
    }
    if (!tr.commit())
        return CallResult::failure(tr.errorText());
    return CallResult::success();
}

} // namespace qz::server
