#pragma once
// The timer, radio group, image and bevel.

#include "platform/vcl/Controls.h"

#include <QStringList>

namespace vcl {

// Fires OnTimer every Interval milliseconds while Enabled, the interval is not 0 and an
// event is bound. A new interval restarts a running timer. EOutOfResources "Not enough
// timers available" when the platform refuses a timer.
class TTimer : public TComponent {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "True")
    Q_PROPERTY(vcl::Word Interval READ Interval WRITE SetInterval)
    Q_CLASSINFO("default:Interval", "1000")
    Q_PROPERTY(vcl::TNotifyEvent OnTimer READ OnTimer WRITE SetOnTimer)

public:
    Q_INVOKABLE explicit TTimer(vcl::TComponent* AOwner);
    ~TTimer() override;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    Word Interval() const { return interval_; }
    void SetInterval(Word interval);
    const TNotifyEvent& OnTimer() const { return onTimer_; }
    void SetOnTimer(const TNotifyEvent& event);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void UpdateTimer();
    bool enabled_ = true;
    Word interval_ = 1000;
    TNotifyEvent onTimer_;
    int timerId_ = 0;
};

} // namespace vcl
