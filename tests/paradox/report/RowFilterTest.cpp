// The query string: which rows it keeps, and a clear fault for each bad query.

#include "platform/paradox/report/RowFilter.h"
#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/report/ReportFailure.h"

#include <gtest/gtest.h>

namespace paradox::report {
namespace {

// A row's fields are matched to these by position, so the order here and in kRows must agree.
// "Ship To" has a space so that the bracketed form of a name gets tested.
const std::vector<bde::FieldDef> kFields = {
    {"Customer", bde::FieldType::Alpha, 30}, {"Amount", bde::FieldType::Number, 0},
    {"Quantity", bde::FieldType::Short, 0},  {"OrderDate", bde::FieldType::Date, 0},
    {"Paid", bde::FieldType::Logical, 0},    {"Ship To", bde::FieldType::Alpha, 30},
};

// Values are the text a table gives, with an empty string for blank. The blanks are placed on
// purpose: row 2 has no Ship To, row 3 no Amount and no Paid.
const std::vector<Row> kRows = {
    {"Alder Supply Co.", "120.5", "3", "1995-01-19", "True", "Leeds"},
    {"Bramwell & Sons", "99", "12", "1995-03-02", "False", ""},
    {"Castlegate \"Printers\"", "", "1", "1996-05-04", "", "York"},
};

// Which of kRows (1-based, as a string of digits) the query keeps.
std::string Kept(const std::string& query) {
    // Parsed once and then asked about each row, so a filter must keep nothing from one row to the
    // next.
    const RowFilter filter = RowFilter::Parse(query, kFields);
    std::string kept;
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (filter.Matches(kRows[i]))
            kept += std::to_string(i + 1);
    return kept;
}

TEST(RowFilter, KeepsTheRowsTheQueryAsksFor) {
    // A doubled quote inside a text stands for one quote. Dates with slashes are month first:
    // "3/1/1995" is March 1, which leaves out row 1 of January 19; read as January 3 it would keep
    // all three rows. A blank Paid is neither TRUE nor FALSE, so row 3 is in neither answer. In
    // "NOT (Quantity = 1 OR Amount > 100)" the first part drops row 3 and the second row 1,
    // leaving 2. The last case keeps nothing but shows that a sign and an exponent are read.
    const std::pair<const char*, const char*> cases[] = {
        {"", "123"},
        {"   ", "123"},
        {"Customer = \"alder supply co.\"", "1"}, // text compares without regard to case
        {"customer <> \"Alder Supply Co.\"", "23"},
        {"Customer CONTAINS \"SONS\"", "2"},
        {"Customer = \"Castlegate \"\"Printers\"\"\"", "3"},
        {"Amount >= 99", "12"},
        {"Amount < 100", "2"},  // a blank number compares with no value
        {"Amount <> 99", "13"}, // but differs from each
        {"Amount = BLANK", "3"},
        {"Amount <> BLANK", "12"},
        {"Quantity > 2 AND Quantity <= 12", "12"},
        {"Quantity = 1 OR Amount > 100", "13"},
        {"NOT Quantity = 1", "12"},
        {"NOT (Quantity = 1 OR Amount > 100)", "2"},
        {"Quantity = 3 OR Quantity = 12 AND Amount > 100", "1"}, // AND binds tighter
        {"OrderDate >= \"3/1/1995\"", "23"},
        {"OrderDate < \"1996-05-04\"", "12"},
        {"Paid = TRUE", "1"},
        {"Paid = false", "2"},
        {"[Ship To] = \"York\"", "3"},
        {"[Ship To] = BLANK", "2"},
        {"Amount = -1e3", ""},
    };
    for (const auto& [query, kept] : cases)
        EXPECT_EQ(Kept(query), kept) << query;
}

// One field for each further type, in the order of the values in kTypedRows.
const std::vector<bde::FieldDef> kTypedFields = {
    {"Pay", bde::FieldType::Currency},      {"Exact", bde::FieldType::Bcd, 32},
    {"Starts", bde::FieldType::Time},       {"Stamp", bde::FieldType::Timestamp},
    {"Id", bde::FieldType::AutoIncrement},  {"Notes", bde::FieldType::Memo, 20},
    {"Photo", bde::FieldType::Graphic, 10},
};

// The two Exact values are 1e-32 and 2e-32. Row 3 is blank but for Id and Notes, so it shows how
// each type treats a blank.
const std::vector<Row> kTypedRows = {
    {"1234.5", "0.00000000000000000000000000000001", "09:30:00", "1996-05-04 13:05:09", "1",
     "Ships by rail", "<512 bytes>"},
    {"-20", "0.00000000000000000000000000000002", "13:05:09.250", "1996-05-04 00:00:00", "2", "",
     ""},
    {"", "", "", "", "3", "Café order", ""},
};

// Works as Kept does, on the typed fields and rows.
std::string KeptTyped(const std::string& query) {
    const RowFilter filter = RowFilter::Parse(query, kTypedFields);
    std::string kept;
    for (std::size_t i = 0; i < kTypedRows.size(); ++i)
        if (filter.Matches(kTypedRows[i]))
            kept += std::to_string(i + 1);
    return kept;
}

TEST(RowFilter, ComparesEachTypeByItsValue) {
    // The bound 1.5e-32 lies between the two Exact values and so keeps row 2 alone. Fractions of a
    // second count: "13:05:09" does not equal 13:05:09.250. Seconds left out are zero, so 13:05:09
    // is later than "13:05" and row 1 is kept. "1:00 PM" is 13:00, which 09:30 is before and 13:05
    // is not.
    const std::pair<const char*, const char*> cases[] = {
        {"Pay > 1000", "1"},
        {"Pay < 0", "2"},
        {"Pay = BLANK", "3"},
        // 32 decimals: equal as doubles would be, apart exactly
        {"Exact > 0.000000000000000000000000000000015", "2"},
        {"Exact = 1e-32", "1"},
        {"Starts < \"1:00 PM\"", "1"},
        {"Starts >= \"13:05:09.25\"", "2"},
        {"Starts = \"13:05:09\"", ""},
        {"Stamp = \"5/4/1996\"", "2"}, // a date alone is midnight
        {"Stamp > \"1996-05-04 13:05\"", "1"},
        {"Id >= 2", "23"},
        {"Notes CONTAINS \"RAIL\"", "1"},
        {"Notes CONTAINS \"café\"", "3"},
        {"Notes CONTAINS \"CAFÉ\"", "3"}, // case ignored beyond ASCII too
        {"Notes = \"café ORDER\"", "3"},
        {"Notes = BLANK", "2"},
        {"Photo <> BLANK", "1"},
    };
    for (const auto& [query, kept] : cases)
        EXPECT_EQ(KeptTyped(query), kept) << query;
    const std::pair<const char*, const char*> faults[] = {
        {"Photo = \"x\"", "a binary field compares only with BLANK"},
        {"Pay CONTAINS \"1\"", "CONTAINS needs a text field"},
        {"Starts = \"25:00\"", "expected a time in quotes"},
        {"Starts = 13", "expected a time in quotes"},
        {"Stamp = \"1996-05-04 9:99\"", "expected a date and time in quotes"},
        {"Exact = \"1\"", "expected a number for a number field"},
        {"Notes = 1", "expected a text in quotes"},
    };
    for (const auto& [query, says] : faults) {
        // Parse alone must throw, before any row is seen. The line after it is reached just when a
        // bad query was accepted, and an exception of another type escapes and fails the test.
        try {
            RowFilter::Parse(query, kTypedFields);
            ADD_FAILURE() << "accepted: " << query;
        } catch (const ReportFailure& failure) {
            EXPECT_NE(std::string(failure.what()).find(says), std::string::npos)
                << query << " -> " << failure.what();
        }
    }
}

TEST(RowFilter, ABadQueryIsAFailureNamingWhereItWentWrong) {
    // Columns count from 1, and a query that ends too soon is faulted one past its end: "Customer"
    // has 8 characters, so column 9. A bad value is faulted where it starts: in "Amount = 1; DROP
    // TABLE" the text "1;" is read as one word at column 10 and is no number. February 30 has the
    // right form but is no date.
    const std::pair<const char*, const char*> cases[] = {
        {"Colour = \"red\"", "the table has no field \"Colour\" at column 1"},
        {"Customer", "expected =, <>, <, <=, >, >= or CONTAINS at column 9"},
        {"Customer = ", "expected a text in quotes for a text field at column 12"},
        {"Customer = Alder", "expected a text in quotes"},
        {"Customer = \"Alder", "no closing quote"},
        {"Amount = \"12\"", "expected a number for a number field"},
        {"Amount = 12abc", "expected a number"},
        {"Amount CONTAINS 1", "CONTAINS needs a text field"},
        {"Amount > BLANK", "BLANK compares only with = or <>"},
        {"OrderDate = \"1995-02-30\"", "expected a date in quotes"},
        {"Paid = YES", "expected TRUE or FALSE"},
        {"Paid > TRUE", "compare only with = or <>"},
        {"(Amount = 1", "expected \")\""},
        {"Amount = 1 Quantity = 2", "unexpected \"Quantity\""},
        {"Amount = 1 AND", "expected a field name at column 15"},
        {"[Ship To = \"x\"", "no closing ]"},
        {"Amount = 1; DROP TABLE", "expected a number for a number field at column 10"},
    };
    for (const auto& [query, says] : cases) {
        try {
            RowFilter::Parse(query, kFields);
            ADD_FAILURE() << "accepted: " << query;
        } catch (const ReportFailure& failure) {
            // One code serves for every bad query; the text alone tells them apart, so it must
            // name the fault and repeat the query.
            EXPECT_EQ(failure.Code(), pal::hostcode::BadQuery);
            const std::string text = failure.what();
            EXPECT_NE(text.find(says), std::string::npos) << query << " -> " << text;
            EXPECT_NE(text.find(query), std::string::npos) << "the text quotes the query";
        }
    }
}

TEST(RowFilter, NestingIsBoundedWithAClearFault) {
    // Wraps one simple condition in `depth` openings and as many closings; an empty `close` suits
    // a bare NOT.
    auto nested = [](int depth, const std::string& open, const std::string& close) {
        std::string query;
        for (int i = 0; i < depth; ++i)
            query += open;
        query += "Quantity = 1";
        for (int i = 0; i < depth; ++i)
            query += close;
        return query;
    };
    EXPECT_EQ(Kept(nested(64, "(", ")")), "3");
    // NOT and the parenthesis count as a level each, so 32 pairs make exactly the 64 allowed.
    EXPECT_EQ(Kept(nested(32, "NOT (", ")")), "3") << "an even number of NOTs";
    // The column is that of the 65th level. Bare parentheses reach it at column 65. "NOT " is 4
    // characters, so 64 x 4 + 1 = 257. "NOT (" is 5 characters for two levels, so 32 pairs fill
    // 160 columns and the next NOT stands at 161.
    const std::pair<std::string, const char*> deep[] = {
        {nested(65, "(", ")"), "column 65"},
        {nested(100000, "(", ")"), "column 65"}, // no longer a stack overflow
        {nested(100000, "NOT ", ""), "column 257"},
        {nested(50000, "NOT (", ")"), "column 161"},
    };
    for (const auto& [query, column] : deep) {
        try {
            RowFilter::Parse(query, kFields);
            ADD_FAILURE() << "accepted " << query.size() << " characters";
        } catch (const ReportFailure& failure) {
            EXPECT_EQ(failure.Code(), pal::hostcode::BadQuery);
            // The limit must be met while reading inward, before the missing or matching closings
            // matter.
            const std::string text = failure.what();
            EXPECT_NE(text.find("nest deeper than 64 levels at " + std::string(column)),
                      std::string::npos)
                << text.substr(0, 400);
            // The longest query here has 400,000 characters, while the short ones in the test
            // above are quoted whole.
            EXPECT_LT(text.size(), 400u) << "a long query is quoted by its start";
        }
    }
}

} // namespace
} // namespace paradox::report
