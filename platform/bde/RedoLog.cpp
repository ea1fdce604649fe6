/*
 * Encodes changes as checksummed records in the lock file and finds them again after a writer died
 * or the machine restarted. A writer takes Header, calls Append, writes the ranges into the table
 * and hands Append's result to MarkApplied; only that last step moves the header past the record.
 * Pending and All both rely on RecordAt to tell a whole record of the current epoch from
 * leftovers. Note and ChangesBetween keep the ring of row changes, indexed by change count.
 * Nothing here takes a lock, so callers must hold the table's.
 */
#include "platform/bde/RedoLog.h"

#include "platform/bde/PosixFile.h"
#include "platform/bde/Problem.h"
#include "platform/win/FileReads.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace bde {
namespace {

constexpr std::uint32_t HeaderMagic = 0x47'4C'51'51; // "QQLG"
constexpr std::uint32_t RecordMagic = 0x43'52'51'51; // "QQRC"
constexpr std::size_t HeaderSize = 48;
constexpr std::size_t RecordHeaderSize = 32;
constexpr std::uint64_t LogStart = 4096;
// An end offset in the file, not a length: records share 1048576 - 4096 = 1044480 bytes.
constexpr std::uint64_t LogCapacity = 1024 * 1024;
constexpr std::uint64_t GrowthStep = 256 * 1024; // zeros written ahead keep syncs cheap
constexpr std::uint64_t RingStart = 48;
constexpr std::uint64_t RingEntrySize = 16;
// The ring fills the gap between header and log: (4096 - 48) / 16 = 253 entries. Another number
// would move changes to other slots, so existing lock files would be misread.
constexpr std::uint64_t RingEntries = (LogStart - RingStart) / RingEntrySize;
constexpr const char* LockFileWriteFailure = "cannot write its lock file";
constexpr const char* LockFileReadFailure = "cannot read its lock file";

// Overwrites bytes already there, so the caller sizes out first. Values keep the machine's byte
// order, which is the layout's on a little-endian host.
template <typename T> void Put(std::string& out, std::size_t at, T value) {
    std::memcpy(out.data() + at, &value, sizeof value);
}
template <typename T> void Append(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}
// Copies instead of casting, since a field that follows a range of odd length is unaligned. The
// caller makes sure the value lies within in.
template <typename T> T Get(const std::string& in, std::size_t at) {
    T value{};
    std::memcpy(&value, in.data() + at, sizeof value);
    return value;
}

// The seed enters the starting hash, so the same payload under another seed gives another
// checksum.
std::uint64_t Checksum(std::string_view bytes, std::uint64_t seed) {
    std::uint64_t hash = 0xcbf29ce484222325ull ^ seed; // FNV-1a
    for (unsigned char c : bytes)
        hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

// Takes 20 bytes, plus 12 and the content for each range: one range of 5 bytes makes 37.
// DecodePayload reads the same order, so the two change together.
std::string EncodePayload(const LogRecord& record) {
    std::string payload;
    Append(payload, record.inode);
    Append(payload, record.fileSize);
    Append(payload, static_cast<std::uint32_t>(record.ranges.size()));
    for (const LogRange& range : record.ranges) {
        Append(payload, range.offset);
        Append(payload, static_cast<std::uint32_t>(range.bytes.size()));
        payload += range.bytes;
    }
    return payload;
}

std::optional<LogRecord> DecodePayload(const std::string& payload) {
    LogRecord record;
    std::size_t at = 0;
    // Each advance of at follows a check that the bytes are there, so this subtraction cannot
    // wrap.
    const auto fits = [&](std::size_t n) { return n <= payload.size() - at; };
    if (!fits(20))
        return std::nullopt;
    record.inode = Get<std::uint64_t>(payload, 0);
    record.fileSize = Get<std::uint64_t>(payload, 8);
    const auto count = Get<std::uint32_t>(payload, 16);
    at = 20;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!fits(12))
            return std::nullopt;
        LogRange range;
        range.offset = Get<std::uint64_t>(payload, at);
        const auto length = Get<std::uint32_t>(payload, at + 8);
        at += 12;
        // Subtracts instead of adding offset and length, whose sum could overflow. A range has to
        // lie within the file size its own record names.
        if (!fits(length) || range.offset > record.fileSize ||
            length > record.fileSize - range.offset)
            return std::nullopt;
        range.bytes = payload.substr(at, length);
        at += length;
        record.ranges.push_back(std::move(range));
    }
    return record;
}

} // namespace

// Only the bytes of after are compared: when it is the shorter one, the rest of before yields no
// range.
void AddDifference(LogRecord& record, std::uint64_t at, std::string_view before,
                   std::string_view after) {
    const auto differs = [&](std::size_t i) {
        return i >= before.size() ? after[i] != '\0' : before[i] != after[i];
    };
    for (std::size_t i = 0; i < after.size();) {
        if (!differs(i)) {
            ++i;
            continue;
        }
        // A run of changes, taking in unchanged gaps shorter than a range's own cost.
        std::size_t end = i + 1, same = 0;
        // Up to 15 unchanged bytes are taken into a run; 16 end it. Changes at bytes 0 and 10 make
        // one range of 11 bytes, changes at 0 and 20 make two of one byte.
        for (std::size_t j = end; j < after.size() && same < 16; ++j) {
            if (differs(j)) {
                end = j + 1;
                same = 0;
            } else {
                ++same;
            }
        }
        record.ranges.push_back({at + i, std::string(after.substr(i, end - i))});
        i = end;
    }
}

// Without the magic the log counts as empty, in epoch 0, but a change count in the first 8 bytes
// is kept.
LogHeader RedoLog::Header() const {
    const std::string bytes = ReadAt(fd_, 0, HeaderSize, LockFileReadFailure);
    LogHeader header;
    if (bytes.size() >= 8)
        header.changeCount = Get<std::uint64_t>(bytes, 0);
    if (bytes.size() == HeaderSize && Get<std::uint32_t>(bytes, 8) == HeaderMagic) {
        header.epoch = Get<std::uint32_t>(bytes, 12);
        header.applied = Get<std::uint64_t>(bytes, 16);
        // Keeps a damaged end from sending Append into the header or the ring.
        header.end = std::clamp(Get<std::uint64_t>(bytes, 24), LogStart, LogCapacity);
        header.boot = Get<std::uint64_t>(bytes, 32);
        header.pending = Get<std::uint64_t>(bytes, 40);
    } else {
        header.end = LogStart;
    }
    return header;
}

std::optional<LoggedRecord> RedoLog::RecordAt(std::uint64_t at, const LogHeader& header,
                                              std::uint64_t sequence) const {
    const std::string head = ReadAt(fd_, at, RecordHeaderSize, LockFileReadFailure);
    // Reset leaves old records in the file, so a valid magic is not enough: epoch and sequence
    // must match too.
    if (head.size() != RecordHeaderSize || Get<std::uint32_t>(head, 0) != RecordMagic ||
        Get<std::uint32_t>(head, 4) != header.epoch || Get<std::uint64_t>(head, 8) != sequence)
        return std::nullopt;
    const auto length = Get<std::uint64_t>(head, 16);
    // Checked before the payload is read, so a damaged length cannot ask for a huge buffer. The
    // min stops the subtraction from wrapping near the end of the log.
    if (length > LogCapacity - std::min(LogCapacity, at + RecordHeaderSize))
        return std::nullopt;
    const std::string payload = ReadAt(fd_, at + RecordHeaderSize, length, LockFileReadFailure);
    // The shift binds before the xor: epoch 2 and sequence 3 give the seed 0x300000002. Append has
    // to build it the same way.
    if (payload.size() != length ||
        Checksum(payload, header.epoch ^ sequence << 32) != Get<std::uint64_t>(head, 24))
        return std::nullopt;
    auto record = DecodePayload(payload);
    if (!record)
        return std::nullopt;
    return LoggedRecord{std::move(*record), at + RecordHeaderSize + length};
}

std::optional<LoggedRecord> RedoLog::Pending(const LogHeader& header) const {
    if (header.pending == 0)
        return std::nullopt;
    // The mark only says that logging began; RecordAt decides whether the record was written
    // whole.
    return RecordAt(header.end, header, header.applied + 1);
}

// Walks from LogStart by sequence and ignores the header's applied and end, which are not synced
// with each change and may lag behind the log after a reboot.
std::vector<LogRecord> RedoLog::All(const LogHeader& header) const {
    std::vector<LogRecord> records;
    std::uint64_t at = LogStart;
    for (std::uint64_t sequence = 1;; ++sequence) {
        auto found = RecordAt(at, header, sequence);
        if (!found)
            return records;
        at = found->next;
        records.push_back(std::move(found->record));
    }
}

std::uint64_t RedoLog::CurrentBoot() {
    // Computed once per process, as the id stays the same until a reboot.
    static const std::uint64_t boot = [] {
        std::string id;
        if (win::ReadWholeFile("/proc/sys/kernel/random/boot_id", id) != 0)
            id.clear();
        return Checksum(id.substr(0, id.find('\n')), 0);
    }();
    return boot;
}

// Leaves header as it is and returns the record's end. With the log ending at 4096, a 37-byte
// payload makes a record of 32 + 37 = 69 bytes, and 4165 comes back.
std::optional<std::uint64_t> RedoLog::Append(const LogHeader& header, const LogRecord& record) {
    const std::string payload = EncodePayload(record);
    const std::uint64_t sequence = header.applied + 1;
    std::string bytes(RecordHeaderSize, '\0');
    Put(bytes, 0, RecordMagic);
    Put(bytes, 4, header.epoch);
    Put(bytes, 8, sequence);
    Put(bytes, 16, static_cast<std::uint64_t>(payload.size()));
    Put(bytes, 24, Checksum(payload, header.epoch ^ sequence << 32));
    bytes += payload;
    if (header.end + bytes.size() > LogCapacity)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        throw SystemProblem("cannot examine its lock file");
    const std::uint64_t needed = header.end + bytes.size();
    if (static_cast<std::uint64_t>(st.st_size) < needed) {
        // A need of 4165 bytes rounds up to 262144. The zeros start at HeaderSize or later, so
        // they never cover the header.
        const std::uint64_t size =
            std::min(LogCapacity, (needed + GrowthStep - 1) / GrowthStep * GrowthStep);
        const std::uint64_t from =
            std::max<std::uint64_t>(static_cast<std::uint64_t>(st.st_size), HeaderSize);
        WriteAt(fd_, from, std::string(size - from, '\0'), LockFileWriteFailure);
    }
    // Marked before it is written, so that a reader need look for a record only when a
    // writer was logging one.
    WriteAt(fd_, 40, std::string_view(reinterpret_cast<const char*>(&needed), sizeof needed),
            LockFileWriteFailure);
    WriteAt(fd_, header.end, bytes, LockFileWriteFailure);
    try {
        SyncData(fd_, "cannot write the change to disk");
    } catch (const Problem&) {
        // The change is reported as failed, so no later reader may find it whole and
        // finish it: its magic goes (a failure here cannot be helped).
        try {
            WriteAt(fd_, header.end, std::string(sizeof RecordMagic, '\0'), LockFileWriteFailure);
        } catch (const Problem&) {
        }
        throw;
    }
    return header.end + bytes.size();
}

void RedoLog::MarkApplied(LogHeader& header, std::uint64_t next, std::optional<RowChange> rows) {
    header.changeCount += 1;
    // Noted before the header is written, so the ring entry is in place once a reader sees the new
    // count. Without rows the slot keeps an older change's number, which ChangesBetween takes as
    // unknown.
    if (rows)
        Note(header.changeCount, *rows);
    header.applied += 1;
    header.end = next;
    header.boot = CurrentBoot();
    WriteHeader(header);
}

// The new epoch disowns every record logged so far, so the table file must be synced before a
// checkpoint calls this.
void RedoLog::Reset(LogHeader& header, bool sync, bool rowsKept) {
    header.changeCount += 1;
    if (rowsKept)
        Note(header.changeCount, RowChange{});
    header.epoch += 1;
    header.applied = 0;
    header.end = LogStart;
    header.boot = CurrentBoot();
    WriteHeader(header);
    if (sync)
        SyncData(fd_, "cannot write its lock file to disk");
}

void RedoLog::WriteHeader(const LogHeader& header) {
    std::string bytes(HeaderSize, '\0');
    Put(bytes, 0, header.changeCount);
    Put(bytes, 8, HeaderMagic);
    Put(bytes, 12, header.epoch);
    Put(bytes, 16, header.applied);
    Put(bytes, 24, header.end);
    Put(bytes, 32, header.boot);
    Put(bytes, 40, std::uint64_t{0}); // no record being logged
    WriteAt(fd_, 0, bytes, LockFileWriteFailure);
}

} // namespace bde

namespace bde {

// Change 254 goes to slot 254 % 253 = 1, at offset 48 + 16 = 64, replacing change 1. Three
// inserted rows are packed as 0x10000003: the kind in the top 4 bits, the count in the low 28.
void RedoLog::Note(std::uint64_t change, const RowChange& rows) {
    std::string bytes(RingEntrySize, '\0');
    Put(bytes, 0, change);
    Put(bytes, 8, rows.row);
    Put(bytes, 12, static_cast<std::uint32_t>(rows.kind) << 28 | (rows.count & 0x0FFF'FFFF));
    WriteAt(fd_, RingStart + change % RingEntries * RingEntrySize, bytes, LockFileWriteFailure);
}

std::optional<std::vector<RowChange>> RedoLog::ChangesBetween(std::uint64_t from,
                                                              std::uint64_t to) const {
    // A span of more than 253 changes cannot be in the ring whole.
    if (to < from || to - from > RingEntries)
        return std::nullopt;
    std::vector<RowChange> changes;
    // No change at all is an empty list, distinct from nothing, which means unknown.
    if (to == from)
        return changes;
    const std::string ring =
        ReadAt(fd_, RingStart, RingEntries * RingEntrySize, LockFileReadFailure);
    if (ring.size() != RingEntries * RingEntrySize)
        return std::nullopt;
    for (std::uint64_t change = from + 1; change <= to; ++change) {
        const std::size_t at = change % RingEntries * RingEntrySize;
        // Another number here means the change was never noted or its slot has been reused. From
        // 10 to 12, slots 11 and 12 must hold exactly those counts; one gap voids the whole
        // answer.
        if (Get<std::uint64_t>(ring, at) != change)
            return std::nullopt;
        const auto word = Get<std::uint32_t>(ring, at + 12);
        const auto kind = static_cast<RowChange::Kind>(word >> 28);
        if (kind > RowChange::Edited)
            return std::nullopt;
        changes.push_back({kind, Get<std::uint32_t>(ring, at + 8), word & 0x0FFF'FFFF});
    }
    return changes;
}

} // namespace bde
