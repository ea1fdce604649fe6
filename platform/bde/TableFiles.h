#pragma once
// The files of one table and the POSIX work on them: reading the .DB whole, by name, and
// replacing it whole: the new image goes to a temporary file beside it, is synced, and is
// renamed over the table, so a reader or a crash sees the old file or the new one.
//
// For "__VANDRL.DB": the lock file "__VANDRL.LCK", the temporary file "__VANDRL.$DB"
// (lower-case extensions for a lower-case table extension).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace bde {

// Tells whether the file at a path is still the one that was read.
struct FileStamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0, changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

struct TableFiles {
    explicit TableFiles(std::filesystem::path table);
    std::filesystem::path table, lock, temporary;
};

// Nothing when no file is there; Problem for any other failure.
std::optional<FileStamp> StampOf(const std::filesystem::path& path);

// The whole file and its stamp; Problem when it is missing, unreadable or too large.
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path, FileStamp& stamp);

// Writes bytes to files.temporary, syncs it, renames it over files.table and syncs the
// directory. Problem on failure, with the table untouched.
void ReplaceTableFile(const TableFiles& files, const std::string& bytes);

} // namespace bde
