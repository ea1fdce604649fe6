#include "QuillonProcess.h"

#include "TestMachine.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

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

std::vector<std::string> ChildEnvironment(const EnvironmentChanges& changes) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable(*entry);
        if (!changes.contains(variable.substr(0, variable.find('='))))
            environment.push_back(variable);
    }
    for (const auto& [name, value] : changes)
        if (value)
            environment.push_back(name + "=" + *value);
    return environment;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

QuillonProcess::QuillonProcess(const std::vector<std::string>& arguments,
                               const EnvironmentChanges& environment) {
    std::vector<std::string> argvStrings{QUILLON_PATH};
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envStrings = ChildEnvironment(environment);
    const std::vector<char*> argv = Pointers(argvStrings);
    const std::vector<char*> envp = Pointers(envStrings);
    const int out = ::open(OutFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err = ::open(ErrFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Blocked from the fork across the exec until quillon catches them: a signal sent the
    // moment the process exists tests quillon's first instant, not this child before its exec.
    sigset_t interruptions, before;
    sigemptyset(&interruptions);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&interruptions, signal);
    ::sigprocmask(SIG_BLOCK, &interruptions, &before);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    ::close(out);
    ::close(err);
}

QuillonProcess::~QuillonProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

void QuillonProcess::Signal(int signal) {
    ::kill(pid_, signal);
}

QuillonResult QuillonProcess::Wait(int seconds) {
    QuillonResult result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(pid_, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == pid_) {
        pid_ = -1;
        if (WIFEXITED(status))
            result.exitCode = WEXITSTATUS(status);
    }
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
