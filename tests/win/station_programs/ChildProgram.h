#pragma once
// A helper program run as a child process of a test, killed and reaped if the test
// ends early.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace station_programs {

class ChildProgram {
public:
    // Starts `program` with `arguments`; `environment` ("NAME=value") replaces the
    // test's own when given.
    ChildProgram(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>* environment = nullptr) {
        std::vector<std::string> argv{program};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const auto argvPointers = Pointers(argv);
        const auto envPointers = environment ? Pointers(*environment) : std::vector<char*>{};
        char* const* envp = environment ? envPointers.data() : environ;
        if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argvPointers.data(), envp) != 0)
            pid_ = -1;
    }
    ~ChildProgram() {
        if (pid_ > 0)
            Kill();
    }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    bool Started() const { return pid_ > 0; }

    // SIGKILL, then reaps it: once this returns, the child's descriptors are closed.
    void Kill() {
        kill(pid_, SIGKILL);
        Wait();
    }

    // Reaps the child: its exit code, or -1 when it did not exit by itself.
    int Wait() {
        int status = 0;
        const pid_t pid = pid_;
        pid_ = -1;
        if (pid <= 0 || waitpid(pid, &status, 0) != pid)
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    static std::vector<char*> Pointers(const std::vector<std::string>& strings) {
        std::vector<char*> pointers;
        for (const auto& s : strings)
            pointers.push_back(const_cast<char*>(s.c_str()));
        pointers.push_back(nullptr);
        return pointers;
    }

    pid_t pid_ = -1;
};

} // namespace station_programs
