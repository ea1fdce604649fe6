#pragma once
// What every form test shares with the test main.

#include "tests/support/JournalReader.h"
#include "tests/support/ProcessEvents.h"

#include <map>
#include <string>
#include <vector>

namespace formtest {

using quillon::test::ProcessEventsFor;
using quillon::test::ProcessEventsUntil;

void ClearJournal();
// The journal's entries with every field of `wanted`.
std::vector<quillon::test::JournalEntry> Journal(const std::map<std::string, std::string>& wanted);

} // namespace formtest
