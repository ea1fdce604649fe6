// On Paradox's desktop, the active report window's menu bar is the desktop's, and an
// installed menu bar replaces Paradox's own there at once.

#include "platform/paradox/desktop/DesktopWindow.h"
#include "platform/paradox/report/ReportService.h"
#include "platform/paradox/report/ReportWindow.h"
#include "tests/paradox/report/ReportTestWorld.h"

#include <QAction>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace paradox::test {
namespace {

// Reads a menu bar as a list of its titles, so that the bar can be compared at each stage of a
// report's life. The test records the desktop's own titles, opens and activates a preview,
// installs a one-menu bar, triggers its item and closes the report, after which the recorded
// titles must return.
std::vector<std::string> Menus(QMenuBar& bar) {
    std::vector<std::string> titles;
    for (QAction* menu : bar.actions())
        titles.push_back(menu->text().toStdString());
    return titles;
}

TEST(DesktopMenu, IsTheActiveReportWindowsMenuBar) {
    DesktopWindow desktop(Edition::Full, "Paradox for Windows", [](DesktopCommand) {});
    desktop.ShowDesktop(false);
    const auto own = Menus(*desktop.menuBar());
    TestErrors errors;
    ReportService service(desktop.Area(), errors);
    pal::Value report;
    ASSERT_TRUE(service.OpenPreview(report, PrintInfo("C:\\VANDREL\\TEST.RSL")));
    desktop.Area().setActiveSubWindow(service.WindowOf(*report.IfHandle()));
    EXPECT_EQ(Menus(*desktop.menuBar()), (std::vector<std::string>{"&File", "&View", "&Page"}));

    pal::PopUpMenu page;
    page.AddText("&Next", 128, 7453);
    pal::MenuBar bar;
    bar.AddPopUp("&Page", page);
    ASSERT_TRUE(service.SetMenu(report, bar));
    EXPECT_EQ(Menus(*desktop.menuBar()), std::vector<std::string>{"&Page"});
    // Going through the desktop's bar, not the service, shows that the installed item still
    // reaches the report: page 1 becomes page 2.
    desktop.menuBar()->actions()[0]->menu()->actions()[0]->trigger();
    EXPECT_EQ(service.CurrentPage(report), 2);

    ASSERT_TRUE(service.Close(report));
    // The desktop's bar may come back only after Close has returned, so this waits.
    EXPECT_TRUE(WaitUntil([&] { return Menus(*desktop.menuBar()) == own; }));
}

} // namespace
} // namespace paradox::test
