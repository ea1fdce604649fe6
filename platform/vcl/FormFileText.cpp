/*
 * Writes text as a string literal that the lexer decodes back to the same bytes, and recognises
 * string list properties by their type.
 */
#include "platform/vcl/FormFileText.h"

namespace vcl::formfile {

std::string QuoteString(std::string_view text) {
    if (text.empty())
        return "''";
    std::string result;
    bool quoted = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool control = byte < ' ' || byte == 0x7F;
        // True when the kind of byte changes: a, 13, b becomes 'a'#13'b', and a leading control
        // character opens no quote.
        if (control == quoted) {
            result += '\'';
            quoted = !quoted;
        }
        if (control)
            result += '#' + std::to_string(byte);
        else
            result += c == '\'' ? std::string("''") : std::string(1, c);
    }
    if (quoted)
        result += '\'';
    return result;
}

bool HoldsStringList(const QMetaProperty& property) {
    return property.metaType() == QMetaType::fromType<StringList>();
}

} // namespace vcl::formfile
