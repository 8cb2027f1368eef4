#pragma once
// Sees every statement the data layer runs on the calling thread, with its values: a
// benchmark takes the statements a window really sent and runs them again through the
// engine's own client, so its floor cannot drift from what the window does.
#include <QString>
#include <QVariantList>
#include <functional>

namespace qz::data {

using StatementObserver = std::function<void(const QString &sql, const QVariantList &binds)>;

// The calling thread's observer; empty (the default): none.
inline StatementObserver &statementObserver()
{
    thread_local StatementObserver observer;
    return observer;
}

// Called by the data layer before it runs `sql`.
inline void statementRun(const QString &sql, const QVariantList &binds)
{
    if (const StatementObserver &o = statementObserver())
        o(sql, binds);
}

} // namespace qz::data
