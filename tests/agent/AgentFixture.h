#pragma once
// What the agent's tests share: a scratch machine whose Windows directory holds a real
// link table and whose C:\VANDREL holds the built objects, Paradox's own host around them,
// and the component's window that listens.

#include "LinkTableRows.h"
#include "RecordingHost.h"
#include "tests/support/ScratchMachine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace agent_test {

// Component messages as posted: (message, wParam).
using MessageList = std::vector<std::pair<std::uint16_t, std::uint16_t>>;

constexpr std::uint16_t WmParadoxOpen = 1024;
constexpr std::uint16_t WmParadoxClose = 1026;
constexpr std::uint16_t WmReportChange = 1034;
constexpr std::uint16_t WmReportOpen = 1035;
constexpr std::uint16_t WmReportClose = 1036;
constexpr std::uint16_t WmParadoxError = 1044;

class AgentTest : public ::testing::Test {
public:
    static constexpr pal::WindowHandle ComponentWindow = 0x2345;
    static constexpr const char* CommunicationError =
        "There has been an error communicating with Quillon.  Please close Paradox.";

    // The agent's library and form by their full name (the loader adds the kind's extension).
    static constexpr const char* AgentObject = "C:\\VANDREL\\VANDREL";

    AgentTest();

    // The built objects' folder, C:\VANDREL; a file removed from it is missing.
    std::filesystem::path AgentFolder() const { return machine_.Host("drive_c/VANDREL"); }
    void RemoveObject(const char* file);
    // WIN.INI's [colors], by key ("ActiveTitle" = "0 0 128").
    void WriteColors(const std::map<std::string, std::string>& colors);

    // The link table re-created with these rows, as the component writes it.
    void WriteLinkTable(const std::vector<LinkRow>& rows);
    std::vector<LinkRow> LinkTableRows();
    // The rows of a preview run of SALES.RSL in C:\REPORTS\ with every setting at its
    // default, in the component's order.
    static std::vector<LinkRow> PreviewRows(std::string mode = "ViewSingle") {
        return RunRows(ComponentWindow, std::move(mode));
    }
    static LinkRow HandleRow(std::string value = std::to_string(ComponentWindow)) {
        return agent_test::HandleRow(std::move(value));
    }

    pal::Value OpenLibrary();
    pal::Value Call(const pal::Value& target, const char* method, std::vector<pal::Arg> args = {});
    // The library opened and its Init run against the link table as it stands.
    pal::Value InitedLibrary();

    // The messages posted to the component's window: (message, wParam), lParam always 0.
    MessageList Messages() const;

    quillon::test::ScratchMachine machine_{"quillon-agent-test"};
    RecordingHost host;

private:
    void InstallObjects();
};

} // namespace agent_test
