// Texts are placed glyph by glyph as a layout of their line places them, whichever way
// they are set: a text of printable ASCII is set from its font's advances, any other is
// laid out, and the words they share print at the same places, left or right aligned.
// The texts of a band, drawn as one glyph run, read back word for word.

#include "tests/paradox/report/PrintFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace paradox::test {
namespace {

// Each line a text set from advances beside one with a character that must be laid out.
constexpr const char* kPlacementDesign = R"(RSL 1
TABLE ROWS.DB
PAPER 6in 3in
ORIENTATION LANDSCAPE
MARGINS 0 0 0 0
BAND PAGEHEADER 2in
  TEXT 0 0 5in 0.25in "Alder Supply Co. 12,345.60 #%*+"
  TEXT 0 0.25in 5in 0.25in "Alder Supply Co. 12,345.60 #%*+ é"
  TEXT 0 0.5in 5in 0.25in "Ledger book 12,345.60" RIGHT FONT "Arial" 8 BOLD
  TEXT 0 0.75in 5in 0.25in "é book 12,345.60" RIGHT FONT "Arial" 8 BOLD
  TEXT 0 1in 2in 0.25in "Fountain pen" CENTER
  TEXT 2in 1in 1in 0.25in "x(y)z" FONT "Times New Roman" 12 ITALIC
  TEXT 3in 1in 2in 0.25in "Fountain pen" CENTER
END
)";

// The page's words, each by its text, at its place; a word printed twice, at each.
std::multimap<std::string, PdfWord> WordsByText(const std::vector<PdfWord>& words) {
    std::multimap<std::string, PdfWord> byText;
    for (const PdfWord& word : words)
        byText.emplace(word.text, word);
    return byText;
}

class TextPlacement : public PrintFixture {};

TEST_F(TextPlacement, SharedWordsPrintAtTheSamePlacesHoweverTheTextIsSet) {
    WriteMachineFile("C:\\WORK\\PLACE.RSL", kPlacementDesign);
    Print(PrintInfo("C:\\WORK\\PLACE.RSL"));
    const auto words = WordsByText(PdfWords(LastPrintedFile(), 1));

    // Left aligned: the ASCII line and the laid-out one start each word at one x.
    for (const char* shared : {"Alder", "Supply", "Co.", "12,345.60", "#%*+"}) {
        const auto [first, last] = words.equal_range(shared);
        std::vector<double> xs;
        for (auto it = first; it != last; ++it)
            xs.push_back(it->second.x);
        ASSERT_EQ(xs.size(), shared == std::string("12,345.60") ? 4u : 2u) << shared;
        EXPECT_NEAR(xs[0], xs[1], 1e-3) << shared;
    }
    // Right aligned: the last word ends at the box's edge on both lines, so it starts at
    // one x; what comes before it differs.
    std::vector<double> amounts, books;
    for (auto [it, end] = words.equal_range("12,345.60"); it != end; ++it)
        if (it->second.y > 0.4 * 72)
            amounts.push_back(it->second.x);
    for (auto [it, end] = words.equal_range("book"); it != end; ++it)
        books.push_back(it->second.x);
    ASSERT_EQ(amounts.size(), 2u);
    EXPECT_NEAR(amounts[0], amounts[1], 1e-3);
    ASSERT_EQ(books.size(), 2u);
    EXPECT_NEAR(books[0], books[1], 1e-3);

    // One band, three fonts: every text reads back, each centred text in its own box.
    EXPECT_EQ(words.count("x(y)z"), 1u);
    const auto [fountain, end] = words.equal_range("Fountain");
    ASSERT_EQ(std::distance(fountain, end), 2);
    EXPECT_NEAR(std::next(fountain)->second.x - fountain->second.x, 3 * 72, 1e-3)
        << "the same centred text two boxes apart";
}

} // namespace
} // namespace paradox::test
