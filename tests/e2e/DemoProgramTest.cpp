// QLDEMO2 as a person starts it: from inside a fresh machine, as its own process. It shows
// its main form as a station window under its DOS name, and ends when the form closes.

#include "platform/win/WindowStation.h"
#include "tests/support/JournalReader.h"
#include "tests/support/ScratchMachine.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

class DemoProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ASSERT_EQ(Run({MKMACHINE_PATH}), 0);
    }

    static int Run(std::vector<std::string> arguments) {
        const pid_t child = ::fork();
        if (child == 0) {
            std::vector<char*> argv;
            for (auto& argument : arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    template <class Condition> static bool WaitFor(Condition condition) {
        for (int tries = 0; tries < 500; ++tries) {
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    quillon::test::ScratchMachine machine_{"quillon-e2e"};
};

TEST_F(DemoProgramTest, StartsFromTheMachineAndEndsWhenItsFormCloses) {
    const pid_t demo = ::fork();
    if (demo == 0) {
        ::execl(QLRUN_PATH, QLRUN_PATH, "C:\\VANDREL\\QLDEMO2.EXE", nullptr);
        ::_exit(127);
    }
    win::HWND form = 0;
    ASSERT_TRUE(WaitFor([&] {
        form = win::FindWindow("TDemoForm", "Quillon v0.94b Demo");
        return form != 0;
    }));
    win::PostMessage(form, win::WM_CLOSE, 0, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(demo, &status, 0), demo);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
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
