// The quick report of a table: the design made from its fields, and printing it by naming
// the table where a design would be named; and every type of a table pxlib wrote, shown,
// summed and filtered.

#include "platform/paradox/report/QuickReport.h"
#include "platform/paradox/api/ErrorCodes.h"
#include "tests/paradox/report/PrintFixture.h"
#include "tests/paradox/report/PxlibTable.h"

#include "PxlibFiles.h"

extern "C" { // the header declares C functions without saying so
#include <paradox.h>
}

#include <cctype>

namespace paradox::test {
namespace {

using namespace report;
using bde::FieldType;

// Gives the first object of that kind whose text matches exactly, or null. The pointer leads into
// the band, so the design must outlive it; that is why the tests keep the design in a variable
// before looking anything up.
const DesignObject* Named(const Band& band, ObjectKind kind, const std::string& text) {
    for (const DesignObject& object : band.objects)
        if (object.kind == kind && object.text == text)
            return &object;
    return nullptr;
}

TEST(QuickReportDesign, HasAColumnPerFieldSizedFromItsWidth) {
    const std::vector<bde::FieldDef> fields = {
        {"Name", FieldType::Alpha, 30},
        {"Qty", FieldType::Short},
        {"Price", FieldType::Currency},
        {"Odd {name}", FieldType::Alpha, 2},
    };
    // The design carries the full path of the table, while its title shows only the file's name
    // without folder and extension, STOCK.
    const ReportDesign design = QuickReport("C:\\DATA\\STOCK.DB", fields);
    EXPECT_EQ(design.table, "C:\\DATA\\STOCK.DB");
    EXPECT_EQ(design.orientation, Orientation::Portrait);
    const Band* header = design.BandOf(BandKind::PageHeader);
    const Band* record = design.BandOf(BandKind::Record);
    const Band* title = design.BandOf(BandKind::ReportHeader);
    const Band* foot = design.BandOf(BandKind::PageFooter);
    ASSERT_TRUE(header && record && title && foot);
    EXPECT_TRUE(Named(*title, ObjectKind::Text, "STOCK"));
    EXPECT_TRUE(Named(*foot, ObjectKind::Text, "Page {PAGE}"));
    // Braces in a design's text mark something to fill in, as in "Page {PAGE}", so an opening
    // brace that belongs to a field's name is doubled. The closing one stays single.
    EXPECT_TRUE(Named(*header, ObjectKind::Text, "Odd {{name}")) << "a brace is shown as one";

    const DesignObject* name = Named(*record, ObjectKind::Field, "Name");
    const DesignObject* qty = Named(*record, ObjectKind::Field, "Qty");
    const DesignObject* price = Named(*record, ObjectKind::Field, "Price");
    ASSERT_TRUE(name && qty && price);
    EXPECT_GT(name->width, 2 * qty->width);
    EXPECT_GT(qty->x, name->x + name->width) << "columns side by side, apart";
    EXPECT_GT(price->x, qty->x + qty->width);
    EXPECT_EQ(name->align, Align::Left);
    EXPECT_EQ(price->align, Align::Right);
    // Heading and value start at the same x, which keeps a right-aligned number under its own
    // name.
    EXPECT_EQ(Named(*header, ObjectKind::Text, "Price")->x, price->x) << "its name above it";
    // "Odd {name}" has 10 characters, at 110 a character, though its values are at most 2
    // characters long. The doubled brace adds nothing to the count.
    EXPECT_GE(Named(*header, ObjectKind::Text, "Odd {{name}")->width, 10 * 110)
        << "a column is at least as wide as its name";
}

TEST(QuickReportDesign, TurnsToLandscapeWhenTheColumnsNeedIt) {
    // Six short alpha columns still fit upright paper; six timestamps added to the same list push
    // it over, so the two checks bracket the point where the paper turns.
    std::vector<bde::FieldDef> fields;
    for (int i = 0; i < 6; ++i)
        fields.push_back({"Field" + std::to_string(i), FieldType::Alpha, 10});
    EXPECT_EQ(QuickReport("C:\\T.DB", fields).orientation, Orientation::Portrait);
    for (int i = 6; i < 12; ++i)
        fields.push_back({"Field" + std::to_string(i), FieldType::Timestamp});
    const ReportDesign wide = QuickReport("C:\\T.DB", fields);
    EXPECT_EQ(wide.orientation, Orientation::Landscape);
    const Band* foot = wide.BandOf(BandKind::PageFooter);
    const DesignObject* page = Named(*foot, ObjectKind::Text, "Page {PAGE}");
    // Positions count from the left margin, so the right edge is the landscape width less both
    // margins: 15840 - 720 - 720 = 14400.
    EXPECT_EQ(page->x + page->width, 15840 - 720 - 720) << "the number at the paper's right margin";
}

// Only the extension of the last path component counts, in either case. The refused names probe
// the near misses: another extension, a folder ending in .DB, an extension that merely begins with
// DB, and a file called DB without a dot.
TEST(QuickReportDesign, IsChosenByTheTablesExtension) {
    for (const char* name : {"C:\\DATA\\CUSTOMER.DB", "customer.db", "C:\\A.B\\X.Db"})
        EXPECT_TRUE(NamesTable(name)) << name;
    for (const char* name :
         {"C:\\DATA\\CUSTOMER.RSL", "C:\\DATA.DB\\CUSTOMER", "CUSTOMER.DBF", "C:\\DATA\\DB"})
        EXPECT_FALSE(NamesTable(name)) << name;
}

// The text of every sheet of the last job, one after the other, each run of blanks one.
std::string PrintedText() {
    // Layout padding and line ends both shrink to one blank, so a phrase can be searched for
    // without knowing how far apart its words were set. The check looks at the end of the whole
    // text, so a run that crosses from one sheet to the next also becomes one blank.
    std::string text;
    for (const std::string& page : ReadPdf(LastPrintedFile()).texts)
        for (const char c : page)
            if (!(std::isspace(static_cast<unsigned char>(c)) && !text.empty() &&
                  text.back() == ' '))
                text += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
    return text;
}

class QuickReportPrint : public PrintFixture {};

TEST_F(QuickReportPrint, PrintsEveryFieldsNameAndValue) {
    // Six named fields and five notes make eleven columns. The values below go by position, so
    // "first" lands in Note0 and "last" in Note4, the outermost of the notes; the second row is
    // blank but for its name.
    std::vector<bde::FieldDef> fields = {
        {"Customer", FieldType::Alpha, 24}, {"Orders", FieldType::Short},
        {"Total", FieldType::Number},       {"Since", FieldType::Date},
        {"Active", FieldType::Logical},     {"Account", FieldType::Long},
    };
    for (int i = 0; i < 5; ++i)
        fields.push_back({"Note" + std::to_string(i), FieldType::Alpha, 6});
    WriteTable(
        "C:\\DATA\\CUSTOMER.DB", fields,
        {{"Alder Supply", "3", "120.5", "1995-01-19", "True", "70001", "first", "", "", "", "last"},
         {"Bramwell", "", "", "", "", "", "", "", "", "", ""}});
    Print(PrintInfo("C:\\DATA\\CUSTOMER.DB"));
    EXPECT_EQ(LastPrintedFile().filename(), "CUSTOMER0001.PDF");
    const PdfFile pdf = ReadPdf(LastPrintedFile());
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_GT(pdf.width, pdf.height) << "eleven columns need landscape";
    const std::string& text = pdf.texts.at(0);
    for (const char* shown :
         {"CUSTOMER", "Customer", "Orders", "Since", "Note4", "Alder Supply", "120.5", "1/19/1995",
          "True", "70001", "first", "last", "Bramwell", "Page 1"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
    // A word's x is its left edge, in points like the page width. At 72 points to the inch, 36
    // keeps the last half inch of the paper free of any word's start.
    for (const PdfWord& word : PdfWords(LastPrintedFile(), 1))
        EXPECT_LT(word.x, pdf.width - 36) << word.text << " lies within the right margin";
}

// Follows the order in which columns give up width when even landscape is too narrow: alpha
// columns first, then the memo, with no column going below its name. Short columns and timestamps
// keep what they need.
TEST(QuickReportDesign, NarrowsTheWidestTextColumnsToFitLandscapePaper) {
    std::vector<bde::FieldDef> fields;
    // Eight columns of 40 characters ask for 8 * 40 * 110 = 35200, far beyond the 14400 there is.
    // With the memo at 4400, X at 220 and the timestamp at 2860 or more, at most 6920 is left for
    // the eight, or 865 each.
    for (int i = 0; i < 8; ++i)
        fields.push_back({"Text" + std::to_string(i), FieldType::Alpha, 40});
    fields.push_back({"X", FieldType::Alpha, 2});
    fields.push_back({"Stamp", FieldType::Timestamp});
    fields.push_back({"Notes", FieldType::Memo, 20});
    const ReportDesign design = QuickReport("C:\\WIDE.DB", fields);
    EXPECT_EQ(design.orientation, Orientation::Landscape);
    const Band* record = design.BandOf(BandKind::Record);
    const Band* header = design.BandOf(BandKind::PageHeader);
    const std::int32_t room = 15840 - 720 - 720;
    for (const bde::FieldDef& field : fields) {
        const DesignObject* column = Named(*record, ObjectKind::Field, field.name);
        ASSERT_TRUE(column) << field.name;
        EXPECT_LE(column->x + column->width, room) << field.name << " lies on the paper";
        // The heading is narrowed together with its column, or names and values would drift apart.
        EXPECT_EQ(Named(*header, ObjectKind::Text, field.name)->width, column->width);
        EXPECT_GE(column->width, static_cast<std::int32_t>(field.name.size()) * 110)
            << "no narrower than its name";
    }
    EXPECT_EQ(Named(*record, ObjectKind::Field, "X")->width, 2 * 110)
        << "a column narrower than the rest keeps its width";
    EXPECT_GE(Named(*record, ObjectKind::Field, "Stamp")->width, 26 * 110)
        << "a timestamp cut short would read as another";
    // The memo's natural width is 40 characters, whatever the 20 in its definition.
    EXPECT_EQ(Named(*record, ObjectKind::Field, "Notes")->width, 40 * 110)
        << "a memo, which grows its rows when narrowed, keeps its width while alpha gives way";

    // Now the alpha columns cannot make enough room. At 110 a character their names alone need 10
    // * 550 + 6 * 660 = 9460; with 220 for X and 2860 for the timestamp, 1860 is left for the
    // memo, less than its 4400.
    for (int i = 8; i < 16; ++i)
        fields.push_back({"Text" + std::to_string(i), FieldType::Alpha, 40});
    const ReportDesign wider = QuickReport("C:\\WIDER.DB", fields);
    const DesignObject* notes = Named(*wider.BandOf(BandKind::Record), ObjectKind::Field, "Notes");
    EXPECT_LT(notes->width, 40 * 110) << "a memo gives way once alpha can give no more";
    EXPECT_LE(notes->x + notes->width, room);
}

// Eleven fields, a memo among them, much wider than landscape paper at their own widths.
void WriteWideTable(const std::filesystem::path& db, int rows) {
    using bde::testing::PxField;
    const std::vector<PxField> fields = {
        {"Customer", pxfAlpha, 40},  {"Street", pxfAlpha, 40},   {"City", pxfAlpha, 30},
        {"Region", pxfAlpha, 30},    {"Country", pxfAlpha, 30},  {"Phone", pxfAlpha, 24},
        {"Balance", pxfCurrency, 8}, {"Since", pxfDate, 4},      {"Updated", pxfTimestamp, 8},
        {"Active", pxfLogical, 1},   {"Notes", pxfMemoBLOb, 20},
    };
    // Dates and times are given as raw numbers: 728783 is the day 5/4/1996, and 62966898309000 is
    // that day times 86400000 plus 47109000 milliseconds, which is 1:05:09 PM. The row number at
    // the end of each text tells the rows apart.
    std::vector<std::vector<bde::testing::PxInput>> values;
    for (int i = 1; i <= rows; ++i) {
        const std::string n = std::to_string(i);
        values.push_back({"Customer" + n, "Street" + n, "City" + n, "Region" + n, "Country" + n,
                          "Phone" + n, "1234.5", "728783", "62966898309000", "1",
                          "Ships by rail to the northern depots every second week " + n});
    }
    std::filesystem::path mb = db;
    mb.replace_extension(".MB");
    // The host path is only computed by the caller, so the folder may not exist yet. A second call
    // finds it there and goes on.
    std::filesystem::create_directories(db.parent_path());
    bde::testing::WriteWithPxlib(db, fields, values, 1252, mb);
}

TEST_F(QuickReportPrint, ShowsEveryColumnOfATableWiderThanThePaper) {
    // Two rows keep the report to one sheet, so the words of page 1 checked below are all the
    // words there are.
    WriteWideTable(HostPath("C:\\DATA\\WIDE.DB"), 2);
    Print(PrintInfo("C:\\DATA\\WIDE.DB"));
    PdfFile pdf = ReadPdf(LastPrintedFile());
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_GT(pdf.width, pdf.height);
    // Finding "5/4/1996 1:05:09 PM" and "week 2" whole shows that the timestamp was not cut and
    // that the memo was printed to its end.
    const std::string text = PrintedText();
    for (const char* shown :
         {"Customer", "Street",    "City",      "Region",   "Country",
          "Phone",    "Balance",   "Since",     "Updated",  "Active",
          "Notes",    "Customer2", "Street2",   "City2",    "Region2",
          "Country2", "Phone2",    "$1,234.50", "5/4/1996", "5/4/1996 1:05:09 PM",
          "True",     "Ships",     "week 2"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
    for (const PdfWord& word : PdfWords(LastPrintedFile(), 1))
        EXPECT_LT(word.x, pdf.width - 36) << word.text << " lies within the right margin";

    // A row is as tall as its memo's lines, four in its column: some ten rows a page, each
    // row once, no page without rows.
    WriteWideTable(HostPath("C:\\DATA\\WIDE.DB"), 120);
    Print(PrintInfo("C:\\DATA\\WIDE.DB"));
    pdf = ReadPdf(LastPrintedFile());
    // The bounds are 6 and 24 pages, an average of 5 to 20 rows a page. They leave room for small
    // changes in line height but catch rows squeezed together or pages left nearly empty.
    EXPECT_GE(pdf.pages, 120 / 20);
    EXPECT_LE(pdf.pages, 120 / 5);
    for (const std::string& page : pdf.texts)
        EXPECT_NE(page.find("Ships by rail"), std::string::npos) << "no page without rows:\n"
                                                                 << page;
    const std::string all = PrintedText();
    int memos = 0;
    // The phrase opens each row's memo and occurs once in it, so its count is the count of rows
    // printed. Fewer than 120 means a row was lost at a page break, more means one was repeated.
    for (std::size_t at = all.find("Ships by rail"); at != std::string::npos;
         at = all.find("Ships by rail", at + 1))
        ++memos;
    EXPECT_EQ(memos, 120);
}

TEST_F(QuickReportPrint, PreviewsFiltersTakesAMasterTableAndFailsForAMissingTable) {
    WriteTable("C:\\DATA\\PARTS.DB", {{"Part", FieldType::Alpha, 10}, {"Qty", FieldType::Short}},
               {{"bolt", "4"}, {"nut", "9"}});
    // The query keeps nut with 9 and drops bolt with 4.
    Print(PrintInfo("C:\\DATA\\PARTS.DB", {{pal::printinfo::QueryString, pal::Value("Qty > 5")}}));
    const std::string text = ReadPdf(LastPrintedFile()).texts.at(0);
    EXPECT_NE(text.find("nut"), std::string::npos);
    EXPECT_EQ(text.find("bolt"), std::string::npos);

    ASSERT_TRUE(service.OpenPreview(report, PrintInfo("C:\\DATA\\PARTS.DB"))) << errors.Message();
    EXPECT_EQ(service.Title(report), "PARTS.DB") << "the preview is titled as the table";
    service.Close(report);

    WriteTable("C:\\DATA\\SPARE.DB", {{"Part", FieldType::Alpha, 10}, {"Qty", FieldType::Short}},
               {{"washer", "7"}});
    // The columns still come from PARTS.DB, but the rows are read from SPARE.DB. The bare name is
    // looked up in the folder of the table that was named, as the full path in the message further
    // down shows.
    Print(PrintInfo("C:\\DATA\\PARTS.DB", {{pal::printinfo::MasterTable, pal::Value("SPARE.DB")}}));
    EXPECT_NE(ReadPdf(LastPrintedFile()).texts.at(0).find("washer"), std::string::npos);
    WriteTable("C:\\DATA\\NAMES.DB", {{"Part", FieldType::Alpha, 10}}, {{"pin"}});
    // NAMES.DB has Part but no Qty, so a column of the design has nothing to read. The message
    // names the design first, here the table it was made from, and then the table that lacks the
    // field.
    EXPECT_FALSE(
        service.Print(report, PrintInfo("C:\\DATA\\PARTS.DB",
                                        {{pal::printinfo::MasterTable, pal::Value("NAMES.DB")}})));
    EXPECT_EQ(errors.Code(), pal::hostcode::ReportDesign);
    EXPECT_EQ(errors.Message(),
              "C:\\DATA\\PARTS.DB: the table C:\\DATA\\NAMES.DB has no field \"Qty\"");

    // A table stands where a design would be named, so a missing one is reported as a missing
    // report.
    EXPECT_FALSE(service.Print(report, PrintInfo("C:\\DATA\\NONE.DB")));
    EXPECT_EQ(errors.Code(), pal::hostcode::ReportNotFound);
    EXPECT_EQ(errors.Message(), "The report C:\\DATA\\NONE.DB does not exist.");
}

TEST_F(QuickReportPrint, ShowsEveryTypeOfATableAnotherProgramWrote) {
    WriteEveryTypeTable(HostPath("C:\\WORK\\EVERY.DB"));
    // Thirteen columns, most of them numbers and times that cannot give way, are wider than
    // landscape paper: they are set in smaller type, and all print on the paper.
    Print(PrintInfo("C:\\WORK\\EVERY.DB"));
    const std::string text = PrintedText();
    // The expected texts follow from the three rows: -0.75 in a currency field shows as ($0.75),
    // 250 milliseconds after midnight as 12:00:00.250 AM, a BCD value with all 4 of its decimals,
    // and raw bytes as their number only.
    for (const char* shown :
         {"Alder", "70001", "0.5", "$1,234.50", "($0.75)", "True", "False", "5/4/1996",
          "12/31/2001", "1:05:09 PM", "12:00:00.250 AM", "5/4/1996 1:05:09 PM", "12.3400",
          "-0.5000", "<4 bytes>", "Ships by rail", "Notes", "Exact", "Stamp"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
}

TEST_F(QuickReportPrint, DesignsSumAndFilterEveryTypeAnotherProgramWrote) {
    WriteEveryTypeTable(HostPath("C:\\WORK\\EVERY.DB"));
    // The design names its table without a folder; both files lie in C:\WORK.
    WriteMachineFile("C:\\WORK\\TOTALS.RSL", R"(RSL 1
TABLE EVERY.DB
BAND RECORD 0.3in
  FIELD 0 0 1in 0.3in Name
  FIELD 1in 0 2in 0.3in Notes
END
BAND REPORTFOOTER 0.3in
  TEXT 0 0 0.6in 0.3in "Totals"
  SUM 0.6in 0 1.4in 0.3in Pay
  SUM 2in 0 1.4in 0.3in Exact
  SUM 3.4in 0 1in 0.3in Ratio
  COUNT 4.4in 0 0.6in 0.3in
  TEXT 5in 0 0.4in 0.3in "rows"
END
)");
    Print(PrintInfo("C:\\WORK\\TOTALS.RSL"));
    std::string text = PrintedText();
    // Pay is 1234.5 - 0.75, Exact is 12.34 - 0.5 and Ratio is 0.5 - 1.25. Cole's blanks add
    // nothing to the sums, yet the row is counted.
    EXPECT_NE(text.find("Totals $1,233.75 11.8400 -0.75 3 rows"), std::string::npos) << text;
    // Each half of the query brings in one row: Alder by its memo, where "rail" matches in another
    // case, and Brook by its time a quarter second past midnight. Alder's 1:05 PM does not meet
    // the second half.
    Print(PrintInfo("C:\\WORK\\TOTALS.RSL",
                    {{pal::printinfo::QueryString,
                      pal::Value("Notes CONTAINS \"RAIL\" OR Starts < \"1:00 AM\"")}}));
    text = PrintedText();
    EXPECT_NE(text.find("Alder"), std::string::npos);
    EXPECT_NE(text.find("Brook"), std::string::npos);
    EXPECT_EQ(text.find("Cole"), std::string::npos) << "a blank time is before no time";
    // Leaving out Cole changes the count alone, since its summed fields are blank.
    EXPECT_NE(text.find("Totals $1,233.75 11.8400 -0.75 2 rows"), std::string::npos) << text;
}

} // namespace
} // namespace paradox::test
