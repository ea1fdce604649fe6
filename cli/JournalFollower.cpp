/*
 * Reads what was appended to the journal since the last look and turns it into events. The
 * constructor sets offset_ to the journal's size, NewEntries parses the complete lines after it
 * and moves it on, and NewEvents maps each entry to at most one event. Each entry is thus
 * delivered once, and a caller has to keep calling to see later ones.
 */
#include "cli/JournalFollower.h"

#include "cli/PrintJob.h"

#include "platform/win/DosPath.h"
#include "platform/win/JournalLines.h"
#include "platform/win/Machine.h"

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace cli {
namespace {

bool IsParadox(const std::string& program) {
    return win::DosNameEquals(program, "PDOXWIN.EXE") || win::DosNameEquals(program, "PDXRWIN.EXE");
}

// Boxes of other programs that share the journal are not this run's, nor those of
// another quillon running beside this one.
bool IsRunBox(const win::JournalEntry& entry) {
    const std::string program = entry.Field("program");
    const bool ours = program == win::ProgramFileName() && entry.FromThisProcess();
    return entry.Field(std::string(win::journal::kKind)) == win::journal::kBox &&
           (ours || IsParadox(program));
}

} // namespace

JournalFollower::JournalFollower(std::filesystem::path journal) : path_(std::move(journal)) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path_, error);
    // A journal that does not exist yet counts as empty, so one created later is read from its
    // first line.
    offset_ = error ? 0 : size;
}

std::vector<win::JournalEntry> JournalFollower::NewEntries() {
    std::ifstream in(path_, std::ios::binary);
    // This also catches a file that could not be opened; offset_ stays, so the next call tries
    // again.
    if (!in.seekg(static_cast<std::streamoff>(offset_)))
        return {};
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::size_t end = text.rfind('\n');
    if (end == std::string::npos)
        return {};
    // With offset_ at 100 and "ab\ncd" read, end is 2 and offset_ becomes 103: "cd" is read again
    // once its line end is there.
    offset_ += end + 1;
    std::vector<win::JournalEntry> entries;
    std::string_view rest(text.data(), end + 1);
    while (!rest.empty()) {
        const std::size_t lineEnd = rest.find('\n');
        if (auto entry = win::ParseJournalLine(rest.substr(0, lineEnd)))
            entries.push_back(std::move(*entry));
        rest.remove_prefix(lineEnd + 1);
    }
    return entries;
}

std::vector<Event> JournalFollower::NewEvents() {
    std::vector<Event> events;
    for (const win::JournalEntry& entry : NewEntries()) {
        // The first test that fits wins, so a job with a file is reported by that file and not by
        // its printer.
        if (const auto file = PrintedFile(entry))
            events.push_back({"Printed", {{"file", *file}}});
        else if (JobPrinted(entry))
            events.push_back({"Printed", {{"printer", entry.Field("printer")}}});
        else if (const auto failure = JobFailure(entry))
            events.push_back({"PrintFailed", {{"error", *failure}}});
        else if (IsRunBox(entry))
            events.push_back({"Box",
                              {{"program", entry.Field("program")},
                               {"type", entry.Field("type")},
                               {"text", entry.Field("text")}}});
    }
    return events;
}

} // namespace cli
