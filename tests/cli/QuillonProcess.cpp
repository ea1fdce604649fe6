#include "QuillonProcess.h"

#include "TestMachine.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>

namespace quillon_test {
namespace {

const std::filesystem::path& OutFile() {
    static const auto path = TestMachine::Host("quillon.out");
    return path;
}
const std::filesystem::path& ErrFile() {
    static const auto path = TestMachine::Host("quillon.err");
    return path;
}

std::vector<std::string> Argv(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{QUILLON_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
}

// Blocks the interruptions quillon catches; returns the mask before.
sigset_t BlockInterruptions() {
    sigset_t interruptions, before;
    sigemptyset(&interruptions);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&interruptions, signal);
    ::sigprocmask(SIG_BLOCK, &interruptions, &before);
    return before;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// The child starts with them blocked, kept so across its exec until quillon catches them:
// a signal sent the moment the process exists tests quillon's first instant, not the
// test's child before its exec.
QuillonProcess::QuillonProcess(const std::vector<std::string>& arguments,
                               const EnvironmentChanges& environment)
    : testMask_(BlockInterruptions()),
      child_(Argv(arguments), {environment, OutFile(), ErrFile()}) {
    ::sigprocmask(SIG_SETMASK, &testMask_, nullptr);
}

QuillonResult QuillonProcess::Wait(int seconds) {
    QuillonResult result;
    const auto status = child_.Wait(std::chrono::seconds(seconds));
    if (status && *status >= 0)
        result.exitCode = *status;
    std::istringstream out(ReadAll(OutFile()));
    for (std::string line; std::getline(out, line);)
        result.out.push_back(line);
    result.err = ReadAll(ErrFile());
    return result;
}

QuillonResult RunQuillon(const std::vector<std::string>& arguments,
                         const EnvironmentChanges& environment) {
    return QuillonProcess(arguments, environment).Wait();
}

} // namespace quillon_test
