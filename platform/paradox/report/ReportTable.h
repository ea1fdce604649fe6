#pragma once
// The data table of a report: a Paradox-format table on the table engine, opened by DOS
// path and read row by row through cursors of the engine (TableSnapshot reads a copy of it
// taken at one instant). Nothing here holds more than the row it reads.

#include "platform/bde/DatabaseError.h"
#include "platform/bde/FieldDef.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bde {
class Table;
}

namespace paradox::report {

using Row = std::vector<std::string>; // each field's text, in the table's field order

// Rows in table order, as the layout asks for them, with the place of each so that the
// layout can come back to it.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual std::optional<Row> Next() = 0; // nothing after the last row
    // The ordinal (0-based, in the whole table) of the row Next gave last.
    virtual std::size_t Ordinal() const = 0;
    // Next reads on from the row of that ordinal.
    virtual void Seek(std::size_t ordinal) = 0;
};

class ReportTable {
public:
    // Opens the table at dosPath (absolute, or relative to the current DOS directory);
    // ReportFailure when it is missing or cannot be read.
    explicit ReportTable(std::string_view dosPath);
    ~ReportTable();

    const std::string& DosName() const { return dosName_; }
    const std::filesystem::path& HostPath() const { return hostPath_; }
    const std::vector<bde::FieldDef>& Fields() const { return fields_; }
    // The column of a field, ignoring case.
    std::optional<std::size_t> Column(std::string_view field) const;

    // The rows through a cursor of their own, neither locked nor copied.
    std::unique_ptr<RowSource> ReadLive() const;

    // Makes the file the table as readers see it, finishing a change that a writer logged
    // but did not write in place. Under the table's read lock, the file may then be copied.
    void Settle() const;
    // The table's files: the .DB file, and its memo file when it has one.
    std::vector<std::filesystem::path> Files() const;
    // This table's files copied to another folder, read as a table named as this one.
    std::unique_ptr<ReportTable> CopiedTo(const std::filesystem::path& folder) const;

    // Whether the two tables hold other rows, this one read under its read lock.
    bool DiffersFrom(const ReportTable& other) const;

private:
    ReportTable(std::filesystem::path hostPath, std::string dosName,
                std::vector<bde::FieldDef> fields);

    std::string dosName_;
    std::filesystem::path hostPath_;
    std::vector<bde::FieldDef> fields_;
    // The cursor opened to learn the fields, handed to the first reader: a cursor costs a
    // read of the table.
    mutable std::unique_ptr<bde::Table> spare_;
};

// ReportFailure for a table error, with the host's code for its kind.
[[noreturn]] void FailOnTable(const bde::DatabaseError& error);

} // namespace paradox::report
