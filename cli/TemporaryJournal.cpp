#include "cli/TemporaryJournal.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace cli {
namespace {

constexpr char kSuffix[] = ".jsonl";

} // namespace

TemporaryJournal::TemporaryJournal() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error)
        throw std::runtime_error("cannot make an unattended journal: no temporary folder");
    // mkstemps makes the file new (never one planted there first) and readable by its owner only.
    std::string name = (folder / "quillon-journal-XXXXXX").string() + kSuffix;
    const int fd = ::mkstemps(name.data(), static_cast<int>(sizeof kSuffix - 1));
    if (fd < 0)
        throw std::runtime_error("cannot make an unattended journal in " + folder.string());
    ::close(fd);
    path_ = name;
    ::setenv("QUILLON_UNATTENDED", path_.c_str(), 1);
}

TemporaryJournal::~TemporaryJournal() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

} // namespace cli
