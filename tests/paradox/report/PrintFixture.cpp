/*
 * Puts two report designs and their table on the test machine before each test, and boils the
 * printed PDFs down to short page labels. Tests change the rows through WriteRows or SetKinds,
 * print through Print, and read the last job back with PrintedPages. TearDown removes the printed
 * files, so the next test's file numbers start afresh.
 */
#include "tests/paradox/report/PrintFixture.h"

#include "platform/bde/Table.h"

#include <cctype>

namespace paradox::test {
namespace {

constexpr const char* kNumberedDesign = R"(RSL 1
TITLE "Numbered"
TABLE ROWS.DB
PAPER LETTER
MARGINS 1in 1in 1in 1in
BAND PAGEHEADER 0.5in
  TEXT 0 0 6.5in 0.5in "Page {PAGE} of {PAGES}"
END
BAND RECORD 8.5in
  FIELD 0 0 3in 0.5in Key
  FIELD 0 1in 3in 0.5in Kind
END
)";

// The paper is 8.5in wide, so a text starting at 9in lies wholly beyond it.
constexpr const char* kWideDesign = R"(RSL 1
TABLE ROWS.DB
PAPER LETTER
MARGINS 1in 1in 1in 1in
BAND RECORD 9in
  TEXT 0 0 2in 0.5in "LEFT{PAGE}"
  TEXT 9in 0 2in 0.5in "RIGHT{PAGE}"
END
)";

} // namespace

void PrintFixture::SetUp() {
    desktop.resize(1000, 800);
    desktop.show();
    WriteMachineFile(kNumbered, kNumberedDesign);
    WriteMachineFile(kWide, kWideDesign);
    WriteRows(10);
}

void PrintFixture::TearDown() {
    for (const auto& file : PrintedFiles())
        std::filesystem::remove(file);
}

void PrintFixture::WriteRows(int count, const std::string& kind, const char* table) {
    std::vector<std::vector<std::string>> rows;
    // The zero keeps keys in order as text, "row09" before "row10", which holds up to 99 rows.
    for (int i = 1; i <= count; ++i)
        rows.push_back({(i < 10 ? "row0" : "row") + std::to_string(i), kind});
    WriteTable(table, {{"Key", bde::FieldType::Alpha, 10}, {"Kind", bde::FieldType::Alpha, 10}},
               rows);
}

void PrintFixture::SetKinds(const std::string& kind) {
    bde::Table table(HostPath(kRows));
    table.Open();
    for (table.First(); !table.Eof(); table.Next()) {
        table.Edit();
        table.SetFieldAsString("Kind", kind);
        table.Post();
    }
}

void PrintFixture::Print(const pal::Record& info) {
    // A failed ASSERT returns from this method only; the calling test goes on.
    ASSERT_TRUE(service.Print(report, info)) << errors.Message();
}

// The digits after the first `prefix` in the text ("?" when there is none), with the
// prefix kept when `keep` says so: "Page 3" -> "3", "row03" -> "row03".
std::string NumberAfter(const std::string& text, const std::string& prefix, bool keep) {
    std::size_t at = text.find(prefix);
    if (at == std::string::npos)
        return "?";
    std::size_t end = at + prefix.size();
    // isdigit is undefined for negative values, which a plain char may hold in non-ASCII text.
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    return keep ? text.substr(at, end - at)
                : text.substr(at + prefix.size(), end - at - prefix.size());
}

std::vector<std::string> NumberedPages(const PdfFile& pdf) {
    std::vector<std::string> pages;
    for (const std::string& text : pdf.texts)
        pages.push_back(NumberAfter(text, "Page ", false) + ":" + NumberAfter(text, "row", true));
    return pages;
}

std::vector<std::string> PrintFixture::PrintedPages() {
    return NumberedPages(ReadPdf(LastPrintedFile()));
}

} // namespace paradox::test
