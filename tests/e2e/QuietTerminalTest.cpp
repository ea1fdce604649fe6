// What a person sees on the terminal: the programs of the machine, run without
// XDG_RUNTIME_DIR and without a display (offscreen), as a cron job or an ssh session has
// them, write nothing to stderr when all goes well: no notes of Qt's about what it does
// instead.

#include "QuillonRun.h"

#include "platform/win/WindowStation.h"
#include "tests/support/ScratchMachine.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace e2e {
namespace {

namespace fs = std::filesystem;

// A program of the test as its own process, its stdout and stderr each in a file.
class Program {
public:
    Program(std::vector<std::string> arguments, const fs::path& outputs) : outputs_(outputs) {
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(::open(Out().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
            ::dup2(::open(Err().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~Program() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The exit code; nothing when it still ran at the limit (it is killed then).
    std::optional<int> Wait() {
        int status = 0;
        if (!WaitUntil([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, 60s))
            return std::nullopt;
        pid_ = -1;
        return WIFEXITED(status) ? std::optional(WEXITSTATUS(status)) : std::nullopt;
    }
    std::string Stdout() const { return Read(Out()); }
    std::string Stderr() const { return Read(Err()); }

private:
    fs::path Out() const { return outputs_.string() + ".out"; }
    fs::path Err() const { return outputs_.string() + ".err"; }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path outputs_;
    pid_t pid_ = -1;
};

class QuietTerminalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // The station then goes into the cache folder, which is the test's own too.
        ::unsetenv("XDG_RUNTIME_DIR");
        ::setenv("XDG_CACHE_HOME", (machine_.Outside() / "cache").c_str(), 1);
        fs::create_directories(machine_.Outside());
        Program mkmachine({MKMACHINE_PATH}, machine_.Outside() / "mkmachine");
        ASSERT_EQ(mkmachine.Wait(), 0) << mkmachine.Stderr();
    }
    void TearDown() override {
        if (cacheHome_)
            ::setenv("XDG_CACHE_HOME", cacheHome_->c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
    }

    quillon::test::ScratchMachine machine_{"quillon-quiet"}; // puts XDG_RUNTIME_DIR back

private:
    std::optional<std::string> cacheHome_ = [] {
        const char* value = std::getenv("XDG_CACHE_HOME");
        return value ? std::optional<std::string>(value) : std::nullopt;
    }();
};

TEST_F(QuietTerminalTest, APrintRunWritesOnlyItsEvents) {
    Program quillon({QUILLON_PATH, "print", "C:\\VANDREL\\TEST.RSL"}, machine_.Outside() / "print");
    ASSERT_EQ(quillon.Wait(), 0) << quillon.Stderr();
    EXPECT_NE(quillon.Stdout().find("Printed "), std::string::npos) << quillon.Stdout();
    EXPECT_EQ(quillon.Stderr(), "") << "quillon and the Paradox it ran";
}

TEST_F(QuietTerminalTest, TheDemoStartsAndEndsInSilence) {
    Program demo({QLRUN_PATH, "C:\\VANDREL\\QLDEMO2.EXE"}, machine_.Outside() / "demo");
    win::HWND form = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            form = win::FindWindow("TDemoForm", "Quillon v0.94b Demo");
            return form != 0;
        },
        20s));
    win::PostMessage(form, win::WM_CLOSE, 0, 0);
    ASSERT_EQ(demo.Wait(), 0) << demo.Stderr();
    EXPECT_EQ(demo.Stderr(), "");
}

} // namespace
} // namespace e2e
