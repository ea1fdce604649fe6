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
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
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

// Where the programs of the machine write their output; /dev/null when it cannot be opened.
UniqueFd OpenProgramLog() {
    const std::filesystem::path log = MachineRoot() / kProgramLogName;
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    return UniqueFd(fd >= 0 ? fd : open("/dev/null", O_WRONLY | O_CLOEXEC));
}

// The start pipe's and the gate's numbers in the program: the first after stdin, stdout and
// stderr.
constexpr int kStartFd = 3;
constexpr int kGateFd = 4;

// A copy of `fd` numbered above kGateFd, so that placing the descriptors at their numbers in
// the program cannot overwrite one still to be placed.
UniqueFd AboveProgramsPipes(int fd) {
    return UniqueFd(fd >= 0 ? fcntl(fd, F_DUPFD_CLOEXEC, kGateFd + 1) : -1);
}

// How the new process is made before its exec. A Windows program inherits no handles of
// its parent, and its output never holds the caller's open (a pipe reader would wait for
// it): stdout and stderr go to the machine's log, the start pipe becomes kStartFd and the
// gate kGateFd, stdin is /dev/null and nothing beyond survives. Every descriptor given is
// above kGateFd (AboveProgramsPipes), so no step undoes an earlier one. The program leads a
// session and process group of its own, so that ending the group ends whatever it started
// too; every signal is back to its default and none is blocked.
class SpawnSettings {
public:
    SpawnSettings(int log, int startWrite, int gateRead) {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attributes_);
        sigset_t all;
        sigset_t none;
        sigfillset(&all);
        sigemptyset(&none);
        for (const int error : {
                 posix_spawn_file_actions_adddup2(&actions_, log, STDOUT_FILENO),
                 posix_spawn_file_actions_adddup2(&actions_, log, STDERR_FILENO),
                 posix_spawn_file_actions_adddup2(&actions_, startWrite, kStartFd),
                 posix_spawn_file_actions_adddup2(&actions_, gateRead, kGateFd),
                 posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY,
                                                  0),
                 posix_spawn_file_actions_addclosefrom_np(&actions_, kGateFd + 1),
                 posix_spawnattr_setsigdefault(&attributes_, &all),
                 posix_spawnattr_setsigmask(&attributes_, &none),
                 posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF |
                                                            POSIX_SPAWN_SETSIGMASK),
             })
            error_ = error_ != 0 ? error_ : error;
    }
    ~SpawnSettings() {
        posix_spawnattr_destroy(&attributes_);
        posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    int Error() const { return error_; } // the first setting refused, 0 when none was
    const posix_spawn_file_actions_t* Actions() const { return &actions_; }
    const posix_spawnattr_t* Attributes() const { return &attributes_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
    int error_ = 0;
};

// The start pipe and the gate, each end numbered above the program's. The gate is a socket
// pair, so that the go sent to a program that is gone already fails rather than raising
// SIGPIPE.
struct ProgramPipes {
    UniqueFd startRead, startWrite, gateRead, gateWrite;
};

std::optional<ProgramPipes> MakeProgramPipes() {
    int start[2];
    int gate[2];
    if (pipe2(start, O_CLOEXEC) != 0)
        return std::nullopt;
    const UniqueFd startRead(start[0]);
    const UniqueFd startWrite(start[1]);
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gate) != 0)
        return std::nullopt;
    const UniqueFd gateRead(gate[0]);
    const UniqueFd gateWrite(gate[1]);
    ProgramPipes pipes{AboveProgramsPipes(startRead.Get()), AboveProgramsPipes(startWrite.Get()),
                       AboveProgramsPipes(gateRead.Get()), AboveProgramsPipes(gateWrite.Get())};
    if (!pipes.startRead || !pipes.startWrite || !pipes.gateRead || !pipes.gateWrite)
        return std::nullopt;
    return pipes;
}

// Resolves the command line's program: its host path, or the Win16 error code.
std::variant<std::vector<std::string>, UINT> ProgramWords(const char* cmdLine) {
    std::vector<std::string> words = SplitAtBlanks(cmdLine ? cmdLine : "");
    if (words.empty())
        return kExecFileNotFound;
    const auto dosPath = ResolveFromCurrentDirectory(WithImpliedExeExtension(words[0]));
    if (!dosPath)
        return kExecFileNotFound;
    const auto host = ToHostPath(*dosPath);
    std::error_code error;
    if (!host || !std::filesystem::is_directory(host->parent_path(), error))
        return kExecPathNotFound;
    words[0] = host->string();
    return words;
}

} // namespace

// One spawn that shares this process's memory until the program's exec (glibc's
// posix_spawn clones with CLONE_VM | CLONE_VFORK), so nothing of the caller's address space
// is copied, and that returns the errno of a failed exec itself (reaping the failed child).
// The program is this process's child: until it is reaped (Instances.h) its pid cannot pass
// to another process, so the pidfd taken right after the spawn is the program's. The start
// pipe then tells when the program first waits for messages (StartSignal.h).
HeldStart::HeldStart(const char* cmdLine, UINT show) : code_(kExecFailed) {
    auto words = ProgramWords(cmdLine);
    if (const UINT* error = std::get_if<UINT>(&words)) {
        code_ = *error;
        return;
    }
    std::vector<std::string>& arguments = std::get<std::vector<std::string>>(words);
    const UniqueFd log = AboveProgramsPipes(OpenProgramLog().Get());
    std::optional<ProgramPipes> pipes = log ? MakeProgramPipes() : std::nullopt;
    if (!pipes) {
        code_ = ErrnoToWinExec(errno);
        return;
    }
    std::vector<std::string> environment = ChildEnvironment(show, cmdLine);
    environment.push_back(std::string(kStartSignalVariable) + '=' + std::to_string(kStartFd));
    environment.push_back(std::string(kStartGateVariable) + '=' + std::to_string(kGateFd));
    const std::vector<char*> argv = PointerArray(arguments);
    const std::vector<char*> envp = PointerArray(environment);
    const SpawnSettings settings(log.Get(), pipes->startWrite.Get(), pipes->gateRead.Get());
    if (settings.Error() != 0) {
        code_ = ErrnoToWinExec(settings.Error());
        return;
    }
    pid_t program = 0;
    const int error = posix_spawn(&program, argv[0], settings.Actions(), settings.Attributes(),
                                  argv.data(), envp.data());
    if (error != 0) {
        code_ = ErrnoToWinExec(error);
        return;
    }
    UniqueFd pidfd(static_cast<int>(syscall(SYS_pidfd_open, program, 0)));
    code_ = AddInstance(program, std::move(pidfd));
    started_ = std::move(pipes->startRead);
    gate_ = std::move(pipes->gateWrite);
}

HeldStart::~HeldStart() {
    if (gate_)
        TerminateInstance(code_);
}

UINT HeldStart::Release() {
    if (!gate_)
        return code_;
    const char go = 'G';
    [[maybe_unused]] const ssize_t ignored = send(gate_.Get(), &go, 1, MSG_NOSIGNAL);
    gate_.Reset();
    AwaitFirstWait(started_.Get());
    started_.Reset();
    return code_;
}

UINT WinExec(const char* cmdLine, UINT show) {
    return HeldStart(cmdLine, show).Release();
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
