#pragma once
// quillon run as its own process by a test: its exit code and what it printed.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace quillon_test {

struct QuillonResult {
    int exitCode = -1;            // -1: killed, having run too long
    std::vector<std::string> out; // stdout, one entry a line
    std::string err;
};

// Changes to the test's environment for the child: a value, or nothing to unset it.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

class QuillonProcess {
public:
    explicit QuillonProcess(const std::vector<std::string>& arguments,
                            const EnvironmentChanges& environment = {});
    ~QuillonProcess();
    QuillonProcess(const QuillonProcess&) = delete;
    QuillonProcess& operator=(const QuillonProcess&) = delete;

    void Signal(int signal);

    // Waits at most `seconds` for the end, killing the process after that.
    QuillonResult Wait(int seconds = 20);

private:
    pid_t pid_ = -1;
};

QuillonResult RunQuillon(const std::vector<std::string>& arguments,
                         const EnvironmentChanges& environment = {});

} // namespace quillon_test
