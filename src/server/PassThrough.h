#pragma once
// The pass-through service: DUMMY, DUMMYES and DUMMYLOC are one service here.
// A procedure is sent by name with bound arguments; the answer is success or the
// driver's error text and, for the procedures that return one, the one-row result
// (DUMMYES' fourteen columns, DUMMYLOC's one column) as texts.
//
// Procedures are plain C++ functions registered by name (case-insensitive, as the
// server treats procedure names). Arguments never become SQL text: every value
// reaches the database as a bound parameter.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace qz::server {

struct CallResult {
    bool ok = false;
    QString error;      // the driver's error text when !ok
    QStringList row;    // the one-row result, when the procedure returns one

    static CallResult success(QStringList row = {}) { return {true, {}, std::move(row)}; }
    static CallResult failure(QString error) { return {false, std::move(error), {}}; }
};

class PassThrough {
public:
    // Runs the procedure on the calling thread's connection. An unknown name is an error.
    static CallResult call(const QString &procedure, const QVariantList &args = {});

    using Impl = std::function<CallResult(const QVariantList &)>;
    // Adds (or replaces) a procedure of the database side.
    static void registerProcedure(const QString &name, Impl impl);
    static bool hasProcedure(const QString &name);
    // Tests: make a procedure fail or answer differently; overrides win over registrations.
    static void overrideForTest(const QString &name, Impl impl);
    static void clearOverrides();
};

// Runs a creation script (CREADB.SQL, CREATABLASn.SQL text): split into statements,
// all of them in one transaction (both engines accept DDL inside a transaction), so a
// failing statement leaves nothing half-created. A script without statements succeeds.
CallResult execScript(const QString &scriptText);

} // namespace qz::server
