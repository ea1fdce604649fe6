/*
 * Ties a station window and its journal lines to the lifetime of one object. The constructor
 * installs the notifier, creates the window and records "shown"; the destructor records "closed"
 * and then destroys the window. A handle of 0 means there is no window to destroy, yet both lines
 * are still journalled.
 */
#include "platform/paradox/report/StationWindow.h"

#include "platform/win/Journal.h"
#include "platform/win/qt/StationNotifier.h"

namespace paradox::report {

StationWindow::StationWindow(std::string className, std::string title, win::WindowProc procedure)
    : className_(std::move(className)), title_(std::move(title)) {
    win::qt::InstallStationNotifier();
    handle_ = win::CreateWindow(className_.c_str(), title_.c_str(), std::move(procedure));
    Journal("shown");
}

StationWindow::~StationWindow() {
    Journal("closed");
    if (handle_ != 0)
        win::DestroyWindow(handle_);
}

void StationWindow::Journal(const char* event) const {
    win::JournalRecord("window", {{"event", event}, {"class", className_}, {"title", title_}});
}

} // namespace paradox::report
