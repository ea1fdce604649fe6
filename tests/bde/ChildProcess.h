#pragma once
// Runs a function in a forked child process, which exits with the function's result
// (or 99 for an exception), so tests can hold tables open and change them from other
// processes. A pipe lets the parent wait until the child is ready, without sleeping.

#include <functional>
#include <sys/types.h>

namespace bde::testing {

class ChildProcess {
public:
    // body gets a function to call once it is ready.
    explicit ChildProcess(std::function<int(const std::function<void()>& ready)> body);
    ~ChildProcess(); // kills the child if it still runs
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void WaitUntilReady(); // returns at once if the child died first
    bool Running();        // not yet ended (it is reaped only by Wait)
    int Wait();            // its exit status; -signal when a signal ended it
    void Kill();           // SIGKILL, then reaps it
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int readyPipe_ = -1;
    bool reaped_ = false;
};

} // namespace bde::testing
