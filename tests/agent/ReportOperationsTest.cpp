// The library's report operations: preview with its menu, print, the current report,
// closing it, the optional script, the end of Paradox and placing the toolbar.

#include "AgentFixture.h"

namespace agent_test {
namespace {

// Each test starts with the link table written, the library initialised, a filled print record and
// an empty log. The log is cleared last, so positions and whole-log comparisons cover the
// operation under test and not the set-up.
class ReportOperationsTest : public AgentTest {
protected:
    ReportOperationsTest() {
        // The table comes first because the handle of the component and the fields of the print
        // record are read from it.
        WriteLinkTable(PreviewRows());
        library = InitedLibrary();
        info = pal::NewReportPrintInfo();
        Call(library, "GetReportPrintInfo", {pal::Arg::Ref(info)});
        host.log.clear();
    }
    // Both variables go by reference, so after a successful load report names the preview window,
    // and after a failed one it stays unassigned.
    pal::Value Load() {
        return Call(library, "LoadReport", {pal::Arg::Ref(info), pal::Arg::Ref(report)});
    }
    // The index of the first log entry equal to entry; the log's size when there is none.
    std::size_t At(const std::string& entry) const {
        // A missing entry counts as later than the present ones. A check that one entry comes
        // before another therefore proves the second exists only together with a comparison
        // against host.log.size().
        return std::find(host.log.begin(), host.log.end(), entry) - host.log.begin();
    }
    // Error rows are added behind the rows of the run, so the newest error text is in the last
    // row. The table must not be empty.
    std::string LastRowValue() { return LinkTableRows().back().value; }

    pal::Value library;
    pal::Value info;
    pal::Value report;
};

TEST_F(ReportOperationsTest, LoadReportPostsReportOpenOnceAndThenInstallsTheMenu) {
    EXPECT_EQ(Load(), pal::Value(true));
    EXPECT_EQ(Messages(), (MessageList{{WmReportOpen, 0}}));
    // The comparisons form a chain: preview before message before menu. Once the menu entry is
    // known to be in the log, the two before it must be there as well.
    EXPECT_LT(At("preview C:\\REPORTS\\SALES.RSL"), At("post 1035 0 0"));
    EXPECT_LT(At("post 1035 0 0"), At("menu"));
    ASSERT_NE(At("menu"), host.log.size());
    EXPECT_TRUE(host.IsAssigned(report)); // the caller's variable names the preview window
    EXPECT_EQ(host.reports.Title(report), "Report : C:\\REPORTS\\SALES.RSL");

    struct Item {
        std::string text;
        std::int32_t command;
    };
    // An empty text stands for a separator. The page and print commands are the same numbers the
    // toolbar's buttons send, for example 7451 for the first page.
    const std::vector<std::pair<std::string, std::vector<Item>>> expected = {
        {"&File", {{"P&rinter Setup...", 133}, {"&Print...", 7401}, {"", 0}, {"&Close", 61536}}},
        {"&View",
         {{"25%", 7301},
          {"50%", 7302},
          {"100%", 7303},
          {"200%", 7304},
          {"400%", 7305},
          {"Fit &Width", 7306},
          {"Fit &Height", 7307},
          {"&Best Fit", 7308}}},
        {"&Page",
         {{"&First", 7451},
          {"&Last", 7452},
          {"&Next", 7453},
          {"&Previous", 7454},
          {"&Go To...", 7455}}},
    };
    const auto& menus = host.reports.Last()->menu->Menus();
    // The sizes are asserted before the loops, here and for each menu, because the same index is
    // used in both lists.
    ASSERT_EQ(menus.size(), expected.size());
    for (std::size_t m = 0; m < menus.size(); ++m) {
        SCOPED_TRACE(expected[m].first);
        EXPECT_EQ(menus[m].first, expected[m].first);
        const auto& items = menus[m].second.Items();
        ASSERT_EQ(items.size(), expected[m].second.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Item& want = expected[m].second[i];
            const bool separator = want.text.empty();
            // A separator is expected with 0 in its second field and the flag set. The other items
            // carry 128 and no flag, so "25%" becomes {"25%", 128, 7301, false}.
            EXPECT_EQ(items[i],
                      (pal::MenuItem{want.text, separator ? 0 : 128, want.command, separator}));
        }
    }
}

TEST_F(ReportOperationsTest, AReportThatCannotBeOpenedSendsNoMessageAndInstallsNoMenu) {
    host.reports.failOpen = true;
    EXPECT_EQ(Load(), pal::Value(false));
    // The message carries just the number 101. The text belonging to it travels in the link table,
    // which is why the last row is checked too.
    EXPECT_EQ(Messages(), (MessageList{{WmParadoxError, 101}}));
    EXPECT_EQ(LastRowValue(), "There has been an error opening the report from Quillon.");
    // The position equals the log's size, which means that no menu entry was written.
    EXPECT_EQ(At("menu"), host.log.size());
    EXPECT_FALSE(host.IsAssigned(report));
}

TEST_F(ReportOperationsTest, PrintReportPrintsTheRecordWithoutAMessage) {
    EXPECT_EQ(Call(library, "PrintReport", {pal::Arg::Ref(info)}), pal::Value(true));
    ASSERT_EQ(host.reports.printed.size(), 1u);
    EXPECT_EQ(pal::Value(host.reports.printed[0]), info);
    // Nothing has been posted up to here, so the 107 expected below can come from the failing
    // second call alone.
    EXPECT_TRUE(host.posted.empty());

    host.reports.failPrint = true;
    EXPECT_EQ(Call(library, "PrintReport", {pal::Arg::Ref(info)}), pal::Value(false));
    EXPECT_EQ(Messages(), (MessageList{{WmParadoxError, 107}}));
    EXPECT_EQ(LastRowValue(), "There has been an error printing the report from Quillon.");
}

TEST_F(ReportOperationsTest, OperationsOnAReportWithoutAValueReport112) {
    // SetReportMenu takes no argument and works on the current report, of which there is none
    // because no test step has loaded one. Its result is not compared; the other three must return
    // false.
    struct Case {
        const char* operation;
        bool passesAReport;
        std::string message;
    };
    const Case cases[] = {
        {"SetReportMenu", false, "There is no assigned current report."},
        {"GetCurrentReport", true, "Cannot attach to report.  There is no report currently open."},
        {"SetCurrentReport", true, "Cannot attach to report.  The passed report is not assigned."},
        {"CloseReport", true, "The passed report variable is unassigned."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // The messages are cleared for each case but the link table is not. Its error rows pile
        // up, and LastRowValue picks the one just added.
        host.posted.clear();
        pal::Value unassigned;
        const pal::Value result = c.passesAReport
                                      ? Call(library, c.operation, {pal::Arg::Ref(unassigned)})
                                      : Call(library, c.operation);
        if (c.passesAReport) {
            EXPECT_EQ(result, pal::Value(false));
        }
        EXPECT_EQ(Messages(), (MessageList{{WmParadoxError, 112}}));
        // All four cases send 112, so the text is what tells them apart.
        EXPECT_EQ(LastRowValue(), c.message);
    }
}

TEST_F(ReportOperationsTest, CurrentReportAttachesBothWays) {
    Load();
    pal::Value other;
    EXPECT_EQ(Call(library, "GetCurrentReport", {pal::Arg::Ref(other)}), pal::Value(true));
    EXPECT_EQ(other, report);
    EXPECT_EQ(Call(library, "SetCurrentReport", {pal::Arg::Ref(other)}), pal::Value(true));
    // The one message comes from Load. Attaching in either direction posts nothing.
    EXPECT_EQ(Messages(), (MessageList{{WmReportOpen, 0}}));
}

TEST_F(ReportOperationsTest, CloseReportClosesYieldsAndThenPostsReportClose) {
    Load();
    // This empties the messages but leaves the log of Load in place. At finds the first "yield" of
    // the whole log, so the order checks below also depend on loading without a yield.
    host.posted.clear();
    EXPECT_EQ(Call(library, "CloseReport", {pal::Arg::Ref(report)}), pal::Value(true));
    EXPECT_FALSE(host.IsAssigned(report));
    EXPECT_LT(At("close report"), At("yield"));
    EXPECT_LT(At("yield"), At("post 1036 0 0"));
    EXPECT_EQ(Messages(), (MessageList{{WmReportClose, 0}}));
}

TEST_F(ReportOperationsTest, AReportThatCannotBeClosedReports119) {
    Load();
    host.posted.clear();
    host.reports.failClose = true;
    EXPECT_EQ(Call(library, "CloseReport", {pal::Arg::Ref(report)}), pal::Value(false));
    // A failed close sends the error alone, with no WmReportClose.
    EXPECT_EQ(Messages(), (MessageList{{WmParadoxError, 119}}));
    EXPECT_EQ(LastRowValue(), "There has been an error closing the specified report.");
}

TEST_F(ReportOperationsTest, PlayScriptPlaysTheNamedScriptAndWaitsForIt) {
    // The preview rows name no script. That counts as success, and nothing is played.
    EXPECT_EQ(Call(library, "PlayScript"), pal::Value(true));
    EXPECT_TRUE(host.LogOf("play").empty());

    std::vector<LinkRow> rows = PreviewRows();
    // Path and name are joined as they stand, so the path brings its own closing backslash:
    // "C:\VANDREL\" and "TEST.SDL" give C:\VANDREL\TEST.SDL.
    rows.push_back({"ScriptPath", "String", "C:\\VANDREL\\", ""});
    rows.push_back({"ScriptName", "String", "TEST.SDL", ""});
    WriteLinkTable(rows);
    EXPECT_EQ(Call(library, "PlayScript"), pal::Value(true));
    EXPECT_EQ(host.LogOf("play"), std::vector<std::string>{"play C:\\VANDREL\\TEST.SDL"});
    // The box comes from the script itself. Finding it in the log as soon as PlayScript returns
    // shows that the call waited.
    EXPECT_EQ(host.LogOf("info"),
              std::vector<std::string>{"info Script Test: This is the test script."});
    EXPECT_TRUE(host.posted.empty());
}

TEST_F(ReportOperationsTest, AScriptThatCannotBePlayedIsTheHostsFailure) {
    std::vector<LinkRow> rows = PreviewRows();
    // Without a ScriptPath row the name is played by itself.
    rows.push_back({"ScriptName", "String", "NOSUCH.SDL", ""});
    WriteLinkTable(rows);
    EXPECT_EQ(Call(library, "PlayScript"), pal::Value(false));
    EXPECT_EQ(host.LogOf("play"), std::vector<std::string>{"play NOSUCH.SDL"});
    // The component receives the host's error number lowered by one.
    EXPECT_EQ(Messages(), (MessageList{{WmParadoxError, pal::hostcode::ObjectNotFound - 1}}));

    // With the table gone the script's name cannot be read at all, which is a different failure
    // with its own code, 105. No row can be checked, as there is no table to hold it.
    std::filesystem::remove(host.LinkTablePath());
    host.posted.clear();
    EXPECT_EQ(Call(library, "PlayScript"), pal::Value(false));
    EXPECT_EQ(Messages(), (MessageList{{WmParadoxError, 105}}));
}

TEST_F(ReportOperationsTest, CloseParadoxPostsParadoxCloseWaits500MsAndExits) {
    // The host's exit is thrown as an exception, so the call does not return and the log has to be
    // examined afterwards.
    EXPECT_THROW(Call(library, "CloseParadox"), ParadoxExited);
    EXPECT_EQ(host.log, (std::vector<std::string>{"post 1026 0 0", "sleep 500", "exit"}));
}

TEST_F(ReportOperationsTest, CloseParadoxExitsEvenWhenTheComponentCannotBeReached) {
    // With no live window the message cannot be delivered. The failure is shown in a dialog, and
    // the wait and the exit still follow.
    host.liveWindows.clear();
    EXPECT_THROW(Call(library, "CloseParadox"), ParadoxExited);
    EXPECT_LT(At("dialog"), At("sleep 500"));
    EXPECT_EQ(host.log.back(), "exit");
}

TEST_F(ReportOperationsTest, TBSetPositionMovesTheFormOfThatTitle) {
    pal::Value form;
    ASSERT_TRUE(host.objects.OpenForm(form, AgentObject));
    // Opening the form writes entries of its own, which would upset the comparison of the whole
    // log below.
    host.log.clear();
    const auto place = [&](const char* title) {
        Call(library, "TBSetPosition",
             {pal::Value(title), pal::Value(100), pal::Value(200), pal::Value(2655),
              pal::Value(773)});
    };
    place("Quillon Toolbar");
    EXPECT_EQ(host.log, (std::vector<std::string>{"form position 100 200 2655 773", "yield"}));

    host.log.clear();
    place("Elsewhere");
    // The newest error comes first in this list, so front() is the one from the call just made.
    EXPECT_EQ(host.ErrorsNewestFirst().front(),
              (ErrorEntry{104, "There has been an error attaching to the form Elsewhere"}));
    EXPECT_TRUE(host.posted.empty()); // recorded, not reported
    EXPECT_TRUE(host.dialogs.empty());
}

} // namespace
} // namespace agent_test
