#pragma once
// quillon run as its own process by a test: its exit code and what it printed.

#include "tests/support/ChildProcess.h"

#include <csignal>
#include <string>
#include <vector>

namespace quillon_test {

struct QuillonResult {
    int exitCode = -1;            // -1: killed, having run too long
    std::vector<std::string> out; // stdout, one entry a line
    std::string err;
};

using quillon::test::EnvironmentChanges;

class QuillonProcess {
public:
    explicit QuillonProcess(const std::vector<std::string>& arguments,
                            const EnvironmentChanges& environment = {});

    void Signal(int signal) { child_.Signal(signal); }

    // Waits at most `seconds` for the end, killing the process after that.
    QuillonResult Wait(int seconds = 20);

private:
    sigset_t testMask_; // the test's own signal mask, given back once the child is started
    quillon::test::ChildProcess child_;
};

QuillonResult RunQuillon(const std::vector<std::string>& arguments,
                         const EnvironmentChanges& environment = {});

} // namespace quillon_test
