// Whole runs in real processes: quillon holds the component, which starts the real Paradox
// with the real agent in a fresh machine, and every window, box and print job is seen
// through the station and the unattended journal. Each run leaves no Paradox behind.

#include "QuillonRun.h"

#include "platform/win/Profile.h"
#include "platform/win/WindowStation.h"
#include "tests/support/JournalReader.h"
#include "tests/support/ScratchMachine.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace e2e {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr const char* kReport = "C:\\VANDREL\\TEST.RSL";
constexpr const char* kReportTitle = "Orders by Customer"; // the sample's preview window
constexpr int kSamplePages = 9;
constexpr std::uintmax_t kCutShort = 4096; // a shared object's headers, and no code

int RunToEnd(const std::vector<std::string>& arguments) {
    return quillon::test::ChildProcess(arguments).Wait().value_or(-1);
}

// The pages of a PDF, read back by pdfinfo; 0 when it cannot be read.
int PdfPages(const fs::path& pdf) {
    const std::string command = "pdfinfo '" + pdf.string() + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return 0;
    int pages = 0;
    char line[512];
    while (std::fgets(line, sizeof line, pipe))
        std::sscanf(line, "Pages: %d", &pages);
    ::pclose(pipe);
    return pages;
}

// The run's events without its boxes (Paradox's error dialog comes when it comes).
Lines Events(const Lines& lines) {
    Lines events;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(events),
                 [](const std::string& line) { return line.rfind("Box ", 0) != 0; });
    return events;
}

class WholeRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        fs::create_directories(machine_.Outside());
        ASSERT_EQ(RunToEnd({MKMACHINE_PATH}), 0);
    }

    // Every Paradox that wrote to a journal of the test has ended; any left is killed.
    void TearDown() override {
        for (const fs::path& journal : journals_)
            for (const pid_t pid : ParadoxPids(journal)) {
                EXPECT_TRUE(WaitUntil([&] { return ProcessGone(pid); }, 10s))
                    << "Paradox " << pid << " was left behind";
                ::kill(pid, SIGKILL);
            }
    }

    QuillonRun& Start(std::vector<std::string> arguments, std::vector<std::string> environment = {},
                      fs::path journal = {}) {
        journals_.insert(journal.empty() ? machine_.JournalPath() : journal);
        const fs::path out = machine_.Outside() / ("run" + std::to_string(runs_.size()) + ".out");
        runs_.push_back(std::make_unique<QuillonRun>(arguments, out, environment));
        return *runs_.back();
    }

    std::vector<win::JournalEntry> Journal() const {
        return quillon::test::ReadJournal(machine_.JournalPath());
    }
    static std::set<pid_t> ParadoxPids(const fs::path& journal) {
        std::set<pid_t> pids;
        for (const auto& entry : quillon::test::ReadJournal(journal))
            if (entry.Field("program") == "PDOXWIN.EXE")
                pids.insert(std::atoi(entry.Field("process").c_str()));
        return pids;
    }
    // The run's one Paradox, once it has written to the journal.
    pid_t ParadoxPid() const {
        std::set<pid_t> pids;
        WaitUntil(
            [&] {
                pids = ParadoxPids(machine_.JournalPath());
                return !pids.empty();
            },
            20s);
        return pids.empty() ? 0 : *pids.begin();
    }
    static std::string ParadoxTitle() {
        char title[256];
        win::GetPrivateProfileString("Properties", "Title", "", title, sizeof title, "PDOXWIN.INI");
        return title;
    }
    void RemoveStartupScript() { fs::remove(machine_.Host("drive_c/vandrel/VANDREL.SDL")); }
    static bool HasLineWithText(const std::vector<win::JournalEntry>& journal,
                                const std::string& part) {
        return std::any_of(journal.begin(), journal.end(), [&](const win::JournalEntry& entry) {
            return entry.Field("text").find(part) != std::string::npos;
        });
    }

    quillon::test::ScratchMachine machine_{"quillon-run"};

private:
    std::vector<std::unique_ptr<QuillonRun>> runs_;
    std::set<fs::path> journals_;
};

TEST_F(WholeRunTest, APreviewClosedThroughTheStationEndsTheRunInOrder) {
    QuillonRun& run = Start({"preview", kReport});
    ASSERT_TRUE(run.WaitForLine("ReportOpen"));
    const win::HWND preview = win::FindWindow("PDOXREPORT", kReportTitle);
    ASSERT_NE(preview, 0);
    win::PostMessage(preview, win::WM_CLOSE, 0, 0);
    EXPECT_EQ(run.Wait(), 0);
    EXPECT_EQ(run.Lines(), (Lines{"ParadoxOpen", "ReportOpen", "ReportClose", "ParadoxClose"}));
    EXPECT_EQ(ParadoxTitle(), "Paradox for Windows");
}

TEST_F(WholeRunTest, APrintRunWritesEveryPageIntoOnePdf) {
    QuillonRun& run = Start({"print", kReport});
    EXPECT_EQ(run.Wait(), 0);
    const fs::path pdf = machine_.Host("drive_c/prints/TEST0001.PDF");
    EXPECT_EQ(run.Lines(), (Lines{"ParadoxOpen", "Printed " + pdf.string(), "ParadoxClose"}));
    EXPECT_EQ(PdfPages(pdf), kSamplePages);
    EXPECT_EQ(ParadoxTitle(), "Paradox for Windows");
}

TEST_F(WholeRunTest, ATableNamedForTheReportPrintsAsAQuickReport) {
    QuillonRun& run = Start({"print", "C:\\VANDREL\\ORDERS.DB"});
    EXPECT_EQ(run.Wait(), 0);
    const fs::path pdf = machine_.Host("drive_c/prints/ORDERS0001.PDF");
    EXPECT_EQ(run.Lines(), (Lines{"ParadoxOpen", "Printed " + pdf.string(), "ParadoxClose"}));
    const std::string command = "pdftotext -f 1 -l 1 -layout '" + pdf.string() + "' - 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, got);
    ::pclose(pipe);
    for (const char* shown :
         {"ORDERS", "Customer", "OrderNo", "Amount", "Alder Supply Co.", "Page 1"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
}

TEST_F(WholeRunTest, TheScriptOfAPrintRunPlaysBeforeTheJob) {
    QuillonRun& run = Start({"print", "--script", "C:\\VANDREL\\TEST.SDL", kReport});
    EXPECT_EQ(run.Wait(), 0);
    const auto journal = Journal();
    const auto box = std::find_if(journal.begin(), journal.end(), [](const auto& entry) {
        return entry.Field("kind") == "box" && entry.Field("text") == "This is the test script.";
    });
    const auto job = std::find_if(journal.begin(), journal.end(),
                                  [](const auto& entry) { return entry.Field("kind") == "print"; });
    ASSERT_NE(box, journal.end());
    ASSERT_NE(job, journal.end());
    EXPECT_LT(box, job);
    EXPECT_EQ(box->Field("program"), "PDOXWIN.EXE");
}

TEST_F(WholeRunTest, AnAgentThatNeverAnswersTimesOutAndParadoxEnds) {
    RemoveStartupScript(); // Paradox starts, shows its error dialog and waits on its desktop
    QuillonRun& run = Start({"print", "--timeout", "1", kReport});
    EXPECT_EQ(run.Wait(), 3);
    const Lines events = Events(run.Lines());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "ParadoxTimeout");
    EXPECT_TRUE(HasLineWithText(Journal(), "VANDREL.SDL was not found."));
    EXPECT_EQ(ParadoxTitle(), "Paradox for Windows");
}

struct KillCase {
    const char* step;
    std::vector<std::string> arguments;
    const char* waitFor; // the run's line after which Paradox is killed; none: its first sign
    bool withAgent;
    Lines events;
    int exitCode;
};

TEST_F(WholeRunTest, ParadoxKilledAtAnyStepEndsTheRunAtTheNextPoll) {
    const KillCase cases[] = {
        {"before the agent reports",
         {"preview", "--timeout", "0", kReport},
         nullptr,
         false,
         {"ParadoxClose"},
         0},
        {"while previewing",
         {"preview", kReport},
         "ReportOpen",
         true,
         {"ParadoxOpen", "ReportOpen", "ParadoxClose"},
         0},
        // Many copies keep the job going long after the agent has reported; it printed nothing.
        {"while printing",
         {"print", "--copies", "400", kReport},
         "ParadoxOpen",
         true,
         {"ParadoxOpen", "ParadoxClose",
          "RunFailed 5 nothing was printed: Paradox ended without printing the report"},
         5},
    };
    for (const KillCase& row : cases) {
        SCOPED_TRACE(row.step);
        if (!row.withAgent)
            RemoveStartupScript();
        fs::remove(machine_.JournalPath());
        QuillonRun& run = Start(row.arguments);
        if (row.waitFor) {
            ASSERT_TRUE(run.WaitForLine(row.waitFor));
        }
        const pid_t paradox = ParadoxPid();
        ASSERT_GT(paradox, 0);
        if (!row.waitFor) { // its desktop is there: the component has found it
            ASSERT_TRUE(WaitUntil([] { return win::FindWindow("PDOXWINDESKTOP", nullptr); }, 20s));
        }
        ::kill(paradox, SIGKILL);
        const auto killed = std::chrono::steady_clock::now();
        ASSERT_TRUE(run.WaitForLine("ParadoxClose", 5s));
        // The runner polls every 500 ms.
        EXPECT_LT(std::chrono::steady_clock::now() - killed, 3s);
        EXPECT_EQ(run.Wait(), row.exitCode);
        EXPECT_EQ(Events(run.Lines()), row.events);
        EXPECT_EQ(ParadoxTitle(), "Paradox for Windows");
        ASSERT_EQ(RunToEnd({MKMACHINE_PATH}), 0); // the agent back for the next row
    }
}

// A delivered object that crashes, aborts or ends Paradox from inside: the print run did
// not print, says so with its exit code and reason, and leaves no Paradox behind. One that
// hangs is ended for good when the run is interrupted.
TEST_F(WholeRunTest, AHostThatCrashesQuitsOrHangsEndsTheRunWithItsReasonAndLeavesNothing) {
    struct FaultCase {
        const char* script;
        bool interrupt;
        int exitCode;
        const char* errPart;
    };
    const FaultCase cases[] = {
        {"SEGV.SDL", false, 5, "quillon: nothing was printed"},
        {"ABORT.SDL", false, 5, "quillon: nothing was printed"},
        {"QUIT.SDL", false, 5, "quillon: nothing was printed"},
        {"HANG.SDL", true, 130, "ending it for good"},
    };
    for (const FaultCase& row : cases) {
        SCOPED_TRACE(row.script);
        fs::remove(machine_.JournalPath());
        fs::copy_file(fs::path(E2E_OBJECTS) / row.script,
                      machine_.Host("drive_c/vandrel") / row.script,
                      fs::copy_options::overwrite_existing);
        const std::string script = std::string("C:\\VANDREL\\") + row.script;
        QuillonRun& run = Start({"print", "--script", script, kReport});
        ASSERT_TRUE(run.WaitForLine("ParadoxOpen"));
        const pid_t paradox = ParadoxPid();
        ASSERT_GT(paradox, 0);
        if (row.interrupt) {
            ::kill(run.Pid(), SIGTERM);
        }
        EXPECT_EQ(run.Wait(), row.exitCode);
        EXPECT_TRUE(ProcessGone(paradox)) << "Paradox outlived quillon";
        const Lines lines = run.Lines();
        ASSERT_FALSE(lines.empty());
        if (row.exitCode == 5) {
            EXPECT_EQ(lines.back(),
                      "RunFailed 5 nothing was printed: Paradox ended without printing the report");
        }
        EXPECT_NE(run.Err().find(row.errPart), std::string::npos) << run.Err();
        EXPECT_EQ(ParadoxTitle(), "Paradox for Windows");
    }
}

// A print run with a journal of its own (as cron starts one) whose Paradox crashes leaves
// no file behind in the temporary folder.
TEST_F(WholeRunTest, ACrashedRunLeavesNoJournalBehind) {
    const fs::path temporary = machine_.Outside() / "tmp";
    fs::create_directories(temporary);
    fs::copy_file(fs::path(E2E_OBJECTS) / "SEGV.SDL", machine_.Host("drive_c/vandrel/SEGV.SDL"));
    QuillonRun& run = Start({"print", "--script", "C:\\VANDREL\\SEGV.SDL", kReport},
                            {"QUILLON_UNATTENDED=", "TMPDIR=" + temporary.string()});
    EXPECT_EQ(run.Wait(), 5);
    EXPECT_TRUE(fs::is_empty(temporary));
}

// Without its library, or with one cut short (which dlopen would die of), the agent cannot
// run: the print run ends non-zero with Paradox's own words for why.
TEST_F(WholeRunTest, AMissingOrBrokenAgentLibraryEndsThePrintRunWithItsReason) {
    const fs::path library = machine_.Host("drive_c/vandrel/VANDREL.LDL");
    const std::pair<const char*, const char*> cases[] = {
        {"missing", "8006: The library VANDREL was not found."},
        {"cut short", "VANDREL.LDL is no delivered object: it is cut off"},
    };
    for (const auto& [fault, hostText] : cases) {
        SCOPED_TRACE(fault);
        fs::remove(machine_.JournalPath());
        ASSERT_EQ(RunToEnd({MKMACHINE_PATH}), 0);
        const fs::path built = fs::read_symlink(library);
        fs::remove(library);
        if (std::string(fault) == "cut short") {
            // Its headers whole, the code its program headers name past its end.
            fs::copy_file(built, library);
            fs::resize_file(library, kCutShort);
        }
        QuillonRun& run = Start({"print", kReport});
        EXPECT_EQ(run.Wait(), 5);
        const Lines lines = run.Lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().rfind("RunFailed 5 nothing was printed", 0), 0u) << lines.back();
        EXPECT_NE(lines.back().find(hostText), std::string::npos) << lines.back();
        EXPECT_NE(run.Err().find(hostText), std::string::npos) << run.Err();
        for (const pid_t paradox : ParadoxPids(machine_.JournalPath()))
            EXPECT_TRUE(ProcessGone(paradox)) << "Paradox outlived quillon";
        fs::remove(library); // mkmachine links it anew for the next row
    }
}

TEST_F(WholeRunTest, AComponentKilledMidRunLeavesTheAgentToEndParadox) {
    QuillonRun& run = Start({"preview", kReport});
    ASSERT_TRUE(run.WaitForLine("ReportOpen"));
    const pid_t paradox = ParadoxPid();
    run.Kill();
    const win::HWND preview = win::FindWindow("PDOXREPORT", kReportTitle);
    ASSERT_NE(preview, 0);
    win::PostMessage(preview, win::WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return ProcessGone(paradox); }, 15s));
    EXPECT_TRUE(HasLineWithText(Journal(), "There has been an error communicating with Quillon."));
}

// Runs on one machine share its link table: they take their turns, and each prints.
TEST_F(WholeRunTest, RunsStartedAtOnceOnOneMachineEachPrintInTurn) {
    constexpr int kRuns = 8;
    std::vector<QuillonRun*> runs;
    for (int i = 0; i < kRuns; ++i)
        runs.push_back(&Start({"print", kReport}));
    std::set<std::string> printed;
    for (QuillonRun* run : runs) {
        EXPECT_EQ(run->Wait(60s), 0);
        const Lines events = Events(run->Lines());
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events.front(), "ParadoxOpen");
        EXPECT_EQ(events.back(), "ParadoxClose");
        printed.insert(events[1]);
    }
    EXPECT_EQ(printed.size(), static_cast<std::size_t>(kRuns)) << "each its own PDF";
    for (int job = 1; job <= kRuns; ++job)
        EXPECT_EQ(PdfPages(machine_.Host("drive_c/prints/TEST000" + std::to_string(job) + ".PDF")),
                  kSamplePages);
    EXPECT_TRUE(
        quillon::test::Matching(Journal(), {{"kind", "box"}, {"program", "quillon"}}).empty());
}

TEST_F(WholeRunTest, TwoMachinesPrintAtOnce) {
    const fs::path other = machine_.Outside() / "second machine";
    ASSERT_EQ(RunToEnd({MKMACHINE_PATH, other.string()}), 0);
    const fs::path otherJournal = machine_.Outside() / "second.jsonl";
    QuillonRun& first = Start({"print", kReport});
    QuillonRun& second = Start({"print", "--machine", other.string(), kReport},
                               {"QUILLON_UNATTENDED=" + otherJournal.string()}, otherJournal);
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_EQ(second.Wait(), 0);
    for (const fs::path& root : {machine_.Root(), other}) {
        SCOPED_TRACE(root);
        EXPECT_EQ(PdfPages(root / "drive_c/prints/TEST0001.PDF"), kSamplePages);
    }
}

} // namespace
} // namespace e2e
