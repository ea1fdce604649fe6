#pragma once
// Field values to and from their bytes in a record. Paradox stores numbers big-endian
// with the sign bit flipped, so that an all-zero field is blank whatever its type; the
// one value per type that would encode as all zeros (-32768, -2147483648, day 0) is
// therefore refused.

#include "platform/bde/FieldDef.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace bde {

using FieldBytes = std::span<const std::uint8_t>;
using MutableFieldBytes = std::span<std::uint8_t>;

bool IsBlank(FieldBytes bytes);

// The text form of a field of a fixed-size type (see FieldType); "" for a blank. Alpha
// gives its bytes up to the first NUL, as stored; the other sized types are the caller's.
std::string DecodeText(FieldType type, FieldBytes bytes);
// A BCD field (17 bytes) with this many decimals: "12.3400", "-0.50"; "" for a blank.
// Problem for bytes that are no BCD number.
std::string DecodeBcd(FieldBytes bytes, int decimals);
// Writes the text form into the field; Alpha text is cut to the field, cut at a NUL.
// Throws Problem for text that is no value of the type.
void EncodeText(const FieldDef& field, std::string_view text, MutableFieldBytes out);

// Typed reads; nothing for a blank. Problem when the type does not fit the question.
std::optional<std::int32_t> DecodeInteger(FieldType type, FieldBytes bytes); // S, I, +, D
std::optional<double> DecodeNumber(FieldType type, FieldBytes bytes);        // S, I, +, N, $
std::optional<bool> DecodeLogical(FieldType type, FieldBytes bytes);

// Paradox day numbers: 0001-01-01 (proleptic Gregorian) is day 1.
std::int32_t DayNumber(int year, int month, int day);
struct CivilDate {
    int year, month, day;
};
CivilDate CivilFromDayNumber(std::int32_t dayNumber);

} // namespace bde
