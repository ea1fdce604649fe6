#pragma once
// The print-info record's QueryString: a row filter in a small syntax of our own
// (README.md), parsed here and evaluated here; it is never handed to anything that
// executes text.
//
//   Customer = "Alder Supply" AND (Amount >= 100 OR NOT Paid = TRUE)

#include "platform/bde/FieldDef.h"
#include "platform/paradox/report/ReportTable.h"

#include <memory>
#include <string_view>
#include <vector>

namespace paradox::report {

class RowFilter {
public:
    // An empty or blank query keeps every row. ReportFailure (BadQuery) names the fault
    // and its column.
    static RowFilter Parse(std::string_view query, const std::vector<bde::FieldDef>& fields);

    bool KeepsAll() const { return root_ == nullptr; }
    bool Matches(const Row& row) const;

    struct Node;

private:
    std::shared_ptr<const Node> root_;
};

// The rows of a source that a filter keeps.
class FilteredRows : public RowSource {
public:
    FilteredRows(std::unique_ptr<RowSource> rows, RowFilter filter)
        : rows_(std::move(rows)), filter_(std::move(filter)) {}
    std::optional<Row> Next() override;
    std::size_t Ordinal() const override { return rows_->Ordinal(); }
    void Seek(std::size_t ordinal) override { rows_->Seek(ordinal); }

private:
    std::unique_ptr<RowSource> rows_;
    RowFilter filter_;
};

} // namespace paradox::report
