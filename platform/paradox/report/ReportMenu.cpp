#include "platform/paradox/report/ReportMenu.h"

#include "platform/paradox/api/ReportCommands.h"
#include "platform/win/Journal.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace paradox::report {
namespace {

constexpr std::int32_t kGrayed = 1, kDisabled = 2, kChecked = 8;

} // namespace

pal::MenuBar ReportWindowMenu() {
    using namespace pal::report_command;
    pal::PopUpMenu file, view, page;
    file.AddText("&Print...", 0, Print);
    file.AddText("P&rinter Setup...", 0, PrinterSetup);
    file.AddSeparator();
    file.AddText("&Close", 0, Close);
    view.AddText("25%", 0, Zoom25);
    view.AddText("50%", 0, Zoom50);
    view.AddText("100%", 0, Zoom100);
    view.AddText("200%", 0, Zoom200);
    view.AddText("400%", 0, Zoom400);
    view.AddSeparator();
    view.AddText("Fit &Width", 0, FitWidth);
    view.AddText("Fit &Height", 0, FitHeight);
    view.AddText("&Best Fit", 0, BestFit);
    page.AddText("&First", 0, FirstPage);
    page.AddText("&Last", 0, LastPage);
    page.AddText("&Next", 0, NextPage);
    page.AddText("&Previous", 0, PreviousPage);
    page.AddSeparator();
    page.AddText("&Go To...", 0, GoToPage);
    pal::MenuBar bar;
    bar.AddPopUp("&File", file);
    bar.AddPopUp("&View", view);
    bar.AddPopUp("&Page", page);
    return bar;
}

void FillMenuBar(QMenuBar& bar, const pal::MenuBar& menu,
                 const std::function<void(std::int32_t)>& choose) {
    bar.clear();
    for (const auto& [title, popUp] : menu.Menus()) {
        QMenu* qmenu = bar.addMenu(QString::fromStdString(title));
        for (const pal::MenuItem& item : popUp.Items()) {
            if (item.separator) {
                qmenu->addSeparator();
                continue;
            }
            QAction* action = qmenu->addAction(QString::fromStdString(item.text));
            action->setEnabled((item.attribute & (kGrayed | kDisabled)) == 0);
            if (item.attribute & kChecked) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            const std::int32_t number = item.command;
            QObject::connect(action, &QAction::triggered, &bar,
                             [choose, number] { choose(number); });
        }
    }
}

void JournalMenuBar(const std::string& windowClass, const std::string& windowTitle,
                    const pal::MenuBar& menu) {
    win::journal::MenuBarLine line{windowClass, windowTitle, {}};
    for (const auto& [title, popUp] : menu.Menus())
        for (const pal::MenuItem& item : popUp.Items())
            if (!item.separator)
                line.items.push_back(title + "/" + item.text + "=" + std::to_string(item.command));
    win::JournalMenuBar(line);
}

} // namespace paradox::report
