// libFuzzer target for the query string: parsed against a table's fields and, when it
// parses, evaluated on rows of every kind of value, blank ones included. A query that is
// refused is refused as a bad query; one that parses keeps the same rows each time it is
// asked. A query is at most 255 characters, as the link table carries it.

#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/report/ReportFailure.h"
#include "platform/paradox/report/RowFilter.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

using namespace paradox::report;

constexpr std::size_t kMaxQuery = 255;

void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

const std::vector<bde::FieldDef> kFields = {
    {"Customer", bde::FieldType::Alpha, 30}, {"Amount", bde::FieldType::Number, 0},
    {"Quantity", bde::FieldType::Short, 0},  {"OrderNo", bde::FieldType::Long, 0},
    {"OrderDate", bde::FieldType::Date, 0},  {"Paid", bde::FieldType::Logical, 0},
    {"Ship To", bde::FieldType::Alpha, 30},
};

const std::vector<Row> kRows = {
    {"Alder Supply Co.", "120.5", "3", "17", "1995-01-19", "True", "Leeds"},
    {"Bramwell & Sons", "99", "-12", "-2147483647", "1995-03-02", "False", ""},
    {"Castlegate \"Printers\"", "", "", "", "", "", "York"},
    {"", "-1e+300", "32767", "2147483647", "9999-12-31", "True", "A"},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view query(reinterpret_cast<const char*>(data), std::min(size, kMaxQuery));
    try {
        const RowFilter filter = RowFilter::Parse(query, kFields);
        for (const Row& row : kRows) {
            const bool kept = filter.Matches(row);
            Require(filter.Matches(row) == kept);
            Require(!filter.KeepsAll() || kept);
        }
    } catch (const ReportFailure& failure) {
        Require(failure.Code() == pal::hostcode::BadQuery);
    }
    return 0;
}
