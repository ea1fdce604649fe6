// The desktop in this process, commanded through the station by another process, and
// the pieces of the start that show: the minimized start, the child's menu bar, the splash.

#include "platform/paradox/desktop/ParadoxProgram.h"
#include "platform/paradox/desktop/Splash.h"
#include "platform/paradox/report/ChildMenuBar.h"
#include "tests/paradox/support/ParadoxMachine.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ProcessEvents.h"

#include <QImage>
#include <QMdiSubWindow>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace paradox {
namespace {

using paradox_test::ParadoxMachine;

// Posts from another process, as the component does.
int PostFromAnotherProcess(const std::string& title, win::UINT message, win::WPARAM wParam) {
    // The poster gets its arguments as text, with the message and wParam as decimal numbers. When
    // Wait yields no exit code the result is -1, so a caller that compares with 0 fails instead of
    // taking a lost child for a success.
    return quillon::test::ChildProcess({STATION_POST_PATH, DesktopWindow::kClassName, title,
                                        std::to_string(message), std::to_string(wParam)})
        .Wait()
        .value_or(-1);
}

// Each test starts from a reset machine. The program under test lives in this process, so the
// tests have to process events themselves before a change in a window can be seen.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override { ParadoxMachine::Reset(); }

    static StartOptions Quiet() {
        StartOptions options;
        options.quiet = true;
        return options;
    }
};

TEST_F(DesktopTest, SystemCommandsFromAnotherProcessActOnTheDesktop) {
    ParadoxProgram program(Quiet(), Edition::Full);
    program.Start();
    DesktopWindow& desktop = program.Desktop();
    ASSERT_NE(desktop.Handle(), 0);
    // An exit code of 0 speaks only for the posting process. The window changes state later, when
    // this process handles the message, hence the wait after each post and before the next one.
    ASSERT_EQ(PostFromAnotherProcess(desktop.Title(), win::WM_SYSCOMMAND, win::SC_MAXIMIZE), 0);
    EXPECT_TRUE(quillon::test::ProcessEventsUntil([&] { return desktop.isMaximized(); }));
    ASSERT_EQ(PostFromAnotherProcess(desktop.Title(), win::WM_SYSCOMMAND, win::SC_MINIMIZE), 0);
    EXPECT_TRUE(quillon::test::ProcessEventsUntil([&] { return desktop.isMinimized(); }));
    // The desktop was maximized before it was minimized. The wait asks for neither state, so a
    // restore that led back to maximized would not satisfy it.
    ASSERT_EQ(PostFromAnotherProcess(desktop.Title(), win::WM_SYSCOMMAND, win::SC_RESTORE), 0);
    EXPECT_TRUE(quillon::test::ProcessEventsUntil(
        [&] { return !desktop.isMinimized() && !desktop.isMaximized(); }));
}

TEST_F(DesktopTest, StartsMinimizedWhenAsked) {
    StartOptions options = Quiet();
    options.minimized = true;
    ParadoxProgram program(options, Edition::Full);
    program.Start();
    EXPECT_TRUE(quillon::test::ProcessEventsUntil([&] { return program.Desktop().isMinimized(); }));
}

TEST_F(DesktopTest, TheMenuBarIsTheActiveChilds) {
    ParadoxProgram program(Quiet(), Edition::Runtime);
    program.Start();
    DesktopWindow& desktop = program.Desktop();
    // Reads the bar afresh at each call, so that a wait built on it sees menus that were exchanged
    // in the meantime.
    auto titles = [&] {
        QStringList list;
        for (const QAction* action : desktop.menuBar()->actions())
            list << action->text();
        return list;
    };
    const QStringList own{"&File", "&Window", "&Help"};
    EXPECT_TRUE(quillon::test::ProcessEventsUntil([&] { return titles() == own; }));

    auto* child = desktop.Area().addSubWindow(new QWidget);
    child->show();
    auto* childBar = new QMenuBar;
    childBar->addMenu("&Page");
    childBar->addMenu("&View");
    // The bar belongs to the child by this call alone; activating the child is what should bring
    // its two menus up in place of the desktop's three.
    SetChildMenuBar(*child, childBar);
    desktop.Area().setActiveSubWindow(child);
    EXPECT_TRUE(quillon::test::ProcessEventsUntil([&] {
        return titles() == QStringList{"&Page", "&View"};
    }));

    // After the child is closed and deleted no other child is left, so the desktop has to fall
    // back on its own menus.
    child->close();
    delete child;
    EXPECT_TRUE(quillon::test::ProcessEventsUntil([&] { return titles() == own; }));
}

TEST_F(DesktopTest, AToolbarInFrontOfAMaximizedReportKeepsItsSizeAndTheReportsMenuBar) {
    ParadoxProgram program(Quiet(), Edition::Runtime);
    program.Start();
    DesktopWindow& desktop = program.Desktop();
    auto* report = desktop.Area().addSubWindow(new QWidget);
    auto* reportBar = new QMenuBar;
    reportBar->addMenu("&Page");
    SetChildMenuBar(*report, reportBar);
    // By default QMdiArea maximizes the next window activated while the active one is maximized.
    // The toolbar is activated in just that situation, and must stay at its own size.
    report->showMaximized();
    auto* toolbar = desktop.Area().addSubWindow(new QWidget);
    toolbar->resize(120, 40);
    toolbar->show();
    desktop.Area().setActiveSubWindow(toolbar);
    EXPECT_TRUE(quillon::test::ProcessEventsUntil([&] {
        // The count is tested first because the list may be empty while the menus are exchanged,
        // and the first element can't be read then.
        return desktop.menuBar()->actions().size() == 1 &&
               desktop.menuBar()->actions()[0]->text() == "&Page";
    }));
    EXPECT_FALSE(toolbar->isMaximized());
    EXPECT_TRUE(report->isMaximized());
}

TEST_F(DesktopTest, SplashIsTheBitmapWinIniNamesElseParadoxsOwn) {
    // The sizes tell the pictures apart: 24 by 12 is this bitmap, 8 by 6 the PNG below, and 240 by
    // 260 the picture Paradox falls back on.
    QImage bitmap(24, 12, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    ASSERT_TRUE(bitmap.save(
        QString::fromStdString(ParadoxMachine::Host("drive_c/windows/ALT.BMP").string()), "BMP"));
    ParadoxMachine::Write("drive_c/windows/NOTABMP.BMP", "text");
    // PNG data under a BMP name. The case expecting 8 by 6 shows that the content decides how the
    // file is read, not its extension.
    ASSERT_TRUE(
        bitmap.copy(0, 0, 8, 6)
            .save(QString::fromStdString(ParadoxMachine::Host("drive_c/windows/PNG.BMP").string()),
                  "PNG"));
    struct Case {
        const char* section;
        const char* entry;
        Edition edition;
        QSize size;
    };
    // The full edition reads PDOXWIN and the runtime PFWRuntime. In the third case the full
    // edition finds only the runtime's section and so shows its own picture. An empty entry, a
    // file that is no picture and a missing file end the same way.
    for (const Case& c : {Case{"PDOXWIN", "C:\\WINDOWS\\ALT.BMP", Edition::Full, {24, 12}},
                          Case{"PFWRuntime", "C:\\WINDOWS\\ALT.BMP", Edition::Runtime, {24, 12}},
                          Case{"PFWRuntime", "C:\\WINDOWS\\ALT.BMP", Edition::Full, {240, 260}},
                          Case{"PDOXWIN", "", Edition::Full, {240, 260}},
                          Case{"PDOXWIN", "C:\\WINDOWS\\PNG.BMP", Edition::Full, {8, 6}},
                          Case{"PDOXWIN", "C:\\WINDOWS\\NOTABMP.BMP", Edition::Full, {240, 260}},
                          Case{"PDOXWIN", "C:\\WINDOWS\\MISSING.BMP", Edition::Full, {240, 260}}}) {
        SCOPED_TRACE(std::string(c.section) + " " + c.entry);
        ParadoxMachine::Write("drive_c/windows/WIN.INI", std::string("[") + c.section +
                                                             "]\r\nMyOwnSplashScreen=" + c.entry +
                                                             "\r\n");
        EXPECT_EQ(SplashPicture(c.edition).size(), c.size);
    }
}

} // namespace
} // namespace paradox
