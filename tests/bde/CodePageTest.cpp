// Code pages to and from UTF-8: characters checked against the published charts, every
// defined byte of every page back unchanged, and bad UTF-8 turned into '?' without harm.

#include "platform/bde/CodePage.h"

#include <gtest/gtest.h>

namespace bde {
namespace {

struct Decoded {
    std::uint16_t codePage;
    std::string bytes;
    std::string utf8;
};

TEST(CodePage, ReadsEachPageAsItsChartShows) {
    const Decoded cases[] = {
        {437, "Caf\x82 \x81", "Café ü"},
        {437, "\xE1\xC9\xFB", "ß╔√"},
        {850, "\xD5\x9B\xB5", "ıøÁ"},
        {852, "\xA5\x9F\xE7\xD8", "ąčšě"},
        {865, "\x9B\x9D\x86", "øØå"},
        {866, "\x80\xAF\xE0\xF1", "Апрё"},
        {1250, "\x8A\xB9\xF8", "Šąř"},
        {1251, "\xC0\xFF\xA8", "АяЁ"},
        {1252, "\x80\x85\xE9\xFF", "€…éÿ"},
        {1253, "\xC1\xF9", "Αω"},
        {1252, "\x81\x9D", "\u0081\u009D"},  // undefined: the C1 control, as Windows reads it
        {1253, "\xAA", "\uFFFD"},            // undefined above 0x9F
        {0, "ab\x80\xFF", "ab\uFFFD\uFFFD"}, // a page we do not know
        {437, std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Decoded& c : cases) {
        SCOPED_TRACE(std::to_string(c.codePage) + ": " + c.utf8);
        EXPECT_EQ(CodePageToUtf8(c.bytes, c.codePage), c.utf8);
    }
}

TEST(CodePage, WritesCharactersThePageHasAndQuestionMarksForTheRest) {
    const Decoded cases[] = {
        {437, "Caf\x82", "Café"},
        {850, "\x9B", "ø"},
        {852, "\xA5\x9F", "ąč"},
        {1252, "\x80", "€"},
        {866, "\x80", "А"},
        {437, "?", "€"}, // not in the page
        {1252, "?", "ą"},
        {437, "a?b", "a😀b"},               // beyond the 16-bit plane
        {437, "?", "\xC3"},                // cut sequence
        {437, "??x", "\xE2\x82x"},         // cut in the middle of the text
        {437, "?", "\x80"},                // stray continuation byte
        {437, "??", "\xC0\xAF"},           // overlong '/'
        {437, "???", "\xED\xA0\x80"},      // a surrogate
        {437, "????", "\xF4\x90\x80\x80"}, // beyond U+10FFFF
        {437, "?\x82", "\xFF\xC3\xA9"},    // a bad byte does not swallow the next character
        {0, "a?", "aé"},                   // a page we do not know
    };
    for (const Decoded& c : cases) {
        SCOPED_TRACE(std::to_string(c.codePage) + ": " + c.bytes);
        EXPECT_EQ(Utf8ToCodePage(c.utf8, c.codePage), c.bytes);
    }
}

TEST(CodePage, EveryDefinedByteOfEveryPageComesBackUnchanged) {
    int pages = 0;
    for (int page = 0; page < 65536; ++page) {
        const auto codePage = static_cast<std::uint16_t>(page);
        if (!IsKnownCodePage(codePage))
            continue;
        ++pages;
        for (int b = 0; b < 256; ++b) {
            const std::string byte(1, static_cast<char>(b));
            const std::string text = CodePageToUtf8(byte, codePage);
            if (text == "\uFFFD")
                continue;
            EXPECT_EQ(Utf8ToCodePage(text, codePage), byte)
                << "code page " << page << ", byte " << b;
        }
    }
    EXPECT_EQ(pages, 21);
    for (std::uint16_t page : {437, 850, 852, 1252})
        EXPECT_TRUE(IsKnownCodePage(page)) << page;
}

TEST(CodePage, TableCodePageFollowsTheHeader) {
    struct Case {
        std::optional<std::uint16_t> word;
        std::uint8_t sortOrder;
        std::string name;
        std::uint16_t expected;
    };
    const Case cases[] = {
        {437, 0x00, "ascii", 437},
        {0x04E4, 0x62, "ANSIINTL", 1252},
        {852, 0x00, "czech", 852},
        {0x3A4, 0x00, "intl850", 850},        // a page we do not know: the driver's name tells
        {std::nullopt, 0x00, "intl850", 850}, // version 3: no code page word
        {std::nullopt, 0x00, "NORDAN40", 865},
        {std::nullopt, 0xB7, "intl", 437},
        {std::nullopt, 0x62, "", 1252},
        {std::nullopt, 0x00, "", 437},
        {0, 0x00, "unknown", 437},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TableCodePage(c.word, c.sortOrder, c.name), c.expected);
    }
}

} // namespace
} // namespace bde
