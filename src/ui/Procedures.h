#pragma once
// Window procedures by name: the frame and the other windows start procedures of
// this program and of the sibling libraries through this registry, so a row wired
// to a name opens the procedure as soon as one registers under that name.
#include <QString>
#include <QStringList>
#include <functional>

namespace qz::ui {

using Procedure = std::function<void()>;

void registerProcedure(const QString &name, Procedure p);
bool hasProcedure(const QString &name);
// Runs the procedure modally; false when no procedure has that name.
bool callProcedure(const QString &name);
// Runs the procedure modally; when no procedure has that name the user is told
// "Opción no disponible todavía: " and the name, and the answer is false.
bool callProcedureOrNotice(const QString &name);
// The notice alone, for an option that names no procedure yet.
void notAvailableNotice(const QString &name);
QStringList registeredProcedures();

} // namespace qz::ui
