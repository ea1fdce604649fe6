// QLDEMO2 as a person starts it: from inside a fresh machine, as its own process. It shows
// its main form as a station window under its DOS name, and ends when the form closes.

#include "platform/win/WindowStation.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/JournalReader.h"
#include "tests/support/ScratchMachine.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class DemoProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ASSERT_EQ(quillon::test::ChildProcess({MKMACHINE_PATH}).Wait(), 0);
    }

    quillon::test::ScratchMachine machine_{"quillon-e2e"};
};

TEST_F(DemoProgramTest, StartsFromTheMachineAndEndsWhenItsFormCloses) {
    quillon::test::ChildProcess demo({QLRUN_PATH, "C:\\VANDREL\\QLDEMO2.EXE"});
    win::HWND form = 0;
    ASSERT_TRUE(quillon::test::WaitUntil(
        [&] {
            form = win::FindWindow("TDemoForm", "Quillon v0.94b Demo");
            return form != 0;
        },
        20s));
    win::PostMessage(form, win::WM_CLOSE, 0, 0);
    EXPECT_EQ(demo.Wait(), 0);
    EXPECT_FALSE(win::IsWindow(form));

    const auto journal = quillon::test::ReadJournal(machine_.JournalPath());
    const auto shown = quillon::test::Matching(
        journal, {{"kind", "window"}, {"event", "shown"}, {"class", "TDemoForm"}});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Field("program"), "QLDEMO2.EXE");
    EXPECT_EQ(quillon::test::Matching(journal, {{"kind", "box"}}).size(), 0u)
        << "a fresh machine starts and ends the demo without an error";
}

} // namespace
