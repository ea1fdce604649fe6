// quillon against the fake Paradox: the events as lines and JSON lines, the exit code of
// each way a run ends, the settings it hands the component, and print runs with no display.

#include "QuillonProcess.h"
#include "TestMachine.h"

#include "platform/bde/Table.h"
#include "platform/win/WindowStation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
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

// Gone, or a zombie that nobody reaps yet.
bool ProcessGone(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidField, name, state;
    return !(stat >> pidField >> name >> state) || state == "Z";
}

class RunTest : public ::testing::Test, protected TestMachine {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { KillLeftoverParadoxes(); }

    // The pids of the fake Paradoxes started since the last Reset.
    static std::vector<int> FakePids() {
        std::vector<int> pids;
        for (const std::string& line : ParadoxLogLines("started ")) {
            std::istringstream in(line);
            std::string word, name, pidWord;
            int pid = 0;
            if (in >> word >> name >> pidWord >> pid)
                pids.push_back(pid);
        }
        return pids;
    }
    // quillon has ended: so must every Paradox it started.
    static void ExpectNoParadoxLeft() {
        for (const int pid : FakePids())
            EXPECT_TRUE(ProcessGone(pid)) << "Paradox " << pid << " outlived quillon";
    }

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
        {"print",
         "print",
         "open,print:C:\\VANDREL\\T.PDF,close",
         {"ParadoxOpen", "Printed " + TestMachine::Host("drive_c/vandrel/T.PDF").string(),
          "ParadoxClose"},
         0},
        {"print that printed nothing",
         "print",
         "open,close",
         {"ParadoxOpen", "ParadoxClose",
          "RunFailed 5 nothing was printed: Paradox ended without printing the report"},
         5},
        {"Paradox error",
         "print",
         "open,error:107,close",
         {"ParadoxOpen", "ParadoxError 107 A Paradox error has occurred.", "ParadoxClose",
          "RunFailed 1 Paradox reported an error"},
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
    SetFakeActions("open,reportopen,error:113,adderror:113,reportclose,close");
    const QuillonResult result = RunQuillon({"--json", "preview", kReport});
    const Lines expected = {
        R"({"event":"ParadoxOpen"})",
        R"({"event":"ReportOpen"})",
        R"({"event":"ParadoxError","code":113,"message":"A Paradox error has occurred."})",
        R"({"event":"ReportClose"})",
        R"({"event":"ParadoxClose"})",
        R"({"event":"RunFailed","exitCode":1,"reason":"Paradox reported an error",)"
        R"("agentError":"113: Fake error."})",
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
    EXPECT_EQ(result.out.back(),
              "RunFailed 3 the agent did not report Paradox open within 1 seconds");
    if (result.out.size() > 2) {
        EXPECT_EQ(result.out[1], "ParadoxClose");
        EXPECT_TRUE(PumpUntil([] { return !ParadoxLogLines("exit").empty(); }));
        EXPECT_FALSE(ParadoxLogLines("msg 16 ").empty());
    }
}

TEST_F(RunTest, FailedStartsAreLaunchFailures) {
    // A missing report is refused by the component with its box, journalled here.
    // A missing report is refused by the component with its box, journalled here; the
    // reason names the path looked for.
    const QuillonResult missing = RunQuillon({"print", "C:\\VANDREL\\NONE.RSL"});
    const std::string missingReason =
        "The report does not exist. (C:\\VANDREL\\NONE.RSL does not exist)";
    EXPECT_EQ(missing.out, (Lines{"Box quillon error The report does not exist.",
                                  "RunFailed 4 " + missingReason}));
    EXPECT_EQ(missing.exitCode, 4);
    EXPECT_EQ(missing.err, "quillon: " + missingReason + "\n");

    RemoveParadox("PDOXWIN.EXE");
    RemoveParadox("PDXRWIN.EXE");
    const std::string full = "C:\\PDOXWIN5\\PDOXWIN.EXE", runtime = "C:\\PDOXWIN5\\PDXRWIN.EXE";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"print", kReport}, "neither " + full + " nor " + runtime + " exists"},
        {{"open"}, full + " does not exist"},
        {{"open", "--runtime"}, runtime + " does not exist"},
    };
    for (const auto& [arguments, lookedFor] : cases) {
        SCOPED_TRACE(arguments.back());
        const QuillonResult result = RunQuillon(arguments);
        const std::string reason =
            kNotFound.substr(std::string("ParadoxError 0 ").size()) + " (" + lookedFor + ")";
        EXPECT_EQ(result.out, (Lines{kNotFound, "RunFailed 4 " + reason}));
        EXPECT_EQ(result.exitCode, 4);
        EXPECT_NE(result.err.find(lookedFor), std::string::npos) << result.err;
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
                                 R"("text":"The report does not exist."})",
                                 R"j({"event":"RunFailed","exitCode":4,"reason":"The report )j"
                                 R"j(does not exist. (C:\\VANDREL\\NONE.RSL does not exist)"})j"}));
    EXPECT_EQ(result.exitCode, 4);
}

// Paradox killed, crashed or ended before its job: the run says so and does not exit 0.
TEST_F(RunTest, APrintRunThatPrintedNothingSaysSoAndFails) {
    const std::pair<const char*, bool> cases[] = {
        {"open,close", false},     {"open,abort", false}, {"abort", false},
        {"nowindow,abort", false}, {"open,wait", true}, // killed by the test
    };
    for (const auto& [actions, killed] : cases) {
        SCOPED_TRACE(actions);
        Reset();
        SetFakeActions(actions);
        QuillonProcess quillon({"print", kReport});
        if (killed) {
            ASSERT_TRUE(PumpUntil([] { return !FakePids().empty(); }));
            ASSERT_TRUE(PumpUntil([] { return !ParadoxLogLines("desktop ").empty(); }));
            ::kill(FakePids().front(), SIGKILL);
        }
        const QuillonResult result = quillon.Wait();
        EXPECT_EQ(result.exitCode, 5) << result.err;
        ASSERT_FALSE(result.out.empty());
        EXPECT_EQ(result.out.back(),
                  "RunFailed 5 nothing was printed: Paradox ended without printing the report");
        EXPECT_NE(result.err.find("quillon: nothing was printed"), std::string::npos) << result.err;
        ExpectNoParadoxLeft();
        ExpectTitleRestored();
    }
}

TEST_F(RunTest, AFailedRunTellsTheAgentsAndTheHostsReason) {
    SetFakeActions("open,error:107,adderror:107,printfail:The table C:\\X.DB does not exist.,"
                   "close");
    const QuillonResult text = RunQuillon({"print", kReport});
    EXPECT_EQ(text.exitCode, 1);
    const std::string reason = "Paradox reported an error: 107: Fake error. The table "
                               "C:\\X.DB does not exist.";
    EXPECT_EQ(text.err, "quillon: " + reason + "\n");
    // What the journal held when the error's message came goes before it.
    EXPECT_EQ(text.out, (Lines{"ParadoxOpen", "PrintFailed The table C:\\X.DB does not exist.",
                               "ParadoxError 107 A Paradox error has occurred.", "ParadoxClose",
                               "RunFailed 1 Paradox reported an error 107: Fake error. "
                               "The table C:\\X.DB does not exist."}));

    const QuillonResult json = RunQuillon({"--json", "print", kReport});
    ASSERT_FALSE(json.out.empty());
    EXPECT_EQ(json.out.back(),
              R"({"event":"RunFailed","exitCode":1,"reason":"Paradox reported an error",)"
              R"("agentError":"107: Fake error.",)"
              R"("hostError":"The table C:\\X.DB does not exist."})");
}

// A Paradox deaf to WM_CLOSE (a script that never returns) is ended for good a few seconds
// after the run gave it up, so that none outlives quillon.
TEST_F(RunTest, AHungParadoxIsEndedForGoodAfterATimeOutOrAnInterruption) {
    struct HangCase {
        const char* actions;
        std::vector<std::string> arguments;
        bool interrupt;
        int exitCode;
    };
    const HangCase cases[] = {
        {"sleep:50,hang", {"print", "--timeout", "1", kReport}, false, 3},
        {"sleep:50,open,hang", {"print", kReport}, true, 130},
    };
    for (const HangCase& row : cases) {
        SCOPED_TRACE(row.actions);
        Reset();
        SetFakeActions(row.actions);
        const auto start = std::chrono::steady_clock::now();
        QuillonProcess quillon(row.arguments);
        if (row.interrupt) {
            ASSERT_TRUE(PumpUntil([] { return !ParadoxLogLines("desktop ").empty(); }));
            PumpFor(300); // the agent's open is in
            quillon.Signal(SIGTERM);
        }
        const QuillonResult result = quillon.Wait(30);
        EXPECT_EQ(result.exitCode, row.exitCode) << result.err;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        EXPECT_NE(result.err.find("ending it for good"), std::string::npos) << result.err;
        ASSERT_FALSE(FakePids().empty());
        ExpectNoParadoxLeft();
        EXPECT_TRUE(ParadoxLogLines("exit").empty()) << "it never got to its own end";
        ExpectTitleRestored();
    }
}

// A signal at any moment, from quillon's first instant (QuillonProcess keeps it blocked
// until quillon's own start), gives the interruption's handling: exit 130, Paradox's title
// back, and no Paradox left.
TEST_F(RunTest, ASignalAtAnyMomentOfARunGivesTheInterruption) {
    for (const int delayMs : {0, 1, 3, 10, 30, 60, 100, 200, 400}) {
        SCOPED_TRACE(delayMs);
        Reset();
        SetFakeActions("open,wait");
        QuillonProcess quillon({"print", kReport});
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        quillon.Signal(delayMs % 2 == 0 ? SIGTERM : SIGINT);
        const QuillonResult result = quillon.Wait();
        EXPECT_EQ(result.exitCode, 130) << result.err;
        ExpectNoParadoxLeft();
        ExpectTitleRestored();
    }
}

// The journal a run makes for itself is private, and goes only once its Paradox is gone.
TEST_F(RunTest, TheRunsOwnJournalIsPrivateAndOutlivesItsParadox) {
    const fs::path temporary = Host("tmp");
    fs::create_directories(temporary);
    // This Paradox lingers after telling of its close.
    SetFakeActions("open,sleep:600,print:C:\\VANDREL\\T.PDF,close,sleep:1000");
    QuillonProcess quillon({"print", kReport}, NoDisplayNoJournal(temporary));
    fs::path journal;
    ASSERT_TRUE(PumpUntil([&] {
        for (const auto& entry : fs::directory_iterator(temporary))
            if (entry.path().filename().string().rfind("quillon-journal-", 0) == 0)
                journal = entry.path();
        return !journal.empty();
    }));
    EXPECT_EQ(fs::status(journal).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    const QuillonResult result = quillon.Wait();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(ParadoxLogLines("exit").size(), 1u) << "Paradox ended before its journal went";
    ExpectNoParadoxLeft();
}

// A link table held by another program (here: the test) is waited for, within --wait,
// and then the component's own refusal comes, with the table's path as the reason; a
// missing report is refused before any wait.
TEST_F(RunTest, ARunWaitsItsTurnAtTheLinkTableWithinItsBound) {
    SetFakeActions("open,close");
    ASSERT_EQ(RunQuillon({"preview", kReport}).exitCode, 0); // makes the table
    bde::Table held(Host("drive_c/windows/__VANDRL.DB"));
    held.Open();
    const auto start = std::chrono::steady_clock::now();
    const QuillonResult refused = RunQuillon({"print", "--wait", "1", kReport});
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_EQ(refused.exitCode, 4);
    ASSERT_FALSE(refused.out.empty());
    EXPECT_EQ(refused.out.front().rfind("Box quillon error There has been an error creating the "
                                        "Quillon master table.",
                                        0),
              0u);
    EXPECT_NE(refused.out.back().find("__VANDRL.DB is held by another program"), std::string::npos)
        << refused.out.back();
    EXPECT_TRUE(FakePids().size() == 1u) << "no Paradox started for the refused run";

    // A missing report is refused at once, not after the wait, with the path looked for.
    const auto asked = std::chrono::steady_clock::now();
    const QuillonResult missing = RunQuillon({"print", "--wait", "120", "C:\\VANDREL\\NONE.RSL"});
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(60));
    const std::string missingReason =
        "The report does not exist. (C:\\VANDREL\\NONE.RSL does not exist)";
    EXPECT_EQ(missing.exitCode, 4);
    EXPECT_EQ(missing.out, (Lines{"RunFailed 4 " + missingReason}));
    EXPECT_EQ(missing.err, "quillon: " + missingReason + "\n");
    EXPECT_TRUE(FakePids().size() == 1u) << "no Paradox started for the missing report";

    // Given back while the run waits: it goes on.
    SetFakeActions("open,print:C:\\VANDREL\\T.PDF,close");
    QuillonProcess waiting({"print", "--wait", "20", kReport});
    PumpFor(500);
    held.Close();
    const QuillonResult result = waiting.Wait(30);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("waiting for another run"), std::string::npos) << result.err;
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
    SetFakeActions("open,print:C:\\VANDREL\\T.PDF,close");
    WriteFile("drive_c/vandrel/scripts/FIRST.SDL", "script");
    const EnvironmentChanges machineByOption = {{"QUILLON_MACHINE", std::nullopt}};
    const QuillonResult result = RunQuillon({"print",
                                             Host("drive_c/vandrel/test.rsl").string(),
                                             "--machine",
                                             Host("").string(),
                                             "--copies",
                                             "2",
                                             "--pages",
                                             "2-7",
                                             "--orientation",
                                             "landscape",
                                             "--panels",
                                             "vertical",
                                             "--backwards",
                                             "--master-table",
                                             "ORDERS.DB",
                                             "--query",
                                             "Customer = 'Lane'",
                                             "--script",
                                             "c:\\vandrel\\scripts\\first.sdl",
                                             "--quiet",
                                             "--minimized"},
                                            machineByOption);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::vector<LinkRow> expected = {
        {"EndPage", "7"},
        {"MasterTable", "ORDERS.DB"},
        {"ReportPath", "C:\\VANDREL\\"},
        {"ReportName", "TEST.RSL"},
        {"NCopies", "2"},
        {"Orient", "1"},
        {"PanelOptions", "3"},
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
        // By class alone: the title may be given back before Paradox has read it.
        desktop = win::FindWindow("PDOXWINDESKTOP", nullptr);
        return desktop != 0;
    }));
    win::PostMessage(desktop, win::WM_CLOSE, 0, 0);
    const QuillonResult result = quillon.Wait();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Followed to its close, through its window or, when that was not found at the start,
    // its instance.
    EXPECT_EQ(result.out, (Lines{"ParadoxClose"}));
    const Lines started = ParadoxLogLines("started ");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].rfind("started PDXRWIN.EXE", 0), 0u) << started[0];
    EXPECT_TRUE(PumpUntil([] { return !ParadoxLogLines("exit").empty(); }));
    ExpectTitleRestored();
}

// Each event is out as it happens, not when quillon ends (its stdout is a file here, fully
// buffered unless flushed).
TEST_F(RunTest, EventsAreWrittenAsTheyHappen) {
    SetFakeActions("open,wait");
    QuillonProcess quillon({"preview", kReport});
    EXPECT_TRUE(PumpUntil([] { return ReadFile("quillon.out") == "ParadoxOpen\n"; }));
    EXPECT_TRUE(ParadoxLogLines("exit").empty()) << "the run was still going";
    win::PostMessage(win::FindWindow("PDOXWINDESKTOP", nullptr), win::WM_CLOSE, 0, 0);
    const QuillonResult result = quillon.Wait();
    EXPECT_EQ(result.out, (Lines{"ParadoxOpen", "ParadoxClose"}));
    EXPECT_EQ(result.exitCode, 0) << result.err;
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
