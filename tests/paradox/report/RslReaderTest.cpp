// The .RSL reader: what a design states, and every fault named with its line.

#include "platform/paradox/report/RslReader.h"

#include <gtest/gtest.h>

namespace paradox::report {
namespace {

constexpr const char* kDesign = R"(RSL 1
; a comment
TITLE "Orders ""by"" Customer"
TABLE ORDERS.DB
PAPER A4
ORIENTATION LANDSCAPE
MARGINS 1in 2cm 10mm 36pt
FONT "Courier New" 9 BOLD
GROUP Customer
BAND GROUPHEADER 0.3in
  FIELD 0 0 2in 0.3in Customer FONT "Arial" 12 ITALIC CENTER
END
BAND RECORD 300   ; twips
  TEXT 0 0 1in 300 "Page {page} of {PAGES} {{x}" RIGHT
  FIELD 1in 0 1in 300 Amount DECIMALS 2
  LINE 0 0 2in 0 THICKNESS 2pt
  BOX 2in 0 1in 300
END
BAND GROUPFOOTER 0.3in
  SUM 0 0 1in 0.3in Amount
  COUNT 1in 0 1in 0.3in
END
)";

// Checks one read from the outside in: the design's own lines, then its bands, then their objects.
// Lengths are expected in twips, 1440 to the inch, whatever unit the design wrote.
TEST(RslReader, ReadsWhatTheDesignStates) {
    const ReportDesign design = ReadRsl(kDesign);
    EXPECT_EQ(design.title, "Orders \"by\" Customer");
    EXPECT_EQ(design.table, "ORDERS.DB");
    EXPECT_EQ(design.tableLine, 4);
    // A4 is 210 by 297 mm: 210 / 25.4 * 1440 is 11905.5 and 297 / 25.4 * 1440 is 16837.8, each
    // rounded to a whole twip. LANDSCAPE does not swap the two; the orientation is kept apart.
    EXPECT_EQ(design.paperWidth, 11906);
    EXPECT_EQ(design.paperHeight, 16838);
    EXPECT_EQ(design.orientation, Orientation::Landscape);
    // The measures stand in the order left, top, right, bottom. 10mm is 566.9 twips, rounded to
    // 567; 36pt at 20 twips a point is 720.
    EXPECT_EQ(design.margins.left, 1440);
    EXPECT_EQ(design.margins.top, 1134); // 2 cm
    EXPECT_EQ(design.margins.right, 567);
    EXPECT_EQ(design.margins.bottom, 720);
    EXPECT_EQ(design.font, (TextFont{"Courier New", 9, true, false}));
    EXPECT_EQ(design.groupField, "Customer");
    // Fatal, because the band is dereferenced below. A band the design leaves out, like
    // PAGEHEADER, is expected as null.
    ASSERT_NE(design.BandOf(BandKind::Record), nullptr);
    EXPECT_EQ(design.BandOf(BandKind::PageHeader), nullptr);
    const Band& record = *design.BandOf(BandKind::Record);
    EXPECT_EQ(record.height, 300);
    ASSERT_EQ(record.objects.size(), 4u);
    const DesignObject& text = record.objects[0];
    EXPECT_EQ(text.kind, ObjectKind::Text);
    // Braces come back as written, the doubled one included: the reader puts nothing in their
    // place.
    EXPECT_EQ(text.text, "Page {page} of {PAGES} {{x}");
    EXPECT_EQ(text.align, Align::Right);
    EXPECT_EQ(text.font, design.font); // objects start with the design's font
    EXPECT_EQ(text.line, 14);
    EXPECT_EQ(record.objects[1].decimals, 2);
    EXPECT_EQ(record.objects[2].kind, ObjectKind::Line);
    EXPECT_EQ(record.objects[2].width, 2880);
    EXPECT_EQ(record.objects[2].thickness, 40);
    EXPECT_EQ(record.objects[3].kind, ObjectKind::Box);
    const DesignObject& customer = design.BandOf(BandKind::GroupHeader)->objects[0];
    // The FONT option says only ITALIC, yet bold is expected too: the object starts with the
    // design's bold font, and the option adds to that style.
    EXPECT_EQ(customer.font, (TextFont{"Arial", 12, true, true}));
    EXPECT_EQ(customer.align, Align::Center);
    const Band& footer = *design.BandOf(BandKind::GroupFooter);
    EXPECT_EQ(footer.objects[0].kind, ObjectKind::Sum);
    EXPECT_EQ(footer.objects[1].kind, ObjectKind::Count);
}

// One faulty design and the error it must raise. The name becomes part of the test's name, so it
// must be unique and hold only letters and digits; says is a fragment looked for anywhere in the
// message.
struct Fault {
    const char* name;
    std::string text;
    int line;
    const char* says;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown as
// the raw bytes of the struct.
void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

class RslFaults : public ::testing::TestWithParam<Fault> {};

// FAIL returns from the test when the design is read without an error. Only a DesignError is
// caught here, so an exception of another type escapes to GoogleTest and fails the case as well.
TEST_P(RslFaults, NameTheLine) {
    const Fault& fault = GetParam();
    try {
        ReadRsl(fault.text);
        FAIL() << "read without an error";
    } catch (const DesignError& error) {
        EXPECT_EQ(error.Line(), fault.line);
        EXPECT_NE(std::string(error.what()).find(fault.says), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Design, RslFaults,
    ::testing::Values(
        Fault{"Empty", "", 1, "must be \"RSL 1\""},
        Fault{"OtherFormat", "object Form1: TForm\n", 1, "must be \"RSL 1\""},
        Fault{"OtherVersion", "RSL 2\n", 1, "must be \"RSL 1\""},
        Fault{"NoTable", "RSL 1\nTITLE \"x\"\n", 3, "names no TABLE"},
        Fault{"SecondTable", "RSL 1\nTABLE A.DB\nTABLE B.DB\n", 3, "second TABLE"},
        Fault{"UnknownKeyword", "RSL 1\nTABLE T.DB\nTITEL \"x\"\n", 3, "unknown keyword \"TITEL\""},
        Fault{"UnclosedQuote", "RSL 1\nTITLE \"Orders\n", 2, "no closing quote"},
        Fault{"TitleNotQuoted", "RSL 1\nTITLE Orders\n", 2, "in quotes"},
        Fault{"TrailingWords", "RSL 1\nTABLE T.DB extra\n", 2, "unexpected \"extra\""},
        Fault{"BadPaper", "RSL 1\nPAPER B5\n", 2, "paper's width"},
        Fault{"TinyPaper", "RSL 1\nPAPER 0.5in 11in\n", 2, "at least one inch"},
        Fault{"BadOrientation", "RSL 1\nORIENTATION SIDEWAYS\n", 2, "PORTRAIT or LANDSCAPE"},
        Fault{"BadMeasure", "RSL 1\nMARGINS 1in 1in 1 inch\n", 2, "the bottom margin"},
        Fault{"FractionalTwips", "RSL 1\nMARGINS 1.5 0 0 0\n", 2, "whole twips"},
        Fault{"NegativeMargin", "RSL 1\nMARGINS -1in 0 0 0\n", 2, "the left margin"},
        Fault{"BadFontSize", "RSL 1\nFONT \"Arial\" big\n", 2, "font size"},
        Fault{"SecondGroup", "RSL 1\nGROUP A\nGROUP B\n", 3, "one level of grouping"},
        Fault{"UnknownBand", "RSL 1\nBAND DETAIL 1in\n", 2, "unknown band \"DETAIL\""},
        Fault{"SecondBand", "RSL 1\nTABLE T.DB\nBAND RECORD 1in\nEND\nBAND RECORD 1in\nEND\n", 5,
              "second RECORD"},
        Fault{"BandWithoutHeight", "RSL 1\nBAND RECORD 0\n", 2, "height above 0"},
        Fault{"BandWithoutEnd", "RSL 1\nTABLE T.DB\nBAND RECORD 1in\n  TEXT 0 0 1in 1in \"x\"\n", 3,
              "has no END"},
        Fault{"EndWithoutBand", "RSL 1\nEND\n", 2, "END without a BAND"},
        Fault{"ObjectOutsideBand", "RSL 1\nTEXT 0 0 1in 1in \"x\"\n", 2, "outside a BAND"},
        Fault{"UnknownObject", "RSL 1\nBAND RECORD 1in\nPICTURE 0 0 1in 1in\n", 3,
              "unknown object \"PICTURE\""},
        Fault{"UnknownOption", "RSL 1\nBAND RECORD 1in\nTEXT 0 0 1in 1in \"x\" UNDERLINE\n", 3,
              "unknown option \"UNDERLINE\""},
        Fault{"BadSpecialField", "RSL 1\nBAND RECORD 1in\nTEXT 0 0 1in 1in \"{PAEG}\"\n", 3,
              "{PAEG} is no special field"},
        Fault{"OpenBrace", "RSL 1\nBAND RECORD 1in\nTEXT 0 0 1in 1in \"{PAGE\"\n", 3,
              "without \"}\""},
        Fault{"BelowTheBand", "RSL 1\nBAND RECORD 0.2in\nTEXT 0 0.1in 1in 0.2in \"x\"\n", 3,
              "below its band"},
        Fault{"SumInRecord", "RSL 1\nBAND RECORD 1in\nSUM 0 0 1in 1in Amount\n", 3,
              "belong in GROUPFOOTER or REPORTFOOTER"},
        Fault{"FieldInPageHeader", "RSL 1\nBAND PAGEHEADER 1in\nFIELD 0 0 1in 1in Amount\n", 3,
              "FIELD belongs in"},
        Fault{"GroupBandWithoutGroup", "RSL 1\nTABLE T.DB\nBAND GROUPHEADER 1in\nEND\n", 3,
              "needs a GROUP line"},
        Fault{"TooManyDecimals", "RSL 1\nBAND RECORD 1in\nFIELD 0 0 1in 1in A DECIMALS 11\n", 3,
              "number of decimals"},
        // The format's limits.
        Fault{"LongTitle", "RSL 1\nTITLE \"" + std::string(256, 'x') + "\"\n", 2,
              "title is longer than 255 characters"},
        Fault{"LongText",
              "RSL 1\nBAND RECORD 1in\nTEXT 0 0 1in 1in \"" + std::string(1001, 'x') + "\"\n", 3,
              "text is longer than 1000 characters"},
        Fault{"HugePaper", "RSL 1\nPAPER 101in 11in\n", 2, "at most 100in"},
        Fault{"FarObject", "RSL 1\nBAND RECORD 1in\nBOX 200in 0 1in 1in\n", 3, "at most 100in"},
        Fault{"CrowdedBand",
              [] {
                  std::string design = "RSL 1\nBAND RECORD 1in\n";
                  for (int i = 0; i < 501; ++i)
                      design += "LINE 0 0 1in 0\n";
                  return design;
              }(),
              503, "at most 500 objects"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

} // namespace
} // namespace paradox::report
