#include "platform/paradox/report/ReportTable.h"

#include "platform/bde/DatabaseError.h"
#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/api/Value.h"
#include "platform/paradox/report/ReportFailure.h"
#include "platform/paradox/runtime/TableErrorCode.h"
#include "platform/win/DosPath.h"
#include "platform/win/Machine.h"

#include <system_error>

namespace paradox::report {
namespace {

// The cursor of a table shared with the ReportTable, walked forward once.
class LiveRows : public RowSource {
public:
    explicit LiveRows(std::shared_ptr<bde::Table> table) : table_(std::move(table)) {}

    std::optional<Row> Next() override {
        try {
            if (first_)
                table_->First();
            else
                table_->Next();
            first_ = false;
            if (table_->Eof())
                return std::nullopt;
            Row row;
            for (const bde::FieldDef& field : table_->Fields())
                row.push_back(table_->FieldAsString(field.name));
            return row;
        } catch (const bde::DatabaseError& error) {
            FailOnTable(error);
        }
    }

private:
    std::shared_ptr<bde::Table> table_;
    bool first_ = true;
};

std::string DosNameOf(std::string_view dosPath) {
    const auto resolved = win::ResolveDosPath(
        dosPath, win::IsFullDosPath(dosPath) ? "C:\\" : win::CurrentDosDirectory());
    return resolved ? resolved->ToString() : std::string(dosPath);
}

} // namespace

void FailOnTable(const bde::DatabaseError& error) {
    throw ReportFailure(TableErrorCode(error.Kind()), error.what()); // it names the table
}

ReportTable::ReportTable(std::string_view dosPath) : dosName_(DosNameOf(dosPath)) {
    const auto host = win::ToHostPath(dosPath);
    std::error_code error;
    if (!host || !std::filesystem::is_regular_file(*host, error))
        throw ReportFailure(pal::hostcode::TableMissing,
                            "The table " + dosName_ + " does not exist.");
    hostPath_ = *host;
    try {
        table_ = std::make_shared<bde::Table>(hostPath_, dosName_);
        table_->Open();
        fields_ = table_->Fields();
    } catch (const bde::DatabaseError& failure) {
        FailOnTable(failure);
    }
}

std::optional<std::size_t> ReportTable::Column(std::string_view field) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (pal::SameName(fields_[i].name, field))
            return i;
    return std::nullopt;
}

std::vector<Row> ReportTable::ReadAll() {
    try {
        return table_->ReadAllRows();
    } catch (const bde::DatabaseError& error) {
        FailOnTable(error);
    }
}

std::unique_ptr<RowSource> ReportTable::ReadLive() {
    return std::make_unique<LiveRows>(table_);
}

std::optional<Row> CopiedRows::Next() {
    if (next_ >= rows_->size())
        return std::nullopt;
    return (*rows_)[next_++];
}

} // namespace paradox::report
