// A form of the tests in a real PDOXWIN.EXE, played from this process through the station
// as a person would play it: a button pressed, the title bar dragged, a pop-up menu
// answered, a key typed; its timer ticks, and its close runs once as Paradox ends.

#include "platform/paradox/form/FormMessages.h"
#include "platform/win/WindowStation.h"
#include "tests/paradox/form/TestDesign.h"
#include "tests/paradox/support/ParadoxMachine.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace paradox_test {
namespace {

using namespace paradox::formmsg;

class FormProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ParadoxMachine::Reset(); }

    static std::size_t Found(const std::string& result) {
        return ParadoxMachine::Journal({{"kind", "box"}, {"caption", "Result"}, {"text", result}})
            .size();
    }
    // Posts input for the object at `path` and waits (10 s at most) until one more
    // "Result" box of `result` came.
    static void PlayUntil(win::HWND form,
                          const std::vector<std::pair<win::UINT, win::LPARAM>>& input,
                          const std::string& path, const std::string& result) {
        const std::size_t wanted = Found(result) + 1;
        for (const auto& [message, lParam] : input)
            ASSERT_TRUE(win::PostMessage(form, message, ObjectKey(path), lParam));
        quillon::test::WaitUntil([&] { return Found(result) >= wanted; }, 10s);
        EXPECT_EQ(Found(result), wanted) << result;
    }
};

TEST_F(FormProgramTest, AnotherProcessPlaysTheUserOnAFormOfARealParadox) {
    ParadoxRun paradox = ParadoxMachine::Start("C:\\PDOXWIN5\\PDOXWIN.EXE -q C:\\TESTS\\FORMS.SDL");
    const win::HWND form = ParadoxMachine::WaitForWindow(WindowClass, formtest::FormTitle);
    ASSERT_NE(form, 0);
    EXPECT_TRUE(ParadoxMachine::WaitForJournal({{"kind", "window"},
                                                {"event", "shown"},
                                                {"class", WindowClass},
                                                {"title", formtest::FormTitle}}));

    PlayUntil(form, {{FM_MOUSEDOWN, PackPoint(100, 100)}, {FM_MOUSEUP, PackPoint(100, 100)}},
              formtest::Button, "pushed=ToolbarObject.NextButton");

    // Each move keeps the point grabbed in the title bar under the mouse.
    PlayUntil(form, {{FM_MOUSEDOWN, PackPoint(600, 150)}, {FM_MOUSEMOVE, PackPoint(1050, 450)}},
              formtest::TitleBar, "grabbed=600,150");
    const std::string first = ParadoxMachine::Results().at("position");
    PlayUntil(form, {{FM_MOUSEMOVE, PackPoint(300, 300)}}, formtest::TitleBar, "grabbed=600,150");
    const std::string second = ParadoxMachine::Results().at("position");
    int left[2], top[2], width[2], height[2];
    ASSERT_EQ(std::sscanf(first.c_str(), "%d,%d %d,%d", &left[0], &top[0], &width[0], &height[0]),
              4);
    ASSERT_EQ(std::sscanf(second.c_str(), "%d,%d %d,%d", &left[1], &top[1], &width[1], &height[1]),
              4);
    EXPECT_EQ(left[1] - left[0], -300);
    EXPECT_EQ(top[1] - top[0], 150);
    EXPECT_EQ(width[1], width[0]);
    EXPECT_EQ(height[1], height[0]);
    ASSERT_TRUE(
        win::PostMessage(form, FM_MOUSEUP, ObjectKey(formtest::TitleBar), PackPoint(600, 150)));

    PlayUntil(form, {{FM_MOUSERIGHTUP, PackPoint(600, 150)}}, formtest::TitleBar, "chosen=nothing");
    ASSERT_TRUE(win::PostMessage(form, FM_POPUPCHOICE, 3, 0));
    PlayUntil(form, {{FM_MOUSERIGHTUP, PackPoint(600, 150)}}, formtest::TitleBar,
              "chosen=Paradox close");
    const auto popUps = ParadoxMachine::Journal({{"kind", "popup"}, {"answer", "Paradox close"}});
    ASSERT_EQ(popUps.size(), 1u);
    EXPECT_EQ(popUps.front().List("items"),
              (std::vector<std::string>{"Handle", "Paradox open", "Paradox close"}));

    PlayUntil(form, {{FM_KEY, PackKey(0xC0, '~')}}, "", "key=~");
    EXPECT_TRUE(ParadoxMachine::WaitForJournal(
        {{"kind", "box"}, {"caption", "Result"}, {"text", "ticks=3"}}));

    const win::HWND desktop = win::FindWindow("PDOXWINDESKTOP", nullptr);
    ASSERT_TRUE(win::PostMessage(desktop, win::WM_CLOSE, 0, 0));
    EXPECT_EQ(paradox.Wait(), 0);
    EXPECT_EQ(Found("closed=once"), 1u);
    EXPECT_EQ(ParadoxMachine::Journal({{"kind", "window"},
                                       {"event", "closed"},
                                       {"class", WindowClass},
                                       {"title", formtest::FormTitle}})
                  .size(),
              1u);
    EXPECT_TRUE(ParadoxMachine::ErrorDialogs().empty());
}

} // namespace
} // namespace paradox_test
