// Paradox's print-info record filled from the link table's rows.

#include "AgentFixture.h"

namespace agent_test {
namespace {

using namespace pal::printinfo;
using Fields = std::vector<std::pair<const char*, pal::Value>>;

// Expected records are built as the caller's record with the changed fields laid over it, so one
// comparison shows both that the right fields were filled and that the others were left alone.
class PrintInfoTest : public AgentTest {
protected:
    // What the caller had in the record before: every row that is not there leaves it.
    static pal::Record CallersRecord() {
        // These values are picked to be noticed when they are lost: no case expects 9 copies,
        // panel option 0 or restart option 4 from a row.
        pal::Record info = pal::NewReportPrintInfo();
        info[NCopies] = std::int16_t{9};
        info[Orient] = std::int16_t{1};
        info[PanelOptions] = std::int16_t{0};
        info[RestartOptions] = std::int16_t{4};
        return info;
    }
    static pal::Record With(const Fields& fields) {
        pal::Record info = CallersRecord();
        for (const auto& [name, value] : fields)
            info[name] = value;
        return info;
    }
    // Runs GetReportPrintInfo on a table of the handle and the given rows.
    pal::Value Fill(const std::vector<LinkRow>& rows, pal::Value& info) {
        // The handle row comes first in the table so that the library's Init finds a component to
        // report to.
        std::vector<LinkRow> table{HandleRow()};
        table.insert(table.end(), rows.begin(), rows.end());
        WriteLinkTable(table);
        const pal::Value library = InitedLibrary();
        return Call(library, "GetReportPrintInfo", {pal::Arg::Ref(info)});
    }
};

// The type is "String" even for numbers and flags; the tests expect the value's text to be
// converted according to the field it fills.
LinkRow Row(const char* property, const char* value) {
    return {property, "String", value, ""};
}

TEST_F(PrintInfoTest, RowsFillTheirFieldsAndMissingRowsLeaveTheCallersValues) {
    const LinkRow name = Row("ReportName", "SALES.RSL");
    const LinkRow path = Row("ReportPath", "C:\\REPORTS\\");
    // The path ends in a backslash and the name is simply put after it. The cases hold the two
    // rows in either order, so their order in the table does not matter.
    const pal::Value sales("C:\\REPORTS\\SALES.RSL");
    struct Case {
        const char* name;
        std::vector<LinkRow> rows;
        pal::Record expected;
    };
    // Coded rows do not carry the record's own numbers. Orient "2" becomes 1 and "1" becomes 2;
    // PanelOptions "3" becomes 2, while "2" and "1" both become 1; RestartOptions "0" becomes 1,
    // "1" becomes 0 and "3" stays 3. A code outside the known ones, such as Orient "0" or
    // PanelOptions "4", leaves the caller's value. So does " 1", whose space keeps it from
    // matching "1".
    const Case cases[] = {
        {"name and path only", {name, path}, With({{Name, sales}})},
        {"a name without a path row stands alone", {name}, With({{Name, pal::Value("SALES.RSL")}})},
        {"every row",
         {Row("EndPage", "65535"), Row("MakeCopies", "0"), Row("MasterTable", "ORDERS.DB"), path,
          name, Row("NCopies", "3"), Row("Orient", "2"), Row("PageIncrement", "2"),
          Row("PanelOptions", "3"), Row("PrintBackwards", "1"), Row("QueryString", "Name = 'x'"),
          Row("RestartOptions", "0"), Row("StartPage", "4"), Row("StartPageNum", "7"),
          Row("XOffset", "-5"), Row("YOffset", "2147483647")},
         With({{Name, sales},
               {EndPage, pal::Value(65535)},
               {MakeCopies, pal::Value(false)},
               {MasterTable, pal::Value("ORDERS.DB")},
               {NCopies, pal::Value(std::int16_t{3})},
               {Orient, pal::Value(std::int16_t{1})},
               {PageIncrement, pal::Value(std::int16_t{2})},
               {PanelOptions, pal::Value(std::int16_t{2})},
               {PrintBackwards, pal::Value(true)},
               {QueryString, pal::Value("Name = 'x'")},
               {RestartOptions, pal::Value(std::int16_t{1})},
               {StartPage, pal::Value(4)},
               {StartPageNum, pal::Value(7)},
               {XOffset, pal::Value(-5)},
               {YOffset, pal::Value(2147483647)}})},
        {"Orient 0 is no orientation",
         {name, Row("Orient", "0")},
         With({{Name, pal::Value("SALES.RSL")}})},
        {"Orient 1 is landscape",
         {name, Row("Orient", "1")},
         With({{Name, pal::Value("SALES.RSL")}, {Orient, pal::Value(std::int16_t{2})}})},
        {"overflow pages are horizontal panels",
         {name, Row("PanelOptions", "2")},
         With({{Name, pal::Value("SALES.RSL")}, {PanelOptions, pal::Value(std::int16_t{1})}})},
        {"horizontal panels",
         {name, Row("PanelOptions", "1")},
         With({{Name, pal::Value("SALES.RSL")}, {PanelOptions, pal::Value(std::int16_t{1})}})},
        {"PanelOptions 4 is none of them",
         {name, Row("PanelOptions", "4")},
         With({{Name, pal::Value("SALES.RSL")}})},
        {"lock",
         {name, Row("RestartOptions", "1")},
         With({{Name, pal::Value("SALES.RSL")}, {RestartOptions, pal::Value(std::int16_t{0})}})},
        {"no lock, restart, return",
         {name, Row("RestartOptions", "3")},
         With({{Name, pal::Value("SALES.RSL")}, {RestartOptions, pal::Value(std::int16_t{3})}})},
        {"a coded row is compared as text",
         {name, Row("RestartOptions", " 1")},
         With({{Name, pal::Value("SALES.RSL")}})},
        {"any number but 0 makes copies",
         {name, Row("MakeCopies", "2")},
         With({{Name, pal::Value("SALES.RSL")}, {MakeCopies, pal::Value(true)}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each case, since the call writes into the variable it is given.
        pal::Value info = CallersRecord();
        EXPECT_EQ(Fill(c.rows, info), pal::Value(true));
        EXPECT_EQ(info, pal::Value(c.expected));
        // A code that matches nothing is passed over without an error report.
        EXPECT_TRUE(host.posted.empty());
        EXPECT_EQ(host.Cursors().OpenCount(), 0u);
    }
}

TEST_F(PrintInfoTest, AMissingReportNameStopsTheFillingAndReportsCode0) {
    pal::Value info = CallersRecord();
    // The table has a path but no name. What was filled before the name was needed stays filled,
    // but NCopies keeps the caller's 9 although its row says 3.
    EXPECT_EQ(Fill({Row("EndPage", "5"), Row("MakeCopies", "0"), Row("MasterTable", "T.DB"),
                    Row("ReportPath", "C:\\REPORTS\\"), Row("NCopies", "3")},
                   info),
              pal::Value(false));
    EXPECT_EQ(info, pal::Value(With({{EndPage, pal::Value(5)},
                                     {MakeCopies, pal::Value(false)},
                                     {MasterTable, pal::Value("T.DB")}})));
    EXPECT_EQ(Messages(), (MessageList{{WmParadoxError, 0}}));
    // Code 0 is treated like the others: it is posted, and it is written as the tag "0".
    EXPECT_EQ(LinkTableRows().back(),
              ErrorRow(0, "The report name supplied to Quillon is blank.  Cannot print report."));
}

TEST_F(PrintInfoTest, AValueThatIsNotANumberIsTheHostsConversionFailure) {
    // Three ways to fail: no digits, no text at all, and a number outside the 16-bit range. The
    // last depends on the field, since EndPage takes 65535 in the test above.
    for (const char* value : {"x", "", "70000"}) {
        SCOPED_TRACE(value);
        // The host outlives each round of the loop, so the message of the round before has to go.
        host.posted.clear();
        pal::Value info = CallersRecord();
        EXPECT_EQ(
            Fill({Row("EndPage", "5"), Row("MakeCopies", value), Row("ReportName", "R")}, info),
            pal::Value(false));
        // The fill ends at the bad value: EndPage, read before it, is kept, and the report name
        // after it never reaches the record.
        EXPECT_EQ(info, pal::Value(With({{EndPage, pal::Value(5)}})));
        // As with Init, the component receives the host's code minus 1.
        EXPECT_EQ(Messages(), (MessageList{{WmParadoxError, pal::hostcode::Conversion - 1}}));
    }
}

TEST_F(PrintInfoTest, WithoutTheLinkTableNothingIsFilled) {
    WriteLinkTable({HandleRow()});
    const pal::Value library = InitedLibrary();
    // Init has already read the handle, so the error can still be posted once the file is gone.
    std::filesystem::remove(host.LinkTablePath());
    pal::Value info = CallersRecord();
    EXPECT_EQ(Call(library, "GetReportPrintInfo", {pal::Arg::Ref(info)}), pal::Value(false));
    // The failure comes before the first field is written, so the caller's record comes back
    // unchanged.
    EXPECT_EQ(info, pal::Value(CallersRecord()));
    EXPECT_EQ(Messages(), (MessageList{{WmParadoxError, 105}}));
}

} // namespace
} // namespace agent_test
