#pragma once
// One open table as this process sees it: the lock file (holding the shared open lock for
// its whole life, and the redo log), the open .DB file, and the latest image of the
// table, re-read only when the change count or the file's stamp says it changed.
//
// A change: under the write lock, the new file image is compared with the old, the bytes
// that differ are logged and synced (the change is durable), then written into the .DB
// file in place. One sync per change, where rewriting the file and renaming it over the
// old one would cost a new file, two syncs and a directory sync each time.

#include "platform/bde/LockFile.h"
#include "platform/bde/RedoLog.h"
#include "platform/bde/TableFiles.h"
#include "platform/bde/TableImage.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace bde {

class SharedTable {
public:
    // Takes the open lock and reads the table; Problem when it is missing or unsound.
    explicit SharedTable(const std::filesystem::path& file);

    // Hold one of these around every operation: read to look, write to change.
    LockFile::Guard ReadLock() { return LockFile::Guard(lock_, false); }
    LockFile::Guard WriteLock() { return LockFile::Guard(lock_, true); }

    // Under either lock: finishes a change whose writer died, then re-reads the table if
    // it changed.
    void Refresh();
    // Counts up whenever the image changes, by Refresh or by Write.
    std::uint64_t Generation() const { return generation_; }

    const TableImage& Image() const { return image_; }
    std::vector<std::string>& Rows() { return image_.Rows(); }
    // Under the write lock, after changing Rows(): makes the image the table, durably.
    // On failure (a Problem) the table is unchanged and the next Refresh reads it again.
    void Write();

private:
    void Recover(LogHeader& header);
    void Load(const LogHeader& header);
    void Checkpoint(LogHeader& header);
    TableFiles files_;
    LockFile lock_;
    RedoLog log_;
    std::unique_ptr<DbFile> db_;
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
