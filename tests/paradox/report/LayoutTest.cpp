// Page breaking and totals: exact pages of a small design, and the sample report laid out
// over its 300 orders, group by group, laid out lazily.

#include "platform/bde/Table.h"
#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/report/ReportDocument.h"
#include "platform/paradox/report/ReportFailure.h"
#include "tests/paradox/report/ReportTestWorld.h"

#include <gtest/gtest.h>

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

const std::vector<bde::FieldDef> kSmallFields = {{"Name", bde::FieldType::Alpha, 10},
                                                 {"Amount", bde::FieldType::Number, 0}};

ReportRequest Request(const std::string& name) {
    ReportRequest request;
    request.name = name;
    return request;
}

// Each page as its bands' initials and the row's first field: "H P G:a R:a".
std::vector<std::string> Sketch(ReportDocument& document) {
    static constexpr char kLetters[] = {'H', 'P', 'G', 'R', 'F', 'Q', 'E'};
    std::vector<std::string> pages;
    for (std::size_t i = 0; i < document.Pages().Count(); ++i) {
        std::string page;
        for (const PlacedBand& band : document.Pages().Page(i).bands) {
            page += (page.empty() ? "" : " ") + std::string(1, kLetters[int(band.kind)]);
            if (band.kind == BandKind::Record)
                page += ":" + (*band.row)[0];
            if (band.kind == BandKind::GroupFooter)
                page += "=" + band.totals->sums[1].Text(0);
        }
        pages.push_back(page);
    }
    return pages;
}

TEST(Layout, BreaksPagesWhereTheBandsNoLongerFit) {
    WriteMachineFile("C:\\WORK\\SMALL.RSL", kSmallDesign);
    WriteTable("C:\\WORK\\SMALL.DB", kSmallFields,
               {{"a", "1"}, {"a", "2"}, {"a", "3"}, {"b", "10"}, {"c", "100"}});
    ReportDocument document(Request("C:\\WORK\\SMALL.RSL"), false);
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
    EXPECT_EQ(Sketch(document), std::vector<std::string>{"H P E Q"});
}

TEST(Layout, ABandThatCannotFitIsAFaultOfItsLine) {
    std::string design = kSmallDesign;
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

TEST(Layout, TheSampleLaysOutLazilyAndKeepsEveryOrderInItsGroup) {
    ReportDocument document(Request("C:\\VANDREL\\TEST"), false); // .RSL is implied
    EXPECT_EQ(document.Title(), "Orders by Customer");
    Pagination& pages = document.Pages();
    ASSERT_TRUE(pages.Reach(0));
    EXPECT_EQ(pages.CountSoFar(), 1u);
    EXPECT_FALSE(pages.Complete());

    // The table read on its own: each customer's count and total.
    bde::Table table(test::HostPath("C:\\VANDREL\\ORDERS.DB"));
    table.Open();
    const auto rows = table.ReadAllRows();
    ASSERT_EQ(rows.size(), 300u);
    std::map<std::string, std::pair<std::size_t, double>> expected;
    double grandTotal = 0;
    for (const auto& row : rows) {
        expected[row[0]].first += 1;
        expected[row[0]].second += std::stod(row[5]);
        grandTotal += std::stod(row[5]);
    }

    const Paper paper = document.GetPaper();
    const ReportDesign& design = document.Design();
    const std::int32_t flowBottom =
        paper.height - design.margins.bottom - design.HeightOf(BandKind::PageFooter);
    std::size_t nextRow = 0, groups = 0;
    std::string group;
    for (std::size_t i = 0; i < pages.Count(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const auto& bands = pages.Page(i).bands;
        EXPECT_EQ(bands[i == 0 ? 1 : 0].kind, BandKind::PageHeader);
        EXPECT_EQ(bands.back().kind, BandKind::PageFooter);
        for (std::size_t b = 0; b + 1 < bands.size(); ++b) {
            const PlacedBand& band = bands[b];
            EXPECT_LE(band.top + design.HeightOf(band.kind), flowBottom);
            if (band.kind == BandKind::GroupHeader) {
                EXPECT_NE(bands[b + 1].kind, BandKind::PageFooter) << "a group header ends a page";
                group = (*band.row)[0];
                ++groups;
            } else if (band.kind == BandKind::Record) {
                ASSERT_LT(nextRow, rows.size());
                EXPECT_EQ(*band.row, rows[nextRow++]) << "every order once, in table order";
                EXPECT_EQ((*band.row)[0], group);
            } else if (band.kind == BandKind::GroupFooter) {
                EXPECT_EQ(band.totals->count, expected[group].first) << group;
                EXPECT_NEAR(band.totals->sums[5].ToDouble(), expected[group].second, 1e-6) << group;
            } else if (band.kind == BandKind::ReportFooter) {
                EXPECT_EQ(band.totals->count, 300u);
                EXPECT_NEAR(band.totals->sums[5].ToDouble(), grandTotal, 1e-6);
            }
        }
    }
    EXPECT_EQ(nextRow, rows.size());
    EXPECT_EQ(groups, expected.size());
    EXPECT_GE(pages.Count(), 5u) << "a few hundred rows fill several pages";
}

} // namespace
} // namespace paradox::report
