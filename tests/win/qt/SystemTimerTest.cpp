// The process's 32 system timers, shared by every timer of the program.

#include "platform/win/qt/SystemTimer.h"
#include "tests/support/ProcessEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using win::qt::SystemTimer;

TEST(SystemTimer, TheProcessHoldsAtMostThirtyTwo) {
    // The count is shared by the whole process, so a timer left running elsewhere would make the
    // loop below hit the limit early.
    ASSERT_EQ(SystemTimer::RunningCount(), 0);
    std::vector<std::unique_ptr<SystemTimer>> timers;
    for (int i = 0; i < win::qt::kMaxSystemTimers; ++i) {
        timers.push_back(std::make_unique<SystemTimer>([] {}));
        // The long interval keeps these timers from ticking during the test; they only hold
        // places.
        ASSERT_TRUE(timers.back()->Start(60000));
    }
    int ticks = 0;
    SystemTimer extra([&] { ++ticks; });
    EXPECT_FALSE(extra.Start(1));
    EXPECT_FALSE(extra.Running());
    // All 32 places are taken here, so this succeeds only if the timer's own place is freed before
    // the limit is checked.
    EXPECT_TRUE(timers.front()->Start(30000)) << "a restart gives its own place back first";
    timers.front()->Stop();
    EXPECT_TRUE(extra.Start(1));
    EXPECT_TRUE(quillon::test::ProcessEventsUntil([&] { return ticks > 0; }));
    // Destroys 31 timers still running; the zero below shows that destruction frees a place just
    // as Stop does.
    timers.clear();
    extra.Stop();
    EXPECT_EQ(SystemTimer::RunningCount(), 0);
}

} // namespace
