// The toolbar form: its runs, the timer that follows the preview, the user's input, and
// the messages the component receives as each run ends.

#include "AgentFixture.h"

namespace agent_test {
namespace {

using pal::EventKind;

// Objects are addressed by their path in capitals, container first, although the design spells the
// container's name "ToolbarObject".
constexpr const char* TitleBar = "TOOLBAROBJECT.TITLEBAR";
constexpr const char* ControlBox = "TOOLBAROBJECT.CONTROLBOX";

// Drives the toolbar by firing events at it by hand and then reads what the host recorded.
// OpenToolbar or Preview must run first; report stays null until Preview has loaded one.
class ToolbarFormTest : public AgentTest {
protected:
    ToolbarFormTest() { WriteLinkTable(PreviewRows()); }

    // The form opened and initialised as the start-up script does it.
    void OpenToolbar(std::string agentDir = "C:\\VANDREL\\") {
        // A failing ASSERT leaves just this helper and not the test that called it, so Preview
        // checks init again for itself.
        ASSERT_TRUE(host.objects.OpenForm(form, AgentObject));
        // The result is kept and not asserted, because several tests expect the initialisation to
        // fail.
        init = Call(form, "MXTBInit", {pal::Value(agentDir)});
    }
    void Preview() {
        OpenToolbar();
        ASSERT_EQ(init, pal::Value(true));
        ASSERT_EQ(Call(form, "ViewSingleReport"), pal::Value(true));
        // Points at the host's own record of the window. Tests change its fields to play the user,
        // for example open for a closed window or page for a turned page.
        report = host.reports.Last();
        ASSERT_NE(report, nullptr);
    }
    // An empty path addresses the form itself.
    void Fire(const char* path, EventKind kind, pal::Point mouse = {}) {
        host.forms.Fire(form, path, kind, mouse);
    }
    // No clock runs here: the toolbar's timer handler acts when a test calls this, one tick per
    // call.
    void Tick() { Fire("", EventKind::Timer); }
    RecordedForm& Toolbar() { return host.forms.Get(form); }
    // Closing the form makes the variable unassigned, so this also works after Paradox has exited.
    bool ToolbarOpen() { return host.IsAssigned(form); }

    pal::Value form;
    pal::Value init;
    RecordedReport* report = nullptr;
};

TEST_F(ToolbarFormTest, ReportClosedByTheUserGivesReportCloseThenParadoxClose) {
    Preview();
    // Closing the window this way raises no event in the toolbar. The next tick finds the report
    // gone, sends WmReportClose and closes the toolbar, which ends Paradox.
    report->open = false; // "&Close" from the preview's own menu
    EXPECT_THROW(Tick(), ParadoxExited);
    EXPECT_EQ(Messages(),
              (MessageList{{WmReportOpen, 0}, {WmReportClose, 0}, {WmParadoxClose, 0}}));
    EXPECT_FALSE(ToolbarOpen());
}

TEST_F(ToolbarFormTest, ToolbarClosedByTheCloseBoxClosesTheReportAndParadox) {
    Preview();
    Fire(ControlBox, EventKind::MouseDown);
    // The release is what closes. The messages are the same as when the user closes the report,
    // but here the toolbar has to close the report itself.
    EXPECT_THROW(Fire(ControlBox, EventKind::MouseUp), ParadoxExited);
    EXPECT_EQ(Messages(),
              (MessageList{{WmReportOpen, 0}, {WmReportClose, 0}, {WmParadoxClose, 0}}));
    EXPECT_FALSE(report->open);
    EXPECT_FALSE(ToolbarOpen());
}

TEST_F(ToolbarFormTest, APrintRunGivesParadoxCloseOnly) {
    OpenToolbar();
    // After printing, the toolbar closes itself and Paradox exits inside the call, so there is no
    // result to compare.
    EXPECT_THROW(Call(form, "PrintSingleReport"), ParadoxExited);
    EXPECT_EQ(Messages(), (MessageList{{WmParadoxClose, 0}}));
    ASSERT_EQ(host.reports.printed.size(), 1u);
    EXPECT_EQ(host.reports.printed[0].Find("Name")->IfString()[0], "C:\\REPORTS\\SALES.RSL");
    EXPECT_EQ(host.reports.Last(), nullptr); // no preview window
}

TEST_F(ToolbarFormTest, APrintRunThatCannotReadItsRecordLeavesTheToolbarOpen) {
    OpenToolbar();
    // The table is replaced after the initialisation, so that the failure falls on reading the
    // record and not on MXTBInit.
    WriteLinkTable({HandleRow()}); // no report name
    EXPECT_EQ(Call(form, "PrintSingleReport"), pal::Value(false));
    EXPECT_EQ(Messages(), (MessageList{{WmParadoxError, 0}}));
    // No WmParadoxClose was sent and the form is still there: a failed print run returns false and
    // leaves the closing to its caller.
    EXPECT_TRUE(ToolbarOpen());
    EXPECT_TRUE(host.reports.printed.empty());
}

TEST_F(ToolbarFormTest, ThePreviewFillsTheDesktopWithTheToolbarInFront) {
    // Has to be set before the preview, which is what brings the desktop back to its normal state.
    host.SetDesktopState(pal::WindowState::Minimized); // started with -m
    Preview();
    EXPECT_EQ(host.DesktopState(), pal::WindowState::Normal);
    EXPECT_EQ(report->state, pal::WindowState::Maximized);
    EXPECT_EQ(Toolbar().timerPeriod, 200);
    // Holds on the screen are counted, and 0 means that each one taken was released again.
    EXPECT_EQ(host.screenHolds, 0);
    const auto maximized = std::find(host.log.begin(), host.log.end(), "report state 1");
    // The search begins at the entry that maximized the report, since an earlier move to the front
    // would not count. If that entry is missing the range is empty and the check fails.
    EXPECT_NE(std::find(maximized, host.log.end(), "form front"), host.log.end());

    report->state = pal::WindowState::Normal; // the user restored it
    host.log.clear();
    // Each tick looks at the report's state again, so a restored window is maximized at the next
    // one and the toolbar is put in front of it once more.
    Tick();
    EXPECT_EQ(report->state, pal::WindowState::Maximized);
    EXPECT_EQ(host.LogOf("form front").size(), 1u);
}

TEST_F(ToolbarFormTest, TheTitleBarShowsThePageFromTheFirstTickOn) {
    Preview();
    // Loading alone does not touch the title; the page number appears with the first tick.
    EXPECT_EQ(host.forms.ObjectText(form, TitleBar), "Quillon");
    report->page = 3;
    Tick();
    EXPECT_EQ(host.forms.ObjectText(form, TitleBar), "Quillon:  Page 3");
    // The page is still 3, so this tick must leave the text alone.
    Tick();
    EXPECT_EQ(host.LogOf("text").size(), 1u); // written only when it changes
    // The single message is the WmReportOpen of the preview. Turning a page is not reported to the
    // component.
    EXPECT_EQ(host.posted.size(), 1u);
}

TEST_F(ToolbarFormTest, ATickThatFailsTriesToCloseTheReport) {
    Preview();
    Toolbar().design.objects.clear(); // the title bar is gone: setting its text fails
    // The failure stays inside the handler: the tick returns normally, closes the report and shows
    // no dialog. Paradox is not ended in this tick.
    Tick();
    EXPECT_FALSE(report->open);
    EXPECT_TRUE(host.dialogs.empty());
}

TEST_F(ToolbarFormTest, ButtonsSendTheirCommandsToTheReportWhenThereIsOne) {
    const std::pair<const char*, const char*> buttons[] = {
        {"TOOLBAROBJECT.FIRSTPAGEBUTTON", "action 7451"},
        {"TOOLBAROBJECT.PREVIOUSPAGEBUTTON", "action 7454"},
        {"TOOLBAROBJECT.GOTOPAGEBUTTON", "action 7455"},
        {"TOOLBAROBJECT.NEXTPAGEBUTTON", "action 7453"},
        {"TOOLBAROBJECT.LASTPAGEBUTTON", "action 7452"},
        {"TOOLBAROBJECT.PRINTBUTTON", "action 7401"},
    };
    // The first round runs without a report, and the buttons must then do nothing at all.
    OpenToolbar();
    for (const auto& [path, action] : buttons)
        Fire(path, EventKind::PushButton);
    EXPECT_TRUE(host.LogOf("action").empty());

    // Called directly because the toolbar is open already; Preview would open it a second time.
    Call(form, "ViewSingleReport");
    for (const auto& [path, action] : buttons) {
        SCOPED_TRACE(path);
        // Cleared for each button, so that the log holds the action of that one alone.
        host.log.clear();
        Fire(path, EventKind::PushButton);
        EXPECT_EQ(host.LogOf("action"), std::vector<std::string>{action});
    }
}

TEST_F(ToolbarFormTest, TheDesignIsTheToolbarsRowOfSixButtons) {
    OpenToolbar();
    const pal::FormDesign& design = Toolbar().design;
    EXPECT_EQ(design.pageWidth, 2655);
    EXPECT_EQ(design.pageHeight, 773);
    ASSERT_EQ(design.objects.size(), 1u);
    const pal::FormObject& box = design.objects[0];
    EXPECT_EQ(box.name, "ToolbarObject");
    // Text, left, top, width and height of each button, in the order of the design.
    std::vector<std::tuple<std::string, std::int32_t, std::int32_t, std::int32_t, std::int32_t>>
        buttons;
    for (const pal::FormObject& object : box.children) {
        if (object.type == pal::ObjectType::Button)
            buttons.emplace_back(object.text, object.rect.left, object.rect.top, object.rect.width,
                                 object.rect.height);
    }
    // The buttons touch without a gap: 47 + 360 gives 407, and so on up to 1847. The last one ends
    // at 1847 + 720 = 2567, inside the page width of 2655.
    EXPECT_EQ(buttons, (decltype(buttons){{"|<", 47, 317, 360, 360},
                                          {"<", 407, 317, 360, 360},
                                          {"#", 767, 317, 360, 360},
                                          {">", 1127, 317, 360, 360},
                                          {">|", 1487, 317, 360, 360},
                                          {"Print...", 1847, 317, 720, 360}}));
    // The light grey of the box at rest. It turns to 128, 128, 128 while pressed.
    EXPECT_EQ(host.forms.ObjectColor(form, ControlBox), pal::Rgb(192, 192, 192));
    // The close box comes first in the title strip, the title bar after it.
    EXPECT_LT(host.forms.Convert(form, ControlBox, "", {}).x,
              host.forms.Convert(form, TitleBar, "", {}).x);
}

TEST_F(ToolbarFormTest, ACloseBoxClickCountsOnlyWhenItStartsAndEndsOnTheBox) {
    Preview();
    host.log.clear();
    Fire(ControlBox, EventKind::MouseDown);
    EXPECT_EQ(host.forms.ObjectColor(form, ControlBox), pal::Rgb(128, 128, 128));
    // Leaving the box cancels the click but not the pressed look. The colour returns with the
    // release, which then closes nothing.
    Fire(ControlBox, EventKind::MouseExit);
    EXPECT_EQ(host.forms.ObjectColor(form, ControlBox), pal::Rgb(128, 128, 128));
    Fire(ControlBox, EventKind::MouseUp);
    EXPECT_EQ(host.forms.ObjectColor(form, ControlBox), pal::Rgb(192, 192, 192));
    EXPECT_TRUE(ToolbarOpen());
    EXPECT_TRUE(report->open);
    Fire(ControlBox, EventKind::MouseUp); // a release without a press
    EXPECT_TRUE(ToolbarOpen());
}

TEST_F(ToolbarFormTest, DraggingTheTitleBarKeepsTheGrabbedPointUnderTheMouse) {
    Preview();
    // The grabbed point seen from the form's corner. Subtracting it from the mouse's place on the
    // screen gives the corner's new place.
    const pal::Point grabbed =
        host.forms.Convert(form, TitleBar, "", {100, 50}); // in the form's coordinates
    Fire(TitleBar, EventKind::MouseDown, {100, 50});
    host.log.clear();
    // Set apart from the event, since the moves below are fired without a point: while dragging,
    // the handler goes by the mouse's position on the screen.
    host.forms.mouseOnScreen = {5000, 3000};
    Fire(TitleBar, EventKind::MouseMove);
    host.forms.mouseOnScreen = {5200, 2900};
    Fire(TitleBar, EventKind::MouseMove);
    Fire(TitleBar, EventKind::MouseUp);
    host.forms.mouseOnScreen = {6000, 6000};
    // Must add no entry, as the button was released. The list below therefore has two positions
    // and not three.
    Fire(TitleBar, EventKind::MouseMove); // no longer dragging
    const auto at = [&](int x, int y) {
        return "form position " + std::to_string(x - grabbed.x) + " " +
               std::to_string(y - grabbed.y) + " 2655 773";
    };
    // From the first to the second position the mouse goes 200 right and 100 up, and the form does
    // the same. Its size stays 2655 by 773.
    EXPECT_EQ(host.LogOf("form position"),
              (std::vector<std::string>{at(5000, 3000), at(5200, 2900)}));
}

TEST_F(ToolbarFormTest, TheDiagnosticMenuSendsEachMessageByHand) {
    const std::vector<std::string> items = {"Handle",        "Paradox open", "Paradox close",
                                            "Paradox error", "Report open",  "Report change",
                                            "Report close"};
    // One choice from the menu, with the messages it must send and the information boxes it must
    // show. No value means the menu was left without a choice.
    struct Case {
        std::optional<std::string> choice;
        MessageList messages;
        std::vector<std::string> boxes;
    };
    // The number in the "Handle" box is the same one that "Paradox open" sends, 33059.
    const Case cases[] = {
        {"Handle", {}, {"info Paradox Handle: 33059"}},
        {"Paradox open", {{WmParadoxOpen, 33059}}, {}},
        {"Paradox close", {{WmParadoxClose, 0}}, {}},
        {"Paradox error", {{WmParadoxError, 0}}, {}},
        {"Report open", {{WmReportOpen, 0}}, {}},
        {"Report change", {{WmReportChange, 0}}, {}},
        {"Report close", {{WmReportClose, 0}}, {}},
        {std::nullopt, {}, {}},
    };
    // One preview serves all the cases, so none of them may close or change anything the next one
    // needs.
    Preview();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice.value_or("(none)"));
        host.posted.clear();
        host.log.clear();
        host.forms.popUpChoice = c.choice;
        Fire(TitleBar, EventKind::MouseRightUp);
        EXPECT_EQ(host.forms.popUps.back(), items);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(host.LogOf("info"), c.boxes);
        // "Paradox close" and "Report close" send their messages without closing anything.
        EXPECT_TRUE(ToolbarOpen());
        EXPECT_TRUE(report->open);
    }
}

// "~" ends the run: the report, the library and the toolbar close and Paradox ends, with
// no host error left behind; the component hears nothing more and sees Paradox gone.
TEST_F(ToolbarFormTest, TildeClosesEverythingAndEndsParadox) {
    Preview();
    // The last argument marks the pass in which the form sees its objects' events first.
    host.forms.Fire(form, "TOOLBAROBJECT.PRINTBUTTON", EventKind::KeyPhysical, {}, "~", true);
    EXPECT_TRUE(ToolbarOpen()); // seen on its way to another object: not the form's

    // Errors and messages of the preview are removed, so that the empty lists below speak for the
    // closing alone.
    host.errors.Clear();
    host.posted.clear();
    EXPECT_THROW(host.forms.Fire(form, "", EventKind::KeyPhysical, {}, "~"), ParadoxExited);
    EXPECT_FALSE(report->open);
    EXPECT_FALSE(ToolbarOpen());
    EXPECT_EQ(host.objects.libraryInstances(), 0);
    EXPECT_TRUE(host.ErrorsNewestFirst().empty());
    EXPECT_TRUE(host.dialogs.empty());
    // This is where the key differs from the close box, which sends WmReportClose and
    // WmParadoxClose on its way out.
    EXPECT_TRUE(host.posted.empty());
}

TEST_F(ToolbarFormTest, OtherKeysPassOn) {
    Preview();
    host.forms.Fire(form, "", EventKind::KeyPhysical, {}, "a");
    EXPECT_TRUE(ToolbarOpen());
    // The period is unchanged, so the preview is still being followed.
    EXPECT_EQ(Toolbar().timerPeriod, 200);
}

TEST_F(ToolbarFormTest, MXTBInitTakesTheTitleBarColoursFromWinIni) {
    // Written before the toolbar opens, because MXTBInit reads the colours. Extra blanks are
    // allowed: " 255  255 0 " gives 255, 255 and 0.
    WriteColors({{"ActiveTitle", "128 0 0"}, {"TitleText", " 255  255 0 "}});
    OpenToolbar();
    EXPECT_EQ(init, pal::Value(true));
    EXPECT_EQ(Toolbar().colors.at(TitleBar), pal::Rgb(128, 0, 0));
    EXPECT_EQ(Toolbar().fontColors.at(TitleBar), pal::Rgb(255, 255, 0));
    EXPECT_EQ(host.screenHolds, 0);
    EXPECT_EQ(host.objects.libraryInstances(), 1);
}

TEST_F(ToolbarFormTest, MXTBInitFailsOnAColourSchemeItCannotRead) {
    // A missing entry, an entry with two numbers where three are needed, and a word in place of
    // numbers.
    const std::map<std::string, std::string> schemes[] = {
        {{"TitleText", "255 255 255"}},
        {{"ActiveTitle", "0 0"}, {"TitleText", "255 255 255"}},
        {{"ActiveTitle", "0 0 128"}, {"TitleText", "white"}},
    };
    for (const auto& scheme : schemes) {
        // The map is sorted by key, so the trace shows ActiveTitle where there is one and
        // TitleText otherwise.
        SCOPED_TRACE(scheme.begin()->second);
        WriteColors(scheme);
        host.log.clear();
        OpenToolbar();
        EXPECT_EQ(init, pal::Value(false));
        EXPECT_TRUE(host.LogOf("open library").empty()); // before the library
        // The hold on the screen must be released on the failing path too.
        EXPECT_EQ(host.screenHolds, 0);
    }
}

TEST_F(ToolbarFormTest, MXTBInitFailsWhenTheLibraryIsNotInTheAgentDirectory) {
    OpenToolbar("C:\\ELSEWHERE\\");
    EXPECT_EQ(init, pal::Value(false));
    // The library's name is joined to the directory as given and carries no extension.
    EXPECT_EQ(host.LogOf("open library"),
              std::vector<std::string>{"open library C:\\ELSEWHERE\\VANDREL"});
    // Closing the toolbar now has no library to end Paradox through.
    EXPECT_TRUE(host.objects.CloseForm(form));
    EXPECT_FALSE(host.exited);
    EXPECT_TRUE(host.posted.empty());
}

// From MXTBInit's first step on, closing the toolbar ends the run, even when a later step
// fails: here the library has opened but finds no handle of the component.
TEST_F(ToolbarFormTest, AToolbarWhoseInitFailedAfterItsLibraryOpenedEndsParadoxAsItCloses) {
    // The row has to be missing before the toolbar opens, since the library looks for the handle
    // while it is initialised.
    WriteLinkTable(Without(PreviewRows(), "QuillonComponentHandle"));
    OpenToolbar();
    EXPECT_EQ(init, pal::Value(false));
    EXPECT_THROW(host.objects.CloseForm(form), ParadoxExited);
    EXPECT_TRUE(host.exited);
}

// The form's close handler acts in the form's own pass only: the pass that shows the form
// its objects' events first must not close the report or end Paradox.
TEST_F(ToolbarFormTest, ThePrefilterPassOfACloseChangesNothing) {
    Preview();
    // Removes the WmReportOpen of the preview, which would hide whether the event sent anything.
    host.posted.clear();
    host.forms.Fire(form, "", EventKind::Close, {}, {}, true);
    EXPECT_TRUE(host.posted.empty());
    EXPECT_FALSE(host.exited);
    EXPECT_TRUE(report->open);
    EXPECT_TRUE(ToolbarOpen());
}

TEST_F(ToolbarFormTest, MXTBInitClearsTheErrorsOfEarlierRuns) {
    std::vector<LinkRow> rows = PreviewRows();
    rows.push_back(ErrorRow(105, "old"));
    WriteLinkTable(rows);
    OpenToolbar();
    // The whole table is compared: the old error row must go and the rows of the run must remain
    // as they were.
    EXPECT_EQ(LinkTableRows(), PreviewRows());
}

TEST_F(ToolbarFormTest, ViewSingleReportRecordsWhyItFailed) {
    // What to break after the toolbar is ready, and the text the toolbar must record for it.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string recorded;
    };
    const Case cases[] = {
        {"script",
         [&] {
             std::vector<LinkRow> rows = PreviewRows();
             rows.push_back({"ScriptName", "String", "NOSUCH.SDL", ""});
             WriteLinkTable(rows);
         },
         "There has been an error playing the specified script."},
        {"record", [&] { WriteLinkTable({HandleRow()}); },
         "There has been an error getting the ReportPrintInfo structure."},
        {"report", [&] { host.reports.failOpen = true; },
         "There has been an error loading the specified report."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table and the flag are put right first and the toolbar opened on them. The case
        // breaks them afterwards, so MXTBInit succeeds and ViewSingleReport is what fails.
        WriteLinkTable(PreviewRows());
        host.reports.failOpen = false;
        OpenToolbar();
        c.arrange();
        host.errors.Clear();
        // Reset so that the count below covers this call alone.
        host.yields = 0;
        EXPECT_EQ(Call(form, "ViewSingleReport"), pal::Value(false));
        // The toolbar adds its own error after those of the library, so it is the newest one.
        EXPECT_EQ(host.ErrorsNewestFirst().front(), (ErrorEntry{1, c.recorded}));
        // The timer was never started, so no tick can go looking for a report that does not exist.
        EXPECT_EQ(Toolbar().timerPeriod, 0);
        // Compared as a string, since comparing two plain character pointers would compare
        // addresses.
        if (std::string(c.name) == "report") {
            EXPECT_GE(host.yields, 100000); // it waited for the report, and no longer
        }
    }
}

TEST_F(ToolbarFormTest, TheRegisteredOwnerIsCalledWhenTheToolbarCloses) {
    OpenToolbar();
    // The owner is looked up by its form's title when it registers, and a title that matches no
    // form is refused.
    EXPECT_EQ(Call(form, "MXTBRegister", {pal::Value("No such form")}), pal::Value(false));
    EXPECT_EQ(Call(form, "MXTBRegister", {pal::Value("Quillon Toolbar")}), pal::Value(true));
    // The toolbar is its own owner here and has no TBClosed: the call is made, fails, and
    // the host shows the failure.
    EXPECT_TRUE(host.objects.CloseForm(form));
    EXPECT_EQ(host.dialogs.size(), 1u);
    // The newest error of the first dialog; first is its code.
    EXPECT_EQ(host.dialogs[0][0].first, pal::hostcode::NoSuchMethod);
}

TEST_F(ToolbarFormTest, SetTitleBarColorPaintsTheGivenColours) {
    OpenToolbar();
    // The first colour is for the bar, the second for its text.
    EXPECT_EQ(Call(form, "MXTBSetTitleBarColor",
                   {pal::Value(pal::Rgb(1, 2, 3)), pal::Value(pal::Rgb(4, 5, 6))}),
              pal::Value(true));
    EXPECT_EQ(Toolbar().colors.at(TitleBar), pal::Rgb(1, 2, 3));
    EXPECT_EQ(Toolbar().fontColors.at(TitleBar), pal::Rgb(4, 5, 6));
}

} // namespace
} // namespace agent_test
