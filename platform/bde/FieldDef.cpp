#include "platform/bde/FieldDef.h"

namespace bde {

int StorageSize(const FieldDef& field) {
    switch (field.type) {
    case FieldType::Alpha:
        return field.size;
    case FieldType::Short:
        return 2;
    case FieldType::Long:
    case FieldType::Date:
        return 4;
    case FieldType::Number:
        return 8;
    case FieldType::Logical:
        return 1;
    }
    return 0;
}

} // namespace bde
