#include "platform/bde/TableImage.h"

#include "platform/bde/Problem.h"

#include <algorithm>

namespace bde {
namespace {

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return (x >= 'A' && x <= 'Z' ? x | 0x20 : x) == (y >= 'A' && y <= 'Z' ? y | 0x20 : y);
    });
}

} // namespace

TableImage::TableImage(const std::vector<FieldDef>& fields, TableLayout layout)
    : layout_(std::move(layout)) {
    for (const FieldDef& def : fields) {
        fields_.push_back({def, recordSize_});
        recordSize_ += StorageSize(def);
    }
}

const FieldLayout* TableImage::Find(std::string_view name) const {
    for (const FieldLayout& field : fields_)
        if (SameNameIgnoringCase(field.def.name, name))
            return &field;
    return nullptr;
}

constexpr std::size_t MaxFieldNameLength = 25;
constexpr std::size_t MaxFields = 255;

void CheckFieldDefs(const std::vector<FieldDef>& fields, const TableLayout& layout) {
    if (fields.empty())
        throw Problem("a table needs at least one field");
    if (fields.size() > MaxFields)
        throw Problem("a table has at most 255 fields");
    int recordSize = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldDef& field = fields[i];
        const std::string quoted = "field '" + field.name + "'";
        if (field.name.empty() || field.name.size() > MaxFieldNameLength)
            throw Problem(quoted + ": a field name has 1 to 25 characters");
        if (field.name.find('\0') != std::string::npos)
            throw Problem(quoted + ": a field name cannot hold a NUL character");
        for (std::size_t j = 0; j < i; ++j)
            if (SameNameIgnoringCase(fields[j].name, field.name))
                throw Problem(quoted + " is defined twice");
        if (field.type == FieldType::Alpha && (field.size < 1 || field.size > 255))
            throw Problem(quoted + ": an alpha field has 1 to 255 characters, not " +
                          std::to_string(field.size));
        if (field.required)
            throw Problem(quoted + ": required fields are not supported");
        recordSize += StorageSize(field);
    }
    const int room = layout.blockSizeKb * 1024 - 6;
    if (recordSize > room)
        throw Problem("a record of " + std::to_string(recordSize) +
                      " bytes does not fit a block (" + std::to_string(room) + " at most)");
}

} // namespace bde
