// Reports in a real PDOXWIN.EXE, through delivered objects of the tests: the sample report
// previewed and commanded from this process by window messages, printed with a print-info
// record, and the report service as the agent reaches it through the host.

#include "platform/paradox/api/ErrorCodes.h"
#include "platform/win/WindowStation.h"
#include "tests/paradox/support/ParadoxMachine.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace paradox_test {
namespace {

// The pages of a PDF file, by poppler's pdfinfo.
int PdfPages(const std::filesystem::path& file) {
    // Gives -1 when pdfinfo does not start, does not finish in ten seconds or prints no "Pages:"
    // line, so a broken tool never passes for an empty file. From a line like "Pages:   9", mid(6)
    // drops the label and trimmed() the blanks.
    QProcess info;
    info.start("pdfinfo", {QString::fromStdString(file.string())});
    if (!info.waitForFinished(10000))
        return -1;
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    for (const QString& line : text.split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

class ProgramReportTest : public ::testing::Test {
protected:
    // A fresh machine with the sample report and the PDF printer, as mkmachine makes them.
    void SetUp() override {
        // Reset comes first, so mkmachine builds on an emptied machine and no journal entry of an
        // earlier test is counted.
        ParadoxMachine::Reset();
        QProcess make;
        make.start(MKMACHINE_PROGRAM, {QString::fromStdString(ParadoxMachine::Host("").string())});
        ASSERT_TRUE(make.waitForFinished(20000) && make.exitCode() == 0)
            << make.readAllStandardError().toStdString();
    }

    // Expects one finished job in the journal. The checks are EXPECT because ASSERT cannot be used
    // in a function that returns a value.
    static std::filesystem::path PrintedFile() {
        const auto jobs = ParadoxMachine::Journal({{"kind", "print"}, {"result", "printed"}});
        EXPECT_EQ(jobs.size(), 1u);
        const std::string file = jobs.empty() ? "" : jobs.back().Field("file");
        // rfind from position 0 can match only at the start, so this asks whether the path begins
        // with the folder and the report's name.
        EXPECT_EQ(file.rfind("C:\\PRINTS\\TEST", 0), 0u) << file;
        // Keeps what follows the last backslash: C:\PRINTS\TEST0001.PDF becomes
        // drive_c/prints/TEST0001.PDF. With no job the name is empty, npos + 1 wraps to 0, and
        // substr gives an empty name instead of throwing.
        return ParadoxMachine::Host("drive_c/prints") / file.substr(file.rfind('\\') + 1);
    }
};

TEST_F(ProgramReportTest, ThePreviewTakesCommandsPostedByAnotherProgram) {
    ParadoxRun paradox =
        ParadoxMachine::Start("C:\\PDOXWIN5\\PDOXWIN.EXE -q C:\\TESTS\\PREVIEW.SDL");
    const win::HWND window = ParadoxMachine::WaitForWindow("PDOXREPORT", "Orders by Customer");
    ASSERT_NE(window, 0);
    // Waiting for this box makes sure the script has read the first page before any command moves
    // the window.
    EXPECT_TRUE(ParadoxMachine::WaitForJournal({{"kind", "box"}, {"text", "page=1"}}));
    EXPECT_EQ(ParadoxMachine::Results().at("title"), "Orders by Customer");

    // Messages posted to one window are handled in order, so the dialog opens after both steps:
    // page 1, then 2, then 3, the page it must show.
    for (const win::WPARAM command : {7453, 7453, 7455}) // next, next, go to
        ASSERT_TRUE(win::PostMessage(window, win::WM_COMMAND, command, 0));
    ASSERT_TRUE(ParadoxMachine::WaitForJournal({{"kind", "dialog"}, {"caption", "Go To Page"}}));
    EXPECT_EQ(ParadoxMachine::Journal({{"kind", "dialog"}})[0].Field("page"), "3")
        << "unattended, go to page shows the page the window is on";

    ASSERT_TRUE(win::PostMessage(window, win::WM_SYSCOMMAND, win::SC_MAXIMIZE, 0));
    ASSERT_TRUE(win::PostMessage(window, win::WM_COMMAND, 7401, 0)); // print
    // Posting returns at once and the job runs in the other process, so the test waits for the
    // journal entry, and longer than usual, before it looks for the file.
    ASSERT_TRUE(ParadoxMachine::WaitForJournal({{"kind", "print"}}, 20s));
    EXPECT_EQ(PdfPages(PrintedFile()), 9) << "the whole sample, from the preview";

    ASSERT_TRUE(win::PostMessage(window, win::WM_CLOSE, 0, 0));
    EXPECT_TRUE(ParadoxMachine::WaitForJournal(
        {{"kind", "window"}, {"event", "closed"}, {"class", "PDOXREPORT"}}));
    // The preview has gone first; closing the desktop then ends the program, and Wait gets its
    // exit code.
    win::PostMessage(ParadoxMachine::WaitForWindow("PDOXWINDESKTOP"), win::WM_CLOSE, 0, 0);
    EXPECT_EQ(paradox.Wait(), 0);
    EXPECT_TRUE(ParadoxMachine::ErrorDialogs().empty());
}

TEST_F(ProgramReportTest, PrintWritesTheJobThePrintInfoAsks) {
    EXPECT_EQ(ParadoxMachine::Run("C:\\PDOXWIN5\\PDOXWIN.EXE -q C:\\TESTS\\PRINT.SDL"), 0);
    const auto results = ParadoxMachine::Results();
    EXPECT_EQ(results.at("printed"), "True");
    EXPECT_EQ(results.at("assigned after"), "False");
    const auto jobs = ParadoxMachine::Journal({{"kind", "print"}});
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].Field("report"), "C:\\VANDREL\\TEST.RSL");
    EXPECT_EQ(jobs[0].Field("printer"), "PDF Printer");
    // Two pages, 2 and 3, in two copies make the four pages counted in the PDF below.
    EXPECT_EQ(jobs[0].Field("range"), "2-3");
    EXPECT_EQ(jobs[0].Field("copies"), "2");
    EXPECT_EQ(jobs[0].Field("orientation"), "landscape");
    EXPECT_EQ(PdfPages(PrintedFile()), 4);
    EXPECT_TRUE(ParadoxMachine::Journal({{"kind", "window"}, {"class", "PDOXREPORT"}}).empty())
        << "printing shows no preview";
}

TEST_F(ProgramReportTest, TheReportServiceAsDeliveredObjectsReachIt) {
    EXPECT_EQ(ParadoxMachine::Run("C:\\PDOXWIN5\\PDOXWIN.EXE -q C:\\TESTS\\ACTIONS.SDL"), 0);
    const auto results = ParadoxMachine::Results();
    // The whole map is compared, so a result that is missing or one too many fails as well.
    // Scripts report errors as text, hence the codes turned into strings.
    const std::map<std::string, std::string> expected = {
        {"page", "3"},
        {"last page", "9"},
        {"state", "Maximized"},
        {"attached", "True"},
        {"same window", "True"},
        {"attach nothing", std::to_string(pal::hostcode::NoSuchWindow)},
        {"first page", "1"},
        {"assigned", "True"},
        {"closed", "True"},
        {"assigned after close", "False"},
        {"page of a closed report", std::to_string(pal::hostcode::ClosedObject)},
        {"unknown command", std::to_string(pal::hostcode::BadArguments)},
    };
    EXPECT_EQ(results, expected);
    const auto menus = ParadoxMachine::Journal(
        {{"kind", "menu"}, {"class", "PDOXREPORT"}, {"title", "Orders by Customer"}});
    ASSERT_EQ(menus.size(), 3u) << "Paradox's own, the installed one, and the second window's";
    // Entries are in the order the menus were set, so index 1 is the installed one. Its Print item
    // carries 7401, the command the preview test posts to print.
    EXPECT_EQ(menus[1].lists.at("items"),
              (std::vector<std::string>{"&File/&Print...=7401", "&File/&Close=61536",
                                        "&Page/&First=7451"}));
    // One of the two was closed by the script itself, the other at the end of the program.
    EXPECT_EQ(
        ParadoxMachine::Journal({{"kind", "window"}, {"event", "closed"}, {"class", "PDOXREPORT"}})
            .size(),
        2u)
        << "the window the script left open closes as Paradox ends";
}

} // namespace
} // namespace paradox_test
