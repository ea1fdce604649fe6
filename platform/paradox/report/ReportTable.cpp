/*
 * Opens a report's table and yields its rows as text, for layout and for comparing two tables. The
 * constructor opens one cursor to learn the fields and keeps it in spare_; the first ReadLive
 * takes it over, and later ones open their own. LiveRows then moves its cursor only when a row is
 * asked for. Errors of the table engine leave as ReportFailure, turned by FailOnTable.
 */
#include "platform/paradox/report/ReportTable.h"

#include "platform/bde/DatabaseError.h"
#include "platform/bde/Table.h"
#include "platform/bde/TableReadLock.h"
#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/api/Value.h"
#include "platform/paradox/report/ReportFailure.h"
#include "platform/paradox/runtime/TableErrorCode.h"
#include "platform/win/DosPath.h"
#include "platform/win/Machine.h"

#include <system_error>

namespace paradox::report {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<bde::Table> OpenCursor(const fs::path& hostPath, const std::string& dosName) {
    try {
        auto table = std::make_unique<bde::Table>(hostPath, dosName);
        table->Open();
        return table;
    } catch (const bde::DatabaseError& error) {
        // FailOnTable does not return, so no value is needed after it.
        FailOnTable(error);
    }
}

// A cursor of its own: walked forward row by row, and moved to a row by its number for a
// seek.
class LiveRows : public RowSource {
public:
    explicit LiveRows(std::unique_ptr<bde::Table> table) : table_(std::move(table)) {}

    std::optional<Row> Next() override {
        try {
            // Seek only sets want_; the cursor moves here. After row 4, at_ is 4 and want_ is 5,
            // so one step forward is enough; after Seek(2) it jumps to row 2. When both are equal
            // it stays put, so asking again past the end gives nothing again.
            if (!at_ || *at_ != want_) {
                if (at_ && *at_ + 1 == want_)
                    table_->Next();
                else
                    table_->MoveToRow(want_);
                at_ = want_;
            }
            if (table_->Eof())
                return std::nullopt;
            Row row;
            row.reserve(table_->Fields().size());
            for (const bde::FieldDef& field : table_->Fields())
                row.push_back(table_->FieldAsString(field.name));
            // Reached only when a row was read, so Ordinal keeps naming the last real row after
            // the end.
            last_ = want_++;
            return row;
        } catch (const bde::DatabaseError& error) {
            FailOnTable(error);
        }
    }
    std::size_t Ordinal() const override { return last_; }
    void Seek(std::size_t ordinal) override { want_ = ordinal; }

private:
    std::unique_ptr<bde::Table> table_;
    std::optional<std::size_t> at_; // the row the cursor is on; nothing before the first move
    std::size_t want_ = 0, last_ = 0;
};

std::string DosNameOf(std::string_view dosPath) {
    const auto resolved = win::ResolveFromCurrentDirectory(dosPath);
    // A path that does not resolve is kept as given, so that the error text can still name it.
    return resolved ? resolved->ToString() : std::string(dosPath);
}

} // namespace

void FailOnTable(const bde::DatabaseError& error) {
    throw ReportFailure(TableErrorCode(error.Kind()), error.what()); // it names the table
}

ReportTable::ReportTable(std::string_view dosPath) : dosName_(DosNameOf(dosPath)) {
    const auto host = win::ToHostPath(dosPath);
    std::error_code error;
    // With the error_code form, a path that cannot be examined counts as missing instead of
    // throwing a filesystem error.
    if (!host || !fs::is_regular_file(*host, error))
        throw ReportFailure(pal::hostcode::TableMissing,
                            "The table " + dosName_ + " does not exist.");
    hostPath_ = *host;
    spare_ = OpenCursor(hostPath_, dosName_);
    fields_ = spare_->Fields();
}

// Opens nothing and checks nothing, so the files need not be at the path yet; the first read opens
// them.
ReportTable::ReportTable(fs::path hostPath, std::string dosName, std::vector<bde::FieldDef> fields)
    : dosName_(std::move(dosName)), hostPath_(std::move(hostPath)), fields_(std::move(fields)) {}

// Defined here because the header only declares bde::Table, and destroying spare_ needs the whole
// type.
ReportTable::~ReportTable() = default;

std::optional<std::size_t> ReportTable::Column(std::string_view field) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (pal::SameName(fields_[i].name, field))
            return i;
    return std::nullopt;
}

std::unique_ptr<RowSource> ReportTable::ReadLive() const {
    // The move empties spare_, so no two readers share a cursor. It changes the object although
    // the method is const.
    return std::make_unique<LiveRows>(spare_ ? std::move(spare_) : OpenCursor(hostPath_, dosName_));
}

void ReportTable::Settle() const {
    try {
        // The count, or the newly opened cursor, is thrown away: only the engine's access to the
        // table is wanted.
        if (spare_)
            spare_->RecordCount();
        else
            OpenCursor(hostPath_, dosName_);
    } catch (const bde::DatabaseError& error) {
        FailOnTable(error);
    }
}

std::vector<fs::path> ReportTable::Files() const {
    std::vector<fs::path> files{hostPath_};
    std::error_code error;
    // Both spellings are tried for host file systems that tell case apart. The search stops at the
    // first hit, so one that ignores case does not list the same memo file twice.
    for (const char* extension : {".MB", ".mb"}) {
        fs::path memo = hostPath_;
        memo.replace_extension(extension);
        if (fs::is_regular_file(memo, error)) {
            files.push_back(memo);
            break;
        }
    }
    return files;
}

std::unique_ptr<ReportTable> ReportTable::CopiedTo(const fs::path& folder) const {
    // Copies no files itself; it only describes the table at its new path. Plain new is used
    // because make_unique cannot reach the private constructor.
    return std::unique_ptr<ReportTable>(
        new ReportTable(folder / hostPath_.filename(), dosName_, fields_));
}

bool ReportTable::DiffersFrom(const ReportTable& other) const {
    try {
        // Taken before the cursors and released after them, so this table is locked for the whole
        // comparison.
        const bde::TableReadLock lock(hostPath_, dosName_);
        const auto mine = ReadLive();
        const auto theirs = other.ReadLive();
        for (;;) {
            const auto a = mine->Next();
            const auto b = theirs->Next();
            // Compares row by row in table order, so the same rows in another order differ. With 3
            // rows against 4, the fourth round sets nothing against a row and returns true.
            if (a != b)
                return true;
            if (!a)
                return false;
        }
    } catch (const bde::DatabaseError& error) {
        FailOnTable(error);
    }
}

} // namespace paradox::report
