#pragma once
// What every form test shares with the test main.

#include "tests/support/JournalReader.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace formtest {

std::filesystem::path JournalPath();
void ClearJournal();
// The journal's entries with every field of `wanted`.
std::vector<quillon::test::JournalEntry> Journal(const std::map<std::string, std::string>& wanted);

// Runs the event loop until `done` holds, for at most `limit`; whether it came to hold. The
// limit only keeps a broken test from hanging.
bool ProcessEventsUntil(const std::function<bool()>& done,
                        std::chrono::milliseconds limit = std::chrono::seconds(10));

} // namespace formtest
