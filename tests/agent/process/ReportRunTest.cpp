// Preview and print runs of the sample report in a real Paradox: the messages the
// component receives as each run ends, the preview's menu, the toolbar's buttons, the
// optional script, and a report that cannot be opened or printed.

#include "tests/agent/process/AgentMachine.h"

#include "platform/paradox/form/FormMessages.h"
#include "platform/win/WindowStation.h"

#include <filesystem>

namespace agent_test {
namespace {

using namespace paradox::formmsg;

constexpr win::UINT WmCommand = 0x0111;
constexpr win::WPARAM CloseCommand = 0xF060; // the preview menu's "&Close"
constexpr const char* ReportClass = "PDOXREPORT";

class ReportRunTest : public AgentMachine {
protected:
    // A preview of the sample report, up and reported open.
    win::HWND StartPreview(std::vector<LinkRow> rows) {
        WriteLinkTable(rows);
        StartParadox();
        EXPECT_TRUE(WaitForMessages(2));
        win::HWND report = 0;
        EXPECT_TRUE(Follow([&] { return (report = win::FindWindow(ReportClass, nullptr)) != 0; }));
        return report;
    }
    win::HWND StartPreview() { return StartPreview(Rows()); }
    win::WPARAM Paradox() const { return ReceivedMessages().at(0).wParam; }
    // The journal's lines of kind `kind` and caption `caption`, as many as came so far.
    std::size_t Count(const std::string& kind, const std::string& caption) {
        return Journal({{"kind", kind}, {"caption", caption}}).size();
    }
};

TEST_F(ReportRunTest, APreviewClosedByTheUserGivesReportCloseThenParadoxClose) {
    const win::HWND report = StartPreview();
    ASSERT_NE(report, 0);
    EXPECT_EQ(Messages(), (MessageList{{1024, Paradox()}, {1035, 0}}));
    ASSERT_TRUE(win::PostMessage(report, WmCommand, CloseCommand, 0));
    ASSERT_EQ(WaitForParadoxEnd(), 0);
    EXPECT_EQ(Messages(), (MessageList{{1024, Paradox()}, {1035, 0}, {1036, 0}, {1026, 0}}));
    EXPECT_TRUE(ErrorDialogs().empty());

    // The preview's own menu, in place of Paradox's, which the window showed first.
    const auto menus = Journal({{"kind", "menu"}, {"class", ReportClass}});
    ASSERT_FALSE(menus.empty());
    EXPECT_EQ(menus.back().List("items"),
              (std::vector<std::string>{
                  "&File/P&rinter Setup...=133", "&File/&Print...=7401", "&File/&Close=61536",
                  "&View/25%=7301", "&View/50%=7302", "&View/100%=7303", "&View/200%=7304",
                  "&View/400%=7305", "&View/Fit &Width=7306", "&View/Fit &Height=7307",
                  "&View/&Best Fit=7308", "&Page/&First=7451", "&Page/&Last=7452",
                  "&Page/&Next=7453", "&Page/&Previous=7454", "&Page/&Go To...=7455"}));
}

TEST_F(ReportRunTest, ClosingTheToolbarDuringAPreviewClosesTheReportAndParadox) {
    StartPreview();
    const win::HWND toolbar = WaitForToolbar();
    ASSERT_NE(toolbar, 0);
    Play(toolbar, FM_MOUSEDOWN, "TOOLBAROBJECT.CONTROLBOX", PackPoint(100, 100));
    Play(toolbar, FM_MOUSEUP, "TOOLBAROBJECT.CONTROLBOX", PackPoint(100, 100));
    ASSERT_EQ(WaitForParadoxEnd(), 0);
    EXPECT_EQ(Messages(), (MessageList{{1024, Paradox()}, {1035, 0}, {1036, 0}, {1026, 0}}));
    EXPECT_EQ(Journal({{"kind", "window"}, {"event", "closed"}, {"class", ReportClass}}).size(),
              1u);
    EXPECT_TRUE(ErrorDialogs().empty());
}

TEST_F(ReportRunTest, APrintRunPrintsAndGivesParadoxCloseOnly) {
    WriteLinkTable(Rows("PrintSingle"));
    StartParadox();
    ASSERT_EQ(WaitForParadoxEnd(), 0);
    EXPECT_EQ(Messages(), (MessageList{{1024, Paradox()}, {1026, 0}}));
    const auto jobs = Journal({{"kind", "print"}});
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].Field("report"), "C:\\VANDREL\\TEST.RSL");
    EXPECT_EQ(jobs[0].Field("result"), "printed");
    EXPECT_TRUE(std::filesystem::is_regular_file(Host(jobs[0].Field("file"))));
    EXPECT_TRUE(Journal({{"kind", "window"}, {"class", ReportClass}}).empty());
}

// The buttons command the report: "#" asks for a page, "Print..." prints through its
// dialog; the toolbar's close then ends the run.
TEST_F(ReportRunTest, TheButtonsCommandThePreview) {
    StartPreview();
    const win::HWND toolbar = WaitForToolbar();
    const auto push = [&](const char* button) {
        Play(toolbar, FM_MOUSEDOWN, button, PackPoint(100, 100));
        Play(toolbar, FM_MOUSEUP, button, PackPoint(100, 100));
    };
    push("TOOLBAROBJECT.GOTOPAGEBUTTON");
    EXPECT_TRUE(Follow([&] { return Count("dialog", "Go To Page") == 1; }));
    push("TOOLBAROBJECT.PRINTBUTTON");
    EXPECT_TRUE(Follow([&] { return !Journal({{"kind", "print"}}).empty(); }));
    EXPECT_EQ(Count("dialog", "Print"), 1u);
    Play(toolbar, FM_MOUSEDOWN, "TOOLBAROBJECT.CONTROLBOX", PackPoint(100, 100));
    Play(toolbar, FM_MOUSEUP, "TOOLBAROBJECT.CONTROLBOX", PackPoint(100, 100));
    ASSERT_EQ(WaitForParadoxEnd(), 0);
    EXPECT_EQ(Messages().back(), (std::pair<win::UINT, win::WPARAM>{1026, 0}));
}

TEST_F(ReportRunTest, TheScriptOfTheLinkTablePlaysBeforeTheReportOpens) {
    std::vector<LinkRow> rows = Rows();
    rows.insert(rows.end() - 4, {{"ScriptPath", "String", "C:\\VANDREL\\", ""},
                                 {"ScriptName", "String", "TEST.SDL", ""}});
    const win::HWND report = StartPreview(rows);
    const auto journal = Journal({});
    const auto at = [&](const std::map<std::string, std::string>& wanted) {
        for (std::size_t i = 0; i < journal.size(); ++i) {
            const auto& entry = journal[i];
            if (std::all_of(wanted.begin(), wanted.end(), [&](const auto& field) {
                    return entry.Field(field.first) == field.second;
                }))
                return i;
        }
        return journal.size();
    };
    const std::size_t box = at({{"kind", "box"}, {"caption", "Script Test"}});
    ASSERT_LT(box, journal.size());
    EXPECT_EQ(journal[box].Field("text"), "This is the test script.");
    EXPECT_LT(box, at({{"kind", "window"}, {"event", "shown"}, {"class", ReportClass}}));
    ASSERT_TRUE(win::PostMessage(report, WmCommand, CloseCommand, 0));
    ASSERT_EQ(WaitForParadoxEnd(), 0);
}

TEST_F(ReportRunTest, AReportThatCannotBeOpenedIsReportedAndEndsParadox) {
    std::vector<LinkRow> rows = Rows();
    rows[1].value = "NOSUCH.RSL";
    WriteLinkTable(rows);
    StartParadox();
    ASSERT_EQ(WaitForParadoxEnd(), 0);
    EXPECT_EQ(Messages(), (MessageList{{1024, Paradox()}, {1044, 101}, {1026, 0}}));
    EXPECT_EQ(ErrorTags(LinkTableRows()), std::vector<std::string>{"101"});
}

TEST_F(ReportRunTest, AReportThatCannotBePrintedIsReportedAndEndsParadox) {
    std::filesystem::remove_all(Host("C:\\PRINTS"));
    WriteLinkTable(Rows("PrintSingle"));
    StartParadox();
    ASSERT_EQ(WaitForParadoxEnd(), 0);
    EXPECT_EQ(Messages(), (MessageList{{1024, Paradox()}, {1044, 107}, {1026, 0}}));
    EXPECT_EQ(ErrorTags(LinkTableRows()), std::vector<std::string>{"107"});
}

// A print run that fails before it prints (here its record cannot be read) leaves the
// start-up script to close the toolbar, and Paradox ends.
TEST_F(ReportRunTest, APrintRunThatCannotReadItsRecordEndsParadox) {
    WriteLinkTable(Without(Rows("PrintSingle"), "ReportName"));
    StartParadox();
    ASSERT_EQ(WaitForParadoxEnd(), 0);
    EXPECT_EQ(Messages(), (MessageList{{1024, Paradox()}, {1044, 0}, {1026, 0}}));
}

} // namespace
} // namespace agent_test
