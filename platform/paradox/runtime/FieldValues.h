#pragma once
// A field of a table as a Paradox value, and a Paradox value as a field's text (the table
// engine's currency, bde/FieldDef.h). A blank field is an unassigned value and back.

#include "platform/bde/FieldDef.h"
#include "platform/paradox/api/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace paradox {

// Alpha and Date fields read as String, Short as SmallInt, Long as LongInt, Number as
// Number, Logical as Logical.
pal::Value FieldValue(bde::FieldType type, std::string_view text);

// The text a field of that type stores for the value, converted by Paradox's rules;
// nothing when the value does not convert to the field's kind.
std::optional<std::string> FieldText(bde::FieldType type, const pal::Value& value);

} // namespace paradox
