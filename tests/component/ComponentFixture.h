#pragma once
// A machine folder for the component's tests, shared by the whole test program (the window
// station is keyed by the machine), reset before each test: fresh profile files, no link
// table, the fake Paradox installed as PDOXWIN.EXE and PDXRWIN.EXE, an empty journal.

#include "component/Vandrel.h"

#include "platform/vcl/Forms.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quillon_test {

struct LinkRow {
    std::string Property, Type, Value, Tag;
    bool operator==(const LinkRow&) const = default;
};
std::ostream& operator<<(std::ostream& out, const LinkRow& row);

struct Box {
    std::string type, caption, text;
};

class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A host path inside the test machine ("drive_c/windows/WIN.INI").
    static std::filesystem::path Host(const std::string& relative);
    static void WriteFile(const std::string& relative, const std::string& text);
    static std::string ReadFile(const std::string& relative);
    static void RemoveParadox(const std::string& exeName); // from C:\PDOXWIN5

    std::string Profile(const std::string& file, const std::string& section,
                        const std::string& key, const std::string& defaultValue = "<none>");
    std::vector<LinkRow> LinkTableRows();
    std::vector<Box> Boxes();
    std::vector<std::string> ParadoxLog(); // lines the fake Paradox wrote
    std::vector<std::string> ParadoxLogLines(const std::string& prefix);

    // Runs the event loop until `done` holds or `milliseconds` pass; false on time-out.
    static bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000);
    static void PumpFor(int milliseconds);
    void SetFakeActions(const std::string& actions);

    // A component on a form, set for a report run of C:\VANDREL\TEST.RSL with the fake
    // Paradox in C:\PDOXWIN5\.
    vcl::TForm* form = nullptr;
    Vandrel::TQuillon* quillon = nullptr;
    std::vector<std::string> events; // "ParadoxOpen", "ParadoxError 107 text", ...
    void RecordEvents();
};

} // namespace quillon_test
