#pragma once
// The world of the class library's tests: one vcl::TApplication on Qt's offscreen platform,
// boxes and windows journalled to a temporary file (so no box waits), and a temporary
// machine folder holding C:\WINDOWS. The library's test main sets it up before the first
// test and empties the journal before each one.

#include "tests/support/JournalReader.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quillon::test {

class TestApplication {
public:
    // Makes the folders, points QUILLON_UNATTENDED, QUILLON_MACHINE and XDG_RUNTIME_DIR (for
    // the window station) at them and selects the offscreen platform; then creates the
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

// Runs the event loop until `done` holds, for at most `limit`; whether it came to hold.
// The limit only keeps a broken test from hanging: a passing test never comes near it.
bool ProcessEventsUntil(const std::function<bool()>& done,
                        std::chrono::milliseconds limit = std::chrono::seconds(10));

} // namespace quillon::test
