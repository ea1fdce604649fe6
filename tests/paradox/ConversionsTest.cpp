/*
 * Pins down which values convert to which kinds, and that a refused conversion gives nullopt, not
 * zero or a clipped number. The first tests cover conversions between runtime values; the last
 * covers FieldValue and FieldText, which carry values from a table field's text and back to it.
 * They share no state, so each check stands alone.
 */
#include "platform/paradox/runtime/Conversions.h"
#include "platform/paradox/runtime/FieldValues.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace paradox {
namespace {

using pal::Value;

// One value with what both integer conversions make of it; nullopt means refused.
struct IntegerCase {
    Value value;
    std::optional<std::int16_t> smallInt;
    std::optional<std::int32_t> longInt;
};

// Range decides per target: 40000 is above 32767, so only the LongInt takes it. Halves round away
// from zero, 2.5 to 3 and -2.5 to -3, yet the text "1.5" is refused, as texts must be whole
// integers. Blanks around a text are fine, blanks inside are not.
TEST(ConversionsTest, IntegersFromEveryKind) {
    const IntegerCase cases[] = {
        {Value(std::int16_t(-7)), -7, -7},
        {Value(std::int32_t(40000)), std::nullopt, 40000},
        {Value(std::int32_t(-32768)), -32768, -32768},
        {Value(2.5), 3, 3},
        {Value(-2.5), -3, -3},
        {Value(1e12), std::nullopt, std::nullopt},
        {Value(std::numeric_limits<double>::quiet_NaN()), std::nullopt, std::nullopt},
        {Value("  +12 "), 12, 12},
        {Value("-32768"), -32768, -32768},
        {Value("32768"), std::nullopt, 32768},
        {Value("- 1"), std::nullopt, std::nullopt},
        {Value("1.5"), std::nullopt, std::nullopt},
        {Value("12abc"), std::nullopt, std::nullopt},
        {Value(""), std::nullopt, std::nullopt},
        {Value("99999999999999999999"), std::nullopt, std::nullopt},
        {Value(true), std::nullopt, std::nullopt},
        {Value(), std::nullopt, std::nullopt},
        {Value(pal::Record()), std::nullopt, std::nullopt},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(Describe(c.value));
        EXPECT_EQ(ToSmallInt(c.value), c.smallInt);
        EXPECT_EQ(ToLongInt(c.value), c.longInt);
    }
}

TEST(ConversionsTest, NumbersTextsAndLogicals) {
    EXPECT_EQ(ToNumber(Value(" 1.5e3 ")), 1500.0);
    EXPECT_EQ(ToNumber(Value("-0.25")), -0.25);
    EXPECT_EQ(ToNumber(Value("inf")), std::nullopt);
    EXPECT_EQ(ToNumber(Value("1,5")), std::nullopt);
    EXPECT_EQ(ToNumber(Value(std::int32_t(3))), 3.0);

    // Numbers are written without needless digits, so 100.0 has no decimal point.
    EXPECT_EQ(ToText(Value(2.5)), "2.5");
    EXPECT_EQ(ToText(Value(100.0)), "100");
    EXPECT_EQ(ToText(Value(std::int16_t(-4))), "-4");
    EXPECT_EQ(ToText(Value(false)), "False");
    EXPECT_EQ(ToText(Value(pal::Point{1, 2})), std::nullopt);
    EXPECT_EQ(ToText(Value()), std::nullopt);

    // Case and outer blanks do not matter, but only the words true and false count; for numbers,
    // anything but zero is true.
    EXPECT_EQ(ToLogical(Value(" true ")), true);
    EXPECT_EQ(ToLogical(Value("FALSE")), false);
    EXPECT_EQ(ToLogical(Value("yes")), std::nullopt);
    EXPECT_EQ(ToLogical(Value(std::int16_t(2))), true);
    EXPECT_EQ(ToLogical(Value(0.0)), false);
}

// A longer text is cut, not refused: 300 characters leave 255.
TEST(ConversionsTest, StringsAreCountedAt255) {
    EXPECT_EQ(Value(std::string(300, 'x')).IfString()->size(), 255u);
}

TEST(FieldValuesTest, BlankFieldsAreUnassignedBothWays) {
    EXPECT_FALSE(FieldValue(bde::FieldType::Short, "").HasValue());
    EXPECT_EQ(FieldValue(bde::FieldType::Short, "-5"), Value(std::int16_t(-5)));
    EXPECT_EQ(FieldValue(bde::FieldType::Logical, "True"), Value(true));
    EXPECT_EQ(FieldValue(bde::FieldType::Date, "2024-01-31"), Value("2024-01-31"));
    EXPECT_EQ(FieldText(bde::FieldType::Alpha, Value()), "");
    EXPECT_EQ(FieldText(bde::FieldType::Alpha, Value(std::int16_t(7))), "7");
    // The text passes through the field's type on its way: "2.50" becomes the number 2.5 and is
    // written anew.
    EXPECT_EQ(FieldText(bde::FieldType::Number, Value("2.50")), "2.5");
    // A value the field cannot hold gives nullopt, distinct from the empty text of a blank field.
    EXPECT_EQ(FieldText(bde::FieldType::Short, Value("old")), std::nullopt);
    EXPECT_EQ(FieldText(bde::FieldType::Logical, Value(std::int16_t(1))), "True");
}

} // namespace
} // namespace paradox
