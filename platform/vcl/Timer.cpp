#include "platform/vcl/ExtCtrls.h"

#include "platform/win/qt/SystemTimer.h"

namespace vcl {

TTimer::TTimer(TComponent* AOwner)
    : TComponent(AOwner), systemTimer_(std::make_unique<win::qt::SystemTimer>([this] { Tick(); })) {
    ApplyPublishedDefaults();
}

TTimer::~TTimer() {
    Destroying();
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
    systemTimer_->Stop();
    if (!enabled_ || interval_ == 0 || !onTimer_)
        return;
    if (!systemTimer_->Start(interval_)) {
        // No timer runs, so the timer does not claim to be enabled.
        enabled_ = false;
        throw EOutOfResources(win::qt::kNoTimersText);
    }
}

void TTimer::Tick() {
    // An owner tearing itself down (it may run the event loop meanwhile) is left alone.
    const TComponent* owner = Owner();
    if (InState(csDestroying) || (owner != nullptr && owner->InState(csDestroying)))
        return;
    // A copy: the handler may rebind the event or free the timer.
    const TNotifyEvent handler = onTimer_;
    CallSafely([this, &handler] { handler(this); });
}

} // namespace vcl
