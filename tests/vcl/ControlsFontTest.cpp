// Fonts: a control takes its parent's font until one of its own font's members is set,
// and the form file keeps what a reader needs to get the same fonts back.

#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TabNotBk.h"
#include "tests/vcl/FormsTestClasses.h"

#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

namespace formstest {
namespace {

// The two labels are the two cases: Plain names no font and follows the form, while Own replaces
// both name and style and says ParentFont = False.
constexpr std::string_view kBoldForm = R"(object SampleForm: TSampleForm
  Font.Name = 'Arial'
  Font.Style = [fsBold]
  object Plain: TLabel
    Caption = 'Plain'
  end
  object Own: TLabel
    Caption = 'Own'
    Font.Name = 'Courier New'
    Font.Style = []
    ParentFont = False
  end
end
)";

class ControlsFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The labels exist only once the text is read, so the lookups come after it.
        vcl::ReadComponentText(form, kBoldForm);
        plain = form.FindComponentAs<vcl::TLabel>("Plain");
        own = form.FindComponentAs<vcl::TLabel>("Own");
    }

    TSampleForm form{nullptr};
    vcl::TLabel* plain = nullptr;
    vcl::TLabel* own = nullptr;
};

TEST_F(ControlsFontTest, ControlWithoutAFontOfItsOwnHasItsParents) {
    EXPECT_TRUE(plain->ParentFont());
    EXPECT_EQ(plain->Font()->Name(), vcl::ShortString("Arial"));
    EXPECT_EQ(plain->Font()->Style(), vcl::TFontStyles(vcl::fsBold));
    // The font object and the Qt widget are checked separately: a right property does not prove
    // that the widget was given the font.
    EXPECT_TRUE(plain->Widget()->font().bold());

    // Changed after loading, so this shows that the parent's font is followed and not just copied
    // once when the form is read.
    form.Font()->SetStyle(vcl::TFontStyles(vcl::fsItalic));
    EXPECT_EQ(plain->Font()->Style(), vcl::TFontStyles(vcl::fsItalic));
    EXPECT_TRUE(plain->Widget()->font().italic());
    // Own is the counterpart: the form's change must not reach a label with ParentFont off.
    EXPECT_FALSE(own->Widget()->font().italic());
}

TEST_F(ControlsFontTest, SettingAMemberTurnsParentFontOff) {
    // One member is enough to detach the label. It starts from the parent's values, so the name is
    // still Arial and only the height is new.
    plain->Font()->SetHeight(-16);
    EXPECT_FALSE(plain->ParentFont());
    EXPECT_EQ(plain->Font()->Name(), vcl::ShortString("Arial")) << "the rest stays the parent's";
    // The label now keeps its own copy: the form goes to Times New Roman and the label stays at
    // Arial.
    form.Font()->SetName("Times New Roman");
    EXPECT_EQ(plain->Font()->Name(), vcl::ShortString("Arial"));
    // Turning ParentFont on again drops the label's own values and takes the form's present font,
    // not the one it had when the label was detached.
    plain->SetParentFont(true);
    EXPECT_EQ(plain->Font()->Name(), vcl::ShortString("Times New Roman"));
}

// The own font's plain style equals a fresh font's, yet is written: the reader starts
// from the bold parent's.
TEST_F(ControlsFontTest, OwnFontIsWrittenWhereItDiffersFromTheParents) {
    // The sizes in the expected text are taken from the labels, as the width and height of a text
    // depend on the fonts of the system the test runs on.
    const std::string text = vcl::WriteComponentText(form);
    EXPECT_EQ(text, R"(object SampleForm: TSampleForm
  Font.Name = 'Arial'
  Font.Style = [fsBold]
  object Plain: TLabel
    Width = )" + std::to_string(plain->Width()) +
                        "\n    Height = " + std::to_string(plain->Height()) + R"(
    Caption = 'Plain'
  end
  object Own: TLabel
    Width = )" + std::to_string(own->Width()) +
                        "\n    Height = " + std::to_string(own->Height()) + R"(
    Caption = 'Own'
    Font.Name = 'Courier New'
    Font.Style = []
    ParentFont = False
  end
end
)");
    // Reading the text into a second form closes the circle: a style left out of the text would
    // make Own bold here.
    TSampleForm again(nullptr);
    vcl::ReadComponentText(again, text);
    EXPECT_EQ(again.FindComponentAs<vcl::TLabel>("Own")->Font()->Style(), vcl::TFontStyles());
    EXPECT_FALSE(again.FindComponentAs<vcl::TLabel>("Own")->Widget()->font().bold());
}

// The form is bold and the tabs are italic, so each style can be traced to its source: the tabs
// must not pick up bold.
TEST(ControlsTabFontTest, TabsHaveTheirOwnFont) {
    TSampleForm form(nullptr);
    vcl::ReadComponentText(form, R"(object SampleForm: TSampleForm
  Font.Style = [fsBold]
  object Notebook: TTabbedNotebook
    TabFont.Style = [fsItalic]
    object TTabPage
      Caption = 'Page'
      object OnPage: TLabel
        Caption = 'Bold'
      end
    end
  end
end
)");
    auto* tabs =
        static_cast<QTabWidget*>(form.FindComponentAs<vcl::TTabbedNotebook>("Notebook")->Widget());
    EXPECT_TRUE(tabs->tabBar()->font().italic());
    EXPECT_FALSE(tabs->tabBar()->font().bold());
    // The label on the page names no font. It gets bold from the form through notebook and page,
    // untouched by TabFont.
    auto* label = form.FindComponentAs<vcl::TLabel>("OnPage");
    EXPECT_TRUE(label->Widget()->font().bold());
    EXPECT_EQ(label->Font()->Style(), vcl::TFontStyles(vcl::fsBold));
}

} // namespace
} // namespace formstest
