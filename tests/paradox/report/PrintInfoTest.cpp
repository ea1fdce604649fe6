// Every field of the print-info record, checked on the PDF file the PDF printer writes:
// its page count, page size and the text of each page.

#include "platform/bde/Table.h"
#include "platform/paradox/api/ErrorCodes.h"
#include "tests/paradox/report/PrintFixture.h"

#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

namespace paradox::test {
namespace {

using namespace pal::printinfo;
using Pages = std::vector<std::string>;

// Long and Small fix the width of the integer a field receives, 32 or 16 bits, which a bare
// literal would leave to its default type.
pal::Value Long(std::int32_t value) {
    return pal::Value(value);
}
pal::Value Small(std::int16_t value) {
    return pal::Value(value);
}

// Adds nothing to the fixture but gives these tests a suite name of their own.
class PrintInfoField : public PrintFixture {};

TEST_F(PrintInfoField, AnEmptyRecordPrintsTheWholeReportOnceAsDesigned) {
    Print(PrintInfo(kNumbered));
    const PdfFile pdf = ReadPdf(LastPrintedFile());
    EXPECT_EQ(pdf.pages, 10);
    // PDF sizes are in points, 72 to the inch: 8.5in by 11in is 612 by 792.
    EXPECT_EQ(pdf.width, 612);
    EXPECT_EQ(pdf.height, 792);
    EXPECT_NE(pdf.texts[0].find("Page 1 of 10"), std::string::npos);
    EXPECT_EQ(NumberedPages(pdf).back(), "10:row10");
    // The record still leaves a handle in the report variable, but the service no longer knows it
    // as open.
    EXPECT_TRUE(report.IfHandle() && !service.IsOpen(*report.IfHandle()))
        << "the printed report's handle is closed once the job ends";
    const auto jobs = Journal({{"kind", "print"}});
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].Field("report"), "C:\\WORK\\NUMBERED.RSL");
    EXPECT_EQ(jobs[0].Field("printer"), "PDF Printer");
    EXPECT_EQ(jobs[0].Field("file"), "C:\\PRINTS\\NUMBERED0001.PDF");
    EXPECT_EQ(jobs[0].Field("pages"), "10");
    EXPECT_EQ(jobs[0].Field("range"), "1-10");
    EXPECT_EQ(jobs[0].Field("copies"), "1");
    EXPECT_EQ(jobs[0].Field("orientation"), "portrait");
    EXPECT_EQ(jobs[0].Field("result"), "printed");
}

TEST_F(PrintInfoField, SelectAndOrderThePagesPrinted) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, pal::Value>> fields;
        Pages pages;
    };
    // Each case prints the ten rows of ROWS.DB, and a label is the printed page number with the
    // row it shows. Steps of 3 from page 2 give 2, 5 and 8, since 11 is past the end. "backwards
    // copies" leaves MakeCopies out and still gets whole sets, 2 1 2 1, so collating is the
    // default. A query renumbers the pages that remain from 1. The checks after the loop pick jobs
    // by position: a case inserted among the first nine shifts them, and the query must stay last.
    const Case cases[] = {
        {"range", {{StartPage, Long(3)}, {EndPage, Long(5)}}, {"3:row03", "4:row04", "5:row05"}},
        {"EndPage 0 is the end",
         {{StartPage, Long(9)}, {EndPage, Long(0)}},
         {"9:row09", "10:row10"}},
        {"EndPage past the end", {{StartPage, Long(10)}, {EndPage, Long(99)}}, {"10:row10"}},
        {"StartPage 0 is 1", {{StartPage, Long(0)}, {EndPage, Long(1)}}, {"1:row01"}},
        {"every third page",
         {{StartPage, Long(2)}, {PageIncrement, Small(3)}},
         {"2:row02", "5:row05", "8:row08"}},
        {"numbered from 10",
         {{StartPage, Long(3)}, {EndPage, Long(4)}, {StartPageNum, Long(10)}},
         {"10:row03", "11:row04"}},
        {"backwards",
         {{StartPage, Long(3)}, {EndPage, Long(5)}, {PrintBackwards, true}},
         {"5:row05", "4:row04", "3:row03"}},
        {"copies Paradox makes, collated",
         {{EndPage, Long(2)}, {NCopies, Small(2)}, {MakeCopies, true}},
         {"1:row01", "2:row02", "1:row01", "2:row02"}},
        {"copies the printer makes: each sheet again",
         {{EndPage, Long(2)}, {NCopies, Small(2)}, {MakeCopies, false}},
         {"1:row01", "1:row01", "2:row02", "2:row02"}},
        {"backwards copies",
         {{EndPage, Long(2)}, {NCopies, Small(2)}, {PrintBackwards, true}},
         {"2:row02", "1:row01", "2:row02", "1:row01"}},
        {"query",
         {{QueryString, pal::Value("Key >= \"row08\"")}},
         {"1:row08", "2:row09", "3:row10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Print(PrintInfo(kNumbered, c.fields));
        EXPECT_EQ(PrintedPages(), c.pages);
    }
    // File 0006 is the sixth case, "numbered from 10". Page 3 became 10, a shift of 7, so the
    // total of 10 pages reads 17.
    const PdfFile numbered = ReadPdf(HostPath("C:\\PRINTS\\NUMBERED0006.PDF"));
    EXPECT_NE(numbered.texts[0].find("Page 10 of 17"), std::string::npos)
        << "{PAGES} counts on from StartPageNum too";
    // The last job is the query, whose three rows make three pages, so the total counts only what
    // was selected.
    EXPECT_NE(ReadPdf(LastPrintedFile()).texts[0].find("Page 1 of 3"), std::string::npos);
    // Entry 8 is the ninth case, counted from 0: the copies left to the printer, each sheet
    // repeated.
    const auto copies = Journal({{"kind", "print"}})[8];
    EXPECT_EQ(copies.Field("copies"), "2");
    EXPECT_EQ(copies.Field("collated"), "no");
}

TEST_F(PrintInfoField, OrientTurnsThePaperAndLaysThePagesOutAgain) {
    Print(PrintInfo("C:\\VANDREL\\TEST.RSL", {{Orient, Small(1)}}));
    const PdfFile portrait = ReadPdf(LastPrintedFile());
    Print(PrintInfo("C:\\VANDREL\\TEST.RSL", {{Orient, Small(2)}}));
    const PdfFile landscape = ReadPdf(LastPrintedFile());
    EXPECT_EQ(portrait.width, 612);
    EXPECT_EQ(landscape.width, 792);
    EXPECT_EQ(landscape.height, 612);
    // More pages show that the layout was made anew for the lower page, not merely turned. The
    // grand total on the last page shows that the rows were still carried to the end.
    EXPECT_GT(landscape.pages, portrait.pages) << "fewer rows fit a landscape page";
    EXPECT_EQ(Journal({{"kind", "print"}}).back().Field("orientation"), "landscape");
    EXPECT_NE(landscape.texts.back().find("Grand total:"), std::string::npos);

    // A design whose record band does not fit the turned paper cannot print that way.
    EXPECT_FALSE(service.Print(report, PrintInfo(kNumbered, {{Orient, Small(2)}})));
    EXPECT_EQ(errors.Code(), pal::hostcode::ReportDesign);
    EXPECT_NE(errors.Message().find("NUMBERED.RSL line 9: the band RECORD does not fit"),
              std::string::npos)
        << errors.Message();
}

TEST_F(PrintInfoField, OffsetsShiftThePrintInTwips) {
    // Finds the first row's key on page 1 of the last job. The failure is recorded without ending
    // the test, and the pair of doubles returned then matches the type of the other return, as a
    // lambda with a deduced type requires.
    auto positionOfKey = [&] {
        for (const PdfWord& word : PdfWords(LastPrintedFile(), 1))
            if (word.text == "row01")
                return std::make_pair(word.x, word.y);
        ADD_FAILURE() << "no row01 on page 1";
        return std::make_pair(0.0, 0.0);
    };
    Print(PrintInfo(kNumbered, {{EndPage, Long(1)}}));
    const auto plain = positionOfKey();
    // A twip is 1/1440 inch and a PDF point 1/72, so 1440 twips are 72 points and -720 are -36.
    // Comparing with an unshifted print keeps the margins out of the sum.
    Print(PrintInfo(kNumbered, {{EndPage, Long(1)}, {XOffset, Long(1440)}, {YOffset, Long(-720)}}));
    const auto shifted = positionOfKey();
    EXPECT_NEAR(shifted.first - plain.first, 72, 0.5);    // an inch right
    EXPECT_NEAR(shifted.second - plain.second, -36, 0.5); // half an inch up
}

TEST_F(PrintInfoField, PanelOptionsPrintPagesWiderThanThePaper) {
    WriteRows(2);
    // Prints the two-page wide report and reduces each sheet to the marks found on it, so that a
    // sheet's panel and design page can be read off, as in "RIGHT2".
    auto printed = [&](std::int16_t panels) {
        Print(PrintInfo(kWide, {{PanelOptions, Small(panels)}}));
        std::vector<std::string> sheets;
        for (const std::string& text : ReadPdf(LastPrintedFile()).texts) {
            std::string words;
            for (const char* word : {"LEFT1", "LEFT2", "RIGHT1", "RIGHT2"})
                if (text.find(word) != std::string::npos)
                    words += (words.empty() ? "" : " ") + std::string(word);
            sheets.push_back(words);
        }
        return sheets;
    };
    EXPECT_EQ(printed(0), (Pages{"LEFT1", "LEFT2"})); // clipped at the paper's edge
    // Option 1 prints all panels of a page before the next page, option 2 the left panels of all
    // pages before the right ones. Both panels keep the number of their design page. The
    // parentheses around the braces keep their commas from splitting the macro's arguments.
    EXPECT_EQ(printed(1), (Pages{"LEFT1", "RIGHT1", "LEFT2", "RIGHT2"}));
    EXPECT_EQ(printed(2), (Pages{"LEFT1", "LEFT2", "RIGHT1", "RIGHT2"}));
}

TEST_F(PrintInfoField, MasterTableStandsInTheDesignsPlace) {
    // Three rows against the ten of ROWS.DB: the page count alone tells which table was printed.
    WriteRows(3, "master", "C:\\WORK\\OTHER.DB");
    Print(PrintInfo(kNumbered, {{MasterTable, pal::Value("OTHER.DB")}})); // beside the report
    const PdfFile pdf = ReadPdf(LastPrintedFile());
    EXPECT_EQ(pdf.pages, 3);
    EXPECT_NE(pdf.texts[0].find("master"), std::string::npos);

    WriteTable("C:\\WORK\\KEYLESS.DB", {{"Kind", bde::FieldType::Alpha, 10}}, {{"x"}});
    EXPECT_FALSE(
        service.Print(report, PrintInfo(kNumbered, {{MasterTable, pal::Value("KEYLESS")}})));
    EXPECT_EQ(errors.Code(), pal::hostcode::TableMissing) << "no extension is implied for tables";
    EXPECT_FALSE(
        service.Print(report, PrintInfo(kNumbered, {{MasterTable, pal::Value("KEYLESS.DB")}})));
    EXPECT_EQ(errors.Code(), pal::hostcode::ReportDesign);
    EXPECT_EQ(
        errors.Message(),
        "C:\\WORK\\NUMBERED.RSL line 10: the table C:\\WORK\\KEYLESS.DB has no field \"Key\"");
}

TEST_F(PrintInfoField, ABadQueryIsAHostFailureAndPrintsNothing) {
    // Key is a text field, so the bare 1 is wrong; it is the seventh character of the query. The
    // refused job is still journalled, once.
    EXPECT_FALSE(
        service.Print(report, PrintInfo(kNumbered, {{QueryString, pal::Value("Key = 1")}})));
    EXPECT_EQ(errors.Code(), pal::hostcode::BadQuery);
    EXPECT_EQ(errors.Message(), "The query \"Key = 1\" is not valid: expected a text in quotes for "
                                "a text field at column 7.");
    EXPECT_TRUE(PrintedFiles().empty());
    EXPECT_EQ(Journal({{"kind", "print"}, {"result", "failed"}}).size(), 1u);
}

TEST_F(PrintInfoField, FieldsOfTheWrongKindOrOutOfRangeAreRefused) {
    struct Case {
        const char* field;
        pal::Value value;
        std::int16_t code;
        const char* says;
    };
    // Each case sets one field that must be refused with its own code: Conversion for a value of
    // the wrong type, BadArguments for one out of range. StartPage 11 is a proper number and fails
    // only against the report's 10 pages, hence PrintFailed. An offset of 1440 * 101 twips is 101
    // inches, one past the limit. The Name cases must win over the name given to PrintInfo.
    const Case cases[] = {
        {NCopies, pal::Value("two"), pal::hostcode::Conversion, "NCopies must be a whole number"},
        {NCopies, Small(0), pal::hostcode::BadArguments, "NCopies must be 1 to 999, not 0"},
        {Orient, Small(3), pal::hostcode::BadArguments, "Orient must be 1 (portrait) or 2"},
        {PanelOptions, Small(3), pal::hostcode::BadArguments, "PanelOptions must be 0 (clip)"},
        {RestartOptions, Small(5), pal::hostcode::BadArguments, "RestartOptions must be 0"},
        {PageIncrement, Small(0), pal::hostcode::BadArguments, "PageIncrement must be 1 or more"},
        {EndPage, Long(-1), pal::hostcode::BadArguments, "EndPage must be 0"},
        {XOffset, Long(1440 * 101), pal::hostcode::BadArguments, "within 100 inches"},
        {QueryString, Long(1), pal::hostcode::Conversion, "QueryString must be a text"},
        {StartPage, Long(11), pal::hostcode::PrintFailed, "the report has 10 pages"},
        {Name, pal::Value(""), pal::hostcode::ReportNotFound, "names no report"},
        {Name, pal::Value("C:\\WORK\\NONE.RSL"), pal::hostcode::ReportNotFound,
         "The report C:\\WORK\\NONE.RSL does not exist."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_FALSE(service.Print(report, PrintInfo(kNumbered, {{c.field, c.value}})));
        EXPECT_EQ(errors.Code(), c.code);
        EXPECT_NE(errors.Message().find(c.says), std::string::npos) << errors.Message();
    }
    EXPECT_TRUE(PrintedFiles().empty());
}

TEST_F(PrintInfoField, RestartOptionsSayWhatAChangeWhilePrintingDoes) {
    // One letter for each page of the last job, "n" where the text has "new" and "o" for anything
    // else, so the string shows both the page count and a mix of old and new rows.
    auto kinds = [&] {
        std::string kinds;
        for (const std::string& text : ReadPdf(LastPrintedFile()).texts)
            kinds += text.find("new") != std::string::npos ? 'n' : 'o';
        return kinds;
    };
    {
        SCOPED_TRACE("from copy: the rows as they were when printing began");
        // The timer fires while Print lets events through, so the rows change in the middle of the
        // job.
        QTimer::singleShot(0, [] { SetKinds("new"); });
        Print(PrintInfo(kNumbered, {{RestartOptions, Small(1)}}));
        EXPECT_EQ(kinds(), "oooooooooo");
        EXPECT_EQ(Journal({{"kind", "print"}}).size(), 1u);
    }
    {
        SCOPED_TRACE("restart: printed again from the changed rows");
        // The block before left every row "new"; writing the table again brings back "old",
        // without which the change could not be seen.
        WriteRows(10);
        QTimer::singleShot(0, [] { SetKinds("new"); });
        Print(PrintInfo(kNumbered, {{RestartOptions, Small(3)}}));
        EXPECT_EQ(kinds(), "nnnnnnnnnn");
        // One entry is from the block above, so the restarted job added just one.
        EXPECT_EQ(Journal({{"kind", "print"}}).size(), 2u) << "a restarted job is one job";
    }
    {
        SCOPED_TRACE("return: given up, nothing kept");
        WriteRows(10);
        // Files of the earlier blocks are still there, so the count is compared instead of
        // expecting none.
        const auto before = PrintedFiles().size();
        QTimer::singleShot(0, [] { SetKinds("new"); });
        EXPECT_FALSE(service.Print(report, PrintInfo(kNumbered, {{RestartOptions, Small(4)}})));
        EXPECT_EQ(errors.Code(), pal::hostcode::PrintFailed);
        EXPECT_EQ(errors.Message(),
                  "The table C:\\WORK\\ROWS.DB changed while the report printed.");
        EXPECT_EQ(PrintedFiles().size(), before);
    }
    {
        SCOPED_TRACE("lock: a change waits until the job is done");
        WriteRows(10);
        std::atomic<bool> changed = false;
        // Declared outside the timer's lambda so that the thread outlives it and can be joined
        // here. The flag is atomic because the writer sets it while this thread reads it.
        std::thread writer;
        QTimer::singleShot(0, [&] {
            // The change needs a thread of its own: it blocks until the lock is released, and on
            // the printing thread that would hold up the very job it waits for. The sleep keeps
            // the job from going on while the writer tries.
            writer = std::thread([&] {
                SetKinds("new");
                changed = true;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(200)); // it waits meanwhile
        });
        Print(PrintInfo(kNumbered, {{RestartOptions, Small(0)}}));
        EXPECT_FALSE(changed) << "the table changed under the lock";
        // The join waits for the writer to finish, so the flag is then final. The thread also has
        // to be joined before the block ends, as destroying a running one ends the program.
        writer.join();
        EXPECT_TRUE(changed);
        EXPECT_EQ(kinds(), "oooooooooo");
    }
}

} // namespace
} // namespace paradox::test
