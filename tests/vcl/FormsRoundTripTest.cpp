// A form read from its text and written back: only what differs from the defaults, by the
// names of enumerations and set members, events by the names they were bound with.

#include "platform/vcl/StdCtrls.h"
#include "tests/vcl/FormsTestClasses.h"

#include <gtest/gtest.h>

#include <memory>

namespace formstest {
namespace {

class FormsRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterSamples(); }

    // Reads into a form without an owner, so the returned pointer alone keeps it alive. If the
    // read throws, the form is freed on the way out.
    static std::unique_ptr<TSampleForm> Read(std::string_view text) {
        auto form = std::make_unique<TSampleForm>(nullptr);
        vcl::ReadComponentText(*form, text);
        return form;
    }
};

// Defaults stated, names in any case, a string in pieces: all of it comes back canonical.
constexpr std::string_view kStated = R"(object SampleForm: TSampleForm
  Caption = 'Sample'
  BorderStyle = bsdialog
  Position = poDesigned
  Font.Style = [fsBold]
  object Sample1: TSampleComponent
    Copies = 3
    Offset = -5
    Quiet = False
    Frame = bsDialog
    Shape = bsBox
    Icons = [biMaximize, biSystemMenu]
    Color = clBtnFace
    Title = 'It''s' +
      #13#10'done'
    Lines.Strings = (
      'a'
      'b')
    About = 'Somebody else''s text'
    OnPing = sampleclick
    OnValue = SampleValue
  end
  object Sample2: TSampleComponent
    Copies = 1
    Shape = bsFrame
  end
end
)";

// Compared with kStated, values equal to a default are gone, such as Copies = 1 in Sample2 and
// Color = clBtnFace. Set members come in the order of their enumeration, and the title is joined
// into one line. About appears in both components although Sample2 did not state it: it has no
// declared default and its text is not empty. Properties follow the order of their declarations in
// the class.
constexpr std::string_view kWritten = R"(object SampleForm: TSampleForm
  Caption = 'Sample'
  BorderStyle = bsDialog
  Font.Style = [fsBold]
  object Sample1: TSampleComponent
    Copies = 3
    Offset = -5
    Frame = bsDialog
    Icons = [biSystemMenu,biMaximize]
    Title = 'It''s'#13#10'done'
    Lines.Strings = (
      'a'
      'b')
    About = 'Sample component 1.0'
    OnPing = SampleClick
    OnValue = SampleValue
  end
  object Sample2: TSampleComponent
    Shape = bsFrame
    About = 'Sample component 1.0'
  end
end
)";

TEST_F(FormsRoundTripTest, WritesOnlyWhatDiffersFromTheDefaults) {
    auto form = Read(kStated);
    EXPECT_EQ(vcl::WriteComponentText(*form), kWritten);
}

// The canonical text must be a fixed point: reading and writing it again may change nothing. The
// getters are checked as well, so that the values themselves are known to have arrived and not
// just a matching text.
TEST_F(FormsRoundTripTest, WhatWasWrittenReadsBackTheSame) {
    auto first = Read(kStated);
    auto second = Read(vcl::WriteComponentText(*first));
    EXPECT_EQ(vcl::WriteComponentText(*second), kWritten);

    auto* sample = second->FindComponentAs<TSampleComponent>("Sample1");
    EXPECT_EQ(sample->Copies(), 3);
    EXPECT_EQ(sample->Offset(), -5);
    EXPECT_EQ(sample->Frame(), vcl::bsDialog);
    EXPECT_EQ(sample->Icons(), vcl::TBorderIcons(vcl::biSystemMenu) | vcl::biMaximize);
    EXPECT_EQ(sample->Title(), vcl::ShortString("It's\r\ndone"));
    EXPECT_EQ(sample->Lines(), (std::vector<vcl::ShortString>{"a", "b"}));
    EXPECT_EQ(second->Font()->Style(), vcl::TFontStyles(vcl::fsBold));
}

// A new label sizes itself, so a size of 0 is no default it could leave out.
TEST_F(FormsRoundTripTest, ALabelKeepsTheSizeItWasGiven) {
    // AutoSize is switched off in the same block, so that the label does not replace the stated
    // size with one of its own.
    auto first = Read("object SampleForm: TSampleForm\n"
                      "  object Label1: TLabel\n"
                      "    AutoSize = False\n"
                      "    Width = 0\n"
                      "    Height = 0\n"
                      "  end\n"
                      "end\n");
    const std::string written = vcl::WriteComponentText(*first);
    auto second = Read(written);
    EXPECT_EQ(vcl::WriteComponentText(*second), written);
    const auto* label = second->FindComponentAs<vcl::TLabel>("Label1");
    // Two equal texts could both lack the size, so the second label is asked for it directly.
    EXPECT_EQ(label->Width(), 0);
    EXPECT_EQ(label->Height(), 0);
}

// The file gives Sample1 another About text. The setter receives it and stores the fixed one, so
// the read succeeds and the stated text is lost.
TEST_F(FormsRoundTripTest, SetterThatIgnoresItsValueKeepsItsText) {
    auto form = Read(kStated);
    EXPECT_EQ(form->FindComponentAs<TSampleComponent>("Sample1")->About(),
              vcl::ShortString(TSampleComponent::kAbout));
}

TEST_F(FormsRoundTripTest, ReadOnlyPropertyIsNeverWritten) {
    auto form = Read(kStated);
    // The handle gets a value other than zero first; at zero it could be missing from the text
    // merely for being a default.
    form->FindComponentAs<TSampleComponent>("Sample1")->SetHandleFromInside(77);
    EXPECT_EQ(vcl::WriteComponentText(*form).find("Handle"), std::string::npos);
}

// The file spells the first handler "sampleclick", so methods are found in any case. SampleValue
// records its sender in clicks too, which is why the sample appears there twice after one call of
// each event.
TEST_F(FormsRoundTripTest, EventsCallTheRootsMethodsTheyWereBoundTo) {
    auto form = Read(kStated);
    auto* sample = form->FindComponentAs<TSampleComponent>("Sample1");
    sample->OnPing()(sample);
    sample->OnValue()(sample, 3, "x");
    EXPECT_EQ(form->clicks, (std::vector<vcl::TObject*>{sample, sample}));
    EXPECT_EQ(form->values, std::vector<std::string>{"3 x"});
}

TEST_F(FormsRoundTripTest, EventBoundInCodeIsNotWritten) {
    auto form = Read(kStated);
    auto* sample = form->FindComponentAs<TSampleComponent>("Sample2");
    // A lambda has no method name that a form file could hold, so the written text must be the
    // same as without it.
    sample->SetOnPing(vcl::TNotifyEvent([](vcl::TObject*) {}));
    EXPECT_EQ(vcl::WriteComponentText(*form), kWritten);
}

// The sample component records its state in its setter and in Loaded, because that state is over
// by the time the read returns. Copies must be stated in the file for loadingWhenSet to say
// anything. Loaded is expected once, after csLoading has been cleared.
TEST_F(FormsRoundTripTest, PropertiesAreSetWhileLoadingAndLoadedFollowsOnce) {
    auto form = Read(kStated);
    auto* sample = form->FindComponentAs<TSampleComponent>("Sample1");
    EXPECT_TRUE(sample->loadingWhenSet);
    EXPECT_EQ(sample->loadedCalls, 1);
    EXPECT_FALSE(sample->loadingInLoaded);
    EXPECT_FALSE(form->InState(vcl::csLoading));
    EXPECT_EQ(sample->Owner(), form.get());
}

TEST_F(FormsRoundTripTest, ComponentsKeepTheOrderTheyWereRead) {
    auto form = Read(kStated);
    ASSERT_EQ(form->Components().size(), 2u);
    EXPECT_EQ(form->Components()[0]->Name(), vcl::ShortString("Sample1"));
    EXPECT_EQ(form->Components()[1]->Name(), vcl::ShortString("Sample2"));
}

// A second copy of a form beside the first takes a name of its own, as the first keeps its.
TEST_F(FormsRoundTripTest, SecondCopyOfAFormGetsAFreeName) {
    // Both forms belong to this owner, which deletes them when it goes out of scope.
    vcl::TComponent owner(nullptr);
    auto* first = new TSampleForm(&owner);
    auto* second = new TSampleForm(&owner);
    vcl::ReadComponentText(*first, kStated);
    vcl::ReadComponentText(*second, kStated);
    EXPECT_EQ(first->Name(), vcl::ShortString("SampleForm"));
    // The root gets a suffix when its name is taken, here SampleForm_1. A child block whose name
    // is taken is an error instead.
    EXPECT_EQ(second->Name(), vcl::ShortString("SampleForm_1"));
}

} // namespace
} // namespace formstest
