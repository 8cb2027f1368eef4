#pragma once
// Every wait in a test has a deadline: a wait that runs out fails the test, naming
// what it waited for, instead of hanging the run. The limit is far beyond what any
// of these waits takes; it only bounds a broken run.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>

namespace qz::test {

inline constexpr std::chrono::seconds kWaitLimit{60};

// The future's value; nothing, and a failure naming `what`, once the limit passed.
template <class T>
std::optional<T> await(std::future<T> &&f, const char *what)
{
    if (f.wait_for(kWaitLimit) != std::future_status::ready) {
        ADD_FAILURE() << "waited " << kWaitLimit.count() << " s in vain: " << what;
        return std::nullopt;
    }
    return f.get();
}

// Runs the event loop until `done` holds, checked on every event and every 10 ms
// (a timer, not a sleep: events wake it at once); false, and a failure naming
// `what`, once the limit passed.
inline bool runEventsUntil(const std::function<bool()> &done, const char *what)
{
    const QDeadlineTimer deadline(kWaitLimit);
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    if (!done()) {
        tick.start();
        loop.exec();
    }
    if (done())
        return true;
    ADD_FAILURE() << "waited " << kWaitLimit.count() << " s in vain: " << what;
    return false;
}

} // namespace qz::test
