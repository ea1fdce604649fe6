/*
 * Loads a journal file line by line into entries, stopping with an exception at the first bad
 * line, and filters loaded entries by field values.
 */
#include "tests/support/JournalReader.h"

#include <fstream>
#include <stdexcept>

namespace quillon::test {

std::vector<JournalEntry> ReadJournal(const std::filesystem::path& path) {
    std::vector<JournalEntry> entries;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    // Counts from 1, as the message gives file and line. A missing file fails the first getline,
    // which leaves the list empty.
    for (int number = 1; std::getline(in, line); ++number) {
        auto entry = ParseJournalLine(line);
        if (!entry)
            throw std::runtime_error(path.string() + ":" + std::to_string(number) +
                                     ": not a journal line: " + line);
        entries.push_back(std::move(*entry));
    }
    return entries;
}

std::vector<JournalEntry> Matching(const std::vector<JournalEntry>& entries,
                                   const std::map<std::string, std::string>& wanted) {
    std::vector<JournalEntry> found;
    for (const JournalEntry& entry : entries) {
        bool all = true;
        // An empty `wanted` matches every entry. contains() is asked first because at() throws for
        // a missing name.
        for (const auto& [name, value] : wanted)
            all = all && entry.fields.contains(name) && entry.fields.at(name) == value;
        if (all)
            found.push_back(entry);
    }
    return found;
}

} // namespace quillon::test
