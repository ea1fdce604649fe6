/*
 * Converts record fields between their stored bytes and text or typed values. Reading tells a
 * blank, all-zero field from a value before it interprets the bytes; writing zeroes the field,
 * parses the trimmed text and stores the result big-endian. Integers and doubles are stored so
 * that comparing the bytes as unsigned follows numeric order. The functions share no state, but
 * integer widths come from the span's length, so callers must pass spans of exactly the field's
 * storage size.
 */
#include "platform/bde/FieldCodec.h"

#include "platform/bde/Problem.h"
#include "platform/win/AsciiCase.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace bde {
namespace {

// The first byte is the most significant: 01 02 gives 0x0102. More than eight bytes would push the
// leading ones out of the result.
std::uint64_t ReadBigEndian(FieldBytes bytes) {
    std::uint64_t value = 0;
    for (std::uint8_t b : bytes)
        value = value << 8 | b;
    return value;
}

// Fills from the last byte backwards, so a short span keeps the low bytes of the value and drops
// the high ones.
void WriteBigEndian(std::uint64_t value, MutableFieldBytes out) {
    for (std::size_t i = out.size(); i-- > 0; value >>= 8)
        out[i] = static_cast<std::uint8_t>(value);
}

// S, I and D: two's complement with the top bit flipped.
std::int64_t DecodeSignedInteger(FieldBytes bytes) {
    // The width comes from the span, which must hold 1 to 8 bytes; an empty one would make the
    // shift count below invalid.
    const unsigned bits = static_cast<unsigned>(bytes.size() * 8);
    const std::uint64_t raw = ReadBigEndian(bytes) ^ (std::uint64_t{1} << (bits - 1));
    const std::uint64_t signBit = std::uint64_t{1} << (bits - 1);
    // Extends the sign from the field's width to 64 bits. Bytes 7F FB become 0xFFFB after the
    // flip, and 65531 - 65536 gives -5; bytes 80 05 become plain 5.
    return (raw & signBit)
               ? static_cast<std::int64_t>(raw) - static_cast<std::int64_t>(signBit << 1)
               : static_cast<std::int64_t>(raw);
}

void EncodeSignedInteger(std::int64_t value, MutableFieldBytes out) {
    const unsigned bits = static_cast<unsigned>(out.size() * 8);
    // Shifting a 64-bit value by 64 is undefined, so the full width needs its own mask. For
    // narrower fields the mask drops the extended sign bits: -5 in two bytes is 0xFFFB, stored as
    // 7F FB.
    const std::uint64_t mask = bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    WriteBigEndian((static_cast<std::uint64_t>(value) & mask) ^ (std::uint64_t{1} << (bits - 1)),
                   out);
}

double DecodeDouble(FieldBytes bytes) {
    std::uint64_t raw = ReadBigEndian(bytes);
    // A set top bit marks a positive number, with only that bit flipped; a clear one marks a
    // negative number, with all its bits inverted. BF F8 followed by zeros is therefore 1.5.
    raw = (raw & 0x8000'0000'0000'0000u) ? raw & 0x7FFF'FFFF'FFFF'FFFFu : ~raw;
    return std::bit_cast<double>(raw);
}

void EncodeDouble(double value, MutableFieldBytes out) {
    std::uint64_t raw = std::bit_cast<std::uint64_t>(value);
    // Inverting negative numbers entirely makes larger magnitudes sort lower. Zero is stored as 80
    // followed by zeros, which keeps it distinct from a blank.
    raw = (raw & 0x8000'0000'0000'0000u) ? ~raw : raw | 0x8000'0000'0000'0000u;
    WriteBigEndian(raw, out);
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Succeeds only if the entire text is one number in range: "", "+5", "12x" and an overflowing
// value all give nothing, because from_chars takes no plus sign and must stop at the end.
template <typename Number> std::optional<Number> ParseWhole(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The limit is symmetric, which shuts out the lowest two's complement value: with 32767, -32768 is
// refused, as its bytes would be all zeros and read back as blank.
std::int64_t ParseInteger(std::string_view text, std::int64_t limit, const char* kind) {
    const auto value = ParseWhole<std::int64_t>(text);
    if (!value || *value > limit || *value < -limit)
        throw Problem(ErrorKind::ValueNotStorable, Quoted(text) + " is not " + kind + " (-" +
                                                       std::to_string(limit) + " to " +
                                                       std::to_string(limit) + ")");
    return *value;
}

double ParseNumber(std::string_view text) {
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", hence the test for a finite value; "1e400" already
    // fails as out of range.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw Problem(ErrorKind::ValueNotStorable, Quoted(text) + " is not a number");
    return value;
}

bool ParseLogical(std::string_view text) {
    if (win::EqualsIgnoringCase(text, "True") || text == "1")
        return true;
    if (win::EqualsIgnoringCase(text, "False") || text == "0")
        return false;
    throw Problem(ErrorKind::ValueNotStorable,
                  Quoted(text) + " is not a logical value (True or False)");
}

// The month must be 1 to 12, since it indexes the table. 1900 has no leap day, 2000 has one.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// "YYYY-MM-DD" or "M/D/YYYY".
std::int32_t ParseDate(std::string_view text) {
    auto field = [&](std::size_t from, std::size_t to) {
        return ParseWhole<int>(text.substr(from, to - from));
    };
    std::optional<int> year, month, day;
    if (const auto dash1 = text.find('-'); dash1 != std::string_view::npos) {
        const auto dash2 = text.find('-', dash1 + 1);
        // The fixed positions demand leading zeros, so "2024-1-5" leaves the three parts unset and
        // is refused below.
        if (dash1 == 4 && dash2 == 7 && text.size() == 10) {
            year = field(0, 4), month = field(5, 7), day = field(8, 10);
        }
    } else if (const auto slash1 = text.find('/'); slash1 != std::string_view::npos) {
        const auto slash2 = text.find('/', slash1 + 1);
        // The year needs four characters, while month and day may have one digit: "1/5/2024"
        // passes, "1/5/24" does not.
        if (slash2 != std::string_view::npos && text.size() - slash2 - 1 == 4) {
            month = field(0, slash1), day = field(slash1 + 1, slash2),
            year = field(slash2 + 1, text.size());
        }
    }
    // The order matters: the parts must be present before they are read, and the month must be in
    // range before DaysInMonth uses it as an index.
    if (!year || !month || !day || *year < 1 || *year > 9999 || *month < 1 || *month > 12 ||
        *day < 1 || *day > DaysInMonth(*year, *month))
        throw Problem(ErrorKind::ValueNotStorable, Quoted(text) + " is not a date (YYYY-MM-DD)");
    return DayNumber(*year, *month, *day);
}

// Without a precision, to_chars writes the shortest digits that read back as the same double, at
// most 24 characters, so the buffer suffices.
std::string FormatNumber(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The year must have at most four digits, as it is written in two pairs: 987 gives "09" and "87".
// Callers check the day number against LastDay first.
std::string FormatDate(std::int32_t dayNumber) {
    const CivilDate date = CivilFromDayNumber(dayNumber);
    char buffer[16];
    const auto two = [](char* at, int value) {
        at[0] = static_cast<char>('0' + value / 10);
        at[1] = static_cast<char>('0' + value % 10);
    };
    two(buffer, date.year / 100);
    two(buffer + 2, date.year % 100);
    buffer[4] = '-';
    two(buffer + 5, date.month);
    buffer[7] = '-';
    two(buffer + 8, date.day);
    return std::string(buffer, 10);
}

std::string TwoDigits(std::int64_t value) {
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// "HH:MM:SS", with ".mmm" when there are milliseconds.
std::string FormatTimeOfDay(std::int64_t ms) {
    // 3,661,005 ms gives "01:01:01.005". Callers pass less than a day, so the hours fit in two
    // digits.
    std::string text = TwoDigits(ms / 3'600'000) + ":" + TwoDigits(ms / 60'000 % 60) + ":" +
                       TwoDigits(ms / 1000 % 60);
    if (ms % 1000 != 0) {
        // Adding 1000 preserves leading zeros: 5 becomes "1005", and dropping the first character
        // leaves "005".
        const std::string millis = std::to_string(1000 + ms % 1000);
        text += "." + millis.substr(1);
    }
    return text;
}

constexpr std::int64_t MsPerDay = 86'400'000;

// Day numbers outside 0001-01-01..9999-12-31 come only from foreign files; they are shown
// as plain numbers rather than as a date that does not exist.
constexpr std::int32_t LastDay = 3652059; // 9999-12-31

} // namespace

bool IsBlank(FieldBytes bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

std::string DecodeText(FieldType type, FieldBytes bytes) {
    if (type == FieldType::Alpha) {
        // A value that fills the field has no terminating zero; find then returns the end and the
        // whole field is taken.
        const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
        return std::string(bytes.begin(), end);
    }
    if (IsBlank(bytes))
        return {};
    switch (type) {
    case FieldType::Short:
    case FieldType::Long:
        return std::to_string(DecodeSignedInteger(bytes));
    case FieldType::Date: {
        const std::int64_t day = DecodeSignedInteger(bytes);
        return day >= 1 && day <= LastDay ? FormatDate(static_cast<std::int32_t>(day))
                                          : std::to_string(day);
    }
    case FieldType::Number:
    case FieldType::Currency:
        return FormatNumber(DecodeDouble(bytes));
    case FieldType::Logical:
        // The top bit only sets a stored False (0x80) apart from a blank; the low seven bits hold
        // the value.
        return bytes[0] & 0x7F ? "True" : "False";
    case FieldType::AutoIncrement:
        return std::to_string(DecodeSignedInteger(bytes));
    case FieldType::Time: {
        const std::int64_t ms = DecodeSignedInteger(bytes);
        return ms >= 0 && ms < MsPerDay ? FormatTimeOfDay(ms) : std::to_string(ms);
    }
    case FieldType::Timestamp: {
        // Milliseconds from the day before day 1, so that whole days are day numbers.
        const double value = DecodeDouble(bytes);
        // Written as a negation so that NaN, for which both comparisons fail, is also shown as a
        // plain number.
        if (!(value >= double(MsPerDay) && value < double(LastDay + 1) * double(MsPerDay)))
            return FormatNumber(value);
        // The quotient is the day number and the remainder the time of day: 86,400,000 gives
        // 0001-01-01 00:00:00.
        const auto ms = static_cast<std::int64_t>(std::llround(value));
        return FormatDate(static_cast<std::int32_t>(ms / MsPerDay)) + " " +
               FormatTimeOfDay(ms % MsPerDay);
    }
    default:
        break;
    }
    return {};
}

// 34 nibbles: the first byte holds the sign (top bit set for a positive value) and the
// precision, then 32 digits, the last `decimals` of them after the point; a negative
// value has every nibble complemented.
std::string DecodeBcd(FieldBytes bytes, int decimals) {
    if (IsBlank(bytes))
        return {};
    if (bytes.size() != 17 || decimals < 0 || decimals > 32)
        throw Problem(ErrorKind::Corrupt, "a BCD field is not 17 bytes of 0 to 32 decimals");
    const bool negative = (bytes[0] & 0x80) == 0;
    std::string digits;
    // Starts at the second byte, past sign and precision; even nibbles are the high half of a
    // byte, odd ones the low half.
    for (std::size_t nibble = 2; nibble < 34; ++nibble) {
        int digit = nibble % 2 ? bytes[nibble / 2] & 0x0F : bytes[nibble / 2] >> 4;
        if (negative)
            digit = 0x0F - digit;
        if (digit > 9)
            throw Problem(ErrorKind::Corrupt, "a BCD field holds a digit that is none");
        digits += static_cast<char>('0' + digit);
    }
    const std::size_t point = digits.size() - static_cast<std::size_t>(decimals);
    std::string whole = digits.substr(0, point);
    // For all zeros find_first_not_of returns npos; the min turns that into erasing everything,
    // and "0" is put back below.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.empty())
        whole = "0";
    std::string text = whole;
    if (decimals > 0)
        text += "." + digits.substr(point);
    // A negative value whose digits are all zero loses its sign, so "-0.00" never appears.
    const bool zero = text.find_first_not_of("0.") == std::string::npos;
    return negative && !zero ? "-" + text : text;
}

void EncodeText(const FieldDef& field, std::string_view text, MutableFieldBytes out) {
    // Clearing first pads short Alpha text and makes empty text a blank. It also means that text
    // refused below leaves the field blank, not with its former value.
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    if (field.type == FieldType::Alpha) {
        // The cut counts bytes. Without a NUL, find returns npos and the field size decides;
        // substr copes with text shorter than that.
        text = text.substr(0, std::min(text.find('\0'), out.size()));
        std::memcpy(out.data(), text.data(), text.size());
        return;
    }
    text = TrimSpaces(text);
    if (text.empty())
        return;
    switch (field.type) {
    case FieldType::Short:
        EncodeSignedInteger(ParseInteger(text, 32767, "a short integer"), out);
        break;
    case FieldType::Long:
        EncodeSignedInteger(ParseInteger(text, 2147483647, "a long integer"), out);
        break;
    case FieldType::Date:
        EncodeSignedInteger(ParseDate(text), out);
        break;
    case FieldType::Number:
        EncodeDouble(ParseNumber(text), out);
        break;
    case FieldType::Logical:
        out[0] = ParseLogical(text) ? 0x81 : 0x80;
        break;
    default:
        break;
    }
}

std::optional<std::int32_t> DecodeInteger(FieldType type, FieldBytes bytes) {
    // The type is checked before the blank test, so a wrong type throws even when the field is
    // blank.
    if (type != FieldType::Short && type != FieldType::Long && type != FieldType::Date &&
        type != FieldType::AutoIncrement)
        throw Problem(ErrorKind::InvalidRequest, "the field is not an integer or date field");
    if (IsBlank(bytes))
        return std::nullopt;
    return static_cast<std::int32_t>(DecodeSignedInteger(bytes));
}

std::optional<double> DecodeNumber(FieldType type, FieldBytes bytes) {
    if (IsBlank(bytes))
        return std::nullopt;
    if (type == FieldType::Number || type == FieldType::Currency)
        return DecodeDouble(bytes);
    if (type == FieldType::Short || type == FieldType::Long || type == FieldType::AutoIncrement)
        return static_cast<double>(DecodeSignedInteger(bytes));
    throw Problem(ErrorKind::InvalidRequest, "the field is not a numeric field");
}

std::optional<bool> DecodeLogical(FieldType type, FieldBytes bytes) {
    if (type != FieldType::Logical)
        throw Problem(ErrorKind::InvalidRequest, "the field is not a logical field");
    if (IsBlank(bytes))
        return std::nullopt;
    return (bytes[0] & 0x7F) != 0;
}

// Howard Hinnant's days_from_civil / civil_from_days, shifted so 0001-01-01 is day 1.
constexpr std::int32_t DaysFrom1970ToDay1 = 719163;

// Counts years from March, which puts the leap day last; January and February belong to the year
// before. For 0001-01-01 the year becomes 0 and dayOfYear 306, and 306 - 719468 + 719163 gives 1.
std::int32_t DayNumber(int year, int month, int day) {
    year -= month <= 2;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    // Months from March repeat a pattern of 153 days in five months; the formula gives the days
    // before each: 0 for March, 31 for April, 61 for May.
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468 + DaysFrom1970ToDay1;
}

CivilDate CivilFromDayNumber(std::int32_t dayNumber) {
    const std::int64_t z = std::int64_t{dayNumber} - DaysFrom1970ToDay1 + 719468;
    // Division truncates toward zero, so negative values are shifted first to round down; the
    // remainder then stays within 0 to 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days so that dividing by 365 gives the year. The last term matters on an
    // era's final day: 146096 would otherwise yield year 400 instead of 399.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Moves January and February back to the calendar year. Day 1 has dayOfYear 306 and mp 10, so
    // it comes out as day 1, month 1, year 0 + 1.
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
    return {year, month, day};
}

} // namespace bde
