#pragma once
// Reading the unattended journal back: each line becomes a record of its fields, for
// programs that follow what other processes journal and for tests. The kinds of line and
// their fields are those of JournalLines.h.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

struct JournalEntry {
    std::map<std::string, std::string> fields;             // every field but the lists, as text
    std::map<std::string, std::vector<std::string>> lists; // a box's buttons, a menu's items

    // The field's text, empty when the entry has no such field.
    std::string Field(const std::string& name) const;
    // The list's strings in order, none when the entry has no such list.
    std::vector<std::string> List(const std::string& name) const;
    // True for a line that this process wrote.
    bool FromThisProcess() const;
};

// One journal line: a JSON object whose values are strings, integers or (for the list
// fields of JournalLines.h) lists of strings. \u0080..\u00FF stand for single bytes, as the journal
// writes the bytes that are not UTF-8. Nothing when the line is anything else.
std::optional<JournalEntry> ParseJournalLine(std::string_view line);

} // namespace win
