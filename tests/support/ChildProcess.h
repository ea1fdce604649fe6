#pragma once
// The one child process of tests: a program started with an argument vector, its
// environment changed for it alone and its output sent to files, or a function run in a
// forked copy of the test. Every wait for it is bounded, and a child still running when
// the object goes is killed and reaped, so no test leaves a process behind or hangs.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quillon::test {

using namespace std::chrono_literals;

// Changes to the test's environment for the child: a value, or nothing to unset it.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

struct ChildOptions {
    EnvironmentChanges environment;
    // Where standard output and error go ("/dev/null" to drop them); nothing: the test's.
    std::optional<std::filesystem::path> out;
    std::optional<std::filesystem::path> err;
    // The child gets only `environment`, none of the test's own variables.
    bool onlyThisEnvironment = false;
};

class ChildProcess {
public:
    // Runs the program `argv[0]` (a path; no search) with `argv`. Everything the child
    // needs is made before fork(), so the child only redirects and executes; a program
    // that cannot be executed ends with 127.
    explicit ChildProcess(const std::vector<std::string>& argv, const ChildOptions& options = {});
    // Runs `body` in a forked child, which exits with its result (99 for an exception);
    // `body` calls the function it is given once it is ready (WaitUntilReady).
    explicit ChildProcess(std::function<int(const std::function<void()>& ready)> body);
    ~ChildProcess(); // kills and reaps a child still running
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ChildProcess& operator=(ChildProcess&&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // Not yet ended (a child is reaped only by Wait or Kill).
    bool Running() const;
    void Signal(int signal) const;

    // Whether a forked body said it is ready; false when it ended first or the time is up.
    bool WaitUntilReady(std::chrono::milliseconds limit = 60s);
    // The exit code, or minus the signal that ended it; nothing when it still ran at
    // `limit`, and then it has been killed.
    std::optional<int> Wait(std::chrono::milliseconds limit = 60s);
    // SIGKILL, then reaps it: once this returns, the child's descriptors are closed.
    void Kill();

private:
    // The status once the child has ended; never waits.
    std::optional<int> Reap();

    pid_t pid_ = -1;
    int readyPipe_ = -1;
    std::optional<int> status_; // once reaped
};

} // namespace quillon::test
