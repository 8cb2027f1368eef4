#include "ui/Procedures.h"

#include "ui/Message.h"

#include <QHash>

namespace qz::ui {

namespace {
QHash<QString, Procedure> &registry()
{
    static QHash<QString, Procedure> r;
    return r;
}
} // namespace

void registerProcedure(const QString &name, Procedure p) { registry().insert(name, std::move(p)); }

bool hasProcedure(const QString &name) { return registry().contains(name); }

bool callProcedure(const QString &name)
{
    auto it = registry().constFind(name);
    if (it == registry().constEnd())
        return false;
    const Procedure p = it.value(); // the call may register more procedures
    p();
    return true;
}

bool callProcedureOrNotice(const QString &name)
{
    if (callProcedure(name))
        return true;
    notAvailableNotice(name);
    return false;
}

void notAvailableNotice(const QString &name) { userNotice(QStringLiteral("Opción no disponible todavía: ") + name); }

QStringList registeredProcedures() { return registry().keys(); }

} // namespace qz::ui
