#pragma once
// A desktop, the service on it, and two small reports of the test machine to print:
// NUMBERED.RSL, one row of ROWS.DB a page ("Page N of M", the row's key and kind), and
// WIDE.RSL, whose pages are wider than the paper (LEFT n at the left, RIGHT n beyond the
// paper's edge).

#include "platform/paradox/report/ReportService.h"
#include "tests/paradox/report/ReportTestWorld.h"

#include <QMdiArea>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace paradox::test {

class PrintFixture : public ::testing::Test {
protected:
    static constexpr const char* kNumbered = "C:\\WORK\\NUMBERED.RSL";
    static constexpr const char* kWide = "C:\\WORK\\WIDE.RSL";
    static constexpr const char* kRows = "C:\\WORK\\ROWS.DB";

    void SetUp() override;
    void TearDown() override;

    // Rows "row01".."rowNN", all of kind `kind`.
    static void WriteRows(int count, const std::string& kind = "old", const char* table = kRows);
    // Every row of ROWS.DB gets this kind, changed in place.
    static void SetKinds(const std::string& kind);
    // Prints; the test fails when the service refuses.
    void Print(const pal::Record& info);
    // The pages of the PDF file that the last job wrote, each cut to its first line's
    // "Page N" and the row's key: "3:row03".
    std::vector<std::string> PrintedPages();

    QMdiArea desktop;
    TestErrors errors;
    ReportService service{desktop, errors};
    pal::Value report;
};

// "3:row03" for each page of a PDF file of NUMBERED.RSL.
std::vector<std::string> NumberedPages(const PdfFile& pdf);

} // namespace paradox::test
