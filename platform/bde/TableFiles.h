#pragma once
// The files of one table and the POSIX work on them. For "__VANDRL.DB": the lock file
// "__VANDRL.LCK" (locks, change count and redo log, see LockFile and RedoLog) and, while
// Create runs, the temporary file "__VANDRL.$DB" (lower-case extensions for a lower-case
// table extension).

#include "platform/bde/RedoLog.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace bde {

// A header of at most 64 KB and 65,535 blocks of at most 32 KB.
inline constexpr std::uint64_t MaxTableFileSize = 65535ull + 65535ull * 32 * 1024;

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

// The open .DB file. Changes go into it in place (from redo records); it is reopened by
// name when something other than this engine put another file there.
class DbFile {
public:
    explicit DbFile(std::filesystem::path path); // Problem when it cannot be opened
    ~DbFile();
    DbFile(const DbFile&) = delete;
    DbFile& operator=(const DbFile&) = delete;

    // Reopens by name when the path now names another file than the one held.
    void FollowPath();
    // Up to count bytes from at (fewer where the file ends); Problem when unreadable.
    std::string ReadAt(std::uint64_t at, std::size_t count) const;
    FileStamp Stamp() const;
    std::uint64_t Inode() const { return inode_; }
    void Apply(const LogRecord& record); // Problem on failure
    void Sync();                         // to disk

private:
    void Open();
    std::filesystem::path path_;
    int fd_ = -1;
    std::uint64_t device_ = 0, inode_ = 0;
    bool writable_ = false;
};

// Create: writes bytes to files.temporary (made anew), syncs it, renames it over
// files.table and syncs the directory, so the old file or the new one is there at any
// instant. Only one writer at a time (under the exclusive or the write lock). Problem on
// failure, with the table untouched.
void ReplaceTableFile(const TableFiles& files, const std::string& bytes);

} // namespace bde
