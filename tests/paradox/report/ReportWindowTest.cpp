// The report window: a station window titled as its report, Paradox's commands by number
// from the action service, from its menu and from WM_COMMAND posted to it, its display
// state, attaching by title, installed menu bars, printing and printer setup from it.

#include "platform/paradox/report/ReportWindow.h"
#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/report/ReportDocument.h"
#include "platform/paradox/report/ShownText.h"
#include "platform/win/WindowStation.h"
#include "tests/paradox/report/PrintFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

namespace paradox::test {
namespace {

using namespace pal::printinfo;
using report::ReportWindow;

// While it lives, dialogs wait for a person, whom the test plays.
class Attended {
public:
    // The old value is copied in the initializer, before the body unsets the variable, because the
    // pointer getenv gives need not survive that. The variable must be set when an Attended is
    // made, since a std::string cannot be built from null.
    Attended() : journal_(std::getenv("QUILLON_UNATTENDED")) { unsetenv("QUILLON_UNATTENDED"); }
    // Puts the value back even when a failed assertion leaves the test early, so the tests that
    // follow run unattended again.
    ~Attended() { setenv("QUILLON_UNATTENDED", journal_.c_str(), 1); }

private:
    std::string journal_;
};

// Answers the next modal dialog: `answer` fills it in, then it is accepted.
void AnswerNextDialog(std::function<void(QDialog&)> answer) {
    // Call this before the command that opens the dialog: a modal dialog holds its caller in a
    // nested event loop, and just a timer already running can reach it there. The timer looks
    // every 10 ms and goes on until a dialog is up.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        // With no modal widget, or one that is not a QDialog, the cast gives null and the next
        // tick tries again.
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            // Stopped before the answer runs, so that events handled during it cannot answer
            // twice. The timer is still emitting its signal here, hence deleteLater and not
            // delete.
            timer->stop();
            timer->deleteLater();
            answer(*dialog);
            dialog->accept();
        }
    });
    timer->start(10);
}

// The index follows the order in which findChildren meets the boxes. The print dialog is used as 0
// from, 1 to, 2 copies; Go To Page has its number at 0. Reordering the boxes in a dialog breaks
// these tests.
QSpinBox* SpinBox(QDialog& dialog, int index) {
    return dialog.findChildren<QSpinBox*>().at(index);
}

// Drives the service through `report`, the handle of the window opened last. Open replaces it, so
// a test with several windows copies it before opening the next.
class ReportWindowTest : public PrintFixture {
protected:
    // Goes through the service's OpenPreview as a program would, then fetches the window behind
    // the handle, so that a test can compare what the service tells with what the window shows.
    ReportWindow& Open(const char* name = kNumbered,
                       const std::vector<std::pair<const char*, pal::Value>>& fields = {}) {
        pal::Value opened;
        EXPECT_TRUE(service.OpenPreview(opened, PrintInfo(name, fields))) << errors.Message();
        report = opened;
        return *service.WindowOf(*report.IfHandle());
    }
    // Acts on the window opened last and expects success; a command meant to fail calls
    // service.Action itself.
    void Run(std::int32_t command) {
        EXPECT_TRUE(service.Action(report, command)) << errors.Message();
    }
    // The widget inside the scroll area is the page at its present zoom, so its size is the
    // measure of what a zoom command did.
    QWidget& Page(ReportWindow& window) { return *window.findChild<QScrollArea*>()->widget(); }
    // Looks one level below the bar and compares the text exactly, ampersand included. Gives null
    // when no item matches, which the menu test uses to show that an item is gone. Each entry of
    // the bar must have a menu.
    QAction* MenuItem(ReportWindow& window, const QString& text) {
        for (QAction* menu : window.MenuBar().actions())
            for (QAction* item : menu->menu()->actions())
                if (item->text() == text)
                    return item;
        return nullptr;
    }
};

TEST_F(ReportWindowTest, OpensAsAStationWindowTitledAsItsReport) {
    ReportWindow& window = Open();
    EXPECT_TRUE(service.IsOpen(*report.IfHandle()));
    EXPECT_EQ(service.Title(report), "Numbered");
    EXPECT_EQ(service.CurrentPage(report), 1);
    EXPECT_EQ(desktop.subWindowList().size(), 1);
    EXPECT_EQ(window.windowTitle(), "Numbered");
    EXPECT_NE(window.StationHandle(), 0);
    // The title is asked for in capitals: the station finds windows without regard to case.
    EXPECT_EQ(win::FindWindow("PDOXREPORT", "NUMBERED"), window.StationHandle());
    EXPECT_EQ(Journal({{"kind", "window"},
                       {"event", "shown"},
                       {"class", "PDOXREPORT"},
                       {"title", "Numbered"}})
                  .size(),
              1u);
    const auto menus = Journal({{"kind", "menu"}, {"class", "PDOXREPORT"}, {"title", "Numbered"}});
    ASSERT_EQ(menus.size(), 1u);
    // An item is written as its menu path, then "=" and its command number. Close is 61536, which
    // is 0xF060, the system command SC_CLOSE, so it shares its number with the window's own close
    // command.
    EXPECT_EQ(menus[0].List("items"),
              (std::vector<std::string>{
                  "&File/&Print...=7401", "&File/P&rinter Setup...=133", "&File/&Close=61536",
                  "&View/25%=7301", "&View/50%=7302", "&View/100%=7303", "&View/200%=7304",
                  "&View/400%=7305", "&View/Fit &Width=7306", "&View/Fit &Height=7307",
                  "&View/&Best Fit=7308", "&Page/&First=7451", "&Page/&Last=7452",
                  "&Page/&Next=7453", "&Page/&Previous=7454", "&Page/&Go To...=7455"}));
}

// The station knows the report by its whole title; the caption shows it cut.
TEST_F(ReportWindowTest, TheCaptionCutsALongTitleThatTheStationKeepsWhole) {
    // Long enough to pass kShownCharacters, so the caption has to be cut.
    const std::string title(200, 'T');
    test::WriteMachineFile("C:\\WORK\\LONG.RSL",
                           "RSL 1\nTITLE \"" + title +
                               "\"\nTABLE ROWS.DB\n"
                               "BAND RECORD 1in\n  FIELD 0 0 3in 0.5in Key\nEND\n");
    ReportWindow& window = Open("C:\\WORK\\LONG.RSL");
    EXPECT_EQ(service.Title(report), title);
    // The name before "::" is looked up among namespaces and types alone, so `report` here is the
    // namespace although the fixture has a member of that name.
    EXPECT_EQ(window.windowTitle().toStdString(),
              title.substr(0, report::kShownCharacters) + "...");
    EXPECT_EQ(win::FindWindow("PDOXREPORT", title.c_str()), window.StationHandle());
}

TEST_F(ReportWindowTest, ZoomCommandsScaleThePageAndFitsFollowTheWindow) {
    ReportWindow& window = Open();
    // A report opens at 100%, so this size is the base for the zooms below.
    const QSize actual = Page(window).size();
    const std::pair<std::int32_t, double> zooms[] = {
        {7301, 0.25}, {7302, 0.5}, {7303, 1.0}, {7304, 2.0}, {7305, 4.0}};
    // Each zoom is measured against the opening size and not the one before, so 50% after 25% must
    // give half the page and not an eighth. One pixel is allowed for rounding.
    for (const auto& [command, zoom] : zooms) {
        Run(command);
        EXPECT_DOUBLE_EQ(window.Zoom(), zoom) << command;
        EXPECT_NEAR(Page(window).width(), actual.width() * zoom, 1) << command;
    }
    const QSize room = window.findChild<QScrollArea*>()->viewport()->size();
    // Fit Width must stay inside the viewport and come within 20 pixels of it; the lower bound
    // catches a page that fits merely because it is small.
    Run(7306);
    EXPECT_LE(Page(window).width(), room.width());
    EXPECT_GT(Page(window).width(), room.width() - 20);
    Run(7307);
    EXPECT_LE(Page(window).height(), room.height());
    EXPECT_GT(Page(window).height(), room.height() - 20);
    // Best Fit has to satisfy both directions at once.
    Run(7308);
    EXPECT_LE(Page(window).height(), room.height());
    EXPECT_LE(Page(window).width(), room.width());
    // No command is run after the resize: the fit stays in force and must scale the page again by
    // itself. The page ends taller than the old viewport, yet within the new one.
    window.resize(window.size() + QSize(0, 200)); // a fit follows the window
    const QSize bigger = window.findChild<QScrollArea*>()->viewport()->size();
    EXPECT_GT(Page(window).height(), room.height());
    EXPECT_LE(Page(window).height(), bigger.height());
}

TEST_F(ReportWindowTest, PageCommandsMoveWithinTheReport) {
    Open();
    // Each pair is a command and the page shown after it, and each step starts where the last one
    // ended. Previous on page 1 stays at 1 and Next on page 10 stays at 10. The closing 7455 is Go
    // To, which leaves page 10 in place here.
    const std::pair<std::int32_t, std::int32_t> steps[] = {
        {7453, 2}, {7453, 3}, {7454, 2}, {7451, 1}, {7454, 1}, {7452, 10}, {7453, 10}, {7455, 10}};
    for (const auto& [command, page] : steps) {
        Run(command);
        EXPECT_EQ(service.CurrentPage(report), page) << command;
    }
    const auto asked = Journal({{"kind", "dialog"}, {"caption", "Go To Page"}});
    ASSERT_EQ(asked.size(), 1u) << "unattended, go to page is answered with the page shown";
    EXPECT_EQ(asked[0].Field("page"), "10");
    EXPECT_EQ(asked[0].Field("pages"), "10");

    // From here the dialog waits for an answer. The answer is queued first, because Run does not
    // return until the dialog is closed.
    Attended person;
    AnswerNextDialog([](QDialog& dialog) { SpinBox(dialog, 0)->setValue(7); });
    Run(7455);
    EXPECT_EQ(service.CurrentPage(report), 7);
}

TEST_F(ReportWindowTest, ClosingThePreviewRemovesItsCopyOfTheTable) {
    // Closed, as Paradox closes its reports when it ends, before the window is deleted.
    namespace fs = std::filesystem;
    // A folder of its own, empty at the start, so whatever appears in it comes from the preview.
    // TMPDIR has to point there before the report opens, as the copy is made on opening.
    const fs::path temporary = HostPath("C:\\WORK") / "copies";
    fs::create_directories(temporary);
    const char* before = std::getenv("TMPDIR");
    // Copied because setenv may invalidate the pointer; afterwards `before` serves just to tell
    // whether the variable was set at all.
    const std::string saved = before ? before : "";
    setenv("TMPDIR", temporary.c_str(), 1);
    ReportWindow& window = Open(); // FromCopy
    EXPECT_FALSE(fs::is_empty(temporary));
    window.close();
    // Checked with no events let through after close(), so the copy must go with the closing
    // itself and cannot wait for a deferred deletion.
    EXPECT_TRUE(fs::is_empty(temporary));
    if (before)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

TEST_F(ReportWindowTest, TheFirstPageShowsBeforeTheOthersAreCounted) {
    // The sample's footer says "Page 1 of N": its first page shows before the count, which
    // goes on between events until it is known.
    ReportWindow& window = Open("C:\\VANDREL\\TEST.RSL");
    // grab() paints the widget at once, without waiting for a paint event. Drawing page one must
    // not lay out the rest.
    Page(window).grab(); // drawn, as the screen would
    EXPECT_EQ(window.Document().Pages().CountSoFar(), 1u);
    EXPECT_FALSE(window.Document().Pages().Complete());
    EXPECT_TRUE(WaitUntil([&] { return window.Document().Pages().Complete(); }));
    EXPECT_EQ(window.Document().Shown(0).count(),
              static_cast<std::int64_t>(window.Document().Pages().Count()));
}

TEST_F(ReportWindowTest, NoLockReadsTheRowsAsThePagesAreLaidOut) {
    // Takes the second field of the row behind the last band on page index 9, a page that is not
    // laid out until the window goes to the end.
    auto lastKind = [](ReportWindow& window) {
        return (*window.Document().Pages().Page(9).bands.back().row)[1];
    };
    // The two previews differ in their restart option alone: 2 reads the table as it goes, 1 works
    // from a copy made on opening.
    ReportWindow& live = Open(kNumbered, {{RestartOptions, pal::Value(std::int16_t(2))}});
    ReportWindow& copy = Open(kNumbered, {{RestartOptions, pal::Value(std::int16_t(1))}});
    // The rows change after both windows are open and before either goes to its last page. Changed
    // earlier, both would show "new"; changed after the moves, the pages would already be laid
    // out.
    SetKinds("new");
    // Run on the windows themselves, since `report` now means the second one.
    live.Run(7452);
    copy.Run(7452);
    EXPECT_EQ(lastKind(live), "new");
    EXPECT_EQ(lastKind(copy), "old");
}

TEST_F(ReportWindowTest, WindowMessagesFromAnotherProgramRunCommands) {
    ReportWindow& window = Open();
    const win::HWND hwnd = window.StationHandle();
    // PostMessage merely queues, so nothing moves until WaitUntil lets events through. Two posts
    // must lead from page 1 to page 3, which shows that neither is lost or merged.
    ASSERT_TRUE(win::PostMessage(hwnd, win::WM_COMMAND, 7453, 0));
    ASSERT_TRUE(win::PostMessage(hwnd, win::WM_COMMAND, 7453, 0));
    EXPECT_TRUE(WaitUntil([&] { return service.CurrentPage(report) == 3; }));
    // Tried in order on one window, with restore last, so that it has a minimized window to bring
    // back to Normal.
    const std::pair<win::WPARAM, pal::WindowState> states[] = {
        {win::SC_MAXIMIZE, pal::WindowState::Maximized},
        {win::SC_MINIMIZE, pal::WindowState::Minimized},
        {win::SC_RESTORE, pal::WindowState::Normal}};
    for (const auto& [command, state] : states) {
        ASSERT_TRUE(win::PostMessage(hwnd, win::WM_SYSCOMMAND, command, 0));
        // Captured by name: clang 14 captures no structured binding.
        EXPECT_TRUE(WaitUntil([&, state = state] { return service.State(report) == state; }))
            << command;
    }
    ASSERT_TRUE(win::PostMessage(hwnd, win::WM_CLOSE, 0, 0));
    // The service's handle and the station's window are awaited separately, as the window may
    // outlive the handle by some events.
    EXPECT_TRUE(WaitUntil([&] { return !service.IsOpen(*report.IfHandle()); }));
    EXPECT_TRUE(WaitUntil([&] { return !win::IsWindow(hwnd); }));
    EXPECT_EQ(Journal({{"kind", "window"}, {"event", "closed"}, {"class", "PDOXREPORT"}}).size(),
              1u);
}

TEST_F(ReportWindowTest, TheDisplayStateIsSetAndTold) {
    Open();
    for (const auto state :
         {pal::WindowState::Maximized, pal::WindowState::Minimized, pal::WindowState::Normal}) {
        EXPECT_TRUE(service.SetState(report, state));
        EXPECT_EQ(service.State(report), state);
    }
    // Kept because the next Open overwrites `report`.
    const pal::Value first = report;
    Open("C:\\VANDREL\\TEST.RSL");
    // Bringing a minimized window to the front must also restore it, not just make it active.
    service.SetState(first, pal::WindowState::Minimized);
    service.BringToFront(first);
    EXPECT_EQ(desktop.activeSubWindow(), service.WindowOf(*first.IfHandle()));
    EXPECT_EQ(service.State(first), pal::WindowState::Normal);
}

TEST_F(ReportWindowTest, MenuItemsRunTheirCommands) {
    ReportWindow& window = Open();
    MenuItem(window, "&Next")->trigger();
    EXPECT_EQ(service.CurrentPage(report), 2);

    pal::PopUpMenu page;
    // The arguments are the text, the flags and the command number. The numbers are Paradox's own,
    // so an installed item runs the same command as the built-in one.
    page.AddText("&Last", 128, 7452);
    page.AddText("&First", 1, 7451); // grayed
    page.AddSeparator();
    page.AddText("&Close", 128, 0xF060);
    pal::MenuBar bar;
    bar.AddPopUp("&Page", page);
    EXPECT_TRUE(service.SetMenu(report, bar));
    ASSERT_EQ(window.MenuBar().actions().size(), 1);
    EXPECT_EQ(MenuItem(window, "&Next"), nullptr) << "the installed bar replaces Paradox's";
    EXPECT_FALSE(MenuItem(window, "&First")->isEnabled());
    MenuItem(window, "&Last")->trigger();
    EXPECT_EQ(service.CurrentPage(report), 10);
    const auto menus = Journal({{"kind", "menu"}, {"title", "Numbered"}});
    // The opening bar wrote the first entry and SetMenu the second. The separator leaves no item
    // in the list, and the grayed item is listed like the others.
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(
        menus[1].List("items"),
        (std::vector<std::string>{"&Page/&Last=7452", "&Page/&First=7451", "&Page/&Close=61536"}));
    MenuItem(window, "&Close")->trigger();
    EXPECT_FALSE(service.IsOpen(*report.IfHandle()));
}

TEST_F(ReportWindowTest, CloseEndsTheHandleAndAnUnknownCommandIsRefused) {
    Open();
    // There are two ways to fail here: an unknown command pushes an error and returns false, while
    // a closed, unassigned or wrong kind of handle throws pal::Failure. Either way the stack holds
    // the code.
    EXPECT_FALSE(service.Action(report, 9999));
    EXPECT_EQ(errors.Code(), pal::hostcode::BadArguments);
    EXPECT_EQ(errors.Message(), "Report windows have no command 9999.");
    Run(0xF060);
    EXPECT_FALSE(service.IsOpen(*report.IfHandle()));
    EXPECT_THROW(service.CurrentPage(report), pal::Failure);
    EXPECT_EQ(errors.Code(), pal::hostcode::ClosedObject);
    EXPECT_THROW(service.Close(report), pal::Failure);
    // A default Value holds nothing, so it is reported as unassigned and not as closed.
    EXPECT_THROW(service.Action(pal::Value(), 7453), pal::Failure);
    EXPECT_EQ(errors.Code(), pal::hostcode::UnassignedValue);
    // A handle of another kind is refused by its kind, as a bad argument.
    EXPECT_THROW(service.Title(pal::Value(pal::Handle{pal::Kind::Form, 1})), pal::Failure);
    EXPECT_EQ(errors.Code(), pal::hostcode::BadArguments);
}

TEST_F(ReportWindowTest, AttachFindsTheTopmostWindowOfThatTitle) {
    Open();
    const pal::Value numbered = report;
    Open("C:\\VANDREL\\TEST.RSL");
    const pal::Value orders = report;
    pal::Value attached;
    // Found in small letters, and although the other report's window lies above it.
    ASSERT_TRUE(service.Attach(attached, "numbered"));
    EXPECT_EQ(attached, numbered);
    ASSERT_TRUE(service.Attach(attached, service.Title(orders)));
    EXPECT_EQ(attached, orders);

    Open(); // a second window titled Numbered, now on top
    const pal::Value second = report;
    ASSERT_TRUE(service.Attach(attached, "Numbered"));
    EXPECT_EQ(attached, second);
    // Nothing is opened or closed here; the changed stacking order alone makes the same title find
    // the older window.
    service.BringToFront(numbered);
    ASSERT_TRUE(service.Attach(attached, "Numbered"));
    EXPECT_EQ(attached, numbered);

    EXPECT_FALSE(service.Attach(attached, "Nothing"));
    EXPECT_EQ(errors.Code(), pal::hostcode::NoSuchWindow);
    EXPECT_EQ(attached, numbered) << "a failed attach leaves the variable";
}

TEST_F(ReportWindowTest, PrintFromThePreviewPrintsWhatItShows) {
    Open(kNumbered, {{StartPage, pal::Value(3)}, {EndPage, pal::Value(4)}});
    EXPECT_EQ(service.CurrentPage(report), 3) << "opens at the range's first page";
    // Unattended, the print dialog is accepted as it stands, and it starts with the preview's
    // range. The pages read back as page number and row, so "3:row03" is page 3 with the third
    // row.
    Run(7401);
    EXPECT_EQ(PrintedPages(), (std::vector<std::string>{"3:row03", "4:row04"}));
    const auto asked = Journal({{"kind", "dialog"}, {"caption", "Print"}});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Field("printer"), "PDF Printer");
    EXPECT_EQ(asked[0].Field("from"), "3");
    EXPECT_EQ(asked[0].Field("to"), "4");
    EXPECT_EQ(asked[0].Field("copies"), "1");

    {
        Attended person; // who also keeps the journal from hearing of it
        // Choosing Pages makes the range count. Pages 6 to 7 in two copies come out as 6, 7, 6, 7:
        // whole sets, not 6, 6, 7, 7.
        AnswerNextDialog([](QDialog& dialog) {
            dialog.findChildren<QRadioButton*>().at(1)->setChecked(true); // Pages
            SpinBox(dialog, 0)->setValue(6);
            SpinBox(dialog, 1)->setValue(7);
            SpinBox(dialog, 2)->setValue(2);
        });
        Run(7401);
    }
    ASSERT_EQ(PrintedFiles().size(), 2u);
    EXPECT_EQ(NumberedPages(ReadPdf(PrintedFiles().back())),
              (std::vector<std::string>{"6:row06", "7:row07", "6:row06", "7:row07"}));

    Open(kNumbered, {{StartPage, pal::Value(40)}});
    EXPECT_EQ(service.CurrentPage(report), 10) << "a range past the end opens at the last page";
}

TEST_F(ReportWindowTest, PrinterSetupTurnsThePaperOfTheWindowsJobs) {
    ReportWindow& window = Open("C:\\VANDREL\\TEST.RSL");
    const std::size_t portraitPages = window.Document().Pages().Count();
    // Run unattended, this records the present settings and leaves the paper upright.
    Run(133);
    EXPECT_EQ(Journal({{"kind", "dialog"},
                       {"caption", "Printer Setup"},
                       {"printer", "PDF Printer"},
                       {"orientation", "portrait"}})
                  .size(),
              1u);
    {
        Attended person;
        AnswerNextDialog([](QDialog& dialog) {
            dialog.findChildren<QRadioButton*>().at(1)->setChecked(true); // Landscape
            EXPECT_EQ(dialog.findChild<QComboBox*>()->currentText(), "PDF Printer");
        });
        Run(133);
    }
    // Landscape paper is less tall, so fewer bands fit on a page and the open preview must be laid
    // out again into more pages.
    EXPECT_GT(window.Document().Pages().Count(), portraitPages);
    Run(7401);
    // 792 points at 72 to the inch are 11 inches, the long side of Letter paper, now lying across.
    EXPECT_EQ(ReadPdf(LastPrintedFile()).width, 792);
}

TEST_F(ReportWindowTest, AFailedCommandNoCallerWaitsForShowsTheErrorDialog) {
    ReportWindow& window = Open();
    // The machine folder is shared by all the tests, so WIN.INI is put back at the end; otherwise
    // later print tests would find no printer.
    const std::string winIni = ReadMachineFile("C:\\WINDOWS\\WIN.INI");
    WriteMachineFile("C:\\WINDOWS\\WIN.INI", "[windows]\r\n");
    // Posted and not run through the service: nobody receives a result, so the failure has to
    // reach the user by Show, which TestErrors counts.
    win::PostMessage(window.StationHandle(), win::WM_COMMAND, 7401, 0);
    EXPECT_TRUE(WaitUntil([&] { return errors.shown == 1; }));
    EXPECT_EQ(errors.Code(), pal::hostcode::PrintFailed);
    EXPECT_EQ(errors.Message(),
              "No printer is installed: WIN.INI names none in [windows] device=.");
    WriteMachineFile("C:\\WINDOWS\\WIN.INI", winIni);
}

TEST_F(ReportWindowTest, AWindowAskedToCloseWhilePrintingClosesWhenTheJobEnds) {
    // Twelve rows give twelve pages, so a job cut short by the close would show in the page count.
    WriteRows(12);
    ReportWindow& window = Open();
    bool refused = false;
    // A zero timer fires when events are next let through, which happens inside the print job that
    // Run starts below. Close is then refused with false and the handle stays open.
    QTimer::singleShot(0, [&] {
        refused = !service.Close(report);
        EXPECT_TRUE(service.IsOpen(*report.IfHandle()));
    });
    Run(7401);
    EXPECT_TRUE(refused);
    EXPECT_EQ(ReadPdf(LastPrintedFile()).pages, 12) << "the job printed whole";
    // The refused close is remembered: no second one is asked for, yet the window closes once
    // events run after the job.
    EXPECT_TRUE(WaitUntil([&] { return !service.IsOpen(*report.IfHandle()); }));
    (void)window;
}

TEST_F(ReportWindowTest, CloseAllClosesEveryWindowAsParadoxEnds) {
    Open();
    const pal::Value first = report;
    Open("C:\\VANDREL\\TEST.RSL");
    service.CloseAll();
    EXPECT_FALSE(service.IsOpen(*first.IfHandle()));
    EXPECT_FALSE(service.IsOpen(*report.IfHandle()));
    // Unlike Close on a closed handle, which throws, this finds nothing to do. The journal count
    // below stays at two.
    service.CloseAll(); // again, as Paradox's end may
    EXPECT_EQ(Journal({{"kind", "window"}, {"event", "closed"}, {"class", "PDOXREPORT"}}).size(),
              2u);
}

} // namespace
} // namespace paradox::test
