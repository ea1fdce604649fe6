#pragma once
// One run of the command-line runner quillon, the component's program, as its own process:
// its event lines as they come, its end within a bound, and a kill when a test needs one.

#include <sys/types.h>
#include <unistd.h>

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
    // `environment` holds
    // variables set for this run alone, as NAME=VALUE.
    QuillonRun(const std::vector<std::string>& arguments, std::filesystem::path out,
               const std::vector<std::string>& environment = {});
    ~QuillonRun(); // kills a run still going
    QuillonRun(const QuillonRun&) = delete;
    QuillonRun& operator=(const QuillonRun&) = delete;

    pid_t Pid() const { return pid_; }
    std::vector<std::string> Lines() const;
    std::string Err() const;
    // Waits until a line begins with `start`; false when the time is up.
    bool WaitForLine(const std::string& start, std::chrono::milliseconds limit = 20s) const;
    // The exit code, nothing when the run was still going at the limit (it is killed then)
    // or ended by a signal.
    std::optional<int> Wait(std::chrono::milliseconds limit = 30s);
    void Kill();

private:
    std::filesystem::path ErrPath() const;
    std::filesystem::path out_;
    pid_t pid_ = -1;
};

// Whether the process is gone (a zombie nobody reaps counts as gone).
bool ProcessGone(pid_t pid);
// Polls `condition` every 10 ms until it holds or the time is up.
template <class Condition> bool WaitUntil(Condition condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        ::usleep(10000);
    }
    return true;
}

} // namespace e2e
