/*
 * Plays the component's side against a real Paradox process on a machine built by mkmachine. The
 * constructor builds the machine and opens a window that stands for the component; StartParadox
 * then runs the program with the start-up script. What the process posts reaches received_ while
 * messages are being dispatched, so the waiting methods all go through Follow, which keeps
 * dispatching until a condition holds or time runs out. Messages, the journal and the link table
 * are read to see what the run did.
 */
#include "tests/agent/process/AgentMachine.h"

#include "platform/paradox/form/FormMessages.h"
#include "platform/win/Machine.h"
#include "platform/win/WindowStation.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace agent_test {

namespace {

// The component's command line for a report run with no switches: the program, three
// blanks and the start-up script.
constexpr const char* CommandLine = "C:\\PDOXWIN5\\PDOXWIN.EXE   C:\\VANDREL\\VANDREL.SDL";

} // namespace

AgentMachine::AgentMachine() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A failure throws. The destructor does not run then, but the window is created after this
    // step, so none is left behind.
    if (quillon::test::ChildProcess({MKMACHINE_PATH}).Wait() != 0)
        throw std::runtime_error("mkmachine failed");
    component_ = win::CreateWindow(
        "TQuillon", "Component",
        [this](win::HWND, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
            // The class name is looked up on arrival, because the window that wParam may name can
            // be gone by the time a test looks.
            received_.push_back({message, wParam, lParam, win::GetClassName(wParam)});
        });
    if (component_ == 0)
        throw std::runtime_error("no window for the component");
}

AgentMachine::~AgentMachine() {
    paradox_.reset(); // kills a Paradox still running
    win::DestroyWindow(component_);
}

// Turns a path of the machine into one of the host, and throws where there is none instead of
// handing back an empty result.
std::filesystem::path AgentMachine::Host(std::string_view dosPath) const {
    const auto host = win::ToHostPath(dosPath);
    if (!host)
        throw std::runtime_error("no host path for " + std::string(dosPath));
    return *host;
}

void AgentMachine::WriteLinkTable(const std::vector<LinkRow>& rows) {
    // Qualified because the member of the same name hides the free function.
    agent_test::WriteLinkTable(Host("C:\\WINDOWS") / "__VANDRL.DB", rows);
}

std::vector<LinkRow> AgentMachine::LinkTableRows() {
    return ReadLinkTable(Host("C:\\WINDOWS\\__VANDRL.DB"));
}

std::vector<LinkRow> AgentMachine::Rows(std::string mode) {
    // The rows carry this window's handle, which directs the messages of the run here.
    return RunRows(component_, std::move(mode), "C:\\VANDREL\\", "TEST.RSL");
}

// As WinExec starts a program of the machine: its host path as argv[0], the command line
// as given in QUILLON_COMMAND_LINE.
void AgentMachine::StartParadox() {
    // emplace first destroys a process held from an earlier start.
    paradox_.emplace(std::vector<std::string>{Host("C:\\PDOXWIN5\\PDOXWIN.EXE").string(),
                                              "C:\\VANDREL\\VANDREL.SDL"},
                     quillon::test::ChildOptions{{{"QUILLON_COMMAND_LINE", CommandLine}}, {}, {}});
}

bool AgentMachine::ParadoxRunning() {
    return paradox_ && paradox_->Running();
}

// The condition is tested before the time, so one that holds already succeeds without waiting, and
// a message dispatched in the last round still counts.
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
    // If Paradox was never started the wait is skipped. One that outlasts the limit is dropped
    // here, and both cases give no value.
    if (!paradox_ || !Follow([this] { return !ParadoxRunning(); }, limit)) {
        paradox_.reset();
        return std::nullopt;
    }
    // The process may end with messages still waiting in the queue; without this they would be
    // missing from Messages.
    win::DispatchMessages(); // what it posted last
    const auto status = paradox_->Wait();
    // A negative status is not an exit code of the program and is returned as no value.
    if (!status || *status < 0)
        return std::nullopt;
    return status;
}

win::HWND AgentMachine::WaitForToolbar() {
    win::HWND toolbar = 0;
    Follow(
        [&] {
            toolbar = win::FindWindow(paradox::formmsg::WindowClass, "Quillon Toolbar");
            return toolbar != 0;
        },
        10s);
    // Still 0 if no toolbar appeared within ten seconds.
    return toolbar;
}

void AgentMachine::Play(win::HWND form, win::UINT message, const char* path, win::LPARAM lParam) {
    // The object's path travels as a key in wParam. The message is posted, so this returns before
    // the form has acted on it.
    EXPECT_TRUE(win::PostMessage(form, message, paradox::formmsg::ObjectKey(path), lParam));
}

bool AgentMachine::WaitForMessages(std::size_t count, std::chrono::milliseconds limit) {
    // The count covers all messages since the machine was made, not just new ones.
    return Follow([&] { return received_.size() >= count; }, limit);
}

void AgentMachine::Edit(std::string_view dosPath, const std::string& from, const std::string& to) {
    const std::filesystem::path file = Host(dosPath);
    // Binary on both sides, so that line ends stay as they are.
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find(from);
    // A text that is not found fails before anything is written. Otherwise the first occurrence
    // alone is replaced.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

MessageList AgentMachine::Messages() const {
    MessageList messages;
    for (const Received& message : received_) {
        // lParam must be 0 in each message and is checked here, as the returned pairs leave it
        // out.
        EXPECT_EQ(message.lParam, 0);
        messages.emplace_back(message.message, message.wParam);
    }
    return messages;
}

std::vector<win::JournalEntry>
AgentMachine::Journal(const std::map<std::string, std::string>& wanted) {
    // The journal is read afresh at each call, so later entries show up.
    return quillon::test::Matching(quillon::test::ReadJournal(machine_.JournalPath()), wanted);
}

std::vector<std::string> AgentMachine::ErrorDialogs() {
    std::vector<std::string> texts;
    for (const auto& box : Journal({{"kind", "box"}, {"caption", "Error"}}))
        texts.push_back(box.Field("text"));
    return texts;
}

} // namespace agent_test
