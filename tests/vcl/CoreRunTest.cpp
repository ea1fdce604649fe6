// The message loop of a whole program, run as a process of its own: Run shows the main
// form and ends when it closes or on Terminate; the title and full name it reports inside
// the machine and outside.

#include "tests/vcl/support/TestApplication.h"

#include "platform/vcl/Forms.h"
#include "platform/win/WindowStation.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using quillon::test::ProcessEventsUntil;
using quillon::test::TestApplication;

struct Finished {
    bool exited = false; // within the time allowed, by itself
    std::string output;
};

// Runs `program` with `arguments`, calls `whileRunning` once it started, and waits for it
// to end; a program still running after a generous limit is killed.
Finished RunProgram(const std::filesystem::path& program, std::vector<std::string> arguments,
                    const std::function<void()>& whileRunning = {}) {
    const std::filesystem::path output = TestApplication::JournalPath().parent_path() / "stdout";
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    quillon::test::ChildProcess child(argv, {{}, output, {}});
    if (whileRunning)
        whileRunning();
    Finished finished;
    const auto status = child.Wait(std::chrono::seconds(20));
    if (!status)
        return finished;
    finished.exited = *status == 0;
    std::ostringstream text;
    text << std::ifstream(output).rdbuf();
    finished.output = text.str();
    return finished;
}

const std::filesystem::path kProgram = CORE_RUN_PROGRAM;

TEST(ApplicationRun, EndsWhenAnotherProcessClosesTheMainForm) {
    win::HWND window = 0;
    const Finished run = RunProgram(kProgram, {}, [&] {
        ASSERT_TRUE(ProcessEventsUntil([&] {
            window = win::FindWindow("TRunForm", "Core run program");
            return window != 0;
        }));
        EXPECT_TRUE(win::PostMessage(window, win::WM_CLOSE, 0, 0));
    });
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_NE(run.output.find("Title=vcl_core_run_program\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ExeName=" + kProgram.string() + "\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Visible=0\n"), std::string::npos) << run.output;
    std::vector<std::string> events;
    for (const auto& entry :
         TestApplication::Journal({{"kind", "window"}, {"program", "vcl_core_run_program"}}))
        events.push_back(entry.Field("event") + " " + entry.Field("class") + " " +
                         entry.Field("title"));
    EXPECT_EQ(events, (std::vector<std::string>{"shown TRunForm Core run program",
                                                "closed TRunForm Core run program"}));
}

TEST(ApplicationRun, EndsOnTerminateAndKnowsItsDosNameInsideTheMachine) {
    const std::filesystem::path folder = TestApplication::MachineRoot() / "drive_c" / "vandrel";
    std::filesystem::create_directories(folder);
    const std::filesystem::path link = folder / "RUNPROG.EXE";
    std::filesystem::remove(link);
    std::filesystem::create_symlink(kProgram, link);
    const Finished run = RunProgram(link, {"terminate"});
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_NE(run.output.find("Title=Runprog\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ExeName=C:\\VANDREL\\RUNPROG.EXE\n"), std::string::npos)
        << run.output;
    EXPECT_EQ(TestApplication::Journal({{"kind", "window"}, {"program", "RUNPROG.EXE"}}).size(),
              2u);
}

TEST(ApplicationRun, ABoxShownWhileTheApplicationEndsClosesByItself) {
    const Finished run = RunProgram(kProgram, {"terminate", "box-at-end"});
    ASSERT_TRUE(run.exited) << "the box waited for a person: " << run.output;
    EXPECT_NE(run.output.find("BoxReturned=1\n"), std::string::npos) << run.output;
}

} // namespace
