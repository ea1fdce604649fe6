// The timer: when it fires, restarting with a new interval, the per-process limit of
// timers, and errors of its handler.
//
// Whether a timer stayed silent is judged against a reference timer of the same 1 ms
// interval running meanwhile: once the reference has fired several times, a running timer
// would have fired too. No test waits for a length of time.

#include "tests/vcl/support/TestApplication.h"

#include "platform/vcl/ExtCtrls.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace quillon_test {

// An owner that can announce its destruction early, as a component does whose destructor
// may run the event loop.
class TTearingDown : public vcl::TComponent {
    Q_OBJECT

public:
    using TComponent::TComponent;
    void StartDestroying() { Destroying(); }
};

} // namespace quillon_test

namespace {

using quillon::test::ProcessEventsUntil;
using quillon::test::TestApplication;

// A timer and how often it fired.
struct CountedTimer {
    explicit CountedTimer(vcl::TComponent* owner, vcl::Word interval = 1, bool bound = true)
        : timer(new vcl::TTimer(owner)) {
        timer->SetInterval(interval);
        if (bound)
            Bind();
    }
    void Bind() {
        timer->SetOnTimer(vcl::TNotifyEvent([this](vcl::TObject* sender) {
            EXPECT_EQ(sender, timer);
            ++ticks;
        }));
    }
    vcl::TTimer* timer;
    int ticks = 0;
};

class TimerTest : public ::testing::Test {
protected:
    // Runs the loop until a reference timer of 1 ms fired `times` times.
    void LetAFewTicksPass(int times = 5) {
        CountedTimer reference(&owner);
        ASSERT_TRUE(ProcessEventsUntil([&] { return reference.ticks >= times; }));
        delete reference.timer;
    }
    vcl::TComponent owner{nullptr};
};

TEST_F(TimerTest, FiresOnlyWhileEnabledWithANonZeroInterval) {
    CountedTimer running(&owner);
    CountedTimer zero(&owner, 0);
    CountedTimer disabled(&owner);
    disabled.timer->SetEnabled(false);
    LetAFewTicksPass();
    EXPECT_GT(running.ticks, 0);
    EXPECT_EQ(zero.ticks, 0);
    EXPECT_EQ(disabled.ticks, 0);

    running.timer->SetEnabled(false);
    const int stoppedAt = running.ticks;
    disabled.timer->SetEnabled(true);
    zero.timer->SetInterval(1);
    ASSERT_TRUE(ProcessEventsUntil([&] { return disabled.ticks > 0 && zero.ticks > 0; }));
    LetAFewTicksPass();
    EXPECT_EQ(running.ticks, stoppedAt);
}

TEST_F(TimerTest, ANewIntervalRestartsARunningTimer) {
    CountedTimer slow(&owner, 60000);
    slow.timer->SetInterval(1); // a minute's wait would end the test by its limit
    ASSERT_TRUE(ProcessEventsUntil([&] { return slow.ticks > 0; }));
}

TEST_F(TimerTest, HoldsAPlatformTimerOnlyWithABoundEvent) {
    // Thirty-two timers without an event hold none of the thirty-two there are.
    std::vector<std::unique_ptr<CountedTimer>> unbound;
    for (int i = 0; i < 32; ++i)
        unbound.push_back(std::make_unique<CountedTimer>(&owner, 1, false));
    CountedTimer bound(&owner);
    ASSERT_TRUE(ProcessEventsUntil([&] { return bound.ticks > 0; }));
    LetAFewTicksPass();
    for (const auto& timer : unbound)
        EXPECT_EQ(timer->ticks, 0);
    unbound.front()->Bind(); // binding starts it
    ASSERT_TRUE(ProcessEventsUntil([&] { return unbound.front()->ticks > 0; }));
}

TEST_F(TimerTest, TheThirtyThirdTimerIsRefused) {
    std::vector<std::unique_ptr<CountedTimer>> timers;
    for (int i = 0; i < 32; ++i)
        timers.push_back(std::make_unique<CountedTimer>(&owner, 60000));
    CountedTimer extra(&owner, 60000, false);
    try {
        extra.Bind();
        ADD_FAILURE() << "no EOutOfResources";
    } catch (const vcl::EOutOfResources& error) {
        EXPECT_EQ(error.Message(), "Not enough timers available");
    }
    EXPECT_FALSE(extra.timer->Enabled()) << "no timer runs, so it is not enabled";
    delete timers.back()->timer; // a freed timer gives its place back
    EXPECT_NO_THROW(extra.timer->SetEnabled(true));
    EXPECT_TRUE(extra.timer->Enabled());
    // All places are taken again; a restart gives its own place back first.
    EXPECT_NO_THROW(timers.front()->timer->SetInterval(1000));
}

TEST_F(TimerTest, AFailingHandlerShowsTheErrorBoxOnceAndTheTimerGoesOn) {
    auto* timer = new vcl::TTimer(&owner);
    timer->SetInterval(1);
    int ticks = 0;
    timer->SetOnTimer(vcl::TNotifyEvent([&](vcl::TObject*) {
        if (++ticks == 1)
            throw vcl::EConvertError("'abc' is not a valid integer value");
    }));
    ASSERT_TRUE(ProcessEventsUntil([&] { return ticks >= 3; }));
    const auto boxes = TestApplication::Journal({{"kind", "box"}, {"type", "error"}});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Field("text"), "'abc' is not a valid integer value.");
}

TEST_F(TimerTest, LeavesAnOwnerThatIsBeingDestroyedAlone) {
    auto* dying = new quillon_test::TTearingDown(&owner);
    CountedTimer orphan(dying);
    dying->StartDestroying();
    LetAFewTicksPass();
    EXPECT_EQ(orphan.ticks, 0);
    delete dying;
}

} // namespace

#include "CoreTimerTest.moc"
