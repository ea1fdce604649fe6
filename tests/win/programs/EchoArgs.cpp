// Reports its arguments, directories, own file name, show mode, stdin, inherited
// descriptors, ignored and blocked signals and session to the file that QUILLON_ECHO_FILE names, so
// tests see how WinExec and qlrun started it; writes one line to stdout and one to stderr.

#include "platform/win/Machine.h"
#include "tests/win/programs/EchoReport.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <signal.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool StdinIsDevNull() {
    struct stat in {};
    struct stat null {};
    return fstat(STDIN_FILENO, &in) == 0 && stat("/dev/null", &null) == 0 && S_ISCHR(in.st_mode) &&
           in.st_rdev == null.st_rdev;
}

int OpenDescriptorsBeyondStdio() {
    int open = 0;
    for (int fd = 3; fd < 1024; ++fd)
        open += fcntl(fd, F_GETFD) != -1;
    return open;
}

int IgnoredSignals() {
    int ignored = 0;
    for (int signal = 1; signal < SIGRTMIN; ++signal) {
        struct sigaction action {};
        ignored += sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
    }
    return ignored;
}

int BlockedSignals() {
    sigset_t blocked;
    sigprocmask(SIG_SETMASK, nullptr, &blocked);
    int count = 0;
    for (int signal = 1; signal < SIGRTMIN; ++signal)
        count += sigismember(&blocked, signal) == 1;
    return count;
}

// Waits until `file` appears, then takes it away to say that it is leaving.
void WaitFor(const char* file) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::error_code error;
    std::filesystem::remove(file, error);
}

} // namespace

int main(int argc, char** argv) {
    const int inherited = OpenDescriptorsBeyondStdio();
    const int ignored = IgnoredSignals();
    const int blocked = BlockedSignals();
    const char* file = std::getenv(wintest::kEchoFileVariable);
    if (!file)
        return 2;
    wintest::EchoReport report;
    report.argv.assign(argv, argv + argc);
    report.hostDirectory = std::filesystem::current_path().string();
    report.dosDirectory = win::CurrentDosDirectory();
    report.programFileName = win::ProgramFileName();
    const char* show = std::getenv("QUILLON_SHOW");
    report.show = show ? show : "(unset)";
    report.stdinIsDevNull = StdinIsDevNull();
    report.inheritedDescriptors = inherited;
    report.ignoredSignals = ignored;
    report.blockedSignals = blocked;
    report.pid = getpid();
    report.parent = getppid();
    report.session = getsid(0);
    std::printf("ECHOARGS stdout %d\n", static_cast<int>(getpid()));
    std::fprintf(stderr, "ECHOARGS stderr %d\n", static_cast<int>(getpid()));
    std::fflush(stdout);
    wintest::WriteEchoReport(file, report);
    if (const char* hold = std::getenv(wintest::kEchoHoldVariable))
        WaitFor(hold);
    return 0;
}
