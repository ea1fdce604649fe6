// Starting Paradox: the command lines, the fall-back to the run-time edition and the texts
// of a failed start.

#include "ComponentFixture.h"

#include <sys/stat.h>

namespace quillon_test {
namespace {

using Vandrel::LaunchErrorText;

// Runs Execute against a fake Paradox and checks the command line it receives, or the error event
// raised when no start succeeds. SetUp scripts the fake to open no window, so it soon exits and
// its log can be read. StartedCommandLine pumps messages until the log shows that exit and then
// returns the logged command line. Failed starts are read from the fixture's event list instead,
// and the last test calls LaunchErrorText directly, with no component involved.
class LaunchTest : public ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        SetFakeActions("nowindow");
    }
    // The command line the fake Paradox got, once it has started.
    std::string StartedCommandLine() {
        // Waiting for the exit line, not the command line itself, means the fake has finished with
        // the log before it is read.
        EXPECT_TRUE(PumpUntil([&] { return !ParadoxLogLines("exit").empty(); }));
        const auto lines = ParadoxLogLines("cmdline ");
        // "cmdline " is eight characters long, so what remains is the bare command line with its
        // blanks intact.
        return lines.empty() ? "<not started>" : lines.front().substr(8);
    }
};

struct CommandLineCase {
    const char* name;
    Vandrel::TQuillonMode mode;
    bool quiet, minimized;
    const char *privateDir, *workDir;
    const char* expected;
};

// The blanks are part of the contract. With no switches three blanks follow the program name,
// while -q and -m each bring one trailing blank of their own, giving " -q  -m  " when both are
// set. The two open modes pass no script name, so their lines end in blanks.
TEST_F(LaunchTest, CommandLinesKeepTheirBlanks) {
    const CommandLineCase cases[] = {
        {"report run", Vandrel::rmViewSingle, false, false, "", "",
         "c:\\pdoxwin5\\PDOXWIN.EXE   c:\\vandrel\\VANDREL.SDL"},
        {"quiet and minimized", Vandrel::rmPrintSingle, true, true, "", "",
         "c:\\pdoxwin5\\PDOXWIN.EXE -q  -m  c:\\vandrel\\VANDREL.SDL"},
        {"directories", Vandrel::rmViewSingle, false, false, "c:\\priv", "c:\\work",
         "c:\\pdoxwin5\\PDOXWIN.EXE   -p c:\\priv -w c:\\work c:\\vandrel\\VANDREL.SDL"},
        {"full edition only", Vandrel::rmOpenFullParadox, true, false, "", "c:\\work\\",
         "c:\\pdoxwin5\\PDOXWIN.EXE -q   -w c:\\work\\ "},
        {"run-time edition only", Vandrel::rmOpenRuntimeParadox, false, false, "", "",
         "c:\\pdoxwin5\\PDXRWIN.EXE   "},
    };
    for (const CommandLineCase& row : cases) {
        SCOPED_TRACE(row.name);
        // The log has to go before each row, or the previous row's exit line would end the wait at
        // once and the old command line would be compared.
        std::filesystem::remove(std::getenv("FAKE_PARADOX_LOG"));
        quillon->SetQuillonMode(row.mode);
        quillon->SetRunQuiet(row.quiet);
        quillon->SetRunMinimized(row.minimized);
        quillon->SetParadoxPrivDir(row.privateDir);
        quillon->SetParadoxWorkDir(row.workDir);
        quillon->Execute();
        EXPECT_EQ(StartedCommandLine(), row.expected);
        EXPECT_TRUE(quillon->IsParadoxOpen());
        EXPECT_TRUE(quillon->EnablePoll());
        EXPECT_EQ(quillon->PollCount(), 0);
    }
}

// The program name takes 23 characters, the three blanks and "-w " another 6, so 240 letters make
// 269. The cut at 255 keeps 226 of them and loses the script name that would follow.
TEST_F(LaunchTest, ACommandLineIsCutAt255Characters) {
    quillon->SetParadoxWorkDir(std::string(240, 'w'));
    quillon->Execute();
    const std::string line = StartedCommandLine();
    EXPECT_EQ(line.size(), 255u);
    EXPECT_EQ(line, ("c:\\pdoxwin5\\PDOXWIN.EXE   -w " + std::string(240, 'w')).substr(0, 255));
}

TEST_F(LaunchTest, AMissingFullEditionFallsBackToTheRunTimeOneWithTheSameTail) {
    RemoveParadox("PDOXWIN.EXE");
    quillon->SetRunQuiet(true);
    quillon->Execute();
    EXPECT_EQ(StartedCommandLine(), "c:\\pdoxwin5\\PDXRWIN.EXE -q   c:\\vandrel\\VANDREL.SDL");
    EXPECT_EQ(ParadoxLogLines("started PDXRWIN.EXE").size(), 1u);
    // A successful fall-back is silent: the first failed start raises no error event.
    EXPECT_TRUE(events.empty());
}

TEST_F(LaunchTest, OnlyFileNotFoundLeadsToTheRunTimeEdition) {
    // Not executable: access denied (5), which must not fall back.
    std::filesystem::remove(Host("drive_c/pdoxwin5/PDOXWIN.EXE"));
    // The file exists but cannot be run, so the start fails with a code other than file not found.
    WriteFile("drive_c/pdoxwin5/PDOXWIN.EXE", "not a program");
    ::chmod(Host("drive_c/pdoxwin5/PDOXWIN.EXE").c_str(), 0644);
    quillon->Execute();
    // Gives a wrongly started run-time edition time to write its log before the log is expected to
    // be empty.
    PumpFor(200);
    EXPECT_TRUE(ParadoxLog().empty());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "ParadoxError 0 " + LaunchErrorText(5).str());
    EXPECT_FALSE(quillon->IsParadoxOpen());
    EXPECT_FALSE(quillon->EnablePoll());
}

TEST_F(LaunchTest, AMissingPathIsReportedAtOnce) {
    quillon->SetParadoxPath("c:\\nowhere\\");
    quillon->Execute();
    // Nothing is pumped first, so the event must have been raised inside Execute itself.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "ParadoxError 0 The Paradox for Windows path was not found.  Quillon "
                         "cannot run the report.");
}

// The run-time edition is still installed here, so an empty log shows it was left alone, and the
// error is the file-not-found text.
TEST_F(LaunchTest, OpeningTheFullEditionNeverTriesTheRunTimeOne) {
    RemoveParadox("PDOXWIN.EXE");
    quillon->SetQuillonMode(Vandrel::rmOpenFullParadox);
    quillon->Execute();
    PumpFor(200);
    EXPECT_TRUE(ParadoxLog().empty());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "ParadoxError 0 Paradox for Windows was not found.  Quillon cannot "
                         "run the report.");
    // Opening Paradox without a report writes no link table.
    EXPECT_FALSE(std::filesystem::exists(Host("drive_c/windows/__VANDRL.DB")));
}

TEST(LaunchErrorTextTest, EachCodeHasItsText) {
    const std::pair<vcl::Word, const char*> cases[] = {
        {0, "The Paradox for Windows executable file is corrupt or the system is out of memory."},
        {2, "Paradox for Windows was not found."},
        {3, "The Paradox for Windows path was not found."},
        {8, "There is insufficient memory to run Paradox for Windows."},
        {20, "One or more of the Paradox for Windows libraries (DLL's) is invalid."},
        {31, "There has been an unknown error executing Paradox or Windows.  Error code: 31"},
    };
    // The row for 31 is the one whose text ends in the code itself; the shared closing sentence is
    // added in the comparison.
    for (const auto& [code, text] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(LaunchErrorText(code).str(),
                  std::string(text) + "  Quillon cannot run the report.");
    }
}

} // namespace
} // namespace quillon_test
