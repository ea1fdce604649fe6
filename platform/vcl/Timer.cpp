#include "platform/vcl/ExtCtrls.h"

#include <QTimerEvent>

namespace vcl {

namespace {

// Win16 gives a process at most this many timers at once; the next SetTimer fails.
constexpr int kMaxTimers = 32;
int runningTimers = 0;

} // namespace

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
    ApplyPublishedDefaults();
}

TTimer::~TTimer() {
    Destroying();
    if (timerId_ != 0) {
        killTimer(timerId_);
        --runningTimers;
    }
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    UpdateTimer();
}

void TTimer::SetInterval(Word interval) {
    if (interval == interval_)
        return;
    interval_ = interval;
    UpdateTimer();
}

void TTimer::SetOnTimer(const TNotifyEvent& event) {
    onTimer_ = event;
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    if (timerId_ != 0) {
        killTimer(timerId_);
        timerId_ = 0;
        --runningTimers;
    }
    if (!enabled_ || interval_ == 0 || !onTimer_)
        return;
    const int id = runningTimers < kMaxTimers ? startTimer(interval_) : 0;
    if (id == 0)
        throw EOutOfResources("Not enough timers available");
    timerId_ = id;
    ++runningTimers;
}

void TTimer::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timerId_) {
        TComponent::timerEvent(event);
        return;
    }
    // An owner tearing itself down (it may run the event loop meanwhile) is left alone.
    const TComponent* owner = Owner();
    if (InState(csDestroying) || (owner != nullptr && owner->InState(csDestroying)))
        return;
    // A copy: the handler may rebind the event or free the timer.
    const TNotifyEvent handler = onTimer_;
    CallSafely([this, &handler] { handler(this); });
}

} // namespace vcl
