#pragma once
// One open table as this process sees it: the lock file (holding the shared open lock for
// its whole life) and the latest image of the table, re-read only when the change count in
// the lock file or the file's stamp says another process changed it.

#include "platform/bde/LockFile.h"
#include "platform/bde/TableFiles.h"
#include "platform/bde/TableImage.h"

#include <cstdint>
#include <filesystem>

namespace bde {

class SharedTable {
public:
    // Takes the open lock and reads the table; Problem when it is missing or unsound.
    explicit SharedTable(const std::filesystem::path& file);

    // Hold one of these around every operation: read to look, write to change.
    LockFile::Guard ReadLock() { return LockFile::Guard(lock_, false); }
    LockFile::Guard WriteLock() { return LockFile::Guard(lock_, true); }

    // Under either lock: re-reads the table if another process changed it.
    void Refresh();
    // Counts up whenever the image changes, by Refresh or by Write.
    std::uint64_t Generation() const { return generation_; }

    const TableImage& Image() const { return image_; }
    std::vector<std::string>& Rows() { return image_.Rows(); }
    // Under the write lock, after changing Rows(): writes the image as the new table.
    // On failure the table is unchanged and the next Refresh reads it again.
    void Write();

private:
    void Load();
    TableFiles files_;
    LockFile lock_;
    TableImage image_;
    FileStamp stamp_;
    std::uint64_t changeCount_ = 0;
    std::uint64_t generation_ = 0;
    bool stale_ = true;
};

// Create: replaces (or makes) the table with an empty one of these fields, under the
// exclusive lock; Problem when anyone holds the table open.
void CreateTableFile(const std::filesystem::path& file, const std::vector<FieldDef>& fields);

} // namespace bde
