/*
 * Fills message patterns and converts between text and 32-bit integers, raising the library's
 * exceptions for bad input. Format and StrToInt both report failure as EConvertError, and StrToInt
 * builds its message with Format. The file test is passed on to the win layer.
 */
#include "platform/vcl/SysUtils.h"

#include "platform/win/Machine.h"

#include <cstdint>
#include <string>

namespace vcl {

// Each %s or %d takes the next argument as ready text, so both act alike; "%%" gives one percent
// sign. Surplus arguments are ignored, while a missing one, another specifier or a "%" at the end
// raises EConvertError.
ShortString Format(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    auto invalid = [&] {
        return EConvertError("Format '" + std::string(pattern) +
                             "' invalid or incompatible with argument");
    };
    std::string result;
    auto next = arguments.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            result += pattern[i];
            continue;
        }
        if (++i == pattern.size())
            throw invalid();
        const char specifier = pattern[i];
        if (specifier == '%') {
            result += '%';
        } else if ((specifier == 's' || specifier == 'd') && next != arguments.end()) {
            result += *next++;
        } else {
            throw invalid();
        }
    }
    return ShortString(result);
}

Longint StrToInt(const ShortString& text) {
    const std::string_view digits = text;
    auto invalid = [&] {
        return EConvertError(Format("'%s' is not a valid integer value", {text}));
    };
    std::size_t i = 0;
    // Blanks are every character up to the space, control characters included.
    while (i < digits.size() && static_cast<unsigned char>(digits[i]) <= ' ')
        ++i;
    bool negative = false;
    if (i < digits.size() && (digits[i] == '+' || digits[i] == '-'))
        negative = digits[i++] == '-';
    int base = 10;
    if (i < digits.size() && digits[i] == '$') {
        base = 16;
        ++i;
    }
    // Blank text, or a sign or "$" alone, has no digits and is refused here.
    if (i == digits.size())
        throw invalid();
    // The magnitude may reach 2^31 only for a negative number.
    const std::int64_t limit = negative ? std::int64_t(1) << 31 : (std::int64_t(1) << 31) - 1;
    std::int64_t magnitude = 0;
    for (; i < digits.size(); ++i) {
        const char c = digits[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            throw invalid();
        magnitude = magnitude * base + digit;
        // Checked after each digit, so the 64-bit magnitude cannot overflow however long the text
        // is. "$80000000" gives 2147483648 and is refused; "-$80000000" is allowed and gives
        // -2147483648.
        if (magnitude > limit)
            throw invalid();
    }
    return static_cast<Longint>(negative ? -magnitude : magnitude);
}

ShortString IntToStr(Longint value) {
    return ShortString(std::to_string(value));
}

bool FileExists(const ShortString& fileName) {
    return win::FileExists(fileName.str());
}

} // namespace vcl
