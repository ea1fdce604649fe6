#include "platform/bde/SharedTable.h"

#include "platform/bde/DbFormat.h"
#include "platform/bde/Problem.h"

#include <algorithm>

namespace bde {
namespace {

bool SameFields(const TableImage& a, const TableImage& b) {
    const auto& x = a.Fields();
    const auto& y = b.Fields();
    return std::equal(
        x.begin(), x.end(), y.begin(), y.end(), [](const FieldLayout& f, const FieldLayout& g) {
            return f.def.name == g.def.name && f.def.type == g.def.type && f.def.size == g.def.size;
        });
}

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

std::span<const std::uint8_t> AsBytes(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

} // namespace

SharedTable::SharedTable(const std::filesystem::path& file)
    : files_(file), lock_((RequireExistingTable(file), files_.lock)), log_(lock_.Descriptor()) {
    lock_.HoldOpen();
    db_ = std::make_unique<DbFile>(file);
    const auto guard = ReadLock();
    Refresh();
}

void SharedTable::Refresh() {
    db_->FollowPath();
    LogHeader header = log_.Header();
    Recover(header);
    if (!stale_ && header.changeCount == changeCount_ && db_->Stamp() == stamp_)
        return;
    Load(header);
}

// Repairs are the same bytes whoever makes them, so readers may make them side by side.
void SharedTable::Recover(LogHeader& header) {
    if (auto pending = log_.Pending(header)) {
        if (pending->record.inode == db_->Inode()) {
            db_->Apply(pending->record);
            log_.MarkApplied(header, pending->next);
        } else {
            log_.Reset(header, false); // logged against a table since replaced
        }
        stale_ = true;
    }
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

void SharedTable::Checkpoint(LogHeader& header) {
    db_->Sync();
    log_.Reset(header, true);
}

void SharedTable::Load(const LogHeader& header) {
    FileStamp stamp;
    const std::string bytes = db_->ReadAll(stamp);
    TableImage fresh = ParseDbFile(AsBytes(bytes));
    if (generation_ != 0 && !SameFields(fresh, image_))
        throw Problem(ErrorKind::ChangedElsewhere,
                      "its structure was changed by another program while it was open");
    image_ = std::move(fresh);
    stamp_ = stamp;
    changeCount_ = header.changeCount;
    stale_ = false;
    ++generation_;
}

void SharedTable::Write() {
    ++generation_;
    stale_ = true; // until the change is in place
    std::string after = FormatDbFile(image_, files_.table.filename().string());
    // Against the file as it is, so the result is this image even if a program that
    // ignores our locks wrote to it meanwhile.
    FileStamp ignored;
    const LogRecord record = Difference(db_->ReadAll(ignored), after, db_->Inode());
    LogHeader header = log_.Header();
    auto next = log_.Append(header, record);
    if (!next) {
        Checkpoint(header);
        next = log_.Append(header, record);
    }
    if (!next) {
        // Larger than the whole log: written anew and renamed over, as Create does. Other
        // cursors follow the name to the new file at their next step.
        ReplaceTableFile(files_, after);
        db_->FollowPath();
        log_.Reset(header, false);
        stamp_ = db_->Stamp();
        changeCount_ = header.changeCount;
        stale_ = false;
        return;
    }
    // Logged and synced, the change is made: a failure to write it in place (a full disk)
    // leaves it to the next Refresh here or elsewhere, which finishes it from the log.
    try {
        db_->Apply(record);
        log_.MarkApplied(header, *next);
        stamp_ = db_->Stamp();
        changeCount_ = header.changeCount;
        stale_ = false;
    } catch (const Problem&) {
    }
}

void CreateTableFile(const std::filesystem::path& file, const std::vector<FieldDef>& fields) {
    CheckFieldDefs(fields, TableLayout{});
    RequireDirectory(file);
    const TableImage image(fields);
    const TableFiles files(file);
    LockFile lock(files.lock);
    if (!lock.TryExclusive())
        throw Problem(ErrorKind::TableLocked,
                      "it is open in another session, so it cannot be replaced");
    ReplaceTableFile(files, FormatDbFile(image, file.filename().string()));
    // Records logged against the old file name its inode, so they never touch this one
    // even if this reset does not reach the disk.
    RedoLog log(lock.Descriptor());
    LogHeader header = log.Header();
    log.Reset(header, false);
}

} // namespace bde
