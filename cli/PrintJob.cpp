/*
 * Sorts a journal line by kind and result: a print line marked "printed" can yield a file, a print
 * line with another result yields a failure text, and other lines yield neither.
 */
#include "cli/PrintJob.h"

#include "platform/win/DosPath.h"
#include "platform/win/JournalLines.h"
#include "platform/win/Machine.h"

namespace cli {
namespace {

bool IsJob(const win::JournalEntry& entry) {
    return entry.Field(std::string(win::journal::kKind)) == win::journal::kPrint;
}

std::string ResultOf(const win::JournalEntry& entry) {
    return entry.Field(std::string(win::journal::kResult));
}

} // namespace

bool JobPrinted(const win::JournalEntry& entry) {
    return IsJob(entry) && ResultOf(entry) == "printed";
}

std::optional<std::string> PrintedFile(const win::JournalEntry& entry) {
    const std::string file = entry.Field(std::string(win::journal::kFile));
    // A job that failed or was cancelled names the file it would have written, and left none.
    if (!JobPrinted(entry) || file.empty())
        return std::nullopt;
    // A full DOS path that has no host path falls through and is returned as journaled.
    if (win::IsFullDosPath(file))
        if (const auto host = win::ToHostPath(file))
            return host->string();
    return file;
}

std::optional<std::string> JobFailure(const win::JournalEntry& entry) {
    if (!IsJob(entry) || JobPrinted(entry))
        return std::nullopt;
    const std::string error = entry.Field(std::string(win::journal::kError));
    // Without an error text, the result "cancelled" gives "the print job was cancelled".
    return error.empty() ? "the print job was " + ResultOf(entry) : error;
}

} // namespace cli
