#pragma once
// Reads an unattended journal back, for tests of every layer, so a test can ask for "one
// box of type error with text X". Lines are parsed by the platform's reader.

#include "platform/win/JournalReader.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quillon::test {

using win::JournalEntry;
using win::ParseJournalLine;

// Every line of the journal at `path` (none when there is no such file). Throws
// std::runtime_error naming the first line that does not parse.
std::vector<JournalEntry> ReadJournal(const std::filesystem::path& path);

// The entries that have every field of `wanted` with its value.
std::vector<JournalEntry> Matching(const std::vector<JournalEntry>& entries,
                                   const std::map<std::string, std::string>& wanted);

} // namespace quillon::test
