// A bad form file: EFilerError naming the line, and the root left without what the file
// would have added.

#include "tests/vcl/FormsTestClasses.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace formstest {
namespace {

// One input with the exact message it must raise. The label also becomes part of the test name, so
// it has to be unique and made of letters and digits.
struct BadFile {
    const char* what;
    std::string text;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadFile.
// It prints the label in place of the raw contents.
void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.what;
}

// One sample component whose block holds `line` as its third line.
std::string WithLine(const std::string& line) {
    return "object SampleForm: TSampleForm\n"
           "  object Sample1: TSampleComponent\n"
           "    " +
           line +
           "\n"
           "  end\n"
           "end\n";
}

class FormsReadErrorsTest : public ::testing::TestWithParam<BadFile> {
protected:
    // Blocks name their classes as text, so TSampleComponent has to be registered before a file
    // mentions it; otherwise cases meant to fail at a property would already fail at the class.
    void SetUp() override { RegisterSamples(); }
};

TEST_P(FormsReadErrorsTest, NamesTheLineAndAddsNothing) {
    TSampleForm form(nullptr);
    try {
        vcl::ReadComponentText(form, GetParam().text);
        ADD_FAILURE() << "no error";
    } catch (const vcl::EFilerError& error) {
        EXPECT_EQ(error.Message().str(), GetParam().message);
    }
    // Some files hold a good component before the bad line: TakenName has a complete block A
    // before the second one clashes with it. That one must be gone as well.
    EXPECT_TRUE(form.Components().empty());
    // The loading state has to end on the failure path too, or later property changes on this form
    // would look like part of a read.
    EXPECT_FALSE(form.InState(vcl::csLoading));
}

const BadFile kBadFiles[] = {
    {"UnknownClass", "object SampleForm: TSampleForm\n  object X: TNoSuchThing\n  end\nend\n",
     "Line 2: class TNoSuchThing not found"},
    {"OtherRoot", "object Other: TOtherForm\nend\n",
     "Line 1: class TOtherForm does not match TSampleForm"},
    {"UnknownProperty", WithLine("Colour = clRed"), "Line 3: property 'Colour' does not exist"},
    {"UnknownMember", "object SampleForm: TSampleForm\n  Font.Size2 = 3\nend\n",
     "Line 2: property 'Font.Size2' does not exist"},
    {"MemberOfAValue", WithLine("Copies.Low = 3"), "Line 3: property 'Copies.Low' does not exist"},
    {"ObjectNameIsNoProperty", WithLine("objectName = 'x'"),
     "Line 3: property 'objectName' does not exist"},
    {"OutOfRange", WithLine("Copies = 65536"), "Line 3: invalid value for property 'Copies'"},
    {"NegativeWord", WithLine("Copies = -1"), "Line 3: invalid value for property 'Copies'"},
    {"UnknownEnumName", WithLine("Frame = bsWobbly"), "Line 3: invalid value for property 'Frame'"},
    {"StringForNumber", WithLine("Copies = '3'"), "Line 3: invalid value for property 'Copies'"},
    {"NumberForString", WithLine("Title = 3"), "Line 3: invalid value for property 'Title'"},
    {"UnknownSetMember", WithLine("Icons = [biSystemMenu, biHelp]"),
     "Line 3: invalid value for property 'Icons'"},
    {"ReadOnly", WithLine("Handle = 3"), "Line 3: property 'Handle' is read-only"},
    {"UnknownMethod", WithLine("OnPing = SampleKlick"),
     "Line 3: method 'SampleKlick' not found in TSampleForm"},
    {"MethodOfOtherArguments", WithLine("OnPing = TakesNothing"),
     "Line 3: method 'TakesNothing' does not take the arguments of 'OnPing'"},
    {"EventGivenAString", WithLine("OnPing = 'SampleClick'"),
     "Line 3: method name expected for event 'OnPing'"},
    {"BadName", "object SampleForm: TSampleForm\n  object 1X: TSampleComponent\n  end\nend\n",
     "Line 2: invalid number"},
    {"TakenName",
     "object SampleForm: TSampleForm\n  object A: TSampleComponent\n  end\n"
     "  object a: TSampleComponent\n  end\nend\n",
     "Line 4: A component named a already exists"},
    {"MissingEquals", WithLine("Copies 3"), "Line 3: '=' expected"},
    {"UnterminatedString", WithLine("Title = 'abc"), "Line 3: unterminated string"},
    {"MissingEnd", "object SampleForm: TSampleForm\n  object Sample1: TSampleComponent\nend\n",
     "Line 4: 'end' expected"},
    {"TextAfterTheEnd", "object SampleForm: TSampleForm\nend\nobject\n",
     "Line 3: end of file expected"},
    {"PropertyAfterAChild",
     "object SampleForm: TSampleForm\n  object A: TSampleComponent\n  end\n  Tag = 1\nend\n",
     "Line 4: 'end' expected"},
    {"CharacterCodeTooLarge", WithLine("Title = #256"), "Line 3: invalid character code #256"},
    {"StrayCharacter", WithLine("Copies = 3 ?"), "Line 3: invalid character '?'"},
    {"Empty", "", "Line 1: 'object' expected"},
};

// The label replaces the default numeric suffix, so a failing case can be picked out by name in a
// test filter.
INSTANTIATE_TEST_SUITE_P(BadFiles, FormsReadErrorsTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.what); });

// A failure of the component's own code while reading is reported at its block's line.
TEST(FormsReadComponentErrorsTest, ControlInsideANonWindowedComponentIsRefused) {
    // This test has no fixture, so it registers the classes itself.
    RegisterSamples();
    TSampleForm form(nullptr);
    const char* text = "object SampleForm: TSampleForm\n"
                       "  object Sample1: TSampleComponent\n"
                       "    object Label1: TLabel\n"
                       "    end\n"
                       "  end\n"
                       "end\n";
    try {
        vcl::ReadComponentText(form, text);
        ADD_FAILURE() << "no error";
    } catch (const vcl::EFilerError& error) {
        EXPECT_EQ(error.Message().str(), "Line 3: control TLabel cannot be placed in "
                                         "TSampleComponent: it is no windowed control");
    }
    // Sample1 is acceptable in itself but encloses the failing block, so it must not remain
    // either.
    EXPECT_TRUE(form.Components().empty());
}

} // namespace
} // namespace formstest
