#include "platform/bde/TableImage.h"

#include "platform/bde/Problem.h"
#include "platform/win/AsciiCase.h"

namespace bde {

TableImage::TableImage(const std::vector<FieldDef>& fields, TableLayout layout)
    : layout_(std::move(layout)) {
    for (const FieldDef& def : fields) {
        fields_.push_back({def, recordSize_});
        recordSize_ += StorageSize(def);
    }
}

const FieldLayout* TableImage::Find(std::string_view name) const {
    for (const FieldLayout& field : fields_)
        if (win::EqualsIgnoringCase(field.def.name, name))
            return &field;
    return nullptr;
}

constexpr std::size_t MaxFieldNameLength = 25;
constexpr std::size_t MaxFields = 255;

void CheckFieldDefs(const std::vector<FieldDef>& fields, const TableLayout& layout) {
    if (fields.empty())
        throw Problem(ErrorKind::BadDefinition, "a table needs at least one field");
    if (fields.size() > MaxFields)
        throw Problem(ErrorKind::BadDefinition, "a table has at most 255 fields");
    int recordSize = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldDef& field = fields[i];
        const std::string quoted = "field '" + field.name + "'";
        if (field.name.empty() || field.name.size() > MaxFieldNameLength)
            throw Problem(ErrorKind::BadDefinition,
                          quoted + ": a field name has 1 to 25 characters");
        if (field.name.find('\0') != std::string::npos)
            throw Problem(ErrorKind::BadDefinition,
                          quoted + ": a field name cannot hold a NUL character");
        for (std::size_t j = 0; j < i; ++j)
            if (win::EqualsIgnoringCase(fields[j].name, field.name))
                throw Problem(ErrorKind::BadDefinition, quoted + " is defined twice");
        if (field.type == FieldType::Alpha && (field.size < 1 || field.size > 255))
            throw Problem(ErrorKind::BadDefinition,
                          quoted + ": an alpha field has 1 to 255 characters, not " +
                              std::to_string(field.size));
        if (field.required)
            throw Problem(ErrorKind::BadDefinition, quoted + ": required fields are not supported");
        recordSize += StorageSize(field);
    }
    const int room = layout.blockSizeKb * 1024 - 6;
    if (recordSize > room)
        throw Problem(ErrorKind::BadDefinition, "a record of " + std::to_string(recordSize) +
                                                    " bytes does not fit a block (" +
                                                    std::to_string(room) + " at most)");
}

} // namespace bde
