// Print jobs that fail or are cancelled are host failures and leave no file behind; the
// progress window of a long job and its Cancel; the PDF printer's file names.

#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/report/ProgressWindow.h"
#include "platform/win/WindowStation.h"
#include "tests/paradox/report/PrintFixture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <csignal>
#include <fstream>
#include <sys/resource.h>

namespace paradox::test {
namespace {

// UsePrinter overwrites the machine's WIN.INI, which other tests print through too, so each test
// here saves the text first and puts it back at the end, even when it never changed the printer.
class PrintFailure : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        winIni_ = ReadMachineFile("C:\\WINDOWS\\WIN.INI");
    }
    void TearDown() override {
        WriteMachineFile("C:\\WINDOWS\\WIN.INI", winIni_);
        PrintFixture::TearDown();
    }
    // Replaces the whole file with one section, so nothing else of WIN.INI is left during the
    // test. The device is given as Windows writes it, "name,driver,port"; an empty string leaves
    // "device=" with no printer named.
    void UsePrinter(const std::string& device) {
        WriteMachineFile("C:\\WINDOWS\\WIN.INI", "[windows]\r\ndevice=" + device + "\r\n");
    }
    // Prints NUMBERED.RSL, expecting the service to refuse with that code.
    void ExpectRefused(std::int16_t code, const std::string& says) {
        // Exactly one print entry may stand in the journal afterwards, so a caller that refuses
        // several jobs must empty the journal before each call. The journal must carry the very
        // message the host was given, not a wording of its own.
        EXPECT_FALSE(service.Print(report, PrintInfo(kNumbered)));
        EXPECT_EQ(errors.Code(), code);
        EXPECT_NE(errors.Message().find(says), std::string::npos) << errors.Message();
        // The streamed front() is evaluated only when the expectation fails, and then the list has
        // an element.
        EXPECT_TRUE(PrintedFiles().empty()) << PrintedFiles().front();
        const auto jobs = Journal({{"kind", "print"}});
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_EQ(jobs[0].Field("error"), errors.Message());
    }

private:
    std::string winIni_;
};

TEST_F(PrintFailure, APrinterThatCannotTakeTheJobIsAHostFailure) {
    // For the PDF printer the port is the folder it writes into, hence a missing folder and a path
    // that names a file. The last case names a printer that is not installed at all.
    const std::pair<const char*, const char*> cases[] = {
        {"", "No printer is installed"},
        {"PDF Printer,PDF,C:\\NOWHERE\\",
         "The printer PDF Printer cannot print: its folder C:\\NOWHERE\\ does not exist."},
        {"PDF Printer,PDF,C:\\VANDREL\\TEST.RSL", "does not exist"}, // a file is no folder
        {"Office Laser,HPPCL,LPT1:", "The printer Office Laser is not installed."},
    };
    for (const auto& [device, says] : cases) {
        SCOPED_TRACE(device);
        UsePrinter(device);
        // Opening with trunc and closing at once empties the journal, because ExpectRefused counts
        // the entries of one job.
        std::ofstream(ReportTestWorld::JournalPath(), std::ios::trunc);
        ExpectRefused(pal::hostcode::PrintFailed, says);
        EXPECT_EQ(Journal({{"kind", "print"}})[0].Field("result"), "failed");
    }
}

// Files may grow only to a few kilobytes while it lives: writing past that fails as a
// full disk does.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &before_);
        // By default SIGXFSZ ends the process. Ignored, it lets the write return an error that the
        // code under test can handle, so this comes before the limit is lowered.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        // Starting from a copy keeps the hard limit as it was. Only the soft limit drops, so the
        // destructor may raise it again without privileges.
        rlimit small = before_;
        small.rlim_cur = 8 * 1024;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() {
        // The limit goes back up before the signal gets its old handler, so no write in between
        // can end the process.
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit before_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(PrintFailure, AFullDiskLeavesNoPartFileClaimingSuccess) {
    // One row fills a page, so this makes 40 pages, and the PDF must outgrow 8 KB for the job to
    // fail. The table is written before the limit holds, which would bind it as well.
    WriteRows(40);
    {
        // The limit holds for every file the process writes, so it lasts only for the print itself
        // and is gone before the checks and TearDown.
        FullDisk full;
        EXPECT_FALSE(service.Print(report, PrintInfo(kNumbered)));
    }
    EXPECT_EQ(errors.Code(), pal::hostcode::PrintFailed);
    EXPECT_NE(errors.Message().find("could not write the job into C:\\PRINTS\\"), std::string::npos)
        << errors.Message();
    EXPECT_TRUE(PrintedFiles().empty()) << "not even the temporary file";
    const auto jobs = Journal({{"kind", "print"}});
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].Field("result"), "failed");
    EXPECT_EQ(jobs[0].Field("file"), "");
}

TEST_F(PrintFailure, ALongJobShowsItsProgressAndCancelFromAnotherProgramStopsIt) {
    int sheetsSeen = 0;
    QTimer watch;
    // An interval of 0 fires whenever the event loop runs, which here happens inside Print. The
    // counter tells how often the window was found, not how many sheets were printed.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (const win::HWND progress = win::FindWindow("#32770", "Printing")) {
            ++sheetsSeen;
            // Posting only queues the message, as a command from another process would arrive; the
            // job stops when the window handles it.
            win::PostMessage(progress, win::WM_COMMAND, 2 /* IDCANCEL */, 0);
        }
    });
    watch.start(0);
    EXPECT_FALSE(service.Print(report, PrintInfo(kNumbered)));
    watch.stop();
    EXPECT_GT(sheetsSeen, 0);
    EXPECT_EQ(errors.Code(), pal::hostcode::PrintCancelled);
    EXPECT_EQ(errors.Message(), "Printing C:\\WORK\\NUMBERED.RSL was cancelled.");
    EXPECT_TRUE(PrintedFiles().empty());
    EXPECT_EQ(Journal({{"kind", "print"}, {"result", "cancelled"}}).size(), 1u);
    EXPECT_EQ(Journal({{"kind", "window"}, {"title", "Printing"}, {"event", "shown"}}).size(), 1u);
    EXPECT_EQ(Journal({{"kind", "window"}, {"title", "Printing"}, {"event", "closed"}}).size(), 1u);
    EXPECT_FALSE(win::FindWindow("#32770", "Printing"));
}

TEST_F(PrintFailure, TheCancelButtonStopsTheJobAtTheSheetItShows) {
    QString shown;
    // Queued before Print, this runs the first time the job lets events through, when the progress
    // window is the modal one. A failed ASSERT leaves only the lambda; the job then runs on and
    // the expectations below fail too.
    QTimer::singleShot(0, [&] {
        auto* progress = dynamic_cast<report::ProgressWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(progress, nullptr);
        for (QLabel* label : progress->findChildren<QLabel*>())
            if (label->text().startsWith("Printing"))
                shown = label->text();
        progress->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_FALSE(service.Print(report, PrintInfo(kNumbered)));
    EXPECT_EQ(shown, "Printing page 1 of 10");
    EXPECT_EQ(errors.Code(), pal::hostcode::PrintCancelled);
    EXPECT_TRUE(PrintedFiles().empty());
}

TEST_F(PrintFailure, TheProgressWindowElidesALongTitle) {
    // A title of a million characters costs the window no more than a line of it.
    const std::string title = "\xc3\xa9" + std::string(1000000, 'x');
    report::ProgressWindow progress(title, 10);
    const QList<QLabel*> labels = progress.findChildren<QLabel*>();
    ASSERT_FALSE(labels.empty());
    const QString shown = labels.front()->text();
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8("\xc3\xa9xxx"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)) || shown.endsWith("...")) << shown.toStdString();
    EXPECT_LE(shown.size(), 170);
    EXPECT_LE(labels.front()->toolTip().size(), 170);
    EXPECT_LT(progress.sizeHint().width(), 800);
}

TEST_F(PrintFailure, AShortJobPrintsWithoutAProgressWindow) {
    // Five pages open no window and six do. The 2 below is one "shown" and one "closed" entry,
    // both from the second job.
    WriteRows(5);
    Print(PrintInfo(kNumbered));
    EXPECT_TRUE(Journal({{"kind", "window"}, {"title", "Printing"}}).empty());
    WriteRows(6);
    Print(PrintInfo(kNumbered));
    EXPECT_EQ(Journal({{"kind", "window"}, {"title", "Printing"}}).size(), 2u);
}

TEST_F(PrintFailure, EachJobIsAFileOfItsOwnNumberedAfterTheReport) {
    // Numbering goes on after the 0041 already there instead of starting at 0001, and a name
    // without digits does not count. The four files at the end are these two and the two jobs.
    WriteMachineFile("C:\\PRINTS\\NUMBERED0041.PDF", "an older job");
    WriteMachineFile("C:\\PRINTS\\NUMBEREDX.PDF", "not a job's name");
    Print(PrintInfo(kNumbered));
    Print(PrintInfo(kNumbered));
    const auto jobs = Journal({{"kind", "print"}});
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].Field("file"), "C:\\PRINTS\\NUMBERED0042.PDF");
    EXPECT_EQ(jobs[1].Field("file"), "C:\\PRINTS\\NUMBERED0043.PDF");
    EXPECT_EQ(ReadPdf(HostPath("C:\\PRINTS\\NUMBERED0042.PDF")).pages, 10);
    EXPECT_EQ(PrintedFiles().size(), 4u) << "and nothing else";
}

} // namespace
} // namespace paradox::test
