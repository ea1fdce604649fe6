// Property values in form-file syntax: what each kind of property accepts, and that what is
// written reads back as the same value.

#include "platform/vcl/Classes.h"
#include "platform/vcl/Enums.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/PropertyValue.h"

#include <QMetaProperty>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quillon_test {

// Sends form-file text through ParsePropertyValue into real properties, reads them back and
// formats them again with FormatPropertyValue. Both functions get only a QMetaProperty and a
// value, so TSampleValues offers one property of each kind and the property's declared type
// selects the syntax. An invalid QVariant means the text was refused. The table test covers
// accepted and refused texts, and the others check the stored members, awkward strings and events.
class TSampleValues : public vcl::TComponent {
    Q_OBJECT
    Q_PROPERTY(int Count MEMBER count)
    Q_PROPERTY(vcl::Word Small MEMBER small)
    Q_PROPERTY(bool Flag MEMBER flag)
    Q_PROPERTY(vcl::ShortString Text MEMBER text)
    Q_PROPERTY(vcl::TBorderStyle Style MEMBER style)
    Q_PROPERTY(vcl::TBorderIcons Icons MEMBER icons)
    Q_PROPERTY(vcl::TCursor Pointer MEMBER pointer)
    Q_PROPERTY(vcl::TColor Color MEMBER color)
    Q_PROPERTY(QStringList Items MEMBER items)
    Q_PROPERTY(vcl::TNotifyEvent OnThing READ OnThing WRITE SetOnThing)

public:
    using TComponent::TComponent;
    const vcl::TNotifyEvent& OnThing() const { return onThing; }
    void SetOnThing(const vcl::TNotifyEvent& event) { onThing = event; }
    int count = 0;
    vcl::Word small = 0;
    bool flag = false;
    vcl::ShortString text;
    vcl::TBorderStyle style = vcl::bsNone;
    vcl::TBorderIcons icons;
    vcl::TCursor pointer = vcl::crDefault;
    vcl::TColor color = 0;
    QStringList items;
    vcl::TNotifyEvent onThing;
};

} // namespace quillon_test

namespace {

using quillon_test::TSampleValues;

// Works from the static meta-object, so no instance is needed. A name that is not declared gives
// index -1 and with it an invalid property, so names must match the Q_PROPERTY lines exactly.
QMetaProperty PropertyOf(const char* name) {
    const QMetaObject& meta = TSampleValues::staticMetaObject;
    return meta.property(meta.indexOfProperty(name));
}

// The written form may differ from the text read: "$1F" is 1 * 16 + 15 and comes back as "31", and
// set members come back in one fixed order.
struct ValueCase {
    const char* property;
    std::string text;
    std::optional<std::string> written; // nothing: not a value of that property
};

TEST(PropertyValue, ParsesWhatFormFilesHoldAndWritesItBack) {
    // Limits are tested on both sides: 2147483647 fits an int and 2147483648 is refused, not
    // wrapped, as are 65536 and -1 for a Word. In strings, #$41 is character 65, so #$41'B' joins
    // into 'AB', while control characters are written by number. Colours hold blue in the high
    // byte, which makes $00FF0000 clBlue.
    const ValueCase cases[] = {
        {"Count", "12", "12"},
        {"Count", " -5 ", "-5"},
        {"Count", "$1F", "31"},
        {"Count", "2147483647", "2147483647"},
        {"Count", "2147483648", std::nullopt},
        {"Count", "12a", std::nullopt},
        {"Count", "", std::nullopt},
        {"Count", "'12'", std::nullopt},
        {"Small", "65535", "65535"},
        {"Small", "65536", std::nullopt},
        {"Small", "-1", std::nullopt},
        {"Flag", "True", "True"},
        {"Flag", "false", "False"},
        {"Flag", "1", std::nullopt},
        {"Text", "'plain'", "'plain'"},
        {"Text", "''", "''"},
        {"Text", "'It''s'", "'It''s'"},
        {"Text", "'a'#13#10'b'", "'a'#13#10'b'"},
        {"Text", "#$41'B'", "'AB'"},
        {"Text", "'one' + 'two'", "'onetwo'"},
        {"Text", "'one' +\n  'two'", "'onetwo'"},
        {"Text", "'caf\xC3\xA9'", "'caf\xC3\xA9'"},
        {"Text", "#127", "#127"},
        {"Text", "'open", std::nullopt},
        {"Text", "'one' 'two'", std::nullopt},
        {"Text", "'one' +", std::nullopt},
        {"Text", "#256", std::nullopt},
        {"Text", "bare", std::nullopt},
        {"Style", "bsDialog", "bsDialog"},
        {"Style", "BSDIALOG", "bsDialog"},
        {"Style", "bsNoSuch", std::nullopt},
        {"Style", "3", std::nullopt},
        {"Icons", "[biSystemMenu,biMinimize]", "[biSystemMenu,biMinimize]"},
        {"Icons", "[ biMinimize , biSystemMenu ]", "[biSystemMenu,biMinimize]"},
        {"Icons", "[]", "[]"},
        {"Icons", "[biNoSuch]", std::nullopt},
        {"Icons", "[biSystemMenu,]", std::nullopt},
        {"Icons", "biSystemMenu", std::nullopt},
        {"Pointer", "crHourGlass", "crHourGlass"},
        {"Color", "clRed", "clRed"},
        {"Color", "clBtnFace", "clSilver"}, // the same colour here; its first name is written
        {"Color", "$00FF0000", "clBlue"},
        {"Color", "1234", "1234"},
        {"Color", "-1", std::nullopt},
        {"Color", "clNoSuch", std::nullopt},
        {"Items", "('One' 'Two')", "('One' 'Two')"},
        {"Items", "(\n  'One'\n  'Two')", "('One' 'Two')"},
        {"Items", "('a' + 'b' 'c')", "('ab' 'c')"},
        {"Items", "()", "()"},
        {"Items", "('One'", std::nullopt},
        {"Items", "('One''Two')", "('One''Two')"}, // a doubled quote, one item
        {"OnThing", "Anything", std::nullopt},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " = " + c.text);
        const QMetaProperty property = PropertyOf(c.property);
        QVariant value = vcl::ParsePropertyValue(property, c.text);
        // Ends the whole test at the first mismatch, because the steps below need a value that
        // agrees with the case; later rows then do not run.
        ASSERT_EQ(value.isValid(), c.written.has_value());
        if (!c.written)
            continue;
        // A new component for each case, so a value left by an earlier row cannot pass for this
        // one.
        TSampleValues sample(nullptr);
        // The write fails if the parsed variant does not convert to the property's type, so this
        // checks the type as well as the text.
        ASSERT_TRUE(property.write(&sample, value));
        EXPECT_EQ(vcl::FormatPropertyValue(property, property.read(&sample)), *c.written);
    }
}

TEST(PropertyValue, ParsedValuesAreThePropertiesOwn) {
    TSampleValues sample(nullptr);
    // ASSERT_TRUE leaves only this lambda, not the test; the checks below still run and the name
    // tells which property failed.
    auto set = [&](const char* name, const char* text) {
        const QMetaProperty property = PropertyOf(name);
        ASSERT_TRUE(property.write(&sample, vcl::ParsePropertyValue(property, text))) << name;
    };
    set("Style", "bsDialog");
    set("Icons", "[biSystemMenu,biMaximize]");
    set("Pointer", "crHourGlass");
    set("Color", "clBtnFace");
    set("Text", "'x'#9'y'");
    set("Items", "('One' 'Two')");
    // Compares the members directly, not through FormatPropertyValue, so a mistake that parsing
    // and writing share would still show.
    EXPECT_EQ(sample.style, vcl::bsDialog);
    EXPECT_EQ(sample.icons, vcl::TBorderIcons(vcl::biSystemMenu) | vcl::biMaximize);
    EXPECT_EQ(sample.pointer, vcl::crHourGlass);
    EXPECT_EQ(sample.color, vcl::clBtnFace);
    // #9 is a tab, and the three pieces join without any separator.
    EXPECT_EQ(sample.text, "x\ty");
    EXPECT_EQ(sample.items, QStringList({"One", "Two"}));
}

TEST(PropertyValue, WritesAnyStringSoThatItReadsBack) {
    const QMetaProperty property = PropertyOf("Text");
    std::string every;
    // The counter is an int because an eight-bit one could never reach 256 and the loop would not
    // end. Zero is left out here and has its own case below.
    for (int byte = 1; byte < 256; ++byte)
        every += static_cast<char>(byte);
    // The zero byte is built with a count, since a string made from a plain literal would stop at
    // it. The other cases are the empty string, quotes that need doubling, a line break and all
    // 255 non-zero bytes together.
    for (const std::string& text : {std::string(), std::string("'"), std::string("''"),
                                    std::string("\r\n"), std::string(1, '\0') + "x", every}) {
        SCOPED_TRACE(text);
        const std::string written =
            vcl::FormatPropertyValue(property, QVariant::fromValue(vcl::ShortString(text)));
        const QVariant read = vcl::ParsePropertyValue(property, written);
        // Prints the written text on failure, as that shows which escape did not read back.
        ASSERT_TRUE(read.isValid()) << written;
        EXPECT_EQ(read.value<vcl::ShortString>(), vcl::ShortString(text));
    }
}

TEST(PropertyValue, WritesNothingForAnEvent) {
    // An empty result means there is no text to write. It matches the table's OnThing row, where
    // parsing refuses a handler name: an event is not a plain value in either direction.
    EXPECT_EQ(vcl::FormatPropertyValue(PropertyOf("OnThing"), QVariant()), "");
}

} // namespace

#include "CorePropertyValueTest.moc"
