// The quick report of a table: the design made from its fields, and printing it by naming
// the table where a design would be named.

#include "platform/paradox/report/QuickReport.h"
#include "platform/paradox/api/ErrorCodes.h"
#include "tests/paradox/report/PrintFixture.h"

namespace paradox::test {
namespace {

using namespace report;
using bde::FieldType;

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
    EXPECT_EQ(Named(*header, ObjectKind::Text, "Price")->x, price->x) << "its name above it";
    EXPECT_GE(Named(*header, ObjectKind::Text, "Odd {{name}")->width, 10 * 110)
        << "a column is at least as wide as its name";
}

TEST(QuickReportDesign, TurnsToLandscapeWhenTheColumnsNeedIt) {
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
    EXPECT_EQ(page->x + page->width, 15840 - 720 - 720) << "the number at the paper's right margin";
}

TEST(QuickReportDesign, IsChosenByTheTablesExtension) {
    for (const char* name : {"C:\\DATA\\CUSTOMER.DB", "customer.db", "C:\\A.B\\X.Db"})
        EXPECT_TRUE(NamesTable(name)) << name;
    for (const char* name :
         {"C:\\DATA\\CUSTOMER.RSL", "C:\\DATA.DB\\CUSTOMER", "CUSTOMER.DBF", "C:\\DATA\\DB"})
        EXPECT_FALSE(NamesTable(name)) << name;
}

class QuickReportPrint : public PrintFixture {};

TEST_F(QuickReportPrint, PrintsEveryFieldsNameAndValue) {
    std::vector<bde::FieldDef> fields = {
        {"Customer", FieldType::Alpha, 24}, {"Orders", FieldType::Short},
        {"Total", FieldType::Number},       {"Since", FieldType::Date},
        {"Active", FieldType::Logical},     {"Account", FieldType::Long},
    };
    for (int i = 0; i < 5; ++i)
        fields.push_back({"Note" + std::to_string(i), FieldType::Alpha, 8});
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
}

TEST_F(QuickReportPrint, PreviewsFiltersAndFailsForAMissingTable) {
    WriteTable("C:\\DATA\\PARTS.DB", {{"Part", FieldType::Alpha, 10}, {"Qty", FieldType::Short}},
               {{"bolt", "4"}, {"nut", "9"}});
    Print(PrintInfo("C:\\DATA\\PARTS.DB", {{pal::printinfo::QueryString, pal::Value("Qty > 5")}}));
    const std::string text = ReadPdf(LastPrintedFile()).texts.at(0);
    EXPECT_NE(text.find("nut"), std::string::npos);
    EXPECT_EQ(text.find("bolt"), std::string::npos);

    ASSERT_TRUE(service.OpenPreview(report, PrintInfo("C:\\DATA\\PARTS.DB"))) << errors.Message();
    EXPECT_EQ(service.Title(report), "PARTS.DB") << "the preview is titled as the table";
    service.Close(report);

    EXPECT_FALSE(service.Print(report, PrintInfo("C:\\DATA\\NONE.DB")));
    EXPECT_EQ(errors.Code(), pal::hostcode::ReportNotFound);
    EXPECT_EQ(errors.Message(), "The report C:\\DATA\\NONE.DB does not exist.");
}

} // namespace
} // namespace paradox::test
