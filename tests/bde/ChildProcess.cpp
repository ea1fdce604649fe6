/*
 * Forks a child that runs the given body and leaves through _exit with its result, or 99 if it
 * throws. The parent blocks on a pipe until the ready byte or end of file, can poll the child, and
 * notes the reaping so that the destructor kills only a child nobody waited for.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace bde::testing {

ChildProcess::ChildProcess(std::function<int(const std::function<void()>& ready)> body) {
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0)
        throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        ::close(fds[0]);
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

ChildProcess::~ChildProcess() {
    if (!reaped_)
        Kill();
    ::close(readyPipe_);
}

void ChildProcess::WaitUntilReady() {
    char byte;
    while (::read(readyPipe_, &byte, 1) < 0 && errno == EINTR) {
    }
}

bool ChildProcess::Running() {
    siginfo_t info{};
    // WNOWAIT leaves an exited child unreaped, so a later Wait() still gets its status.
    return !reaped_ &&
           ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

int ChildProcess::Wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
    // Death by signal comes back negative: SIGKILL gives -9.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

void ChildProcess::Kill() {
    ::kill(pid_, SIGKILL);
    Wait();
}

} // namespace bde::testing
