// The form file syntax, apart from any class: blocks, and each kind of value.

#include "platform/vcl/FormFile.h"
#include "platform/vcl/FormFileParser.h"

#include <gtest/gtest.h>

namespace vcl::formfile {
namespace {

// Keywords match in any case, as OBJECT and End show. A lone identifier after the keyword is the
// class, so the name stays empty for TTabPage. The line of a block is that of its opening keyword,
// counted from 1.
TEST(FormsParserTest, BlocksWithAndWithoutNames) {
    const ObjectBlock root = ParseFormText("OBJECT Form1: TForm1\n"
                                           "  object TTabPage\n"
                                           "    object Button1: TButton\n"
                                           "    End\n"
                                           "  end\n"
                                           "end\n");
    EXPECT_EQ(root.name, "Form1");
    EXPECT_EQ(root.className, "TForm1");
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0].name, "");
    EXPECT_EQ(root.children[0].className, "TTabPage");
    EXPECT_EQ(root.children[0].line, 2);
    ASSERT_EQ(root.children[0].children.size(), 1u);
    EXPECT_EQ(root.children[0].children[0].line, 3);
}

Value ValueOf(const std::string& text) {
    const ObjectBlock root = ParseFormText("object F: TF\n  X = " + text + "\nend\n");
    return root.properties.at(0).value;
}

TEST(FormsParserTest, StringsJoinQuotedPiecesCodesAndLines) {
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"'plain'", "plain"},
        {"''", ""},
        {"'It''s'", "It's"},
        {"'a'#13#10'b'", "a\r\nb"},
        {"#$41#66", "AB"},
        {"'one' +\n    ' two' + #33", "one two!"},
        {"'c:\\vandrel\\'", "c:\\vandrel\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Value value = ValueOf(c.text);
        EXPECT_EQ(value.kind, Value::Kind::String);
        EXPECT_EQ(value.text, c.value);
    }
}

TEST(FormsParserTest, NumbersIdentifiersSetsAndLists) {
    EXPECT_EQ(ValueOf("-11").integer, -11);
    EXPECT_EQ(ValueOf("+7").integer, 7);
    EXPECT_EQ(ValueOf("$00C0C0C0").integer, 0xC0C0C0);
    // This is 2^32 - 1, too large for a signed 32-bit integer, so the parsed number has to be held
    // in a wider type.
    EXPECT_EQ(ValueOf("4294967295").integer, 4294967295LL);

    const Value name = ValueOf("clBtnFace");
    EXPECT_EQ(name.kind, Value::Kind::Identifier);
    EXPECT_EQ(name.text, "clBtnFace");

    EXPECT_EQ(ValueOf("[fsBold, fsItalic]").set, (std::vector<std::string>{"fsBold", "fsItalic"}));
    // The kind is checked apart from the emptiness, since an empty element list alone would not
    // tell a set from another kind of value.
    EXPECT_EQ(ValueOf("[]").kind, Value::Kind::Set);
    EXPECT_TRUE(ValueOf("[]").set.empty());

    // Items stand next to each other without commas. The '+' binds two pieces into one item, so
    // the list has two items and not three.
    const Value list = ValueOf("(\n    'Default'\n    'Land' + 'scape')");
    ASSERT_EQ(list.kind, Value::Kind::List);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[1].text, "Landscape");
    EXPECT_TRUE(ValueOf("()").items.empty());
}

TEST(FormsParserTest, PropertyPathsAndLines) {
    const ObjectBlock root = ParseFormText("object F: TF\n"
                                           "  Font.Name = 'Arial'\n"
                                           "\n"
                                           "  Items.Strings = (\n"
                                           "    'a')\n"
                                           "end\n");
    ASSERT_EQ(root.properties.size(), 2u);
    EXPECT_EQ(root.properties[0].path, "Font.Name");
    EXPECT_EQ(root.properties[1].path, "Items.Strings");
    EXPECT_EQ(root.properties[1].line, 4);
}

TEST(FormsParserTest, SyntaxErrorsNameTheirLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"object F: TF\n  X = \nend\n", "Line 3: property value expected"},
        {"object F: TF\n  X = [a b]\nend\n", "Line 2: ']' expected"},
        {"object F: TF\n  X = [a, ]\nend\n", "Line 2: set element expected"},
        {"object F: TF\n  X = ('a'\nend\n", "Line 3: property value expected"},
        {"object F: TF\n  X = 'a' +\nend\n", "Line 3: string expected after '+'"},
        {"object F: TF\n  X = -a\nend\n", "Line 2: number expected"},
        {"object F: TF\n  X = 1.5\nend\n", "Line 2: invalid number"},
        {"object F: TF\n  X = $\nend\n", "Line 2: invalid number"},
        {"object F: TF\n  X = 99999999999999999999\nend\n", "Line 2: number out of range"},
        {"object F: TF\n  X = #\nend\n", "Line 2: character code expected after '#'"},
        {"object F: TF\n  X = {00FF}\nend\n", "Line 2: property value expected"},
        {"object F: \nend\n", "Line 2: class name expected"},
        {"object : TF\nend\n", "Line 1: component name expected"},
        {"object F: TF\n  X = 'a\xC3\n'\nend\n", "Line 2: unterminated string"},
        {"object F: TF\n  X = \x01\nend\n", "Line 2: invalid character #1"},
        {"object F: TF\n  Y.Z. = 1\nend\n", "Line 2: invalid character '.'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseFormText(c.text);
            // Without this a text that parses would pass unnoticed. It records the failure and
            // lets the remaining cases run.
            ADD_FAILURE() << "no error";
        } catch (const EFilerError& error) {
            EXPECT_EQ(error.Message().str(), c.message);
        }
    }
}

// Deep enough for any real form, and never so deep that a hostile file overflows the stack.
TEST(FormsParserTest, NestingIsLimited) {
    const auto objects = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "object A: TF\n";
        for (int i = 0; i < depth; ++i)
            text += "end\n";
        return text;
    };
    const auto lists = [](int depth) {
        return "object F: TF\n  X = " + std::string(static_cast<std::size_t>(depth), '(') +
               std::string(static_cast<std::size_t>(depth), ')') + "\nend\n";
    };
    EXPECT_NO_THROW(ParseFormText(objects(64)));
    // The enclosing block takes one level, so 63 lists reach the limit of 64 and a 64th goes
    // beyond it.
    EXPECT_NO_THROW(ParseFormText(lists(63)));
    // The very deep inputs report the same line as those one level too deep, which shows that the
    // parser stops at the limit instead of descending first and counting afterwards.
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"65 blocks", objects(65), "Line 65: nesting deeper than 64 levels"},
        {"50,000 blocks", objects(50000), "Line 65: nesting deeper than 64 levels"},
        {"64 lists", lists(64), "Line 2: nesting deeper than 64 levels"},
        {"20,000 lists", lists(20000), "Line 2: nesting deeper than 64 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ParseFormText(c.text);
            ADD_FAILURE() << "no error";
        } catch (const EFilerError& error) {
            EXPECT_EQ(error.Message().str(), c.message);
        }
    }
}

} // namespace
} // namespace vcl::formfile
