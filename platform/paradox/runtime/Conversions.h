#pragma once
// Paradox's rules for turning a value into another kind, without side effects: the host
// turns a refusal into a host failure on its error stack. An unassigned value converts to
// nothing.
//   SmallInt, LongInt  from either integer kind in range; from a Number rounded half away
//                      from zero; from text of digits with an optional sign, blanks around
//   Number             from the integer kinds; from text in decimal or exponent form
//   String             from every scalar kind (a Number in its shortest exact form,
//                      a Logical as "True" or "False")
//   Logical            from a Logical; from a number, nonzero being True; from the text
//                      "True" or "False" in any case

#include "platform/paradox/api/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace paradox {

std::optional<std::int16_t> ToSmallInt(const pal::Value& value);
std::optional<std::int32_t> ToLongInt(const pal::Value& value);
std::optional<double> ToNumber(const pal::Value& value);
std::optional<std::string> ToText(const pal::Value& value);
std::optional<bool> ToLogical(const pal::Value& value);

// The kind's name as Paradox code spells it ("SmallInt", "TCursor").
std::string_view KindName(pal::Kind kind);
// A value for a message: quoted text, a number as text, else its kind ("a Record").
std::string Describe(const pal::Value& value);

} // namespace paradox
