// The start of PDOXWIN.EXE -q to its first wait for messages, beside a bare Qt program
// that opens one window, measured alike in the same run: each program is started with
// the start pipe WinExec hands over (StartSignal.h), and the time from fork to the
// program's "waiting" is taken; both end by themselves right after (Paradox plays a
// script that ends it), in a machine as mkmachine makes it. Prints the medians and their
// ratio; the aim is at most 1.3.
//   paradox_start_bench [RUNS]   (default 30 runs of each)

#include "platform/win/StartSignal.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ExecVectors.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Program {
    std::vector<std::string> arguments; // argv[0] the host path
    std::string commandLine;            // QUILLON_COMMAND_LINE, empty for none
};

// Microseconds from fork to the program's first wait for messages; it is reaped after.
double TimeStart(const Program& program) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe2 failed");
    std::vector<std::string> environment =
        quillon::test::EnvironmentWith({std::string(win::kStartSignalVariable) + "=3"});
    if (!program.commandLine.empty())
        environment.push_back("QUILLON_COMMAND_LINE=" + program.commandLine);
    std::vector<std::string> arguments = program.arguments;
    std::vector<char*> argv = quillon::test::ExecPointers(arguments);
    std::vector<char*> envp = quillon::test::ExecPointers(environment);

    const Clock::time_point start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(ends[1], 3);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(ends[1]);
    char signal = 0;
    const bool waited = ::read(ends[0], &signal, 1) == 1;
    const Clock::time_point started = Clock::now();
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!waited || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program.arguments[0] + " did not start and end cleanly");
    return std::chrono::duration<double, std::micro>(started - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    std::string pattern = (fs::temp_directory_path() / "paradox-start-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return 1;
    const fs::path root = pattern;
    const fs::path machine = root / "machine";
    // A machine as mkmachine makes it, its own font configuration among its files.
    quillon::test::ChildOptions quiet;
    quiet.out = "/dev/null";
    quillon::test::ChildProcess make({MKMACHINE_PATH, machine.string()}, quiet);
    if (make.Wait() != 0) {
        std::fprintf(stderr, "paradox_start_bench: mkmachine failed\n");
        fs::remove_all(root);
        return 1;
    }
    fs::create_directories(machine / "drive_c/bench");
    fs::create_symlink(EXIT_SCRIPT_PATH, machine / "drive_c/bench/EXIT.SDL");
    fs::create_directory(root / "run");
    fs::permissions(root / "run", fs::perms::owner_all);
    ::setenv("QUILLON_MACHINE", machine.c_str(), 1);
    ::setenv("QUILLON_UNATTENDED", (root / "journal.jsonl").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

    const std::string commandLine = "C:\\PDOXWIN5\\PDOXWIN.EXE -q C:\\BENCH\\EXIT.SDL";
    const Program paradox{
        {(machine / "drive_c/pdoxwin5/PDOXWIN.EXE").string(), "-q", "C:\\BENCH\\EXIT.SDL"},
        commandLine};
    const Program bare{{BARE_QT_WINDOW_PATH}, ""};
    std::vector<double> paradoxTimes, bareTimes;
    try {
        // One of each first, so that both find the files and libraries in the cache.
        TimeStart(paradox);
        TimeStart(bare);
        for (int i = 0; i < runs; ++i) {
            paradoxTimes.push_back(TimeStart(paradox));
            bareTimes.push_back(TimeStart(bare));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "paradox_start_bench: %s\n", error.what());
        fs::remove_all(root);
        return 1;
    }
    fs::remove_all(root);
    const double paradoxMedian = Median(paradoxTimes);
    const double bareMedian = Median(bareTimes);
    std::printf("PDOXWIN.EXE -q to its first wait for messages: %8.1f ms (median of %d)\n",
                paradoxMedian / 1000, runs);
    std::printf("bare Qt program with one window:              %8.1f ms (median of %d)\n",
                bareMedian / 1000, runs);
    std::printf("ratio: %.2f (aim: at most 1.30)\n", paradoxMedian / bareMedian);
    return 0;
}
