// Buttons: Enter and Escape press the default and cancel buttons that show, Alt and the
// marked letter press a button, and pressing one sets its form's ModalResult.

#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TabNotBk.h"
#include "tests/vcl/FormsTestClasses.h"
#include "tests/vcl/support/TestApplication.h"

#include <QAbstractButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <functional>
#include <string>

namespace formstest {
namespace {

constexpr std::string_view kDialog = R"(object SampleForm: TSampleForm
  ClientWidth = 200
  ClientHeight = 100
  object Field: TEdit
    Width = 100
    Height = 20
  end
  object OK: TButton
    Top = 40
    Width = 75
    Height = 25
    Caption = '&OK'
    Default = True
    ModalResult = 1
  end
  object Skip: TButton
    Left = 100
    Top = 40
    Width = 75
    Height = 25
    Caption = '&Skip && go on'
    Cancel = True
    ModalResult = 5
  end
end
)";

// Unattended, a modal form answers at once as its default button would; these tests play
// the user instead.
class Attended {
public:
    Attended() : journal_(std::getenv("QUILLON_UNATTENDED")) { ::unsetenv("QUILLON_UNATTENDED"); }
    ~Attended() { ::setenv("QUILLON_UNATTENDED", journal_.c_str(), 1); }
    Attended(const Attended&) = delete;
    Attended& operator=(const Attended&) = delete;

private:
    std::string journal_;
};

// Runs the form modally while `play` presses its keys; should they go astray, the form
// ends with mrAbort rather than the test hanging.
int ShowModalPlaying(vcl::TForm& form, const std::function<void()>& play) {
    Attended attended;
    QTimer::singleShot(0, &form, play);
    QTimer::singleShot(5000, &form, [&] { form.SetModalResult(vcl::mrAbort); });
    return form.ShowModal();
}

// Presses a key in the form's window once the window is the active one.
void PressKey(vcl::TForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* window = form.Widget();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, key, modifiers);
}

struct ModalKey {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int result;
};

void PrintTo(const ModalKey& key, std::ostream* out) {
    *out << key.what;
}

class ControlsModalButtonTest : public ::testing::TestWithParam<ModalKey> {};

TEST_P(ControlsModalButtonTest, KeyPressesTheButtonThatEndsShowModal) {
    TSampleForm form(nullptr);
    vcl::ReadComponentText(form, kDialog);
    EXPECT_EQ(ShowModalPlaying(form, [&] { PressKey(form, GetParam().key, GetParam().modifiers); }),
              GetParam().result);
}

const ModalKey kModalKeys[] = {
    {"Enter", Qt::Key_Return, Qt::NoModifier, vcl::mrOk},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, vcl::mrOk},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, vcl::mrIgnore},
    {"AltO", Qt::Key_O, Qt::AltModifier, vcl::mrOk},
    {"AltS", Qt::Key_S, Qt::AltModifier, vcl::mrIgnore},
};

INSTANTIATE_TEST_SUITE_P(Keys, ControlsModalButtonTest, ::testing::ValuesIn(kModalKeys),
                         [](const auto& info) { return std::string(info.param.what); });

// As in Windows, Enter presses the button that has the focus rather than the default one.
TEST(ControlsButtonTest, EnterPressesTheFocusedButton) {
    TSampleForm form(nullptr);
    vcl::ReadComponentText(form, kDialog);
    EXPECT_EQ(ShowModalPlaying(form,
                               [&] {
                                   form.FindComponentAs<vcl::TButton>("Skip")->Widget()->setFocus();
                                   PressKey(form, Qt::Key_Return);
                               }),
              vcl::mrIgnore);
}

// Qt presses a button for its accelerator with a short animation: down at once, clicked
// when it ends.
TEST(ControlsButtonTest, DoubledAmpersandIsNoAccelerator) {
    TSampleForm form(nullptr);
    vcl::ReadComponentText(form, kDialog);
    auto* skip = form.FindComponentAs<vcl::TButton>("Skip");
    int clicks = 0;
    skip->SetOnClick(vcl::TNotifyEvent([&](vcl::TObject*) { ++clicks; }));
    auto* button = static_cast<QAbstractButton*>(skip->Widget());
    form.Show();
    PressKey(form, Qt::Key_G, Qt::AltModifier);
    EXPECT_FALSE(button->isDown()) << "'&& go' is a plain '& go'";
    PressKey(form, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(button->isDown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }));
    form.Hide();
}

// Each page's default button answers Enter only while its page shows.
TEST(ControlsButtonTest, EnterPressesTheDefaultButtonOfThePageShown) {
    TSampleForm form(nullptr);
    vcl::ReadComponentText(form, R"(object SampleForm: TSampleForm
  ClientWidth = 300
  ClientHeight = 200
  object Notebook: TTabbedNotebook
    Align = alClient
    object TTabPage
      Caption = 'First'
      object FirstButton: TButton
        Width = 75
        Height = 25
        Default = True
        OnClick = SampleClick
      end
    end
    object TTabPage
      Caption = 'Second'
      object SecondButton: TButton
        Width = 75
        Height = 25
        Default = True
        OnClick = SampleClick
      end
    end
  end
end
)");
    vcl::TComponent* first = form.FindComponent("FirstButton");
    vcl::TComponent* second = form.FindComponent("SecondButton");
    form.Show();
    PressKey(form, Qt::Key_Return);
    form.FindComponentAs<vcl::TTabbedNotebook>("Notebook")->SetPageIndex(1);
    PressKey(form, Qt::Key_Return);
    EXPECT_EQ(form.clicks, (std::vector<vcl::TObject*>{first, second}));
    form.Hide();
}

TEST(ControlsButtonTest, ModalResultIsSetBeforeOnClickRuns) {
    TSampleForm form(nullptr);
    vcl::ReadComponentText(form, kDialog);
    auto* ok = form.FindComponentAs<vcl::TButton>("OK");
    int seen = -1;
    ok->SetOnClick(vcl::TNotifyEvent([&](vcl::TObject*) { seen = form.ModalResult(); }));
    ok->Click();
    EXPECT_EQ(seen, vcl::mrOk);
}

// An exception of OnClick is shown in the error box once; the program goes on.
TEST(ControlsButtonTest, ExceptionInOnClickIsShownOnce) {
    using quillon::test::TestApplication;
    TSampleForm form(nullptr);
    vcl::ReadComponentText(form, R"(object SampleForm: TSampleForm
  object Failing: TButton
    Caption = 'Fail'
    OnClick = Failing
  end
end
)");
    auto* button =
        static_cast<QAbstractButton*>(form.FindComponentAs<vcl::TButton>("Failing")->Widget());
    button->click();
    EXPECT_EQ(TestApplication::Journal({{"kind", "box"}, {"type", "error"}}).size(), 1u);
    EXPECT_EQ(TestApplication::Journal({{"kind", "box"}, {"text", "Handler failed."}}).size(), 1u);
    button->click();
    EXPECT_EQ(TestApplication::Journal({{"kind", "box"}}).size(), 2u);
}

} // namespace
} // namespace formstest
