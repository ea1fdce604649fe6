// WinExec with real programs and real files in a temporary machine.

#include "platform/win/WinExec.h"
#include "platform/win/ErrnoToWinExec.h"
#include "platform/win/Instances.h"
#include "platform/win/StartSignal.h"
#include "platform/win/WindowStation.h"
#include "tests/support/ScratchMachine.h"
#include "tests/support/WaitUntil.h"
#include "tests/win/programs/EchoReport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using TestMachine = quillon::test::ScratchMachine;

namespace {

// A started program is the caller's child: once it ended, it must be reaped, not left a
// zombie, whether or not its instance is asked after. Only looks (WNOWAIT): reaping here
// would hide a zombie left behind.
bool NoChildLeft() {
    return quillon::test::WaitUntil(
        [] {
            siginfo_t info{};
            return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD;
        },
        std::chrono::seconds(20));
}

// C:\TOOLS holds the echo program (a link to the built one, as mkmachine links programs)
// and files that are no programs.
class WinExecTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(machine.Host("drive_c/tools"));
        fs::create_directories(machine.Host("drive_c/vandrel"));
        fs::create_symlink(ECHO_ARGS_PROGRAM, machine.Host("drive_c/tools/ECHOARGS.EXE"));
        fs::create_directories(machine.Outside());
        setenv(wintest::kEchoFileVariable, report.c_str(), 1);
    }
    void TearDown() override { unsetenv(wintest::kEchoFileVariable); }

    wintest::EchoReport Started(const char* cmdLine, win::UINT show = win::SW_SHOWNORMAL) {
        EXPECT_GE(win::WinExec(cmdLine, show), 32) << cmdLine;
        const auto echoed = wintest::AwaitEchoReport(report);
        if (!echoed)
            ADD_FAILURE() << "the program never reported: " << cmdLine;
        return echoed.value_or(wintest::EchoReport{});
    }

    std::string EchoHostPath() const { return machine.Host("drive_c/tools/ECHOARGS.EXE").string(); }

    TestMachine machine;
    fs::path report = machine.Outside() / "echo.txt";
};

TEST_F(WinExecTest, PassesShellSyntaxAsPlainArguments) {
    const fs::path planted = fs::current_path() / "planted";
    const auto echoed = Started("C:\\TOOLS\\ECHOARGS.EXE a;b $(touch planted) && rm -rf x `id` | c",
                                win::SW_SHOWMINIMIZED);
    const std::vector<std::string> argv = {EchoHostPath(), "a;b", "$(touch", "planted)", "&&", "rm",
                                           "-rf",          "x",   "`id`",    "|",        "c"};
    EXPECT_EQ(echoed.argv, argv);
    EXPECT_FALSE(fs::exists(planted));
    EXPECT_EQ(echoed.show, "2");
}

TEST_F(WinExecTest, SplitsAtRunsOfBlanksAndImpliesExe) {
    const auto echoed = Started("  c:/Tools/echoArgs   -q    -m\t\tC:\\VANDREL\\VANDREL.SDL  ");
    const std::vector<std::string> argv = {EchoHostPath(), "-q", "-m", "C:\\VANDREL\\VANDREL.SDL"};
    EXPECT_EQ(echoed.argv, argv);
}

TEST_F(WinExecTest, StartsDetachedInTheSameDirectoryUnderItsDosName) {
    const fs::path directory = machine.Host("drive_c/vandrel");
    const fs::path old = fs::current_path();
    fs::current_path(directory);
    // No close-on-exec, low and high: neither may leak anyway; nor may an ignored or
    // blocked signal of the caller.
    const int leaky = open("/dev/null", O_RDONLY);
    const int leakyHigh = fcntl(leaky, F_DUPFD, 700);
    const auto callersHandler = signal(SIGUSR2, SIG_IGN);
    sigset_t block;
    sigset_t callersMask;
    sigemptyset(&block);
    sigaddset(&block, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &block, &callersMask);
    const auto echoed = Started("..\\TOOLS\\ECHOARGS");
    pthread_sigmask(SIG_SETMASK, &callersMask, nullptr);
    signal(SIGUSR2, callersHandler);
    close(leakyHigh);
    close(leaky);
    fs::current_path(old);

    EXPECT_EQ(echoed.programFileName, "ECHOARGS.EXE");
    EXPECT_EQ(echoed.hostDirectory, directory.string());
    EXPECT_EQ(echoed.dosDirectory, "C:\\VANDREL");
    EXPECT_EQ(echoed.show, "1");
    EXPECT_TRUE(echoed.stdinIsDevNull);
    EXPECT_EQ(echoed.session, echoed.pid) << "it leads a session (and process group) of its own";
    EXPECT_EQ(echoed.inheritedDescriptors, 0);
    EXPECT_EQ(echoed.ignoredSignals, 0);
    EXPECT_EQ(echoed.blockedSignals, 0);
    // It ends once it reported: nobody asks after its instance, yet no zombie is left.
    EXPECT_TRUE(NoChildLeft());
}

TEST_F(WinExecTest, ReturnsWhileTheProgramRuns) {
    const fs::path release = machine.Outside() / "release";
    setenv(wintest::kEchoHoldVariable, release.c_str(), 1);
    const auto start = std::chrono::steady_clock::now();
    const auto echoed = Started("C:\\TOOLS\\ECHOARGS");
    unsetenv(wintest::kEchoHoldVariable);
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(win::kStartTimeoutMs))
        << "without the window station it cannot wait for messages: it starts at once";
    EXPECT_EQ(kill(static_cast<pid_t>(echoed.pid), 0), 0) << "the program is no longer running";
    std::ofstream(release).put('\n');
    // It leaves now; the machine must not be pulled from under it.
    quillon::test::WaitUntil([&] { return !fs::exists(release); }, std::chrono::seconds(20));
}

// The instance WinExec returns follows the program: running, ended, ended for good.
TEST_F(WinExecTest, TheInstanceTellsWhetherTheProgramStillRuns) {
    const fs::path release = machine.Outside() / "release";
    setenv(wintest::kEchoHoldVariable, release.c_str(), 1);
    const win::HINSTANCE left = win::WinExec("C:\\TOOLS\\ECHOARGS", win::SW_SHOWNORMAL);
    setenv(wintest::kEchoHoldVariable, (machine.Outside() / "never").c_str(), 1);
    const win::HINSTANCE killed = win::WinExec("C:\\TOOLS\\ECHOARGS", win::SW_SHOWNORMAL);
    unsetenv(wintest::kEchoHoldVariable);
    ASSERT_GE(left, 32);
    ASSERT_GE(killed, 32);
    EXPECT_NE(left, killed);
    EXPECT_EQ(win::GetModuleUsage(left), 1);
    EXPECT_EQ(win::GetModuleUsage(killed), 1);
    EXPECT_FALSE(win::WaitForInstanceEnd(left, std::chrono::milliseconds(50)));

    std::ofstream(release).put('\n');
    EXPECT_TRUE(win::WaitForInstanceEnd(left, std::chrono::seconds(20)));
    EXPECT_EQ(win::GetModuleUsage(left), 0);

    EXPECT_EQ(win::GetModuleUsage(killed), 1) << "the other one still holds on";
    EXPECT_TRUE(win::TerminateInstance(killed));
    EXPECT_TRUE(win::WaitForInstanceEnd(killed, std::chrono::seconds(20)));
    EXPECT_EQ(win::GetModuleUsage(killed), 0);
    EXPECT_FALSE(win::TerminateInstance(killed));
    EXPECT_TRUE(NoChildLeft());

    EXPECT_EQ(win::GetModuleUsage(0), 0);
    EXPECT_EQ(win::GetModuleUsage(31), 0);
}

// `quillon print | cat` ends with quillon: a program it started writes to the machine's
// log, and holds neither the caller's stdout nor its stderr open.
TEST_F(WinExecTest, TheProgramsOutputGoesToTheMachineLogNotToTheCaller) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const int savedOut = dup(STDOUT_FILENO);
    const int savedErr = dup(STDERR_FILENO);
    std::fflush(stdout);
    dup2(ends[1], STDOUT_FILENO);
    dup2(ends[1], STDERR_FILENO);
    close(ends[1]);
    const fs::path release = machine.Outside() / "release";
    setenv(wintest::kEchoHoldVariable, release.c_str(), 1);
    const win::HINSTANCE instance = win::WinExec("C:\\TOOLS\\ECHOARGS", win::SW_SHOWNORMAL);
    unsetenv(wintest::kEchoHoldVariable);
    dup2(savedOut, STDOUT_FILENO);
    dup2(savedErr, STDERR_FILENO);
    close(savedOut);
    close(savedErr);
    ASSERT_GE(instance, 32);
    const auto echoed = wintest::AwaitEchoReport(report);
    ASSERT_TRUE(echoed);
    EXPECT_EQ(win::GetModuleUsage(instance), 1);

    // Every writer of the pipe is gone while the program runs: its reader sees the end.
    pollfd end{ends[0], POLLIN, 0};
    ASSERT_EQ(poll(&end, 1, 10000), 1);
    char byte;
    EXPECT_EQ(read(ends[0], &byte, 1), 0);
    close(ends[0]);

    std::ofstream(release).put('\n');
    ASSERT_TRUE(win::WaitForInstanceEnd(instance, std::chrono::seconds(20)));
    const std::string log = machine.Read(win::kProgramLogName).value_or("");
    const std::string pid = std::to_string(echoed->pid);
    EXPECT_NE(log.find("ECHOARGS stdout " + pid + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("ECHOARGS stderr " + pid + "\n"), std::string::npos) << log;
    EXPECT_EQ(fs::status(machine.Host(win::kProgramLogName)).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// A held start: the program's libraries load, but nothing of its own runs until the caller
// lets it go, so what the caller makes meanwhile is there when it starts.
TEST_F(WinExecTest, AHeldProgramRunsOnlyOnceReleased) {
    const fs::path later = machine.Outside() / "made-while-held" / "echo.txt";
    setenv(wintest::kEchoFileVariable, later.c_str(), 1);
    win::HeldStart start("C:\\TOOLS\\ECHOARGS.EXE held", win::SW_SHOWNORMAL);
    ASSERT_GE(start.Code(), 32);
    // Time for a program that was not held to report, into a folder not made yet, and end.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(win::GetModuleUsage(start.Code()), 1);
    fs::create_directories(later.parent_path());
    EXPECT_EQ(start.Release(), start.Code());
    const auto echoed = wintest::AwaitEchoReport(later);
    ASSERT_TRUE(echoed);
    ASSERT_EQ(echoed->argv.size(), 2u);
    EXPECT_EQ(echoed->argv[1], "held");
    EXPECT_EQ(echoed->inheritedDescriptors, 0) << "the gate is not handed on";
    EXPECT_TRUE(NoChildLeft());
}

TEST_F(WinExecTest, AHeldStartNeverReleasedEndsItsProgramUnseen) {
    win::UINT instance = 0;
    {
        win::HeldStart start("C:\\TOOLS\\ECHOARGS.EXE", win::SW_SHOWNORMAL);
        instance = start.Code();
        ASSERT_GE(instance, 32);
    }
    EXPECT_TRUE(win::WaitForInstanceEnd(instance, std::chrono::seconds(20)));
    EXPECT_FALSE(fs::exists(report));
    EXPECT_TRUE(NoChildLeft());
}

TEST_F(WinExecTest, ReleasingAProgramThatEndedMeanwhileReturnsAtOnce) {
    win::HeldStart start("C:\\TOOLS\\ECHOARGS.EXE", win::SW_SHOWNORMAL);
    ASSERT_TRUE(win::TerminateInstance(start.Code()));
    ASSERT_TRUE(win::WaitForInstanceEnd(start.Code(), std::chrono::seconds(20)));
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(start.Release(), start.Code()); // the go finds nobody: no SIGPIPE
    EXPECT_LT(std::chrono::steady_clock::now() - before,
              std::chrono::milliseconds(win::kStartTimeoutMs));
}

// Win16 returned from WinExec at the new task's first yield: what the program made while it
// started exists by then, without the caller waiting for it. One machine for the suite.
class WinExecStartTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        machine = new TestMachine;
        fs::create_directories(machine->Host("drive_c/tools"));
        fs::create_symlink(START_PROBE_PROGRAM, machine->Host("drive_c/tools/PROBE.EXE"));
    }
    static void TearDownTestSuite() {
        delete machine;
        machine = nullptr;
    }
    void TearDown() override {
        for (win::HWND probe; (probe = win::FindWindow("StartProbe", nullptr)) != 0;) {
            win::PostMessage(probe, win::WM_CLOSE, 0, 0);
            ASSERT_TRUE(quillon::test::WaitUntil([&] { return !win::IsWindow(probe); },
                                                 std::chrono::seconds(20)));
        }
    }
    // The time WinExec took.
    static std::chrono::milliseconds Start(const std::string& cmdLine) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_GE(win::WinExec(cmdLine.c_str(), win::SW_SHOWNORMAL), 32) << cmdLine;
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
    }
    static TestMachine* machine;
};

TestMachine* WinExecStartTest::machine = nullptr;

TEST_F(WinExecStartTest, ReturnsAtTheFirstWaitWithTheWindowsMadeBeforeIt) {
    Start("C:\\TOOLS\\PROBE.EXE Busy 300 wait");
    EXPECT_NE(win::FindWindow("StartProbe", "Busy"), 0);
}

TEST_F(WinExecStartTest, ReturnsWhenTheProgramEndsBeforeItWaits) {
    EXPECT_LT(Start("C:\\TOOLS\\PROBE.EXE Brief 100 exit"),
              std::chrono::milliseconds(win::kStartTimeoutMs));
    EXPECT_EQ(win::FindWindow("StartProbe", "Brief"), 0);
}

TEST_F(WinExecStartTest, WaitsForAProgramThatNeverWaitsOnlyFiveSeconds) {
    const auto took = Start("C:\\TOOLS\\PROBE.EXE Stuck 6000 wait");
    EXPECT_GE(took, std::chrono::milliseconds(win::kStartTimeoutMs));
    EXPECT_LT(took, std::chrono::milliseconds(6000));
    EXPECT_NE(win::FindWindow("StartProbe", "Stuck"), 0) << "still starting";
}

TEST_F(WinExecTest, ReportsWhyAProgramCannotStart) {
    machine.Write("drive_c/tools/DATA.EXE", "not executable");
    machine.Write("drive_c/tools/TEXT.EXE", "executable, but no program format");
    fs::permissions(machine.Host("drive_c/tools/TEXT.EXE"), fs::perms(0755));
    fs::create_directories(machine.Host("drive_c/tools/FOLDER.EXE"));
    const std::pair<const char*, win::UINT> cases[] = {
        {"C:\\TOOLS\\MISSING.EXE", 2},
        {"C:\\TOOLS\\MISSING arguments", 2},
        {"C:\\TOOLS\\A|B.EXE", 2},
        {"", 2},
        {"   ", 2},
        {"C:\\NODIR\\PROG.EXE", 3},
        {"C:\\TOOLS\\DATA.EXE\\PROG.EXE", 3},
        {"Q:\\PROG.EXE", 3},
        {"C:\\TOOLS\\DATA.EXE", 5},
        {"C:\\TOOLS\\FOLDER.EXE", 5},
        {"c:\\tools\\text", 11},
    };
    for (const auto& [cmdLine, code] : cases) {
        SCOPED_TRACE(std::string("\"") + cmdLine + "\"");
        EXPECT_EQ(win::WinExec(cmdLine, win::SW_SHOWNORMAL), code);
    }
    EXPECT_EQ(win::WinExec(nullptr, win::SW_SHOWNORMAL), 2);
    EXPECT_FALSE(fs::exists(report));
    EXPECT_TRUE(NoChildLeft()) << "a start that failed leaves no child";
}

TEST(ErrnoToWinExec, LogsAnErrnoItDoesNotKnowInsteadOfGuessing) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(win::ErrnoToWinExec(EXDEV), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(std::to_string(EXDEV)),
              std::string::npos);
}

} // namespace
