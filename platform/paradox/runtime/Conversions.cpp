/*
 * Converts values between the scalar kinds by trying the kinds a value may hold in turn and
 * answering nothing when none fits. The two integer conversions share one path: Integer brings the
 * value to 64 bits, and InRange then narrows or refuses it. Text is trimmed before it is parsed,
 * while ToText hands a string back untouched. Nothing here reports an error, so callers must check
 * the optional.
 */
#include "platform/paradox/runtime/Conversions.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace paradox {
namespace {

constexpr std::string_view kBlanks = " \t";

// Strips spaces and tabs alone, so a line break stays and makes the parsers refuse the text. The
// result is a view into the caller's characters and must not outlive them.
std::string_view Trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(kBlanks);
    if (start == std::string_view::npos)
        return {};
    return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

// Digits with an optional sign and blanks around; nothing for anything else.
std::optional<std::int64_t> IntegerText(std::string_view text) {
    text = Trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Eighteen digits stay below 10^18, which an int64 holds, so the loop cannot overflow. Leading
    // zeros count towards the limit, and a lone sign is refused as empty.
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
    }
    return negative ? -magnitude : magnitude;
}

std::optional<std::int64_t> Integer(const pal::Value& value) {
    if (const auto* v = value.IfSmallInt())
        return *v;
    if (const auto* v = value.IfLongInt())
        return *v;
    if (const auto* v = value.IfNumber()) {
        const double rounded = std::round(*v);
        // The bound keeps the cast below defined and lies under 2^53, up to which a double holds
        // every whole number. The finite test catches NaN, which would slip past the comparison.
        if (!std::isfinite(rounded) || std::fabs(rounded) > 9.0e15)
            return std::nullopt;
        return static_cast<std::int64_t>(rounded);
    }
    if (const auto* v = value.IfString())
        return IntegerText(*v);
    return std::nullopt;
}

// Refuses instead of wrapping: a Number of 32767.5 has become 32768 by now and is no SmallInt,
// while 32767.4 gives 32767.
template <typename T> std::optional<T> InRange(std::optional<std::int64_t> integer) {
    if (!integer || *integer < std::numeric_limits<T>::min() ||
        *integer > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(*integer);
}

std::optional<double> NumberText(std::string_view text) {
    text = Trimmed(text);
    // std::from_chars reads a minus sign but no plus.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it can't use, so end must reach the end of the text:
    // "12abc" is refused. It also accepts "inf" and "nan", which the finite test turns away.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::string NumberAsText(double number) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // so 0.1 gives "0.1"; the longest such text fits the buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

} // namespace

std::optional<std::int16_t> ToSmallInt(const pal::Value& value) {
    return InRange<std::int16_t>(Integer(value));
}

std::optional<std::int32_t> ToLongInt(const pal::Value& value) {
    return InRange<std::int32_t>(Integer(value));
}

std::optional<double> ToNumber(const pal::Value& value) {
    if (const auto* v = value.IfNumber())
        return *v;
    if (const auto* v = value.IfSmallInt())
        return *v;
    if (const auto* v = value.IfLongInt())
        return *v;
    if (const auto* v = value.IfString())
        return NumberText(*v);
    return std::nullopt;
}

std::optional<std::string> ToText(const pal::Value& value) {
    if (const auto* v = value.IfString())
        return *v;
    if (const auto* v = value.IfSmallInt())
        return std::to_string(*v);
    if (const auto* v = value.IfLongInt())
        return std::to_string(*v);
    if (const auto* v = value.IfNumber())
        return NumberAsText(*v);
    if (const auto* v = value.IfLogical())
        return std::string(*v ? "True" : "False");
    return std::nullopt;
}

std::optional<bool> ToLogical(const pal::Value& value) {
    if (const auto* v = value.IfLogical())
        return *v;
    // Text is settled here and never reaches the numeric test, so the string "1" is refused
    // although the number 1 is True.
    if (const auto* v = value.IfString()) {
        const std::string_view text = Trimmed(*v);
        if (pal::SameName(text, "True"))
            return true;
        if (pal::SameName(text, "False"))
            return false;
        return std::nullopt;
    }
    if (const auto number = ToNumber(value))
        return *number != 0;
    return std::nullopt;
}

std::string_view KindName(pal::Kind kind) {
    switch (kind) {
    case pal::Kind::Unassigned:
        return "unassigned";
    case pal::Kind::Logical:
        return "Logical";
    case pal::Kind::SmallInt:
        return "SmallInt";
    case pal::Kind::LongInt:
        return "LongInt";
    case pal::Kind::Number:
        return "Number";
    case pal::Kind::String:
        return "String";
    case pal::Kind::Point:
        return "Point";
    case pal::Kind::Record:
        return "Record";
    case pal::Kind::Array:
        return "Array";
    case pal::Kind::Library:
        return "Library";
    case pal::Kind::Form:
        return "Form";
    case pal::Kind::Report:
        return "Report";
    case pal::Kind::TCursor:
        return "TCursor";
    }
    return "value";
}

std::string Describe(const pal::Value& value) {
    // Strings are taken before ToText, which would return them without quotes.
    if (const auto* text = value.IfString())
        return "'" + *text + "'";
    if (!value.HasValue())
        return "an unassigned value";
    if (const auto text = ToText(value))
        return *text;
    return "a " + std::string(KindName(value.GetKind()));
}

} // namespace paradox
