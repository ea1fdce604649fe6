// The rows a preview or print run writes into the link table, read back through the engine.

#include "ComponentFixture.h"

#include "platform/bde/FileFaults.h"
#include "platform/bde/Table.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>

namespace quillon_test {
namespace {

using Vandrel::TQuillon;

// Runs Execute with chosen settings and reads the link table back to compare its rows, order
// included. RunWithoutParadox lets a run get as far as the table and then fail at the start, so no
// agent can add rows of its own. The later tests stop the run at an earlier step, at the report
// check, the table's creation or its first row, and check which message box appears and that
// nothing after that step happened.
class LinkTableTest : public ComponentTest {
protected:
    // A run whose Paradox cannot start: the table is written, then the start fails.
    void RunWithoutParadox() {
        // Both editions have to go, because a missing full edition alone would fall back to the
        // run-time one. Settings must be made before this call, since it executes the run.
        RemoveParadox("PDOXWIN.EXE");
        RemoveParadox("PDXRWIN.EXE");
        quillon->Execute();
    }
    std::string HandleText() { return std::to_string(quillon->Handle()); }
    // The rows a run writes when no setting has been changed. The handle is asked for at call
    // time, because it differs from one component to the next.
    std::vector<LinkRow> DefaultRows() {
        return {{"ReportPath", "String", "c:\\vandrel\\", ""},
                {"ReportName", "String", "test.rsl", ""},
                {"QuillonDir", "System", "c:\\vandrel\\", ""},
                {"QuillonComponentHandle", "System", HandleText(), ""},
                {"AutoUnload", "System", "1", ""},
                {"QuillonMode", "System", "ViewSingle", ""}};
    }
};

TEST_F(LinkTableTest, DefaultRunWritesTheSixSteeringRowsInOrder) {
    RunWithoutParadox();
    EXPECT_EQ(LinkTableRows(), DefaultRows());
    EXPECT_TRUE(quillon->IsLinkTable());
}

// Sixteen optional rows join the six steering rows, and the System rows stay last. The expected
// order is fixed by the component, not by the order of the setters here.
TEST_F(LinkTableTest, EverySettingAwayFromItsDefaultGivesItsRowInOrder) {
    quillon->SetEndPage(65535);
    quillon->SetMakeCopies(false);
    quillon->SetMasterTable("orders.db");
    // The missing backslash is added, so the row reads "c:\vandrel\", the same as the default.
    quillon->SetReportPath("c:\\vandrel");
    quillon->SetNumberOfCopies(3);
    quillon->SetOrientation(Vandrel::orPortrait);
    quillon->SetPageIncrement(2);
    quillon->SetPanelOptions(Vandrel::poVerticalPanel);
    quillon->SetPrintBackwards(true);
    quillon->SetQueryString("Name = 'x'");
    // This setting is written as 0, which shows that a row depends on differing from the default
    // and not on being nonzero.
    quillon->SetRestartOptions(Vandrel::roFromCopy);
    quillon->SetStartPage(4);
    quillon->SetStartPageNum(7);
    quillon->SetXOffset(-5);
    // The largest signed 32-bit value must reach the table unchanged.
    quillon->SetYOffset(2147483647);
    quillon->SetScriptPath("c:\\scripts");
    quillon->SetScriptName("test.ssl");
    // An empty folder still gets its closing backslash, so the row holds a lone "\" and is not
    // left out.
    quillon->SetQuillonDir("");
    quillon->SetAutoUnload(false);
    quillon->SetQuillonMode(Vandrel::rmPrintSingle);
    RunWithoutParadox();
    const std::vector<LinkRow> expected = {
        {"EndPage", "LongInt", "65535", ""},
        {"MakeCopies", "Logical", "0", ""},
        {"MasterTable", "String", "orders.db", ""},
        {"ReportPath", "String", "c:\\vandrel\\", ""},
        {"ReportName", "String", "test.rsl", ""},
        {"NCopies", "SmallInt", "3", ""},
        {"Orient", "SmallInt", "2", ""},
        {"PageIncrement", "SmallInt", "2", ""},
        {"PanelOptions", "SmallInt", "3", ""},
        {"PrintBackwards", "Logical", "1", ""},
        {"QueryString", "String", "Name = 'x'", ""},
        {"RestartOptions", "SmallInt", "0", ""},
        {"StartPage", "LongInt", "4", ""},
        {"StartPageNum", "LongInt", "7", ""},
        {"XOffset", "LongInt", "-5", ""},
        {"YOffset", "LongInt", "2147483647", ""},
        {"ScriptPath", "String", "c:\\scripts\\", ""},
        {"ScriptName", "String", "test.ssl", ""},
        {"QuillonDir", "System", "\\", ""},
        {"QuillonComponentHandle", "System", HandleText(), ""},
        {"AutoUnload", "System", "0", ""},
        {"QuillonMode", "System", "PrintSingle", ""},
    };
    EXPECT_EQ(LinkTableRows(), expected);
}

// Setting a property explicitly to its default must look the same as never touching it.
TEST_F(LinkTableTest, DefaultValuedSettingsWriteNoRow) {
    quillon->SetRestartOptions(Vandrel::roReturn);
    quillon->SetOrientation(Vandrel::orDefault);
    quillon->SetReportPath("c:\\vandrel\\"); // already ends in a backslash: unchanged
    RunWithoutParadox();
    EXPECT_EQ(LinkTableRows(), DefaultRows());
}

TEST_F(LinkTableTest, ASecondRunReplacesEveryRowIncludingTheAgents) {
    // The fake adds a ParadoxError row to the table itself, as an agent would during a run.
    SetFakeActions("nowindow,adderror:107");
    quillon->SetMasterTable("first.db");
    quillon->Execute();
    ASSERT_TRUE(PumpUntil([&] { return !ParadoxLogLines("exit").empty(); }));
    const auto firstRun = LinkTableRows();
    // Without this check the final comparison would prove nothing, since the agent's row might
    // never have been there.
    ASSERT_TRUE(std::any_of(firstRun.begin(), firstRun.end(),
                            [](const LinkRow& row) { return row.Property == "ParadoxError"; }));

    quillon->SetMasterTable("");
    // The second run is allowed because the first never made a window known.
    RunWithoutParadox();
    EXPECT_EQ(LinkTableRows(), DefaultRows());
}

TEST_F(LinkTableTest, ATableHeldOpenElsewhereStopsTheRunWithTheCreationError) {
    RunWithoutParadox(); // makes the table
    // This second opening of the table lasts until the test ends, so the run below cannot create
    // it anew.
    bde::Table other(Host("drive_c/windows/__VANDRL.DB"));
    other.Open();
    // The preparing run reported its own failed start, which must not be counted below.
    events.clear();
    ClearJournal();

    quillon->Execute();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].type, "error");
    EXPECT_EQ(Boxes()[0].text,
              "There has been an error creating the Quillon master table.  Please close any "
              "open instances of Paradox or other instances of this application.");
    // The preparing run had a table, so this also shows that a failed creation takes that state
    // back.
    EXPECT_FALSE(quillon->IsLinkTable());
    EXPECT_TRUE(events.empty()) << "no start was tried";
}

TEST_F(LinkTableTest, ARowThatCannotBeWrittenStopsTheRun) {
    quillon->SetNumberOfCopies(10);
    // The disk fails from the first row on: the table's creation syncs once, the first
    // row's change is the next sync.
    bde::faults::Arm(bde::faults::FileCall::Sync, EIO, 1);
    quillon->Execute();
    // Disarmed before the table is read back, so that the fault cannot touch the checks
    // themselves.
    bde::faults::Disarm();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].type, "error");
    EXPECT_EQ(Boxes()[0].text,
              "There has been an error writing the Quillon master table.  Cannot print report.");
    EXPECT_TRUE(quillon->IsLinkTable()) << "the table itself was made";
    // The row whose write failed must not be left behind in the table.
    EXPECT_TRUE(LinkTableRows().empty());
    PumpFor(100);
    EXPECT_TRUE(ParadoxLog().empty()) << "nothing was started";
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(quillon->EnablePoll());
}

TEST_F(LinkTableTest, AMissingReportStopsTheRunBeforeTheTable) {
    quillon->SetReportName("nothere.rsl");
    quillon->Execute();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "The report does not exist.");
    EXPECT_FALSE(std::filesystem::exists(Host("drive_c/windows/__VANDRL.DB")));
    // The title is already tagged at this point: tagging comes before the report check, and the
    // table after it.
    EXPECT_EQ(Profile("PDOXWIN.INI", "Properties", "Title"), "Quillon for Paradox");
    EXPECT_TRUE(ParadoxLog().empty());
}

} // namespace
} // namespace quillon_test
