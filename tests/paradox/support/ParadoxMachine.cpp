/*
 * Builds a throwaway drive C:, starts Paradox on it and reads back what happened. One machine
 * object serves the whole program: Create makes it, Reset refills its drive and empties its
 * journal, and Destroy drops it. Start launches a process from a command line. The process leaves
 * its traces in the journal file, which the result, dialog and waiting functions filter by field
 * values.
 */
#include "tests/paradox/support/ParadoxMachine.h"

#include "platform/win/Machine.h"
#include "platform/win/WindowStation.h"
#include "tests/support/ScratchMachine.h"
#include "tests/support/WaitUntil.h"

#include <fstream>
#include <memory>
#include <stdexcept>

namespace paradox_test {

namespace fs = std::filesystem;

namespace {

// Null before Create and after Destroy; the functions that use the machine's root or journal
// dereference it unchecked, so they may only run between the two.
std::unique_ptr<quillon::test::ScratchMachine> machine;

const fs::path& MachineRoot() {
    return machine->Root();
}

const fs::path& JournalPath() {
    return machine->JournalPath();
}

constexpr const char* kWinIni = "[windows]\r\nload=\r\n\r\n[colors]\r\nActiveTitle=0 0 128\r\n"
                                "TitleText=255 255 255\r\n";
constexpr const char* kPdoxWinIni = "[Properties]\r\nTitle=Paradox for Windows\r\n";

// create_symlink throws when the link already exists, so Reset has to clear the drive before it
// links again.
void Link(const fs::path& target, const fs::path& link) {
    fs::create_directories(link.parent_path());
    fs::create_symlink(target, link);
}

// Splits at spaces only: a run of spaces gives no empty word, and quotes have no special meaning.
// For the last word find returns npos, which min turns into the text's length; the next search
// then finds nothing and ends the loop.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = text.find_first_not_of(' ');
    while (start != std::string::npos) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        words.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(' ', end);
    }
    return words;
}

} // namespace

// A negative status stands for an end by signal, which callers see as no exit code.
std::optional<int> ParadoxRun::Wait(std::chrono::milliseconds limit) {
    const auto status = process_.Wait(limit);
    if (!status || *status < 0)
        return std::nullopt;
    return status;
}

void ParadoxMachine::Create() {
    // The machine must exist before Reset, and the platform variable must be set before the
    // program builds its QApplication.
    machine = std::make_unique<quillon::test::ScratchMachine>("quillon-paradox");
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Reset();
}

void ParadoxMachine::Destroy() {
    machine.reset();
}

void ParadoxMachine::Reset() {
    // Removes the links themselves, not the files they point to.
    fs::remove_all(MachineRoot() / "drive_c");
    Write("drive_c/windows/WIN.INI", kWinIni);
    Write("drive_c/windows/PDOXWIN.INI", kPdoxWinIni);
    for (const char* exe : {"PDOXWIN.EXE", "PDXRWIN.EXE"})
        Link(PDOXWIN_PATH, Host(std::string("drive_c/pdoxwin5/") + exe));
    // Does not descend into subfolders. The two PLACE.LDL files share a name, so they are linked
    // one by one below, each into its own folder.
    for (const auto& entry : fs::directory_iterator(TEST_OBJECTS_DIR))
        if (entry.is_regular_file())
            Link(entry.path(), Host("drive_c/tests") / entry.path().filename());
    Link(fs::path(TEST_OBJECTS_DIR) / "startup" / "PLACE.LDL", Host("drive_c/tests/PLACE.LDL"));
    Link(fs::path(TEST_OBJECTS_DIR) / "work" / "PLACE.LDL", Host("drive_c/work/PLACE.LDL"));
    fs::create_directories(Host("drive_c/data"));
    // Opening with trunc empties the journal, so entries of an earlier test cannot match.
    std::ofstream(JournalPath(), std::ios::trunc);
}

fs::path ParadoxMachine::Host(std::string_view relative) {
    return MachineRoot() / relative;
}

void ParadoxMachine::Write(std::string_view relative, std::string_view text) {
    machine->Write(relative, text);
}

// An empty command line makes at(0) throw. Only argv[0] is swapped for the host path; the variable
// keeps the command line as given.
ParadoxRun ParadoxMachine::Start(const std::string& commandLine) {
    std::vector<std::string> arguments = Words(commandLine);
    const auto program = win::ToHostPath(arguments.at(0));
    if (!program)
        throw std::runtime_error("no such program: " + arguments[0]);
    arguments[0] = program->string();
    return ParadoxRun(
        quillon::test::ChildProcess(arguments, {{{"QUILLON_COMMAND_LINE", commandLine}}, {}, {}}));
}

std::optional<int> ParadoxMachine::Run(const std::string& commandLine) {
    return Start(commandLine).Wait();
}

// Reads the file anew on each call, which is what lets WaitForJournal poll it.
std::vector<quillon::test::JournalEntry>
ParadoxMachine::Journal(const std::map<std::string, std::string>& wanted) {
    return quillon::test::Matching(quillon::test::ReadJournal(JournalPath()), wanted);
}

// Splits at the first equals sign: "a=b=c" gives a the value "b=c", and a text without one becomes
// a name with an empty value. A later box of the same name replaces the earlier.
std::map<std::string, std::string> ParadoxMachine::Results() {
    std::map<std::string, std::string> results;
    for (const auto& box : Journal({{"kind", "box"}, {"caption", "Result"}})) {
        const std::string text = box.Field("text");
        const std::size_t equals = text.find('=');
        results[text.substr(0, equals)] =
            equals == std::string::npos ? "" : text.substr(equals + 1);
    }
    return results;
}

std::vector<std::string> ParadoxMachine::ErrorDialogs() {
    std::vector<std::string> texts;
    for (const auto& box : Journal({{"kind", "box"}, {"type", "error"}, {"caption", "Error"}}))
        texts.push_back(box.Field("text"));
    return texts;
}

win::HWND ParadoxMachine::WaitForWindow(const char* className, const char* title,
                                        std::chrono::milliseconds limit) {
    win::HWND window = 0;
    // The predicate stores the handle as it tests it, so after a time-out window still holds 0.
    quillon::test::WaitUntil([&] { return (window = win::FindWindow(className, title)) != 0; },
                             limit);
    return window;
}

bool ParadoxMachine::WaitForJournal(const std::map<std::string, std::string>& wanted,
                                    std::chrono::milliseconds limit) {
    return quillon::test::WaitUntil([&] { return !Journal(wanted).empty(); }, limit);
}

} // namespace paradox_test
