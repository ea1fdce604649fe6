#pragma once
// Where a print job's output went, from the line the printer journals for each job.

#include "platform/win/JournalReader.h"

#include <optional>
#include <string>

namespace cli {

// The host path of the file a print job wrote (its "file", given as a DOS or a host path);
// nothing for any other line, a job that went to a printer, or one that failed or was
// cancelled.
std::optional<std::string> PrintedFile(const win::JournalEntry& entry);

} // namespace cli
