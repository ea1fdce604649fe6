// The toolbar in a real Paradox, played through the station as a person plays it: its
// close box, its diagnostic menu and "~", and Paradox's end, seen from the component.

#include "tests/agent/process/AgentMachine.h"

#include "platform/paradox/form/FormMessages.h"
#include "platform/win/WindowStation.h"

namespace agent_test {
namespace {

using namespace paradox::formmsg;

constexpr const char* TitleBar = "TOOLBAROBJECT.TITLEBAR";
constexpr const char* ControlBox = "TOOLBAROBJECT.CONTROLBOX";

class ToolbarRunTest : public AgentMachine {
protected:
    // A run whose mode starts nothing: the toolbar stays up, with Paradox, and no report.
    win::HWND StartWithoutARun() {
        WriteLinkTable(Rows("Design"));
        StartParadox();
        const win::HWND toolbar = WaitForToolbar();
        EXPECT_NE(toolbar, 0);
        EXPECT_TRUE(WaitForMessages(1));
        return toolbar;
    }
    void ChooseFromTheDiagnosticMenu(win::HWND toolbar, int item) {
        EXPECT_TRUE(win::PostMessage(toolbar, FM_POPUPCHOICE, item, 0));
        Play(toolbar, FM_MOUSERIGHTUP, TitleBar, PackPoint(600, 100));
    }
    win::WPARAM Paradox() const { return ReceivedMessages().at(0).wParam; }
};

TEST_F(ToolbarRunTest, AToolbarThatCannotTakeTheColourSchemeEndsTheRun) {
    Edit("C:\\WINDOWS\\WIN.INI", "ActiveTitle=", "NoActiveTitle=");
    WriteLinkTable(Rows());
    StartParadox();
    ASSERT_EQ(WaitForParadoxEnd(), 0);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[1], (std::pair<win::UINT, win::WPARAM>{1044, 118}));
    EXPECT_EQ(
        Journal({{"kind", "window"}, {"event", "closed"}, {"title", "Quillon Toolbar"}}).size(),
        1u);
    EXPECT_TRUE(ErrorDialogs().empty());
}

// Paradox open carries Paradox's desktop; the close box closes the toolbar only for a
// click that starts and ends on it, and then Paradox closes and ends.
TEST_F(ToolbarRunTest, TheCloseBoxEndsParadoxOnlyForAWholeClick) {
    const win::HWND toolbar = StartWithoutARun();
    EXPECT_EQ(ReceivedMessages().at(0).message, 1024u);
    EXPECT_EQ(ReceivedMessages().at(0).wParamClass, "PDOXWINDESKTOP");

    Play(toolbar, FM_MOUSEDOWN, ControlBox, PackPoint(100, 100));
    Play(toolbar, FM_MOUSEMOVE, TitleBar, PackPoint(600, 100));
    Play(toolbar, FM_MOUSEUP, TitleBar, PackPoint(600, 100));
    ChooseFromTheDiagnosticMenu(toolbar, 6); // "Report change": the toolbar is still there
    ASSERT_TRUE(WaitForMessages(2));
    EXPECT_TRUE(ParadoxRunning());

    Play(toolbar, FM_MOUSEDOWN, ControlBox, PackPoint(100, 100));
    Play(toolbar, FM_MOUSEUP, ControlBox, PackPoint(100, 100));
    ASSERT_EQ(WaitForParadoxEnd(), 0);
    EXPECT_EQ(Messages(), (MessageList{{1024, Paradox()}, {1034, 0}, {1026, 0}}));
    EXPECT_TRUE(ErrorDialogs().empty());
}

// Each item posts its message by hand while Paradox stays; "Handle" shows the handle
// that Paradox open carried. Closing Paradox's desktop then closes the toolbar, which
// tells the component.
TEST_F(ToolbarRunTest, TheDiagnosticMenuSendsEachMessageAndThenTheDesktopEndsTheRun) {
    const win::HWND toolbar = StartWithoutARun();
    const std::pair<int, std::pair<win::UINT, win::WPARAM>> items[] = {
        {2, {1024, Paradox()}}, {3, {1026, 0}}, {4, {1044, 0}},
        {5, {1035, 0}},         {6, {1034, 0}}, {7, {1036, 0}},
    };
    MessageList expected{{1024, Paradox()}};
    for (const auto& [item, message] : items) {
        SCOPED_TRACE(item);
        ChooseFromTheDiagnosticMenu(toolbar, item);
        expected.push_back(message);
        ASSERT_TRUE(WaitForMessages(expected.size()));
    }
    ChooseFromTheDiagnosticMenu(toolbar, 1);
    ASSERT_TRUE(Follow([&] { return !Journal({{"caption", "Paradox Handle"}}).empty(); }));
    EXPECT_EQ(Journal({{"caption", "Paradox Handle"}})[0].Field("text"), std::to_string(Paradox()));
    EXPECT_EQ(Journal({{"kind", "popup"}}).back().List("items"),
              (std::vector<std::string>{"Handle", "Paradox open", "Paradox close", "Paradox error",
                                        "Report open", "Report change", "Report close"}));
    EXPECT_TRUE(ParadoxRunning());

    EXPECT_TRUE(win::PostMessage(static_cast<win::HWND>(Paradox()), win::WM_CLOSE, 0, 0));
    ASSERT_EQ(WaitForParadoxEnd(), 0);
    expected.emplace_back(1026, 0);
    EXPECT_EQ(Messages(), expected);
    EXPECT_TRUE(ErrorDialogs().empty());
}

// "~" ends the run: the library and the toolbar close and Paradox ends, with no error
// left for anyone; the component hears nothing more and finds Paradox gone.
TEST_F(ToolbarRunTest, TildeEndsParadoxWithoutAnError) {
    const win::HWND toolbar = StartWithoutARun();
    Play(toolbar, FM_KEY, "", PackKey(0xC0, '~'));
    ASSERT_EQ(WaitForParadoxEnd(), 0);
    EXPECT_EQ(Messages(), (MessageList{{1024, Paradox()}}));
    EXPECT_TRUE(ErrorDialogs().empty());
    EXPECT_FALSE(win::IsWindow(static_cast<win::HWND>(Paradox())));
}

} // namespace
} // namespace agent_test
