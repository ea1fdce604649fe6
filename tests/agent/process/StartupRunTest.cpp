// The start-up script in a real Paradox: what the component receives and what Paradox
// shows when the road to the run fails, and that Paradox ends every time.

#include "tests/agent/process/AgentMachine.h"

#include "platform/win/WindowStation.h"

#include <filesystem>

namespace agent_test {
namespace {

constexpr const char* CommunicationError =
    "1: There has been an error communicating with Quillon.  Please close Paradox.";

class StartupRunTest : public AgentMachine {
protected:
    // Runs Paradox to its end on the table as it stands.
    void Run() {
        StartParadox();
        ASSERT_EQ(WaitForParadoxEnd(), 0);
    }
    void RemoveAgentFile(const char* name) {
        ASSERT_TRUE(std::filesystem::remove(Host("C:\\VANDREL") / name));
    }
    static bool StartsWith(const std::string& text, const std::string& start) {
        return text.starts_with(start);
    }
};

// Nobody is there to tell but the user: Paradox's error dialog shows the code 106 message.
TEST_F(StartupRunTest, WithoutTheLibraryOnlyTheUserIsToldAndParadoxEnds) {
    WriteLinkTable(Rows());
    RemoveAgentFile("VANDREL.LDL");
    Run();
    EXPECT_TRUE(Messages().empty());
    const auto dialogs = ErrorDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_PRED2(StartsWith, dialogs[0],
                 "106: There has been an error opening the main Quillon form.  Cannot continue.");
    EXPECT_TRUE(ErrorTags(LinkTableRows()).empty());
}

// Without the component's handle nothing can reach it: both reports of code 110 end in
// the communication error, and still stand in the link table.
TEST_F(StartupRunTest, WithoutTheComponentsHandleTheReportsEndInTheDialog) {
    WriteLinkTable(Without(Rows(), "QuillonComponentHandle"));
    Run();
    EXPECT_TRUE(Messages().empty());
    const auto dialogs = ErrorDialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    for (const std::string& dialog : dialogs)
        EXPECT_PRED2(StartsWith, dialog,
                     std::string(CommunicationError) + "\n1: The Quillon handle is invalid.");
    EXPECT_EQ(ErrorTags(LinkTableRows()), (std::vector<std::string>{"110", "110"}));
}

// Without the link table the library cannot learn the handle: its 105, then the script's
// 110, end in the communication error; nothing is written, and Paradox ends.
TEST_F(StartupRunTest, WithoutTheLinkTableOnlyTheDialogsTellAndParadoxEnds) {
    Run();
    EXPECT_TRUE(Messages().empty());
    const auto dialogs = ErrorDialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    for (const std::string& dialog : dialogs)
        EXPECT_PRED2(StartsWith, dialog,
                     std::string(CommunicationError) + "\n1: The Quillon handle is invalid.");
    EXPECT_NE(dialogs[0].find("106: There has been an error opening the Quillon with Paradox.  "
                              "Could not locate the Quillon master table."),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Host("C:\\WINDOWS") / "__VANDRL.DB"));
}

TEST_F(StartupRunTest, WithoutTheModeTheComponentHearsOfParadoxAndTwoErrors) {
    WriteLinkTable(Without(Rows(), "QuillonMode"));
    Run();
    ASSERT_EQ(Messages().size(), 3u);
    EXPECT_EQ(ReceivedMessages()[0].message, 1024u);
    EXPECT_NE(ReceivedMessages()[0].wParam, 0u); // Paradox's desktop
    EXPECT_EQ(Messages()[1], (std::pair<win::UINT, win::WPARAM>{1044, 114}));
    EXPECT_EQ(Messages()[2], (std::pair<win::UINT, win::WPARAM>{1044, 117}));
    EXPECT_EQ(ErrorTags(LinkTableRows()), (std::vector<std::string>{"114", "117"}));
    EXPECT_TRUE(ErrorDialogs().empty());
    EXPECT_TRUE(Journal({{"kind", "window"}, {"class", "PDOXWINFORM"}}).empty());
}

TEST_F(StartupRunTest, WithoutTheFormTheComponentHearsCode100) {
    WriteLinkTable(Rows());
    RemoveAgentFile("VANDREL.FDL");
    Run();
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0].first, 1024u);
    EXPECT_EQ(Messages()[1], (std::pair<win::UINT, win::WPARAM>{1044, 100}));
    EXPECT_EQ(ErrorTags(LinkTableRows()), std::vector<std::string>{"100"});
}

// The component's window is gone: every message shows the communication error, once, the
// errors still reach the link table, and Paradox ends.
TEST_F(StartupRunTest, AComponentThatIsGoneSeesNothingAndParadoxStillEnds) {
    const win::HWND gone = win::CreateWindow("TQuillon", "Gone", [](auto...) {});
    win::DestroyWindow(gone);
    std::vector<LinkRow> rows = Without(Rows(), "QuillonMode");
    for (LinkRow& row : rows) {
        if (row.property == "QuillonComponentHandle")
            row.value = std::to_string(gone);
    }
    WriteLinkTable(rows);
    Run();
    EXPECT_TRUE(Messages().empty());
    const auto dialogs = ErrorDialogs();
    ASSERT_EQ(dialogs.size(), 3u); // Paradox open, then the errors 114 and 117
    for (const std::string& dialog : dialogs)
        EXPECT_PRED2(StartsWith, dialog, CommunicationError);
    EXPECT_EQ(ErrorTags(LinkTableRows()), (std::vector<std::string>{"114", "117"}));
}

} // namespace
} // namespace agent_test
