#pragma once
// The machine of a test program of the Paradox stand-in, one per program (the window
// station is keyed by the machine): drive C: with WIN.INI and PDOXWIN.INI, Paradox as
// C:\PDOXWIN5\PDOXWIN.EXE and PDXRWIN.EXE (links to the built program), the tests'
// delivered objects in C:\TESTS, C:\WORK holding a PLACE.LDL of its own, on the tests'
// scratch machine (tests/support), removed at the end with its journal and station. Reset
// gives each test fresh profile files, folders and journal.

#include "platform/win/Types.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/JournalReader.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace paradox_test {

using namespace std::chrono_literals;

// One Paradox process of a test; killed if it still runs when this goes.
class ParadoxRun {
public:
    explicit ParadoxRun(quillon::test::ChildProcess process) : process_(std::move(process)) {}

    // The exit code once it ended; nothing when it is still running after `limit` (it is
    // killed then) or ended by a signal.
    std::optional<int> Wait(std::chrono::milliseconds limit = 20s);
    bool Running() const { return process_.Running(); }

private:
    quillon::test::ChildProcess process_;
};

class ParadoxMachine {
public:
    static void Create();
    static void Destroy();
    static void Reset();

    static std::filesystem::path Host(std::string_view relative);
    static void Write(std::string_view relative, std::string_view text);

    // Starts Paradox as WinExec does: the program's host path inside the machine as
    // argv[0], the command line as given in QUILLON_COMMAND_LINE and split into argv.
    static ParadoxRun Start(const std::string& commandLine);
    // Starts it and waits for its end; the exit code (nothing on a time-out).
    static std::optional<int> Run(const std::string& commandLine);

    static std::vector<quillon::test::JournalEntry>
    Journal(const std::map<std::string, std::string>& wanted = {});
    // What the tests' delivered objects found: "name=value" of every "Result" box.
    static std::map<std::string, std::string> Results();
    // The texts of the error dialogs shown, in order.
    static std::vector<std::string> ErrorDialogs();

    // Waits until a window of the class (and title, unless null) exists; 0 on time-out.
    static win::HWND WaitForWindow(const char* className, const char* title = nullptr,
                                   std::chrono::milliseconds limit = 10s);
    // Waits until the journal has an entry with every wanted field.
    static bool WaitForJournal(const std::map<std::string, std::string>& wanted,
                               std::chrono::milliseconds limit = 10s);
};

} // namespace paradox_test
