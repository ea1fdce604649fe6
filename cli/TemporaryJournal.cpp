#include "cli/TemporaryJournal.h"

#include "platform/win/PrivateFiles.h"
#include "platform/win/Processes.h"

#include <stdexcept>
#include <string>

namespace cli {

TemporaryJournal::TemporaryJournal() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error)
        throw std::runtime_error("cannot make an unattended journal: no temporary folder");
    // A file new and private: never one planted at its name first, readable by its owner only.
    const auto file = win::CreatePrivateFile(folder, "quillon-journal-", ".jsonl");
    if (!file)
        throw std::runtime_error("cannot make an unattended journal in " + folder.string());
    path_ = *file;
    win::SetEnvironmentVariable("QUILLON_UNATTENDED", path_.string());
}

TemporaryJournal::~TemporaryJournal() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

} // namespace cli
