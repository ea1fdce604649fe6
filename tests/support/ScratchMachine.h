#pragma once
// The one test machine: a machine folder with drive C: and C:\WINDOWS in a scratch folder
// of its own, and the environment that points every program of the test at it while the
// object lives (the values before are put back afterwards):
//   QUILLON_MACHINE     <scratch>/machine
//   XDG_RUNTIME_DIR     <scratch>/run, so that the machine's window station is kept, and
//                       removed, with the rest
//   QUILLON_UNATTENDED  <scratch>/journal.jsonl: no box waits for a person
// Programs the test starts inherit all three.

#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::test {

class ScratchMachine {
public:
    explicit ScratchMachine(std::string_view prefix = "quillon-machine");
    ~ScratchMachine();
    ScratchMachine(const ScratchMachine&) = delete;
    ScratchMachine& operator=(const ScratchMachine&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Host(std::string_view relative) const { return root_ / relative; }
    const std::filesystem::path& JournalPath() const { return journal_; }
    // A folder beside the machine, outside every drive.
    std::filesystem::path Outside() const { return scratch_ / "outside"; }

    // Writes a file of the machine, making its folders.
    void Write(std::string_view relative, std::string_view text) const;
    // The file's bytes, or nothing when it is missing.
    std::optional<std::string> Read(std::string_view relative) const;

private:
    struct SavedVariable {
        std::string name;
        std::optional<std::string> value;
    };
    void Set(const char* name, const std::filesystem::path& value);

    ScratchFolder scratch_;
    std::filesystem::path root_;
    std::filesystem::path journal_;
    std::vector<SavedVariable> saved_;
};

} // namespace quillon::test
