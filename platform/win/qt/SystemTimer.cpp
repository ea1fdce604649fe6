/*
 * Wraps a QObject timer and counts the running ones in one shared number, which Start checks
 * against the limit. Start and Stop alone change the count, and id_ is nonzero exactly while this
 * timer holds a place.
 */
#include "platform/win/qt/SystemTimer.h"

#include <QTimerEvent>

namespace win::qt {
namespace {

int running = 0;

} // namespace

SystemTimer::SystemTimer(std::function<void()> onTick) : onTick_(std::move(onTick)) {}

SystemTimer::~SystemTimer() {
    Stop();
}

bool SystemTimer::Start(int intervalMs) {
    // Gives up its own place first: with 32 running, a restart sees 31 and succeeds.
    Stop();
    if (running >= kMaxSystemTimers)
        return false;
    id_ = startTimer(intervalMs);
    if (id_ != 0)
        ++running;
    return id_ != 0;
}

void SystemTimer::Stop() {
    if (id_ == 0)
        return;
    killTimer(id_);
    id_ = 0;
    --running;
}

int SystemTimer::RunningCount() {
    return running;
}

void SystemTimer::timerEvent(QTimerEvent* event) {
    if (event->timerId() != id_) {
        QObject::timerEvent(event);
        return;
    }
    // A copy: the handler may stop or free this timer.
    const std::function<void()> tick = onTick_;
    tick();
}

} // namespace win::qt
