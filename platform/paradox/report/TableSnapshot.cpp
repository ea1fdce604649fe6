#include "platform/paradox/report/TableSnapshot.h"

#include "platform/bde/TableReadLock.h"
#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/report/ReportFailure.h"
#include "platform/win/PrivateFiles.h"
#include "platform/win/Processes.h"

#include <charconv>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

namespace paradox::report {

namespace fs = std::filesystem;

// What the copying thread and the readers share.
struct TableSnapshot::State {
    std::mutex mutex;
    bool copied = false;                      // the copy is whole (or failed), the lock gone
    std::string failure;                      // why the copy failed; empty when it did not
    std::unique_ptr<bde::TableReadLock> lock; // held while the copy is made
    std::unique_ptr<ReportTable> copy;        // read once copied
};

namespace {

constexpr std::string_view kFolderPrefix = "quillon-report-";

// Folders of copies whose program is gone (killed, or ended without closing its reports):
// "quillon-report-<pid>-XXXXXX".
void RemoveOrphans(const fs::path& temporary) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(temporary, error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, kFolderPrefix.size(), kFolderPrefix) != 0)
            continue;
        const char* first = name.data() + kFolderPrefix.size();
        const char* last = name.data() + name.size();
        int owner = 0;
        const auto [end, failed] = std::from_chars(first, last, owner);
        if (failed != std::errc() || end == last || *end != '-' || owner <= 0)
            continue;
        if (win::ProcessIsGone(owner)) {
            std::error_code ignored;
            fs::remove_all(entry.path(), ignored);
        }
    }
}

// The folders of this program's snapshots, for RemoveTableCopies.
struct LiveFolders {
    std::mutex mutex;
    std::set<fs::path> paths;
};

LiveFolders& Live() {
    static LiveFolders live;
    return live;
}

} // namespace

void RemoveTableCopies() {
    LiveFolders& live = Live();
    const std::lock_guard guard(live.mutex);
    for (const fs::path& path : live.paths) {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
}

// A private folder removed with everything in it, named after this program's process so
// that the next report can remove it should this program end without removing it.
class TableSnapshot::Folder {
public:
    Folder() {
        const fs::path temporary = fs::temp_directory_path();
        const auto folder = win::CreatePrivateFolder(
            temporary, std::string(kFolderPrefix) + std::to_string(win::CurrentProcessId()) + "-");
        if (!folder)
            throw ReportFailure(pal::hostcode::PrintFailed,
                                "There is no room for a copy of the report's table in " +
                                    temporary.string() + ".");
        path_ = *folder;
        const std::lock_guard guard(Live().mutex);
        Live().paths.insert(path_);
    }
    ~Folder() {
        {
            const std::lock_guard guard(Live().mutex);
            Live().paths.erase(path_);
        }
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

namespace {

// Rows of the table while it is held still and copied, then of the copy, row for row.
class SnapshotRows : public RowSource {
public:
    SnapshotRows(std::shared_ptr<TableSnapshot::State> state, std::unique_ptr<RowSource> live)
        : state_(std::move(state)), rows_(std::move(live)) {}

    std::optional<Row> Next() override {
        std::unique_lock guard(state_->mutex);
        if (!onCopy_ && state_->copied) {
            if (!state_->failure.empty())
                throw ReportFailure(pal::hostcode::PrintFailed, state_->failure);
            guard.unlock();
            rows_ = state_->copy->ReadLive();
            rows_->Seek(next_);
            onCopy_ = true;
        }
        if (onCopy_ && guard.owns_lock())
            guard.unlock();
        // Until then the row is read under the guard: the lock is held while it is read.
        std::optional<Row> row = rows_->Next();
        if (row)
            next_ = rows_->Ordinal() + 1;
        return row;
    }
    std::size_t Ordinal() const override { return rows_->Ordinal(); }
    void Seek(std::size_t ordinal) override {
        next_ = ordinal;
        rows_->Seek(ordinal);
    }

private:
    std::shared_ptr<TableSnapshot::State> state_;
    std::unique_ptr<RowSource> rows_;
    bool onCopy_ = false;
    std::size_t next_ = 0; // the ordinal of the row to read next
};

} // namespace

TableSnapshot::TableSnapshot(const ReportTable& table)
    : table_(table), folder_(std::make_shared<Folder>()), state_(std::make_shared<State>()) {
    try {
        state_->lock = std::make_unique<bde::TableReadLock>(table.HostPath(), table.DosName());
    } catch (const bde::DatabaseError& error) {
        FailOnTable(error);
    }
    table.Settle();
    state_->copy = table.CopiedTo(folder_->Path());
    copying_ = std::thread(
        [state = state_, folder = folder_, files = table.Files(), name = table.DosName()] {
            std::string failure;
            for (const fs::path& file : files) {
                std::error_code error;
                fs::copy_file(file, folder->Path() / file.filename(), error);
                if (error) {
                    failure = "The table " + name +
                              " could not be copied for the report: " + error.message() + ".";
                    break;
                }
            }
            {
                const std::lock_guard guard(state->mutex);
                state->failure = std::move(failure);
                state->lock.reset();
                state->copied = true;
            }
            // Here, not before the first page: a temporary folder may hold many entries.
            RemoveOrphans(folder->Path().parent_path());
        });
}

TableSnapshot::~TableSnapshot() {
    if (copying_.joinable())
        copying_.join();
}

std::unique_ptr<RowSource> TableSnapshot::ReadRows() const {
    return std::make_unique<SnapshotRows>(state_, table_.ReadLive());
}

bool TableSnapshot::TableChanged() {
    if (copying_.joinable())
        copying_.join();
    if (!state_->failure.empty())
        throw ReportFailure(pal::hostcode::PrintFailed, state_->failure);
    return table_.DiffersFrom(*state_->copy);
}

} // namespace paradox::report
