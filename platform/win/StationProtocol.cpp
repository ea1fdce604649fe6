/*
 * Turns tokens, handles, window records and posted messages into the text and bytes that station
 * processes share, and back again. Names are built by plain concatenation, while the parsing side
 * takes nothing on faith: a name, record or datagram of the wrong shape yields nothing rather than
 * a partial result. Encoder and decoder of a pair must change together, since the field order is
 * written out in both. No state is kept between calls.
 */
#include "platform/win/StationProtocol.h"

#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace win::station {
namespace {

// Two digits per random byte, so eight bytes are drawn; kLongestInboxName in the header counts the
// same 16.
constexpr std::size_t kRandomDigits = 16;

// Capitals are refused, so that a handle has one spelling: "w-00AB" is no second name for the
// record "w-00ab".
bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// A handle has 16 bits, so four digits and the terminator fill the buffer exactly; 0x2a gives
// "002a".
std::string Hex4(HWND hwnd) {
    char text[5];
    std::snprintf(text, sizeof text, "%04x", static_cast<unsigned>(hwnd));
    return text;
}

// The next line of `bytes` from `pos`, moving `pos` past its newline.
std::optional<std::string_view> NextLine(std::string_view bytes, std::size_t& pos) {
    const std::size_t end = bytes.find('\n', pos);
    // A last line without its newline counts as missing, and `pos` stays where it was.
    if (end == std::string_view::npos)
        return std::nullopt;
    std::string_view line = bytes.substr(pos, end - pos);
    pos = end + 1;
    return line;
}

template <class T> std::optional<T> ParseNumber(std::string_view text, int base) {
    T value{};
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), last, value, base);
    // The whole text must be the number: "12x" stops at the x and is refused, as is a value too
    // large for T.
    if (text.empty() || ec != std::errc{} || ptr != last)
        return std::nullopt;
    return value;
}

template <class T> void Put(unsigned char*& out, T value) {
    // Copied bytewise because fields are packed without regard to alignment: the 8-byte serial
    // starts at offset 4.
    std::memcpy(out, &value, sizeof value);
    out += sizeof value;
}

template <class T> T Take(const unsigned char*& in) {
    T value;
    std::memcpy(&value, in, sizeof value);
    in += sizeof value;
    return value;
}

} // namespace

std::optional<std::string> NewProcessToken() {
    unsigned char random[kRandomDigits / 2];
    std::size_t got = 0;
    // getrandom(2) may be interrupted by a signal or give fewer bytes than asked, so the loop goes
    // on until the array is full.
    while (got < sizeof random) {
        const ssize_t n = getrandom(random + got, sizeof random - got, 0);
        if (n > 0)
            got += static_cast<std::size_t>(n);
        else if (errno != EINTR)
            return std::nullopt;
    }
    std::string token = std::to_string(getpid()) + '-';
    for (unsigned char byte : random) {
        char pair[3];
        // The leading zero matters: byte 0x0a must give "0a", or the token would be too short for
        // IsProcessToken.
        std::snprintf(pair, sizeof pair, "%02x", byte);
        token += pair;
    }
    return token;
}

bool IsProcessToken(std::string_view token) {
    const std::size_t dash = token.find('-');
    // The pid part may not be empty. For "1234-" and 16 digits the size is 21, and 21 - 4 - 1 = 16
    // passes. A second dash would fail the digit check below.
    if (dash == 0 || dash == std::string_view::npos || token.size() - dash - 1 != kRandomDigits)
        return false;
    for (char c : token.substr(0, dash))
        if (c < '0' || c > '9')
            return false;
    for (char c : token.substr(dash + 1))
        if (!IsLowerHex(c))
            return false;
    return true;
}

std::string ProcessFileName(std::string_view token) {
    return "p-" + std::string(token);
}
std::string InboxName(std::string_view token) {
    return "i-" + std::string(token);
}
std::string WindowRecordName(HWND hwnd) {
    return "w-" + Hex4(hwnd);
}
std::string TemporaryRecordName(std::string_view token, HWND hwnd) {
    return "t-" + std::string(token) + '-' + Hex4(hwnd);
}

std::optional<HWND> HandleOfRecordName(std::string_view name) {
    if (name.size() != 6 || !name.starts_with("w-"))
        return std::nullopt;
    for (char c : name.substr(2))
        if (!IsLowerHex(c))
            return std::nullopt;
    const auto hwnd = ParseNumber<HWND>(name.substr(2), 16);
    // "w-0000" has the right form but names no window, as handle 0 never is one.
    if (!hwnd || *hwnd == 0)
        return std::nullopt;
    return hwnd;
}

// A "w-" name gives nothing here, because a window's owner stands inside its record and not in the
// name.
std::optional<std::string> OwnerOfName(std::string_view name) {
    if (name.size() < 2 || name[1] != '-')
        return std::nullopt;
    std::string_view rest = name.substr(2);
    switch (name[0]) {
    case 't': // "t-<token>-<hhhh>"
        if (rest.size() < 5 || rest[rest.size() - 5] != '-')
            return std::nullopt;
        // Drops the dash and four handle digits, "-002a" for instance, which leaves the bare
        // token.
        rest.remove_suffix(5);
        break;
    case 'p':
    case 'i':
        break;
    default:
        return std::nullopt;
    }
    if (!IsProcessToken(rest))
        return std::nullopt;
    return std::string(rest);
}

std::string EncodeWindowRecord(const WindowRecord& record) {
    // Sixteen hex digits for 64 bits, and the terminator.
    char serial[17];
    std::snprintf(serial, sizeof serial, "%llx", static_cast<unsigned long long>(record.serial));
    // The length marks where the class ends: class "Edit" with title "Notes" is written as 4, a
    // newline, then "EditNotes".
    return record.owner + '\n' + serial + '\n' + std::to_string(record.className.size()) + '\n' +
           record.className + record.title;
}

std::optional<WindowRecord> DecodeWindowRecord(std::string_view bytes) {
    std::size_t pos = 0;
    const auto owner = NextLine(bytes, pos);
    // Each line is read only if the one before was found, so testing lengthText alone covers all
    // three.
    const auto serialText = owner ? NextLine(bytes, pos) : std::nullopt;
    const auto lengthText = serialText ? NextLine(bytes, pos) : std::nullopt;
    if (!lengthText || !IsProcessToken(*owner))
        return std::nullopt;
    const auto serial = ParseNumber<std::uint64_t>(*serialText, 16);
    const auto classLength = ParseNumber<std::size_t>(*lengthText, 10);
    // Compared with what is left rather than by adding to `pos`, since a huge length could wrap
    // the sum. It also keeps both substr calls below in range; a length equal to the rest means an
    // empty title.
    if (!serial || !classLength || *classLength > bytes.size() - pos)
        return std::nullopt;
    WindowRecord record;
    record.owner = *owner;
    record.serial = *serial;
    record.className = bytes.substr(pos, *classLength);
    record.title = bytes.substr(pos + *classLength);
    return record;
}

Datagram EncodePost(const PostedMessage& posted) {
    Datagram datagram{};
    unsigned char* out = datagram.data();
    // Put checks no bounds: the fields take 2 + 2 + 8 + 2 + 2 + 4 = 20 bytes, exactly
    // kDatagramSize, so a new field needs a larger size.
    Put(out, static_cast<std::uint16_t>(DatagramKind::Post));
    Put(out, posted.hwnd);
    Put(out, posted.serial);
    Put(out, posted.message);
    Put(out, posted.wParam);
    Put(out, posted.lParam);
    return datagram;
}

std::optional<PostedMessage> DecodePost(const unsigned char* bytes, std::size_t size) {
    // Must come before the first Take, which reads without checking how much is left.
    if (size != kDatagramSize)
        return std::nullopt;
    if (Take<std::uint16_t>(bytes) != static_cast<std::uint16_t>(DatagramKind::Post))
        return std::nullopt;
    PostedMessage posted;
    posted.hwnd = Take<HWND>(bytes);
    posted.serial = Take<std::uint64_t>(bytes);
    posted.message = Take<UINT>(bytes);
    posted.wParam = Take<WPARAM>(bytes);
    posted.lParam = Take<LPARAM>(bytes);
    return posted;
}

} // namespace win::station
