#include "ui/Window.h"

#include <QStringList>

namespace qz::ui {

namespace {
QStringList &procedureStack()
{
    thread_local QStringList stack;
    return stack;
}
} // namespace

void ErrorManager::setProcedureName(const QString &name) { procedureStack().append(name); }

void ErrorManager::restoreProcedureName()
{
    if (!procedureStack().isEmpty())
        procedureStack().removeLast();
}

QString ErrorManager::procedureName()
{
    return procedureStack().isEmpty() ? QString() : procedureStack().constLast();
}

} // namespace qz::ui
