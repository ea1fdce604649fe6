#pragma once
// A timer of the system. Win16 gave a process at most 32 timers at once, and SetTimer
// failed for the next one; every program of the machine keeps that limit, counted over
// all its SystemTimers.

#include <QObject>

#include <functional>

namespace win::qt {

inline constexpr int kMaxSystemTimers = 32;
// What the class library says when a timer is refused.
inline constexpr char kNoTimersText[] = "Not enough timers available";

class SystemTimer : public QObject {
public:
    // `onTick` runs from the event loop at every interval while the timer runs.
    explicit SystemTimer(std::function<void()> onTick);
    ~SystemTimer() override;

    // Starts the timer, or restarts a running one with the new interval (its own place
    // counts as free for that). False, and the timer stopped, when the process already
    // holds all its timers.
    bool Start(int intervalMs);
    void Stop();
    bool Running() const { return id_ != 0; }

    // How many timers the process holds now.
    static int RunningCount();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    std::function<void()> onTick_;
    int id_ = 0;
};

} // namespace win::qt
