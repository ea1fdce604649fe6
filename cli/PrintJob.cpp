#include "cli/PrintJob.h"

#include "platform/win/DosPath.h"
#include "platform/win/Machine.h"

namespace cli {

std::optional<std::string> PrintedFile(const win::JournalEntry& entry) {
    const std::string file = entry.Field("file");
    if (entry.Field("kind") != "print" || file.empty())
        return std::nullopt;
    if (win::IsFullDosPath(file))
        if (const auto host = win::ToHostPath(file))
            return host->string();
    return file;
}

} // namespace cli
