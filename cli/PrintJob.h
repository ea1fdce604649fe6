#pragma once
// What a print job did, from the line the printer journals for each job.

#include "platform/win/JournalReader.h"

#include <optional>
#include <string>

namespace cli {

// Whether the line is a print job that was printed (to a file or to a printer).
bool JobPrinted(const win::JournalEntry& entry);

// The host path of the file a print job wrote (its "file", given as a DOS or a host path);
// nothing for any other line, a job that went to a printer, or one that failed or was
// cancelled.
std::optional<std::string> PrintedFile(const win::JournalEntry& entry);

// Why a print job was not printed, in the printer's words; nothing for any other line or
// a job that was printed.
std::optional<std::string> JobFailure(const win::JournalEntry& entry);

} // namespace cli
