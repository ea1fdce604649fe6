#pragma once
// The world of the class library's tests: one vcl::TApplication on Qt's offscreen platform
// in a scratch machine (tests/support/ScratchMachine.h): boxes and windows journalled (so
// no box waits), C:\WINDOWS, and the machine's window station kept in the scratch folder.
// The library's test main sets it up before the first test and empties the journal before
// each one.

#include "tests/support/JournalReader.h"
#include "tests/support/ProcessEvents.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quillon::test {

class TestApplication {
public:
    // Makes the scratch machine, selects the offscreen platform and creates the
    // application. Once per process.
    static void Start(int& argc, char** argv);
    // Frees the application and removes the folders.
    static void Stop();

    static const std::filesystem::path& JournalPath();
    // The machine folder; drive C: is MachineRoot() / "drive_c".
    static const std::filesystem::path& MachineRoot();

    // The journal so far, and its entries with every field of `wanted`.
    static std::vector<JournalEntry> Journal();
    static std::vector<JournalEntry> Journal(const std::map<std::string, std::string>& wanted);
    static void ClearJournal();
};

} // namespace quillon::test
