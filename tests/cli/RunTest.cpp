// quillon against the fake Paradox: the events as lines and JSON lines, the exit code of
// each way a run ends, the settings it hands the component, and print runs with no display.

#include "QuillonProcess.h"
#include "TestMachine.h"

#include "platform/bde/Table.h"
#include "platform/win/WindowStation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace quillon_test {
namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

const char* const kReport = "C:\\VANDREL\\TEST.RSL";
const std::string kNotFound =
    "ParadoxError 0 Paradox for Windows was not found.  Quillon cannot run the report.";

// A print run as cron starts it: no display, no journal, a temporary folder of its own.
EnvironmentChanges NoDisplayNoJournal(const fs::path& temporary) {
    return {{"DISPLAY", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"QT_QPA_PLATFORM", std::nullopt},
            {"QUILLON_UNATTENDED", std::nullopt},
            {"TMPDIR", temporary.string()}};
}

class RunTest : public ::testing::Test, protected TestMachine {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { KillLeftoverParadoxes(); }

    // Every run gives Paradox's title back.
    void ExpectTitleRestored() {
        EXPECT_EQ(Profile("PDOXWIN.INI", "Properties", "Title"), "Paradox for Windows");
    }
};

struct EndCase {
    const char* name;
    const char* command;
    const char* actions;
    Lines events;
    int exitCode;
};

TEST_F(RunTest, EachEndOfARunHasItsEventsAndExitCode) {
    const EndCase cases[] = {
        {"preview closed",
         "preview",
         "open,reportopen,reportchange,reportclose,close",
         {"ParadoxOpen", "ReportOpen", "ReportChange", "ReportClose", "ParadoxClose"},
         0},
        {"print", "print", "open,close", {"ParadoxOpen", "ParadoxClose"}, 0},
        {"Paradox error",
         "print",
         "open,error:107,close",
         {"ParadoxOpen", "ParadoxError 107 A Paradox error has occurred.", "ParadoxClose"},
         1},
        {"Paradox gone without a word", "preview", "open", {"ParadoxOpen", "ParadoxClose"}, 0},
    };
    for (const EndCase& row : cases) {
        SCOPED_TRACE(row.name);
        SetFakeActions(row.actions);
        const QuillonResult result = RunQuillon({row.command, kReport});
        EXPECT_EQ(result.out, row.events);
        EXPECT_EQ(result.exitCode, row.exitCode) << result.err;
        ExpectTitleRestored();
    }
}

TEST_F(RunTest, JsonLinesCarryTheSameEvents) {
    SetFakeActions("open,reportopen,error:113,reportclose,close");
    const QuillonResult result = RunQuillon({"--json", "preview", kReport});
    const Lines expected = {
        R"({"event":"ParadoxOpen"})",
        R"({"event":"ReportOpen"})",
        R"({"event":"ParadoxError","code":113,"message":"A Paradox error has occurred."})",
        R"({"event":"ReportClose"})",
        R"({"event":"ParadoxClose"})",
    };
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(result.exitCode, 1);
}

TEST_F(RunTest, AnAgentThatNeverAnswersTimesOutAndParadoxIsAskedToClose) {
    SetFakeActions("wait");
    const auto start = std::chrono::steady_clock::now();
    const QuillonResult result = RunQuillon({"print", "--timeout", "1", kReport});
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result.exitCode, 3) << result.err;
    ASSERT_FALSE(result.out.empty());
    EXPECT_EQ(result.out.front(), "ParadoxTimeout");
    EXPECT_GE(took, std::chrono::milliseconds(900));
    EXPECT_LT(took, std::chrono::seconds(5));
    ExpectTitleRestored();
    // Closed when the component knew its window (it may not yet have existed at the start).
    if (result.out.size() > 1) {
        EXPECT_EQ(result.out, (Lines{"ParadoxTimeout", "ParadoxClose"}));
        EXPECT_TRUE(PumpUntil([] { return !ParadoxLogLines("exit").empty(); }));
        EXPECT_FALSE(ParadoxLogLines("msg 16 ").empty());
    }
}

TEST_F(RunTest, FailedStartsAreLaunchFailures) {
    // A missing report is refused by the component with its box, journalled here.
    const QuillonResult missing = RunQuillon({"print", "C:\\VANDREL\\NONE.RSL"});
    EXPECT_EQ(missing.out, (Lines{"Box quillon error The report does not exist."}));
    EXPECT_EQ(missing.exitCode, 4);

    RemoveParadox("PDOXWIN.EXE");
    RemoveParadox("PDXRWIN.EXE");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"print", kReport}, {"open"}, {"open", "--runtime"}}) {
        SCOPED_TRACE(arguments.front());
        const QuillonResult result = RunQuillon(arguments);
        EXPECT_EQ(result.out, (Lines{kNotFound}));
        EXPECT_EQ(result.exitCode, 4);
    }
    EXPECT_TRUE(ParadoxLog().empty());
}

TEST_F(RunTest, PreviewWithoutADisplayStartsNothing) {
    const QuillonResult result = RunQuillon({"preview", kReport}, NoDisplayNoJournal(Host("tmp")));
    EXPECT_EQ(result.exitCode, 4);
    EXPECT_NE(result.err.find("no display"), std::string::npos) << result.err;
    EXPECT_TRUE(ParadoxLog().empty());
}

TEST_F(RunTest, PrintNeedsNoDisplayAndNamesThePdf) {
    const fs::path temporary = Host("tmp");
    fs::create_directories(temporary);
    SetFakeActions("open,print:C:\\VANDREL\\TEST0001.PDF,close");
    const QuillonResult result = RunQuillon({"print", kReport}, NoDisplayNoJournal(temporary));
    const fs::path pdf = Host("drive_c/vandrel/TEST0001.PDF");
    EXPECT_EQ(result.out, (Lines{"ParadoxOpen", "Printed " + pdf.string(), "ParadoxClose"}));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(fs::is_regular_file(pdf));
    // Paradox drew on no display and answered its boxes itself, through quillon's own
    // journal, which went with the run.
    EXPECT_EQ(ParadoxLogLines("display "), (Lines{"display offscreen unattended"}));
    for (const auto& entry : fs::directory_iterator(temporary))
        EXPECT_NE(entry.path().filename().string().rfind("quillon-journal", 0), 0u) << entry.path();
    EXPECT_TRUE(Journal({}).empty());
}

TEST_F(RunTest, BoxesOfTheRunAreEvents) {
    const fs::path temporary = Host("tmp");
    fs::create_directories(temporary);
    const QuillonResult result =
        RunQuillon({"--json", "print", "C:\\VANDREL\\NONE.RSL"}, NoDisplayNoJournal(temporary));
    EXPECT_EQ(result.out, (Lines{R"({"event":"Box","program":"quillon","type":"error",)"
                                 R"("text":"The report does not exist."})"}));
    EXPECT_EQ(result.exitCode, 4);
}

struct LinkRow {
    std::string property, value;
    bool operator==(const LinkRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LinkRow& row) {
    return out << row.property << "=" << row.value;
}

std::vector<LinkRow> LinkRows() {
    bde::Table table(TestMachine::Host("drive_c/windows/__VANDRL.DB"));
    table.Open();
    std::vector<LinkRow> rows;
    for (table.First(); !table.Eof(); table.Next())
        if (table.FieldAsString("Property") != "QuillonComponentHandle")
            rows.push_back({table.FieldAsString("Property"), table.FieldAsString("Value")});
    return rows;
}

TEST_F(RunTest, SettingsReachTheLinkTableAndTheCommandLine) {
    SetFakeActions("open,close");
    WriteFile("drive_c/vandrel/scripts/FIRST.SDL", "script");
    const EnvironmentChanges machineByOption = {{"QUILLON_MACHINE", std::nullopt}};
    const QuillonResult result = RunQuillon(
        {"print", Host("drive_c/vandrel/test.rsl").string(), "--machine", Host("").string(),
         "--copies", "2", "--pages", "2-7", "--orientation", "landscape", "--backwards",
         "--master-table", "ORDERS.DB", "--query", "Customer = 'Lane'", "--script",
         "c:\\vandrel\\scripts\\first.sdl", "--quiet", "--minimized"},
        machineByOption);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::vector<LinkRow> expected = {
        {"EndPage", "7"},
        {"MasterTable", "ORDERS.DB"},
        {"ReportPath", "C:\\VANDREL\\"},
        {"ReportName", "TEST.RSL"},
        {"NCopies", "2"},
        {"Orient", "1"},
        {"PrintBackwards", "1"},
        {"QueryString", "Customer = 'Lane'"},
        {"StartPage", "2"},
        {"ScriptPath", "C:\\vandrel\\scripts\\"},
        {"ScriptName", "first.sdl"},
        {"QuillonDir", "C:\\VANDREL\\"},
        {"AutoUnload", "1"},
        {"QuillonMode", "PrintSingle"},
    };
    EXPECT_EQ(LinkRows(), expected);
    EXPECT_EQ(ParadoxLogLines("cmdline "),
              (Lines{"cmdline C:\\PDOXWIN5\\PDOXWIN.EXE -q  -m  C:\\VANDREL\\VANDREL.SDL"}));
}

TEST_F(RunTest, OpenStartsTheEditionAskedForAndEndsWithIt) {
    SetFakeActions("wait");
    QuillonProcess quillon({"open", "--runtime"});
    win::HWND desktop = 0;
    ASSERT_TRUE(PumpUntil([&] {
        // By class alone: a quillon that cannot follow Paradox ends at once, and may give
        // the title back before Paradox has read it.
        desktop = win::FindWindow("PDOXWINDESKTOP", nullptr);
        return desktop != 0;
    }));
    win::PostMessage(desktop, win::WM_CLOSE, 0, 0);
    const QuillonResult result = quillon.Wait();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Followed to its close when the component found Paradox's window at the start.
    if (!result.out.empty())
        EXPECT_EQ(result.out, (Lines{"ParadoxClose"}));
    else
        EXPECT_NE(result.err.find("cannot follow it"), std::string::npos) << result.err;
    const Lines started = ParadoxLogLines("started ");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].rfind("started PDXRWIN.EXE", 0), 0u) << started[0];
    EXPECT_TRUE(PumpUntil([] { return !ParadoxLogLines("exit").empty(); }));
    ExpectTitleRestored();
}

// Before the agent has reported and while a preview shows: whichever signal stops quillon,
// Paradox is asked to close and gets its title back.
TEST_F(RunTest, AnInterruptedRunClosesParadoxAndGivesItsTitleBack) {
    const std::pair<const char*, int> cases[] = {{"wait", SIGINT},
                                                 {"open,reportopen,wait", SIGTERM}};
    for (const auto& [actions, signal] : cases) {
        SCOPED_TRACE(actions);
        Reset();
        SetFakeActions(actions);
        QuillonProcess quillon({"preview", kReport});
        ASSERT_TRUE(PumpUntil([] { return !ParadoxLogLines("desktop ").empty(); }));
        quillon.Signal(signal);
        const QuillonResult result = quillon.Wait();
        EXPECT_EQ(result.exitCode, 130) << result.err;
        ASSERT_FALSE(result.out.empty());
        EXPECT_EQ(result.out.back(), "ParadoxClose");
        EXPECT_TRUE(PumpUntil([] { return !ParadoxLogLines("exit").empty(); }));
        EXPECT_FALSE(ParadoxLogLines("msg 16 ").empty());
        ExpectTitleRestored();
    }
}

} // namespace
} // namespace quillon_test
