// Drives and DOS paths on a real machine folder, the Windows directory, the program's own
// name, and the machine tools mkmachine and qlrun.

#include "platform/win/Machine.h"
#include "platform/win/Profile.h"
#include "platform/win/WindowsDirectory.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchMachine.h"
#include "tests/win/programs/EchoReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using TestMachine = quillon::test::ScratchMachine;

namespace {

// Enters a directory for the length of a scope. The working directory belongs to the whole
// process, so a test that ends early would otherwise hand its own on to the next; the old one is
// read before the change.
class ScopedDirectory {
public:
    explicit ScopedDirectory(const fs::path& directory) : old_(fs::current_path()) {
        fs::current_path(directory);
    }
    ~ScopedDirectory() { fs::current_path(old_); }

private:
    fs::path old_;
};

// Sets a variable, or unsets it for a null value, and restores it at the end of the scope. An
// empty old_ means that the variable did not exist, which is different from an empty text. Only
// the pointer to the name is kept, so the name must outlive the object, as the literals used here
// do.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // Copied into a string because the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Runs a program to its end; its exit status, or negative when it did not exit normally.
int RunToEnd(const std::vector<std::string>& arguments) {
    // A normal exit status lies between 0 and 255, so -1 cannot be mistaken for one.
    return quillon::test::ChildProcess(arguments).Wait().value_or(-1);
}

// The fixture's machine: C: with a few names in mixed case, D: a link to a folder
// outside the machine, nothing else.
class MachineFolder : public ::testing::Test {
protected:
    // The folder outside has to exist before Data.db is written, since that path leads through the
    // drive_d link and the file really lands in Outside()/d. LINKED.EXE is a link to a single file
    // outside the drives, in contrast to the linked drive.
    void SetUp() override {
        machine.Write("drive_c/vandrel/QLDEMO2.EXE", "program");
        machine.Write("drive_c/Pdoxwin5/Pdoxwin.Exe", "program");
        fs::create_directories(machine.Outside() / "d");
        fs::create_directory_symlink(machine.Outside() / "d", machine.Host("drive_d"));
        machine.Write("drive_d/Data.db", "table");
        std::ofstream(machine.Outside() / "built") << "program";
        fs::create_symlink(machine.Outside() / "built", machine.Host("drive_c/vandrel/LINKED.EXE"));
    }

    // Wrapped in an optional so that it compares directly with what the mapping functions return.
    std::optional<fs::path> Host(const char* relative) const { return machine.Host(relative); }

    TestMachine machine;
};

TEST_F(MachineFolder, MapsDosPathsOntoTheDrivesCaseInsensitively) {
    const std::pair<const char*, std::optional<fs::path>> cases[] = {
        {"C:\\VANDREL\\QLDEMO2.EXE", Host("drive_c/vandrel/QLDEMO2.EXE")},
        {"c:/vandrel/qldemo2.exe", Host("drive_c/vandrel/QLDEMO2.EXE")},
        {"C:\\PDOXWIN5\\PDOXWIN.EXE", Host("drive_c/Pdoxwin5/Pdoxwin.Exe")},
        {"C:\\WINDOWS\\NEW.INI", Host("drive_c/windows/NEW.INI")},
        {"C:\\NoDir\\Sub\\x.txt", Host("drive_c/NoDir/Sub/x.txt")},
        {"C:\\..\\..\\drive_d\\Data.db", Host("drive_c/drive_d/Data.db")},
        {"VANDREL\\..\\..\\VANDREL", Host("drive_c/vandrel")},
        {"\\", Host("drive_c")},
        {"d:\\DATA.DB", Host("drive_d/Data.db")},
        {"E:\\X", std::nullopt},
        {"C:\\A*B", std::nullopt},
    };
    for (const auto& [dosPath, expected] : cases) {
        SCOPED_TRACE(dosPath);
        EXPECT_EQ(win::ToHostPath(dosPath), expected);
    }
}

// Needs a host file system that tells case apart, or the three files would be one. FOO matches
// none exactly; of the variants FOo comes first, since capitals sort before small letters.
TEST_F(MachineFolder, PrefersTheExactNameAndElseTheLeastCaseVariant) {
    machine.Write("drive_c/twins/Foo", "1");
    machine.Write("drive_c/twins/foo", "2");
    machine.Write("drive_c/twins/FOo", "3");
    EXPECT_EQ(win::ToHostPath("C:\\TWINS\\foo"), Host("drive_c/twins/foo"));
    EXPECT_EQ(win::ToHostPath("C:\\TWINS\\FOO"), Host("drive_c/twins/FOo"));
}

TEST_F(MachineFolder, MapsHostPathsBackByTheDriveRoots) {
    // Results are in capitals, with dots and a trailing slash resolved first. Only the drive roots
    // are followed through links: a file in the folder behind D: maps to D:, but the file behind
    // LINKED.EXE has no DOS path of its own.
    const std::pair<fs::path, std::optional<std::string>> cases[] = {
        {machine.Host("drive_c/vandrel/QLDEMO2.EXE"), "C:\\VANDREL\\QLDEMO2.EXE"},
        {machine.Host("drive_c"), "C:\\"},
        {machine.Host("drive_c/windows/../vandrel/"), "C:\\VANDREL"},
        {machine.Host("drive_d/Data.db"), "D:\\DATA.DB"},
        {machine.Outside() / "d" / "Data.db", "D:\\DATA.DB"}, // the link's target is D: too
        {machine.Host("drive_c/vandrel/LINKED.EXE"), "C:\\VANDREL\\LINKED.EXE"}, // as spelled
        {machine.Outside() / "built", std::nullopt},
        {machine.Host("drive_c/Bad*Name"), std::nullopt},
        {machine.Host("elsewhere"), std::nullopt},
        {machine.Outside(), std::nullopt},
        {"/", std::nullopt},
    };
    for (const auto& [hostPath, expected] : cases) {
        SCOPED_TRACE(hostPath.string());
        EXPECT_EQ(win::ToDosPath(hostPath), expected);
    }
}

TEST_F(MachineFolder, CurrentDirectoryIsTheWorkingDirectoryInsideTheMachine) {
    EXPECT_EQ(win::CurrentDosDirectory(), "C:\\"); // the test runs outside the machine
    {
        const ScopedDirectory inside(machine.Host("drive_c/vandrel"));
        EXPECT_EQ(win::CurrentDosDirectory(), "C:\\VANDREL");
        EXPECT_EQ(win::ToHostPath("qldemo2.exe"), Host("drive_c/vandrel/QLDEMO2.EXE"));
        // Both the relative path and, below it, the one starting at the root depend on the current
        // directory: the first on the folder, the second only on its drive.
        EXPECT_EQ(win::ToHostPath("..\\Pdoxwin5"), Host("drive_c/Pdoxwin5"));
        EXPECT_EQ(win::ToHostPath("\\WINDOWS"), Host("drive_c/windows"));
    }
    // Entered by the real folder and not through drive_d, yet it is still recognised as the root
    // of D:.
    const ScopedDirectory onD(machine.Outside() / "d");
    EXPECT_EQ(win::CurrentDosDirectory(), "D:\\");
    EXPECT_EQ(win::ToHostPath("data.db"), Host("drive_d/Data.db"));
}

// D:\DATA.DB is reached through the drive's link and counts, while a folder, a missing drive and
// an empty path are all plainly false and no error.
TEST_F(MachineFolder, FileExistsOnlyForRegularFiles) {
    EXPECT_TRUE(win::FileExists("c:\\vandrel\\qldemo2.exe"));
    EXPECT_TRUE(win::FileExists("D:\\DATA.DB"));
    EXPECT_FALSE(win::FileExists("C:\\VANDREL"));
    EXPECT_FALSE(win::FileExists("C:\\VANDREL\\MISSING.EXE"));
    EXPECT_FALSE(win::FileExists("E:\\DATA.DB"));
    EXPECT_FALSE(win::FileExists(""));
}

TEST_F(MachineFolder, DriveRootsAreTheDriveFoldersOrLinks) {
    EXPECT_EQ(win::DriveRoot('c'), Host("drive_c"));
    EXPECT_EQ(win::DriveRoot('C'), Host("drive_c"));
    EXPECT_EQ(win::DriveRoot('D'), Host("drive_d"));
    EXPECT_EQ(win::DriveRoot('E'), std::nullopt);
    EXPECT_EQ(win::DriveRoot('1'), std::nullopt);
    // Removes the link itself and not the folder it leads to, making room for one whose target
    // does not exist.
    fs::remove(machine.Host("drive_d"));
    fs::create_directory_symlink(machine.Host("nowhere"), machine.Host("drive_d"));
    EXPECT_EQ(win::DriveRoot('D'), std::nullopt); // a dangling link is no drive
}

TEST(WindowsDirectory, IsCWindowsWhileTheMachineHasOne) {
    TestMachine machine;
    char buffer[64] = "unchanged";
    // The result is the length without the closing NUL: C:\WINDOWS has 10 characters.
    EXPECT_EQ(win::GetWindowsDirectory(buffer, sizeof buffer), 10);
    EXPECT_STREQ(buffer, "C:\\WINDOWS");

    // One byte short, as 10 characters and the NUL need 11. Nothing may be written then, not even
    // a shortened path, and the result tells the size to provide.
    char small[10] = "unchanged";
    EXPECT_EQ(win::GetWindowsDirectory(small, sizeof small), 11); // the size it needs
    EXPECT_STREQ(small, "unchanged");

    // Without the folder the result is 0, which callers can tell from both a length and a needed
    // size.
    fs::remove(machine.Host("drive_c/windows"));
    EXPECT_EQ(win::GetWindowsDirectory(buffer, sizeof buffer), 0);
}

// QUILLON_MACHINE comes first, made absolute against the working directory and without its
// trailing slash; an empty value counts as unset. Next comes XDG_DATA_HOME, but only if it is
// absolute, and last .local/share under HOME.
TEST(MachineRoot, ComesFromTheEnvironment) {
    const ScopedVariable home("HOME", "/home/someone");
    struct Case {
        const char* machine;
        const char* dataHome;
        fs::path expected;
    };
    const Case cases[] = {
        {"/srv/machine/", "/data", "/srv/machine"},
        {"relative/m", nullptr, fs::current_path() / "relative/m"},
        {"", "/data", "/data/quillon/machine"},
        {nullptr, "/data", "/data/quillon/machine"},
        {nullptr, "not/absolute", "/home/someone/.local/share/quillon/machine"},
        {nullptr, nullptr, "/home/someone/.local/share/quillon/machine"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.machine ? row.machine : "(unset)") + ", " +
                     (row.dataHome ? row.dataHome : "(unset)"));
        // Declared inside the loop so that each row's values are undone before the next row sets
        // its own. A null in the table unsets the variable.
        const ScopedVariable machine("QUILLON_MACHINE", row.machine);
        const ScopedVariable dataHome("XDG_DATA_HOME", row.dataHome);
        EXPECT_EQ(win::MachineRoot(), row.expected);
    }
}

TEST(ProgramFileName, IsTheHostNameOutsideTheMachine) {
    TestMachine machine;
    // On Linux /proc/self/exe links to the running program, here the test itself, which lies
    // outside the machine and so keeps its host name unchanged.
    EXPECT_EQ(win::ProgramFileName(), fs::read_symlink("/proc/self/exe").filename().string());
}

// The echo program linked into the machine as C:\TOOLS\ECHOARGS.EXE.
class MachinePrograms : public ::testing::Test {
protected:
    // The path of the report travels in the environment, so the argument list that the program
    // echoes holds just what qlrun passed on.
    void SetUp() override {
        fs::create_directories(machine.Host("drive_c/tools"));
        fs::create_symlink(ECHO_ARGS_PROGRAM, machine.Host("drive_c/tools/ECHOARGS.EXE"));
        fs::create_directories(machine.Outside());
        setenv(wintest::kEchoFileVariable, report.c_str(), 1);
    }
    void TearDown() override { unsetenv(wintest::kEchoFileVariable); }

    // No file means that the echo program did not run, which the test for missing programs relies
    // on.
    std::optional<wintest::EchoReport> Report() const {
        std::ifstream in(report);
        if (!in)
            return std::nullopt;
        return wintest::ParseEchoReport(in);
    }

    TestMachine machine;
    fs::path report = machine.Outside() / "echo.txt";
};

TEST_F(MachinePrograms, QlrunRunsAProgramInItsPlaceUnderItsDosName) {
    // The program is named in small letters and without its extension, and must still be found as
    // ECHOARGS.EXE. The text $(second) has to arrive letter for letter, which it would not if a
    // shell stood in between.
    ASSERT_EQ(RunToEnd({QLRUN_PROGRAM, "c:\\tools\\echoargs", "first", "$(second)"}), 0);
    const auto report = Report();
    ASSERT_TRUE(report);
    const std::vector<std::string> argv = {machine.Host("drive_c/tools/ECHOARGS.EXE").string(),
                                           "first", "$(second)"};
    EXPECT_EQ(report->argv, argv);
    EXPECT_EQ(report->programFileName, "ECHOARGS.EXE");
    EXPECT_EQ(report->parent, getpid()); // exec in place: our own child, in the foreground
}

// 127 is the status shells use for a command not found, here for a missing file as well as a
// missing drive. 2 stands for wrong usage: no program named, or an unknown option.
TEST_F(MachinePrograms, QlrunFailsClearlyForAMissingProgram) {
    EXPECT_EQ(RunToEnd({QLRUN_PROGRAM, "C:\\TOOLS\\MISSING"}), 127);
    EXPECT_EQ(RunToEnd({QLRUN_PROGRAM, "Q:\\TOOLS\\ECHOARGS"}), 127);
    EXPECT_EQ(RunToEnd({QLRUN_PROGRAM}), 2);
    EXPECT_EQ(RunToEnd({QLRUN_PROGRAM, "--bogus"}), 2);
    EXPECT_EQ(RunToEnd({QLRUN_PROGRAM, "--help"}), 0) << "the usage, not a program named --help";
    EXPECT_FALSE(Report());
}

// mkmachine copied beside stand-ins of the demo and the agent's delivered objects, so its
// links have a target.
class MakeMachine : public ::testing::Test {
protected:
    static constexpr const char* kAgentFiles[] = {"VANDREL.SDL", "VANDREL.LDL", "VANDREL.FDL",
                                                  "TEST.SDL"};
    void SetUp() override {
        fs::create_directories(bin);
        fs::copy_file(MKMACHINE_PROGRAM, bin / "mkmachine");
        std::ofstream(bin / "qldemo2") << "demo";
        fs::create_directories(agent);
        for (const char* file : kAgentFiles)
            std::ofstream(agent / file) << "delivered object";
    }

    int Make() const { return RunToEnd({(bin / "mkmachine").string(), target.string()}); }

    // Every entry below the target with its kind, time and link target.
    std::map<std::string, std::string> Snapshot() const {
        // The write time is part of the state so that a file rewritten with the same contents
        // still shows as changed. A link is described by its target instead, because its write
        // time would be read from the file it leads to.
        std::map<std::string, std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(target)) {
            std::string state = std::to_string(static_cast<int>(entry.symlink_status().type()));
            if (entry.is_symlink())
                state += " -> " + fs::read_symlink(entry.path()).string();
            else
                state += " " + std::to_string(entry.last_write_time().time_since_epoch().count());
            entries[fs::relative(entry.path(), target).string()] = state;
        }
        return entries;
    }

    // The links in C:\VANDREL, beside the sample report and its table.
    long ProgramLinks() const {
        const auto entries = fs::directory_iterator(target / "drive_c/vandrel");
        return std::count_if(begin(entries), end(entries),
                             [](const fs::directory_entry& entry) { return entry.is_symlink(); });
    }

    TestMachine scratch; // QUILLON_MACHINE points elsewhere: the argument must win
    // These paths are built from scratch, so they must stay declared after it. The target's name
    // holds a space, which tries such a path in each test that makes a machine.
    fs::path bin = scratch.Outside() / "bin";
    fs::path agent = scratch.Outside() / "agent";
    fs::path target = scratch.Outside() / "new machine";
};

// --help prints the usage instead of making a folder named --help; another option is refused.
TEST_F(MakeMachine, HelpPrintsTheUsageAndMakesNothing) {
    const fs::path old = fs::current_path();
    // A folder wrongly made from an option's name would appear in the working directory, so the
    // test moves to a place where it can look for one. Only EXPECTs follow until the directory is
    // restored, so a failed check does not skip that step.
    fs::current_path(scratch.Outside());
    const std::pair<const char*, int> cases[] = {{"--help", 0}, {"-h", 0}, {"--bogus", 2}};
    for (const auto& [argument, code] : cases) {
        SCOPED_TRACE(argument);
        EXPECT_EQ(RunToEnd({(bin / "mkmachine").string(), argument}), code);
        EXPECT_FALSE(fs::exists(scratch.Outside() / argument));
    }
    fs::current_path(old);
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(MakeMachine, MakesAWindowsMachineWithTheDemoAndTheAgentLinkedIn) {
    ASSERT_EQ(Make(), 0);
    for (const char* folder :
         {"drive_c/windows", "drive_c/pdoxwin5", "drive_c/vandrel", "drive_c/prints"}) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(fs::is_directory(target / folder));
    }
    // Made as a folder but left without contents, unlike the others.
    EXPECT_TRUE(fs::is_empty(target / "drive_c/pdoxwin5"));
    EXPECT_EQ(fs::read_symlink(target / "drive_c/vandrel/QLDEMO2.EXE"), bin / "qldemo2");
    for (const char* file : kAgentFiles) {
        SCOPED_TRACE(file);
        EXPECT_EQ(fs::read_symlink(target / "drive_c/vandrel" / file), agent / file);
    }
    // The machine that QUILLON_MACHINE names must be left alone, which shows that the argument
    // decided.
    EXPECT_FALSE(fs::exists(scratch.Host("drive_c/vandrel")));
    for (const auto& [entry, state] : Snapshot()) {
        SCOPED_TRACE(entry);
        EXPECT_TRUE(!fs::is_symlink(target / entry) || entry == "drive_c/vandrel/QLDEMO2.EXE")
            << "only program links are links";
        EXPECT_NE(fs::path(entry).filename().string()[0], '.') << "a temporary file was left";
    }
    EXPECT_TRUE(fs::is_regular_file(target / "drive_c/vandrel/TEST.RSL"));
    EXPECT_TRUE(fs::is_regular_file(target / "fonts.conf"));
    EXPECT_TRUE(fs::is_regular_file(target / "drive_c/vandrel/ORDERS.DB"));

    // From here on the profile functions read the machine just made and no longer the scratch one.
    const ScopedVariable machine("QUILLON_MACHINE", target.c_str());
    char buffer[254];
    ASSERT_EQ(win::GetWindowsDirectory(buffer, sizeof buffer), 10);
    const std::pair<const char*, const char*> colours[] = {
        {"ActiveTitle", "0 0 128"},    {"TitleText", "255 255 255"},    {"Window", "255 255 255"},
        {"ButtonFace", "192 192 192"}, {"ButtonShadow", "128 128 128"}, {"Hilight", "0 0 128"},
    };
    for (const auto& [key, value] : colours) {
        SCOPED_TRACE(key);
        // The default matches none of the expected values, so a colour absent from WIN.INI cannot
        // pass unnoticed.
        win::GetProfileString("colors", key, "missing", buffer, sizeof buffer);
        EXPECT_STREQ(buffer, value);
    }
    char keys[1024];
    // A null key asks for the names of all keys in the section. Each name ends with a NUL, so 21
    // NULs within the returned length mean 21 colours.
    const int length = win::GetProfileString("colors", nullptr, "", keys, sizeof keys);
    EXPECT_EQ(std::count(keys, keys + length, '\0'), 21);
    EXPECT_GT(win::GetProfileString("windows", nullptr, "", keys, sizeof keys), 0);
    win::GetProfileString("windows", "device", "", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "PDF Printer,PDF,C:\\PRINTS\\");
    win::GetPrivateProfileString("Properties", "Title", "ERROR", buffer, sizeof buffer,
                                 "PDOXWIN.INI");
    EXPECT_STREQ(buffer, "Paradox for Windows");
}

TEST_F(MakeMachine, RunningItAgainChangesNothing) {
    ASSERT_EQ(Make(), 0);
    // Includes write times, so the second run must not even rewrite a file with equal contents.
    const auto before = Snapshot();
    ASSERT_EQ(Make(), 0);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(MakeMachine, NeverOverwritesWhatIsThere) {
    const std::string ownTitle = "[Properties]\nTitle=My Paradox\n";
    // The folder and both files are spelled in another case than mkmachine uses. It has to find
    // them regardless of case, as DOS would, or it would put a second set beside them.
    fs::create_directories(target / "drive_c/Windows");
    std::ofstream(target / "drive_c/Windows/pdoxwin.ini") << ownTitle;
    fs::create_directories(target / "drive_c/vandrel");
    std::ofstream(target / "drive_c/vandrel/qldemo2.exe") << "own build";
    ASSERT_EQ(Make(), 0);

    EXPECT_FALSE(fs::exists(target / "drive_c/windows")); // the existing folder was taken
    EXPECT_FALSE(fs::exists(target / "drive_c/Windows/PDOXWIN.INI"));
    std::ifstream in(target / "drive_c/Windows/pdoxwin.ini");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), ownTitle);
    // A regular file under the program's name is the user's own and must not give way to a link.
    EXPECT_FALSE(fs::is_symlink(target / "drive_c/vandrel/qldemo2.exe"));
    // Respecting the existing files does not stop the missing ones from being added to the same
    // folder.
    EXPECT_TRUE(fs::exists(target / "drive_c/Windows/WIN.INI"));
}

TEST_F(MakeMachine, AMachineWithoutAPrinterGetsThePdfPrinterAndOneWithAPrinterKeepsIt) {
    // Starts from an empty target each time, so that the second call does not meet the printer set
    // up by the first. Make is checked with EXPECT because an ASSERT cannot be used in a function
    // that returns a value.
    auto deviceAfterMaking = [&](const std::string& winIni) {
        fs::remove_all(target);
        fs::create_directories(target / "drive_c/windows");
        std::ofstream(target / "drive_c/windows/WIN.INI") << winIni;
        EXPECT_EQ(Make(), 0);
        // Set for the reading only and undone when the lambda returns.
        const ScopedVariable machine("QUILLON_MACHINE", target.c_str());
        char device[256];
        win::GetProfileString("windows", "device", "", device, sizeof device);
        return std::string(device);
    };
    // The file exists but has no device entry, so one is added to it. In the next case the entry
    // is there and stays as it is.
    EXPECT_EQ(deviceAfterMaking("[windows]\r\nload=\r\n"), "PDF Printer,PDF,C:\\PRINTS\\");
    EXPECT_EQ(deviceAfterMaking("[windows]\r\ndevice=Office Laser,HPPCL,LPT1:\r\n"),
              "Office Laser,HPPCL,LPT1:");
}

TEST_F(MakeMachine, PointsAProgramLinkOfAnotherBuildIntoThisOne) {
    fs::create_directories(target / "drive_c/vandrel");
    // This target does not exist, so the link dangles. Unlike a regular file in the same place, a
    // link left by another build is replaced.
    fs::create_symlink(scratch.Outside() / "other build/qldemo2",
                       target / "drive_c/vandrel/QLDEMO2.EXE");
    ASSERT_EQ(Make(), 0);
    EXPECT_EQ(fs::read_symlink(target / "drive_c/vandrel/QLDEMO2.EXE"), bin / "qldemo2");
    // One link for the demo and one for each of the four agent files make 5; a second demo link
    // beside the corrected one would make 6.
    EXPECT_EQ(ProgramLinks(), 1 + std::ssize(kAgentFiles));
}

TEST_F(MakeMachine, LinksOnlyProgramsThatWereBuilt) {
    // With neither the demo nor the agent's files there, making the machine still succeeds, and no
    // link may be left that leads nowhere.
    fs::remove(bin / "qldemo2");
    fs::remove_all(agent);
    ASSERT_EQ(Make(), 0);
    EXPECT_EQ(ProgramLinks(), 0);
}

} // namespace
