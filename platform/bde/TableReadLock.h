#pragma once
// Holding a table still: while a TableReadLock lives, others may read the table but every
// change (of any process, this one included) waits until it is released. A report that
// prints "locked" holds one for the length of the job.

#include "platform/bde/LockFile.h"

#include <filesystem>
#include <optional>
#include <string>

namespace bde {

class TableReadLock {
public:
    // table: the host path of the .DB file; displayName names it in errors. Waits while a
    // change is being written; throws DatabaseError when the lock cannot be taken.
    TableReadLock(const std::filesystem::path& table, const std::string& displayName);
    ~TableReadLock();
    TableReadLock(const TableReadLock&) = delete;
    TableReadLock& operator=(const TableReadLock&) = delete;

private:
    // A lock file of its own: a Table's guards on its descriptor would drop this lock.
    std::optional<LockFile> file_;
    std::optional<LockFile::Guard> guard_; // declared after file_: released before it closes
};

} // namespace bde
