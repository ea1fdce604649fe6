/*
 * Derives a field's record width, its writability, its BLOb nature and its name from the field
 * type. The two range tests and the name table rely on the order of the FieldType enumerators, so
 * adding or moving one means adjusting them too.
 */
#include "platform/bde/FieldDef.h"

namespace bde {

int StorageSize(const FieldDef& field) {
    switch (field.type) {
    case FieldType::Alpha:
    case FieldType::Bytes:
    case FieldType::Memo:
    case FieldType::FormattedMemo:
    case FieldType::Binary:
    case FieldType::Graphic:
    case FieldType::Ole:
        return field.size;
    case FieldType::Short:
        return 2;
    case FieldType::Long:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::AutoIncrement:
        return 4;
    case FieldType::Number:
    case FieldType::Currency:
    case FieldType::Timestamp:
        return 8;
    case FieldType::Logical:
        return 1;
    // The size of a Bcd field is its number of decimals, not its width, so it plays no part here.
    case FieldType::Bcd:
        return 17;
    }
    return 0;
}

bool IsWritable(FieldType type) {
    return type <= FieldType::Date;
}

bool IsBlob(FieldType type) {
    return type >= FieldType::Memo && type <= FieldType::Ole;
}

std::string_view TypeName(FieldType type) {
    static constexpr std::string_view names[] = {
        "Alpha",         "Short",  "Long",    "Number",    "Logical",       "Date",
        "Currency",      "Bcd",    "Time",    "Timestamp", "AutoIncrement", "Memo",
        "FormattedMemo", "Binary", "Graphic", "Ole",       "Bytes"};
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(names) ? names[index] : "unknown";
}

} // namespace bde
