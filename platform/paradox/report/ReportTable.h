#pragma once
// The data table of a report: a Paradox-format table on the table engine, opened by DOS
// path, read either as a copy taken at one instant or row by row as the layout asks.

#include "platform/bde/DatabaseError.h"
#include "platform/bde/FieldDef.h"
#include "platform/bde/Table.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace paradox::report {

using Row = std::vector<std::string>; // each field's text, in the table's field order

// Rows in table order, as the layout asks for them.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual std::optional<Row> Next() = 0; // nothing after the last row
};

class ReportTable {
public:
    // Opens the table at dosPath (absolute, or relative to the current DOS directory);
    // ReportFailure when it is missing or cannot be read.
    explicit ReportTable(std::string_view dosPath);

    const std::string& DosName() const { return dosName_; }
    const std::filesystem::path& HostPath() const { return hostPath_; }
    const std::vector<bde::FieldDef>& Fields() const { return fields_; }
    // The column of a field, ignoring case.
    std::optional<std::size_t> Column(std::string_view field) const;

    // Every row as it is now, read under one lock.
    std::vector<Row> ReadAll();
    // The rows read one at a time through the table's cursor, neither locked nor copied.
    std::unique_ptr<RowSource> ReadLive();

private:
    std::string dosName_;
    std::filesystem::path hostPath_;
    std::shared_ptr<bde::Table> table_;
    std::vector<bde::FieldDef> fields_;
};

// Rows of a copy, handed out one at a time; several sources may share one copy.
class CopiedRows : public RowSource {
public:
    explicit CopiedRows(std::shared_ptr<const std::vector<Row>> rows) : rows_(std::move(rows)) {}
    std::optional<Row> Next() override;

private:
    std::shared_ptr<const std::vector<Row>> rows_;
    std::size_t next_ = 0;
};

// ReportFailure for a table error, with the host's code for its kind.
[[noreturn]] void FailOnTable(const bde::DatabaseError& error);

} // namespace paradox::report
