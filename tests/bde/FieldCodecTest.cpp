// Field values to bytes and back, for every type: the bytes are what other Paradox readers
// expect, blanks are all zeros, and the values that would collide with blank are refused.

#include "platform/bde/FieldCodec.h"
#include "platform/bde/Problem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace bde {
namespace {

// Writes pairs of hex digits with a space between them, such as "80 01", the form the case tables
// use.
std::string Hex(FieldBytes bytes) {
    std::string out;
    for (std::uint8_t b : bytes) {
        // Room for a space, two digits and the closing zero.
        char two[4];
        std::snprintf(two, sizeof two, "%s%02X", out.empty() ? "" : " ", b);
        out += two;
    }
    return out;
}

struct EncodingCase {
    FieldType type;
    int size;
    const char* text;
    const char* bytes;    // as stored
    // Differs from text where the value is cut or put in standard form: " 42 " comes back as "42"
    // and "2/29/2000" as "2000-02-29".
    const char* readBack; // the text form read back
};

// Integers are stored high byte first with the sign bit flipped, so that stored bytes sort like
// the values: 1 is 80 01, and -1 goes from FF FF to 7F FF. Doubles flip only the sign bit when
// positive, so 1.0 goes from 3F F0 to BF F0, and all bits when negative, so -1.0 goes from BF F0
// 00 to 40 0F FF. Dates are day numbers stored like a long: 728783 is 0x0B1ECF, which gives 80 0B
// 1E CF.
const EncodingCase EncodingCases[] = {
    {FieldType::Alpha, 4, "ab", "61 62 00 00", "ab"},
    {FieldType::Alpha, 4, "", "00 00 00 00", ""},
    {FieldType::Alpha, 4, "abcdef", "61 62 63 64", "abcd"}, // cut to the field
    {FieldType::Alpha, 4, "  x ", "20 20 78 20", "  x "},   // spaces are kept
    {FieldType::Short, 2, "1", "80 01", "1"},
    {FieldType::Short, 2, "-1", "7F FF", "-1"},
    {FieldType::Short, 2, "0", "80 00", "0"},
    {FieldType::Short, 2, "32767", "FF FF", "32767"},
    {FieldType::Short, 2, "-32767", "00 01", "-32767"},
    {FieldType::Short, 2, "", "00 00", ""},
    {FieldType::Long, 4, "1", "80 00 00 01", "1"},
    {FieldType::Long, 4, "-5", "7F FF FF FB", "-5"},
    {FieldType::Long, 4, "2147483647", "FF FF FF FF", "2147483647"},
    {FieldType::Long, 4, " 42 ", "80 00 00 2A", "42"},
    {FieldType::Long, 4, "", "00 00 00 00", ""},
    {FieldType::Number, 8, "1", "BF F0 00 00 00 00 00 00", "1"},
    {FieldType::Number, 8, "-1", "40 0F FF FF FF FF FF FF", "-1"},
    {FieldType::Number, 8, "0", "80 00 00 00 00 00 00 00", "0"},
    {FieldType::Number, 8, "1.5", "BF F8 00 00 00 00 00 00", "1.5"},
    {FieldType::Number, 8, "", "00 00 00 00 00 00 00 00", ""},
    {FieldType::Logical, 1, "True", "81", "True"},
    {FieldType::Logical, 1, "false", "80", "False"},
    {FieldType::Logical, 1, "1", "81", "True"},
    {FieldType::Logical, 1, "", "00", ""},
    {FieldType::Date, 4, "1996-05-04", "80 0B 1E CF", "1996-05-04"}, // day 728783
    {FieldType::Date, 4, "0001-01-01", "80 00 00 01", "0001-01-01"},
    {FieldType::Date, 4, "2/29/2000", "80 0B 24 43", "2000-02-29"},
    {FieldType::Date, 4, "", "00 00 00 00", ""},
};

TEST(FieldCodec, EncodesEveryTypeAsParadoxDoesAndReadsItBack) {
    for (const EncodingCase& c : EncodingCases) {
        SCOPED_TRACE(std::string("type ") + std::to_string(int(c.type)) + " text '" + c.text + "'");
        // The 0xEE filler exposes bytes that EncodeText leaves unwritten, such as the zeros that
        // must follow a short text or make up a blank.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(c.size), 0xEE);
        EncodeText(FieldDef{"F", c.type, c.size, false}, c.text, bytes);
        EXPECT_EQ(Hex(bytes), c.bytes);
        EXPECT_EQ(DecodeText(c.type, bytes), c.readBack);
        // The right side is true when the expected hex holds nothing but zeros and spaces, so zero
        // values such as "80 00" must not count as blank.
        EXPECT_EQ(IsBlank(bytes),
                  std::string(c.bytes).find_first_not_of("0 ") == std::string::npos);
    }
}

std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    // Steps over two digits and one separator at a time, so the input must use single spaces as
    // Hex() does.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 3)
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

// The types we only read, bytes as pxlib writes them.
TEST(FieldCodec, DecodesTheReadOnlyTypesAsOtherProgramsWriteThem) {
    // Times count milliseconds since midnight: 0x02CED388 is 47109000, or 13:05:09, and a fraction
    // is shown only when it is not zero. Timestamps are doubles of milliseconds, the day number
    // times 86400000 plus the time of day.
    const struct {
        FieldType type;
        const char* bytes;
        const char* text;
    } cases[] = {
        {FieldType::Currency, "BF F8 00 00 00 00 00 00", "1.5"},
        {FieldType::Currency, "3F FF FF FF FF FF FF FF", "-2"},
        {FieldType::Time, "82 CE D3 88", "13:05:09"},
        {FieldType::Time, "80 00 00 FA", "00:00:00.250"},
        {FieldType::Time, "00 00 00 00", ""},
        {FieldType::Timestamp, "C2 CC A2 4E 66 32 00 00", "1996-05-04 00:00:00"},
        {FieldType::Timestamp, "C2 CC A2 4E 81 A9 40 80", "1996-05-04 01:00:00.001"},
        {FieldType::AutoIncrement, "80 00 00 01", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(DecodeText(c.type, FromHex(c.bytes)), c.text);
    }
    EXPECT_EQ(DecodeNumber(FieldType::Currency, FromHex("BF F8 00 00 00 00 00 00")), 1.5);
    EXPECT_EQ(DecodeInteger(FieldType::AutoIncrement, FromHex("80 00 00 07")), 7);
}

// The decimals come from the argument: the same bytes read as 12.3400 with 4 and as 1234.00 with
// 2. Negative values store their digits inverted, so AF FF at the end stands for 50 00. Zero keeps
// its leading byte C4, which tells it from a blank of all zeros.
TEST(FieldCodec, DecodesBcdExactlyAtItsDecimals) {
    const struct {
        const char* bytes;
        int decimals;
        const char* text;
    } cases[] = {
        {"C4 00 00 00 00 00 00 00 00 00 00 00 00 00 12 34 00", 4, "12.3400"},
        {"C4 00 00 00 00 00 00 00 00 00 00 00 00 00 12 34 00", 2, "1234.00"},
        {"44 FF FF FF FF FF FF FF FF FF FF FF FF FF FF AF FF", 4, "-0.5000"},
        {"44 FF FF FF FF FF FF FF FF FF FF FF ED CB A9 87 6F", 4, "-123456.7890"},
        {"C0 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 07", 0, "7"},
        {"C0 12 34 56 78 90 12 34 56 78 90 12 34 56 78 90 12", 0,
         "12345678901234567890123456789012"},
        {"C4 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00", 4, "0.0000"},
        {"00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00", 4, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(DecodeBcd(FromHex(c.bytes), c.decimals), c.text);
    }
    // The A would be a valid inverted 5 in a negative value, but the leading C4 marks this one as
    // positive.
    EXPECT_THROW(DecodeBcd(FromHex("C4 00 00 00 00 00 00 00 00 00 00 00 00 00 00 0A 00"), 4),
                 Problem); // a nibble that is no digit
}

// The lowest short and long are refused because flipping their sign bit leaves all zeros, the same
// bytes as a blank. The other cases are out of range, not finite, malformed or not in the
// calendar, such as 29 February 1999.
TEST(FieldCodec, RefusesTextThatIsNoValueOfTheType) {
    const struct {
        FieldType type;
        int size;
        const char* text;
    } cases[] = {
        {FieldType::Short, 2, "-32768"}, // would be stored as blank
        {FieldType::Short, 2, "32768"},      {FieldType::Short, 2, "12x"},
        {FieldType::Long, 4, "-2147483648"}, {FieldType::Long, 4, "1.5"},
        {FieldType::Number, 8, "nan"},       {FieldType::Number, 8, "inf"},
        {FieldType::Number, 8, "1e999"},     {FieldType::Logical, 1, "maybe"},
        {FieldType::Date, 4, "1999-02-29"},  {FieldType::Date, 4, "0000-01-01"},
        {FieldType::Date, 4, "1999-13-01"},  {FieldType::Date, 4, "yesterday"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(c.size));
        EXPECT_THROW(EncodeText(FieldDef{"F", c.type, c.size, false}, c.text, bytes), Problem);
    }
}

TEST(FieldCodec, TypedReadsGiveNothingForBlanks) {
    std::vector<std::uint8_t> blank(4, 0);
    EXPECT_EQ(DecodeInteger(FieldType::Long, blank), std::nullopt);
    EXPECT_EQ(DecodeNumber(FieldType::Long, blank), std::nullopt);
    // Flipping the top bit gives FF FF FF FB, which is -5.
    std::vector<std::uint8_t> minusFive = {0x7F, 0xFF, 0xFF, 0xFB};
    EXPECT_EQ(DecodeInteger(FieldType::Long, minusFive), -5);
    EXPECT_EQ(DecodeNumber(FieldType::Long, minusFive), -5.0);
    // The type is checked too: a long is not read as a truth value even though it is not blank.
    EXPECT_THROW(DecodeLogical(FieldType::Long, minusFive), Problem);
}

TEST(FieldCodec, DayNumbersMatchTheCalendar) {
    EXPECT_EQ(DayNumber(1, 1, 1), 1);
    EXPECT_EQ(DayNumber(1996, 5, 4), 728783);
    EXPECT_EQ(DayNumber(9999, 12, 31), 3652059);
    // 59 and 60 are 28 February and 1 March of year 1, which has no leap day; 730179 is 29
    // February 2000. Going to a date and back must give the same number.
    for (std::int32_t day : {1, 59, 60, 728783, 730179, 3652059}) {
        const CivilDate date = CivilFromDayNumber(day);
        EXPECT_EQ(DayNumber(date.year, date.month, date.day), day);
    }
}

} // namespace
} // namespace bde
