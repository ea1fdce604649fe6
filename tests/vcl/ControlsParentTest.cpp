// Controls read from a form file sit in the windowed control whose block holds theirs:
// notebook pages, group boxes, the form. Written back, they nest the same way.

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TabNotBk.h"
#include "tests/vcl/FormsTestClasses.h"

#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace formstest {
namespace {

// Reads a form with nested blocks and checks that each control's parent, owner and Qt widget
// follow from where its block stands. SetUp reads kNotebookForm into a fresh form for each fixture
// test, so line positions in that text matter: PageIndex stands ahead of the page blocks, and the
// pages have no names. Ownership and parenthood are checked apart, since the form owns the named
// controls however deep they sit, while the notebook owns its pages. The tests outside the fixture
// build notebooks in code and check page changes, freed pages and alignment.
constexpr std::string_view kNotebookForm = R"(object SampleForm: TSampleForm
  Caption = 'Pages'
  object Notebook: TTabbedNotebook
    Width = 300
    Height = 200
    PageIndex = 1
    object TTabPage
      Left = 4
      Top = 24
      Caption = 'Configuration'
      object Paths: TGroupBox
        Left = 6
        Width = 150
        Height = 80
        Caption = 'Paths'
        object PathLabel: TLabel
          Left = 6
          Top = 19
          Width = 60
          Height = 13
          AutoSize = False
          Caption = 'Path:'
        end
        object PathField: TEdit
          Left = 70
          Top = 16
          Width = 70
          Height = 20
        end
      end
    end
    object TTabPage
      Caption = 'Report'
      object Landscape: TCheckBox
        Width = 100
        Height = 17
        Caption = 'Landscape'
      end
    end
  end
  object Exit: TButton
    Width = 75
    Height = 25
    Caption = 'E&xit'
  end
end
)";

class ControlsParentTest : public ::testing::Test {
protected:
    void SetUp() override {
        vcl::ReadComponentText(form, kNotebookForm);
        // The name lookup works because the form owns the notebook; it also means the fixture only
        // borrows this pointer and must not delete it.
        notebook = form.FindComponentAs<vcl::TTabbedNotebook>("Notebook");
    }

    TSampleForm form{nullptr};
    vcl::TTabbedNotebook* notebook = nullptr;
};

TEST_F(ControlsParentTest, EachControlSitsInTheBlockAroundIt) {
    ASSERT_EQ(notebook->PageCount(), 2);
    // Pages have no component name and are found by caption. Letter case doesn't count:
    // "configuration" finds the page captioned 'Configuration'.
    vcl::TTabPage* configuration = notebook->FindPage("configuration");
    vcl::TTabPage* report = notebook->FindPage("Report");
    ASSERT_NE(configuration, nullptr);
    ASSERT_NE(report, nullptr);
    auto* paths = form.FindComponentAs<vcl::TGroupBox>("Paths");

    EXPECT_EQ(notebook->Parent(), &form);
    EXPECT_EQ(configuration->Parent(), notebook);
    EXPECT_EQ(paths->Parent(), configuration);
    EXPECT_EQ(form.FindComponentAs<vcl::TLabel>("PathLabel")->Parent(), paths);
    EXPECT_EQ(form.FindComponentAs<vcl::TEdit>("PathField")->Parent(), paths);
    EXPECT_EQ(form.FindComponentAs<vcl::TCheckBox>("Landscape")->Parent(), report);
    EXPECT_EQ(form.FindComponentAs<vcl::TButton>("Exit")->Parent(), &form);
}

TEST_F(ControlsParentTest, ControlsBelongToTheFormAndPagesToTheNotebook) {
    EXPECT_EQ(form.FindComponent("PathLabel")->Owner(), &form);
    EXPECT_EQ(notebook->Page(0)->Owner(), notebook);
    // Six are Notebook, Paths, PathLabel, PathField, Landscape and Exit. The two pages are missing
    // from the count because the notebook owns them.
    EXPECT_EQ(form.Components().size(), 6u);
}

TEST_F(ControlsParentTest, WidgetsNestAsTheControlsDo) {
    auto* paths = form.FindComponentAs<vcl::TGroupBox>("Paths");
    auto* label = form.FindComponentAs<vcl::TLabel>("PathLabel");
    EXPECT_EQ(label->Widget()->parentWidget(), paths->Widget());
    // QTabWidget keeps its pages in an inner stacked widget, so a page's widget is no direct child
    // of the notebook's. The check therefore asks for an ancestor, where the label above can be
    // compared with its parent widget directly.
    EXPECT_TRUE(notebook->Widget()->isAncestorOf(paths->Widget()));
    EXPECT_EQ(notebook->Widget()->window(), form.Widget());
}

TEST_F(ControlsParentTest, PageIndexReadBeforeThePagesShowsThatPage) {
    // When PageIndex = 1 is read there are no pages yet, and a plain SetPageIndex for a page that
    // doesn't exist changes nothing. The value must be held until the blocks are read, or the
    // first page added would stay shown and this would be 0.
    EXPECT_EQ(notebook->PageIndex(), 1);
    EXPECT_EQ(notebook->ActivePage(), vcl::ShortString("Report"));
    EXPECT_EQ(static_cast<QTabWidget*>(notebook->Widget())->currentIndex(), 1);
}

TEST_F(ControlsParentTest, WrittenBackTheBlocksNestTheSame) {
    const std::string text = vcl::WriteComponentText(form);
    TSampleForm again(nullptr);
    vcl::ReadComponentText(again, text);
    // Comparing the second writing with the first shows that nothing written is lost or changed by
    // reading it again.
    EXPECT_EQ(vcl::WriteComponentText(again), text);
    EXPECT_EQ(again.FindComponentAs<vcl::TLabel>("PathLabel")->Parent(),
              again.FindComponent("Paths"));
    // The search text ties Caption directly to the line after the block's header, so it matches
    // only if no Left or Top is written between them. The six spaces are three levels of two:
    // form, notebook, page.
    const std::size_t page = text.find("object TTabPage\n      Caption = 'Configuration'");
    const std::size_t box = text.find("object Paths: TGroupBox");
    const std::size_t label = text.find("object PathLabel: TLabel");
    EXPECT_NE(page, std::string::npos);
    EXPECT_LT(page, box);
    EXPECT_LT(box, label);
    // Only the first page has Left = 4 in the source text; the group box and label have 6 and the
    // edit has 70. Finding it here would mean a page's position had been written.
    EXPECT_EQ(text.find("Left = 4\n"), std::string::npos) << "the notebook places its pages";
}

TEST(ControlsNotebookTest, PagesByNameAndIndex) {
    vcl::TTabbedNotebook notebook(nullptr);
    // With no pages there is nothing to show, and the index is -1 rather than 0.
    EXPECT_EQ(notebook.PageIndex(), -1);
    notebook.SetPages({"One", "Two", "Three"});
    EXPECT_EQ(notebook.PageIndex(), 0) << "the first page added is shown";
    notebook.SetActivePage("three");
    EXPECT_EQ(notebook.PageIndex(), 2);
    notebook.SetActivePage("Four");
    notebook.SetPageIndex(7);
    EXPECT_EQ(notebook.PageIndex(), 2) << "no such page: nothing changes";

    notebook.Page(1)->SetCaption("Second");
    EXPECT_EQ(notebook.Pages(), (std::vector<vcl::ShortString>{"One", "Second", "Three"}));
    // The shown page was the third, index 2, which is gone from the new list. The index comes back
    // to 0, the one page left.
    notebook.SetPages({"Only"});
    EXPECT_EQ(notebook.PageCount(), 1);
    EXPECT_EQ(notebook.PageIndex(), 0);
    EXPECT_EQ(notebook.ActivePage(), vcl::ShortString("Only"));
}

// A page freed by someone else leaves the notebook, and its controls lose their parent.
TEST(ControlsNotebookTest, FreedPageLeavesTheNotebook) {
    TSampleForm form(nullptr);
    auto* notebook = new vcl::TTabbedNotebook(&form);
    notebook->SetParent(&form);
    notebook->SetPages({"A", "B"});
    // The form owns the button and the page is only its parent. Freeing the page must clear the
    // parent but leave the button alive, to be freed with the form.
    auto* button = new vcl::TButton(&form);
    button->SetParent(notebook->Page(1));
    notebook->SetPageIndex(1);

    // The page freed is the one being shown, so the notebook must drop it from its own list and
    // from the QTabWidget, then fall back from index 1 to 0.
    delete notebook->Page(1);
    EXPECT_EQ(notebook->Pages(), std::vector<vcl::ShortString>{"A"});
    EXPECT_EQ(notebook->PageIndex(), 0);
    EXPECT_EQ(static_cast<QTabWidget*>(notebook->Widget())->count(), 1);
    EXPECT_EQ(button->Parent(), nullptr);
}

// With alClient the notebook fills the form, also when the form is resized.
TEST(ControlsNotebookTest, ClientAlignedNotebookFillsTheForm) {
    TSampleForm form(nullptr);
    vcl::ReadComponentText(form, "object SampleForm: TSampleForm\n"
                                 "  ClientWidth = 320\n"
                                 "  ClientHeight = 240\n"
                                 "  object Notebook: TTabbedNotebook\n"
                                 "    Left = 5\n"
                                 "    Width = 10\n"
                                 "    Align = alClient\n"
                                 "  end\n"
                                 "end\n");
    auto* notebook = form.FindComponentAs<vcl::TTabbedNotebook>("Notebook");
    // The file's Left = 5 and Width = 10 give way to alClient, which takes the whole 320 by 240
    // client area from its corner.
    EXPECT_EQ(std::vector<int>(
                  {notebook->Left(), notebook->Top(), notebook->Width(), notebook->Height()}),
              std::vector<int>({0, 0, 320, 240}));
    form.Show(); // a hidden window learns of a resize only when shown
    form.Widget()->resize(400, 300);
    EXPECT_EQ(notebook->Width(), 400);
    EXPECT_EQ(notebook->Height(), 300);
    form.Hide();
}

} // namespace
} // namespace formstest
