#include "platform/win/WinExec.h"

#include "platform/win/DosPath.h"
#include "platform/win/ErrnoToWinExec.h"
#include "platform/win/Instances.h"
#include "platform/win/Machine.h"
#include "platform/win/StartSignal.h"
#include "platform/win/UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace win {
namespace {

// What a Windows program finds in its task: the show mode, and the command line exactly as
// it was given (blanks included), which the split argv cannot carry.
constexpr char kShowVariable[] = "QUILLON_SHOW=";
constexpr char kCommandLineVariable[] = "QUILLON_COMMAND_LINE=";

std::vector<std::string> SplitAtBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t";
    std::vector<std::string> words;
    for (auto start = text.find_first_not_of(kBlanks); start != text.npos;
         start = text.find_first_not_of(kBlanks, start)) {
        const auto end = std::min(text.find_first_of(kBlanks, start), text.size());
        words.emplace_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}

std::vector<std::string> ChildEnvironment(UINT show, std::string_view commandLine) {
    const std::string startVariable = std::string(kStartSignalVariable) + '=';
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable(*entry);
        if (!variable.starts_with(kShowVariable) && !variable.starts_with(kCommandLineVariable) &&
            !variable.starts_with(startVariable))
            environment.emplace_back(variable);
    }
    environment.push_back(kShowVariable + std::to_string(show));
    environment.push_back(kCommandLineVariable + std::string(commandLine));
    return environment;
}

// Waits until the started program's end of the start pipe says it waits for messages or
// closes (it ended), or the time allowed has gone.
void AwaitFirstWait(int startRead) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    pollfd ready{startRead, POLLIN, 0};
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) >= 0 ||
            errno != EINTR)
            return;
    }
}

std::vector<char*> PointerArray(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// From here to exec only async-signal-safe calls: the caller may have threads.
[[noreturn]] void ReportAndExit(int reportFd, int error) {
    [[maybe_unused]] const ssize_t ignored = write(reportFd, &error, sizeof error);
    _exit(127);
}

[[noreturn]] void BecomeProgram(char* const argv[], char* const envp[], int reportFd, int startFd,
                                int logFd) {
    // Its own session and process group, led by the program itself, so that ending the
    // group ends whatever it started too.
    setsid();
    // A Windows program inherits no handles of its parent, and its output never holds the
    // caller's open (a pipe reader would wait for it): nothing beyond the start pipe
    // survives, stdin is /dev/null and stdout and stderr go to the machine's log.
    if (dup2(logFd, STDOUT_FILENO) < 0 || dup2(logFd, STDERR_FILENO) < 0)
        ReportAndExit(reportFd, errno);
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    if (fcntl(startFd, F_SETFD, 0) != 0)
        ReportAndExit(reportFd, errno);
    const int devNull = open("/dev/null", O_RDONLY);
    if (devNull < 0 || dup2(devNull, STDIN_FILENO) < 0)
        ReportAndExit(reportFd, errno);
    if (devNull != STDIN_FILENO)
        close(devNull);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal)
        sigaction(signal, &byDefault, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(argv[0], argv, envp);
    ReportAndExit(reportFd, errno);
}

// Where the programs of the machine write their output; /dev/null when it cannot be opened.
UniqueFd OpenProgramLog() {
    const std::filesystem::path log = MachineRoot() / kProgramLogName;
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    return UniqueFd(fd >= 0 ? fd : open("/dev/null", O_WRONLY | O_CLOEXEC));
}

template <class T> bool ReadWhole(int fd, T& value) {
    ssize_t got;
    while ((got = read(fd, &value, sizeof value)) < 0 && errno == EINTR) {
    }
    return got == static_cast<ssize_t>(sizeof value);
}

// Double fork: the middle process exits once the program is followed, so the program is
// nobody's child here and never lingers as a zombie. The middle sends the program's pid
// and waits until this side closes the hold pipe: until then a program that ended at once
// is an unreaped child of the middle, so its pid cannot pass to another process before it
// is followed. A close-on-exec pipe carries the errno of a failed exec back; its end of
// file means the exec succeeded. The start pipe then tells when the program first waits
// for messages (StartSignal.h).
UINT Start(std::vector<std::string> arguments, std::vector<std::string> environment) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return ErrnoToWinExec(errno);
    UniqueFd readEnd(ends[0]);
    UniqueFd writeEnd(ends[1]);
    if (pipe2(ends, O_CLOEXEC) != 0)
        return ErrnoToWinExec(errno);
    UniqueFd startRead(ends[0]);
    UniqueFd startWrite(ends[1]);
    if (pipe2(ends, O_CLOEXEC) != 0)
        return ErrnoToWinExec(errno);
    UniqueFd pidRead(ends[0]);
    UniqueFd pidWrite(ends[1]);
    if (pipe2(ends, O_CLOEXEC) != 0)
        return ErrnoToWinExec(errno);
    UniqueFd holdRead(ends[0]);
    UniqueFd holdWrite(ends[1]);
    const UniqueFd log = OpenProgramLog();
    if (!log)
        return ErrnoToWinExec(errno);
    environment.push_back(std::string(kStartSignalVariable) + '=' +
                          std::to_string(startWrite.Get()));
    const std::vector<char*> argv = PointerArray(arguments);
    const std::vector<char*> envp = PointerArray(environment);

    const pid_t middle = fork();
    if (middle < 0)
        return ErrnoToWinExec(errno);
    if (middle == 0) {
        const pid_t program = fork();
        if (program < 0)
            ReportAndExit(writeEnd.Get(), errno);
        if (program == 0)
            BecomeProgram(argv.data(), envp.data(), writeEnd.Get(), startWrite.Get(), log.Get());
        [[maybe_unused]] const ssize_t sent = write(pidWrite.Get(), &program, sizeof program);
        close(holdWrite.Get());
        char ignored;
        while (read(holdRead.Get(), &ignored, 1) < 0 && errno == EINTR) {
        }
        _exit(0);
    }
    writeEnd.Reset();
    startWrite.Reset();
    pidWrite.Reset();
    holdRead.Reset();
    pid_t program = 0;
    const bool forked = ReadWhole(pidRead.Get(), program);
    UniqueFd pidfd(forked ? static_cast<int>(syscall(SYS_pidfd_open, program, 0)) : -1);
    holdWrite.Reset();
    while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
    int childError = 0;
    if (ReadWhole(readEnd.Get(), childError))
        return ErrnoToWinExec(childError);
    if (!forked)
        return kExecFailed;
    const HINSTANCE instance = AddInstance(program, std::move(pidfd));
    AwaitFirstWait(startRead.Get());
    return instance;
}

} // namespace

UINT WinExec(const char* cmdLine, UINT show) {
    std::vector<std::string> words = SplitAtBlanks(cmdLine ? cmdLine : "");
    if (words.empty())
        return kExecFileNotFound;
    const auto dosPath = ResolveDosPath(WithImpliedExeExtension(words[0]), CurrentDosDirectory());
    if (!dosPath)
        return kExecFileNotFound;
    const auto host = ToHostPath(*dosPath);
    std::error_code error;
    if (!host || !std::filesystem::is_directory(host->parent_path(), error))
        return kExecPathNotFound;
    words[0] = host->string();
    return Start(std::move(words), ChildEnvironment(show, cmdLine));
}

int ExecInPlace(std::string_view program, const std::vector<std::string>& arguments) {
    const auto host = ToHostPath(WithImpliedExeExtension(program));
    if (!host)
        return ENOENT;
    std::vector<std::string> words{host->string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const std::vector<char*> argv = PointerArray(words);
    execv(argv[0], argv.data());
    return errno;
}

} // namespace win
