#pragma once
// What a report can do with a field of each type: add it up, compare it, group on it.

#include "platform/bde/FieldDef.h"

#include <string>

namespace paradox::report {

// Short, Long, Number, Currency, Bcd, AutoIncrement: SUM adds them up.
bool IsNumeric(bde::FieldType type);
// Alpha, Memo, FormattedMemo: text, compared ignoring case, with CONTAINS.
bool IsText(bde::FieldType type);
// Binary, Graphic, Ole, Bytes: bytes a report names by their size only.
bool IsBinary(bde::FieldType type);
// Memos and binary fields: no group runs on them (Paradox keys none of them).
bool IsGroupable(bde::FieldType type);

// The type as a person names it ("currency", "formatted memo").
std::string TypeInWords(bde::FieldType type);

} // namespace paradox::report
