// A memo in a RECORD band: its FIELD wraps in the object's width and grows the band, which
// goes on over the next pages where a page cannot hold it, broken between lines; the
// printed pages hold every word once, in order.

#include "platform/paradox/report/ReportDocument.h"
#include "tests/bde/MemoFileWriter.h"
#include "tests/bde/TableFixtureWriter.h"
#include "tests/paradox/report/PrintFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace paradox::test {
namespace {

using report::BandKind;
using report::PlacedBand;

// A page of three inches with a quarter inch of page header and footer: 2.5 in of flow.
constexpr const char* kMemoDesign = R"(RSL 1
TABLE MEMO.DB
PAPER 4in 3in
ORIENTATION LANDSCAPE
MARGINS 0 0 0 0
BAND PAGEHEADER 0.25in
  TEXT 0 0 3in 0.25in "Notes of page {PAGE}"
END
BAND RECORD 0.25in
  FIELD 0 0 0.9in 0.25in Name
  FIELD 1in 0 2in 0.25in Notes
  LINE 0 0.24in 0.9in 0.24in
END
BAND PAGEFOOTER 0.25in
  TEXT 0 0 3in 0.25in "End of page {PAGE}"
END
)";

std::string Words(int from, int count) {
    std::string text;
    for (int i = from; i < from + count; ++i) {
        char word[16];
        std::snprintf(word, sizeof word, "w%03d", i);
        text += (text.empty() ? "" : " ") + std::string(word);
    }
    return text;
}

// MEMO.DB with its memo file: a name and a memo of notes per row.
void WriteMemoTable(const std::vector<std::pair<std::string, std::string>>& rows) {
    using namespace bde::fixture;
    FixtureTable table;
    table.tableName = "MEMO.DB";
    table.fields = {{"Name", AlphaCode, 10}, {"Notes", MemoCode, 20}};
    MemoFileWriter memos;
    for (const auto& [name, notes] : rows)
        table.records.push_back(AlphaBytes(name, 10) + memos.Add(notes, 20));
    std::ofstream(HostPath("C:\\WORK\\MEMO.DB"), std::ios::binary) << DbFile(table);
    std::ofstream(HostPath("C:\\WORK\\MEMO.MB"), std::ios::binary) << memos.Bytes();
}

class MemoBand : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        WriteMachineFile("C:\\WORK\\MEMO.RSL", kMemoDesign);
        WriteMemoTable({{"short", "one line"}, {"long", Words(1, 400)}, {"after", "tail"}});
    }
    static report::ReportRequest Request() {
        report::ReportRequest request;
        request.name = "C:\\WORK\\MEMO.RSL";
        return request;
    }
};

TEST_F(MemoBand, AMemoGrowsItsBandAndGoesOnOverThePages) {
    report::ReportDocument document(Request(), false);
    const std::size_t count = document.Pages().Count();
    ASSERT_GE(count, 3u) << "four hundred words take several pages";
    // Each page: its record bands as "name@top+offset/height".
    std::vector<std::vector<PlacedBand>> records;
    for (std::size_t i = 0; i < count; ++i) {
        records.emplace_back();
        for (const PlacedBand& band : document.Pages().Page(i).bands)
            if (band.kind == BandKind::Record)
                records.back().push_back(band);
    }
    ASSERT_EQ(records[0].size(), 2u) << "the short row, then the long one where it is";
    EXPECT_EQ((*records[0][0].row)[0], "short");
    EXPECT_EQ(records[0][0].height, 360) << "one line keeps the band's height";
    std::int32_t next = 0; // of the long band, the part placed so far
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const PlacedBand& piece = records[i][i == 0 ? 1 : 0];
        ASSERT_EQ((*piece.row)[0], "long");
        EXPECT_EQ(piece.offset, next) << "each page goes on where the last one stopped";
        EXPECT_EQ(piece.top, i == 0 ? 720 : 360);
        EXPECT_LE(piece.top + piece.height, 3 * 1440 - 360) << "above the page footer";
        next += piece.height;
        if (i + 1 < count) {
            EXPECT_EQ(records[i].size(), i == 0 ? 2u : 1u);
        }
    }
    EXPECT_EQ((*records.back().back().row)[0], "after") << "the next row follows the memo";
    EXPECT_GT(next, 3 * 1440);
}

TEST_F(MemoBand, APageInsideAMemoIsLaidOutAgainTheSame) {
    // Enough pages that most are laid out again when they are asked for, backwards.
    WriteMemoTable({{"short", "one line"}, {"long", Words(1, 4000)}, {"after", "tail"}});
    auto parts = [](const report::LaidOutPage& page) {
        std::string text;
        for (const PlacedBand& band : page.bands)
            text += std::to_string(band.top) + "+" + std::to_string(band.offset) + "/" +
                    std::to_string(band.height) + (band.row ? (*band.row)[0] : "") + " ";
        return text;
    };
    report::ReportDocument forward(Request(), false);
    std::vector<std::string> expected;
    for (std::size_t i = 0; forward.Pages().Reach(i); ++i)
        expected.push_back(parts(forward.Pages().Page(i)));
    ASSERT_GT(expected.size(), 40u);
    report::ReportDocument backward(Request(), false);
    ASSERT_EQ(backward.Pages().Count(), expected.size());
    for (std::size_t i = expected.size(); i-- > 0;)
        EXPECT_EQ(parts(backward.Pages().Page(i)), expected[i]) << "page " << i + 1;
}

TEST_F(MemoBand, ThePrintedPagesHoldEveryLineOnce) {
    Print(PrintInfo("C:\\WORK\\MEMO.RSL"));
    const PdfFile pdf = ReadPdf(LastPrintedFile());
    ASSERT_GE(pdf.pages, 3);
    std::string all;
    for (const std::string& page : pdf.texts)
        all += page + "\n";
    std::istringstream words(all);
    std::vector<std::string> memo;
    for (std::string word; words >> word;)
        if (word.size() == 4 && word[0] == 'w' && std::isdigit(static_cast<unsigned char>(word[1])))
            memo.push_back(word);
    std::istringstream expected(Words(1, 400));
    std::vector<std::string> want;
    for (std::string word; expected >> word;)
        want.push_back(word);
    // No line lost or doubled where the pages break.
    EXPECT_EQ(memo.size(), want.size());
    for (std::size_t i = 0; i < std::min(memo.size(), want.size()); ++i)
        if (memo[i] != want[i]) {
            ADD_FAILURE() << "word " << i + 1 << " is " << memo[i] << ", not " << want[i];
            break;
        }
    EXPECT_NE(pdf.texts.front().find("one line"), std::string::npos);
    EXPECT_NE(pdf.texts.back().find("tail"), std::string::npos);
}

} // namespace
} // namespace paradox::test
