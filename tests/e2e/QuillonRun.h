#pragma once
// One run of the command-line runner quillon, the component's program, as its own process:
// its event lines as they come, its end within a bound, and a kill when a test needs one.

#include "tests/support/ChildProcess.h"
#include "tests/support/WaitUntil.h"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

class QuillonRun {
public:
    // Output goes to `out` (a file of the test's scratch folder), stderr beside it;
    // `environment` holds variables set for this run alone, as NAME=VALUE.
    QuillonRun(const std::vector<std::string>& arguments, std::filesystem::path out,
               const std::vector<std::string>& environment = {});
    ~QuillonRun(); // kills a run still going
    QuillonRun(const QuillonRun&) = delete;
    QuillonRun& operator=(const QuillonRun&) = delete;

    pid_t Pid() const { return child_.Pid(); }
    std::vector<std::string> Lines() const;
    std::string Err() const;
    // Waits until a line begins with `start`; false when the time is up.
    bool WaitForLine(const std::string& start, std::chrono::milliseconds limit = 20s) const;
    // The exit code, nothing when the run was still going at the limit (it is killed then)
    // or ended by a signal.
    std::optional<int> Wait(std::chrono::milliseconds limit = 30s);
    void Kill() { child_.Kill(); }

private:
    std::filesystem::path out_;
    quillon::test::ChildProcess child_;
};

// Whether the process is gone (a zombie nobody reaps counts as gone).
bool ProcessGone(pid_t pid);
using quillon::test::WaitUntil;

} // namespace e2e
