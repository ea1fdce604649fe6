#include "cli/PrintJob.h"

#include "platform/win/DosPath.h"
#include "platform/win/JournalLines.h"
#include "platform/win/Machine.h"

namespace cli {

std::optional<std::string> PrintedFile(const win::JournalEntry& entry) {
    const std::string file = entry.Field(std::string(win::journal::kFile));
    // A job that failed or was cancelled names the file it would have written, and left none.
    if (entry.Field(std::string(win::journal::kKind)) != win::journal::kPrint || file.empty() ||
        entry.Field(std::string(win::journal::kResult)) != "printed")
        return std::nullopt;
    if (win::IsFullDosPath(file))
        if (const auto host = win::ToHostPath(file))
            return host->string();
    return file;
}

} // namespace cli
