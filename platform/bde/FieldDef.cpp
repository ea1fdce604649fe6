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
    case FieldType::Bcd:
        return 17;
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
    }
    return 0;
}

} // namespace bde
