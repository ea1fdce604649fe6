// Values of every field type as a report shows them, sums that do not drift, and the
// design faults of an aggregate over a type it cannot use.

#include "platform/paradox/report/BindDesign.h"
#include "platform/paradox/report/Decimal.h"
#include "platform/paradox/report/DesignError.h"
#include "platform/paradox/report/RslReader.h"
#include "platform/paradox/report/ValueText.h"

#include <gtest/gtest.h>

namespace paradox::report {
namespace {

using bde::FieldType;

// Checks how stored text becomes shown text, and how exact decimals are parsed, added and
// compared. Most tests are tables of cases run in a loop, with the input printed on a failure.
// SumOf builds totals through the same Decimal parser that is tested on its own further down.
// BindFault turns a design fault into a string, so that accepted and refused designs can share one
// table.
TEST(FieldTypes, EachTypeShowsInItsDefaultFormat) {
    struct Case {
        FieldType type;
        const char* stored;
        // A value of -1 asks for the field's own default: two places for currency, and the stored
        // places for BCD, so "12.3400" keeps its zeros.
        int decimals;
        const char* shown;
    };
    // A half rounds up, and the carry can lengthen the number: 999.995 becomes $1,000.00, and 12.5
    // with no decimals becomes $13. Types that are not numeric ignore the decimals, as the bytes
    // case with 2 shows.
    const Case cases[] = {
        {FieldType::Currency, "1234.5", -1, "$1,234.50"},
        {FieldType::Currency, "-1234.5", -1, "($1,234.50)"},
        {FieldType::Currency, "0", -1, "$0.00"},
        {FieldType::Currency, "-0.004", -1, "$0.00"}, // rounds to no money: no parentheses
        {FieldType::Currency, "1234567.125", -1, "$1,234,567.13"},
        {FieldType::Currency, "999.995", -1, "$1,000.00"},
        {FieldType::Currency, "12.5", 0, "$13"},
        {FieldType::Currency, "1e+21", -1, "$1,000,000,000,000,000,000,000.00"},
        {FieldType::Bcd, "12.3400", -1, "12.3400"},
        {FieldType::Bcd, "-0.50", -1, "-0.50"},
        {FieldType::Bcd, "12345678901234567890.123456789012", -1,
         "12345678901234567890.123456789012"},
        {FieldType::Bcd, "12345678901234567890.125", 2, "12345678901234567890.13"},
        {FieldType::Bcd, "-0.004", 2, "0.00"},
        {FieldType::Number, "1.5", -1, "1.5"},
        {FieldType::Number, "1.5", 2, "1.50"},
        {FieldType::Short, "-5", -1, "-5"},
        {FieldType::AutoIncrement, "42", -1, "42"},
        {FieldType::AutoIncrement, "42", 1, "42.0"},
        {FieldType::Date, "1996-05-04", -1, "5/4/1996"},
        {FieldType::Time, "13:05:09", -1, "1:05:09 PM"},
        {FieldType::Time, "00:00:00.250", -1, "12:00:00.250 AM"},
        {FieldType::Time, "12:30:00", -1, "12:30:00 PM"},
        {FieldType::Timestamp, "1996-05-04 09:15:00", -1, "5/4/1996 9:15:00 AM"},
        {FieldType::Timestamp, "2001-12-31 23:59:59.999", -1, "12/31/2001 11:59:59.999 PM"},
        {FieldType::Logical, "False", -1, "False"},
        {FieldType::Alpha, "Zoë", -1, "Zoë"},
        {FieldType::Memo, "two\nlines", -1, "two\nlines"},
        {FieldType::Graphic, "<2048 bytes>", -1, "<2048 bytes>"},
        {FieldType::Bytes, "<4 bytes>", 2, "<4 bytes>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatField(c.type, c.stored, c.decimals), c.shown) << c.stored;
    // A blank must stay blank in every type, even with decimals asked for, and never turn into a
    // zero. The loop counts from 0 to Bytes, so a type placed after Bytes in the enum would not be
    // reached.
    for (int type = 0; type <= static_cast<int>(FieldType::Bytes); ++type)
        EXPECT_EQ(FormatField(static_cast<FieldType>(type), "", 2), "") << "blank of " << type;
}

// An empty list gives the starting Decimal, which shows as 0. A text that does not parse makes
// value() throw, so a mistyped case fails instead of adding nothing.
Decimal SumOf(std::initializer_list<const char*> texts) {
    Decimal sum;
    for (const char* text : texts)
        sum += Decimal::Parse(text).value();
    return sum;
}

TEST(FieldTypes, SumsAddUpExactlyAndShowAsTheirField) {
    // Ten thousand dimes: doubles drift off 1000.00 long before the end.
    Decimal dimes;
    for (int i = 0; i < 10000; ++i)
        dimes += Decimal::Parse("0.1").value();
    // With -1 the text carries no trailing zeros, so the total is "1000" here; the two places of
    // "$1,000.00" come from the field's format below.
    EXPECT_EQ(dimes.Text(-1), "1000");
    struct Case {
        bde::FieldDef field;
        Decimal sum;
        int decimals;
        const char* shown;
    };
    // The sum takes its format from its field: BCD with 4 places keeps ".0000" after a carry to 21
    // digits, and 2.25 shown with 1 place gives 2.3. The Long case, 2147483647 twice, gives
    // 4294967294, more than 32 signed bits can hold. 0.1 and 0.2 give 0.3, where adding doubles
    // would give 0.30000000000000004.
    const Case cases[] = {
        {{"Pay", FieldType::Currency}, dimes, -1, "$1,000.00"},
        {{"Pay", FieldType::Currency}, SumOf({"10.25", "-30.5"}), -1, "($20.25)"},
        {{"Exact", FieldType::Bcd, 4},
         SumOf({"99999999999999999999.9999", "0.0001"}),
         -1,
         "100000000000000000000.0000"},
        {{"Exact", FieldType::Bcd, 2}, SumOf({"-1.25", "1.00"}), -1, "-0.25"},
        {{"Exact", FieldType::Bcd, 2}, SumOf({"1.25", "1.00"}), 1, "2.3"},
        {{"Exact", FieldType::Bcd, 0}, SumOf({"7", "8"}), -1, "15"},
        {{"Amount", FieldType::Number}, SumOf({"0.1", "0.2"}), -1, "0.3"},
        {{"Amount", FieldType::Number}, SumOf({"1e+300", "1e+300"}), -1, "2e+300"},
        {{"Amount", FieldType::Number}, SumOf({"1.5", "1"}), 2, "2.50"},
        {{"Count", FieldType::Long}, SumOf({"2147483647", "2147483647"}), -1, "4294967294"},
        {{"Id", FieldType::AutoIncrement}, SumOf({}), -1, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatSum(c.field, c.sum, c.decimals), c.shown) << c.field.name;
}

TEST(FieldTypes, DecimalsParseCFormsAndCompareExactly) {
    // Equal values must come out as one text whatever their spelling: signs, leading and trailing
    // zeros and exponents all disappear, and "-0.000" loses its minus.
    const std::pair<const char*, const char*> parsed[] = {
        {"12.50", "12.5"},    {"+3", "3"},     {"-0.000", "0"},      {"1e3", "1000"},
        {"2.5E-3", "0.0025"}, {"-.5", "-0.5"}, {"007.0700", "7.07"},
    };
    for (const auto& [text, exact] : parsed)
        EXPECT_EQ(Decimal::Parse(text).value().Text(-1), exact) << text;
    // The whole text must be a number, so a good start such as "12abc" is not enough. "1e99999" is
    // well formed and is refused for its size. Currency signs and thousands separators belong to
    // the shown form and are not read back.
    for (const char* bad :
         {"", "-", ".", "1.2.3", "1e", "12abc", "1e99999", "$5", "1,000", "1e+-5", "1e--5"})
        EXPECT_FALSE(Decimal::Parse(bad)) << bad;
    const auto big = Decimal::Parse("12345678901234567890.000000000001").value();
    const auto bigger = Decimal::Parse("12345678901234567890.000000000002").value();
    EXPECT_LT(big, bigger); // one part in 10^32: no double tells these apart
    EXPECT_LT(Decimal::Parse("-2").value(), Decimal::Parse("-1.5").value());
    // Equality goes by value, not by the number of places written.
    EXPECT_EQ(Decimal::Parse("1.50").value(), Decimal::Parse("1.5").value());
}

TEST(FieldTypes, TimesAndTimestampsNormalizeForTheFilter) {
    // The normal form has fixed widths, a 24-hour clock and three decimals of a second, so
    // comparing two of them as text also orders them by time. Midnight is the special case: "12:00
    // am" becomes hour 00.
    const std::pair<const char*, const char*> times[] = {
        {"13:05", "13:05:00.000"},        {"1:05:09 PM", "13:05:09.000"},
        {"12:00 am", "00:00:00.000"},     {"00:00:00.25", "00:00:00.250"},
        {"23:59:59.999", "23:59:59.999"},
    };
    // The "?" stands in for a refusal, so a time that fails to parse shows as a mismatch and does
    // not throw.
    for (const auto& [text, normal] : times)
        EXPECT_EQ(NormalTime(text).value_or("?"), normal) << text;
    // With AM or PM the hour must lie in 1 to 12, so both "13 PM" and "0:30 AM" fail. A time needs
    // at least hours and minutes, and a fraction may follow only the seconds, with three digits at
    // most.
    for (const char* bad : {"", "24:00", "13:60", "1:2:3:4", "13 PM", "0:30 AM", "1:05:09.1234",
                            "12", "1:05.5", "ab:cd", "1:00 PMAM", "AM", ":05"})
        EXPECT_FALSE(NormalTime(bad)) << bad;
    EXPECT_EQ(NormalTimestamp("5/4/1996 1:05 PM").value_or("?"), "1996-05-04 13:05:00.000");
    // A date without a time means its midnight, and trailing blanks make no difference.
    EXPECT_EQ(NormalTimestamp("1996-05-04").value_or("?"), "1996-05-04 00:00:00.000");
    EXPECT_EQ(NormalTimestamp("1996-05-04  ").value_or("?"), "1996-05-04 00:00:00.000");
    // The form is right but the day does not exist, so the calendar is checked as well as the
    // digits.
    EXPECT_FALSE(NormalTimestamp("1996-02-30 10:00"));
    EXPECT_FALSE(NormalTimestamp("1996-05-04 25:00"));
}

// Binds a one-line design body to a table of every kind of field; the fault, or "".
std::string BindFault(const std::string& body) {
    const std::vector<bde::FieldDef> fields = {
        {"Name", FieldType::Alpha, 20},  {"Pay", FieldType::Currency},
        {"Exact", FieldType::Bcd, 4},    {"Id", FieldType::AutoIncrement},
        {"Notes", FieldType::Memo, 30},  {"Photo", FieldType::Graphic, 10},
        {"Start", FieldType::Timestamp}, {"Raw", FieldType::Bytes, 8},
    };
    ReportDesign design = ReadRsl("RSL 1\nTABLE T.DB\n" + body);
    try {
        BindDesign(design, fields, "C:\\T.DB");
    } catch (const DesignError& error) {
        return "line " + std::to_string(error.Line()) + ": " + error.what();
    }
    return "";
}

TEST(FieldTypes, AggregatesBindToTheTypesTheyFit) {
    // An empty fault means that the design binds. Memo, graphic and bytes fields may be shown by
    // FIELD but neither summed nor grouped on, while a timestamp can be grouped on but not summed.
    // COUNT names no field, so no type can be wrong for it.
    const std::pair<const char*, const char*> cases[] = {
        {"BAND RECORD 1in\nFIELD 0 0 1in 1in Photo\nFIELD 0 0 1in 1in Notes\n"
         "FIELD 0 0 1in 1in Raw\nFIELD 0 0 1in 1in Start\nEND\n",
         ""},
        {"BAND REPORTFOOTER 1in\nSUM 0 0 1in 1in Pay\nSUM 0 0 1in 1in Exact\n"
         "SUM 0 0 1in 1in Id\nCOUNT 0 0 1in 1in\nEND\n",
         ""},
        {"GROUP Start\nBAND GROUPFOOTER 1in\nSUM 0 0 1in 1in Pay\nEND\n", ""},
        {"BAND REPORTFOOTER 1in\nSUM 0 0 1in 1in Name\nEND\n",
         "line 4: SUM needs a number, currency or BCD field; \"Name\" is an alpha field"},
        {"BAND REPORTFOOTER 1in\nSUM 0 0 1in 1in Start\nEND\n",
         "line 4: SUM needs a number, currency or BCD field; \"Start\" is a timestamp field"},
        {"BAND REPORTFOOTER 1in\nSUM 0 0 1in 1in Photo\nEND\n",
         "line 4: SUM needs a number, currency or BCD field; \"Photo\" is a graphic field"},
        {"GROUP Notes\n", "line 3: GROUP cannot run on a memo or binary field; \"Notes\" is a "
                          "memo field"},
        {"GROUP Raw\n", "line 3: GROUP cannot run on a memo or binary field; \"Raw\" is a bytes "
                        "field"},
    };
    for (const auto& [body, fault] : cases)
        EXPECT_EQ(BindFault(body), fault) << body;
}

} // namespace
} // namespace paradox::report
