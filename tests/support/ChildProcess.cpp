/*
 * Starts a child process, either a program through execve or a function run in a fork, and follows
 * it to its end. pid_ and status_ carry the state: status_ stays empty until Reap collects the
 * child, and Running, Signal and Kill look at it before they touch the pid. Wait and Kill both
 * poll Reap, and the destructor kills a child that is still running.
 */
#include "tests/support/ChildProcess.h"
#include "tests/support/ExecVectors.h"

#include "tests/support/WaitUntil.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

namespace quillon::test {
namespace {

// A variable named in the changes is not copied from the inherited environment; it is added back
// only if it has a value. A name without a value therefore removes the variable.
std::vector<std::string> ChildEnvironment(const ChildOptions& options) {
    const EnvironmentChanges& changes = options.environment;
    std::vector<std::string> environment;
    for (char** entry = options.onlyThisEnvironment ? nullptr : environ; entry && *entry; ++entry) {
        const std::string variable(*entry);
        if (!changes.contains(variable.substr(0, variable.find('='))))
            environment.push_back(variable);
    }
    for (const auto& [name, value] : changes)
        if (value)
            environment.push_back(name + "=" + *value);
    return environment;
}

// -1: the test's own stream.
int OpenOutput(const std::optional<std::filesystem::path>& path) {
    if (!path)
        return -1;
    // O_CLOEXEC closes this descriptor at exec, while the copy dup2 makes on stdout or stderr
    // stays open.
    const int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot write " + path->string());
    return fd;
}

} // namespace

// Everything that allocates or can throw is done before the fork, so the child only redirects,
// executes or exits. Exit code 127 means execve failed.
ChildProcess::ChildProcess(const std::vector<std::string>& argv, const ChildOptions& options) {
    std::vector<std::string> arguments = argv;
    std::vector<std::string> environment = ChildEnvironment(options);
    const std::vector<char*> argp = ExecPointers(arguments);
    const std::vector<char*> envp = ExecPointers(environment);
    const int out = OpenOutput(options.out);
    const int err = OpenOutput(options.err);
    pid_ = ::fork();
    if (pid_ == 0) {
        if (out >= 0)
            ::dup2(out, STDOUT_FILENO);
        if (err >= 0)
            ::dup2(err, STDERR_FILENO);
        ::execve(argp[0], argp.data(), envp.data());
        ::_exit(127);
    }
    // Runs before the fork check, so the parent's copies are closed on failure too.
    for (const int fd : {out, err})
        if (fd >= 0)
            ::close(fd);
    if (pid_ < 0)
        throw std::runtime_error("fork failed");
}

ChildProcess::ChildProcess(std::function<int(const std::function<void()>& ready)> body) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0)
        throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        ::close(fds[0]);
        // Stays 99 when the body throws, so an exception shows as an exit code.
        int status = 99;
        try {
            status = body([&] {
                const char byte = 1;
                (void)!::write(fds[1], &byte, 1);
            });
        } catch (...) {
        }
        ::_exit(status);
    }
    ::close(fds[1]);
    readyPipe_ = fds[0];
}

// The source is left with -1 for both, so its destructor neither kills the child nor closes the
// pipe.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), readyPipe_(std::exchange(other.readyPipe_, -1)),
      status_(std::exchange(other.status_, std::nullopt)) {}

ChildProcess::~ChildProcess() {
    Kill();
    if (readyPipe_ >= 0)
        ::close(readyPipe_);
}

bool ChildProcess::Running() const {
    siginfo_t info{};
    // WNOWAIT leaves an ended child to be collected, so Reap can still get its status; si_pid
    // stays 0 while it runs.
    return Started() && !status_ &&
           ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

void ChildProcess::Signal(int signal) const {
    // Once reaped, the pid may belong to another process.
    if (Started() && !status_)
        ::kill(pid_, signal);
}

bool ChildProcess::WaitUntilReady(std::chrono::milliseconds limit) {
    pollfd ready{readyPipe_, POLLIN, 0};
    const bool readable =
        WaitUntil([&] { return ::poll(&ready, 1, 0) > 0; }, limit, std::chrono::milliseconds(1));
    char byte;
    // A child that ends without calling ready closes the pipe: poll reports that, but read returns
    // 0, so the answer is false.
    return readable && ::read(readyPipe_, &byte, 1) == 1;
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds limit) {
    if (!Started())
        return std::nullopt;
    if (!WaitUntil([&] { return Reap().has_value(); }, limit)) {
        Kill();
        return std::nullopt;
    }
    return status_;
}

void ChildProcess::Kill() {
    if (!Started() || status_)
        return;
    ::kill(pid_, SIGKILL);
    // Collects the killed child so that no zombie is left.
    WaitUntil([&] { return Reap().has_value(); }, 30s, std::chrono::milliseconds(1));
}

std::optional<int> ChildProcess::Reap() {
    if (status_)
        return status_;
    int status = 0;
    pid_t ended;
    while ((ended = ::waitpid(pid_, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    // Exit code 3 gives 3, an end by SIGKILL gives -9. When waitpid returns 0 the child still runs
    // and status_ stays empty.
    if (ended == pid_)
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    else if (ended < 0)
        status_ = -1; // not our child any more: nothing to wait for
    return status_;
}

} // namespace quillon::test
