#include "QuillonRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>

namespace e2e {

QuillonRun::QuillonRun(const std::vector<std::string>& arguments, std::filesystem::path out,
                       const std::vector<std::string>& environment)
    : out_(std::move(out)) {
    std::vector<std::string> strings{QUILLON_PATH};
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : strings)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    const int fd = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err = ::open(ErrPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        for (const std::string& variable : environment) {
            const auto equals = variable.find('=');
            ::setenv(variable.substr(0, equals).c_str(), variable.c_str() + equals + 1, 1);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fd);
    ::close(err);
}

std::filesystem::path QuillonRun::ErrPath() const {
    return out_.string() + ".err";
}

std::string QuillonRun::Err() const {
    std::ifstream in(ErrPath());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

QuillonRun::~QuillonRun() {
    Kill();
}

std::vector<std::string> QuillonRun::Lines() const {
    std::ifstream in(out_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool QuillonRun::WaitForLine(const std::string& start, std::chrono::milliseconds limit) const {
    return WaitUntil(
        [&] {
            for (const std::string& line : Lines())
                if (line.rfind(start, 0) == 0)
                    return true;
            return false;
        },
        limit);
}

std::optional<int> QuillonRun::Wait(std::chrono::milliseconds limit) {
    if (pid_ <= 0)
        return std::nullopt;
    int status = 0;
    const bool ended = WaitUntil([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, limit);
    if (!ended) {
        Kill();
        return std::nullopt;
    }
    pid_ = -1;
    if (!WIFEXITED(status))
        return std::nullopt;
    return WEXITSTATUS(status);
}

void QuillonRun::Kill() {
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

bool ProcessGone(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return true;
    const auto state = text.rfind(") ");
    return state != std::string::npos && state + 2 < text.size() && text[state + 2] == 'Z';
}

} // namespace e2e
