/*
 * Turns bytes into a quoted JSON string in one pass from the front. Each round looks at the first
 * byte left, writes an escape or a whole UTF-8 sequence, then drops what it consumed. The helper
 * that measures sequences therefore decides both what is copied unchanged and how far the loop
 * advances.
 */
#include "platform/win/JsonString.h"

#include <cstdio>

namespace win {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at the start of `bytes` (overlong forms,
// surrogates and code points above U+10FFFF are not valid), or 0.
std::size_t Utf8SequenceLength(std::string_view bytes) {
    // Reads the first byte unchecked, so the view must not be empty; the loop in JsonString sees
    // to that.
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length;
    unsigned char secondLow = 0x80, secondHigh = 0xBF;
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only start overlong forms, so they end in the final branch with stray
    // continuation bytes and leads above 0xF4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            secondLow = 0xA0; // overlong below U+0800
        if (lead == 0xED)
            secondHigh = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            secondLow = 0x90; // overlong below U+10000
        if (lead == 0xF4)
            secondHigh = 0x8F; // above U+10FFFF
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    const auto second = static_cast<unsigned char>(bytes[1]);
    if (second < secondLow || second > secondHigh)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuation(static_cast<unsigned char>(bytes[i])))
            return 0;
    return length;
}

void AppendByteEscape(std::string& out, unsigned char byte) {
    // Holds the backslash, the "u", four hex digits and the NUL.
    char escape[7];
    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(byte));
    out += escape;
}

} // namespace

std::string JsonString(std::string_view bytes) {
    std::string out = "\"";
    while (!bytes.empty()) {
        const auto byte = static_cast<unsigned char>(bytes[0]);
        std::size_t taken = 1;
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            taken = Utf8SequenceLength(bytes);
            // Control bytes measure as valid sequences of length 1, so they need their own test.
            // Resetting the count to 1 matters after a 0, which would keep the loop on the same
            // byte forever.
            if (byte < 0x20 || taken == 0) {
                AppendByteEscape(out, byte);
                taken = 1;
            } else {
                out.append(bytes.substr(0, taken));
            }
        }
        bytes.remove_prefix(taken);
    }
    out += '"';
    return out;
}

} // namespace win
