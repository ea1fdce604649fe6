// The About dialog and the component's face in the form designer.

#include "ComponentFixture.h"

#include "component/AboutQuillonForm.h"

#include "platform/vcl/FormFile.h"
#include "platform/win/WindowStation.h"

#include <QTimer>

#include <cstdlib>

namespace quillon_test {
namespace {

using Vandrel::AboutQuillonForm;
using Vandrel::TAboutQuillonForm;
using Vandrel::TQuillon;

// Journalled window events are what these tests go by: the helper keeps the entries titled About
// Quillon and hands back their event names, so a dialog that came and went reads as shown, closed.
class AboutTest : public ComponentTest {
protected:
    // Shown/closed lines of the About dialog in the journal, in order.
    std::vector<std::string> AboutWindowEvents() {
        std::vector<std::string> lines;
        for (const auto& entry : Journal({{"kind", "window"}, {"title", "About Quillon"}}))
            lines.push_back(entry.Field("event"));
        return lines;
    }
};

TEST_F(AboutTest, TheDialogIsBuiltFromItsDesign) {
    TAboutQuillonForm dialog(vcl::Application);
    EXPECT_EQ(dialog.Caption(), "About Quillon");
    EXPECT_EQ(dialog.ClientWidth(), 301);
    EXPECT_EQ(dialog.ClientHeight(), 211);
    EXPECT_EQ(dialog.BorderStyle(), vcl::bsDialog);
    EXPECT_EQ(dialog.BorderIcons(), vcl::TBorderIcons(vcl::biSystemMenu));
    EXPECT_EQ(dialog.Position(), vcl::poScreenCenter);
    EXPECT_EQ(dialog.Color(), vcl::clSilver);
    EXPECT_EQ(dialog.ProgramIcon->Width(), 64);
    EXPECT_EQ(dialog.ProgramIcon->Height(), 64);
    EXPECT_EQ(dialog.Image1->Width(), 136);
    EXPECT_EQ(dialog.Image1->Height(), 48);
    EXPECT_EQ(dialog.Label5->Caption(), "Version 0.94b  11-23-95");
    EXPECT_EQ(dialog.Label4->Font()->Style(), vcl::TFontStyles(vcl::fsBold));
    EXPECT_EQ(dialog.Label5->Font()->Name(), "Arial");
    EXPECT_EQ(dialog.Button1->Caption(), "&OK");
    EXPECT_EQ(dialog.Button1->ModalResult(), vcl::mrOk);
}

// The global pointer is null again after ShowAbout, so the second call cannot be reusing the first
// dialog. The alternating order also rules out two dialogs open at once, which would read shown,
// shown, closed, closed.
TEST_F(AboutTest, ShowAboutTwiceShowsTwoFreshDialogsOneAfterTheOther) {
    quillon->ShowAbout();
    EXPECT_EQ(AboutQuillonForm, nullptr);
    quillon->ShowAbout();
    EXPECT_EQ(AboutWindowEvents(),
              (std::vector<std::string>{"shown", "closed", "shown", "closed"}));
}

// The form is marked as designing before the component is made, since it is the creation itself
// that shows the dialog. The component stays visible here, unlike at run time.
TEST_F(AboutTest, InTheDesignerEachCreationShowsTheDialogOnce) {
    form->SetDesigning(true);
    TQuillon designed(form);
    EXPECT_TRUE(designed.Visible());
    EXPECT_EQ(AboutWindowEvents(), (std::vector<std::string>{"shown", "closed"}));
}

TEST_F(AboutTest, AtRunTimeCreationShowsNothing) {
    TQuillon atRunTime(form);
    EXPECT_FALSE(atRunTime.Visible());
    EXPECT_TRUE(AboutWindowEvents().empty());
}

TEST_F(AboutTest, ClosingByOkOrTheSystemMenuReturnsWithNothingChanged) {
    const std::string before = vcl::WriteComponentText(*form);
    const char* journal = std::getenv("QUILLON_UNATTENDED");
    // Copied before the variable is unset, because the pointer from getenv need not stay valid
    // once the environment changes.
    const std::string saved = journal;
    ::unsetenv("QUILLON_UNATTENDED"); // a real modal loop, closed as a user would
    // Queued before ShowAbout, which blocks in its modal loop until the dialog closes. The timer
    // fires inside that loop, while AboutQuillonForm points at the open dialog; a click placed
    // after the call would come too late.
    QTimer::singleShot(50, [] { AboutQuillonForm->Button1->Click(); });
    quillon->ShowAbout();
    QTimer::singleShot(50, [] {
        // This is the message that choosing Close in a window's system menu sends, so the second
        // round ends without the button.
        win::PostMessage(AboutQuillonForm->Handle(), win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
    });
    quillon->ShowAbout();
    ::setenv("QUILLON_UNATTENDED", saved.c_str(), 1);
    EXPECT_EQ(AboutQuillonForm, nullptr);
    EXPECT_EQ(vcl::WriteComponentText(*form), before);
}

TEST_F(AboutTest, PaintDrawsTheDesignLogoAtTheOrigin) {
    vcl::TBitmap painted(28, 28);
    quillon->PaintTo(painted);
    vcl::TBitmap logo;
    logo.LoadFromResourceName("DESIGN_LOGO");
    // The sizes are asserted first so that the loop below compares pixels that exist in both
    // bitmaps. It stops at the first difference instead of reporting up to 784 of them.
    ASSERT_EQ(logo.Width(), 28);
    ASSERT_EQ(logo.Height(), 28);
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 28; ++x)
            ASSERT_EQ(painted.Canvas().Pixel(x, y), logo.Canvas().Pixel(x, y))
                << "at " << x << "," << y;
}

} // namespace
} // namespace quillon_test
