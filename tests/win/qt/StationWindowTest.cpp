// A Qt window bound to the station: found by class and title, acting on what is posted to
// it (the post goes through the station's inbox, as another program's does), and
// journalled when shown and when closed.

#include "platform/win/qt/StationWindow.h"
#include "platform/win/JournalLines.h"
#include "platform/win/WindowStation.h"
#include "tests/support/JournalReader.h"
#include "tests/support/ProcessEvents.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using quillon::test::ProcessEventsUntil;
using win::qt::StationWindow;
namespace journal = win::journal;

// "shown PDOXWINDESKTOP Paradox for Windows", one per window line of the journal.
std::vector<std::string> WindowLines() {
    // Reads the whole journal anew on each call and keeps its order, so a test sees all window
    // events since it started.
    std::vector<std::string> lines;
    const auto entries = quillon::test::ReadJournal(std::getenv("QUILLON_UNATTENDED"));
    for (const auto& entry :
         quillon::test::Matching(entries, {{std::string(journal::kKind), "window"}}))
        lines.push_back(entry.Field("event") + " " + entry.Field("class") + " " +
                        entry.Field("title"));
    return lines;
}

// Posts through the station and runs the loop until `done` holds.
bool PostAndWait(StationWindow& bound, win::UINT message, win::WPARAM wParam,
                 const std::function<bool()>& done) {
    // lParam is always 0 here; a test that needs another value posts by itself. A post that fails
    // gives false at once, without running the loop.
    return win::PostMessage(bound.Handle(), message, wParam, 0) && ProcessEventsUntil(done);
}

class RefusesToClose : public QWidget {
protected:
    // An ignored close event makes Qt leave the widget open and visible, which lets a test tell a
    // request to close from a window that has closed.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

TEST(StationWindow, IsFoundByClassAndTitleAndTakesANewTitle) {
    QWidget window;
    StationWindow bound(window, "PDOXWINDESKTOP", "Paradox for Windows");
    // Binding alone gives the Qt window its title; no SetTitle is needed first.
    EXPECT_EQ(window.windowTitle(), "Paradox for Windows");
    const win::HWND hwnd = bound.Handle();
    ASSERT_NE(hwnd, 0);
    EXPECT_EQ(bound.Handle(), hwnd); // made once
    // Both the class and the title differ in case from what was bound, so the lookup must ignore
    // case in each.
    EXPECT_EQ(win::FindWindow("pdoxwindesktop", "PARADOX FOR WINDOWS"), hwnd);
    bound.SetTitle("Quillon for Paradox");
    // A new title has to reach both sides: the station, where other programs look, and the Qt
    // window.
    EXPECT_EQ(win::GetWindowText(hwnd), "Quillon for Paradox");
    EXPECT_EQ(window.windowTitle(), "Quillon for Paradox");
    EXPECT_TRUE(WindowLines().empty()) << "never shown";
}

TEST(StationWindow, SystemCommandsActOnTheQtWindowAndMinimizingIsNoClosing) {
    QWidget window;
    window.resize(200, 100);
    StationWindow bound(window, "PDOXWINDESKTOP", "Desktop");
    window.show();
    // Each command starts from the state the one before left: minimized, then maximized, then
    // neither, then hidden. Waiting for each state keeps the steps from overlapping.
    EXPECT_TRUE(PostAndWait(bound, win::WM_SYSCOMMAND, win::SC_MINIMIZE,
                            [&] { return window.isMinimized(); }));
    // The low four bits of a system command are the system's own.
    EXPECT_TRUE(PostAndWait(bound, win::WM_SYSCOMMAND, win::SC_MAXIMIZE | 0x2,
                            [&] { return window.isMaximized(); }));
    EXPECT_TRUE(PostAndWait(bound, win::WM_SYSCOMMAND, win::SC_RESTORE,
                            [&] { return !window.isMaximized() && !window.isMinimized(); }));
    EXPECT_TRUE(
        PostAndWait(bound, win::WM_SYSCOMMAND, win::SC_CLOSE, [&] { return !window.isVisible(); }));
    // The QWidget is only hidden and still exists, so its binding stays in the station.
    EXPECT_NE(win::FindWindow("PDOXWINDESKTOP", "Desktop"), 0) << "closing is not destroying";
    // Two lines for four commands: minimizing, maximizing and restoring add none, and only the
    // real close writes "closed".
    EXPECT_EQ(WindowLines(), (std::vector<std::string>{"shown PDOXWINDESKTOP Desktop",
                                                       "closed PDOXWINDESKTOP Desktop"}));
}

TEST(StationWindow, TheProcedureSeesEveryMessageFirstAndTheDefaultKeepsCloseEvents) {
    RefusesToClose window;
    window.show();
    StationWindow bound(window, "PDOXFORM", "Form");
    std::vector<win::UINT> seen;
    // Replaces the handling of messages, so it must pass each one on to DefaultProcedure; without
    // that call SC_CLOSE would never turn into WM_CLOSE and the count below would stop at 2.
    bound.SetProcedure([&](win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
        seen.push_back(message);
        bound.DefaultProcedure(message, wParam, lParam);
    });
    // SC_CLOSE comes back to the procedure as WM_CLOSE, which the window refuses.
    ASSERT_TRUE(PostAndWait(bound, win::WM_USER + 5, 0, [&] { return seen.size() == 1; }));
    // The count goes from 1 to 3 for a single post: WM_SYSCOMMAND itself, then the WM_CLOSE that
    // the default makes of it.
    ASSERT_TRUE(
        PostAndWait(bound, win::WM_SYSCOMMAND, win::SC_CLOSE, [&] { return seen.size() == 3; }));
    EXPECT_EQ(seen, (std::vector<win::UINT>{win::WM_USER + 5, win::WM_SYSCOMMAND, win::WM_CLOSE}));
    // The default asked the widget to close through its close event and respected the refusal.
    EXPECT_TRUE(window.isVisible());
}

TEST(StationWindow, CloseAndCommandGoToTheOwnersActions) {
    QWidget window;
    window.show();
    StationWindow bound(window, "PDOXWINDESKTOP", "Desktop");
    int closes = 0;
    std::vector<std::pair<win::WPARAM, win::LPARAM>> commands;
    bound.SetOnClose([&] { ++closes; });
    bound.SetOnCommand(
        [&](win::WPARAM command, win::LPARAM lParam) { commands.emplace_back(command, lParam); });
    // Posted without waiting. The WM_CLOSE posted next is handled after it, so once closes is 1
    // the command must have arrived too.
    ASSERT_TRUE(win::PostMessage(bound.Handle(), win::WM_COMMAND, 3001, 7));
    EXPECT_TRUE(PostAndWait(bound, win::WM_CLOSE, 0, [&] { return closes == 1; }));
    // wParam and lParam reach the action unchanged and in that order: 3001 and 7.
    EXPECT_EQ(commands, (std::vector<std::pair<win::WPARAM, win::LPARAM>>{{3001, 7}}));
    EXPECT_TRUE(window.isVisible()) << "the owner's close action decides";
}

TEST(StationWindow, AWindowThatGoesWhileShownIsClosedAndLeavesTheStation) {
    // On the heap because the test deletes it while bound still exists; bound must outlive its
    // window without using it.
    auto* window = new QWidget;
    StationWindow bound(*window, "PDOXREPORT", "Report");
    window->show();
    // Kept before the deletion, since Handle() gives 0 afterwards and the old handle is needed to
    // ask the station.
    const win::HWND hwnd = bound.Handle();
    delete window;
    EXPECT_FALSE(win::IsWindow(hwnd));
    EXPECT_EQ(bound.Handle(), 0);
    // The "closed" line is written although nobody called close(): destroying a shown window
    // counts as closing it.
    EXPECT_EQ(WindowLines(),
              (std::vector<std::string>{"shown PDOXREPORT Report", "closed PDOXREPORT Report"}));
}

TEST(StationWindow, BindsAnMdiChild) {
    QMdiArea desktop;
    desktop.resize(400, 300);
    desktop.show();
    // The area wraps the plain widget in a subwindow of its own making, which it owns and which
    // deletes itself on closing. The binding is to that subwindow, not to the widget inside.
    QMdiSubWindow* child = desktop.addSubWindow(new QWidget);
    StationWindow bound(*child, "PDOXREPORT", "Report");
    child->show();
    // Saved while the child lives, because the last wait must outlast both the child and its
    // binding.
    const win::HWND hwnd = bound.Handle();
    EXPECT_TRUE(PostAndWait(bound, win::WM_SYSCOMMAND, win::SC_MAXIMIZE,
                            [&] { return child->isMaximized(); }));
    ASSERT_TRUE(win::PostMessage(hwnd, win::WM_CLOSE, 0, 0));
    // An MDI child is deleted when it closes; its station window goes with it.
    EXPECT_TRUE(ProcessEventsUntil([&] { return !win::IsWindow(hwnd); }));
    EXPECT_EQ(WindowLines(),
              (std::vector<std::string>{"shown PDOXREPORT Report", "closed PDOXREPORT Report"}));
}

} // namespace
