#include "tests/agent/process/AgentMachine.h"

#include "platform/paradox/form/FormMessages.h"
#include "platform/win/Machine.h"
#include "platform/win/WindowStation.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace agent_test {

namespace {

// Runs a program to its end; its exit code, -1 when it did not exit by itself.
int RunToEnd(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The component's command line for a report run with no switches: the program, three
// blanks and the start-up script.
constexpr const char* CommandLine = "C:\\PDOXWIN5\\PDOXWIN.EXE   C:\\VANDREL\\VANDREL.SDL";

quillon::test::ScratchMachine& TheMachine() {
    static quillon::test::ScratchMachine machine("quillon-agent");
    return machine;
}

} // namespace

AgentMachine::AgentMachine() : machine_(TheMachine()) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::filesystem::remove_all(machine_.Host("drive_c"));
    std::ofstream(machine_.JournalPath(), std::ios::trunc);
    if (RunToEnd({MKMACHINE_PATH}) != 0)
        throw std::runtime_error("mkmachine failed");
    component_ = win::CreateWindow(
        "TQuillon", "Component",
        [this](win::HWND, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
            received_.push_back({message, wParam, lParam, win::GetClassName(wParam)});
        });
    if (component_ == 0)
        throw std::runtime_error("no window for the component");
}

AgentMachine::~AgentMachine() {
    if (ParadoxRunning()) {
        ::kill(paradox_, SIGKILL);
        ::waitpid(paradox_, nullptr, 0);
    }
    win::DestroyWindow(component_);
}

std::filesystem::path AgentMachine::Host(std::string_view dosPath) const {
    const auto host = win::ToHostPath(dosPath);
    if (!host)
        throw std::runtime_error("no host path for " + std::string(dosPath));
    return *host;
}

void AgentMachine::WriteLinkTable(const std::vector<LinkRow>& rows) {
    agent_test::WriteLinkTable(Host("C:\\WINDOWS") / "__VANDRL.DB", rows);
}

std::vector<LinkRow> AgentMachine::LinkTableRows() {
    return ReadLinkTable(Host("C:\\WINDOWS\\__VANDRL.DB"));
}

std::vector<LinkRow> AgentMachine::Rows(std::string mode) {
    return RunRows(component_, std::move(mode), "C:\\VANDREL\\", "TEST.RSL");
}

// As WinExec starts a program of the machine: its host path as argv[0], the command line
// as given in QUILLON_COMMAND_LINE.
void AgentMachine::StartParadox() {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        if (!std::string_view(*entry).starts_with("QUILLON_COMMAND_LINE="))
            environment.emplace_back(*entry);
    }
    environment.push_back(std::string("QUILLON_COMMAND_LINE=") + CommandLine);
    const std::string program = Host("C:\\PDOXWIN5\\PDOXWIN.EXE").string();
    const std::string script = "C:\\VANDREL\\VANDREL.SDL";
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(script.c_str()),
                            nullptr};
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    paradox_ = ::fork();
    if (paradox_ == 0) {
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
}

bool AgentMachine::ParadoxRunning() {
    if (paradox_ <= 0 || exitStatus_)
        return false;
    int status = 0;
    if (::waitpid(paradox_, &status, WNOHANG) != paradox_)
        return true;
    exitStatus_ = status;
    return false;
}

bool AgentMachine::Follow(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        win::WaitAndDispatchMessages(20);
    }
    return true;
}

std::optional<int> AgentMachine::WaitForParadoxEnd(std::chrono::milliseconds limit) {
    if (!Follow([this] { return !ParadoxRunning(); }, limit)) {
        ::kill(paradox_, SIGKILL);
        ::waitpid(paradox_, nullptr, 0);
        paradox_ = -1;
        return std::nullopt;
    }
    win::DispatchMessages(); // what it posted last
    if (!WIFEXITED(*exitStatus_))
        return std::nullopt;
    return WEXITSTATUS(*exitStatus_);
}

win::HWND AgentMachine::WaitForToolbar() {
    win::HWND toolbar = 0;
    Follow(
        [&] {
            toolbar = win::FindWindow(paradox::formmsg::WindowClass, "Quillon Toolbar");
            return toolbar != 0;
        },
        10s);
    return toolbar;
}

void AgentMachine::Play(win::HWND form, win::UINT message, const char* path, win::LPARAM lParam) {
    EXPECT_TRUE(win::PostMessage(form, message, paradox::formmsg::ObjectKey(path), lParam));
}

bool AgentMachine::WaitForMessages(std::size_t count, std::chrono::milliseconds limit) {
    return Follow([&] { return received_.size() >= count; }, limit);
}

void AgentMachine::Edit(std::string_view dosPath, const std::string& from, const std::string& to) {
    const std::filesystem::path file = Host(dosPath);
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

MessageList AgentMachine::Messages() const {
    MessageList messages;
    for (const Received& message : received_) {
        EXPECT_EQ(message.lParam, 0);
        messages.emplace_back(message.message, message.wParam);
    }
    return messages;
}

std::vector<win::JournalEntry>
AgentMachine::Journal(const std::map<std::string, std::string>& wanted) {
    return quillon::test::Matching(quillon::test::ReadJournal(machine_.JournalPath()), wanted);
}

std::vector<std::string> AgentMachine::ErrorDialogs() {
    std::vector<std::string> texts;
    for (const auto& box : Journal({{"kind", "box"}, {"caption", "Error"}}))
        texts.push_back(box.Field("text"));
    return texts;
}

} // namespace agent_test
