// PDOXWIN.EXE and PDXRWIN.EXE as other programs see them: the desktop found by class and
// title, commanded and closed from another process, the splash, the editions' menus and
// the command line as Win16 passed it.

#include "platform/win/WinExec.h"
#include "platform/win/WindowStation.h"
#include "tests/paradox/support/ParadoxMachine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace paradox_test {
namespace {

// Most of what the programs did is read from the machine's journal, so each test resets the
// machine first and then sees only its own runs.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ParadoxMachine::Reset(); }

    // Takes the first matching menu entry. Without one the list is empty, so a search for an
    // expected item fails as a test failure and front is not called on an empty list.
    static std::vector<std::string> MenuItems(const std::string& program) {
        const auto menus = ParadoxMachine::Journal(
            {{"kind", "menu"}, {"class", "PDOXWINDESKTOP"}, {"program", program}});
        return menus.empty() ? std::vector<std::string>{} : menus.front().lists.at("items");
    }
};

TEST_F(ProgramTest, DesktopTakesItsTitleObeysSystemCommandsAndEndsOnWmClose) {
    // The title has to be in the file before the start, because the desktop is looked up by it
    // below.
    ParadoxMachine::Write("drive_c/windows/PDOXWIN.INI",
                          "[Properties]\r\nTitle=Quillon for Paradox\r\n");
    ParadoxRun paradox = ParadoxMachine::Start("C:\\PDOXWIN5\\PDOXWIN.EXE -q");
    const win::HWND desktop =
        ParadoxMachine::WaitForWindow("PDOXWINDESKTOP", "Quillon for Paradox");
    ASSERT_NE(desktop, 0);
    // Only the posting is checked here. The close is posted last, behind the three commands.
    for (const win::WPARAM command : {win::SC_MINIMIZE, win::SC_MAXIMIZE, win::SC_RESTORE})
        ASSERT_TRUE(win::PostMessage(desktop, win::WM_SYSCOMMAND, command, 0));
    win::PostMessage(desktop, win::WM_CLOSE, 0, 0);
    // The end of the process is awaited before the window and the journal are looked at, since
    // both change while Paradox is still closing.
    EXPECT_EQ(paradox.Wait(), 0);
    EXPECT_FALSE(win::IsWindow(desktop));
    EXPECT_EQ(ParadoxMachine::Journal({{"kind", "window"},
                                       {"event", "closed"},
                                       {"class", "PDOXWINDESKTOP"},
                                       {"title", "Quillon for Paradox"}})
                  .size(),
              1u);
}

TEST_F(ProgramTest, TheDesktopExistsWhenWinExecReturns) {
    // WinExec reports success with a value above 31. The desktop is then looked up once, without
    // waiting, so it must exist by the time the call returns.
    ASSERT_GE(win::WinExec("C:\\PDOXWIN5\\PDOXWIN.EXE -q", win::SW_SHOWNORMAL), 32);
    const win::HWND desktop = win::FindWindow("PDOXWINDESKTOP", "Paradox for Windows");
    ASSERT_NE(desktop, 0);
    // WinExec gives no run to wait on, so the closed entry in the journal tells that the desktop
    // went away.
    win::PostMessage(desktop, win::WM_CLOSE, 0, 0);
    EXPECT_TRUE(ParadoxMachine::WaitForJournal(
        {{"kind", "window"}, {"event", "closed"}, {"class", "PDOXWINDESKTOP"}}));
}

TEST_F(ProgramTest, TheProgramsOwnServicesToDeliveredObjects) {
    std::vector<std::pair<win::UINT, win::WPARAM>> received;
    // A window of this process serves as the receiver for the script's post. The script learns its
    // handle from the Probe entry written to WIN.INI below, so the window must be created first.
    const win::HWND probe = win::CreateWindow(
        "PROBE", "probe",
        [&](win::HWND, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
            // The lParam of 99 marks the script's own message, and whatever else reaches the probe
            // is ignored.
            if (lParam == 99)
                received.emplace_back(message, wParam);
        });
    ASSERT_NE(probe, 0);
    ParadoxMachine::Write("drive_c/windows/WIN.INI",
                          "[colors]\r\nActiveTitle=0 0 128\r\n[Tests]\r\n"
                          "Probe=" +
                              std::to_string(probe) + "\r\n");
    ParadoxRun paradox =
        ParadoxMachine::Start("C:\\PDOXWIN5\\PDOXWIN.EXE -q C:\\TESTS\\SERVICES.SDL");
    const win::HWND desktop = ParadoxMachine::WaitForWindow("PDOXWINDESKTOP");
    // Messages are dispatched here until the first marked one arrives. After 200 rounds the loop
    // gives up, so a script that never posts fails the comparison below instead of hanging the
    // test.
    for (int i = 0; i < 200 && received.empty(); ++i)
        win::WaitAndDispatchMessages(50);
    EXPECT_EQ(paradox.Wait(), 0);
    win::DestroyWindow(probe);
    EXPECT_EQ(received, (std::vector<std::pair<win::UINT, win::WPARAM>>{{0x0405, 7}}));

    const auto results = ParadoxMachine::Results();
    EXPECT_EQ(results.at("windows directory"), "C:\\WINDOWS");
    // The script's handle for the desktop must be the same number that this process found from
    // outside.
    EXPECT_EQ(results.at("desktop"), std::to_string(desktop));
    EXPECT_EQ(results.at("active title"), "0 0 128");
    EXPECT_EQ(results.at("missing key"), "''");
    EXPECT_EQ(results.at("other file"), "Paradox for Windows");
    EXPECT_EQ(results.at("post"), "True");
    EXPECT_EQ(results.at("post to no window"), "False");
    EXPECT_EQ(results.at("slept"), "at least 300 ms");
    EXPECT_EQ(ParadoxMachine::Journal({{"kind", "box"},
                                       {"type", "error"},
                                       {"icon", "stop"},
                                       {"caption", "Stop"},
                                       {"text", "A stop box."}})
                  .size(),
              1u);
    // Each About box came while the script gave way, before what it reported next.
    std::vector<std::string> order;
    // Other result boxes are left out, so that only the two pauses and the About boxes they let
    // through remain to be compared.
    for (const auto& box : ParadoxMachine::Journal({{"kind", "box"}}))
        if (box.Field("caption") == "About Paradox" || box.Field("text").starts_with("yielded") ||
            box.Field("text").starts_with("slept"))
            order.push_back(box.Field("caption"));
    EXPECT_EQ(order,
              (std::vector<std::string>{"About Paradox", "Result", "About Paradox", "Result"}));
}

TEST_F(ProgramTest, ExitFromTheMenuByCommandNumberEndsParadox) {
    ParadoxRun paradox = ParadoxMachine::Start("C:\\PDOXWIN5\\PDOXWIN.EXE -q");
    const win::HWND desktop = ParadoxMachine::WaitForWindow("PDOXWINDESKTOP");
    ASSERT_NE(desktop, 0);
    // 1009 is the number the menu lists for E&xit, so this is what choosing the item would send.
    win::PostMessage(desktop, win::WM_COMMAND, 1009, 0);
    EXPECT_EQ(paradox.Wait(), 0);
}

TEST_F(ProgramTest, SplashUnlessQuietAndTheStartupScriptDoesNotWaitForIt) {
    ASSERT_EQ(ParadoxMachine::Run("C:\\PDOXWIN5\\PDOXWIN.EXE C:\\TESTS\\ERRORS.SDL"), 0);
    std::vector<std::string> order;
    // The script counts only while exactly one entry is recorded, that is, after the splash was
    // shown and before it closed. The first result makes it two, so later results add nothing. Had
    // the splash closed first, there would be two entries already and no script among them.
    for (const auto& entry : ParadoxMachine::Journal())
        if (entry.Field("class") == "PDOXSPLASH")
            order.push_back("splash " + entry.Field("event"));
        else if (entry.Field("caption") == "Result" && order.size() == 1)
            order.push_back("script");
    // The splash shows for a second; the script ran and ended Paradox before that.
    EXPECT_EQ(order, (std::vector<std::string>{"splash shown", "script", "splash closed"}));

    // The first run left splash entries in the journal, which would spoil the check that the quiet
    // run has none.
    ParadoxMachine::Reset();
    ASSERT_EQ(ParadoxMachine::Run("C:\\PDOXWIN5\\PDOXWIN.EXE -q C:\\TESTS\\EXIT.SDL"), 0);
    EXPECT_TRUE(ParadoxMachine::Journal({{"kind", "window"}, {"class", "PDOXSPLASH"}}).empty());
    EXPECT_EQ(ParadoxMachine::Journal({{"kind", "window"}, {"class", "PDOXWINDESKTOP"}}).size(),
              2u); // shown, and closed as Paradox ended
}

TEST_F(ProgramTest, TheRuntimeEditionHasNoDevelopmentCommands) {
    // Both editions write to the same journal, with no reset between the runs; MenuItems tells
    // them apart by the program's name.
    ASSERT_EQ(ParadoxMachine::Run("C:\\PDOXWIN5\\PDOXWIN.EXE -q C:\\TESTS\\EXIT.SDL"), 0);
    ASSERT_EQ(ParadoxMachine::Run("C:\\PDOXWIN5\\PDXRWIN.EXE -q C:\\TESTS\\EXIT.SDL"), 0);
    // An item is written as its menu, a slash, its text, and the command number after an equals
    // sign.
    const std::string workingDirectory = "&File/&Working Directory...=1003";
    const auto full = MenuItems("PDOXWIN.EXE");
    const auto runtime = MenuItems("PDXRWIN.EXE");
    EXPECT_NE(std::find(full.begin(), full.end(), workingDirectory), full.end());
    EXPECT_EQ(std::find(runtime.begin(), runtime.end(), workingDirectory), runtime.end());
    // These items must be in both menus. That also proves the runtime's list was not simply empty,
    // in which case the missing command above would mean nothing.
    for (const char* item : {"&File/&Open Report...=1001", "&File/&Play Script...=1002",
                             "&File/E&xit=1009", "&Window/&Cascade=2001", "&Help/&About...=3001"}) {
        EXPECT_NE(std::find(runtime.begin(), runtime.end(), item), runtime.end()) << item;
        EXPECT_NE(std::find(full.begin(), full.end(), item), full.end()) << item;
    }
}

TEST_F(ProgramTest, CommandLineAsWin16PassedItWithRunsOfBlanks) {
    // Several blanks stand between the arguments, and none of them may be taken for an empty
    // argument. The -z must not keep the switches after it from working: -q still suppresses the
    // splash, and the script still runs.
    ASSERT_EQ(ParadoxMachine::Run(
                  "C:\\PDOXWIN5\\PDOXWIN.EXE  -z  -q   -w C:\\WORK   C:\\TESTS\\PLACES.SSL"),
              0);
    EXPECT_EQ(ParadoxMachine::Results()["PLACE"], "work");
    EXPECT_TRUE(ParadoxMachine::Journal({{"kind", "window"}, {"class", "PDOXSPLASH"}}).empty());
}

TEST_F(ProgramTest, AMissingWorkingDirectoryIsSaidAndTheStartGoesOn) {
    // The script is given by its full path, so it can be found without the working directory, and
    // the exit code 0 shows that the start got as far as running it.
    ASSERT_EQ(
        ParadoxMachine::Run("C:\\PDOXWIN5\\PDOXWIN.EXE -q -w C:\\NOWHERE C:\\TESTS\\EXIT.SDL"), 0);
    EXPECT_EQ(
        ParadoxMachine::Journal({{"kind", "box"},
                                 {"type", "error"},
                                 {"text", "The working directory C:\\NOWHERE does not exist."}})
            .size(),
        1u);
}

} // namespace
} // namespace paradox_test
