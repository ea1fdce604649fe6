// Radio groups: ItemIndex is the chosen item, -1 for none, kept within the items.

#include "platform/vcl/ExtCtrls.h"
#include "tests/vcl/FormsTestClasses.h"

#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace formstest {
namespace {

// Exercises a radio group through its ItemIndex and through the Qt buttons that show it, which
// must agree whichever side changes. The fixture starts each test with three items and none
// chosen. Checked reads the state back from the real QRadioButton children rather than from the
// group, so a test that sets the index sees whether the buttons followed. The last test goes
// through form text instead, where the index may come before the items that limit it.
class ControlsRadioGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        group = new vcl::TRadioGroup(&form);
        group->SetBounds(0, 0, 150, 100);
        group->SetParent(&form);
        group->SetItems({"Default", "Landscape", "Portrait"});
    }

    // Which of the group's buttons are checked, in order.
    std::vector<bool> Checked() const {
        std::vector<bool> checked;
        // The buttons are taken in the order findChildren gives them, which the tests rely on
        // matching the order of the items.
        for (const QRadioButton* button : group->Widget()->findChildren<QRadioButton*>())
            checked.push_back(button->isChecked());
        return checked;
    }

    TSampleForm form{nullptr};
    vcl::TRadioGroup* group = nullptr;
};

TEST_F(ControlsRadioGroupTest, ItemIndexStaysWithinTheItems) {
    const struct {
        int given;
        // Given three items, anything past the end is brought to the last, so 3 and 40 both become
        // 2. Anything below -1 becomes -1, as -7 does, and not the first item.
        int kept;
    } cases[] = {{-1, -1}, {0, 0}, {2, 2}, {3, 2}, {40, 2}, {-7, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        group->SetItemIndex(c.given);
        EXPECT_EQ(group->ItemIndex(), c.kept);
    }
}

TEST_F(ControlsRadioGroupTest, ButtonsShowTheChosenItemOrNone) {
    EXPECT_EQ(Checked(), (std::vector<bool>{false, false, false}));
    group->SetItemIndex(1);
    EXPECT_EQ(Checked(), (std::vector<bool>{false, true, false}));
    // Going back to none has to uncheck the button that was checked, which a user can't do by
    // clicking, as the next test shows.
    group->SetItemIndex(-1);
    EXPECT_EQ(Checked(), (std::vector<bool>{false, false, false}));
}

TEST_F(ControlsRadioGroupTest, ClickingAButtonChoosesItsItem) {
    group->SetItemIndex(0);
    auto buttons = group->Widget()->findChildren<QRadioButton*>();
    // An assertion, since indexing buttons[2] below needs all three to exist.
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(buttons[2]->text(), "Portrait");
    buttons[2]->click();
    EXPECT_EQ(group->ItemIndex(), 2);
    buttons[2]->click(); // a chosen item stays chosen
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_EQ(Checked(), (std::vector<bool>{false, false, true}));
}

TEST_F(ControlsRadioGroupTest, FewerItemsBringTheIndexToTheLast) {
    group->SetItemIndex(2);
    // Index 2 no longer exists among two items, so it becomes 1 and the choice moves to
    // "Landscape" instead of being lost.
    group->SetItems({"Default", "Landscape"});
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(Checked(), (std::vector<bool>{false, true}));
}

// Top to bottom, then the next column.
TEST_F(ControlsRadioGroupTest, ItemsFillTheColumnsInTurn) {
    group->SetItems({"A", "B", "C", "D"});
    // Four items in two columns make two rows: A and B fill the first column, C and D the second,
    // so C starts level with A.
    group->SetColumns(2);
    auto buttons = group->Widget()->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 4);
    EXPECT_EQ(buttons[0]->x(), buttons[1]->x());
    EXPECT_LT(buttons[0]->y(), buttons[1]->y());
    EXPECT_GT(buttons[2]->x(), buttons[1]->x());
    EXPECT_EQ(buttons[2]->y(), buttons[0]->y());
    // The last button of the last row must still end within the group's 100 pixels of height.
    EXPECT_LE(buttons[3]->geometry().bottom(), group->Height());
}

// A form file may give the index before the items; it holds once the items are read.
TEST(ControlsRadioGroupFileTest, IndexBeforeItemsInAFormFile) {
    TSampleForm form(nullptr);
    vcl::ReadComponentText(form, R"(object SampleForm: TSampleForm
  object Mode: TRadioGroup
    ItemIndex = 2
    Items.Strings = (
      'Preview'
      'Print'
      'Open')
  end
  object Beyond: TRadioGroup
    ItemIndex = 5
    Items.Strings = (
      'One')
  end
end
)");
    EXPECT_EQ(form.FindComponentAs<vcl::TRadioGroup>("Mode")->ItemIndex(), 2);
    // The 5 is kept while reading and limited only when the single item is known, giving 0.
    EXPECT_EQ(form.FindComponentAs<vcl::TRadioGroup>("Beyond")->ItemIndex(), 0);
    const std::string text = vcl::WriteComponentText(form);
    // The items are written ahead of the index, whichever way round the file had them.
    EXPECT_NE(text.find("    Items.Strings = (\n      'Preview'\n      'Print'\n      'Open')\n"
                        "    ItemIndex = 2\n"),
              std::string::npos)
        << text;
}

} // namespace
} // namespace formstest
