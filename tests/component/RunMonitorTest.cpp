// Following a run with a real second process in the agent's place.

#include "ComponentFixture.h"

#include "platform/win/WinExec.h"
#include "platform/win/WindowStation.h"

#include <signal.h>

#include <algorithm>
#include <sstream>

namespace quillon_test {
namespace {

using Vandrel::TQuillon;

// Follows runs of a real second process and checks which events the component raises, in what
// order and how often. SetFakeActions scripts the process, Execute starts it, and pumping delivers
// both the agent's posted messages and the component's own poll ticks, whose handlers add to the
// event list. A run can end through the agent's close message, a tick that finds the window or
// process gone, a time-out, a close command or the component's destruction. Whichever comes first,
// ParadoxClose may be raised once at most.
class RunMonitorTest : public ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        // A short interval, so that many ticks fit into the pump waits used below.
        quillon->SetPollFrequency(20);
    }
    // Compares the whole text, so an error event matches only with its code and message.
    bool Saw(const std::string& event) {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    bool WaitFor(const std::string& event) {
        return PumpUntil([&] { return Saw(event); });
    }
    // Takes the process id from the fourth word of the first "started" line, after the program
    // name and one more word. It returns 0 when nothing has started, and callers must rule that
    // out before they signal, because kill with 0 reaches the caller's whole process group.
    int FakePid() {
        const auto lines = ParadoxLogLines("started ");
        if (lines.empty())
            return 0;
        std::istringstream in(lines.front());
        std::string started, name, pidWord;
        int pid = 0;
        in >> started >> name >> pidWord >> pid;
        return pid;
    }
    size_t Count(const std::string& event) {
        return static_cast<size_t>(std::count(events.begin(), events.end(), event));
    }
};

// The agent's close undoes the whole run: the handle is forgotten, polling stops, the window title
// is put back and the splash entry is emptied.
TEST_F(RunMonitorTest, APreviewRunRaisesTheAgentsEventsInOrder) {
    SetFakeActions("open,reportopen,reportchange,reportclose,close");
    quillon->Execute();
    ASSERT_TRUE(WaitFor("ParadoxClose"));
    EXPECT_EQ(events, (std::vector<std::string>{"ParadoxOpen", "ReportOpen", "ReportChange",
                                                "ReportClose", "ParadoxClose"}));
    EXPECT_FALSE(quillon->IsParadoxOpen());
    EXPECT_EQ(quillon->ParadoxHandle(), 0);
    EXPECT_FALSE(quillon->EnablePoll());
    EXPECT_EQ(Profile("PDOXWIN.INI", "Properties", "Title"), "Paradox for Windows");
    EXPECT_EQ(Profile("WIN.INI", "PDOXWIN", "MyOwnSplashScreen"), "");
}

// The agent sends a bare number and the component supplies the text, unlike a failed start, which
// reports code 0 with a text of its own.
TEST_F(RunMonitorTest, AnAgentErrorCarriesItsCodeAndTheFixedText) {
    SetFakeActions("open,error:107,close");
    quillon->Execute();
    ASSERT_TRUE(WaitFor("ParadoxClose"));
    EXPECT_TRUE(Saw("ParadoxError 107 A Paradox error has occurred."));
}

TEST_F(RunMonitorTest, TheTimeOutComesAtTheTickAfterTheAllowedPolls) {
    // The sleep keeps the process alive well past the time-out. If it exited, the run would end as
    // a dead Paradox instead.
    SetFakeActions("nowindow,sleep:3000");
    // Three polls are allowed, so ticks one to three pass and the fourth raises the time-out. That
    // is why the handler sees a count of 4.
    quillon->SetPollsBeforeTimeout(3);
    int countAtTimeout = -1;
    // The handler has to record the event name itself, because it takes the place of the fixture's
    // handler.
    quillon->SetOnParadoxTimeout(vcl::TNotifyEvent([&](vcl::TObject*) {
        countAtTimeout = quillon->PollCount();
        events.push_back("ParadoxTimeout");
    }));
    quillon->Execute();
    ASSERT_TRUE(WaitFor("ParadoxTimeout"));
    EXPECT_EQ(countAtTimeout, 4);
    PumpFor(100);
    // No window was known, so the close handling raises nothing; it still untags.
    EXPECT_EQ(events, std::vector<std::string>{"ParadoxTimeout"});
    EXPECT_FALSE(quillon->EnablePoll());
    EXPECT_EQ(Profile("PDOXWIN.INI", "Properties", "Title"), "Paradox for Windows");
}

// With a window known, the time-out goes on to raise ParadoxClose as well, which the run in the
// previous test, without one, does not.
TEST_F(RunMonitorTest, ATimeOutWithAWindowFoundAtTheStartAlsoClosesTheRun) {
    // A Paradox desktop already up under the tag title is what the start finds.
    WriteFile("drive_c/windows/PDOXWIN.INI",
              "[Properties]\nTitle=Quillon for Paradox\n[Quillon]\nOldTitle=Paradox for Windows\n");
    ::setenv("FAKE_PARADOX_ACTIONS", "wait", 1);
    // WinExec reports failure through values below 32.
    ASSERT_GE(win::WinExec("C:\\PDOXWIN5\\PDOXWIN.EXE", win::SW_SHOWNORMAL), 32);
    // The desktop must exist before Execute, because the run looks for it while starting.
    ASSERT_TRUE(PumpUntil([] { return win::FindWindow("PDOXWINDESKTOP", nullptr) != 0; }));

    // The run's own process makes no window, so a handle known after Execute can only be that of
    // the desktop started above.
    SetFakeActions("nowindow");
    quillon->SetPollsBeforeTimeout(2);
    quillon->Execute();
    ASSERT_NE(quillon->ParadoxHandle(), 0);
    ASSERT_TRUE(WaitFor("ParadoxClose"));
    EXPECT_EQ(events, (std::vector<std::string>{"ParadoxTimeout", "ParadoxClose"}));
}

TEST_F(RunMonitorTest, OpeningParadoxKnowsItsDesktopAtOnceAndNoticesItsClose) {
    // This Paradox makes its desktop before it first waits for messages, as Paradox does.
    SetFakeActions("wait");
    // In this mode no report script is passed and the fake has no open action, so the window must
    // be found without an agent's message, and no ParadoxOpen is expected.
    quillon->SetQuillonMode(Vandrel::rmOpenFullParadox);
    quillon->Execute();
    const win::HWND desktop = win::FindWindow("PDOXWINDESKTOP", "Quillon for Paradox");
    ASSERT_NE(desktop, 0);
    EXPECT_EQ(quillon->ParadoxHandle(), desktop) << "known right after Execute";
    EXPECT_EQ(ParadoxLogLines("desktop ").at(0),
              "desktop " + std::to_string(desktop) + " Quillon for Paradox");
    win::PostMessage(desktop, win::WM_CLOSE, 0, 0); // the user closes Paradox
    // The script has no close action either, so noticing the end is left to the polling.
    ASSERT_TRUE(WaitFor("ParadoxClose"));
    EXPECT_EQ(events, std::vector<std::string>{"ParadoxClose"});
    EXPECT_EQ(quillon->ParadoxHandle(), 0);
    EXPECT_FALSE(quillon->EnablePoll());
}

TEST_F(RunMonitorTest, NoTimeOutWhenPollsBeforeTimeoutIsZero) {
    SetFakeActions("nowindow,sleep:2000");
    // Zero switches the time-out off. Polling stays enabled, but its ticks are not counted, so the
    // count is still 0 after many intervals.
    quillon->SetPollsBeforeTimeout(0);
    quillon->Execute();
    PumpFor(300);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(quillon->PollCount(), 0);
    EXPECT_TRUE(quillon->EnablePoll());
}

// Before its window is known the instance WinExec returned tells: a Paradox that died at
// once ends the run at the next tick, as a vanished window does, not at the time-out.
TEST_F(RunMonitorTest, AParadoxDeadBeforeItsWindowIsKnownIsNoticedAtTheNextTick) {
    const std::pair<const char*, Vandrel::TQuillonMode> cases[] = {
        {"nowindow", Vandrel::rmPrintSingle},
        {"nowindow,sleep:300", Vandrel::rmViewSingle},
        {"nowindow", Vandrel::rmOpenFullParadox},
    };
    for (const auto& [actions, mode] : cases) {
        SCOPED_TRACE(actions);
        events.clear();
        Reset();
        SetFakeActions(actions);
        quillon->SetQuillonMode(mode);
        // Set far out of reach, so that a ParadoxClose here cannot be owed to the time-out.
        quillon->SetPollsBeforeTimeout(1000);
        quillon->Execute();
        EXPECT_EQ(quillon->ParadoxHandle(), 0);
        // The start itself succeeded. This value is all the component has to recognise the process
        // by while no window is known.
        EXPECT_GE(quillon->ParadoxInstance(), 32);
        ASSERT_TRUE(WaitFor("ParadoxClose"));
        // Further ticks get their chance to raise a second close, or a late time-out, before the
        // list is compared.
        PumpFor(100);
        EXPECT_EQ(events, std::vector<std::string>{"ParadoxClose"});
        EXPECT_LT(quillon->PollCount(), 1000);
        EXPECT_FALSE(quillon->IsParadoxOpen());
        EXPECT_FALSE(quillon->WaitingForAgent());
        EXPECT_FALSE(quillon->EnablePoll());
        EXPECT_EQ(Profile("PDOXWIN.INI", "Properties", "Title"), "Paradox for Windows");
    }
}

// SIGKILL leaves the process no chance to post a close message, so a poll tick has to find the
// window gone.
TEST_F(RunMonitorTest, AKilledParadoxIsNoticedAtTheNextTickOnce) {
    SetFakeActions("open,wait");
    quillon->Execute();
    ASSERT_TRUE(WaitFor("ParadoxOpen"));
    const int pid = FakePid();
    // Guards the kill below against an id of 0.
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGKILL);
    ASSERT_TRUE(WaitFor("ParadoxClose"));
    PumpFor(100);
    EXPECT_EQ(Count("ParadoxClose"), 1u);
}

TEST_F(RunMonitorTest, EveryPathToTheCloseHandlingRaisesOneClose) {
    // The agent announces its close twice and then stays alive, so the second message and the
    // later CloseParadoxWindow both meet a run that is already closed.
    SetFakeActions("open,close,close,wait");
    quillon->Execute();
    ASSERT_TRUE(WaitFor("ParadoxClose"));
    PumpFor(100);
    quillon->CloseParadoxWindow();
    PumpFor(100);
    EXPECT_EQ(Count("ParadoxClose"), 1u);
    EXPECT_TRUE(ParadoxLogLines("msg 16 ").empty()) << "no WM_CLOSE without a known window";
}

// The log shows the message number, wParam and lParam. 274 is WM_SYSCOMMAND, and 61472, 61488 and
// 61728 are SC_MINIMIZE, SC_MAXIMIZE and SC_RESTORE.
TEST_F(RunMonitorTest, WindowCommandsPostOneSysCommandEach) {
    SetFakeActions("open,wait");
    quillon->Execute();
    ASSERT_TRUE(WaitFor("ParadoxOpen"));
    const std::pair<Vandrel::TParadoxMessages, const char*> commands[] = {
        {Vandrel::pmMinimize, "msg 274 61472 0"},
        {Vandrel::pmMaximize, "msg 274 61488 0"},
        {Vandrel::pmRestore, "msg 274 61728 0"},
    };
    for (const auto& [command, line] : commands) {
        SCOPED_TRACE(line);
        quillon->SetParadoxMessage(command);
        quillon->SendParadoxMessage();
        // Captured by name: clang 14 captures no structured binding.
        ASSERT_TRUE(PumpUntil([&, line = line] { return !ParadoxLogLines(line).empty(); }));
    }
    // Three commands and three lines in total: none was posted twice.
    EXPECT_EQ(ParadoxLogLines("msg 274 ").size(), 3u);
    EXPECT_TRUE(events == std::vector<std::string>{"ParadoxOpen"});

    // Closing raises the close before Paradox has gone.
    quillon->SetParadoxMessage(Vandrel::pmClose);
    quillon->SendParadoxMessage();
    // Read without pumping, so the event must come from the call itself. The wait that follows
    // shows that Paradox is sent its WM_CLOSE too.
    EXPECT_EQ(events.back(), "ParadoxClose");
    ASSERT_TRUE(PumpUntil([&] { return !ParadoxLogLines("msg 16 0 0").empty(); }));

    quillon->SetParadoxMessage(Vandrel::pmMinimize);
    quillon->SendParadoxMessage(); // no window known: nothing is posted
    PumpFor(100);
    EXPECT_EQ(ParadoxLogLines("msg 274 ").size(), 3u);
}

TEST_F(RunMonitorTest, DestroyingTheComponentWithALiveWindowClosesTheRun) {
    SetFakeActions("open,wait");
    quillon->Execute();
    ASSERT_TRUE(WaitFor("ParadoxOpen"));
    // Deleting the form destroys the component it owns. A new form takes its place for the
    // fixture's tear-down.
    delete form;
    form = new vcl::TForm(vcl::Application);
    EXPECT_EQ(Count("ParadoxClose"), 1u);
    EXPECT_TRUE(ParadoxLogLines("msg 16 ").empty()) << "Paradox itself is not closed";
}

TEST_F(RunMonitorTest, MessagesDuringTheTearDownRaiseTheirEventsButNoSecondClose) {
    SetFakeActions("open,wait");
    quillon->Execute();
    ASSERT_TRUE(WaitFor("ParadoxOpen"));
    // Kept in a variable, because the component is gone when the window is checked at the end.
    const win::HWND self = quillon->Handle();
    // The close handler pumps messages as a box would, while the agent still posts; the
    // open and close at the end would start a second close handling if one could.
    quillon->SetOnParadoxClose(vcl::TNotifyEvent([&](vcl::TObject*) {
        events.push_back("ParadoxClose");
        // A second close would still be recorded and fail the comparison, but it posts nothing
        // more, so the handler cannot keep calling itself.
        if (Count("ParadoxClose") > 1)
            return;
        const std::pair<win::UINT, win::WPARAM> posts[] = {
            {Vandrel::WM_REPORTOPEN, 0},   {Vandrel::WM_REPORTCHANGE, 0},
            {Vandrel::WM_PARADOXERROR, 5}, {Vandrel::WM_PARADOXOPEN, 999},
            {Vandrel::WM_PARADOXCLOSE, 0},
        };
        for (const auto& [msg, wParam] : posts)
            win::PostMessage(self, msg, wParam, 0);
        // WM_PARADOXCLOSE was posted behind the open message, so pumping continues a little after
        // ParadoxOpen to have it handled as well.
        PumpUntil([&] { return Saw("ParadoxOpen"); });
        PumpFor(50);
    }));
    // The ParadoxOpen of the start must be dropped, or the wait inside the close handler would be
    // satisfied at once.
    events.clear();
    delete quillon;
    quillon = nullptr;
    // ParadoxClose stands first because the other events are raised while its handler is still
    // pumping.
    EXPECT_EQ(events, (std::vector<std::string>{"ParadoxClose", "ReportOpen", "ReportChange",
                                                "ParadoxError 5 A Paradox error has occurred.",
                                                "ParadoxOpen"}));
    EXPECT_FALSE(win::IsWindow(self));
}

// Report opening, report change and errors raise their events without a run. A report close, a
// system command and an unknown message raise nothing.
TEST_F(RunMonitorTest, MessagesOutsideARunFollowTheirRules) {
    const win::HWND self = quillon->Handle();
    win::PostMessage(self, Vandrel::WM_REPORTCLOSE, 0, 0);
    win::PostMessage(self, Vandrel::WM_REPORTOPEN, 0, 0);
    win::PostMessage(self, Vandrel::WM_REPORTCHANGE, 0, 0);
    win::PostMessage(self, Vandrel::WM_PARADOXERROR, 3, 0);
    win::PostMessage(self, win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
    win::PostMessage(self, win::WM_USER + 5, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return events.size() == 3; }));
    // Six messages were posted and three events are due, so this leaves time for any event too
    // many.
    PumpFor(50);
    EXPECT_EQ(events, (std::vector<std::string>{"ReportOpen", "ReportChange",
                                                "ParadoxError 3 A Paradox error has occurred."}));
    EXPECT_TRUE(win::IsWindow(self)) << "system commands never close the component's window";
}

TEST_F(RunMonitorTest, AnOpenMessageWithADeadHandleIsClosedAtTheNextTick) {
    win::PostMessage(quillon->Handle(), Vandrel::WM_PARADOXOPEN, 999, 0);
    ASSERT_TRUE(WaitFor("ParadoxOpen"));
    // The handle is taken from the message as it stands, without checking that such a window
    // exists.
    EXPECT_EQ(quillon->ParadoxHandle(), 999);
    // Polling does not run outside a run, so it is switched on here for a tick to find that window
    // 999 is gone.
    quillon->SetEnablePoll(true);
    ASSERT_TRUE(WaitFor("ParadoxClose"));
}

TEST_F(RunMonitorTest, AnExceptionInTheTimeOutHandlerDoesNotBlockLaterTimeOuts) {
    SetFakeActions("nowindow,sleep:2000");
    // With one poll allowed, the time-out comes at the second tick.
    quillon->SetPollsBeforeTimeout(1);
    int timeouts = 0;
    quillon->SetOnParadoxTimeout(vcl::TNotifyEvent([&](vcl::TObject*) {
        ++timeouts;
        throw vcl::Exception("handler failed");
    }));
    quillon->Execute();
    ASSERT_TRUE(PumpUntil([&] { return timeouts == 1; }));
    // Stops the first run's polling, so that the next time-out belongs to the second run.
    quillon->SetEnablePoll(false);
    quillon->Execute(); // no handle is known, so a second run may start
    ASSERT_TRUE(PumpUntil([&] { return timeouts == 2; }));
    // Each exception ends in a message box and not in the test. The text shown gains a full stop
    // that the exception did not have.
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].text, "handler failed.");
}

} // namespace
} // namespace quillon_test
