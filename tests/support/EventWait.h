#pragma once
// Waiting on the Qt event loop for a condition, with generous timeouts: tests
// and benchmarks wait for what happens, they never measure time.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>

// Turns the event loop until `condition` holds; false when `timeoutMs` passed first.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 60000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Keeps the event loop turning for a while, so that late events arrive.
inline void Settle(int ms)
{
    WaitFor([] { return false; }, ms);
}
