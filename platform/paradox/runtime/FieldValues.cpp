/*
 * Carries table fields between the engine's text and Paradox values by way of the functions in
 * Conversions.h. The two directions treat a misfit differently: FieldValue falls back to the text
 * itself, while FieldText answers nothing. A blank field and an unassigned value stand for each
 * other.
 */
#include "platform/paradox/runtime/FieldValues.h"

#include "platform/paradox/runtime/Conversions.h"

namespace paradox {

pal::Value FieldValue(bde::FieldType type, std::string_view text) {
    if (text.empty())
        return {};
    const pal::Value asText(text);
    switch (type) {
    case bde::FieldType::Alpha:
    case bde::FieldType::Date:
        break;
    // A text the conversion refuses leaves the switch and comes back as a String: "40000" in a
    // Short field is beyond 32767 and stays text.
    case bde::FieldType::Short:
        if (const auto v = ToSmallInt(asText))
            return *v;
        break;
    case bde::FieldType::Long:
        if (const auto v = ToLongInt(asText))
            return *v;
        break;
    case bde::FieldType::Number:
        if (const auto v = ToNumber(asText))
            return *v;
        break;
    case bde::FieldType::Logical:
        if (const auto v = ToLogical(asText))
            return *v;
        break;
    default: // the read-only types keep the engine's text
        break;
    }
    return asText; // the engine's text of a date, or of a kind it never gives
}

std::optional<std::string> FieldText(bde::FieldType type, const pal::Value& value) {
    // An empty string means a blank field, whatever the type, even a read-only one; nothing means
    // the value can't be written.
    if (!value.HasValue())
        return std::string();
    switch (type) {
    case bde::FieldType::Alpha:
    case bde::FieldType::Date:
        return ToText(value);
    case bde::FieldType::Short:
        if (const auto v = ToSmallInt(value))
            return std::to_string(*v);
        return std::nullopt;
    case bde::FieldType::Long:
        if (const auto v = ToLongInt(value))
            return std::to_string(*v);
        return std::nullopt;
    case bde::FieldType::Number:
        // Going through a double gives text one form: the string "+1.50" is written as "1.5".
        if (const auto v = ToNumber(value))
            return ToText(pal::Value(*v));
        return std::nullopt;
    case bde::FieldType::Logical:
        if (const auto v = ToLogical(value))
            return std::string(*v ? "True" : "False");
        return std::nullopt;
    default: // read only
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace paradox
