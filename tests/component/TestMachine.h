#pragma once
// The machine folder of a test program that drives the component: one scratch machine per
// program (the window station is keyed by the machine), reset before each test to fresh
// profile files, no link table, the fake Paradox installed as PDOXWIN.EXE and PDXRWIN.EXE
// and an empty journal. Boxes go to the journal; the fake Paradox logs what it gets.

#include "tests/support/JournalReader.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quillon_test {

struct Box {
    std::string type, caption, text;
};

class TestMachine {
public:
    // Makes the folder and sets the environment; call before the application exists.
    static void Create();
    static void Destroy();
    // Fresh files for the next test.
    static void Reset();

    // A host path inside the machine ("drive_c/windows/WIN.INI").
    static std::filesystem::path Host(const std::string& relative);
    static void WriteFile(const std::string& relative, const std::string& text);
    static std::string ReadFile(const std::string& relative);
    static void RemoveParadox(const std::string& exeName); // from C:\PDOXWIN5
    static std::string Profile(const std::string& file, const std::string& section,
                               const std::string& key, const std::string& defaultValue = "<none>");

    static std::vector<Box> Boxes();
    // Journal entries that have all the wanted fields.
    static std::vector<quillon::test::JournalEntry>
    Journal(const std::map<std::string, std::string>& wanted);
    static void ClearJournal();
    static std::vector<std::string> ParadoxLog(); // lines the fake Paradox wrote
    static std::vector<std::string> ParadoxLogLines(const std::string& prefix);
    static void SetFakeActions(const std::string& actions);
    static void KillLeftoverParadoxes();

    // Runs the event loop until `done` holds or `milliseconds` pass; false on time-out.
    static bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000);
    static void PumpFor(int milliseconds);
};

} // namespace quillon_test
