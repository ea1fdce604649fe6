/*
 * Sorts field types by what a report may do with them and names them for messages. BindDesign
 * relies on it to refuse a SUM or GROUP on an unsuitable field and to say what type the field has.
 */
#include "platform/paradox/report/FieldKinds.h"

namespace paradox::report {

using bde::FieldType;

bool IsNumeric(FieldType type) {
    return type == FieldType::Short || type == FieldType::Long || type == FieldType::Number ||
           type == FieldType::Currency || type == FieldType::Bcd ||
           type == FieldType::AutoIncrement;
}

bool IsText(FieldType type) {
    return type == FieldType::Alpha || type == FieldType::Memo || type == FieldType::FormattedMemo;
}

// Logical, Date, Time and Timestamp are neither numeric, text nor binary, so code that branches on
// these three tests needs a way for them too.
bool IsBinary(FieldType type) {
    return type == FieldType::Binary || type == FieldType::Graphic || type == FieldType::Ole ||
           type == FieldType::Bytes;
}

// Built on IsBinary, so a type added there is refused here as well. IsText would not do for the
// rest, because Alpha is text and can be grouped.
bool IsGroupable(FieldType type) {
    return !IsBinary(type) && type != FieldType::Memo && type != FieldType::FormattedMemo;
}

std::string TypeInWords(FieldType type) {
    switch (type) {
    case FieldType::Alpha:
        return "alpha";
    case FieldType::Short:
        return "short";
    case FieldType::Long:
        return "long integer";
    case FieldType::Number:
        return "number";
    case FieldType::Logical:
        return "logical";
    case FieldType::Date:
        return "date";
    case FieldType::Currency:
        return "currency";
    case FieldType::Bcd:
        return "BCD";
    case FieldType::Time:
        return "time";
    case FieldType::Timestamp:
        return "timestamp";
    case FieldType::AutoIncrement:
        return "autoincrement";
    case FieldType::Memo:
        return "memo";
    case FieldType::FormattedMemo:
        return "formatted memo";
    case FieldType::Binary:
        return "binary";
    case FieldType::Graphic:
        return "graphic";
    case FieldType::Ole:
        return "OLE";
    case FieldType::Bytes:
        return "bytes";
    }
    // Reached for a value without a case above; it must not be empty, since BindDesign picks "a"
    // or "an" by the first letter.
    return "unknown";
}

} // namespace paradox::report
