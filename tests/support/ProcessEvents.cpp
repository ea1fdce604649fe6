/*
 * Turns the Qt event loop in the test's own thread until a condition holds or a steady-clock
 * deadline passes.
 */
#include "tests/support/ProcessEvents.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace quillon::test {

bool ProcessEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    QTimer wake; // so that `done` is asked again even when nothing else happens
    wake.start(5);
    // The condition is asked before the clock, so one that already holds succeeds even with a
    // limit of zero.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void ProcessEventsFor(std::chrono::milliseconds period) {
    // The condition never holds, so the call runs to its deadline.
    ProcessEventsUntil([] { return false; }, period);
}

} // namespace quillon::test
