#pragma once
// Follows the unattended journal while a run goes on: the print jobs (Printed, PrintFailed)
// and the boxes of this program and of Paradox (Box) become events.

#include "cli/Event.h"

#include "platform/win/JournalReader.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace cli {

class JournalFollower {
public:
    // Follows the journal from its present end: what was there before is not this run's.
    explicit JournalFollower(std::filesystem::path journal);

    // The events journalled since the last call, in the journal's order.
    std::vector<Event> NewEvents();

private:
    // Whole lines only: one being written is read once it is complete.
    std::vector<win::JournalEntry> NewEntries();

    std::filesystem::path path_;
    std::uintmax_t offset_ = 0;
};

} // namespace cli
