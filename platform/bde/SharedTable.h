#pragma once
// One open table as this process sees it: the lock file (holding the shared open lock for
// its whole life, and the redo log), the open .DB file, its header and the index of its
// block chain. Rows stay on disk and are read a block at a time through a small cache, so
// memory is the index plus a few blocks whatever the table's length. The header and
// index are read again only when the change count or the file's stamp says the table
// changed.
//
// A change (under the write lock) touches only the blocks it must: an appended row goes
// into the last block or a new one chained after it, an inserted row into its block (a
// full one splits in two), a deleted row leaves its block with the later records moved
// up (an emptied block is unlinked from the chain and freed), an edited row rewrites its
// record. The bytes that differ, with the header's counters, are logged and synced (the
// change is durable), then written into the .DB file in place.

#include "platform/bde/BlockChain.h"
#include "platform/bde/LockFile.h"
#include "platform/bde/RedoLog.h"
#include "platform/bde/TableFiles.h"
#include "platform/bde/TableHeader.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bde {

class SharedTable {
public:
    // Takes the open lock and reads the table; Problem when it is missing or unsound.
    explicit SharedTable(const std::filesystem::path& file);

    // Hold one of these around every operation: read to look, write to change.
    LockFile::Guard ReadLock() { return LockFile::Guard(lock_, false); }
    LockFile::Guard WriteLock() { return LockFile::Guard(lock_, true); }

    // Under either lock: finishes a change whose writer died, then re-reads the header and
    // index if the table changed.
    void Refresh();
    // Without a lock: true when the table is surely as this object last saw it (no change
    // counted since, none being logged or left to repair), so a cursor may step on through
    // the rows it holds. A change under way is not seen; it is not made until its writer
    // counts it.
    bool Unchanged() const;
    // Counts up whenever what this object knows of the table changes, by Refresh or by a
    // change of its own.
    std::uint64_t Generation() const { return generation_; }
    // The table's change count as last seen.
    std::uint64_t ChangeCount() const { return changeCount_; }
    // What the changes since change count `from` (seen at generation `seen`) did to the
    // rows; nothing when that cannot be told (a change made by a repair or by another
    // program, or too many since).
    std::optional<std::vector<RowChange>> ChangesSince(std::uint64_t from,
                                                       std::uint64_t seen) const;

    const TableHeader& Header() const { return header_; }
    std::size_t RowCount() const { return chain_.Rows(); }
    // A row's record bytes (row < RowCount()), valid until the next call on this object.
    std::string_view Row(std::size_t row);
    // Whether Row(row) reads no file: past the end, or in a block in the cache.
    bool RowAtHand(std::size_t row) const;
    // Calls visit(row, bytes) for every row in order, reading a block at a time.
    template <typename Visit> void ForEachRow(Visit&& visit) {
        for (std::size_t entry = 0; entry < chain_.Size(); ++entry) {
            const std::string& block = Block(chain_[entry].number);
            for (std::size_t slot = 0; slot < chain_[entry].count; ++slot)
                visit(chain_.FirstRowOf(entry) + slot, RecordIn(block, slot));
        }
    }
    // Why this table may not be changed here (keyed, or a field of a type we do not write);
    // nothing when it may.
    std::optional<std::string> WriteRefusal() const;

    // Changes, under the write lock after Refresh; each is made durably or not at all (a
    // Problem, after which the next Refresh reads the table again). Insert puts rows
    // before row `at` (at RowCount(): appends them); more than one row only at the end.
    void Insert(std::size_t at, const std::vector<std::string>& records);
    void Delete(std::size_t row);
    void Replace(std::size_t row, const std::string& record);
    // The most records one Insert at the end takes (it must fit the redo log).
    std::size_t MaxRecordsPerChange() const;

private:
    void Recover(LogHeader& header);
    void Load(const LogHeader& header);
    bool FollowAppends(const LogHeader& header);
    void Checkpoint(LogHeader& header);
    const std::string& Block(std::uint16_t number);
    std::string_view RecordIn(const std::string& block, std::size_t slot) const;
    void Cache(std::uint16_t number, std::string bytes);

    // A change being put together: the blocks it touches, before and after.
    struct Touched {
        std::string before, after;
    };
    std::string& Touch(std::uint16_t number);
    std::uint16_t AllocateBlock();
    void InsertInside(std::size_t at, const std::string& record);
    void AppendAtEnd(const std::vector<std::string>& records);
    void PutRecord(std::string& block, std::size_t slot, const std::string& record) const;
    void FreeBlock(std::uint16_t number);
    void Commit(const RowChange& rows);
    void PutBlockHeader(std::uint16_t number, std::uint16_t next, std::uint16_t previous,
                        std::uint16_t count);
    void SetNext(std::uint16_t number, std::uint16_t next);
    void SetPrevious(std::uint16_t number, std::uint16_t previous);

    TableFiles files_;
    LockFile lock_;
    RedoLog log_;
    std::unique_ptr<DbFile> db_;
    TableHeader header_;
    std::string fixedBefore_; // the header's fixed part as the file holds it
    BlockChain chain_;
    std::uint64_t fileSize_ = 0;
    std::vector<std::pair<std::uint16_t, std::string>> cache_; // a few blocks, newest last
    std::map<std::uint16_t, Touched> touched_;
    FileStamp stamp_;
    std::uint64_t changeCount_ = 0;
    std::uint64_t generation_ = 0;
    std::uint64_t bootSeen_ = 0;            // in the log's header at the last Refresh
    std::uint64_t untrackedGeneration_ = 0; // the last load that found rows changed unlogged
    bool stale_ = true;
};

// Create: replaces (or makes) the table with an empty one of these fields, under the
// exclusive lock; Problem when anyone holds the table open.
void CreateTableFile(const std::filesystem::path& file, const std::vector<FieldDef>& fields);

} // namespace bde
