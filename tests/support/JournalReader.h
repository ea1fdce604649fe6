#pragma once
// Reads an unattended journal back, for tests of every layer: each line becomes a record
// of its fields, so a test can ask for "one box of type error with text X".

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::test {

struct JournalEntry {
    std::map<std::string, std::string> fields; // every field but the buttons, as text
    std::vector<std::string> buttons;          // a box's buttons, in order

    // The field's text, empty when the entry has no such field.
    std::string Field(const std::string& name) const;
};

// One journal line: a JSON object whose values are strings, integers or (for "buttons")
// lists of strings. \u0080..\u00FF stand for single bytes, as the journal writes the
// bytes that are not UTF-8. Nothing when the line is anything else.
std::optional<JournalEntry> ParseJournalLine(std::string_view line);

// Every line of the journal at `path` (none when there is no such file). Throws
// std::runtime_error naming the first line that does not parse.
std::vector<JournalEntry> ReadJournal(const std::filesystem::path& path);

// The entries that have every field of `wanted` with its value.
std::vector<JournalEntry> Matching(const std::vector<JournalEntry>& entries,
                                   const std::map<std::string, std::string>& wanted);

} // namespace quillon::test
