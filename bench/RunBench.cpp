// Whole runs of the component TQuillon, timed beside their floors in the same run:
//   Execute->OnParadoxOpen and Execute->OnReportOpen on the sample report (a preview of
//   C:\VANDREL\TEST.RSL with the real agent), each beside the start of a bare Qt program
//   that opens one window (spawn to its first wait for messages after the window was drawn:
//   the agent says Paradox is open after the desktop's first paint);
//   Execute returning (tagging Paradox, the link table, WinExec and finding the desktop)
//   beside WinExec of the same Paradox command line, with a start-up script that ends
//   Paradox at once, and the file syncs one Execute makes.
// Medians; one line per figure, ending in its ratio (and aim).
//   run_bench [RUNS]   (default 50 runs of each: a start's spread on a busy machine is a few
//                       ms, which moves the median of 25 by several hundredths of its ratio)

#include "component/Vandrel.h"

#include "platform/vcl/Forms.h"
#include "platform/win/StartSignal.h"
#include "platform/win/WinExec.h"
#include "platform/win/WindowStation.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ExecVectors.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::atomic<int> fileSyncs{0}; // the most of any one Execute is printed

template <class Function> Function RealCall(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

// Every file sync of this process is counted: the component, the table engine and the
// profile files all reach the C library through these.
extern "C" int fsync(int fd) {
    static const auto real = RealCall<int (*)(int)>("fsync");
    ++fileSyncs;
    return real(fd);
}
extern "C" int fdatasync(int fd) {
    static const auto real = RealCall<int (*)(int)>("fdatasync");
    ++fileSyncs;
    return real(fd);
}

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Check(bool condition, const std::string& what) {
    if (!condition)
        throw std::runtime_error(what);
}

// How the loop waits between its looks at a condition.
enum class Waiting {
    // For each message, as an application's loop does: only while the component polls
    // Paradox, whose timer wakes the loop when no message comes.
    ForMessages,
    // 200 microseconds, for what no message tells (a window's going).
    Briefly,
};

// Runs the message loop until `done` holds; false when `limit` passed first.
bool LoopUntil(const std::function<bool()>& done, Waiting waiting,
               std::chrono::seconds limit = std::chrono::seconds(30)) {
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end)
            return false;
        if (waiting == Waiting::ForMessages) {
            vcl::Application->HandleMessage();
        } else {
            vcl::Application->ProcessMessages();
            ::usleep(200);
        }
    }
    return true;
}

// Waits until no Paradox desktop is left on the station, so that the next run finds its own.
void WaitForNoDesktop() {
    Check(
        LoopUntil([] { return win::FindWindow("PDOXWINDESKTOP", nullptr) == 0; }, Waiting::Briefly),
        "a Paradox of an earlier run did not end");
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

// Milliseconds from the spawn to the bare Qt program's first wait for messages once its
// window was drawn. It is spawned as WinExec spawns Paradox (posix_spawn, the start pipe as
// descriptor 3), so that neither side pays for copying this process's address space.
double BareWindowStart() {
    int ends[2];
    Check(::pipe2(ends, O_CLOEXEC) == 0, "pipe2 failed");
    std::vector<std::string> environment =
        quillon::test::EnvironmentWith({std::string(win::kStartSignalVariable) + "=3"});
    std::vector<char*> envp = quillon::test::ExecPointers(environment);
    char program[] = BARE_QT_WINDOW_PATH;
    char drawn[] = "--drawn";
    char* argv[] = {program, drawn, nullptr};
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
    const auto start = Clock::now();
    pid_t child = 0;
    const int error = ::posix_spawn(&child, argv[0], &actions, nullptr, argv, envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    char signal = 0;
    const bool waited = error == 0 && ::read(ends[0], &signal, 1) == 1;
    const auto started = Clock::now();
    ::close(ends[0]);
    int status = 0;
    if (error == 0)
        ::waitpid(child, &status, 0);
    Check(waited && WIFEXITED(status) && WEXITSTATUS(status) == 0,
          "the bare Qt program did not start and end cleanly");
    return Milliseconds(started - start).count();
}

class Runs {
public:
    Runs() : form_(new vcl::TForm(vcl::Application)), quillon_(new Vandrel::TQuillon(form_)) {
        quillon_->SetParent(form_);
        quillon_->SetParadoxPath("C:\\PDOXWIN5");
        quillon_->SetPollFrequency(100);
        quillon_->SetOnParadoxOpen(
            vcl::TNotifyEvent([this](vcl::TObject*) { opened_ = Clock::now(); }));
        quillon_->SetOnReportOpen(vcl::TNotifyEvent([this](vcl::TObject*) {
            reportOpened_ = Clock::now();
            // The preview's job is done: closing it ends Paradox.
            win::PostMessage(win::FindWindow("PDOXREPORT", nullptr), win::WM_CLOSE, 0, 0);
        }));
        quillon_->SetOnParadoxClose(vcl::TNotifyEvent([this](vcl::TObject*) { closed_ = true; }));
        quillon_->SetOnParadoxError(Vandrel::TParadoxErrorEvent(
            [](vcl::TObject*, vcl::Word code, const vcl::ShortString& message) {
                std::fprintf(stderr, "run_bench: Paradox error %u: %s\n", code, message.c_str());
            }));
    }
    ~Runs() { delete form_; }

    // Execute->OnParadoxOpen and Execute->OnReportOpen of one preview of the sample.
    std::pair<double, double> Preview() {
        quillon_->SetQuillonMode(Vandrel::rmViewSingle);
        quillon_->SetQuillonDir("C:\\VANDREL");
        quillon_->SetReportPath("C:\\VANDREL");
        quillon_->SetReportName("TEST.RSL");
        opened_ = reportOpened_ = {};
        closed_ = false;
        const auto start = Clock::now();
        quillon_->Execute();
        Check(quillon_->IsParadoxOpen(), "Execute started no Paradox");
        Check(LoopUntil([this] { return closed_; }, Waiting::ForMessages),
              "the preview did not end");
        Check(opened_ != Clock::time_point{} && reportOpened_ != Clock::time_point{},
              "the agent did not report the preview");
        WaitForNoDesktop();
        return {Milliseconds(opened_ - start).count(), Milliseconds(reportOpened_ - start).count()};
    }

    // Execute returning, with a start-up script that ends Paradox at once; and its file syncs.
    std::pair<double, int> ExecuteReturning() {
        quillon_->SetQuillonMode(Vandrel::rmPrintSingle);
        quillon_->SetQuillonDir("C:\\BENCH");
        closed_ = false;
        const int syncsBefore = fileSyncs;
        const auto start = Clock::now();
        quillon_->Execute();
        const double took = Milliseconds(Clock::now() - start).count();
        const int syncs = fileSyncs - syncsBefore;
        Check(quillon_->IsParadoxOpen(), "Execute started no Paradox");
        Check(LoopUntil([this] { return closed_; }, Waiting::ForMessages),
              "the component did not see Paradox end");
        WaitForNoDesktop();
        return {took, syncs};
    }

private:
    vcl::TForm* form_;
    Vandrel::TQuillon* quillon_; // owned by the form
    Clock::time_point opened_, reportOpened_;
    bool closed_ = false;
};

// WinExec of the command line Execute gives Paradox for the same run.
double SpawnParadox() {
    const auto start = Clock::now();
    const auto code =
        win::WinExec("C:\\PDOXWIN5\\PDOXWIN.EXE    C:\\BENCH\\VANDREL.SDL", win::SW_SHOWNORMAL);
    const double took = Milliseconds(Clock::now() - start).count();
    Check(code >= 32, "WinExec did not start Paradox");
    WaitForNoDesktop();
    return took;
}

// One line per figure, ending in its ratio and, for a figure with one, its aim.
void PrintFigure(const std::string& name, double value, const char* baseline, double floor,
                 const char* aim = nullptr) {
    std::printf("%-40s %8.2f ms   beside %-24s %8.2f ms   ratio %.2f", name.c_str(), value,
                baseline, floor, value / floor);
    if (aim)
        std::printf(" (aim %s)", aim);
    std::printf("\n");
}

int Measure(int runs) {
    Runs component;
    std::vector<double> toOpen, toReport, executes, spawns, bare;
    int syncs = 0;
    // One of each first, so that every program and file is in the cache.
    component.Preview();
    component.ExecuteReturning();
    SpawnParadox();
    BareWindowStart();
    for (int i = 0; i < runs; ++i) {
        const auto [open, report] = component.Preview();
        toOpen.push_back(open);
        toReport.push_back(report);
        const auto [execute, executeSyncs] = component.ExecuteReturning();
        executes.push_back(execute);
        syncs = std::max(syncs, executeSyncs);
        spawns.push_back(SpawnParadox());
        bare.push_back(BareWindowStart());
    }
    const double floor = Median(bare);
    PrintFigure("Execute->OnParadoxOpen", Median(toOpen), "a bare Qt window drawn", floor, "1.50");
    PrintFigure("Execute->OnReportOpen", Median(toReport), "a bare Qt window drawn", floor, "2.00");
    PrintFigure("Execute returning (" + std::to_string(syncs) + " file syncs)", Median(executes),
                "spawning Paradox", Median(spawns));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    std::string pattern = (fs::temp_directory_path() / "run-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return 1;
    const fs::path root = pattern;
    const fs::path machine = root / "machine";
    fs::create_directory(root / "run");
    fs::permissions(root / "run", fs::perms::owner_all);
    ::setenv("QUILLON_MACHINE", machine.c_str(), 1);
    ::setenv("QUILLON_UNATTENDED", (root / "journal.jsonl").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int result = 1;
    try {
        quillon::test::ChildOptions quiet;
        quiet.out = "/dev/null";
        quillon::test::ChildProcess make({MKMACHINE_PATH, machine.string()}, quiet);
        Check(make.Wait() == 0, "mkmachine failed");
        fs::create_directories(machine / "drive_c/bench");
        fs::create_symlink(EXIT_SCRIPT_PATH, machine / "drive_c/bench/VANDREL.SDL");
        vcl::TApplication application(argc, argv);
        Vandrel::RegisterVandrel();
        result = Measure(runs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "run_bench: %s\n", error.what());
    }
    fs::remove_all(root);
    return result;
}
