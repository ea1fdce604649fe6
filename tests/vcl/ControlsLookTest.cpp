// What the plain controls show: labels sized to their text, edit fields, pictures, bevels.

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/vcl/FormsTestClasses.h"

#include <QCheckBox>
#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace formstest {
namespace {

// Gives each test a fresh form, so controls of one test cannot affect the next.
class ControlsLookTest : public ::testing::Test {
protected:
    // The form is both owner and parent, and the tests never delete what they get. The bounds are
    // set before the parent.
    template <class T> T* Put(int left, int top, int width, int height) {
        auto* control = new T(&form);
        control->SetBounds(left, top, width, height);
        control->SetParent(&form);
        return control;
    }

    TSampleForm form{nullptr};
};

TEST_F(ControlsLookTest, RightJustifiedLabelKeepsItsRightEdge) {
    auto* label = Put<vcl::TLabel>(100, 10, 50, 13);
    // Alignment goes first, because setting the caption is what resizes the label. The right edge
    // starts at 100 + 50 = 150 and must stay there while the left edge moves.
    label->SetAlignment(vcl::taRightJustify);
    label->SetCaption("A much longer caption");
    // Makes sure that the label grew; otherwise the edge would be at 150 without anything having
    // been tested.
    EXPECT_GT(label->Width(), 50);
    EXPECT_EQ(label->Left() + label->Width(), 150);
}

TEST_F(ControlsLookTest, LabelWithoutAutoSizeKeepsItsBounds) {
    auto* label = Put<vcl::TLabel>(6, 19, 120, 13);
    // Must come before the caption, which would otherwise resize the label.
    label->SetAutoSize(false);
    label->SetCaption("A caption far too long for a label of this width");
    EXPECT_EQ(std::vector<int>({label->Left(), label->Width(), label->Height()}),
              std::vector<int>({6, 120, 13}));
}

// An accelerator mark takes no room: "&Name" is as wide as "Name".
TEST_F(ControlsLookTest, AcceleratorMarkTakesNoRoom) {
    // All three start with no width, so the width compared comes from the caption alone.
    auto* marked = Put<vcl::TLabel>(0, 0, 0, 0);
    auto* plain = Put<vcl::TLabel>(0, 20, 0, 0);
    auto* doubled = Put<vcl::TLabel>(0, 40, 0, 0);
    marked->SetCaption("&Name");
    plain->SetCaption("Name");
    doubled->SetCaption("&&Name");
    EXPECT_EQ(marked->Width(), plain->Width());
    // "&&Name" shows as "&Name", one character more than "Name".
    EXPECT_GT(doubled->Width(), plain->Width());
}

TEST_F(ControlsLookTest, EditFieldIsWhiteAndHoldsWhatWasTyped) {
    auto* edit = Put<vcl::TEdit>(0, 0, 100, 20);
    auto* widget = static_cast<QLineEdit*>(edit->Widget());
    EXPECT_EQ(widget->palette().color(QPalette::Base), QColor(Qt::white));
    edit->SetText("c:\\vandrel\\");
    EXPECT_EQ(widget->text(), "c:\\vandrel\\");
    // Set on the Qt widget, as typing would, and not through the control. Of the 300 characters
    // the widget holds, Text() gives 255, the most a length byte can count.
    widget->setText(QString(300, 'x'));
    EXPECT_EQ(edit->Text().Length(), 255u) << "as a String, the field's first 255 characters";
}

TEST_F(ControlsLookTest, CheckBoxHoldsWhatTheUserTicked) {
    auto* box = Put<vcl::TCheckBox>(0, 0, 100, 17);
    box->SetCaption("&Quiet");
    auto* widget = static_cast<QCheckBox*>(box->Widget());
    // The mark is passed on as it is, since Qt reads "&" as an accelerator too.
    EXPECT_EQ(widget->text(), "&Quiet");
    // The two directions are tested in turn: a click on the widget shows in the control, then a
    // change of the control shows in the widget.
    widget->click();
    EXPECT_TRUE(box->Checked());
    box->SetChecked(false);
    EXPECT_FALSE(widget->isChecked());
}

TEST_F(ControlsLookTest, AutoSizedImageTakesThePicturesSize) {
    // 30 by 20 differs from the controls' 64 by 64 in both directions, so a size that was not
    // taken over cannot pass.
    vcl::TBitmap(30, 20).SaveToFile("C:\\PICTURE.BMP");
    auto* fixed = Put<vcl::TImage>(0, 0, 64, 64);
    auto* sized = Put<vcl::TImage>(0, 0, 64, 64);
    // Set before the picture is loaded, so it is the loading that must resize the control.
    sized->SetAutoSize(true);
    fixed->Picture().LoadFromFile("C:\\PICTURE.BMP");
    sized->Picture().LoadFromFile("C:\\PICTURE.BMP");
    EXPECT_EQ(std::vector<int>({fixed->Width(), fixed->Height()}), std::vector<int>({64, 64}));
    EXPECT_EQ(std::vector<int>({sized->Width(), sized->Height()}), std::vector<int>({30, 20}));
}

// One expected pixel of a bevel 20 wide and 10 high: x runs from 0 to 19 and y from 0 to 9.
struct BevelPixel {
    vcl::TBevelShape shape;
    vcl::TBevelStyle style;
    int x, y;
    vcl::TColor colour;
};

// GoogleTest finds this by the argument's type; without it a failure would print the raw bytes of
// the struct.
void PrintTo(const BevelPixel& p, std::ostream* out) {
    *out << p.x << "," << p.y;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one from ControlsLookTest.
class ControlsBevelTest : public ControlsLookTest,
                          public ::testing::WithParamInterface<BevelPixel> {};

// Lowered: shadow above and left, highlight below and right; raised the other way round.
TEST_P(ControlsBevelTest, DrawsShadowAndHighlight) {
    const BevelPixel& p = GetParam();
    auto* bevel = Put<vcl::TBevel>(0, 0, 20, 10);
    bevel->SetShape(p.shape);
    bevel->SetStyle(p.style);
    // grab() renders the widget into a pixmap, so the form need not be shown.
    const QImage image = bevel->Widget()->grab().toImage();
    EXPECT_EQ(image.pixelColor(p.x, p.y), vcl::ToQColor(p.colour));
}

// Named after shape, style and point: "bsTopLine_bsLowered_5_0".
std::string BevelPixelName(const ::testing::TestParamInfo<BevelPixel>& info) {
    // GoogleTest wants unique names of letters, digits and underscores. The enum keys fit, and no
    // coordinate is negative, so no minus sign gets in.
    const BevelPixel& p = info.param;
    return std::string(QMetaEnum::fromType<vcl::TBevelShape>().valueToKey(p.shape)) + "_" +
           QMetaEnum::fromType<vcl::TBevelStyle>().valueToKey(p.style) + "_" + std::to_string(p.x) +
           "_" + std::to_string(p.y);
}

// A line is two pixels thick, shadow and highlight side by side. At the bottom edge of a lowered
// bevel that is gray in row 8 and white in row 9, the last one. Style swaps the colours: the top
// line's row 0 is gray when lowered and white when raised. A lowered box has a single gray column
// at 0 and a white one at 19, while a lowered frame is already white at column 1.
INSTANTIATE_TEST_SUITE_P(
    Pixels, ControlsBevelTest,
    ::testing::Values(BevelPixel{vcl::bsTopLine, vcl::bsLowered, 5, 0, vcl::clGray},
                      BevelPixel{vcl::bsTopLine, vcl::bsLowered, 5, 1, vcl::clWhite},
                      BevelPixel{vcl::bsTopLine, vcl::bsRaised, 5, 0, vcl::clWhite},
                      BevelPixel{vcl::bsBottomLine, vcl::bsLowered, 5, 8, vcl::clGray},
                      BevelPixel{vcl::bsBottomLine, vcl::bsLowered, 5, 9, vcl::clWhite},
                      BevelPixel{vcl::bsLeftLine, vcl::bsLowered, 1, 5, vcl::clWhite},
                      BevelPixel{vcl::bsRightLine, vcl::bsLowered, 18, 5, vcl::clGray},
                      BevelPixel{vcl::bsBox, vcl::bsLowered, 0, 5, vcl::clGray},
                      BevelPixel{vcl::bsBox, vcl::bsLowered, 19, 5, vcl::clWhite},
                      BevelPixel{vcl::bsFrame, vcl::bsLowered, 1, 5, vcl::clWhite},
                      BevelPixel{vcl::bsFrame, vcl::bsRaised, 18, 5, vcl::clWhite}),
    BevelPixelName);

} // namespace
} // namespace formstest
