// Page breaking and totals: exact pages of a small design, and the sample report laid out
// over its 300 orders, group by group, laid out lazily.

#include "platform/bde/Table.h"
#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/report/ReportDocument.h"
#include "platform/paradox/report/ReportFailure.h"
#include "platform/paradox/report/TableSnapshot.h"
#include "tests/paradox/report/ReportTestWorld.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace paradox::report {
namespace {

using test::WriteMachineFile;
using test::WriteTable;

// Three inches of paper with half an inch of page header and footer: room for two inch
// high records, or a half-inch group band and one record, per page.
constexpr const char* kSmallDesign = R"(RSL 1
TABLE SMALL.DB
PAPER 4in 3in
ORIENTATION LANDSCAPE
MARGINS 0 0 0 0
GROUP Name
BAND REPORTHEADER 0.5in
END
BAND PAGEHEADER 0.5in
END
BAND GROUPHEADER 0.5in
END
BAND RECORD 1in
END
BAND GROUPFOOTER 0.5in
  SUM 0 0 1in 0.5in Amount
END
BAND PAGEFOOTER 0.5in
END
BAND REPORTFOOTER 0.5in
END
)";

// Totals are indexed by field position, so Amount's sum is sums[1] wherever this table is used.
const std::vector<bde::FieldDef> kSmallFields = {{"Name", bde::FieldType::Alpha, 10},
                                                 {"Amount", bde::FieldType::Number, 0}};

ReportRequest Request(const std::string& name) {
    ReportRequest request;
    request.name = name;
    return request;
}

// Each page as its bands' initials and the row's first field: "H P G:a R:a".
std::vector<std::string> Sketch(ReportDocument& document) {
    // Indexed by the numeric value of BandKind, so the letters must stay in the enum's order: F is
    // the group footer, Q the page footer and E the report footer.
    static constexpr char kLetters[] = {'H', 'P', 'G', 'R', 'F', 'Q', 'E'};
    std::vector<std::string> pages;
    for (std::size_t i = 0; i < document.Pages().Count(); ++i) {
        std::string page;
        for (const PlacedBand& band : document.Pages().Page(i).bands) {
            page += (page.empty() ? "" : " ") + std::string(1, kLetters[int(band.kind)]);
            if (band.kind == BandKind::Record)
                page += ":" + (*band.row)[0];
            // The group's total is written without decimals, so the rows 1, 2 and 3 of group a
            // show as "F=6".
            if (band.kind == BandKind::GroupFooter)
                page += "=" + band.totals->sums[1].Text(0);
        }
        pages.push_back(page);
    }
    return pages;
}

// The page header and footer leave 2 inches for the rest. Page 1 fills them with 0.5 of report
// header, 0.5 of group header and a 1 inch record. Page 2 takes two records. Page 3 takes a footer
// of 0.5, the next group's header of 0.5 and its record.
TEST(Layout, BreaksPagesWhereTheBandsNoLongerFit) {
    WriteMachineFile("C:\\WORK\\SMALL.RSL", kSmallDesign);
    WriteTable("C:\\WORK\\SMALL.DB", kSmallFields,
               {{"a", "1"}, {"a", "2"}, {"a", "3"}, {"b", "10"}, {"c", "100"}});
    ReportDocument document(Request("C:\\WORK\\SMALL.RSL"), false);
    // Lengths are held in 1440ths of an inch, so 4 inches are 5760.
    EXPECT_EQ(document.GetPaper().width, 4 * 1440);
    EXPECT_EQ(Sketch(document), (std::vector<std::string>{
                                    "H P G R:a Q",   // the report header takes page 1's room
                                    "P R:a R:a Q",   // a full page of records
                                    "P F=6 G R:b Q", // a group header keeps its first record
                                    "P F=10 G R:c Q",
                                    "P F=100 E Q", // the last footer, then the report's
                                }));
    // The page footer sits on the bottom margin whatever the page holds.
    for (std::size_t i = 0; i < document.Pages().Count(); ++i)
        EXPECT_EQ(document.Pages().Page(i).bands.back().top, 3 * 1440 - 720);
}

TEST(Layout, AnEmptyTableStillMakesOnePage) {
    WriteMachineFile("C:\\WORK\\SMALL.RSL", kSmallDesign);
    WriteTable("C:\\WORK\\SMALL.DB", kSmallFields, {});
    ReportDocument document(Request("C:\\WORK\\SMALL.RSL"), false);
    // With no rows there is no group either, so neither group band appears, but the report header
    // and footer are still placed between those of the page.
    EXPECT_EQ(Sketch(document), std::vector<std::string>{"H P E Q"});
}

TEST(Layout, ABandThatCannotFitIsAFaultOfItsLine) {
    std::string design = kSmallDesign;
    // The 15 is the length of "BAND RECORD 1in". The new height of 2.5 inches is more than the 2
    // inches that a page has between header and footer, so no page break could help.
    design.replace(design.find("BAND RECORD 1in"), 15, "BAND RECORD 2.5in");
    WriteMachineFile("C:\\WORK\\TALL.RSL", design);
    WriteTable("C:\\WORK\\SMALL.DB", kSmallFields, {{"a", "1"}});
    try {
        ReportDocument document(Request("C:\\WORK\\TALL.RSL"), false);
        FAIL() << "opened";
    } catch (const ReportFailure& failure) {
        EXPECT_EQ(failure.Code(), pal::hostcode::ReportDesign);
        EXPECT_STREQ(failure.what(), "C:\\WORK\\TALL.RSL line 13: the band RECORD does not fit on "
                                     "the page between the page header and footer");
    }
}

// A sum as text, whether sums are doubles or exact decimals.
template <typename Sum> std::string SumText(const Sum& sum) {
    // The requires test picks the branch at compile time and drops the other, so a sum type
    // without Text still compiles.
    if constexpr (requires { sum.Text(-1); })
        return sum.Text(-1);
    else
        return std::to_string(sum);
}

// A page as text: each band's kind, place, part, row and totals.
std::string Describe(const LaidOutPage& page) {
    std::string text;
    for (const PlacedBand& band : page.bands) {
        // Offset and height are part of the text, so a band that is split differently is caught
        // even when its row and top agree.
        text += std::to_string(int(band.kind)) + "@" + std::to_string(band.top) + "+" +
                std::to_string(band.offset) + "/" + std::to_string(band.height);
        if (band.row)
            for (const std::string& field : *band.row)
                text += "|" + field;
        if (band.totals) {
            text += "#" + std::to_string(band.totals->count);
            for (const auto& sum : band.totals->sums)
                text += "," + SumText(sum);
        }
        text += "\n";
    }
    return text;
}

TEST(Layout, APageLaidOutAgainFromItsStartIsTheSamePage) {
    // Pages are not kept (but the few shown last): each is laid out again from where it
    // starts, its rows read again, in any order. Groups of 1 to 7 rows, two rows a page.
    WriteMachineFile("C:\\WORK\\SMALL.RSL", kSmallDesign);
    std::vector<std::vector<std::string>> rows;
    // Sizes run 1, 2 and so on to 7 and then start again, and the limit is tested only between
    // groups. Fourteen rounds of 28 make 392 rows, and groups of 1, 2, 3 and 4 bring them to 402.
    // Each Amount is the row's own index, so no two rows look alike.
    for (int group = 0; rows.size() < 400; ++group)
        for (int i = 0; i < 1 + group % 7; ++i)
            rows.push_back({"g" + std::to_string(group), std::to_string(rows.size())});
    WriteTable("C:\\WORK\\SMALL.DB", kSmallFields, rows);
    ReportDocument forward(Request("C:\\WORK\\SMALL.RSL"), false);
    std::vector<std::string> expected;
    // Reach answers false once the index is past the last page, which ends the loop without a
    // count taken beforehand. Each page is described as soon as it is reached.
    for (std::size_t i = 0; forward.Pages().Reach(i); ++i)
        expected.push_back(Describe(forward.Pages().Page(i)));
    // At most two records fit on a page, so 402 rows need at least 201 pages.
    ASSERT_GE(expected.size(), 200u);

    // A second document is used so that nothing laid out by the first can answer for it.
    ReportDocument jumping(Request("C:\\WORK\\SMALL.RSL"), false);
    // Count goes through to the last page first, so the requests below ask for pages already
    // passed.
    const std::size_t count = jumping.Pages().Count();
    ASSERT_EQ(count, expected.size());
    std::vector<std::size_t> order;
    // The test comes before the decrement, so the unsigned index ends at 0 and does not wrap
    // round.
    for (std::size_t i = count; i-- > 0;)
        order.push_back(i); // backwards
    for (std::size_t i = 0; i < count; i += 3)
        order.push_back(i); // every third one, forward
    // Long jumps between the end, the start and the middle leave no neighbouring page to go on
    // from.
    for (const std::size_t i : {count - 1, std::size_t(0), count / 2, std::size_t(1), count - 2})
        order.push_back(i);
    for (const std::size_t i : order)
        EXPECT_EQ(Describe(jumping.Pages().Page(i)), expected[i]) << "page " << i + 1;
}

TEST(Layout, TheSampleLaysOutLazilyAndKeepsEveryOrderInItsGroup) {
    ReportDocument document(Request("C:\\VANDREL\\TEST"), false); // .RSL is implied
    EXPECT_EQ(document.Title(), "Orders by Customer");
    Pagination& pages = document.Pages();
    // These three checks must come before any call to Count, which needs the whole report laid
    // out.
    ASSERT_TRUE(pages.Reach(0));
    EXPECT_EQ(pages.CountSoFar(), 1u);
    EXPECT_FALSE(pages.Complete());

    // The table read on its own: each customer's count and total.
    bde::Table table(test::HostPath("C:\\VANDREL\\ORDERS.DB"));
    table.Open();
    const auto rows = table.ReadAllRows();
    ASSERT_EQ(rows.size(), 300u);
    // Keyed by the first column, the customer, with the number of orders and the sum of the sixth
    // column. It is built without the report's code, so that a fault in the layout cannot hide in
    // both.
    std::map<std::string, std::pair<std::size_t, double>> expected;
    double grandTotal = 0;
    for (const auto& row : rows) {
        expected[row[0]].first += 1;
        expected[row[0]].second += std::stod(row[5]);
        grandTotal += std::stod(row[5]);
    }

    const Paper paper = document.GetPaper();
    const ReportDesign& design = document.Design();
    // The lowest place a band may reach, taken from the paper's height by removing the bottom
    // margin and the page footer.
    const std::int32_t flowBottom =
        paper.height - design.margins.bottom - design.HeightOf(BandKind::PageFooter);
    // Row, group count and current group live outside the page loop because a group may run on
    // over several pages.
    std::size_t nextRow = 0, groups = 0;
    std::string group;
    for (std::size_t i = 0; i < pages.Count(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const auto& bands = pages.Page(i).bands;
        // On the first page the report header comes before the page header, which moves it to
        // index 1.
        EXPECT_EQ(bands[i == 0 ? 1 : 0].kind, BandKind::PageHeader);
        EXPECT_EQ(bands.back().kind, BandKind::PageFooter);
        // The last band is left out: it is the page footer, which lies below flowBottom, and
        // leaving it out also keeps bands[b + 1] within the page.
        for (std::size_t b = 0; b + 1 < bands.size(); ++b) {
            const PlacedBand& band = bands[b];
            EXPECT_LE(band.top + design.HeightOf(band.kind), flowBottom);
            if (band.kind == BandKind::GroupHeader) {
                EXPECT_NE(bands[b + 1].kind, BandKind::PageFooter) << "a group header ends a page";
                group = (*band.row)[0];
                ++groups;
            } else if (band.kind == BandKind::Record) {
                // An assertion that stops the test, since a record too many would index past the
                // end of the rows.
                ASSERT_LT(nextRow, rows.size());
                EXPECT_EQ(*band.row, rows[nextRow++]) << "every order once, in table order";
                EXPECT_EQ((*band.row)[0], group);
            } else if (band.kind == BandKind::GroupFooter) {
                // The expected count covers the customer's whole table, so a customer split into
                // two groups would fail here.
                EXPECT_EQ(band.totals->count, expected[group].first) << group;
                // A tolerance is needed because the expected total is added up in doubles and the
                // report's in decimals.
                EXPECT_NEAR(band.totals->sums[5].ToDouble(), expected[group].second, 1e-6) << group;
            } else if (band.kind == BandKind::ReportFooter) {
                EXPECT_EQ(band.totals->count, 300u);
                EXPECT_NEAR(band.totals->sums[5].ToDouble(), grandTotal, 1e-6);
            }
        }
    }
    // The check in the loop catches extra or misplaced rows; this one catches rows missing at the
    // end.
    EXPECT_EQ(nextRow, rows.size());
    EXPECT_EQ(groups, expected.size());
    EXPECT_GE(pages.Count(), 5u) << "a few hundred rows fill several pages";
}

TEST(Layout, ACopyOfTheTableIsPrivateAndGoesWithTheReport) {
    namespace fs = std::filesystem;
    // A folder used by this test alone, so whatever is found in it was put there by the report.
    const fs::path temporary = test::HostPath("C:\\WORK") / "tmp";
    fs::create_directories(temporary);
    const char* before = std::getenv("TMPDIR");
    // The text is copied because setenv may make the pointer from getenv invalid.
    const std::string saved = before ? before : "";
    // Must be set before the report opens, as the copy is made under the temporary folder in force
    // then.
    setenv("TMPDIR", temporary.c_str(), 1);
    WriteMachineFile("C:\\WORK\\SMALL.RSL", kSmallDesign);
    WriteTable("C:\\WORK\\SMALL.DB", kSmallFields, {{"a", "1"}, {"b", "2"}});
    {
        ReportDocument document(Request("C:\\WORK\\SMALL.RSL"), false); // FromCopy
        // The copy's folder is there as soon as the constructor returns, though the table in it
        // may not be complete yet.
        std::vector<fs::path> copies(fs::directory_iterator(temporary), fs::directory_iterator{});
        ASSERT_EQ(copies.size(), 1u);
        // Full rights for the owner and none for group or others, since the copy holds the table's
        // rows.
        EXPECT_EQ(fs::status(copies[0]).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_FALSE(document.TableChanged()); // once the copy is whole
        EXPECT_TRUE(fs::exists(copies[0] / "SMALL.DB"));
        // The table is replaced while the report is open. The pages are first asked for after
        // this, so a layout that read the table itself would show group c.
        WriteTable("C:\\WORK\\SMALL.DB", kSmallFields, {{"c", "3"}});
        EXPECT_TRUE(document.TableChanged());
        EXPECT_EQ(Sketch(document),
                  (std::vector<std::string>{"H P G R:a Q", "P F=1 G R:b Q", "P F=2 E Q"}))
            << "the rows as they were when the report opened";
    }
    EXPECT_TRUE(fs::is_empty(temporary)) << "the copy went with the report";
    // A variable that was not set before is removed again, since an empty TMPDIR is not the same
    // as none.
    if (before)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

// Paradox ends from inside a print job that is still going (interrupted, it is told to
// close), so the job's copy never unwinds: Paradox removes it as it ends.
TEST(Layout, ACopyGoesAsParadoxEndsDuringTheJobThatReadsIt) {
    namespace fs = std::filesystem;
    const fs::path temporary = test::HostPath("C:\\WORK") / "ending";
    fs::create_directories(temporary);
    const char* before = std::getenv("TMPDIR");
    const std::string saved = before ? before : "";
    setenv("TMPDIR", temporary.c_str(), 1);
    WriteMachineFile("C:\\WORK\\SMALL.RSL", kSmallDesign);
    WriteTable("C:\\WORK\\SMALL.DB", kSmallFields, {{"a", "1"}, {"b", "2"}});
    {
        ReportDocument document(Request("C:\\WORK\\SMALL.RSL"), false); // FromCopy
        EXPECT_FALSE(document.TableChanged());                          // the copy is whole
        // Makes sure there is a copy to remove; without it the check after the removal would prove
        // nothing.
        ASSERT_FALSE(fs::is_empty(temporary));
        // Called while the document is still alive, as when the program ends in the middle of a
        // job.
        RemoveTableCopies();
        EXPECT_TRUE(fs::is_empty(temporary));
    }
    // Checked again because the document's destructor has now run on a copy that was already gone.
    EXPECT_TRUE(fs::is_empty(temporary));
    if (before)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

TEST(Layout, ACopyLeftByAProgramThatIsGoneIsRemovedByTheNextReport) {
    namespace fs = std::filesystem;
    const fs::path temporary = test::HostPath("C:\\WORK") / "orphans";
    fs::create_directories(temporary);
    const char* before = std::getenv("TMPDIR");
    const std::string saved = before ? before : "";
    setenv("TMPDIR", temporary.c_str(), 1);
    // The child ends at once and only lends its process number. It leaves by _exit, so it runs
    // none of the exit handlers or buffered output it inherited from the test.
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    // Until it is waited for, an ended child still holds its number and would look like a running
    // process.
    waitpid(gone, nullptr, 0);
    // The process number in the folder's name tells whose copy it is. The three folders differ
    // only there: one number has ended, one is this test's own, and one name has no number at all.
    const fs::path orphan = temporary / ("quillon-report-" + std::to_string(gone) + "-AbCdEf");
    const fs::path alive = temporary / ("quillon-report-" + std::to_string(getpid()) + "-AbCdEf");
    const fs::path other = temporary / "quillon-report-notes";
    for (const fs::path& folder : {orphan, alive, other}) {
        fs::create_directory(folder);
        std::ofstream(folder / "SMALL.DB") << "a copy";
    }
    WriteMachineFile("C:\\WORK\\SMALL.RSL", kSmallDesign);
    WriteTable("C:\\WORK\\SMALL.DB", kSmallFields, {{"a", "1"}});
    // Opening the next report is what clears up. The document is a temporary, destroyed at the end
    // of this statement.
    ReportDocument(Request("C:\\WORK\\SMALL.RSL"), false).Pages().Count();
    EXPECT_FALSE(fs::exists(orphan)) << "its program is gone";
    EXPECT_TRUE(fs::exists(alive)) << "its program runs";
    EXPECT_TRUE(fs::exists(other)) << "not a copy's name";
    if (before)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

TEST(Layout, ReadersTurnFromTheHeldTableToItsCopyAtTheRowTheyAreOn) {
    // The first pages may be read from the table while it is held and copied; the pages
    // after come from the copy, even when the table has changed since the lock went.
    WriteMachineFile("C:\\WORK\\SMALL.RSL", kSmallDesign);
    std::vector<std::vector<std::string>> rows;
    // Four rows a group make 15 groups, and each Amount is the row's number, so a row's place can
    // be checked from its own text.
    for (int i = 0; i < 60; ++i)
        rows.push_back({"g" + std::to_string(i / 4), std::to_string(i)});
    WriteTable("C:\\WORK\\SMALL.DB", kSmallFields, rows);
    ReportDocument document(Request("C:\\WORK\\SMALL.RSL"), false);
    // Only the first four pages are laid out before the table changes; the rest must still be to
    // come for the test to mean anything.
    ASSERT_TRUE(document.Pages().Reach(3));
    EXPECT_FALSE(document.TableChanged());
    {
        bde::Table table(test::HostPath("C:\\WORK\\SMALL.DB"));
        table.Open();
        // Every Amount becomes 1000, a value none of the 60 rows had, so one row read from the
        // changed table is enough to fail.
        for (; !table.Eof(); table.Next()) {
            table.Edit();
            table.SetFieldAsString("Amount", "1000");
            table.Post();
        }
    }
    EXPECT_TRUE(document.TableChanged());
    // Counts across all pages, so a row that is lost, repeated or out of order where the reader
    // changes over shifts every number after it.
    std::size_t seen = 0;
    for (std::size_t i = 0; i < document.Pages().Count(); ++i)
        for (const PlacedBand& band : document.Pages().Page(i).bands)
            if (band.kind == BandKind::Record) {
                EXPECT_EQ((*band.row)[1], std::to_string(seen)) << "page " << i + 1;
                ++seen;
            }
    EXPECT_EQ(seen, rows.size());
}

TEST(Layout, ATextIsLaidOutOncePerContentNotOncePerRow) {
    WriteMachineFile("C:\\WORK\\REPEAT.RSL", "RSL 1\nTABLE SMALL.DB\nBAND RECORD 0.25in\n"
                                             "  TEXT 0 0 1in 0.25in \"" +
                                                 std::string(1000, 'w') +
                                                 "\"\n"
                                                 "  FIELD 1in 0 1in 0.25in Name\nEND\n");
    std::vector<std::vector<std::string>> rows;
    // The 120 rows hold only two different names, so the FIELD has two contents to lay out.
    for (int i = 0; i < 120; ++i)
        rows.push_back({i % 2 ? "odd" : "even", std::to_string(i)});
    WriteTable("C:\\WORK\\SMALL.DB", kSmallFields, rows);
    ReportDocument document(Request("C:\\WORK\\REPEAT.RSL"), false);
    // Only a surface to draw on: the test looks at the number of layouts, not at the picture.
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    ASSERT_GT(document.Pages().Count(), 1u);
    // The second round draws every page again and must add no layout.
    for (int twice = 0; twice < 2; ++twice)
        for (std::size_t i = 0; i < document.Pages().Count(); ++i)
            document.Render(painter, i);
    // 120 rows with two objects each, drawn twice, make 480 texts drawn from 3 layouts.
    EXPECT_EQ(document.Renderer().TextLayouts(), 3u) << "the text, \"odd\" and \"even\"";
}

} // namespace
} // namespace paradox::report
