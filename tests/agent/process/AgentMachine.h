#pragma once
// A machine as mkmachine makes it (Paradox in C:\PDOXWIN5, the agent in C:\VANDREL), made
// afresh for each test, a window of the test process standing for the component's, a link
// table written by the test, and Paradox started as the component starts it: the agent's
// runs in real processes, seen from the component's side.

#include "tests/agent/LinkTableRows.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/JournalReader.h"
#include "tests/support/ScratchMachine.h"

#include "platform/win/Types.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace agent_test {

using namespace std::chrono_literals;

// Component messages as received: (message, wParam).
using MessageList = std::vector<std::pair<win::UINT, win::WPARAM>>;

struct Received {
    win::UINT message;
    win::WPARAM wParam;
    win::LPARAM lParam;
    std::string wParamClass; // the class of the window wParam names, as it arrived
    friend bool operator==(const Received&, const Received&) = default;
};

class AgentMachine : public ::testing::Test {
public:
    AgentMachine();
    ~AgentMachine() override;

    win::HWND Component() const { return component_; }
    std::filesystem::path Host(std::string_view dosPath) const;
    void WriteLinkTable(const std::vector<LinkRow>& rows);
    std::vector<LinkRow> LinkTableRows();
    // The run's rows for the component's window.
    std::vector<LinkRow> Rows(std::string mode = "ViewSingle");

    // Starts Paradox with the start-up script, as the component's Execute does.
    void StartParadox();
    // Hands the component's window what comes, until done() holds or the time is up;
    // false on time-out.
    bool Follow(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s);
    // Follows the run until Paradox has ended; its exit code, nothing on time-out (it is
    // killed then).
    std::optional<int> WaitForParadoxEnd(std::chrono::milliseconds limit = 30s);
    bool ParadoxRunning();

    // The toolbar's window once it is there (10 s at most), 0 if it never came.
    win::HWND WaitForToolbar();
    // Posts a person's input for the object at path of a form window (FormMessages.h).
    void Play(win::HWND form, win::UINT message, const char* path, win::LPARAM lParam = 0);
    // Follows the run until the component has received `count` messages; false on time-out.
    bool WaitForMessages(std::size_t count, std::chrono::milliseconds limit = 10s);
    // Rewrites a file of the machine with one text replaced by another.
    void Edit(std::string_view dosPath, const std::string& from, const std::string& to);

    // The messages the component's window received, in order: (message, wParam).
    MessageList Messages() const;
    const std::vector<Received>& ReceivedMessages() const { return received_; }

    std::vector<win::JournalEntry> Journal(const std::map<std::string, std::string>& wanted);
    // The texts of Paradox's error dialogs, in order (each "code: text" lines, newest
    // first).
    std::vector<std::string> ErrorDialogs();

private:
    quillon::test::ScratchMachine machine_{"quillon-agent"};
    win::HWND component_ = 0;
    std::vector<Received> received_;
    std::optional<quillon::test::ChildProcess> paradox_;
};

} // namespace agent_test
