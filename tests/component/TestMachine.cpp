/*
 * Keeps one scratch machine for the whole test program and gives the tests their way into it.
 * Create has to come first, since the path helpers go through the machine pointer or
 * FAKE_PARADOX_LOG; Reset then restores a known state before a test. Results come back through two
 * files, the journal behind Boxes and Journal and the fake Paradox's log behind ParadoxLog, while
 * orders reach the fake through environment variables that it reads at its start.
 */
#include "TestMachine.h"

#include "platform/win/Profile.h"

#include "tests/support/JournalReader.h"
#include "tests/support/ProcessEvents.h"
#include "tests/support/ScratchMachine.h"

#include <signal.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace quillon_test {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<quillon::test::ScratchMachine> machine;

fs::path MachineRoot() {
    return machine->Root();
}
fs::path JournalPath() {
    return machine->JournalPath();
}
// Read from the environment so that this side opens the very file the fake appends to. Before
// Create the variable may be unset, and a path cannot be built from a null pointer.
fs::path ParadoxLogPath() {
    return fs::path(std::getenv("FAKE_PARADOX_LOG"));
}

constexpr const char* kWinIni = "[windows]\nload=\n\n[colors]\nActiveTitle=0 0 128\n"
                                "TitleText=255 255 255\n";
constexpr const char* kPdoxWinIni = "[Properties]\nTitle=Paradox for Windows\n";

} // namespace

void TestMachine::Create() {
    machine = std::make_unique<quillon::test::ScratchMachine>("quillon-component");
    ::setenv("FAKE_PARADOX_LOG", (machine->JournalPath().parent_path() / "paradox.log").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

void TestMachine::Destroy() {
    machine.reset();
}

void TestMachine::Reset() {
    // Taking the whole folder away also drops the link table __VANDRL.DB, so a fake started later
    // cannot pick up a component handle from an earlier test.
    fs::remove_all(Host("drive_c/windows"));
    WriteFile("drive_c/windows/WIN.INI", kWinIni);
    WriteFile("drive_c/windows/PDOXWIN.INI", kPdoxWinIni);
    WriteFile("drive_c/vandrel/TEST.RSL", "report");
    fs::create_directories(Host("drive_c/pdoxwin5"));
    for (const char* exe : {"PDOXWIN.EXE", "PDXRWIN.EXE"}) {
        // create_symlink fails if the name exists, so the old link goes first; removing a missing
        // one, as after RemoveParadox, is no error.
        fs::remove(Host(std::string("drive_c/pdoxwin5/") + exe));
        fs::create_symlink(FAKE_PARADOX_PATH, Host(std::string("drive_c/pdoxwin5/") + exe));
    }
    fs::remove(ParadoxLogPath());
    ClearJournal();
    // With an empty list the fake still opens its desktop window, then posts nothing and exits.
    SetFakeActions("");
}

// `relative` must not start with a slash: joining an absolute path would replace the machine's
// root.
fs::path TestMachine::Host(const std::string& relative) {
    return MachineRoot() / relative;
}

void TestMachine::WriteFile(const std::string& relative, const std::string& text) {
    fs::create_directories(Host(relative).parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the method returns.
    std::ofstream(Host(relative), std::ios::binary | std::ios::trunc) << text;
}

std::string TestMachine::ReadFile(const std::string& relative) {
    std::ifstream in(Host(relative), std::ios::binary);
    // A file that is missing reads as an empty string, just as an empty one does.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void TestMachine::RemoveParadox(const std::string& exeName) {
    fs::remove(Host("drive_c/pdoxwin5/" + exeName));
}

std::string TestMachine::Profile(const std::string& file, const std::string& section,
                                 const std::string& key, const std::string& defaultValue) {
    char buffer[512];
    win::GetPrivateProfileString(section.c_str(), key.c_str(), defaultValue.c_str(), buffer,
                                 sizeof buffer, ("C:\\WINDOWS\\" + file).c_str());
    return buffer;
}

std::vector<Box> TestMachine::Boxes() {
    std::vector<Box> boxes;
    for (const auto& entry : Journal({{"kind", "box"}}))
        boxes.push_back({entry.Field("type"), entry.Field("caption"), entry.Field("text")});
    return boxes;
}

std::vector<quillon::test::JournalEntry>
TestMachine::Journal(const std::map<std::string, std::string>& wanted) {
    // The journal is read again on each call, so a condition given to PumpUntil sees new entries.
    return quillon::test::Matching(quillon::test::ReadJournal(JournalPath()), wanted);
}

void TestMachine::ClearJournal() {
    std::ofstream(JournalPath(), std::ios::trunc);
}

std::vector<std::string> TestMachine::ParadoxLog() {
    std::vector<std::string> lines;
    std::ifstream in(ParadoxLogPath());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> TestMachine::ParadoxLogLines(const std::string& prefix) {
    std::vector<std::string> lines;
    for (const std::string& line : ParadoxLog())
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    return lines;
}

void TestMachine::SetFakeActions(const std::string& actions) {
    ::setenv("FAKE_PARADOX_ACTIONS", actions.c_str(), 1);
}

void TestMachine::KillLeftoverParadoxes() {
    // A line such as "started PDOXWIN.EXE pid 4711" gives the pid as its fourth word. The check
    // for a positive pid matters because kill treats 0 and negative numbers as process groups.
    // Call this before Reset, which deletes the log.
    for (const std::string& line : ParadoxLogLines("started ")) {
        std::istringstream in(line);
        std::string word, name, pidWord;
        int pid = 0;
        if (in >> word >> name >> pidWord >> pid && pid > 0)
            ::kill(pid, SIGKILL);
    }
}

bool TestMachine::PumpUntil(const std::function<bool()>& done, int milliseconds) {
    return quillon::test::ProcessEventsUntil(done, std::chrono::milliseconds(milliseconds));
}

void TestMachine::PumpFor(int milliseconds) {
    quillon::test::ProcessEventsFor(std::chrono::milliseconds(milliseconds));
}

} // namespace quillon_test
