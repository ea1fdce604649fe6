/*
 * Keeps an in-memory index of a table's block chain in step with the file, and makes row changes
 * through a redo log. Refresh first lets Recover finish what the log still holds, then leaves the
 * index alone, extends it through FollowAppends or rebuilds it through Load. Insert, Delete and
 * Replace edit block images collected by Touch, along with the header counters and the chain, and
 * Commit logs the differences before applying them to the file. These steps share stale_: it is
 * set while the index and the file may disagree, and the next Refresh then rereads the table. A
 * change therefore has to follow a Refresh under the same write lock, since it trusts the row
 * positions and counters held here.
 */
#include "platform/bde/SharedTable.h"

#include "platform/bde/LittleEndian.h"
#include "platform/bde/PosixFile.h"
#include "platform/bde/Problem.h"

#include <algorithm>
#include <cstring>

namespace bde {
namespace {

constexpr std::size_t CachedBlocks = 4;
// A change's share of the redo log (1 MB), so that a bulk append fits it once emptied.
constexpr std::size_t MaxChangeBytes = 512 * 1024;

// Names, types and sizes must agree in the same order. The four-iterator form of std::equal also
// returns false when one table has more fields than the other.
bool SameFields(const TableHeader& a, const TableHeader& b) {
    const auto& x = a.Fields();
    const auto& y = b.Fields();
    return std::equal(
        x.begin(), x.end(), y.begin(), y.end(), [](const FieldLayout& f, const FieldLayout& g) {
            return f.def.name == g.def.name && f.def.type == g.def.type && f.def.size == g.def.size;
        });
}

// A bare file name has an empty parent path and passes, since it refers to the current directory.
// With the error_code overload a failed lookup counts as a missing directory instead of throwing a
// filesystem_error.
void RequireDirectory(const std::filesystem::path& file) {
    const std::filesystem::path directory = file.parent_path();
    std::error_code error;
    if (!directory.empty() && !std::filesystem::is_directory(directory, error))
        throw Problem(ErrorKind::TableMissing, "its directory does not exist");
}

// Checked before the lock file beside it is made.
void RequireExistingTable(const std::filesystem::path& file) {
    RequireDirectory(file);
    if (!StampOf(file))
        throw Problem(ErrorKind::TableMissing, "the table does not exist");
    std::error_code error;
    if (std::filesystem::is_directory(file, error))
        throw Problem(ErrorKind::Corrupt, "it is a directory, not a table file");
}

std::span<const std::uint8_t> AsBytes(std::string_view bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// Does no bounds check: the caller must have made sure that two bytes are there at `at`.
std::uint16_t U16At(std::string_view bytes, std::size_t at) {
    return LoadLe16(reinterpret_cast<const std::uint8_t*>(bytes.data() + at));
}

// The links are block numbers, with 0 for none. addDataSize counts the record bytes beyond the
// first record, so with 100-byte records a block of three says 200, a block of one says 0 and an
// empty block is negative.
struct BlockHead {
    std::uint16_t next, previous;
    int addDataSize;
};

// The size goes through int16_t to regain its sign: 0xFF9C is -100, an empty block, where the
// plain unsigned value would be 65436.
BlockHead ParseBlockHead(std::string_view bytes) {
    return {U16At(bytes, 0), U16At(bytes, 2), static_cast<std::int16_t>(U16At(bytes, 4))};
}

} // namespace

// The comma expression runs the check first and then yields the lock path. Members are initialised
// in declaration order, and log_ needs the descriptor of lock_, so lock_ must stay declared before
// it.
SharedTable::SharedTable(const std::filesystem::path& file)
    : files_(file), lock_((RequireExistingTable(file), files_.lock)), log_(lock_.Descriptor()) {
    // Taken before the table file is opened, so that CreateTableFile, which needs the exclusive
    // lock, cannot replace the file between the opening and the first read.
    lock_.HoldOpen();
    db_ = std::make_unique<DbFile>(file);
    const auto guard = ReadLock();
    // stale_ starts out true, so this first call goes all the way to Load.
    Refresh();
}

// Recover must run before the comparison below: it may write to the table, update `header` and set
// stale_, each of which decides whether the index still holds.
void SharedTable::Refresh() {
    db_->FollowPath();
    LogHeader header = log_.Header();
    Recover(header);
    bootSeen_ = header.boot;
    // Both tests are needed: the change count shows changes made through the log, the stamp shows
    // writes that were never counted there.
    if (!stale_ && header.changeCount == changeCount_ && db_->Stamp() == stamp_)
        return;
    // With an unchanged count only the stamp can differ or the index be stale. The log then has no
    // row changes to follow, so the table is loaded whole.
    if (header.changeCount != changeCount_ && FollowAppends(header))
        return;
    Load(header);
}

// Another session's appends and edits, followed without walking the whole chain again:
// the header's counters, then the blocks from this index's last one on. False, with the
// index stale, when the changes were of another kind or what is found does not add up;
// then Load reads it all.
bool SharedTable::FollowAppends(const LogHeader& header) {
    // An empty chain has no last block to start the walk from.
    if (stale_ || chain_.Empty())
        return false;
    const auto changes = log_.ChangesBetween(changeCount_, header.changeCount);
    if (!changes)
        return false;
    // A running total, so that each change is judged against the table as it stood then. From 10
    // rows, an insert of 3 at row 10 is an append and gives 13; an edit of row 12 is then fine,
    // while an insert at row 5 gives up.
    std::size_t rows = chain_.Rows();
    for (const RowChange& change : *changes) {
        const bool appended = change.kind == RowChange::Inserted && change.row == rows;
        if (appended)
            rows += change.count;
        else if (change.kind == RowChange::Inserted || change.kind == RowChange::Deleted ||
                 (change.kind == RowChange::Edited && change.row >= rows))
            return false;
    }
    const FileStamp stamp = db_->Stamp();
    const std::string fixed = db_->ReadAt(0, FixedHeaderSize);
    if (stamp.inode != stamp_.inode || stamp.device != stamp_.device ||
        fixed.size() != FixedHeaderSize)
        return false;
    const ChainCounters counters = TableHeader::CountersIn(AsBytes(fixed));
    // The file's own record count must match the total worked out from the log, or something else
    // has changed the table as well.
    if (counters.numRecords != rows)
        return false;
    // From here chain_ is altered in place, so an early return leaves it half updated. The flag
    // makes sure that Load replaces it.
    stale_ = true; // until the blocks add up
    const std::size_t recordSize = header_.RecordSize();
    // Starts at the last block already known, not after it: appends may have filled its free room,
    // and its next link leads to the new blocks.
    std::size_t entry = chain_.Size() - 1;
    std::uint16_t previous = entry > 0 ? chain_[entry - 1].number : std::uint16_t{0};
    for (std::uint16_t block = chain_[entry].number; block != 0; ++entry) {
        // The row test also ends a circular chain: each block after the first step adds at least
        // one row, so the total soon passes `rows`.
        if (block > counters.fileBlocks || chain_.Rows() > rows)
            return false;
        const std::uint64_t start = header_.BlockOffset(block);
        const std::string bytes = db_->ReadAt(start, BlockHeaderSize);
        if (bytes.size() < BlockHeaderSize)
            return false;
        const BlockHead head = ParseBlockHead(bytes);
        const int rs = static_cast<int>(recordSize);
        if (head.previous != previous || head.addDataSize < 0 || head.addDataSize % rs != 0 ||
            static_cast<std::size_t>(head.addDataSize / rs + 1) > header_.RecordsPerBlock())
            return false;
        const auto count = static_cast<std::uint16_t>(head.addDataSize / rs + 1);
        if (start + BlockHeaderSize + std::uint64_t{count} * recordSize > stamp.size)
            return false;
        if (entry < chain_.Size()) {
            // Appends and edits never shrink a block, so a smaller count means the log and the
            // file tell different stories.
            if (count < chain_[entry].count)
                return false;
            chain_.SetCount(entry, count);
        } else {
            chain_.Append({block, count});
        }
        previous = block;
        block = head.next;
    }
    if (chain_.Rows() != rows)
        return false;
    header_.TakeFixedPart(AsBytes(fixed));
    // The last block is taken from the walk, not from the file's header, because AppendAtEnd links
    // new blocks after it.
    header_.Counters().lastBlock = previous;
    fixedBefore_ = fixed;
    fileSize_ = stamp.size;
    // Followed edits may have changed rows in blocks that are cached, so none of the cached bytes
    // can be kept.
    cache_.clear();
    stamp_ = stamp;
    changeCount_ = header.changeCount;
    stale_ = false;
    ++generation_;
    return true;
}

bool SharedTable::Unchanged() const {
    const LogHeader header = log_.Header();
    // The boot as the last Refresh left it: a log it found nothing to replay in (one no
    // change of ours was logged in) keeps naming another boot.
    return !stale_ && header.changeCount == changeCount_ && header.pending == 0 &&
           header.boot == bootSeen_;
}

// Repairs are the same bytes whoever makes them, so readers may make them side by side.
void SharedTable::Recover(LogHeader& header) {
    if (auto pending = log_.Pending(header)) {
        // A record belongs to the file with the inode it names. Applied to a replacement table,
        // its offsets would overwrite unrelated bytes.
        if (pending->record.inode == db_->Inode()) {
            // Applied before it is marked: if this process dies in between, the record is still
            // pending and the next session writes the same bytes again.
            db_->Apply(pending->record);
            log_.MarkApplied(header, pending->next);
        } else {
            log_.Reset(header, false); // logged against a table since replaced
        }
        stale_ = true;
    }
    // Within one boot, writes made by a process that has since died are still in the system's file
    // cache, so applied records need no replay.
    if (header.boot == RedoLog::CurrentBoot())
        return;
    const std::vector<LogRecord> records = log_.All(header);
    if (records.empty())
        return;
    // Rebooted since: the in-place writes of this epoch may not all have reached the disk.
    for (const LogRecord& record : records)
        if (record.inode == db_->Inode())
            db_->Apply(record);
    Checkpoint(header);
    stale_ = true;
}

// The sync has to come first. Once the log is emptied, the table file holds the one remaining copy
// of the changes.
void SharedTable::Checkpoint(LogHeader& header) {
    db_->Sync();
    log_.Reset(header, true, true);
}

// The header, then the chain: every block's own header, checked against the file, so a
// table read is sound to its last block while its rows stay on disk.
void SharedTable::Load(const LogHeader& header) {
    const FileStamp stamp = db_->Stamp();
    if (stamp.size > MaxTableFileSize)
        throw Problem(ErrorKind::Corrupt, "the file is too large to be a table");
    // One read covers a header of up to 0x800 bytes; a longer one states its size in the fixed
    // part and is read again in full.
    std::string head = db_->ReadAt(0, 0x800);
    if (head.size() >= FixedHeaderSize) {
        const std::size_t size = TableHeader::SizeIn(AsBytes(head));
        if (size > head.size())
            head = db_->ReadAt(0, size);
    }
    TableHeader fresh = TableHeader::Parse(AsBytes(head), stamp.size);
    // Generation 0 means nothing has been loaded yet, so there is no earlier structure to compare
    // with.
    if (generation_ != 0 && !SameFields(fresh, header_))
        throw Problem(ErrorKind::ChangedElsewhere,
                      "its structure was changed by another program while it was open");

    const ChainCounters& counters = fresh.Counters();
    const std::size_t recordSize = fresh.RecordSize();
    const std::size_t perBlock = fresh.RecordsPerBlock();
    BlockChain chain;
    // Block numbers start at 1, hence the extra element; element 0 stays unused.
    std::vector<bool> visited(std::size_t{counters.fileBlocks} + 1);
    std::uint16_t previous = 0;
    for (std::uint16_t block = counters.firstBlock; block != 0;) {
        const std::string where = "block " + std::to_string(block);
        if (block > counters.fileBlocks)
            throw Problem(ErrorKind::Corrupt, "the block chain points to " + where +
                                                  " of a file of " +
                                                  std::to_string(counters.fileBlocks) + " blocks");
        if (visited[block])
            throw Problem(ErrorKind::Corrupt, "the block chain runs in a circle at " + where);
        visited[block] = true;
        const std::uint64_t start = fresh.BlockOffset(block);
        const std::string bytes = db_->ReadAt(start, BlockHeaderSize);
        if (bytes.size() < BlockHeaderSize)
            throw Problem(ErrorKind::Corrupt, where + " lies past the end of the file");
        const BlockHead blockHead = ParseBlockHead(bytes);
        const int rs = static_cast<int>(recordSize);
        // With 100-byte records and 20 to a block, 1900 is the largest size accepted, as it means
        // 20 records; 2000 would mean 21. A negative size, the mark of an empty block, is refused
        // inside the chain too.
        if (blockHead.addDataSize < 0 || blockHead.addDataSize % rs != 0 ||
            static_cast<std::size_t>(blockHead.addDataSize / rs + 1) > perBlock)
            throw Problem(ErrorKind::Corrupt, where + " claims an impossible amount of data (" +
                                                  std::to_string(blockHead.addDataSize) + ")");
        const auto count = static_cast<std::uint16_t>(blockHead.addDataSize / rs + 1);
        // The file has to reach the end of the block's last record, not the end of the block.
        // Block() pads what is absent after that.
        if (start + BlockHeaderSize + std::uint64_t{count} * recordSize > stamp.size)
            throw Problem(ErrorKind::Corrupt, where + " is cut off by the end of the file");
        chain.Append({block, count});
        previous = block;
        block = blockHead.next;
    }
    // A table without rows has a first block of 0, skips the loop and must count 0 records here.
    if (chain.Rows() != counters.numRecords)
        throw Problem(ErrorKind::Corrupt,
                      "the header counts " + std::to_string(counters.numRecords) +
                          " records but its blocks hold " + std::to_string(chain.Rows()));
    // True when the index was current by the log's count and yet had to be reloaded, so rows
    // changed without being logged. It must be worked out before stale_ and changeCount_ are
    // overwritten below.
    const bool untracked = !stale_ && header.changeCount == changeCount_;
    // All the checks above worked on locals, so a Problem thrown there leaves the previous header,
    // chain and cache as they were.
    fresh.Counters().lastBlock = previous;
    header_ = std::move(fresh);
    fixedBefore_ = head.substr(0, FixedHeaderSize);
    chain_ = std::move(chain);
    fileSize_ = stamp.size;
    cache_.clear();
    stamp_ = stamp;
    changeCount_ = header.changeCount;
    stale_ = false;
    ++generation_;
    if (untracked)
        untrackedGeneration_ = generation_;
}

std::optional<std::vector<RowChange>> SharedTable::ChangesSince(std::uint64_t from,
                                                                std::uint64_t seen) const {
    // The log cannot explain a change that it never recorded. If such a load made generation 7,
    // rows seen at generation 5 get no answer, while rows seen at 7 or later can be followed.
    if (seen < untrackedGeneration_)
        return std::nullopt;
    return log_.ChangesBetween(from, changeCount_);
}

// The reference points into cache_ and may dangle after the next call that caches a block. Touch
// copies the bytes for this reason.
const std::string& SharedTable::Block(std::uint16_t number) {
    for (auto& [cached, bytes] : cache_)
        if (cached == number)
            return bytes;
    std::string bytes = db_->ReadAt(header_.BlockOffset(number), header_.BlockSize());
    // A file may end inside its last block. Padding to full size keeps each slot's offset within
    // the string.
    bytes.resize(header_.BlockSize(), '\0');
    Cache(number, std::move(bytes));
    return cache_.back().second;
}

// Entries are dropped in the order they were stored, and a hit in Block() does not renew one: with
// 7, 8, 9 and 10 cached, adding 11 drops 7 even if it was just read. The new entry must end up
// last, since Block() returns back().
void SharedTable::Cache(std::uint16_t number, std::string bytes) {
    const auto same = std::find_if(cache_.begin(), cache_.end(),
                                   [&](const auto& entry) { return entry.first == number; });
    if (same != cache_.end())
        cache_.erase(same);
    else if (cache_.size() == CachedBlocks)
        cache_.erase(cache_.begin());
    cache_.emplace_back(number, std::move(bytes));
}

std::string_view SharedTable::RecordIn(const std::string& block, std::size_t slot) const {
    return std::string_view(block).substr(BlockHeaderSize + slot * header_.RecordSize(),
                                          header_.RecordSize());
}

std::string_view SharedTable::Row(std::size_t row) {
    const BlockChain::Place place = chain_.Locate(row);
    return RecordIn(Block(chain_[place.entry].number), place.slot);
}

bool SharedTable::RowAtHand(std::size_t row) const {
    if (row >= chain_.Rows())
        return true;
    const std::uint16_t number = chain_[chain_.Locate(row).entry].number;
    return std::any_of(cache_.begin(), cache_.end(),
                       [&](const auto& entry) { return entry.first == number; });
}

std::optional<std::string> SharedTable::WriteRefusal() const {
    if (header_.Keyed())
        return "keyed tables are read-only here";
    for (const FieldLayout& field : header_.Fields())
        if (!IsWritable(field.def.type))
            return "field " + field.def.name + " of type " + std::string(TypeName(field.def.type)) +
                   " cannot be written";
    return std::nullopt;
}

// With 100-byte records this gives 524288 / 100 = 5242. The lower bound of 1 lets even a very
// large record be tried.
std::size_t SharedTable::MaxRecordsPerChange() const {
    return std::max<std::size_t>(1, MaxChangeBytes / header_.RecordSize());
}

// --- changes ---------------------------------------------------------------------------

std::string& SharedTable::Touch(std::uint16_t number) {
    // The first touch keeps two copies, and later ones return the same `after`. References into a
    // std::map survive further insertions, so callers may hold one block while touching another.
    auto found = touched_.find(number);
    if (found == touched_.end()) {
        // `before` has to equal what the file holds, as Commit logs just the differences. A block
        // that starts at or past the file's end has no bytes yet and begins as zeros.
        std::string before =
            number <= header_.Counters().fileBlocks && header_.BlockOffset(number) < fileSize_
                ? Block(number)
                : std::string(header_.BlockSize(), '\0');
        found = touched_.emplace(number, Touched{before, before}).first;
    }
    return found->second.after;
}

void SharedTable::PutBlockHeader(std::uint16_t number, std::uint16_t next, std::uint16_t previous,
                                 std::uint16_t count) {
    std::string& block = Touch(number);
    StoreLe16(block, 0, next);
    StoreLe16(block, 2, previous);
    // The arithmetic is signed so that a count of 0, used by FreeBlock, gives minus one record:
    // with 100-byte records -100, stored as 0xFF9C.
    StoreLe16(block, 4,
              static_cast<unsigned>((int{count} - 1) * static_cast<int>(header_.RecordSize())) &
                  0xFFFF);
}

void SharedTable::SetNext(std::uint16_t number, std::uint16_t next) {
    StoreLe16(Touch(number), 0, next);
}

void SharedTable::SetPrevious(std::uint16_t number, std::uint16_t previous) {
    StoreLe16(Touch(number), 2, previous);
}

// A block for new rows: the head of the free list when it holds an empty block, else a
// new one at the end of the file.
std::uint16_t SharedTable::AllocateBlock() {
    ChainCounters& counters = header_.Counters();
    // A free list head beyond the file's last block is not followed.
    if (const std::uint16_t free = counters.firstFree; free != 0 && free <= counters.fileBlocks) {
        const BlockHead head = ParseBlockHead(Touch(free));
        counters.firstFree = 0;
        // Only a block marked empty may be reused. Its next link becomes the new list head, or 0
        // when it points outside the file.
        if (head.addDataSize < 0) {
            counters.firstFree = head.next <= counters.fileBlocks ? head.next : 0;
            return free;
        }
    }
    counters.firstFree = 0; // a list we did not make: left alone
    if (counters.fileBlocks == MaxBlocks)
        throw Problem(ErrorKind::TableFull,
                      "the table is full (" + std::to_string(MaxBlocks) + " blocks)");
    // Numbers count from 1, so the raised block count is also the new block's number: 8 blocks
    // become 9 and block 9 is returned.
    return ++counters.fileBlocks;
}

// An emptied block, out of the chain: cut off the file when it is the last, else freed.
void SharedTable::FreeBlock(std::uint16_t number) {
    ChainCounters& counters = header_.Counters();
    if (number == counters.fileBlocks) {
        // Lowering the count is enough to shorten the file, since Commit derives the new size from
        // it. The block's image is dropped because it now lies past the end.
        --counters.fileBlocks;
        touched_.erase(number);
        return;
    }
    // Pushed onto the front of the free list: the old head becomes its next link, and a count of 0
    // marks it empty for AllocateBlock.
    PutBlockHeader(number, counters.firstFree, 0, 0);
    counters.firstFree = number;
}

// The record must hold at least RecordSize() bytes, and the slot must lie inside the block;
// neither is checked here.
void SharedTable::PutRecord(std::string& block, std::size_t slot, const std::string& record) const {
    std::memcpy(block.data() + BlockHeaderSize + slot * header_.RecordSize(), record.data(),
                header_.RecordSize());
}

void SharedTable::Insert(std::size_t at, const std::vector<std::string>& records) {
    stale_ = true; // until the change is made
    touched_.clear();
    const std::size_t rows = chain_.Rows();
    // The header and the logged row changes count rows in 32 bits.
    if (rows + records.size() > 0xFFFF'FFFFu)
        throw Problem(ErrorKind::TableFull, "the table is full");
    if (at < rows && records.size() != 1)
        throw Problem(ErrorKind::InvalidRequest, "rows are inserted one at a time");
    if (at < rows)
        InsertInside(at, records.front());
    else
        AppendAtEnd(records);
    // Must precede Commit, which takes the header's fixed part with the new count in it.
    header_.Counters().numRecords += static_cast<std::uint32_t>(records.size());
    // A position past the end is logged as the old row count: with 10 rows, inserting at 50 is
    // recorded at 10, which FollowAppends in another session recognises as an append.
    Commit({RowChange::Inserted, static_cast<std::uint32_t>(std::min(at, rows)),
            static_cast<std::uint32_t>(records.size())});
}

// Into the row's block, the later records moved down; a full block splits, its rows from
// the slot on going into a new block after it.
void SharedTable::InsertInside(std::size_t at, const std::string& record) {
    const std::size_t recordSize = header_.RecordSize();
    const BlockChain::Place place = chain_.Locate(at);
    const ChainBlock here = chain_[place.entry];
    std::string& block = Touch(here.number);
    // Counts the row now at the slot and those after it. Inserting at slot 5 of a full block of 20
    // moves 15 rows to the new block and leaves 6 here, the new one included. Neither half can be
    // empty, even at slot 0.
    const std::size_t tail = here.count - place.slot;
    char* from = block.data() + BlockHeaderSize + place.slot * recordSize;
    if (here.count < header_.RecordsPerBlock()) {
        std::memmove(from + recordSize, from, tail * recordSize);
        PutRecord(block, place.slot, record);
        chain_.SetCount(place.entry, static_cast<std::uint16_t>(here.count + 1));
    } else {
        const std::string moved(from, tail * recordSize);
        const std::uint16_t next =
            place.entry + 1 < chain_.Size() ? chain_[place.entry + 1].number : std::uint16_t{0};
        const std::uint16_t added = AllocateBlock();
        std::string& fresh = Touch(added);
        std::memcpy(fresh.data() + BlockHeaderSize, moved.data(), moved.size());
        PutBlockHeader(added, next, here.number, static_cast<std::uint16_t>(tail));
        // Overwrites the first of the moved records. The others keep their old bytes here, but the
        // smaller count set below puts them out of reach.
        PutRecord(Touch(here.number), place.slot, record);
        SetNext(here.number, added);
        if (next)
            SetPrevious(next, added);
        else
            header_.Counters().lastBlock = added;
        chain_.SetCount(place.entry, static_cast<std::uint16_t>(place.slot + 1));
        chain_.InsertAfter(place.entry, {added, static_cast<std::uint16_t>(tail)});
    }
    // Shared by both branches, so it reads the count that each of them has just stored in chain_.
    StoreLe16(Touch(here.number), 4,
              static_cast<unsigned>((chain_[place.entry].count - 1) * recordSize));
}

// Into the room the last block has, then into new blocks chained after it.
void SharedTable::AppendAtEnd(const std::vector<std::string>& records) {
    ChainCounters& counters = header_.Counters();
    const std::size_t recordSize = header_.RecordSize();
    const std::size_t perBlock = header_.RecordsPerBlock();
    std::size_t done = 0;
    if (!chain_.Empty()) {
        const std::size_t last = chain_.Size() - 1;
        const ChainBlock tail = chain_[last];
        // With 18 of 20 slots taken and 5 records to add, 2 go here and 3 are left for a new
        // block.
        const std::size_t room = std::min(perBlock - tail.count, records.size());
        if (room > 0) {
            std::string& block = Touch(tail.number);
            for (; done < room; ++done)
                PutRecord(block, tail.count + done, records[done]);
            const auto count = static_cast<std::uint16_t>(tail.count + room);
            StoreLe16(block, 4, static_cast<unsigned>((count - 1) * recordSize));
            chain_.SetCount(last, count);
        }
    }
    while (done < records.size()) {
        // Is 0 when the table is empty, in which case the new block becomes the first one below.
        const std::uint16_t previous = counters.lastBlock;
        const std::uint16_t added = AllocateBlock();
        const std::size_t count = std::min(perBlock, records.size() - done);
        std::string& block = Touch(added);
        for (std::size_t slot = 0; slot < count; ++slot)
            PutRecord(block, slot, records[done + slot]);
        // A block from the free list still carries its old records, so the part after the new ones
        // is cleared.
        std::memset(block.data() + BlockHeaderSize + count * recordSize, 0,
                    block.size() - BlockHeaderSize - count * recordSize);
        PutBlockHeader(added, 0, previous, static_cast<std::uint16_t>(count));
        if (previous)
            SetNext(previous, added);
        else
            counters.firstBlock = added;
        // Set in each round, because the next round links its block after this one.
        counters.lastBlock = added;
        chain_.Append({added, static_cast<std::uint16_t>(count)});
        done += count;
    }
}

void SharedTable::Delete(std::size_t row) {
    stale_ = true;
    touched_.clear();
    ChainCounters& counters = header_.Counters();
    const std::size_t recordSize = header_.RecordSize();
    const BlockChain::Place place = chain_.Locate(row);
    // A copy, since the entry is erased from chain_ below while its block number is still needed
    // for FreeBlock.
    const ChainBlock here = chain_[place.entry];
    if (here.count > 1) {
        std::string& block = Touch(here.number);
        char* at = block.data() + BlockHeaderSize + place.slot * recordSize;
        // Deleting slot 5 of 20 moves 14 records up one place, and the vacated slot 19 is then
        // cleared. For the last slot nothing moves.
        std::memmove(at, at + recordSize, (here.count - place.slot - 1) * recordSize);
        std::memset(block.data() + BlockHeaderSize + (here.count - 1u) * recordSize, 0, recordSize);
        StoreLe16(block, 4, static_cast<unsigned>((here.count - 2) * recordSize));
        chain_.SetCount(place.entry, static_cast<std::uint16_t>(here.count - 1));
    } else {
        // Never an empty block in the chain: other readers take its size unsigned.
        const std::uint16_t previous =
            place.entry > 0 ? chain_[place.entry - 1].number : std::uint16_t{0};
        const std::uint16_t next =
            place.entry + 1 < chain_.Size() ? chain_[place.entry + 1].number : std::uint16_t{0};
        // When the only row goes, both links are 0, so first and last block become 0 as well: an
        // empty table.
        if (previous)
            SetNext(previous, next);
        else
            counters.firstBlock = next;
        if (next)
            SetPrevious(next, previous);
        else
            counters.lastBlock = previous;
        chain_.Erase(place.entry);
        FreeBlock(here.number);
    }
    counters.numRecords -= 1;
    Commit({RowChange::Deleted, static_cast<std::uint32_t>(row), 1});
}

void SharedTable::Replace(std::size_t row, const std::string& record) {
    stale_ = true;
    touched_.clear();
    const BlockChain::Place place = chain_.Locate(row);
    std::string& block = Touch(chain_[place.entry].number);
    std::memcpy(block.data() + BlockHeaderSize + place.slot * header_.RecordSize(), record.data(),
                header_.RecordSize());
    Commit({RowChange::Edited, static_cast<std::uint32_t>(row), 1});
}

// Logs the touched blocks and the header's counters, then writes them in place. On a
// failure before the log has it, the change is not made: what this object holds is
// marked stale, so the next Refresh reads the table again.
void SharedTable::Commit(const RowChange& rows) {
    std::map<std::uint16_t, Touched> touched;
    // Emptied at once, so the images do not linger in touched_ if something below throws.
    touched.swap(touched_);
    const ChainCounters& counters = header_.Counters();
    const std::uint64_t blocksEnd = header_.BlockOffset(counters.fileBlocks + 1u);
    // The length changes only when the block count differs from the one in the file's header.
    // Otherwise the current size is kept, even if the file ends before or after its last block's
    // boundary.
    const bool resized =
        blocksEnd !=
        header_.BlockOffset(static_cast<std::uint16_t>(U16At(fixedBefore_, 0x0C) + 1u));
    LogRecord record{db_->Inode(), resized ? blocksEnd : fileSize_, {}};
    const std::string fixedAfter = header_.FixedPart();
    AddDifference(record, 0, fixedBefore_, fixedAfter);
    for (const auto& [number, blocks] : touched)
        if (number <= counters.fileBlocks)
            AddDifference(record, header_.BlockOffset(number), blocks.before, blocks.after);

    ++generation_;
    LogHeader header = log_.Header();
    // No result means the log has no room. The checkpoint makes the table file durable and empties
    // the log, after which the same record is tried once more.
    auto next = log_.Append(header, record);
    if (!next) {
        Checkpoint(header);
        next = log_.Append(header, record);
    }
    if (!next)
        throw Problem(ErrorKind::TableFull, "the change is too large for the table's log");
    // Logged and synced, the change is made: what this object holds is the table now. A
    // failure to write it in place (a full disk) leaves it to the next Refresh here or
    // elsewhere, which finishes it from the log and reads the table again.
    fixedBefore_ = fixedAfter;
    fileSize_ = record.fileSize;
    changeCount_ = header.changeCount + 1;
    // Replaces cached copies that the change has made out of date. The map runs in ascending
    // order, so when more blocks were touched than the cache holds, the highest numbers stay.
    for (auto& [number, blocks] : touched)
        if (number <= counters.fileBlocks)
            Cache(number, std::move(blocks.after));
    try {
        db_->Apply(record);
        log_.MarkApplied(header, *next, rows);
        // Taken after the write, so that the next Refresh does not mistake this change for one by
        // another program. If either call above throws, stale_ is still true.
        stamp_ = db_->Stamp();
        stale_ = false;
    } catch (const Problem&) {
    }
}

// The new table's bytes are built before the lock or the old file is touched, so fields that
// cannot be formatted leave an existing table alone.
void CreateTableFile(const std::filesystem::path& file, const std::vector<FieldDef>& fields) {
    const std::string bytes = TableHeader::FormatEmpty(fields, file.filename().string());
    RequireDirectory(file);
    const TableFiles files(file);
    LockFile lock(files.lock);
    // Each SharedTable holds the shared open lock for its whole life, so this fails while any
    // session has the table open.
    if (!lock.TryExclusive())
        throw Problem(ErrorKind::TableLocked,
                      "it is open in another session, so it cannot be replaced");
    ReplaceTableFile(files, bytes);
    // Records logged against the old file name its inode, so they never touch this one
    // even if this reset does not reach the disk.
    RedoLog log(lock.Descriptor());
    // The log lives in the lock file, which outlasts the replaced table, so it has to be emptied
    // separately.
    LogHeader header = log.Header();
    log.Reset(header, false);
}

} // namespace bde
