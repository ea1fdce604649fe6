#include "cli/TemporaryJournal.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>

namespace cli {
namespace {

constexpr int kAttempts = 16;

std::string RandomName() {
    std::random_device random;
    const unsigned long long bits = (static_cast<unsigned long long>(random()) << 32) | random();
    char name[48];
    std::snprintf(name, sizeof name, "quillon-journal-%016llx.jsonl", bits);
    return name;
}

} // namespace

TemporaryJournal::TemporaryJournal() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    for (int attempt = 0; !error && attempt < kAttempts; ++attempt) {
        const std::filesystem::path candidate = folder / RandomName();
        // "x": made new or not at all, so no file or link planted there first is used.
        if (std::FILE* file = std::fopen(candidate.c_str(), "wx")) {
            std::fclose(file);
            path_ = candidate;
            ::setenv("QUILLON_UNATTENDED", path_.c_str(), 1);
            return;
        }
    }
    throw std::runtime_error("cannot make an unattended journal in the temporary folder");
}

TemporaryJournal::~TemporaryJournal() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

} // namespace cli
