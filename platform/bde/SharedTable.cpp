#include "platform/bde/SharedTable.h"

#include "platform/bde/DbFormat.h"
#include "platform/bde/Problem.h"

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
        throw Problem("its directory does not exist");
}

// Checked before the lock file beside it is made.
void RequireExistingTable(const std::filesystem::path& file) {
    RequireDirectory(file);
    if (!StampOf(file))
        throw Problem("the table does not exist");
    std::error_code error;
    if (std::filesystem::is_directory(file, error))
        throw Problem("it is a directory, not a table file");
}

} // namespace

SharedTable::SharedTable(const std::filesystem::path& file)
    : files_(file), lock_((RequireExistingTable(file), files_.lock)) {
    lock_.HoldOpen();
    const auto guard = ReadLock();
    Load();
}

void SharedTable::Refresh() {
    if (!stale_ && lock_.ChangeCount() == changeCount_ && StampOf(files_.table) == stamp_)
        return;
    Load();
}

void SharedTable::Load() {
    const std::uint64_t changeCount = lock_.ChangeCount();
    FileStamp stamp;
    const auto bytes = ReadWholeFile(files_.table, stamp);
    TableImage fresh = ParseDbFile(bytes);
    if (generation_ != 0 && !SameFields(fresh, image_))
        throw Problem("its structure was changed by another program while it was open");
    image_ = std::move(fresh);
    stamp_ = stamp;
    changeCount_ = changeCount;
    stale_ = false;
    ++generation_;
}

void SharedTable::Write() {
    ++generation_;
    stale_ = true; // until the new file is in place and stamped
    const std::string bytes = FormatDbFile(image_, files_.table.filename().string());
    lock_.CountChange();
    ReplaceTableFile(files_, bytes);
    const auto stamp = StampOf(files_.table);
    if (!stamp)
        return;
    stamp_ = *stamp;
    changeCount_ = lock_.ChangeCount();
    stale_ = false;
}

void CreateTableFile(const std::filesystem::path& file, const std::vector<FieldDef>& fields) {
    CheckFieldDefs(fields, TableLayout{});
    RequireDirectory(file);
    const TableImage image(fields);
    const TableFiles files(file);
    LockFile lock(files.lock);
    if (!lock.TryExclusive())
        throw Problem("it is open in another session, so it cannot be replaced");
    lock.CountChange();
    ReplaceTableFile(files, FormatDbFile(image, file.filename().string()));
}

} // namespace bde
