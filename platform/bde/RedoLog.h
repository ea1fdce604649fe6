#pragma once
// The redo log in the table's lock file. A change is made durable with one sync of the
// log instead of a rewrite of the table: the writer logs the byte ranges the change gives
// the .DB file, syncs the log (the change is now durable), writes the ranges into the
// .DB file in place without syncing it, and marks the record applied. The .DB file is
// synced only at a checkpoint, when the log is full, which then starts a new epoch.
//
// Repairs are deterministic (the same header and records give the same bytes), so any
// process may make them under the read lock:
//  - a record logged but not marked applied (its writer died) is applied again;
//  - after a reboot (the header names another boot) every record of the epoch is
//    applied again, since the .DB writes since the last checkpoint may not have reached
//    the disk; then a checkpoint.
// Each record names the .DB file's inode, so records of a table since replaced by Create
// are never applied to the new one.
//
// Beside the log, a ring of the last RingEntries row changes (which rows moved where), by
// the change count each made: other cursors follow their row through them instead of
// comparing the table with what they saw. A change made by a repair, or one that has
// left the ring, is not in it; a cursor then finds its row again by its bytes.
//
// Layout, little-endian: bytes 0-1 carry the locks (LockFile) and double as the low bytes
// of the change count; the header is
//   0 u64 change count   8 u32 magic   12 u32 epoch   16 u64 records applied
//   24 u64 end of log    32 u64 boot             40 u64 end of a record being logged, or 0
// then the ring from RingStart, 16 bytes an entry: u64 change count, u32 row, u32 kind << 28
// | row count; and records start at LogStart: u32 magic, u32 epoch, u64 sequence (from 1), u64
// payload length, u64 checksum, then the payload: u64 inode, u64 file size, u32 range count, and
// per range u64 offset, u32 length, the bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bde {

struct LogRange {
    std::uint64_t offset = 0;
    std::string bytes;
};

struct LogRecord {
    std::uint64_t inode = 0;
    std::uint64_t fileSize = 0;
    std::vector<LogRange> ranges;
};

// Adds to record the ranges where after differs from before, which lie at offset `at` of
// the file (bytes past the end of before count as zeros there).
void AddDifference(LogRecord& record, std::uint64_t at, std::string_view before,
                   std::string_view after);

// What a change did to the rows, for other cursors to follow.
struct RowChange {
    enum Kind : std::uint8_t { Nothing, Inserted, Deleted, Edited };
    Kind kind = Nothing;
    std::uint32_t row = 0;   // where (from 0)
    std::uint32_t count = 1; // rows inserted
};

// A record as found in the log, with where the log goes on after it.
struct LoggedRecord {
    LogRecord record;
    std::uint64_t next = 0;
};

struct LogHeader {
    std::uint64_t changeCount = 0;
    std::uint32_t epoch = 0;
    std::uint64_t applied = 0;
    std::uint64_t end = 0;
    std::uint64_t boot = 0;
    std::uint64_t pending = 0; // non-zero while a writer logs a record (or died doing so)
};

class RedoLog {
public:
    explicit RedoLog(int fd) : fd_(fd) {}

    LogHeader Header() const; // zeros for a new lock file
    // The record after the last applied one, when a writer logged it and died; looked for
    // only when the header says a record was being logged.
    std::optional<LoggedRecord> Pending(const LogHeader& header) const;
    // Every record of the header's epoch, in order.
    std::vector<LogRecord> All(const LogHeader& header) const;
    // The boot this process runs in; another value in a header means a reboot since.
    static std::uint64_t CurrentBoot();

    // Logs the record after the header's last and syncs it; nothing when the log has no
    // room for it (checkpoint, then try again; a record too large for an empty log never
    // fits). Problem on a failed write.
    std::optional<std::uint64_t> Append(const LogHeader& header, const LogRecord& record);
    // Marks the record that ends at next applied, counts a change, updates header to match;
    // rows, when known, says what the change did to them.
    void MarkApplied(LogHeader& header, std::uint64_t next,
                     std::optional<RowChange> rows = std::nullopt);
    // Empties the log into a new epoch and counts a change; with sync, durably. rowsKept:
    // the table's rows stayed as they were (a checkpoint).
    void Reset(LogHeader& header, bool sync, bool rowsKept = false);
    // What the changes after change count `from` up to `to` did to the rows, in order;
    // nothing when one of them is not known.
    std::optional<std::vector<RowChange>> ChangesBetween(std::uint64_t from,
                                                         std::uint64_t to) const;

private:
    void WriteHeader(const LogHeader& header);
    void Note(std::uint64_t change, const RowChange& rows);
    std::optional<LoggedRecord> RecordAt(std::uint64_t at, const LogHeader& header,
                                         std::uint64_t sequence) const;
    int fd_;
};

} // namespace bde
